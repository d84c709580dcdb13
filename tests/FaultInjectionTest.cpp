// Faults from outside: saves that fail part way (a full disk), and files
// whose number cells hold text. The old file stays whole, the organiser is
// told which file, nothing in the program is lost, and the program goes on.
#include <QDir>
#include <QFile>

#include "FileSizeLimit.h"
#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct FaultInjection : ::testing::Test {
    TestProgram p;
    QString team;
    void SetUp() override
    {
        p.started();
        team = p.newTemplateTeam();
        // The evening's recovery file meets the same full disk after the
        // action; it says so in a message of its own.
        p.dialogs.tolerate(tk::ScriptedDialogs::Kind::Error, recoveryFull());
    }
    QString recoveryFull()
    {
        return QStringLiteral("Filen \"%1\" kunne ikke skrives: disken er fuld").arg(f().recoveryFile())
            + TFKVForside::GenskabUmulig;
    }
    TFKVForside& f() { return p.front(); }
    TFKVSpillere& ed() { return p.editor(); }
    // Runs a user's action while files may grow to `limit` bytes; true when
    // it ended in a failure reported once, naming `file`.
    bool failsNaming(rlim_t limit, const QString& file, const std::function<void()>& action)
    {
        auto ownErrors = [&] {
            QStringList errors = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error);
            errors.removeAll(recoveryFull());
            return errors;
        };
        const qsizetype before = ownErrors().size();
        p.dialogs.expectError();
        {
            FileSizeLimit full(limit);
            p.app->runtime.deliver(action);
        }
        const QStringList errors = ownErrors();
        if (errors.size() != before + 1)
            return false;
        EXPECT_TRUE(errors.last().contains(QFileInfo(file).fileName())) << errors.last().toStdString();
        EXPECT_TRUE(errors.last().contains(QStringLiteral("disken er fuld"))) << errors.last().toStdString();
        return true;
    }
};

TEST_F(FaultInjection, ATeamSaveOnAFullDiskKeepsTheOldFileAndTheEdits)
{
    const QByteArray old = bytesOf(team);
    p.dialogs.expectConfirm(true);
    f().menuRedHold.click();
    ed().SGSpillere.setCell(Kol::ProcS, 1, QStringLiteral("35"));
    EXPECT_TRUE(failsNaming(100, team, [&] { ed().BtnClose.click(); }));
    EXPECT_EQ(bytesOf(team), old);
    EXPECT_EQ(ed().SGSpillere.cell(Kol::ProcS, 1), QStringLiteral("35"));
    EXPECT_TRUE(f().enabled());

    // Room again: the next close saves the edit.
    p.dialogs.expectConfirm(true);
    f().menuRedHold.click();
    ed().BtnClose.click();
    EXPECT_EQ(tk::readTextLines(team).value(1), QStringLiteral("35"));
}

TEST_F(FaultInjection, ATeamWhoseBackupCannotBeWrittenIsNotLoaded)
{
    const QString other = p.path(QStringLiteral("Andet.lsf"));
    QStringList lines = tk::readTextLines(team);
    lines[0] = QStringLiteral("Ulla");
    tk::writeTextLines(other, lines);
    p.dialogs.expectOpenFile(other);
    EXPECT_TRUE(failsNaming(100, other + QStringLiteral("bak"), [&] { f().menuHentHold.click(); }));
    EXPECT_EQ(ed().HoldFil, team);
    EXPECT_EQ(ed().SGSpillere.cell(Kol::Navn, 1), QStringLiteral("Dame1"));
    EXPECT_EQ(bytesOf(other + QStringLiteral("bak")), QByteArray("<missing>"));
}

TEST_F(FaultInjection, AGamePlanSaveOnAFullDiskKeepsTheOldPlan)
{
    const QString plan = p.path(QStringLiteral("Aften.GPL"));
    tk::writeTextLines(plan, { "gammel plan" });
    const QByteArray old = bytesOf(plan);
    p.dialogs.expectSaveFile(plan);
    EXPECT_TRUE(failsNaming(100, plan, [&] { f().MenuGemRunde.click(); }));
    EXPECT_EQ(bytesOf(plan), old);
    EXPECT_EQ(QDir(p.dir.path()).entryList({ "*.GPL*" }, QDir::Files | QDir::Hidden), QStringList({ "Aften.GPL" }));
}

// An append that runs out of room leaves no half line that the history
// would show as a match; the organiser chooses to stay, and the evening is
// still there to be saved once there is room.
TEST_F(FaultInjection, AMatchListAppendOnAFullDiskLeavesNoHalfLine)
{
    const QString matchList = p.path(QStringLiteral("Kampliste_Klub.txt"));
    tk::writeTextLines(matchList, { "Anne - Bo : 1 - 0", "RUNDE 1" });
    const QByteArray old = bytesOf(matchList);
    f().SEBaner.setValue(1);
    f().SGRunde1.setCell(0, 0, QStringLiteral("Herre1: 2"));
    f().SGRunde1.setCell(0, 2, QStringLiteral("Herre2: 0"));
    p.dialogs.expectConfirm(false);
    {
        FileSizeLimit full(static_cast<rlim_t>(old.size()) + 10);
        EXPECT_FALSE(f().close());
    }
    EXPECT_TRUE(
        p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm).value(0).contains(QStringLiteral("disken er fuld")));
    EXPECT_EQ(bytesOf(matchList), old);
    EXPECT_EQ(f().SGRunde1.cell(0, 0), QStringLiteral("Herre1: 2"));

    // Opened again with room on the disk: the evening goes to the list
    // first, whole, after the old lines.
    p.dialogs.expectOpenFile(team);
    f().menuHentHold.click();
    const QStringList history = f().LBKampe.items();
    EXPECT_EQ(history.mid(history.size() - 2), QStringList({ "RUNDE 1", "Anne - Bo : 1 - 0" }));
    EXPECT_TRUE(history.contains(QStringLiteral("Herre1 - Herre2 : 2 - 0")));
    EXPECT_TRUE(bytesOf(matchList).startsWith(old));
}

TEST_F(FaultInjection, ALastSessionOnAFullDiskKeepsTheOldOneAndTheProgramEnds)
{
    const QString session = p.path(QStringLiteral("lastSession.ini"));
    tk::writeTextLines(session, { "Sidste holdfil:", p.path(QStringLiteral("Gammel.lsf")) });
    const QByteArray old = bytesOf(session);
    EXPECT_TRUE(failsNaming(20, session, [&] { f().btnClose.click(); }));
    EXPECT_EQ(bytesOf(session), old);
    p.clock.advance(120);
    EXPECT_TRUE(p.app->runtime.quitRequested());
}

// Text in any number column of a team file: the team loads (names are
// what the lists need), each use of the bad cell reports it once and
// names it, and nothing is lost on disk or in the table.
TEST_F(FaultInjection, TextInAnyNumberColumnOfATeamIsReportedAndNothingIsLost)
{
    for (int col = Kol::ProcS; col <= Kol::Man_M; ++col) {
        if (col == Kol::Koen)
            continue; // sorts the players into the lists: no number is read
        SCOPED_TRACE(SpillerOverskrifter().value(col - 1).toStdString());
        QStringList lines = tk::readTextLines(team);
        QStringList bad = lines;
        bad[col - 1] = QStringLiteral("x"); // player 1, Dame1
        const QString file = p.path(QStringLiteral("Bad%1.lsf").arg(col));
        tk::writeTextLines(file, bad);
        const QByteArray onDisk = bytesOf(file);

        p.dialogs.expectOpenFile(file);
        ASSERT_TRUE(p.app->runtime.deliver([&] { f().menuHentHold.click(); }));
        EXPECT_EQ(ed().SGSpillere.cell(col, 1), QStringLiteral("x"));
        EXPECT_EQ(f().LBDamer.items(), QStringList({ "Dame1", "Dame2" }));
        const qsizetype errorsBefore = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).size();
        // The ranking reads the counters; rank, KP and FP are its results
        // and are computed anew; the entered places count only under
        // "Indtastet".
        const bool tickReadsIt = col >= Kol::V_S && col <= Kol::T_M;
        const bool recomputed = col == Kol::Rank || col == Kol::KP || col == Kol::FP;
        if (tickReadsIt)
            p.dialogs.expectError();
        p.clock.advance(3000); // six ticks of the ranking, reported once at most

        // Every player active, a round generated: the bad cell stops the
        // generation with one report, or plays no part in it.
        for (tk::ListBox* list : { &f().LBHerrer, &f().LBDamer })
            while (list->count() > 0) {
                list->setItemIndex(0);
                list == &f().LBHerrer ? f().LBHerrerDblClick() : f().LBDamerDblClick();
            }
        f().SEBaner.setValue(1);
        // Shares and partners are read as the draw needs them: this draw
        // may pass the bad one by.
        p.dialogs.tolerate(tk::ScriptedDialogs::Kind::Error, QStringLiteral("\"x\" er ikke et gyldigt heltal"));
        p.app->runtime.deliver([&] { f().BtnGenerer.click(); });
        p.clock.advance(3000);
        const QStringList errors = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).mid(errorsBefore);
        for (const QString& e : errors)
            EXPECT_TRUE(e.contains(QStringLiteral("\"x\""))) << e.toStdString();
        EXPECT_TRUE(p.dialogs.allAnswered());
        EXPECT_EQ(bytesOf(file), onDisk);
        EXPECT_EQ(ed().SGSpillere.cell(col, 1) == u"x", !recomputed);
        EXPECT_TRUE(f().visible());
    }
}

// Text on any number line of the settings file: one report naming the file
// and the line, and the start goes on. (The two switch lines read anything
// but "1" as off.)
TEST(FaultInjectionSettings, TextOnAnyValueLineIsReportedAndTheStartGoesOn)
{
    const QStringList values { "4", "50", "1", "2", "4", "30", "0", "0" };
    for (int line = 2; line <= 12; line += 2) {
        SCOPED_TRACE(line);
        TestProgram p;
        QStringList ini;
        for (int i = 0; i < 8; ++i)
            ini << QStringLiteral("label %1").arg(i + 1) << values[i];
        ini[line - 1] = QStringLiteral("tekst");
        tk::writeTextLines(QStringLiteral("Kavaro.ini"), ini);
        p.dialogs.expectError([&] { p.clock.advance(1000); });
        p.create();
        p.app->start();
        p.clock.advance(110);
        const QString error = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0);
        EXPECT_TRUE(error.contains(QStringLiteral("\"tekst\""))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("linje %1").arg(line))) << error.toStdString();
        EXPECT_TRUE(p.front().visible());
        EXPECT_EQ(tk::readTextLines(QStringLiteral("Kavaro.ini")), ini);
    }
}

} // namespace
