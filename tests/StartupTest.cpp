#include <QStandardPaths>

#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

QStringList iniWith(const QStringList& values)
{
    QStringList out;
    for (const QString& v : values)
        out << QStringLiteral("label") << v;
    return out;
}

std::array<int, 3> rankTypeChoices(TestProgram& p)
{
    return { p.front().RGRankType.itemIndex(), p.editor().RGRankType.itemIndex(),
        p.app->FKVRangliste->RGRankType.itemIndex() };
}

TEST(Startup, HandsOverToTheFrontPageWithDefaults)
{
    TestProgram p;
    kv::Kavaro& app = p.started();
    EXPECT_FALSE(p.engine().visible());
    EXPECT_TRUE(p.front().visible());
    EXPECT_FALSE(p.engine().TiStart.enabled());
    EXPECT_FALSE(p.engine().TiOpen.enabled());
    EXPECT_EQ(p.front().caption(), QStringLiteral("Kavaro"));
    EXPECT_EQ(app.runtime.title, QStringLiteral("Kavaro"));

    EXPECT_EQ(p.front().SEBaner.value(), 6);
    EXPECT_EQ(p.engine().AntalBaner, 6);
    EXPECT_EQ(p.engine().RankType, 3);
    EXPECT_EQ(rankTypeChoices(p), (std::array { 2, 2, 2 }));

    // The settings screen shows the engine's settings.
    kv::TFKVSettings& s = p.settings();
    EXPECT_EQ(s.SEantBaner.value(), 6);
    EXPECT_EQ(s.rgRangliste.itemIndex(), 2);
    EXPECT_EQ(s.seBonus.value(), 1);
    EXPECT_EQ(s.seSejrPoint.value(), 3);
    EXPECT_EQ(s.serepeatProp.value(), 0);
    EXPECT_TRUE(s.cbForetrukken.checked());
    EXPECT_TRUE(s.cbRank.checked());
    EXPECT_FALSE(s.visible());
    EXPECT_TRUE(p.dialogs.shown().isEmpty()) << p.dialogs.shown().join(u'\n').toStdString();
}

// Values from the settings file pass through the controls' ranges: where the
// shown value changes, the limited value goes back into the engine.
TEST(Startup, SettingsFileValuesReachTheScreens)
{
    struct Case {
        const char* name;
        QStringList values; // the eight value lines
        int antalBaner, rankType, sejrPoint, rankBonus, repeatProp;
        int shownBaner, shownRankIndex;
    };
    const Case cases[] = {
        { "ranking type 1", { "6", "100", "1", "1", "3", "0", "1", "1" }, 6, 1, 3, 1, 0, 6, 0 },
        { "values above the ranges", { "20", "100", "7", "5", "9", "250", "1", "1" }, 11, 3, 4, 3, 250, 11, 2 },
        // The limited value is what the control shows already: nothing is
        // written back.
        { "values below the ranges", { "0", "100", "2", "0", "1", "-5", "1", "1" }, 0, 2, 1, 0, -5, 0, 1 },
        // The selectors' index is RankType - 1 for every 32-bit value, the
        // lowest included: no item, like a ranking type of 0.
        { "ranking type 0", { "6", "100", "0", "1", "3", "0", "1", "1" }, 6, 0, 3, 1, 0, 6, -1 },
        { "lowest ranking type", { "6", "100", "-2147483648", "1", "3", "0", "1", "1" }, 6, 0, 3, 1, 0, 6, -1 },
        { "highest ranking type", { "6", "100", "2147483647", "1", "3", "0", "1", "1" }, 6, 3, 3, 1, 0, 6, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram p;
        tk::writeTextLines(QStringLiteral("Kavaro.ini"), iniWith(c.values));
        p.started();
        const kv::TFKVmain& e = p.engine();
        EXPECT_EQ(e.AntalBaner, c.antalBaner);
        EXPECT_EQ(e.RankType, c.rankType);
        EXPECT_EQ(e.SejrPoint, c.sejrPoint);
        EXPECT_EQ(e.RankBonus, c.rankBonus);
        EXPECT_EQ(e.RepeatProp, c.repeatProp);
        EXPECT_EQ(p.front().SEBaner.value(), c.shownBaner);
        EXPECT_EQ(rankTypeChoices(p), (std::array { c.shownRankIndex, c.shownRankIndex, c.shownRankIndex }));
        EXPECT_EQ(p.settings().rgRangliste.itemIndex(), c.shownRankIndex);
        EXPECT_TRUE(p.dialogs.shown().isEmpty());
    }
}

// A message shown while the screens are being created waits for the user
// while time passes: no timer may reach a screen that does not exist yet.
// The start then runs as usual from the start of the event loop.
TEST(Startup, ABadSettingsFileIsReportedWhileTimeRunsAndTheStartGoesOn)
{
    TestProgram p;
    tk::writeTextLines(QStringLiteral("Kavaro.ini"), iniWith({ "fire", "100", "1", "1", "3", "0", "1", "1" }));
    p.dialogs.expectError([&] { p.clock.advance(5000); });
    p.create();
    EXPECT_FALSE(p.engine().Startet);
    EXPECT_FALSE(p.front().visible());

    p.app->start();
    p.clock.advance(9);
    EXPECT_FALSE(p.engine().Startet);
    p.clock.advance(101);
    EXPECT_TRUE(p.engine().Startet);
    EXPECT_TRUE(p.front().visible());
    EXPECT_EQ(p.front().SEBaner.value(), 6);
    const QStringList errors = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("\"fire\""))) << errors[0].toStdString();
}

TEST(Startup, CheckListIsFilledOnceFromThePlayerTable)
{
    TestProgram p;
    p.create();
    QStringList lines;
    for (const QString& navn : { QStringLiteral("Åse"), QStringLiteral("Bo"), QStringLiteral("Carl") }) {
        lines << navn;
        for (int i = 2; i <= 20; ++i)
            lines << (i == 7 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    const QString team = p.path(QStringLiteral("Hold.lsf"));
    tk::writeTextLines(team, lines);
    p.editor().HoldFil = team;
    p.editor().HentHold();

    p.app->start();
    p.clock.advance(110);
    const QStringList names { QStringLiteral("Åse"), QStringLiteral("Bo"), QStringLiteral("Carl") };
    EXPECT_EQ(p.engine().ClbSpillere.items(), names);
    EXPECT_TRUE(p.engine().Startet);

    p.engine().TiStart.start();
    p.clock.advance(10);
    EXPECT_EQ(p.engine().ClbSpillere.items(), names);
    EXPECT_FALSE(p.engine().TiStart.enabled());
}

TEST(Startup, ActivityArraysKeepTheirContentWhenATeamIsLoaded)
{
    TestProgram p;
    p.started();
    kv::TFKVmain& e = p.engine();
    e.ForrigeHAktivitet[1] = QStringLiteral("Single");
    e.AktHAktivitet[60] = QStringLiteral("Mix");
    e.ForrigeDAktivitet[2] = QStringLiteral("Oversidder");
    e.AktDAktivitet[3] = QStringLiteral("Double");
    const auto before = std::array { e.ForrigeHAktivitet, e.AktHAktivitet, e.ForrigeDAktivitet, e.AktDAktivitet };

    const QString team = p.path(QStringLiteral("Ny.lsf"));
    tk::writeTextLines(team, e.meNytHold.lines());
    p.editor().HoldFil = team;
    p.editor().HentHold();
    EXPECT_EQ(p.editor().AntalSpillere(), 4);
    EXPECT_EQ((std::array { e.ForrigeHAktivitet, e.AktHAktivitet, e.ForrigeDAktivitet, e.AktDAktivitet }), before);
}

// The diagnostic controls mark items by index: past the end of the list the
// index error is reported and the later items stay unmarked.
TEST(Startup, DiagnosticMarksOnAShortCheckList)
{
    TestProgram p;
    p.started();
    kv::TFKVmain& e = p.engine();
    auto fill = [&](int n) {
        e.ClbSpillere.clear();
        for (int i = 0; i < n; ++i)
            e.ClbSpillere.add(QStringLiteral("S%1").arg(i));
    };
    auto marked = [&] {
        QString out;
        for (int i = 0; i < e.ClbSpillere.count(); ++i)
            out += e.ClbSpillere.checked(i) ? u'x' : u'.';
        return out;
    };

    fill(5);
    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { e.Button1.click(); }));
    EXPECT_EQ(marked(), QStringLiteral(".xxxx"));

    fill(5);
    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { e.BitBtn1.click(); }));
    EXPECT_EQ(marked(), QStringLiteral("xxxxx"));
    const QStringList errors = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("(5)"))) << errors[0].toStdString();

    fill(30);
    e.Button1.click();
    EXPECT_EQ(marked(), QStringLiteral(".") + QString(24, u'x') + QString(5, u'.'));

    fill(6);
    e.SESpiller.setValue(3); // items 1..3; item 0 is left alone
    EXPECT_EQ(marked(), QStringLiteral(".xxx.."));
    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { e.SESpiller.setValue(8); }));
    EXPECT_EQ(marked(), QStringLiteral(".xxxxx"));

    e.SEbaner.setValue(8);
    EXPECT_EQ(e.AntalBaner, 8);
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
}

} // namespace

namespace {

// An installed program cannot write its own folder: it keeps its files in
// the user's data folder instead. A folder that can be written keeps them.
TEST(Startup, FilesStayBesideTheProgramUnlessItsFolderCannotBeWritten)
{
    QStandardPaths::setTestModeEnabled(true);
    TestProgram p;
    EXPECT_EQ(kv::Kavaro::dataFolder(p.path(QStringLiteral("kavaro"))), p.dir.path() + u'/');

    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Not even root can make a file in /sys.
    EXPECT_EQ(kv::Kavaro::dataFolder(QStringLiteral("/sys/kernel/kavaro")), QDir(data).absolutePath() + u'/');
    EXPECT_TRUE(QDir(data).exists());

    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    kv::Kavaro installed(clock, dialogs, QStringLiteral("/sys/kernel/kavaro"));
    EXPECT_EQ(installed.FKVmain->ProgramMappe, QDir(data).absolutePath() + u'/');
    EXPECT_EQ(installed.FKVForside->LastSessionFil(), QDir(data).absolutePath() + QStringLiteral("/lastSession.ini"));
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace
