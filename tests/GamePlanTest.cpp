// The game plan: an evening written to a file line for line and read back
// into a fresh one.
#include <QDir>
#include <QFile>

#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

// The new-team template (Dame1, Dame2, Herre1, Herre2) opened.
struct GamePlan : ::testing::Test {
    TestProgram p;
    QString team;
    void SetUp() override
    {
        p.started();
        team = p.newTemplateTeam();
    }
    TFKVForside& f() { return p.front(); }
    QString plan(const QString& name = QStringLiteral("Aften.GPL")) const { return p.path(name); }
    void save(const QString& path)
    {
        p.dialogs.expectSaveFile(path);
        f().MenuGemRunde.click();
    }
    enum class Then { Nothing, Message, Error };
    // Reads a plan through "Hent Runde"; false when it ended in a failure.
    bool read(const QString& path, Then then = Then::Nothing)
    {
        p.dialogs.expectOpenFile(path);
        if (then == Then::Message)
            p.dialogs.expectMessage();
        if (then == Then::Error)
            p.dialogs.expectError();
        return p.app->runtime.deliver([&] { f().HentRunde1.click(); });
    }
    void court(int col, const QStringList& places)
    {
        for (int row = 0; row < 4; ++row)
            f().AktGrid->setCell(col, row, places.value(row));
    }
    QStringList shownCourt(tk::StringGrid& g, int col)
    {
        QStringList out;
        for (int row = 0; row < 4; ++row)
            out << g.cell(col, row);
        return out;
    }
    void newRound()
    {
        f().BtnNyRunde.setEnabled(true);
        f().BtnNyRunde.click();
    }
};

TEST_F(GamePlan, TheExampleEveningIsWrittenByteForByte)
{
    f().LBHerrer.clear();
    f().LBHerrer.add(QStringLiteral("Bo"));
    f().LBDamer.clear();
    for (const char* name : { "Anne", "Carl", "Dorte", "Erik" })
        f().LBAktSpillere.add(QString::fromUtf8(name));
    f().SEBaner.setValue(1);
    court(0, { "Carl", "Anne", "Erik", "Dorte" });
    save(plan());
    EXPECT_EQ(p.dialogs.lastFileOptions().filter, QStringLiteral("Game Plan|*.GPL"));
    EXPECT_EQ(p.dialogs.lastFileOptions().initialDir, p.engine().ProgramMappe);

    QFile file(plan());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = "HoldFil:\r\n" + team.toLocal8Bit()
        + "\r\n--\r\nHerrer:\r\nBo\r\n--\r\nDamer:\r\n--\r\nAktive Spillere\r\nAnne\r\nCarl\r\nDorte\r\nErik\r\n--\r\n"
          "Sidste Runde:\r\n1\r\n--\r\nAntal Baner:\r\n1\r\n--\r\nRunde 1:\r\nCarl\r\nAnne\r\nErik\r\nDorte\r\n--\r\n";
    EXPECT_EQ(file.readAll(), expected);
    EXPECT_EQ(tk::readTextLines(plan()).size(), 26);
}

// Saved during an evening, read back after the next start: the same team,
// lists, court count and courts in every round, round 1 current.
TEST_F(GamePlan, AnEveningComesBackWhole)
{
    f().SEBaner.setValue(2);
    // Everybody takes part: the men active, the women on the courts.
    f().LBHerrer.clear();
    f().LBDamer.clear();
    f().LBAktSpillere.add(QStringLiteral("Herre1"));
    f().LBAktSpillere.add(QStringLiteral("Herre2"));
    court(0, { "Dame1: 2", "Herre1: 2", "Dame2: 1", "Herre2: 1" });
    newRound();
    court(1, { "Herre1", "", "Herre2", "" });
    newRound();
    f().SEBaner.setValue(3); // the count when saving is the plan's
    court(0, { "Dame1", "", "Dame2", "" });
    save(plan());
    EXPECT_EQ(f().AktGrid, &f().SGRunde3); // the writer walked through the rounds
    const QStringList herrer = f().LBHerrer.items(), damer = f().LBDamer.items(), aktive = f().LBAktSpillere.items();

    EXPECT_TRUE(f().close());
    p.started(); // reopens the team, a fresh evening
    ASSERT_EQ(p.editor().HoldFil, team);
    ASSERT_TRUE(read(plan()));
    EXPECT_EQ(f().LBHerrer.items(), herrer);
    EXPECT_EQ(f().LBDamer.items(), damer);
    EXPECT_EQ(f().LBAktSpillere.items(), aktive);
    EXPECT_EQ(f().SEBaner.value(), 3);
    EXPECT_EQ(p.engine().AntalBaner, 3);
    EXPECT_EQ(f().RGAktRunde.items(), QStringList({ "Runde 1", "Runde 2", "Runde 3" }));
    EXPECT_EQ(f().RGAktRunde.itemIndex(), 0);
    EXPECT_EQ(f().AktGrid, &f().SGRunde1);
    EXPECT_EQ(shownCourt(f().SGRunde1, 0), QStringList({ "Dame1: 2", "Herre1: 2", "Dame2: 1", "Herre2: 1" }));
    EXPECT_EQ(shownCourt(f().SGRunde2, 1), QStringList({ "Herre1", "", "Herre2", "" }));
    EXPECT_EQ(shownCourt(f().SGRunde3, 0), QStringList({ "Dame1", "", "Dame2", "" }));
    EXPECT_TRUE(f().BtnGenerer.enabled());
    EXPECT_TRUE(f().BtnClear.enabled());
    EXPECT_FALSE(f().BtnNyRunde.enabled());
    f().RGAktRunde.setItemIndex(2);
    EXPECT_TRUE(f().BtnNyRunde.enabled());
    EXPECT_TRUE(f().menuNySpiller.enabled());
    EXPECT_TRUE(p.editor().TiOpdaterRank.enabled());
}

TEST_F(GamePlan, EmptyListsAndLaterRoundsRoundTrip)
{
    f().LBHerrer.clear();
    f().LBDamer.clear();
    f().SEBaner.setValue(1);
    court(0, { "Herre1", "", "Herre2", "" });
    save(plan());
    const QStringList lines = tk::readTextLines(plan());
    EXPECT_EQ(lines.mid(3, 4), QStringList({ "Herrer:", "--", "Damer:", "--" }));
    f().LBHerrer.add(QStringLiteral("X"));
    ASSERT_TRUE(read(plan()));
    EXPECT_TRUE(f().LBHerrer.items().isEmpty());
    EXPECT_TRUE(f().LBDamer.items().isEmpty());
}

// A team that is gone, or a folder where the team was: the same message,
// and nothing changes.
TEST_F(GamePlan, APlanWhoseTeamIsGoneChangesNothing)
{
    QDir(p.dir.path()).mkdir(QStringLiteral("Mappe.lsf"));
    f().LBAktSpillere.add(QStringLiteral("Herre1"));
    int said = 0;
    for (const QString& gone : { p.path(QStringLiteral("Væk.lsf")), p.path(QStringLiteral("Mappe.lsf")) }) {
        SCOPED_TRACE(gone.toStdString());
        tk::writeTextLines(plan(), { "HoldFil:", gone, "--", "Herrer:", "--" });
        EXPECT_TRUE(read(plan(), Then::Message));
        EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).value(said++),
            QStringLiteral("Hold \"%1\" som er brugt til denne runde eksisterer ikke").arg(gone));
        EXPECT_EQ(p.editor().HoldFil, team);
        EXPECT_EQ(f().LBAktSpillere.items(), QStringList({ "Herre1" }));
    }

    p.dialogs.expectOpenFile(std::nullopt);
    f().HentRunde1.click();
}

// A plan that cannot be written leaves the page as it was: the round
// looked at stays the current one.
TEST_F(GamePlan, APlanThatCannotBeWrittenChangesNothing)
{
    f().SEBaner.setValue(1);
    court(0, { "Herre1", "", "Herre2", "" });
    newRound();
    newRound();
    f().RGAktRunde.setItemIndex(0);
    p.engine().AktHAktivitet[1] = QStringLiteral("Single");
    p.engine().ForrigeHAktivitet[1] = QString();
    p.dialogs.expectSaveFile(p.path(QStringLiteral("Ingen mappe/Aften.GPL")));
    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { f().MenuGemRunde.click(); }));
    EXPECT_EQ(f().RGAktRunde.itemIndex(), 0);
    EXPECT_EQ(f().AktGrid, &f().SGRunde1);
    EXPECT_EQ(p.engine().ForrigeHAktivitet[1], QString());
    // Written, the last round is the current one.
    save(plan());
    EXPECT_EQ(f().RGAktRunde.itemIndex(), 2);
    EXPECT_EQ(p.engine().ForrigeHAktivitet[1], QStringLiteral("Single"));
}

// A plan that ends early or holds a count that is no number stops with a
// message; what was read before stays.
TEST_F(GamePlan, BrokenPlansStopWithAMessage)
{
    const QStringList head { "HoldFil:", team, "--", "Herrer:", "Herre1", "--", "Damer:", "Dame1" };
    tk::writeTextLines(plan(), head);
    EXPECT_FALSE(read(plan(), Then::Error));
    EXPECT_TRUE(
        p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QStringLiteral("slutter for tidligt")));
    EXPECT_EQ(f().LBHerrer.items(), QStringList({ "Herre1" }));

    tk::writeTextLines(plan(),
        head + QStringList { "--", "Aktive Spillere", "--", "Sidste Runde:", "to", "--", "Antal Baner:", "1", "--" });
    EXPECT_FALSE(read(plan(), Then::Error));
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(1).contains(QStringLiteral("\"to\"")));

    // Rounds that end early.
    tk::writeTextLines(plan(),
        head
            + QStringList { "--", "Aktive Spillere", "--", "Sidste Runde:", "2", "--", "Antal Baner:", "1", "--",
                "Runde 1:", "Herre1", "", "Herre2", "", "--", "Runde 2:", "Dame1" });
    EXPECT_FALSE(read(plan(), Then::Error));
    EXPECT_EQ(shownCourt(f().SGRunde1, 0), QStringList({ "Herre1", "", "Herre2", "" }));
}

// More than eleven courts: the court count stops at 11 and the courts
// beyond are read past, so the next round starts where it should.
TEST_F(GamePlan, CourtsBeyondTheEleventhAreReadPast)
{
    QStringList lines { "HoldFil:", team, "--", "Herrer:", "--", "Damer:", "--", "Aktive Spillere", "--",
        "Sidste Runde:", "2", "--", "Antal Baner:", "12", "--" };
    for (int r = 1; r <= 2; ++r) {
        lines << QStringLiteral("Runde %1:").arg(r);
        for (int c = 1; c <= 12; ++c)
            lines << QStringLiteral("R%1B%2").arg(r).arg(c) << QString() << QString() << QString();
        lines << QStringLiteral("--");
    }
    tk::writeTextLines(plan(), lines);
    ASSERT_TRUE(read(plan()));
    EXPECT_EQ(f().SEBaner.value(), 11);
    EXPECT_EQ(f().SGRunde1.cell(10, 0), QStringLiteral("R1B11"));
    EXPECT_EQ(f().SGRunde2.cell(0, 0), QStringLiteral("R2B1"));
    EXPECT_EQ(f().SGRunde2.cell(10, 0), QStringLiteral("R2B11"));
    EXPECT_EQ(f().RGAktRunde.items().size(), 2);
}

// Read into an evening of two rounds with hand-placed players: the plan's
// rounds are rounds 1..N, and no name of the old evening comes back.
TEST_F(GamePlan, ReadingReturnsTheEveningToOneRoundFirst)
{
    f().SEBaner.setValue(1);
    court(0, { "Herre1", "", "Herre2", "" });
    save(plan());
    newRound();
    newRound();
    court(0, { "Dame1", "", "Dame2", "" });
    f().ManuelleSpillere[1] = QStringLiteral("Dame1");
    f().ManuelPlacering = true;
    ASSERT_TRUE(read(plan()));
    EXPECT_EQ(f().RGAktRunde.items(), QStringList({ "Runde 1" }));
    EXPECT_EQ(shownCourt(f().SGRunde1, 0), QStringList({ "Herre1", "", "Herre2", "" }));
    EXPECT_EQ(shownCourt(f().SGRunde3, 0), QStringList({ "", "", "", "" }));
    EXPECT_FALSE(f().SGRunde3.visible());
    EXPECT_TRUE(f().LBAktSpillere.items().isEmpty());
}

// A hand-placed player already back in the active list is not added twice
// by the court reset.
TEST_F(GamePlan, TheCourtResetPutsANameInTheActiveListOnce)
{
    f().LBAktSpillere.add(QStringLiteral("Dame1"));
    f().ManuelleSpillere[3] = QStringLiteral("Dame1");
    f().ManuelleSpillere[4] = QStringLiteral("Herre2");
    f().BtnClearClick();
    EXPECT_EQ(f().LBAktSpillere.items(), QStringList({ "Dame1", "Herre2" }));
}

} // namespace
