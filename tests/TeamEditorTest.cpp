/*
 * Drives the team editor through its buttons, its grid and the front page's menu, with scripted
 * dialogs standing in for the user. The fixture starts the program, makes a team file from the
 * template and opens the editor on it, so each test begins with four players in rows 1 to 4. An
 * answer must be queued before the click that raises its dialog. Results are read from the grid,
 * from the window states and from the saved file.
 */
#include <QFile>

#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

// The new-team template: 1 Dame1, 2 Dame2, 3 Herre1, 4 Herre2.
struct TeamEditorTest : ::testing::Test {
    TestProgram p;
    QString team;
    // The confirmation is queued first because the menu entry asks before the editor opens.
    void SetUp() override
    {
        p.started();
        team = p.newTemplateTeam();
        p.dialogs.expectConfirm(true);
        p.front().menuRedHold.click();
    }
    TFKVSpillere& ed() { return p.editor(); }
    QString cell(int col, int row) { return ed().SGSpillere.cell(col, row); }
    // Row 0 holds the headings, so players are read from row 1 up to and including
    // AntalSpillere().
    QStringList names()
    {
        QStringList n;
        for (int r = 1; r <= ed().AntalSpillere(); ++r)
            n << cell(Kol::Navn, r);
        return n;
    }
    // One "double/mixed" pair per player; each number is the partner's row, and "0" means no
    // partner.
    QStringList partners()
    {
        QStringList n;
        for (int r = 1; r <= ed().AntalSpillere(); ++r)
            n << cell(Kol::DMakker, r) + u'/' + cell(Kol::MMakker, r);
        return n;
    }
};

TEST_F(TeamEditorTest, OpensMaximisedWithoutTitleButtonsOverADisabledFrontPage)
{
    EXPECT_TRUE(ed().visible());
    EXPECT_TRUE(ed().maximized());
    EXPECT_FALSE(ed().titleButtons());
    EXPECT_FALSE(p.front().enabled());
    EXPECT_EQ(ed().caption(), QStringLiteral("Hold redigering"));
}

TEST_F(TeamEditorTest, DeletePlayerByNumber)
{
    struct Case {
        std::optional<QString> answer;
        bool notANumber;
    };
    // No answer is a cancelled dialog. "x" and " 2" are refused with a message, the blank
    // included, while 0, -1 and 5 are numbers outside rows 1 to 4 and are ignored silently.
    for (const Case& c : { Case { std::nullopt, false }, Case { QString(), false }, Case { "x", true },
             Case { " 2", true }, Case { "0", false }, Case { "-1", false }, Case { "5", false } }) {
        SCOPED_TRACE(c.answer.value_or("<cancel>").toStdString());
        p.dialogs.expectInput(c.answer);
        if (c.notANumber)
            p.dialogs.expectMessage();
        ed().BtnSletSpiller.click();
        EXPECT_EQ(names(), QStringList({ "Dame1", "Dame2", "Herre1", "Herre2" }));
    }
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Input).value(0),
        QStringLiteral("Slet spiller | Indtast spillernummer"));
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message),
        QStringList({ "Indtast et rigtigt tal", "Indtast et rigtigt tal" }));

    p.dialogs.expectInput(QStringLiteral("4"));
    ed().BtnSletSpiller.click();
    EXPECT_EQ(names(), QStringList({ "Dame1", "Dame2", "Herre1" }));
    EXPECT_EQ(tk::readTextLines(ed().HoldFil).size(), 3 * LinjerPrSpiller); // kept at once
    // Partners follow their players; those who named the removed one have none.
    p.dialogs.expectInput(QStringLiteral("1"));
    ed().BtnSletSpiller.click();
    EXPECT_EQ(names(), QStringList({ "Dame2", "Herre1" }));
    EXPECT_EQ(partners(), QStringList({ "0/0", "0/0" }));
    // Herre1 started as number 3; removing row 1 moved it up, and its number follows its position.
    EXPECT_EQ(cell(Kol::Nr, 2), QStringLiteral("2"));
    EXPECT_EQ(ed().SGSpillere.rowCount(), 3);
}

TEST_F(TeamEditorTest, NewRowIsEmptyWithZeroCountersAndStopsTheRanking)
{
    ASSERT_TRUE(ed().TiOpdaterRank.enabled());
    ed().BtnNySpiller.click();
    EXPECT_FALSE(ed().TiOpdaterRank.enabled());
    EXPECT_EQ(ed().LblTimer.caption(), QStringLiteral("Active"));
    EXPECT_EQ(ed().AntalSpillere(), 5);
    for (int c = 0; c <= Kol::Koen; ++c)
        EXPECT_EQ(cell(c, 5), QString()) << c;
    for (int c = Kol::Rank; c <= Kol::Reserve; ++c)
        EXPECT_EQ(cell(c, 5), QStringLiteral("0")) << c;
    // The cursor waits in the new row's name cell with the grid focused, so typing can start at
    // once.
    EXPECT_EQ(ed().SGSpillere.row(), 5);
    EXPECT_EQ(ed().SGSpillere.col(), Kol::Navn);
    EXPECT_EQ(ed().focusedControl(), &ed().SGSpillere);
}

TEST_F(TeamEditorTest, ResetOfTheCountersAsksAndLeavesTheRankingToTheNextTick)
{
    // Gives the counters known values other than zero: V_S is column 9, so row 1 holds 1 + 9 = 10
    // there, which a declined reset must leave.
    for (int r = 1; r <= 4; ++r)
        for (int c = Kol::V_S; c <= Kol::FP; ++c)
            ed().SGSpillere.setCell(c, r, QString::number(r + c));
    // Cleared here so that finding it set further down proves that the reset raised it.
    p.app->FKVRangliste->OpdaterFlag = false;
    p.dialogs.expectConfirm(false);
    ed().BtnResetKampe.click();
    EXPECT_EQ(cell(Kol::V_S, 1), QStringLiteral("10"));

    // The front page's menu entry asks the same question.
    ed().TiOpdaterRank.stop();
    p.dialogs.expectConfirm(true);
    p.front().MenuResPts.click();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm).last(),
        QStringLiteral("Vil du slette alle kamppoint for alle spillere ?!?"));
    for (int r = 1; r <= 4; ++r) {
        for (int c = Kol::V_S; c <= Kol::T_M; ++c)
            EXPECT_EQ(cell(c, r), QStringLiteral("0"));
        EXPECT_EQ(cell(Kol::KP, r), QString::number(r + Kol::KP));
        EXPECT_EQ(cell(Kol::FP, r), QString::number(r + Kol::FP));
    }
    EXPECT_TRUE(p.app->FKVRangliste->OpdaterFlag);
    EXPECT_FALSE(ed().TiOpdaterRank.enabled()); // as it was

    // With the timer running before the reset it must still run afterwards, and its next tick
    // brings KP down to 0.
    ed().TiOpdaterRank.start();
    p.dialogs.expectConfirm(true);
    ed().BtnResetKampe.click();
    EXPECT_TRUE(ed().TiOpdaterRank.enabled());
    p.clock.advance(500);
    EXPECT_EQ(cell(Kol::KP, 1), QStringLiteral("0"));
}

TEST_F(TeamEditorTest, SaveUnderAnotherNameKeepsTheOpenTeam)
{
    // A cancelled file dialog leaves the editor open.
    p.dialogs.expectSaveFile(std::nullopt);
    ed().BtnSpillereOK.click();
    EXPECT_EQ(p.dialogs.lastFileOptions().fileName, team);
    EXPECT_EQ(p.dialogs.lastFileOptions().filter, QStringLiteral("SMF Spiller Fil|*.lsf"));
    EXPECT_TRUE(ed().visible());

    ed().SGSpillere.setCell(Kol::ProcS, 1, QStringLiteral("35"));
    const QString copy = p.path(QStringLiteral("Kopi.lsf"));
    p.dialogs.expectSaveFile(copy);
    ed().BtnSpillereOK.click();
    EXPECT_FALSE(ed().visible());
    EXPECT_TRUE(p.front().enabled());
    EXPECT_EQ(ed().HoldFil, team);
    // The edit reaches both files: the copy that was chosen and the team's own file, which stays
    // the open one.
    EXPECT_EQ(tk::readTextLines(copy), tk::readTextLines(team));
    // Index 1 is the second line of the first player's record, which is the ProcS column.
    EXPECT_EQ(tk::readTextLines(team).value(1), QStringLiteral("35"));
}

TEST_F(TeamEditorTest, EveryCloseSavesTheTable)
{
    ed().SGSpillere.setCell(Kol::ProcS, 1, QStringLiteral("35"));
    EXPECT_TRUE(ed().close()); // the window's own close (Alt+F4)
    EXPECT_TRUE(p.front().enabled());
    EXPECT_EQ(tk::readTextLines(team).value(1), QStringLiteral("35"));

    p.dialogs.expectConfirm(true);
    p.front().menuRedHold.click();
    ed().SGSpillere.setCell(Kol::ProcS, 1, QStringLiteral("40"));
    ed().BtnClose.click();
    EXPECT_FALSE(ed().visible());
    EXPECT_TRUE(p.front().enabled());
    EXPECT_EQ(tk::readTextLines(team).value(1), QStringLiteral("40"));

    // A save that fails is told; the table keeps the edit.
    p.dialogs.expectConfirm(true);
    p.front().menuRedHold.click();
    // The folder does not exist, so the save made on closing must fail. The window still closes
    // and the front page is enabled again, otherwise the user would be left with a disabled
    // program.
    ed().HoldFil = p.path(QStringLiteral("mangler/Klub.lsf"));
    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { ed().BtnClose.click(); }));
    EXPECT_FALSE(ed().visible());
    EXPECT_TRUE(p.front().enabled());
}

TEST_F(TeamEditorTest, NameCellsRefuseCharactersTheTeamFileCannotHold)
{
    tk::StringGrid& g = ed().SGSpillere;
    p.dialogs.expectMessage();
    // editCell goes through the check on typed text, whereas setCell writes straight into the
    // grid. Team files are Windows-1252, which has no "Ł", so the old name stays.
    EXPECT_FALSE(g.editCell(Kol::Navn, 1, QStringLiteral("Łukasz")));
    EXPECT_EQ(cell(Kol::Navn, 1), QStringLiteral("Dame1"));
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).value(0).contains(QStringLiteral("\"Ł\"")));
    p.dialogs.expectMessage();
    EXPECT_FALSE(g.editCell(Kol::Navn, 2, QStringLiteral("Bo 🏸")));
    EXPECT_TRUE(g.editCell(Kol::Navn, 1, QStringLiteral("Åse Ærø")));
    EXPECT_EQ(cell(Kol::Navn, 1), QStringLiteral("Åse Ærø"));
    // The check does not ask for a number: "x" is accepted in a column where the template has 30.
    EXPECT_TRUE(g.editCell(Kol::ProcS, 1, QStringLiteral("x")));
}

} // namespace
