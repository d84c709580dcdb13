// Manual placement on the front page, driven through the pointer events of
// the models: presses begin drags, drops land where the targets accept them,
// and each move changes exactly what it should, or nothing.
#include <functional>

#include "GeneratorTestSupport.h"

namespace {

using tk::MouseButton;

// Fixture for placing players by hand with the mouse. SetUp() starts the program, fixes cell and
// line sizes and fills a team of eight; startState() then brings lists, courts and flags to a
// known state that the table-driven tests restore before each case. A test presses on a source to
// begin a drag, drops through the runtime, and compares listsText(), courtsText() and slotsText()
// with the expected text. The pixel positions in the helpers hold only for the sizes set in
// SetUp().
class Placement : public ::testing::Test {
protected:
    TestProgram p;
    // Points at the front page inside p and is not owned here. It is null until SetUp() has
    // started the program, so no helper can run before that.
    kv::TFKVForside* f = nullptr;

    void SetUp() override
    {
        p.started();
        f = &p.front();
        f->resize(1285, 805); // court cells of 75 x 20
        f->SEBaner.setValue(3);
        // The men carry "1" and the women "2". A drop back onto the men's or women's list goes by
        // this: Erik is taken by the men and Frida by the women, while "Gæst", who has no row, is
        // taken by either.
        fyldHold(p,
            { { QStringLiteral("Anders"), QStringLiteral("1") }, { QStringLiteral("Bent"), QStringLiteral("1") },
                { QStringLiteral("Carla"), QStringLiteral("2") }, { QStringLiteral("Dorte"), QStringLiteral("2") },
                { QStringLiteral("Erik"), QStringLiteral("1") }, { QStringLiteral("Frida"), QStringLiteral("2") },
                { QStringLiteral("Hans"), QStringLiteral("1") }, { QStringLiteral("Ida"), QStringLiteral("2") } });
        // Lines of 16 pixels are what press() counts on when it turns an index into a position.
        for (tk::ListBox* l : lists())
            l->setItemGeometry(16, 0);
        // Comes last, as it needs f and the lists.
        startState();
    }

    // The order here is shared by the contents in startState() and by the text of listsText().
    // Changing it means changing both, and every expected string with them.
    std::array<tk::ListBox*, 5> lists()
    {
        return { &f->LBHerrer, &f->LBDamer, &f->LBAktSpillere, &f->LBOversiddere, &f->LBSlagTr };
    }

    // Men and women to choose from, three active players ("Gæst" is in no
    // row of the player table), two sitting out, one marked for stroke
    // training; courts 1 and 2 partly filled; nothing placed by hand.
    void startState()
    {
        // Start spells out this same content as text, so the two must be changed together.
        const QStringList contents[] = { { "Anders", "Bent" }, { "Carla", "Dorte" }, { "Erik", "Frida", "Gæst" },
            { "Hans", "Ida" }, { "Erik" } };
        for (int i = 0; i < 5; ++i) {
            lists()[i]->clear();
            for (const QString& name : contents[i])
                lists()[i]->add(name);
        }
        // Clears all eleven courts and not just the three in play, since a test may have raised
        // the court count.
        for (int c = 0; c < 11; ++c)
            for (int r = 0; r < 4; ++r)
                f->SGRunde1.setCell(c, r, QString());
        f->SGRunde1.setCell(0, 0, QStringLiteral("Bo"));
        f->SGRunde1.setCell(0, 1, QStringLiteral("Cille"));
        f->SGRunde1.setCell(1, 0, QStringLiteral("Dan: 2"));
        // Puts the current cell on an empty place that no table case presses, so a case that drags
        // from a court has to move the current cell by its own press.
        f->SGRunde1.select(2, 3);
        // The slots remember the names taken from the active list onto a court by hand. A name
        // left over from an earlier case would show up in slotsText().
        f->ManuelleSpillere.fill(QString());
        f->ManuelPlacering = false;
        // Lets the active list give players to the courts. One case in DropsOntoACourt turns it
        // off, so it has to be set again here.
        f->AktivTilBane = true;
        // Starts disabled, so that finding it enabled afterwards proves that the action under test
        // did it.
        f->BtnGenerer.setEnabled(false);
    }

    // The lists: men | women | active | sitting out | stroke training.
    QString listsText()
    {
        // An empty list leaves nothing between its separators: with the only mark gone the text
        // ends in "| ", and with no men left it begins with " |".
        QStringList out;
        for (tk::ListBox* l : lists())
            out << l->items().join(u' ');
        return out.join(QStringLiteral(" | "));
    }
    // The places of the courts in play, court by court, rows 0 to 3.
    QString courtsText()
    {
        QStringList out;
        // Follows the court count of the moment, so a text placed on a court out of play does not
        // show here. An empty court reads ",,,".
        for (int c = 0; c < f->SEBaner.value(); ++c) {
            QStringList court;
            for (int r = 0; r < 4; ++r)
                court << f->SGRunde1.cell(c, r);
            out << court.join(u',');
        }
        return out.join(QStringLiteral(" | "));
    }
    QStringList slotsText()
    {
        QStringList out;
        // Slots are numbered from 1 and index 0 is not looked at. Only taken slots are written, as
        // "1:Frida", so an empty list means that none is taken.
        for (int slot = 1; slot <= 50; ++slot)
            if (!f->ManuelleSpillere[slot].isEmpty())
                out << QStringLiteral("%1:%2").arg(slot).arg(f->ManuelleSpillere[slot]);
        return out;
    }

    // A left press on the line of `name`, as the user makes it.
    void press(tk::ListBox& list, const char* name)
    {
        const int i = list.indexOf(QString::fromUtf8(name));
        // A name that is not in the list fails the test, but the assertion leaves only this
        // helper; the calling test runs on without a press.
        ASSERT_GE(i, 0) << name;
        // Aims at the middle of the line: index 2 gives y = 2 * 16 + 8 = 40, which lies within 32
        // to 47.
        list.mouseDown(MouseButton::Left, {}, 5, i * 16 + 8);
    }
    // Aims at the middle of a cell of 75 x 20: court 1, row 0 is pressed at 112,10. A test that
    // changes the cell size has to work out its own position.
    void pressCell(int col, int row) { f->SGRunde1.mouseDown(MouseButton::Left, {}, col * 75 + 37, row * 20 + 10); }
    bool dropOnCell(int col, int row) { return p.app->runtime.dropOn(f->SGRunde1, col * 75 + 37, row * 20 + 10); }
    // The result tells whether the target accepted the drag, not whether anything moved. The tests
    // compare the texts for that.
    bool dropOn(tk::Control& target) { return p.app->runtime.dropOn(target, 5, 5); }
};

// What listsText() gives straight after startState(); the cases use it to say that no list
// changed.
const QString Start = QStringLiteral("Anders Bent | Carla Dorte | Erik Frida Gæst | Hans Ida | Erik");

// Each case starts one drag, drops it on a list and compares all five lists, the courts and the
// generate button. The button comes on for a drop onto the active list from the men, the women,
// the stroke training or the active list itself, even when no name is added. Drops from the
// sit-outs or a court leave it off and move nothing.
TEST_F(Placement, DropsOntoTheListsMoveTheSourcesCurrentEntry)
{
    struct Case {
        const char* what;
        std::function<void()> drag;
        tk::ListBox kv::TFKVForside::*target;
        QString lists;
        bool generer; // BtnGenerer enabled afterwards
    };
    using F = kv::TFKVForside;
    const Case cases[] = {
        { "woman onto men", [&] { press(f->LBDamer, "Carla"); }, &F::LBHerrer, Start, false },
        { "man onto women", [&] { press(f->LBHerrer, "Bent"); }, &F::LBDamer, Start, false },
        { "man back to men", [&] { press(f->LBAktSpillere, "Erik"); }, &F::LBHerrer,
            "Anders Bent Erik | Carla Dorte | Frida Gæst | Hans Ida | Erik", false },
        { "woman back to women", [&] { press(f->LBAktSpillere, "Frida"); }, &F::LBDamer,
            "Anders Bent | Carla Dorte Frida | Erik Gæst | Hans Ida | Erik", false },
        { "unknown name to men", [&] { press(f->LBAktSpillere, "Gæst"); }, &F::LBHerrer,
            "Anders Bent Gæst | Carla Dorte | Erik Frida | Hans Ida | Erik", false },
        { "unknown name to women", [&] { press(f->LBAktSpillere, "Gæst"); }, &F::LBDamer,
            "Anders Bent | Carla Dorte Gæst | Erik Frida | Hans Ida | Erik", false },
        // A mark of stroke training is no player: Erik is active, so only the
        // mark goes; a name that stands nowhere else joins the list.
        { "stroke training to men", [&] { press(f->LBSlagTr, "Erik"); }, &F::LBHerrer,
            "Anders Bent | Carla Dorte | Erik Frida Gæst | Hans Ida | ", false },
        { "stroke training of nobody listed to women",
            [&] {
                // Ulla is in no other list and in no row of the team, so the drop has to move her
                // instead of just removing a mark.
                f->LBSlagTr.add(QStringLiteral("Ulla"));
                press(f->LBSlagTr, "Ulla");
            },
            &F::LBDamer, "Anders Bent | Carla Dorte Ulla | Erik Frida Gæst | Hans Ida | Erik", false },
        { "stroke training of a man not chosen to active",
            [&] {
                // Anders still stands among the men. The drop takes his mark away but does not
                // make him active, which is why the lists end as Start although the button comes
                // on.
                f->LBSlagTr.add(QStringLiteral("Anders"));
                press(f->LBSlagTr, "Anders");
            },
            &F::LBAktSpillere, Start, true },
        { "man made active", [&] { press(f->LBHerrer, "Anders"); }, &F::LBAktSpillere,
            "Bent | Carla Dorte | Anders Erik Frida Gæst | Hans Ida | Erik", true },
        { "woman made active", [&] { press(f->LBDamer, "Dorte"); }, &F::LBAktSpillere,
            "Anders Bent | Carla | Dorte Erik Frida Gæst | Hans Ida | Erik", true },
        // Erik is active already: the mark goes, the active list holds him once.
        { "stroke training to active", [&] { press(f->LBSlagTr, "Erik"); }, &F::LBAktSpillere,
            "Anders Bent | Carla Dorte | Erik Frida Gæst | Hans Ida | ", true },
        { "active onto itself", [&] { press(f->LBAktSpillere, "Frida"); }, &F::LBAktSpillere, Start, true },
        { "men onto itself", [&] { press(f->LBHerrer, "Bent"); }, &F::LBHerrer, Start, false },
        { "sit-out to active", [&] { press(f->LBOversiddere, "Hans"); }, &F::LBAktSpillere, Start, false },
        { "sit-out to men", [&] { press(f->LBOversiddere, "Hans"); }, &F::LBHerrer, Start, false },
        { "sit-out to women", [&] { press(f->LBOversiddere, "Ida"); }, &F::LBDamer, Start, false },
        { "court to active", [&] { pressCell(0, 0); }, &F::LBAktSpillere, Start, false },
        { "court to men", [&] { pressCell(0, 0); }, &F::LBHerrer, Start, false },
        { "court to women", [&] { pressCell(0, 1); }, &F::LBDamer, Start, false },
        { "no current entry", [&] { f->LBDamer.mouseDown(MouseButton::Left, {}, 5, 200); }, &F::LBAktSpillere, Start,
            false },
    };
    // Taken once, since no drop onto a list may change a court, not even one dragged from a court.
    const QString courts = courtsText();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case, including names that its drag added to a list, so the cases do
        // not depend on their order.
        startState();
        c.drag();
        EXPECT_TRUE(dropOn(f->*c.target)); // accepted, whatever it changes
        EXPECT_EQ(listsText(), c.lists);
        EXPECT_EQ(courtsText(), courts);
        EXPECT_EQ(f->BtnGenerer.enabled(), c.generer);
    }
}

// A drop on a court has three outcomes: two places exchange their texts, a sit-out takes the place
// and any player there goes to the sit-outs, or an active player takes an empty place and a slot.
// Only the last two set ManuelPlacering, and only the active player uses a slot. Everything else
// is accepted but changes nothing.
TEST_F(Placement, DropsOntoACourt)
{
    struct Case {
        const char* what;
        std::function<void()> drag;
        int col, row; // where it is dropped
        QString courts, lists;
        bool manuel; // ManuelPlacering afterwards
        QStringList manuelle = {};
    };
    // The courts as startState() leaves them, for the cases that change nothing. A booked result
    // is part of the cell's text, so "Dan: 2" moves with its number, also when it goes to the
    // sit-outs.
    const QString courts = QStringLiteral("Bo,Cille,, | Dan: 2,,, | ,,,");
    const Case cases[] = {
        { "place onto an empty place", [&] { pressCell(0, 0); }, 1, 1, ",Cille,, | Dan: 2,Bo,, | ,,,", Start, false },
        { "place onto an occupied place", [&] { pressCell(0, 0); }, 1, 0, "Dan: 2,Cille,, | Bo,,, | ,,,", Start,
            false },
        { "place onto itself", [&] { pressCell(0, 1); }, 0, 1, courts, Start, false },
        { "sit-out onto an empty place", [&] { press(f->LBOversiddere, "Hans"); }, 2, 0,
            "Bo,Cille,, | Dan: 2,,, | Hans,,,", "Anders Bent | Carla Dorte | Erik Frida Gæst | Ida | Erik", true },
        { "sit-out swapped with a player", [&] { press(f->LBOversiddere, "Hans"); }, 1, 0, "Bo,Cille,, | Hans,,, | ,,,",
            "Anders Bent | Carla Dorte | Erik Frida Gæst | Dan: 2 Ida | Erik", true },
        { "active onto an empty place", [&] { press(f->LBAktSpillere, "Frida"); }, 2, 3,
            "Bo,Cille,, | Dan: 2,,, | ,,,Frida", "Anders Bent | Carla Dorte | Erik Gæst | Hans Ida | Erik", true,
            { "1:Frida" } },
        { "active onto an occupied place", [&] { press(f->LBAktSpillere, "Frida"); }, 0, 1, courts, Start, false },
        // Nobody stands on two places of a round, or on one while sitting out.
        { "active while on a court",
            [&] {
                // Bo already stands on court 0, so he must stay in the active list and the empty
                // place must stay empty.
                f->LBAktSpillere.add(QStringLiteral("Bo"));
                press(f->LBAktSpillere, "Bo");
            },
            2, 0, courts, "Anders Bent | Carla Dorte | Bo Erik Frida Gæst | Hans Ida | Erik", false },
        { "active while sitting out",
            [&] {
                f->LBAktSpillere.add(QStringLiteral("Hans"));
                press(f->LBAktSpillere, "Hans");
            },
            2, 0, courts, "Anders Bent | Carla Dorte | Erik Frida Gæst Hans | Hans Ida | Erik", false },
        { "sit-out while on a court",
            [&] {
                // The court holds "Dan: 2" and the list "Dan". The drop is refused all the same,
                // so the booked number must not count when names are compared.
                f->LBOversiddere.add(QStringLiteral("Dan"));
                press(f->LBOversiddere, "Dan");
            },
            2, 0, courts, "Anders Bent | Carla Dorte | Erik Frida Gæst | Hans Ida Dan | Erik", false },
        { "active after a generation",
            [&] {
                // With this off, Frida is refused on an empty place that would otherwise take her,
                // as the case "active onto an empty place" shows.
                f->AktivTilBane = false;
                press(f->LBAktSpillere, "Frida");
            },
            2, 3, courts, Start, false },
        { "men's list", [&] { press(f->LBHerrer, "Anders"); }, 2, 0, courts, Start, false },
        { "women's list", [&] { press(f->LBDamer, "Carla"); }, 2, 0, courts, Start, false },
        { "stroke training", [&] { press(f->LBSlagTr, "Erik"); }, 2, 0, courts, Start, false },
        { "sit-out without a current entry", [&] { f->LBOversiddere.mouseDown(MouseButton::Left, {}, 5, 100); }, 2, 0,
            courts, Start, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startState();
        c.drag();
        // A refused placement still counts as an accepted drop; the refusal shows only in the
        // unchanged texts below.
        EXPECT_TRUE(dropOnCell(c.col, c.row));
        EXPECT_EQ(courtsText(), c.courts);
        EXPECT_EQ(listsText(), c.lists);
        EXPECT_EQ(f->ManuelPlacering, c.manuel);
        EXPECT_EQ(slotsText(), c.manuelle);
    }
}

// Every place of eleven courts dragged onto every other: a move onto an empty
// place, a swap with an occupied one, also where the target lies past the
// end of what its row has held so far (the row grows while the dragged text
// is being copied).
TEST_F(Placement, EveryPlaceDraggedOntoEveryOtherMovesOrSwapsTheTwoTexts)
{
    f->SGRunde1.setCell(1, 0, QString()); // a booked court keeps its court count
    f->SEBaner.setValue(11);
    tk::StringGrid& g = f->SGRunde1;
    // Without eleven columns the drops on the last courts would have no cell to land in, and the
    // loop would fail for the wrong reason.
    ASSERT_GE(g.colCount(), 11);
    // Read from the grid after the court count is set, because this test does not rely on the 75 x
    // 20 of pressCell().
    const int w = g.defaultColWidth(), h = g.defaultRowHeight();
    // Row 0 empty, row 1 four places, row 2 eight with gaps, row 3 all
    // eleven with a booked result and gaps.
    auto fresh = [&] {
        const int rows = g.rowCount();
        g.setRowCount(0); // the rows' storage goes too
        g.setRowCount(rows);
        for (int c = 0; c < 4; ++c)
            g.setCell(c, 1, QStringLiteral("B%1").arg(c));
        // Columns 1, 4 and 7 are left empty, so this row has both moves and swaps.
        for (int c = 0; c < 8; ++c)
            g.setCell(c, 2, c % 3 == 1 ? QString() : QStringLiteral("C%1").arg(c));
        // Columns 2, 6 and 10 are left empty; the others carry a number, such as "Deltager4: 1",
        // which must travel with the name.
        for (int c = 0; c < 11; ++c)
            g.setCell(c, 3, c % 4 == 2 ? QString() : QStringLiteral("Deltager%1: %2").arg(c).arg(c % 3));
    };
    fresh();
    const QString lists = listsText();
    // The 44 places are numbered court by court, four rows each: place 6 is court 1, row 2.
    std::vector<QString> before(44);
    for (int i = 0; i < 44; ++i)
        before[size_t(i)] = g.cell(i / 4, i % 4);
    for (int from = 0; from < 44; ++from)
        for (int to = 0; to < 44; ++to) {
            SCOPED_TRACE(testing::Message() << "place " << from << " onto " << to);
            // Every pair starts from the same texts. Without this the swaps would pile up and the
            // comparison with the first state would not hold.
            fresh();
            g.mouseDown(MouseButton::Left, {}, (from / 4) * w + w / 2, (from % 4) * h + h / 2);
            ASSERT_TRUE(p.app->runtime.dropOn(g, (to / 4) * w + w / 2, (to % 4) * h + h / 2));
            for (int i = 0; i < 44; ++i) {
                // Works out which old text belongs at place i. After dragging 0 onto 5, place 0
                // must hold the old text of 5, place 5 that of 0, and every other place its own.
                // With from equal to to, nothing moves.
                const int was = i == from ? to : i == to ? from : i;
                ASSERT_EQ(g.cell(i / 4, i % 4), before[size_t(was)]) << "place " << i;
            }
        }
    EXPECT_EQ(listsText(), lists);
    // The flag is not reset between the pairs, so this one check covers them all: moving texts
    // between places is no manual placement.
    EXPECT_FALSE(f->ManuelPlacering);
}

// A drop takes the cell round(X / width - 0.499), round(Y / height - 0.499),
// halves to even, and lands nowhere past the last row or the courts in play.
TEST_F(Placement, TheDropPositionPicksThePlace)
{
    struct Case {
        int width, height, courts, columns, x, y;
        int col, row; // -1: no place changes
    };
    // With 0.499 taken off, a cell owns its first pixel up to its last: at width 75, x = 74 gives
    // 0.488 and column 0, x = 75 gives 0.501 and column 1. The 1000-pixel cells hit exact halves,
    // where rounding to even decides.
    const Case cases[] = {
        { 75, 20, 3, 3, 0, 0, 0, 0 }, { 75, 20, 3, 3, 74, 19, 0, 0 }, { 75, 20, 3, 3, 75, 20, 1, 1 },
        { 75, 20, 3, 3, 224, 79, 2, 3 }, { 75, 20, 3, 3, 10, 80, -1, -1 }, // row 4
        { 75, 20, 3, 3, 225, 10, -1, -1 }, // court 4 of 3
        { 75, 20, 3, 2, 160, 10, -1, -1 }, // a column the grid does not have
        { 75, 20, 0, 1, 10, 10, -1, -1 }, // no courts
        { 1000, 1000, 3, 3, 999, 999, 0, 0 }, // 0.5 rounds to 0
        { 1000, 1000, 3, 3, 1999, 1999, 2, 2 }, // 1.5 to 2
        { 1000, 1000, 3, 3, 2999, 2999, 2, 2 }, // 2.5 to 2
        { 1000, 1000, 3, 3, 10, 3999, -1, -1 }, // 3.5 to 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.x << "," << c.y);
        // The courts are set first, so that the columns and cell sizes set next are the ones the
        // drop meets.
        f->SEBaner.setValue(c.courts);
        f->SGRunde1.setColCount(c.columns);
        f->SGRunde1.setDefaultColWidth(c.width);
        f->SGRunde1.setDefaultRowHeight(c.height);
        startState();
        // Leaves the dropped name as the only text to be found. It also removes the booked "Dan:
        // 2", which would hold on to the court count when the next case changes it.
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 4; ++row)
                f->SGRunde1.setCell(col, row, QString());
        press(f->LBOversiddere, "Ida");
        EXPECT_TRUE(p.app->runtime.dropOn(f->SGRunde1, c.x, c.y));
        std::vector<std::pair<int, int>> placed;
        // Looks beyond the four rows and the three courts, so that a text written outside the
        // places in play is found too.
        for (int col = 0; col < 12; ++col)
            for (int row = 0; row < 6; ++row)
                if (!f->SGRunde1.cell(col, row).isEmpty())
                    placed.emplace_back(col, row);
        if (c.col < 0) {
            EXPECT_TRUE(placed.empty());
            // A refused drop must also leave Ida among the sit-outs, or she would be lost from the
            // round.
            EXPECT_EQ(f->LBOversiddere.items(), QStringList({ "Hans", "Ida" }));
        } else {
            EXPECT_EQ(placed, (std::vector<std::pair<int, int>> { { c.col, c.row } }));
        }
    }
}

TEST_F(Placement, APlayerRefusedOrPlacedStandsOnceInTheActiveListAfterTheReset)
{
    // Frida is refused on Bo's place and must not leave the active list, or the reset would have
    // nowhere to bring her back from.
    press(f->LBAktSpillere, "Frida");
    dropOnCell(0, 0); // occupied: nothing
    press(f->LBAktSpillere, "Erik");
    dropOnCell(2, 2); // placed by hand
    EXPECT_EQ(slotsText(), QStringList { "1:Erik" });
    f->BtnClearClick();
    // The reset gathers the active list, the courts and the slots in sorted order. Dan comes back
    // without his ": 2". Erik is both on a court and in slot 1, yet may appear only once.
    EXPECT_EQ(f->LBAktSpillere.items(),
        QStringList({ "Bo", "Cille", "Dan", "Erik", "Frida", "Gæst" })); // Erik from his slot only
    EXPECT_EQ(courtsText(), QStringLiteral(",,, | ,,, | ,,,"));
    EXPECT_TRUE(slotsText().isEmpty());
}

// With all 50 slots taken a player is not taken onto a court: he would not
// come back at the reset.
TEST_F(Placement, AHandPlacementNeedsAFreeSlot)
{
    for (int slot = 1; slot <= 50; ++slot)
        f->ManuelleSpillere[slot] = QStringLiteral("S%1").arg(slot);
    // Leaves just the last slot free, so the search must go all the way to 50, and the next player
    // finds none.
    f->ManuelleSpillere[50].clear();
    press(f->LBAktSpillere, "Erik");
    dropOnCell(2, 0);
    EXPECT_EQ(f->ManuelleSpillere[50], QStringLiteral("Erik"));

    press(f->LBAktSpillere, "Frida");
    dropOnCell(2, 1);
    EXPECT_EQ(f->SGRunde1.cell(2, 1), QString());
    // Erik has gone to his court, while Frida, who got no slot, is still in the list.
    EXPECT_EQ(f->LBAktSpillere.items(), QStringList({ "Frida", "Gæst" }));
    EXPECT_EQ(slotsText().size(), 50);
    // A full table must not make the placement start again at slot 1 and overwrite a name there.
    EXPECT_EQ(f->ManuelleSpillere[1], QStringLiteral("S1"));
}

TEST_F(Placement, DragsBeginOnEntriesAndOnTheCurrentCourt)
{
    struct Case {
        const char* what;
        tk::Control* control;
        MouseButton button;
        int x, y;
        bool drags;
    };
    // With lines of 16 pixels, y = 20 is the second entry and y = 40 lies below the two that are
    // there. The women's list begins a drag even there; with no current entry, its drop changes
    // nothing.
    const Case cases[] = {
        { "man", &f->LBHerrer, MouseButton::Left, 5, 20, true },
        { "below the last man", &f->LBHerrer, MouseButton::Left, 5, 40, false },
        { "man, right button", &f->LBHerrer, MouseButton::Right, 5, 20, false },
        { "below the last woman", &f->LBDamer, MouseButton::Left, 5, 40, true },
        { "active", &f->LBAktSpillere, MouseButton::Left, 5, 5, true },
        { "sitting out", &f->LBOversiddere, MouseButton::Left, 5, 5, true },
        { "stroke training", &f->LBSlagTr, MouseButton::Left, 5, 5, true },
        { "current court", &f->SGRunde1, MouseButton::Left, 80, 45, true },
        { "current court, right button", &f->SGRunde1, MouseButton::Right, 80, 45, false },
        { "older round's court", &f->SGRunde2, MouseButton::Left, 80, 45, false },
        { "match history", &f->LBKampe, MouseButton::Left, 5, 5, false },
    };
    // Gives the older round a real cell at the pressed point, so that the missing drag is due to
    // the round and not to an empty spot.
    f->SGRunde2.setColCount(3);
    f->OnHurtigResultat = nullptr; // a right click here only must not drag
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the previous case's drag; otherwise its source would still be reported for a case
        // that must not drag.
        p.app->runtime.endDrag();
        c.control->mouseDown(c.button, {}, c.x, c.y);
        EXPECT_EQ(p.app->runtime.dragSource(), c.drags ? c.control : nullptr);
    }
    // 80 / 75 is court 1 and 45 / 20 is row 2, so the press has also moved the current cell away
    // from the 2,3 of startState().
    EXPECT_EQ(std::pair(f->SGRunde1.col(), f->SGRunde1.row()), std::pair(1, 2));
}

TEST_F(Placement, ARightClickOnTheCurrentCourtAsksForAQuickResult)
{
    QStringList asked;
    // Stands in for the handler and records the grid and the raw pixel position it is given.
    f->OnHurtigResultat = [&](tk::StringGrid& grid, int x, int y) {
        asked << QStringLiteral("%1 %2,%3").arg(grid.name()).arg(x).arg(y);
    };
    // All the rounds' grids get the same right click, yet only the current one may ask, so one
    // entry is expected.
    for (tk::StringGrid* g : f->grids())
        g->mouseDown(MouseButton::Right, {}, 100, 30);
    // The left press selects the cell, 100 / 75 being court 1 and 30 / 20 row 1, but must add no
    // second question.
    f->SGRunde1.mouseDown(MouseButton::Left, {}, 100, 30);
    EXPECT_EQ(asked, QStringList { "SGRunde1 100,30" });
    EXPECT_EQ(std::pair(f->SGRunde1.col(), f->SGRunde1.row()), std::pair(1, 1));
}

TEST_F(Placement, TargetsAcceptListsAndCourtsOnlyAndOlderRoundsNothing)
{
    tk::Control* targets[] = { &f->LBHerrer, &f->LBDamer, &f->LBAktSpillere, &f->SGRunde1 };
    // Acceptance goes by the kind of control: the match history and an older round are let through
    // as sources here, while a button and a memo are not. Whether a name then moves is decided at
    // the drop.
    tk::Control* accepted[] = { &f->LBHerrer, &f->LBDamer, &f->LBAktSpillere, &f->LBOversiddere, &f->LBSlagTr,
        &f->LBKampe, &f->SGRunde1, &f->SGRunde3 };
    for (tk::Control* target : targets) {
        SCOPED_TRACE(target->name().toStdString());
        for (tk::Control* source : accepted)
            EXPECT_TRUE(target->dragOver(*source, 5, 5)) << source->name().toStdString();
        EXPECT_FALSE(target->dragOver(f->BtnGenerer, 5, 5));
        EXPECT_FALSE(target->dragOver(f->MeHTotal, 5, 5));
    }
    // Not the current round: no drop, even when handed one.
    f->SGRunde2.setColCount(3);
    EXPECT_FALSE(f->SGRunde2.dragOver(f->LBOversiddere, 5, 5));
    press(f->LBOversiddere, "Hans");
    // Calls the handler directly, since dragOver() has just refused this grid. The handler must
    // make its own check of the round.
    f->SGRunde1DragDrop(f->SGRunde2, f->LBOversiddere, 5, 5);
    EXPECT_EQ(f->SGRunde2.cell(0, 0), QString());
    EXPECT_EQ(listsText(), Start);
}

TEST_F(Placement, DoubleClicksMakeActiveAndMarkForStrokeTraining)
{
    struct Case {
        tk::ListBox kv::TFKVForside::*list;
        int index;
        QString lists;
        bool generer;
    };
    using F = kv::TFKVForside;
    // An index of -1 means no current entry; a double click must then leave lists and button
    // alone.
    const Case cases[] = {
        { &F::LBHerrer, 1, "Anders | Carla Dorte | Bent Erik Frida Gæst | Hans Ida | Erik", true },
        { &F::LBDamer, 0, "Anders Bent | Dorte | Carla Erik Frida Gæst | Hans Ida | Erik", true },
        { &F::LBHerrer, -1, Start, false },
        { &F::LBDamer, -1, Start, false },
        { &F::LBAktSpillere, -1, Start, false },
        { &F::LBSlagTr, -1, Start, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((f->*c.list).name().toStdString());
        startState();
        (f->*c.list).setItemIndex(c.index);
        (f->*c.list).dblClick();
        EXPECT_EQ(listsText(), c.lists);
        EXPECT_EQ(f->BtnGenerer.enabled(), c.generer);
    }

    startState();
    // Removes Erik's mark from startState(), so that the marks counted below all come from the
    // double clicks.
    f->LBSlagTr.clear();
    f->LBAktSpillere.setItemIndex(f->LBAktSpillere.indexOf(QStringLiteral("Frida")));
    f->LBAktSpillere.dblClick();
    f->LBAktSpillere.setItemIndex(f->LBAktSpillere.indexOf(QStringLiteral("Erik")));
    f->LBAktSpillere.dblClick();
    // A second double click adds a second mark: marking neither looks for an existing one nor
    // takes the player out of the active list.
    f->LBAktSpillere.dblClick();
    EXPECT_EQ(f->LBSlagTr.items(), QStringList({ "Frida", "Erik", "Erik" }));
    EXPECT_EQ(f->LBAktSpillere.items(), QStringList({ "Erik", "Frida", "Gæst" }));
    f->LBSlagTr.setItemIndex(2);
    // Removes only the line clicked, so Erik's other mark stays. Marks do not enable the generate
    // button either.
    f->LBSlagTr.dblClick();
    EXPECT_EQ(f->LBSlagTr.items(), QStringList({ "Frida", "Erik" }));
    EXPECT_FALSE(f->BtnGenerer.enabled());
}

// Several names selected (Ctrl adds one, Shift a range) move together,
// each by the rule for one.
TEST_F(Placement, SeveralSelectedNamesMoveTogether)
{
    // The first flag is Shift and the second Ctrl.
    const tk::ShiftState ctrl { false, true, false, false }, shift { true, false, false, false };
    auto select = [&](tk::ListBox& list, const char* first, const char* last, tk::ShiftState how) {
        // The plain press makes this name the only one selected; the second press, with the key
        // held, extends the selection and makes its own line the current one.
        press(list, first);
        const int i = list.indexOf(QString::fromUtf8(last));
        list.mouseDown(MouseButton::Left, how, 5, i * 16 + 8);
    };
    struct Case {
        const char* what;
        std::function<void()> drag;
        std::function<bool()> drop;
        QString lists, courts;
        QStringList manuelle = {};
    };
    const QString courts = QStringLiteral("Bo,Cille,, | Dan: 2,,, | ,,,");
    // In the pair, Frida is pressed last and gets the place dropped on and slot 1; Gæst follows on
    // the next row with slot 2.
    const Case cases[] = {
        { "two men made active", [&] { select(f->LBHerrer, "Anders", "Bent", ctrl); },
            [&] { return dropOn(f->LBAktSpillere); }, " | Carla Dorte | Anders Bent Erik Frida Gæst | Hans Ida | Erik",
            courts },
        // Frida is a woman: she stays active while Erik and the guest go.
        { "a range back to the men", [&] { select(f->LBAktSpillere, "Erik", "Gæst", shift); },
            [&] { return dropOn(f->LBHerrer); }, "Anders Bent Erik Gæst | Carla Dorte | Frida | Hans Ida | Erik",
            courts },
        // The one pressed last takes the place dropped on, the other the
        // next free place of that court.
        { "a pair onto a court", [&] { select(f->LBAktSpillere, "Gæst", "Frida", ctrl); },
            [&] { return dropOnCell(2, 0); }, "Anders Bent | Carla Dorte | Erik | Hans Ida | Erik",
            "Bo,Cille,, | Dan: 2,,, | Frida,Gæst,,", { "1:Frida", "2:Gæst" } },
        { "three onto a court's last free places",
            [&] {
                // Erik, as the current entry, takes row 2 and Frida row 3. The court is then full,
                // so Gæst stays active and uses no slot.
                select(f->LBAktSpillere, "Erik", "Gæst", shift);
                press(f->LBAktSpillere, "Erik"); // pressed within the selection: it stays
            },
            [&] { return dropOnCell(0, 2); }, "Anders Bent | Carla Dorte | Gæst | Hans Ida | Erik",
            "Bo,Cille,Erik,Frida | Dan: 2,,, | ,,,", { "1:Erik", "2:Frida" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startState();
        c.drag();
        EXPECT_TRUE(c.drop());
        EXPECT_EQ(listsText(), c.lists);
        EXPECT_EQ(courtsText(), c.courts);
        EXPECT_EQ(slotsText(), c.manuelle);
    }

    // Let go without a drag, a press within the selection selects its line
    // alone.
    startState();
    select(f->LBHerrer, "Anders", "Bent", ctrl);
    press(f->LBHerrer, "Anders");
    // Both names must still be selected while the button is down, because the press could be the
    // start of dragging them together.
    EXPECT_EQ(f->LBHerrer.selectedCount(), 2);
    f->LBHerrer.mouseUp(MouseButton::Left, {}, 5, 8);
    EXPECT_EQ(f->LBHerrer.selectedCount(), 1);
    EXPECT_TRUE(f->LBHerrer.selected(0));
}

} // namespace
