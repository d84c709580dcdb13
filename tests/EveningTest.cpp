// Start, close and the last session: the program reopens the team it was
// closed with.
#include <QDir>
#include <QFile>

#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

struct Evening : ::testing::Test {
    TestProgram p;
    QString lastSession() const { return p.path(QStringLiteral("lastSession.ini")); }
    // The program ends, and starts again in the same folder.
    void closeAndRestart()
    {
        EXPECT_TRUE(p.front().close());
        p.clock.advance(120);
        EXPECT_TRUE(p.app->runtime.quitRequested());
        p.started();
    }
};

TEST_F(Evening, FirstRunWithoutALastSessionStaysEmptyAndWritesNone)
{
    p.started();
    EXPECT_EQ(p.front().caption(), QStringLiteral("Kavaro"));
    EXPECT_EQ(p.front().LBAktSpillere.hint(), kv::TFKVForside::IngenHoldHint); // a first start explains itself
    EXPECT_FALSE(p.front().tiFirstStart.enabled());
    EXPECT_TRUE(p.editor().HoldFil.isEmpty());
    EXPECT_TRUE(p.front().close());
    p.clock.advance(120);
    EXPECT_TRUE(p.app->runtime.quitRequested());
    EXPECT_FALSE(QFile::exists(lastSession()));
}

TEST_F(Evening, TheTeamClosedWithIsReopenedWithItsHistory)
{
    p.started();
    const QString team = p.newTemplateTeam(QStringLiteral("Klub.2024.lsf"));
    tk::writeTextLines(p.path(QStringLiteral("Kampliste_Klub.2024.txt")), { "gammel", "ny" });
    closeAndRestart();
    EXPECT_EQ(tk::readTextLines(lastSession()), QStringList({ "Sidste holdfil:", team }));
    EXPECT_EQ(p.editor().HoldFil, team);
    EXPECT_EQ(p.front().caption(), QStringLiteral("Kavaro.    Aktuelt holdnavn: Klub.2024"));
    EXPECT_EQ(p.front().LBHerrer.items(), QStringList({ "Herre1", "Herre2" }));
    EXPECT_EQ(p.front().LBKampe.items(), QStringList({ "ny", "gammel" }));
    EXPECT_TRUE(p.front().LBAktSpillere.hint().isEmpty());
    EXPECT_TRUE(p.front().menuRedSpiller.enabled());
    EXPECT_TRUE(p.editor().TiOpdaterRank.enabled());
}

// A last session that names nothing usable opens no team and says nothing;
// a stale path is kept and written back at the next close. A folder is no
// team file: it counts as a team that has gone.
TEST_F(Evening, LastSessionWithoutAUsableTeamOpensNone)
{
    const QString gone = p.path(QStringLiteral("Væk.lsf"));
    const QString folder = p.path(QStringLiteral("Mappe.lsf"));
    QDir().mkpath(folder);
    for (const QStringList& lines : { QStringList { "Sidste holdfil:", gone },
             QStringList { "Sidste holdfil:", folder }, QStringList { "Sidste holdfil:" }, QStringList {} }) {
        SCOPED_TRACE(lines.join(u'|').toStdString());
        tk::writeTextLines(lastSession(), lines);
        p.started();
        EXPECT_EQ(p.front().caption(), QStringLiteral("Kavaro"));
        EXPECT_EQ(p.editor().HoldFil, lines.value(1));
        // A team that has gone is named in the hint.
        EXPECT_EQ(
            p.front().LBAktSpillere.hint().startsWith(QStringLiteral("Holdet \"") + lines.value(1)), lines.size() == 2);
        EXPECT_TRUE(p.front().LBAktSpillere.hint().endsWith(kv::TFKVForside::IngenHoldHint));
        EXPECT_FALSE(p.front().menuRedHold.enabled());
        QFile::remove(lastSession());
        EXPECT_TRUE(p.front().close());
        EXPECT_EQ(QFile::exists(lastSession()), lines.size() == 2);
        if (lines.size() == 2) {
            EXPECT_EQ(tk::readTextLines(lastSession()), lines);
        }
    }
}

// The start timer's report waits while time goes on; the page starts
// without a team.
TEST_F(Evening, ATeamFileThatCannotBeReadIsReportedAtStart)
{
    const QString team = p.path(QStringLiteral("Klub.lsf"));
    tk::writeTextLines(team, { "Anne", "30" });
    tk::writeTextLines(lastSession(), { "Sidste holdfil:", team });
    p.create();
    p.app->start();
    p.dialogs.expectError([&] { p.clock.advance(2000); });
    p.clock.advance(110);
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QStringLiteral("Klub.lsf")));
    EXPECT_EQ(p.front().caption(), QStringLiteral("Kavaro"));
    EXPECT_FALSE(p.front().menuRedHold.enabled());
    EXPECT_TRUE(p.front().visible());
    p.clock.advance(1000);
}

TEST_F(Evening, ALastSessionThatCannotBeWrittenIsReportedAndTheProgramEnds)
{
    p.started();
    p.newTemplateTeam(QStringLiteral("Klub.lsf"));
    QDir().mkpath(lastSession());
    p.dialogs.expectError([&] {
        p.clock.advance(1000);
        EXPECT_FALSE(p.app->runtime.quitRequested()); // the report is read first
    });
    EXPECT_TRUE(p.front().close());
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QStringLiteral("lastSession")));
    p.clock.advance(120);
    EXPECT_TRUE(p.app->runtime.quitRequested());
}

TEST_F(Evening, DoubleClickOnTheMensHeadingShowsTheEngineScreenWhenAsked)
{
    p.started();
    p.dialogs.expectConfirm(false);
    p.front().Label1.dblClick();
    EXPECT_FALSE(p.engine().visible());
    p.dialogs.expectConfirm(true);
    p.front().Label1.dblClick();
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Confirm).value(0), QStringLiteral("Gå til hovedside?"));
    EXPECT_TRUE(p.engine().visible());
    EXPECT_TRUE(p.front().visible());
    EXPECT_TRUE(p.front().enabled());
}

} // namespace
