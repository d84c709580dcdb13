/*
 * Checks what closing the front page appends to the team's match list file and what opening the
 * team shows from it. Courts are typed into the current round's grid, new rounds are started by
 * the button, and the close writes the evening with its last round first and the date as footer.
 * Opening the team again fills LBKampe with the file's lines turned round, so the newest stands on
 * top. The remaining tests cover evenings with nothing to write and a list that cannot be written
 * or read.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>

#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

const QString Sep = QStringLiteral("---------------------------------");

QString today()
{
    // The footer is compared with the system's short date format, so the expected text follows the
    // machine's locale.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

struct MatchListTest : ::testing::Test {
    TestProgram p;
    QString team;
    void SetUp() override
    {
        p.started();
        team = p.newTemplateTeam();
    }
    kv::TFKVForside& f() { return p.front(); }
    QString matchList() { return p.path(QStringLiteral("Kampliste_Klub.txt")); }
    // Puts four places (rows 0..3) on a court of the current round.
    void court(int col, const QStringList& places)
    {
        // A list shorter than four places clears the rest, since value() gives an empty text past
        // the end.
        for (int row = 0; row < 4; ++row)
            f().AktGrid->setCell(col, row, places.value(row));
    }
    void newRound()
    {
        // The courts are filled by hand and no round is generated, so the button is enabled here
        // before the click.
        f().BtnNyRunde.setEnabled(true);
        f().BtnNyRunde.click();
    }
    // A missing file reads as an empty list, so a test that needs to know that no file was made
    // must check for it separately.
    QStringList closeAndRead()
    {
        EXPECT_TRUE(f().close());
        return QFile::exists(matchList()) ? tk::readTextLines(matchList()) : QStringList();
    }
    // Opening the team file through the menu is what loads the match list into the page.
    void reopen()
    {
        p.dialogs.expectOpenFile(team);
        f().menuHentHold.click();
    }
};

TEST_F(MatchListTest, EveningOfTwoRoundsIsAppendedLastRoundFirstAndReadBackNewestFirst)
{
    EXPECT_EQ(f().LBKampe.count(), 0);
    EXPECT_FALSE(QFile::exists(matchList()));
    f().SEBaner.setValue(2);
    court(0, { "Anne: 2", "Bo: 2", "Carl: 1", "Dorte: 1" });
    court(1, { "Erik: 1", "", "Finn: 0", "" });
    newRound();
    court(0, { "Anne", "Carl", "Bo", "Dorte" }); // no results booked
    court(1, { "", "Erik", "Finn: 0", "Gitte: 1" }); // side A from row 1 only
    // A side's score is that of its first player: Finn's 0 counts although Gitte beside him has 1.
    // Erik has no result, so his side stays blank before the dash.
    const QStringList block = {
        "Anne/Carl - Bo/Dorte :  - ",
        "Erik - Finn/Gitte :  - 0",
        "RUNDE 2",
        "Anne/Bo - Carl/Dorte : 2 - 1",
        "Erik - Finn : 1 - 0",
        "RUNDE 1",
        Sep,
        today(),
        Sep,
        "",
    };
    EXPECT_EQ(closeAndRead(), block);

    // The file only grows: a second close appends a second block.
    EXPECT_EQ(closeAndRead(), block + block);

    // A close ends the program: the next start holds no evening of its own.
    f().NulstilRunder();
    reopen();
    QStringList reversed = block + block;
    // The block ends with an empty line, so reversed it starts with one. Then come rule, date and
    // rule, which puts RUNDE 1 at index 4.
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(f().LBKampe.items(), reversed);
    EXPECT_EQ(f().LBKampe.item(0), QString());
    EXPECT_EQ(f().LBKampe.item(4), QStringLiteral("RUNDE 1"));
}

TEST_F(MatchListTest, OnlyCourtsWithSideAAndShownByTheirRoundAreWritten)
{
    f().SEBaner.setValue(3);
    court(0, { "", "", "Carl: 1", "Dorte: 1" }); // side B only: no match
    court(1, { "Anne", "", "Bo", "" });
    court(2, { "Erik", "", "Finn", "" });
    // The third court keeps its names but is no longer a column of the grid, and so it is not
    // written. With the first court lacking side A, one match remains.
    f().AktGrid->setColCount(2); // as a lowered court count leaves it
    EXPECT_EQ(closeAndRead(), QStringList({ "Anne - Bo :  - ", "RUNDE 1", Sep, today(), Sep, "" }));
}

TEST_F(MatchListTest, RoundsWithoutMatchesAreLeftOut)
{
    f().SEBaner.setValue(1);
    court(0, { "Anne: 1", "", "Bo: 0", "" });
    newRound(); // round 2 current and empty, as after "Ny Runde"
    newRound();
    court(0, { "Carl", "", "Dorte", "" });
    newRound();
    EXPECT_EQ(f().AntalRunder(), 4);
    // Rounds 2 and 4 are empty and leave no line, but the others keep their own numbers: RUNDE 3
    // is followed by RUNDE 1.
    EXPECT_EQ(closeAndRead(),
        QStringList({ "Carl - Dorte :  - ", "RUNDE 3", "Anne - Bo : 1 - 0", "RUNDE 1", Sep, today(), Sep, "" }));
    // The round the organiser was looking at stays current.
    EXPECT_EQ(f().AktGrid, &f().SGRunde4);
}

TEST_F(MatchListTest, EveningWithoutMatchesWritesNothing)
{
    f().SEBaner.setValue(1);
    court(0, { "", "", "Bo", "" });
    EXPECT_EQ(closeAndRead(), QStringList());
    EXPECT_FALSE(QFile::exists(matchList()));

    // A court count of 0 leaves the first column out of sight, names and all.
    TestProgram q;
    q.started();
    q.newTemplateTeam();
    q.front().SEBaner.setValue(1);
    q.front().AktGrid->setCell(0, 0, QStringLiteral("Anne"));
    // The name is still in the cell after this, so it is the court count alone that keeps the
    // match out of the file.
    q.front().SEBaner.setValue(0);
    EXPECT_EQ(q.front().AktGrid->cell(0, 0), QStringLiteral("Anne"));
    EXPECT_TRUE(q.front().close());
    EXPECT_FALSE(QFile::exists(q.path(QStringLiteral("Kampliste_Klub.txt"))));
}

TEST_F(MatchListTest, ListThatCannotBeWrittenLetsTheOrganiserChoose)
{
    // A folder with the file's name makes the writing fail without any change of access rights.
    QDir().mkpath(matchList()); // a folder where the file should be
    f().SEBaner.setValue(1);
    court(0, { "Anne", "", "Bo", "" });
    // Answering no keeps the page open, and the clock is moved on a second to show that no delayed
    // quit was left waiting. Answering yes closes without the list.
    p.dialogs.expectConfirm(false);
    EXPECT_FALSE(f().close());
    EXPECT_TRUE(f().visible());
    const QString question = p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm).value(0);
    EXPECT_TRUE(question.contains(QLatin1String("Kampliste_Klub.txt"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QLatin1String("Kamplisten kunne ikke gemmes")));
    p.clock.advance(1000);
    EXPECT_FALSE(p.app->runtime.quitRequested());

    p.dialogs.expectConfirm(true);
    EXPECT_TRUE(f().close());
    EXPECT_FALSE(f().visible());
}

TEST_F(MatchListTest, HistoryOfManyAndLongLinesIsShownWhole)
{
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("linje %1").arg(i);
    // Index 150 of 300 lines comes out at 299 - 150 = 149 when the order is turned round. The
    // length shows that long lines are not cut.
    lines[150] = QString(5000, u'x') + QStringLiteral(" - Ærlig Ødegård");
    tk::writeTextLines(matchList(), lines);
    reopen();
    ASSERT_EQ(f().LBKampe.count(), 300);
    EXPECT_EQ(f().LBKampe.item(0), QStringLiteral("linje 300"));
    EXPECT_EQ(f().LBKampe.item(299), QStringLiteral("linje 1"));
    EXPECT_EQ(f().LBKampe.item(149), lines[150]);
    // lbKampeTemp holds the lines in the file's own order, while LBKampe shows them reversed.
    EXPECT_EQ(f().lbKampeTemp.lines(), lines);
}

TEST_F(MatchListTest, HistoryThatCannotBeReadStaysEmpty)
{
    // A readable list is shown first, so the zero counts at the end prove that a failed reading
    // also removes the old lines.
    tk::writeTextLines(matchList(), { "gammel" });
    reopen();
    EXPECT_EQ(f().LBKampe.items(), QStringList({ "gammel" }));

    QFile::remove(matchList());
    QDir().mkpath(matchList());
    p.dialogs.expectOpenFile(team).expectError();
    // deliver gives false because the failure ends at the event boundary, where it is shown as an
    // error naming the file.
    EXPECT_FALSE(p.app->runtime.deliver([&] { f().menuHentHold.click(); }));
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QLatin1String("Kampliste_Klub")));
    EXPECT_EQ(f().LBKampe.count(), 0);
    EXPECT_EQ(f().lbKampeTemp.count(), 0);
}

} // namespace
