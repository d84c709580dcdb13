// "Resultater for runden": the round's results in one window, used with the
// keyboard alone.
#include "frontpage/RoundResults.h"
#include "TestProgram.h"
#include "TestTeam.h"
#include "ranking/ResultBooking.h"
#include "register/TeamFile.h"

namespace {

using namespace kv::Kol;

// A double, a single, an empty court and a court with one side only.
struct RoundResultsWindow : ::testing::Test {
    TestProgram p;
    const QStringList courts[4]
        = { { "M1", "M2", "M3", "M4" }, { "W1", "", "W2", "" }, { "", "", "", "" }, { "M5", "", "", "" } };

    void SetUp() override
    {
        p.started();
        std::vector<TestSpiller> hold;
        for (int i = 1; i <= 5; ++i)
            hold.push_back(rangSpiller(QStringLiteral("M%1").arg(i), "1", QString::number(i)));
        for (int i = 1; i <= 2; ++i)
            hold.push_back(rangSpiller(QStringLiteral("W%1").arg(i), "2", QString::number(i)));
        fyldSpillerTabel(p.editor().SGSpillere, hold);
        p.editor().HoldFil = p.path(QStringLiteral("Hold.lsf"));
        p.front().SEBaner.setValue(4);
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row)
                grid().setCell(c, row, courts[c][row]);
    }
    tk::StringGrid& grid() { return *p.front().AktGrid; }
    kv::RoundResults& window() { return *p.app->roundResults; }
    QString counter(int col, int row) { return p.editor().SGSpillere.cell(col, row); }
    QStringList court(int c)
    {
        QStringList out;
        for (int row = 0; row < 4; ++row)
            out << grid().cell(c, row);
        return out;
    }
    // Keys as the user types them into the box that has the cursor.
    void type(const QString& keys)
    {
        for (QChar key : keys) {
            auto* box = dynamic_cast<tk::Edit*>(window().focusedControl());
            ASSERT_NE(box, nullptr) << "the cursor is in no box";
            box->keyPress(key);
        }
    }
    void open() { p.front().menuResultater.click(); }
};

TEST_F(RoundResultsWindow, ARowPerMatchTheCursorInTheFirstBoxAndEnterGoesOnToGem)
{
    open();
    ASSERT_TRUE(window().visible());
    EXPECT_FALSE(p.front().enabled()); // the page waits for the window
    const std::vector<kv::RoundResults::Row*> rows = window().shownRows();
    ASSERT_EQ(rows.size(), 2u); // the empty court and the court of one side hold no match
    EXPECT_EQ(rows[0]->bane.caption(), QStringLiteral("Bane 1"));
    EXPECT_EQ(rows[0]->type.caption(), QStringLiteral("Double"));
    EXPECT_EQ(rows[0]->sideA.caption(), QStringLiteral("M1\nM2"));
    EXPECT_EQ(rows[0]->sideB.caption(), QStringLiteral("M3\nM4"));
    EXPECT_EQ(rows[1]->bane.caption(), QStringLiteral("Bane 2"));
    EXPECT_EQ(rows[1]->type.caption(), QStringLiteral("Single"));
    EXPECT_EQ(rows[1]->sideA.caption(), QStringLiteral("W1"));
    EXPECT_FALSE(window().rows[2]->setA.visible());

    // The boxes in Tab's order are the order Enter follows; the last leads
    // to "Gem". Letters and 6 are not typed; a digit replaces the one there.
    EXPECT_EQ(window().focusedControl(), &rows[0]->setA);
    type(QStringLiteral("x6\r"));
    EXPECT_EQ(rows[0]->setA.text(), QString());
    EXPECT_EQ(window().focusedControl(), &rows[0]->setB);
    type(QStringLiteral("1\r3\r"));
    EXPECT_EQ(window().focusedControl(), &rows[1]->setB);
    type(QStringLiteral("0"));
    type(QStringLiteral("2\r"));
    EXPECT_EQ(window().focusedControl(), &window().BtnGem);
    EXPECT_EQ(
        window().boxes(), (std::vector<tk::Edit*> { &rows[0]->setA, &rows[0]->setB, &rows[1]->setA, &rows[1]->setB }));
    EXPECT_EQ(rows[1]->setB.text(), QStringLiteral("2"));
}

TEST_F(RoundResultsWindow, EscapeBooksNothing)
{
    open();
    type(QStringLiteral("2\r1\r"));
    EXPECT_EQ(window().BtnAnnuller.shortcut(), QStringLiteral("Esc"));
    window().BtnAnnuller.click();
    EXPECT_FALSE(window().visible());
    EXPECT_TRUE(p.front().enabled());
    EXPECT_EQ(court(0), courts[0]);
    EXPECT_EQ(counter(T_D, 1), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(p.editor().HoldFil)); // nothing written either
}

TEST_F(RoundResultsWindow, GemBooksTheRowsFilledInAndLeavesTheEmptyOnes)
{
    open();
    type(QStringLiteral("2\r1\r"));
    window().BtnGem.click();
    EXPECT_FALSE(window().visible());
    EXPECT_EQ(court(0), QStringList({ "M1: 2", "M2: 2", "M3: 1", "M4: 1" }));
    EXPECT_EQ(court(1), courts[1]); // not played yet
    EXPECT_EQ(counter(V_D, 1), QStringLiteral("3"));
    EXPECT_EQ(counter(T_D, 3), QStringLiteral("1"));
    EXPECT_EQ(counter(T_S, 6), QStringLiteral("0"));
    const kv::TeamFileContent onDisk = kv::readTeamFile(p.editor().HoldFil);
    EXPECT_EQ(onDisk.players[0][size_t(V_D - 1)], QStringLiteral("3"));

    // Opened again, the standing result is filled in; only the row changed
    // is booked, and a corrected row takes its booking back first.
    open();
    const std::vector<kv::RoundResults::Row*> rows = window().shownRows();
    EXPECT_EQ(rows[0]->setA.text(), QStringLiteral("2"));
    EXPECT_EQ(rows[0]->setB.text(), QStringLiteral("1"));
    type(QStringLiteral("0\r3\r1\r0\r"));
    window().BtnGem.click();
    EXPECT_EQ(court(0), QStringList({ "M1: 0", "M2: 0", "M3: 3", "M4: 3" }));
    EXPECT_EQ(court(1), QStringList({ "W1: 1", "", "W2: 0", "" }));
    EXPECT_EQ(counter(V_D, 1), QStringLiteral("0"));
    EXPECT_EQ(counter(T_D, 1), QStringLiteral("1"));
    EXPECT_EQ(counter(V_D, 3), QStringLiteral("4")); // the weaker side won: 3 and the bonus
    EXPECT_EQ(counter(T_D, 3), QStringLiteral("1"));
    EXPECT_EQ(counter(T_S, 6), QStringLiteral("1"));
}

// A row with one side only, or an emptied booked row, refuses "Gem" as a
// whole: nothing is booked, the court is named and its box gets the cursor.
TEST_F(RoundResultsWindow, GemIsRefusedForARowWithOneSideOrAnEmptiedBookedResult)
{
    p.front().HurtigResultat(grid(), 80, 5); // court 2 booked: W1 won
    open();
    std::vector<kv::RoundResults::Row*> rows = window().shownRows();
    type(QStringLiteral("2\r1\r"));
    EXPECT_EQ(rows[1]->setA.text(), QStringLiteral("1"));
    rows[1]->setA.setText(QString()); // deleted
    p.dialogs.expectMessage();
    window().BtnGem.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last(), kv::RoundResults::EnSideMangler.arg(2));
    EXPECT_TRUE(window().visible());
    EXPECT_EQ(window().focusedControl(), &rows[1]->setA);
    EXPECT_EQ(court(0), courts[0]);

    rows[1]->setB.setText(QString());
    p.dialogs.expectMessage();
    window().BtnGem.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last(), kv::RoundResults::KanIkkeSlettes.arg(2));
    EXPECT_EQ(court(0), courts[0]);
    EXPECT_EQ(court(1), QStringList({ "W1: 1", "", "W2: 0", "" }));

    type(QStringLiteral("1\r0"));
    window().BtnGem.click(); // court 2 as it stands, court 1 booked
    EXPECT_FALSE(window().visible());
    EXPECT_EQ(court(0), QStringList({ "M1: 2", "M2: 2", "M3: 1", "M4: 1" }));
    EXPECT_EQ(counter(T_S, 6), QStringLiteral("1"));
}

// A court changed while the window was open (a phone's pause takes a
// player off): nothing is booked on the names the window no longer shows.
TEST_F(RoundResultsWindow, ACourtChangedMeanwhileIsNotBooked)
{
    open();
    type(QStringLiteral("2\r1\r1\r0"));
    grid().setCell(1, 2, QStringLiteral("M5")); // W2 went, M5 came
    p.dialogs.expectMessage();
    window().BtnGem.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last(), kv::RoundResults::BaneAendret.arg(2));
    EXPECT_EQ(court(0), courts[0]);
    EXPECT_EQ(counter(T_D, 1), QStringLiteral("0"));
    window().BtnAnnuller.click();
}

TEST_F(RoundResultsWindow, ARoundWithoutAMatchSaysSoAndADoubleClickOnlyOpensTheCurrentRound)
{
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            grid().setCell(c, row, c == 3 && row == 0 ? QStringLiteral("M5") : QString());
    p.dialogs.expectMessage();
    open();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message), QStringList { kv::RoundResults::IngenKampe });
    EXPECT_FALSE(window().visible());
    EXPECT_TRUE(p.front().enabled());

    grid().setCell(3, 2, QStringLiteral("M4"));
    p.front().courtTitleDblClick(p.front().SGRunde2);
    EXPECT_FALSE(window().visible());
    p.front().courtTitleDblClick(grid());
    ASSERT_TRUE(window().visible());
    EXPECT_EQ(window().shownRows().front()->bane.caption(), QStringLiteral("Bane 4"));
}

// Ctrl+E right after "Generer Runde": the drawn round is published at once
// and its matches are in the window.
TEST_F(RoundResultsWindow, ARoundDrawnAMomentAgoIsTheOneShown)
{
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            grid().setCell(c, row, QString());
    p.settings().cbRank.setChecked(false);
    p.front().OpdaterSpillerListe();
    for (const char* name : { "M1", "M2", "M3", "M4" })
        p.front().LBAktSpillere.add(QString::fromLatin1(name));
    p.front().SEBaner.setValue(1);
    ASSERT_TRUE(p.app->runtime.deliver([&] { p.front().BtnGenerer.click(); }));
    ASSERT_TRUE(p.engine().TiDeadTot.enabled()) << "the draw waits for its second";
    open();
    ASSERT_TRUE(window().visible());
    EXPECT_FALSE(p.engine().TiDeadTot.enabled());
    ASSERT_EQ(window().shownRows().size(), 1u);
    EXPECT_EQ(window().shownRows().front()->bane.caption(), QStringLiteral("Bane 1"));
    EXPECT_EQ(court(0).filter(QStringLiteral("M")).size(), 4);
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).isEmpty());
    window().BtnAnnuller.click();
}

TEST_F(RoundResultsWindow, TheMenuEntryAndItsKey)
{
    EXPECT_EQ(p.front().menuResultater.caption(), QStringLiteral("Resultater for runden"));
    EXPECT_EQ(p.front().menuResultater.shortcut(), QStringLiteral("Ctrl+E"));
    EXPECT_EQ(p.front().menuResultater.parent(), &p.front().Runde1);
}

} // namespace
