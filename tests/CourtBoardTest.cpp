// The court board: what its tiles hold, how it follows the front page as
// rounds are published, placed, booked and switched, the menu entry that
// opens it and its own settings file.
#include <QDir>
#include <QFile>

#include "GeneratorTestSupport.h"
#include "frontpage/CourtBoard.h"
#include "toolkit/TextFile.h"

namespace {

using tk::MouseButton;

// Runs a whole program with nine players, H1 to H4, D1 to D4 and Kim, and compares the board's
// content with what the tests put into the front page's grid. The member told counts the board's
// contentChanged signals.
class CourtBoardTest : public ::testing::Test {
protected:
    TestProgram p;
    int told = 0;

    void SetUp() override
    {
        // The program has to be started before front(), editor() or board() are used.
        p.started();
        front().resize(1285, 805); // court cells of 75 x 20
        std::vector<TestSpiller> team = testHold(4, 4);
        team.push_back({ QStringLiteral("Kim"), QStringLiteral("3") }); // a gender code of neither
        fyldHold(p, team);
        // The counters results add to.
        for (int row = 1; row <= static_cast<int>(team.size()); ++row)
            for (int col = kv::Kol::V_S; col < kv::SpillerKolonner; ++col)
                p.editor().SGSpillere.setCell(col, row, QStringLiteral("0"));
        // The name is only set, no file is loaded; the board takes its team name from it.
        p.editor().HoldFil = p.path(QStringLiteral("Mandag.lsf"));
        // One court in play: the tile test expects courts() to return a single entry.
        front().SEBaner.setValue(1);
        // Connected last, so the changes made during the set-up are not counted.
        board().contentChanged.connect([this] { ++told; });
    }
    kv::TFKVForside& front() { return p.front(); }
    kv::CourtBoard& board() { return *p.app->Banetavle; }
    // Fills the four cells of one court: rows 0 and 1 are side a, rows 2 and 3 side b. A list
    // shorter than four gives empty strings for the rest, so old names in those cells are cleared.
    void court(int col, const QStringList& places)
    {
        for (int row = 0; row < 4; ++row)
            front().AktGrid->setCell(col, row, places.value(row));
    }
    // A court as "A names (result) - B names (result) type".
    static QString text(const kv::BoardCourt& c)
    {
        auto side = [](const kv::BoardSide& s) {
            return s.names.join(u'/') + (s.result.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(s.result));
        };
        // The dash stays even when a side is empty, but a missing type adds no blank. A court with
        // D1 alone therefore reads "D1 - ", and an empty one " - ".
        return side(c.a) + QStringLiteral(" - ") + side(c.b) + (c.type.isEmpty() ? QString() : u' ' + c.type);
    }
    QStringList courts()
    {
        QStringList out;
        for (const kv::BoardCourt& c : board().content().courts)
            out << QString::number(c.number) + u' ' + text(c);
        return out;
    }
    // The places of the current round's courts as the front page shows them.
    QStringList gridCourts()
    {
        QStringList out;
        for (int c = 0; c < front().SEBaner.value(); ++c) {
            QStringList places;
            for (int row = 0; row < 4; ++row)
                places << front().AktGrid->cell(c, row);
            out << places.join(u',');
        }
        return out;
    }
};

TEST_F(CourtBoardTest, ATilesSidesResultsAndMatchType)
{
    struct Case {
        QStringList places;
        const char* shown;
    };
    // Kim has a gender code of neither, and Gæst is not in the team, so neither gives a match
    // type. The last case has the sets only in the second place of each side: they count for the
    // side whichever of its places holds them.
    const Case cases[] = {
        { { "H1", "", "H2", "" }, "H1 - H2 Single" },
        { { "D1", "", "D2", "" }, "D1 - D2 Single" },
        { { "", "H1", "", "H2" }, "H1 - H2 Single" }, // a single in the second rows
        { { "H1", "H2", "H3", "H4" }, "H1/H2 - H3/H4 Double" },
        { { "D1", "D2", "D3", "D4" }, "D1/D2 - D3/D4 Double" },
        { { "H1", "D1", "H2", "D2" }, "H1/D1 - H2/D2 Mix" },
        { { "H1", "H2", "D1", "D2" }, "H1/H2 - D1/D2 Mix" }, // two and two, as the front page counts
        // Courts that are no match yet, or of players of no known gender.
        { { "H1", "", "D1", "" }, "H1 - D1" },
        { { "D1", "", "", "" }, "D1 - " },
        { { "H1", "H2", "H3", "" }, "H1/H2 - H3" },
        { { "H1", "", "Kim", "" }, "H1 - Kim" },
        { { "H1", "", "Gæst", "" }, "H1 - Gæst" },
        { { "", "", "", "" }, " - " },
        // Booked places keep their players and type; the sets stand by the side.
        { { "H1: 2", "", "H2: 0", "" }, "H1 (2) - H2 (0) Single" },
        { { "H1: 2", "D1: 2", "H2: 1", "D2: 1" }, "H1/D1 (2) - H2/D2 (1) Mix" },
        { { "H1", "D1: 3", "H2", "D2: 1" }, "H1/D1 (3) - H2/D2 (1) Mix" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.places.join(u',').toStdString());
        // All four cells are written for each case, so nothing of the case before can show
        // through.
        court(0, c.places);
        EXPECT_EQ(courts(), QStringList { QStringLiteral("1 ") + QString::fromUtf8(c.shown) });
    }
}

TEST_F(CourtBoardTest, TheCourtsInPlayAndTheHeader)
{
    // Eleven columns get a name before the number of courts is changed, so that the number alone
    // decides what the board shows.
    for (int col = 0; col < 11; ++col)
        court(col, { QStringLiteral("H%1").arg(col % 4 + 1) });
    struct Case {
        int courts;
        int shown;
    };
    // The count goes down to 0, up to 11 and ends at 1, the state the checks after the loop need.
    for (const Case& c : { Case { 3, 3 }, Case { 0, 0 }, Case { 11, 11 }, Case { 1, 1 } }) {
        SCOPED_TRACE(c.courts);
        front().SEBaner.setValue(c.courts);
        const kv::BoardContent& content = board().content();
        // An ASSERT, as the loop below indexes the courts and must not run past a shorter list.
        ASSERT_EQ(static_cast<int>(content.courts.size()), c.shown);
        for (int i = 0; i < c.shown; ++i)
            EXPECT_EQ(content.courts[i].number, i + 1);
    }
    // Names in the grid beyond the courts in play are not on the board.
    court(0, { "H1", "", "H2", "" });
    court(1, { "H3", "", "H4", "" });
    EXPECT_EQ(courts(), QStringList { "1 H1 - H2 Single" });
    // The team is the file name without folder and extension: Mandag.lsf gives Mandag.
    EXPECT_EQ(board().content().team, QStringLiteral("Mandag"));
    EXPECT_EQ(board().content().round, 1);

    p.newTemplateTeam(QStringLiteral("Tirsdag.lsf"));
    EXPECT_EQ(board().content().team, QStringLiteral("Tirsdag"));
}

// Each step of an evening changes the board as the front page changes, and
// tells of it once however many places it wrote.
TEST_F(CourtBoardTest, FollowsTheFrontPageStepByStep)
{
    front().SEBaner.setValue(3);
    front().OpdaterSpillerListe();
    // All but Kim are made active. That leaves eight players, the number the first step expects to
    // find on the courts and among the sit-outs together.
    for (int i = 0; i < p.engine().ClbSpillere.count(); ++i)
        if (p.engine().ClbSpillere.item(i) != u"Kim")
            front().LBAktSpillere.add(p.engine().ClbSpillere.item(i));
    front().LBAktSpillere.setItemGeometry(16, 0);
    // Reads the content once before counting starts, just as the checks after each step read it
    // before the next one begins.
    board().content();

    // Each court becomes one string, its sides joined by a dash: "H1/D1:1-H2/D2:0" when booked,
    // "-" when empty.
    auto boardNames = [&] {
        QStringList out;
        for (const kv::BoardCourt& c : board().content().courts) {
            QStringList places;
            for (const kv::BoardSide* s : { &c.a, &c.b })
                places << s->names.join(u'/') + (s->result.isEmpty() ? QString() : u':' + s->result);
            out << places.join(u'-');
        }
        return out;
    };
    // The front page's places in the board's form: "A1/A2:sets-B1/B2:sets".
    auto gridNames = [&] {
        // Built from the grid cells alone, so comparing it with boardNames sets the board against
        // an independent reading. A cell "H1: 2" is split at the colon into the name H1 and the
        // sets 2; the first sets found on a side count for it.
        QStringList out;
        for (int c = 0; c < front().SEBaner.value(); ++c) {
            QStringList sides;
            for (int first : { 0, 2 }) {
                QStringList names;
                QString sets;
                for (int row = first; row < first + 2; ++row) {
                    const QString place = front().AktGrid->cell(c, row);
                    if (!place.isEmpty())
                        names << place.section(u':', 0, 0);
                    if (sets.isEmpty() && place.contains(u':'))
                        sets = place.section(u':', 1).trimmed();
                }
                sides << names.join(u'/') + (sets.isEmpty() ? QString() : u':' + sets);
            }
            out << sides.join(u'-');
        }
        return out;
    };

    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    };
    // Filled by the hand placement and needed again by the swap, so it lives outside the steps.
    QString moved;
    // The steps build on each other: each starts from the grid the one before left behind, so
    // their order cannot be changed freely.
    const Step steps[] = {
        { "a round published",
            [&] {
                front().BtnGenerer.click();
                // The clock is moved on inside the step, so that whatever the click leaves to a
                // timer still falls under the one signal the loop expects.
                p.clock.advance(1000);
            },
            [&] {
                EXPECT_EQ(board().content().sitOuts, front().LBOversiddere.items());
                int placed = 0;
                for (const kv::BoardCourt& c : board().content().courts) {
                    const int players = static_cast<int>(c.a.names.size() + c.b.names.size());
                    placed += players;
                    // All active players have a known gender, so a court of a published round has
                    // a type exactly when it has players; a half-filled court would fail here.
                    EXPECT_EQ(c.type.isEmpty(), players == 0) << text(c).toStdString();
                }
                EXPECT_EQ(placed + board().content().sitOuts.size(), 8);
                // Without this a round in which all eight sit out would satisfy the sum above.
                EXPECT_GT(placed, 0);
            } },
        { "a court reset", [&] { front().BtnClear.click(); },
            [&] {
                EXPECT_EQ(boardNames(), QStringList({ "-", "-", "-" }));
                EXPECT_TRUE(board().content().sitOuts.isEmpty());
            } },
        { "a hand placement",
            [&] {
                // Noted before the drag begins, as the list may change once the player is placed.
                moved = front().LBAktSpillere.item(0);
                front().LBAktSpillere.mouseDown(MouseButton::Left, {}, 5, 8);
                // With cells of 75 x 20, x 112 is column 1 and y 50 is row 2: the first place of
                // side b on the second court, hence "-" followed by the name.
                p.app->runtime.dropOn(*front().AktGrid, 75 + 37, 2 * 20 + 10);
            },
            [&] {
                EXPECT_EQ(boardNames(), QStringList({ "-", "-" + moved, "-" }));
            } },
        { "a swap",
            [&] {
                front().AktGrid->setCell(0, 0, QStringLiteral("H4"));
                // The drag starts at H4 in column 0, row 0 and ends on the player placed by the
                // step before, so the two change places. Writing H4 and swapping must still give
                // one signal together.
                front().AktGrid->mouseDown(MouseButton::Left, {}, 37, 10);
                p.app->runtime.dropOn(*front().AktGrid, 75 + 37, 2 * 20 + 10);
            },
            [&] {
                EXPECT_EQ(boardNames(), QStringList({ moved + "-", "-H4", "-" }));
            } },
        { "a booked result",
            [&] {
                court(2, { "H1", "D1", "H2", "D2" });
                // The names for the booking are preparation: the content is read and the counter
                // cleared, so that only the booking itself is counted.
                board().content();
                told = 0;
                // x 187 and y 10 hit column 2, row 0, a place of side a. That side gets 1 and the
                // other 0.
                front().HurtigResultat(*front().AktGrid, 2 * 75 + 37, 10);
            },
            [&] {
                EXPECT_EQ(boardNames().value(2), QStringLiteral("H1/D1:1-H2/D2:0"));
                EXPECT_EQ(board().content().courts[2].type, QStringLiteral("Mix"));
            } },
        { "a new round", [&] { front().BtnNyRunde.click(); },
            [&] {
                EXPECT_EQ(board().content().round, 2);
                EXPECT_EQ(boardNames(), QStringList({ "-", "-", "-" }));
            } },
        { "back to the first round", [&] { front().RGAktRunde.setItemIndex(0); },
            [&] {
                EXPECT_EQ(board().content().round, 1);
                // The booked court is back, so starting the second round has not lost the places
                // and sets of the first.
                EXPECT_EQ(boardNames().value(2), QStringLiteral("H1/D1:1-H2/D2:0"));
            } },
        { "a gender changed in the player table",
            [&] { p.editor().SGSpillere.setCell(kv::Kol::Koen, 5, QStringLiteral("1")); }, // D1
            [&] { EXPECT_EQ(board().content().courts[2].type, QString()); } },
        { "a team read", [&] { p.newTemplateTeam(QStringLiteral("Onsdag.lsf")); },
            [&] {
                EXPECT_EQ(board().content().team, QStringLiteral("Onsdag"));
                EXPECT_EQ(board().content().round, 1);
            } },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        told = 0;
        s.act();
        // Checked before the content is read again, so the count covers the action alone.
        EXPECT_EQ(told, 1);
        s.check();
        // Each step's own check looks at selected points; here every court in play is compared
        // with the front page.
        EXPECT_EQ(boardNames(), gridNames());
    }
}

TEST_F(CourtBoardTest, TheMenuEntryOpensTheBoard)
{
    // The two signals are counted apart: windowChanged comes when the board is shown or hidden,
    // raiseRequested with each click of the menu entry.
    int windowChanges = 0, raises = 0;
    board().windowChanged.connect([&] { ++windowChanges; });
    board().raiseRequested.connect([&] { ++raises; });
    EXPECT_EQ(front().menuBanetavle.caption(), QStringLiteral("Banetavle"));
    EXPECT_EQ(front().menuBanetavle.parent(), &front().Runde1);
    EXPECT_TRUE(front().menuBanetavle.enabled());
    EXPECT_FALSE(board().shown());

    front().menuBanetavle.click();
    EXPECT_TRUE(board().shown());
    EXPECT_EQ(windowChanges, 1);
    EXPECT_EQ(raises, 1);
    EXPECT_TRUE(front().enabled()); // the front page goes on taking input
    front().menuBanetavle.click(); // shown already: only brought to the front
    EXPECT_EQ(windowChanges, 1);
    EXPECT_EQ(raises, 2);
    board().close();
    EXPECT_FALSE(board().shown());
    EXPECT_EQ(windowChanges, 2);
    EXPECT_FALSE(QFile::exists(board().placementFile())); // nothing placed, nothing written
}

TEST_F(CourtBoardTest, ThePlacementIsKeptInAFileOfItsOwn)
{
    const QString file = p.path(QStringLiteral("Banetavle.ini"));
    EXPECT_EQ(board().placementFile(), file);
    int windowChanges = 0;
    board().windowChanged.connect([&] { ++windowChanges; });
    board().open();
    EXPECT_EQ(board().placement(), kv::BoardPlacement {});
    // Opening the board has counted as a window change; the checks below concern only what the
    // setters send.
    windowChanges = 0;

    // A negative top is a valid position and has to survive the file.
    const kv::BoardPlacement placed { QStringLiteral("HDMI-1"), { 1920, -8, 1280, 720 }, false };
    board().setPlacement(placed);
    // setPlacement stores where the window already is and asks for no window change, whereas
    // setFullScreen below does. Both write the file at once.
    EXPECT_EQ(windowChanges, 0);
    EXPECT_EQ(tk::readTextLines(file), QStringList({ "Skærm=HDMI-1", "Vindue=1920,-8,1280,720", "Fuldskærm=0" }));
    board().setFullScreen(true);
    EXPECT_EQ(windowChanges, 1);
    EXPECT_EQ(tk::readTextLines(file).value(2), QStringLiteral("Fuldskærm=1"));
    EXPECT_FALSE(QFile::exists(p.path(QStringLiteral("Kavaro.ini"))));

    // The next evening in the same folder opens it there.
    p.started();
    // Starting the program does not read the placement; it is still the default until open() is
    // called.
    EXPECT_EQ(board().placement(), kv::BoardPlacement {});
    board().open();
    // The full-screen flag was false in placed and set afterwards, so true shows that the later
    // write is the one read back.
    EXPECT_EQ(board().placement(), (kv::BoardPlacement { placed.screen, placed.geometry, true }));
}

TEST_F(CourtBoardTest, APlacementFileThatMakesNoSenseIsLeftOutQuietly)
{
    const QString file = p.path(QStringLiteral("Banetavle.ini"));
    struct Case {
        QStringList lines;
        kv::BoardPlacement read;
    };
    // Lines are judged one by one: a window line with a missing number, a size of zero or less, or
    // a value out of range leaves the geometry at its default, while the other lines still count.
    // Keys may come in any order and unknown ones are passed over. A value begins after the first
    // equals sign, so "Skærm=A=B" names the screen "A=B". Negative positions are accepted, and
    // "ja" does not switch full screen on.
    const Case cases[] = {
        { {}, {} },
        { { "Skærm=DP-2", "Vindue=10,20,300,200", "Fuldskærm=1", "Ukendt=5" }, { "DP-2", { 10, 20, 300, 200 }, true } },
        { { "Vindue=10,20,300", "Skærm=A=B" }, { "A=B", {}, false } },
        { { "Vindue=10,20,0,200" }, {} },
        { { "Vindue=10,20,-300,200" }, {} },
        { { "Vindue=a,20,300,200" }, {} },
        { { "Vindue=10,20,300,99999999" }, {} },
        { { "Vindue=-2147483648,20,300,200" }, {} },
        { { "Vindue=-10,-20,300,200", "Fuldskærm=ja" }, { {}, { -10, -20, 300, 200 }, false } },
        { { "rubbish" }, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(u'|').toStdString());
        tk::writeTextLines(file, c.lines);
        EXPECT_EQ(kv::readBoardPlacement(file), c.read);
    }
    // Removed for the missing-file check, and also because the folder made below needs the same
    // name.
    QFile::remove(file);
    EXPECT_EQ(kv::readBoardPlacement(file), kv::BoardPlacement {});

    // A file that cannot be written: the board goes on, and no message
    // comes (an unexpected one would fail the test).
    ASSERT_TRUE(QDir(p.dir.path()).mkdir(QStringLiteral("Banetavle.ini")));
    // A folder now stands where the file should be, so the board can neither read nor write its
    // placement.
    board().open();
    board().setPlacement({ QStringLiteral("HDMI-1"), { 0, 0, 640, 480 }, true });
    // The new placement holds in memory although it could not be stored; the write function
    // reports that with false instead of throwing.
    EXPECT_TRUE(board().placement().fullScreen);
    EXPECT_FALSE(kv::writeBoardPlacement(file, board().placement()));
}

} // namespace
