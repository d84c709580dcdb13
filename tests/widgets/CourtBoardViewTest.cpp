// The court board's window: its layout at the sizes of a laptop, a full-HD
// screen and a 4K television, and the window in the program, opened from the
// front page's menu, following the round, toggling full screen and
// remembering where it was.
#include <QAction>
#include <QFile>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "ProgramWindow.h"
#include "checkin/QrCode.h"
#include "frontpage/CourtBoardView.h"
#include "tests/GeneratorTestSupport.h"
#include "toolkit/TextFile.h"

namespace {

using kv::BoardContent;
using kv::BoardLayout;
using kv::BoardText;

// Names as a club's list has them: first names, some with an initial, the
// longest as long as the front page's court cells take.
const char* const Names[] = { "Anders", "Birgitte K.", "Christian H.", "Dorthe", "Frederikke", "Henrik", "Anne-Mette",
    "Jens", "Søren Bo", "Ulla", "Mikkel", "Lone" };

// `courts` courts, doubles, mixes and singles by turns, the first ones
// booked, and three players sitting out.
BoardContent evening(int courts, int sitOuts = 3)
{
    BoardContent c;
    c.team = QStringLiteral("Tirsdagsholdet");
    c.round = 2;
    // Runs on through courts and sit-outs, so names follow in order and begin again after the
    // twelfth. Eleven courts take 38 names (four doubles, four mixes, three singles), so the same
    // name then stands on several courts.
    int n = 0;
    auto name = [&] { return QString::fromUtf8(Names[n++ % std::size(Names)]); };
    for (int i = 0; i < courts; ++i) {
        kv::BoardCourt court;
        court.number = i + 1;
        const int kind = i % 3;
        court.type = QString::fromLatin1(kind == 0 ? "Double" : kind == 1 ? "Mix" : "Single");
        // Side a is filled before side b: court 1 gets Anders and Birgitte K. against Christian H.
        // and Dorthe. A single takes one name a side.
        for (kv::BoardSide* s : { &court.a, &court.b }) {
            s->names << name();
            if (kind != 2)
                s->names << name();
        }
        // Results of 2 and 1 go on the first two courts at most; the others keep the default, so
        // both kinds of tile get laid out.
        if (i < 2) {
            court.a.result = QStringLiteral("2");
            court.b.result = QStringLiteral("1");
        }
        c.courts.push_back(court);
    }
    for (int i = 0; i < sitOuts; ++i)
        c.sitOuts << name();
    return c;
}

// The width of the text on one line in the board's own font at the text's own pixel size, in
// fractions of a pixel, so nothing is rounded away before it is compared with a rect.
double advance(const BoardText& t)
{
    return QFontMetricsF(kv::boardFont(t.pixelSize)).horizontalAdvance(t.text);
}

// Everything inside the window, the tiles below the header and apart, each
// text inside its tile and whole: as wide and as high as its font needs.
void checkFits(const BoardLayout& layout)
{
    const QRect window(QPoint(0, 0), layout.size);
    // Ends as the last pixel row the header uses, since QRect::bottom() is top + height - 1. A
    // tile must therefore start strictly below it. Without a header it stays 0.
    int headerBottom = 0;
    for (const BoardText& t : layout.header) {
        EXPECT_TRUE(window.contains(t.rect)) << t.text.toStdString();
        headerBottom = std::max(headerBottom, t.rect.bottom());
    }
    // Two header texts must fit side by side within the first one's rect, so their widths are
    // added; checking each alone would let them run into each other.
    if (layout.header.size() == 2) {
        EXPECT_LE(advance(layout.header[0]) + advance(layout.header[1]), layout.header[0].rect.width());
    }
    for (size_t i = 0; i < layout.tiles.size(); ++i) {
        const kv::BoardTile& tile = layout.tiles[i];
        SCOPED_TRACE("tile " + std::to_string(i));
        EXPECT_TRUE(window.contains(tile.rect));
        EXPECT_GT(tile.rect.top(), headerBottom);
        // Starting at i + 1 compares each pair of tiles once and no tile with itself.
        for (size_t j = i + 1; j < layout.tiles.size(); ++j)
            EXPECT_FALSE(tile.rect.intersects(layout.tiles[j].rect)) << "tile " << j;
        double titleLine = 0;
        for (const BoardText& t : tile.texts) {
            SCOPED_TRACE(t.text.toStdString());
            EXPECT_TRUE(tile.rect.contains(t.rect));
            EXPECT_LE(advance(t), t.rect.width());
            // The font's height is a fraction while the rect's is whole, so half a pixel is
            // allowed: a height of 48.4 passes in a rect of 48.
            EXPECT_LE(QFontMetricsF(kv::boardFont(t.pixelSize)).height(), t.rect.height() + 0.5);
            if (t.role == BoardText::Role::Court || t.role == BoardText::Role::Type)
                titleLine += advance(t);
            // Names and results of one tile share no pixel.
            if (t.role != BoardText::Role::Name && t.role != BoardText::Role::SitOut)
                continue;
            // The addresses are compared, not the texts, so two players of the same name still
            // count as two. A result is met here as u, when a name is t. The court and type are
            // left out, as their widths are added up for the title line instead.
            for (const BoardText& u : tile.texts) {
                if (&u != &t && u.role != BoardText::Role::Court && u.role != BoardText::Role::Type) {
                    EXPECT_FALSE(t.rect.intersects(u.rect)) << u.text.toStdString();
                }
            }
        }
        if (!tile.texts.empty()) {
            // The first text's rect is taken as the width of the title line. Strictly less leaves
            // some space between court and type. In a tile with neither, titleLine is 0 and any
            // rect with a width passes.
            EXPECT_LT(titleLine, tile.texts[0].rect.width());
        }
    }
}

// Gives the one size shared by all the courts' names, or 0 when there are none. Sizes that differ
// fail the test without stopping it, and the last one read is returned: 40, 40, 38 fails at 38 and
// gives 38. Sit-outs have their own role and are not looked at.
int namesPixelSize(const BoardLayout& layout)
{
    int size = 0;
    for (const kv::BoardTile& tile : layout.tiles)
        for (const BoardText& t : tile.texts)
            if (t.role == BoardText::Role::Name) {
                EXPECT_TRUE(size == 0 || size == t.pixelSize) << "every court's names alike";
                size = t.pixelSize;
            }
    return size;
}

TEST(CourtBoardLayout, FillsALaptopAndA4kScreenAlike)
{
    for (int courts : { 1, 4, 7, 11 }) {
        SCOPED_TRACE(courts);
        const BoardContent content = evening(courts);
        const BoardLayout small = kv::layoutBoard(content, QSize(1280, 720));
        // Both sides are exactly three times those of the small window, so the shape is the same
        // and the two layouts can be compared by one factor.
        const BoardLayout large = kv::layoutBoard(content, QSize(3840, 2160));
        for (const BoardLayout* l : { &small, &large }) {
            SCOPED_TRACE(l->size.width());
            checkFits(*l);
            // The three sit-outs add one tile after the courts, with court number 0. This stops
            // the test on a mismatch, because back() and tiles[0] below need tiles to be there.
            ASSERT_EQ(l->tiles.size(), static_cast<size_t>(courts + 1));
            EXPECT_EQ(l->tiles.back().court, 0);
            EXPECT_EQ(namesPixelSize(*l), l->namePixels);
        }
        // Three times the window, three times the tiles and the names.
        const double names = static_cast<double>(large.namePixels) / small.namePixels;
        const double tiles = static_cast<double>(large.tiles[0].rect.height()) / small.tiles[0].rect.height();
        // Sizes in whole pixels cannot grow by exactly three: 21 pixels becoming 64 gives 3.05.
        // Hence the margin, and the casts to double before dividing.
        EXPECT_NEAR(names, 3.0, 0.25);
        EXPECT_NEAR(tiles, 3.0, 0.25);
    }
}

TEST(CourtBoardLayout, ElevenCourtsOnAFullHdScreenShowNamesAtLeast40PixelsHigh)
{
    const BoardLayout layout = kv::layoutBoard(evening(11, 4), QSize(1920, 1080));
    checkFits(layout);
    // Also fails when no name was laid out at all, since the size is then 0.
    EXPECT_GE(namesPixelSize(layout), 40);
    for (const kv::BoardTile& tile : layout.tiles)
        for (const BoardText& t : tile.texts)
            if (t.role == BoardText::Role::SitOut) {
                // Checked here because namesPixelSize passes over the sit-outs.
                EXPECT_GE(t.pixelSize, 40) << t.text.toStdString();
            }
}

TEST(CourtBoardLayout, LongNamesManySitOutsAndAnEmptyBoardStillFit)
{
    struct Case {
        const char* what;
        BoardContent content;
        QSize size;
    };
    BoardContent longNames = evening(6);
    // Only one name is made long, so checkFits shows whether that name still fits in its place
    // among ordinary ones.
    longNames.courts[0].a.names[0] = QStringLiteral("Christian Emil Vestergaard-Mortensen");
    longNames.team = QStringLiteral("Badmintonklubben af 1932, tirsdagstræning for øvede");
    BoardContent manyOut = evening(2, 22);
    BoardContent empty;
    BoardContent onlyOut = evening(0, 5);
    BoardContent emptyCourts = evening(3, 0);
    // Keeps the number and empties the type and both sides. The new court is built in full before
    // it is assigned, so c.number is still the old one when read.
    for (kv::BoardCourt& c : emptyCourts.courts)
        c = kv::BoardCourt { c.number, {}, {}, {} };
    const Case cases[] = {
        { "a long name and team", longNames, QSize(1280, 720) },
        { "22 sitting out", manyOut, QSize(1280, 720) },
        { "nothing yet", empty, QSize(1280, 720) },
        { "only sit-outs", onlyOut, QSize(3840, 2160) },
        { "courts not yet filled", emptyCourts, QSize(1920, 1080) },
        { "a small window", evening(11), QSize(320, 180) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoardLayout layout = kv::layoutBoard(c.content, c.size);
        checkFits(layout);
        int sitOuts = 0;
        for (const kv::BoardTile& tile : layout.tiles)
            for (const BoardText& t : tile.texts)
                sitOuts += t.role == BoardText::Role::SitOut;
        // Each sit-out must get a text of its own: 22 players give 22, none dropped or gathered in
        // one line. The empty board must give 0.
        EXPECT_EQ(sitOuts, c.content.sitOuts.size());
    }
}

// A laptop at the left and a projector at its right, as the desktop has them.
TEST(CourtBoardLayout, TheCheckInTileTakesTheBottomRightCornerWithAQrCodeACameraReads)
{
    const QString address = QStringLiteral("http://192.168.100.200:8765/xVXnijvDNbgByxGZeiOdsQ/");
    struct Case {
        int courts, sitOuts;
        QSize size;
    };
    for (const Case& c : { Case { 0, 0, { 1280, 720 } }, Case { 3, 2, { 1920, 1080 } }, Case { 11, 6, { 1920, 1080 } },
             Case { 5, 0, { 1024, 768 } } }) {
        SCOPED_TRACE(std::to_string(c.courts) + " courts at " + std::to_string(c.size.width()));
        BoardContent content = evening(c.courts, c.sitOuts);
        // The same content without the address gives the number of tiles to compare with, so the
        // test needs no count of its own for each case.
        const BoardLayout without = kv::layoutBoard(content, c.size);
        content.phoneAddress = address;
        const BoardLayout layout = kv::layoutBoard(content, c.size);
        checkFits(layout);
        ASSERT_EQ(layout.tiles.size(), without.tiles.size() + 1);
        const kv::BoardTile& tile = layout.tiles.back();
        EXPECT_EQ(tile.qrText, address);
        // The loop meets the check-in tile itself too, which passes as equal. No other tile may
        // reach further right or further down.
        for (const kv::BoardTile& other : layout.tiles) {
            EXPECT_LE(other.rect.right(), tile.rect.right());
            EXPECT_LE(other.rect.bottom(), tile.rect.bottom());
        }
        EXPECT_TRUE(tile.rect.contains(tile.qrRect));
        // The code's modules whole pixels of a useful size: at least three
        // pixels each with its quiet zone.
        const kv::QrCode code = kv::qrCodeOf(address);
        // The smallest standard QR code has 21 modules a side, so anything less means there is no
        // usable code to measure against.
        ASSERT_GT(code.size, 20);
        // The 8 is a quiet zone of four modules on either side. The division is whole: a code of
        // 33 modules spans 41, so 123 pixels give 3 and pass while 122 give 2 and fail.
        EXPECT_GE(tile.qrRect.width() / (code.size + 8), 3);
        EXPECT_EQ(tile.qrRect.width(), tile.qrRect.height());
        // The address must also stand in the tile as text, letter for letter, beside the code.
        bool addressShown = false;
        for (const BoardText& t : tile.texts)
            addressShown |= t.role == BoardText::Role::PhoneAddress && t.text == address;
        EXPECT_TRUE(addressShown);
    }
}

TEST(CourtBoardPlace, TheScreenItWasLastOnIfItIsStillThere)
{
    const std::vector<kv::BoardScreen> both { { QStringLiteral("eDP-1"), QRect(0, 0, 1920, 1050) },
        { QStringLiteral("HDMI-1"), QRect(1920, 0, 1280, 720) } };
    const std::vector<kv::BoardScreen> laptop { both[0] };
    const QSize smallest(320, 180);
    // The screens are held by pointer, so the two lists above must outlive the cases. `working`
    // and `screen` are indexes into the list a case points to.
    struct Case {
        const char* what;
        kv::BoardPlacement placement;
        const std::vector<kv::BoardScreen>* screens;
        int working;
        int screen;
        QRect rect;
    };
    // A board never placed gets two thirds of its screen, centred: 1280 x 720 gives 853 x 480 at
    // 1920 + 213 and 120, and 1920 x 1050 gives 1280 x 700 at 320 and 175. A saved rect inside its
    // screen is kept as it is. One that lies outside keeps its size and is centred, (1280 - 900) /
    // 2 = 190 from the screen's left edge, and one too large is cut to the screen. With the saved
    // screen gone, the size is centred on the one left: (1920 - 900) / 2 = 510.
    const Case cases[] = {
        { "never placed: beside the front page", {}, &both, 0, 1, QRect(2133, 120, 853, 480) },
        { "never placed, the front page on the projector", {}, &both, 1, 0, QRect(320, 175, 1280, 700) },
        { "never placed, one screen", {}, &laptop, 0, 0, QRect(320, 175, 1280, 700) },
        { "where it was", { QStringLiteral("HDMI-1"), { 2000, 40, 900, 500 }, true }, &both, 0, 1,
            QRect(2000, 40, 900, 500) },
        { "its screen moved: its size in the middle of it", { QStringLiteral("HDMI-1"), { 100, 40, 900, 500 }, false },
            &both, 0, 1, QRect(1920 + 190, 110, 900, 500) },
        { "larger than its screen now", { QStringLiteral("HDMI-1"), { 1920, 0, 1920, 1080 }, false }, &both, 0, 1,
            QRect(1920, 0, 1280, 720) },
        { "its screen gone", { QStringLiteral("HDMI-1"), { 2000, 40, 900, 500 }, true }, &laptop, 0, 0,
            QRect(510, 275, 900, 500) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kv::BoardWindowPlace place = kv::placeBoardWindow(c.placement, *c.screens, c.working, smallest);
        EXPECT_EQ(place.screen, c.screen);
        EXPECT_EQ(place.rect, c.rect);
    }
    // With no screens there is no index to give, and -1 says so.
    EXPECT_EQ(kv::placeBoardWindow({}, {}, 0, smallest).screen, -1);
}

// The window in the program.
class CourtBoardWindowTest : public ProgramWindowTest {
protected:
    kv::TFKVForside& f() { return p.front(); }
    kv::CourtBoardWindow& board() { return views->boardWindow(); }
    // Finds the entry by its caption, in submenus too, and triggers the first match. A failure in
    // here leaves only this helper, so the calling test runs on.
    void pick(const QString& entry)
    {
        for (QAction* a : window(f()).menu()->findChildren<QAction*>())
            if (a->text().remove(u'&') == entry) { // as shown, its Alt letter aside
                ASSERT_TRUE(a->isEnabled());
                a->trigger();
                return;
            }
        FAIL() << "no menu entry " << entry.toStdString();
    }
    // Read from the layout in tile order, side a before side b on each court; sit-outs are left
    // out.
    QStringList names()
    {
        QStringList out;
        for (const kv::BoardTile& tile : board().currentLayout().tiles)
            for (const BoardText& t : tile.texts)
                if (t.role == BoardText::Role::Name)
                    out << t.text;
        return out;
    }
};

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        // False lets the event go on to the widget, so the board still paints while it is watched.
        return false;
    }
};

TEST_F(CourtBoardWindowTest, OpensFromTheMenuAndFollowsTheRound)
{
    fyldHold(p, testHold(4, 4));
    f().SEBaner.setValue(2);
    // Fills each court from the top with H, D, H, D, numbered on from court to court: H1, D1, H2,
    // D2 on the first, and in the last cell 1 * 2 + 3 / 2 + 1 = 4, so D4.
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 4; ++r)
            f().SGRunde1.setCell(
                c, r, (r % 2 ? QStringLiteral("D") : QStringLiteral("H")) + QString::number(c * 2 + r / 2 + 1));
    EXPECT_FALSE(board().isVisible());
    pick(QStringLiteral("Banetavle"));
    ASSERT_TRUE(board().isVisible());
    EXPECT_TRUE(p.app->Banetavle->shown());
    EXPECT_EQ(board().windowTitle(), QStringLiteral("Banetavle"));
    EXPECT_TRUE(window(f()).isEnabled()); // the front page goes on
    // A window not yet exposed gets no paints, so the count further down depends on this wait.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&board()));
    EXPECT_EQ(names(), QStringList({ "H1", "D1", "H2", "D2", "H3", "D3", "H4", "D4" }));

    // A name placed is painted without being asked for, and as it is.
    PaintCounter counter;
    board().installEventFilter(&counter);
    // Lets paints still waiting from the opening arrive before the count is set to 0, so that
    // those counted afterwards follow from the new name.
    QCoreApplication::processEvents();
    counter.paints = 0;
    f().SGRunde1.setCell(1, 3, QStringLiteral("<b>Bo</b> & Co"));
    QCoreApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    // Court 1, row 3 is name 1 * 4 + 3 = 7. value() gives an empty string if the list is too
    // short, so the check fails instead of reading past the end.
    EXPECT_EQ(names().value(7), QStringLiteral("<b>Bo</b> & Co"));
    board().removeEventFilter(&counter);

    // The layout follows the window's size.
    for (QSize size : { QSize(1280, 720), QSize(3840, 2160) }) {
        board().resize(size);
        // Read straight after the resize, with no events processed in between, so the layout must
        // already be the new one.
        const BoardLayout& layout = board().currentLayout();
        EXPECT_EQ(layout.size, size);
        checkFits(layout);
    }
    pick(QStringLiteral("Banetavle")); // shown already: stays, one window
    EXPECT_TRUE(board().isVisible());
}

TEST_F(CourtBoardWindowTest, FullScreenByKeyOrDoubleClickAndThePlaceIsRemembered)
{
    const QString ini = p.path(QStringLiteral("Banetavle.ini"));
    pick(QStringLiteral("Banetavle"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&board()));
    EXPECT_FALSE(board().isFullScreen());

    QTest::keyClick(&board(), Qt::Key_F11);
    EXPECT_TRUE(board().isFullScreen());
    EXPECT_TRUE(p.app->Banetavle->placement().fullScreen);
    // The third line of the file. It is read while the board is still open, so the change must be
    // written at once and not first on closing.
    EXPECT_EQ(tk::readTextLines(ini).value(2), QStringLiteral("Fuldskærm=1"));
    // Escape leaves full screen; the double click below works both ways.
    QTest::keyClick(&board(), Qt::Key_Escape);
    EXPECT_FALSE(board().isFullScreen());
    QTest::mouseDClick(&board(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(board().isFullScreen());
    QTest::mouseDClick(&board(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(board().isFullScreen());

    // Set while the board is out of full screen, so this is the rect the file must hold after
    // closing.
    board().setGeometry(40, 30, 700, 400);
    EXPECT_TRUE(board().close());
    EXPECT_FALSE(board().isVisible());
    EXPECT_FALSE(p.app->Banetavle->shown());
    // Asked of the window, since the screen's name depends on the machine the test runs on.
    const QString screen = board().screen()->name();
    // Compares the whole file, so a line too many or in another order fails as well.
    EXPECT_EQ(tk::readTextLines(ini),
        QStringList({ QStringLiteral("Skærm=") + screen, QStringLiteral("Vindue=40,30,700,400"),
            QStringLiteral("Fuldskærm=0") }));
    // The board's place goes into its own file and must not bring the other one into being.
    EXPECT_FALSE(QFile::exists(p.path(QStringLiteral("Kavaro.ini"))));

    // Opened again where it was.
    board().setGeometry(0, 0, 500, 300);
    pick(QStringLiteral("Banetavle"));
    EXPECT_EQ(board().geometry(), QRect(40, 30, 700, 400));
    EXPECT_EQ(board().screen()->name(), screen);
}

} // namespace
