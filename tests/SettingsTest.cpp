/*
 * Checks how the program's eight settings travel between Kavaro.ini, the engine and the settings
 * screen. Small helpers build a 16-line file from eight values, take the values back out of one,
 * and copy the engine's fields into a struct that can be compared and printed in one go. The file
 * tests write Kavaro.ini before create(), since it is read there, and then look at the engine and
 * the dialogs. The screen tests open the window from the front page, change controls, close it and
 * read back what the close wrote.
 */
#include <QFile>

#include "TestProgram.h"
#include "toolkit/TextFile.h"

namespace {

// The order is the order of the values in the file and of the fields in Settings. The first test
// compares the written file byte for byte with these texts, so a reworded label has to change here
// as well.
const QStringList kLabels {
    QStringLiteral("Antal Baner"),
    QStringLiteral("Random Value"),
    QStringLiteral("Rangliste type (1=kun kamppoint, 2=kamppointprocent i forhold til spillede kampe, "
                   "3=vægtning (kvardratroden til antal kampe))"),
    QStringLiteral("Rank Bonus"),
    QStringLiteral("Point for sejr"),
    QStringLiteral("Repeat Probability"),
    QStringLiteral("Benyt foretrukken spiller"),
    QStringLiteral("Benyt rank til at lave lige kampe"),
};

// The 16 lines of a settings file with these 8 value lines.
QStringList iniLines(const QStringList& values)
{
    QStringList out;
    for (int i = 0; i < 8; ++i)
        out << kLabels[i] << values.value(i);
    return out;
}

// The reverse of iniLines: starts at index 1 and steps by two, so the labels are skipped and the
// values keep their order.
QStringList valueLines(const QStringList& lines)
{
    QStringList out;
    for (int i = 1; i < lines.size(); i += 2)
        out << lines[i];
    return out;
}

// The fields are plain ints, so a value that wrapped in a narrower engine field shows up as the
// number it became. Every table below fills them by position, which makes the field order part of
// each expected result.
struct Settings {
    int antalBaner, randomValue, rankType, rankBonus, sejrPoint, repeatProp;
    bool foretrukken, brugRank;
    bool operator==(const Settings&) const = default;
};
const Settings kDefaults { 6, 100, 3, 1, 3, 0, true, true };

// Works from create() on; the program need not be started, as the engine already has its values by
// then.
Settings of(const kv::TFKVmain& e)
{
    return { e.AntalBaner, e.RandomValue, e.RankType, e.RankBonus, e.SejrPoint, e.RepeatProp, e.BrugForetrukken,
        e.BrugRank };
}

// Lets a failed EXPECT_EQ print the eight values instead of raw bytes. It has to stay in the
// namespace of Settings for GoogleTest to find it.
std::ostream& operator<<(std::ostream& os, const Settings& s)
{
    return os << s.antalBaner << ' ' << s.randomValue << ' ' << s.rankType << ' ' << s.rankBonus << ' ' << s.sejrPoint
              << ' ' << s.repeatProp << ' ' << s.foretrukken << ' ' << s.brugRank;
}

// A relative name, so it is looked up in the current directory, both by QFile and by the QDir()
// calls that put a folder in its place.
const QString kIni = QStringLiteral("Kavaro.ini");

// The front page's menu opens the screen so.
void openSettings(TestProgram& p)
{
    p.settings().showFrom(p.front());
}

TEST(SettingsFile, FirstStartThenClosingTheScreenWritesTheDefaults)
{
    TestProgram p;
    p.started();
    EXPECT_EQ(of(p.engine()), kDefaults);
    // Starting without a file uses the defaults but does not create one; the first close of the
    // screen does.
    EXPECT_FALSE(QFile::exists(kIni));

    openSettings(p);
    // deliver() gives true when the handler ran through. The test of a failing write gets false
    // from the same call.
    EXPECT_TRUE(p.app->runtime.deliver([&] { p.settings().btnClose.click(); }));
    EXPECT_FALSE(p.settings().visible());
    EXPECT_TRUE(p.front().enabled());
    QFile f(kIni);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray expected;
    for (const QString& l : iniLines({ "6", "100", "3", "1", "3", "0", "1", "1" }))
        expected += l.toLatin1() + "\r\n"; // "æ" is the same byte in Latin-1 and Windows-1252
    EXPECT_EQ(f.readAll(), expected);

    // The court count of the front page is the default saved next time, and
    // closing the window in any way saves.
    p.front().SEBaner.setValue(4);
    openSettings(p);
    EXPECT_TRUE(p.app->runtime.deliver([&] { p.settings().close(); }));
    EXPECT_FALSE(p.settings().visible());
    EXPECT_TRUE(p.front().enabled());
    EXPECT_EQ(valueLines(tk::readTextLines(kIni)), QStringList({ "4", "100", "3", "1", "3", "0", "1", "1" }));
    EXPECT_TRUE(p.dialogs.shown().isEmpty()) << p.dialogs.shown().join(u'\n').toStdString();
}

TEST(SettingsFile, ReadsEveryValueLine)
{
    struct Case {
        const char* name;
        QStringList values;
        Settings expected;
    };
    // The second case shows the wrap: 262 - 256 = 6, 65636 - 65536 = 100, -1 becomes 255 and 259 -
    // 256 = 3. In the third, 40000 does not fit 16 signed bits and becomes -25536, while a leading
    // plus sign is accepted. " 1" with its blank does not count as "1", so that switch is off.
    const Case cases[] = {
        { "plain values", { "4", "50", "1", "2", "4", "30", "0", "1" }, { 4, 50, 1, 2, 4, 30, false, true } },
        { "low bits of 8- and 16-bit fields", { "262", "65636", "2", "-1", "259", "7", "1", "0" },
            { 6, 100, 2, 255, 3, 7, true, false } },
        { "16 bits signed", { "+5", "40000", "3", "0", "3", "-3", "1", "1" },
            { 5, 40000 - 65536, 3, 0, 3, -3, true, true } },
        { "switches read only \"1\"", { "6", "100", "3", "1", "3", "0", "TRUE", " 1" },
            { 6, 100, 3, 1, 3, 0, false, false } },
        { "repeat probability beyond 100", { "6", "100", "3", "1", "3", "250", "1", "1" },
            { 6, 100, 3, 1, 3, 250, true, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram p;
        QStringList lines = iniLines(c.values);
        lines << QStringLiteral("anything after line 16 is not read");
        tk::writeTextLines(kIni, lines);
        p.create();
        EXPECT_EQ(of(p.engine()), c.expected);
        EXPECT_TRUE(p.dialogs.shown().isEmpty()) << p.dialogs.shown().join(u'\n').toStdString();
    }
}

// A bad file is reported; the settings read before the failure are kept,
// the others keep their defaults, and the start goes on.
TEST(SettingsFile, BadFileIsReportedAndTheRestKeepsItsDefaults)
{
    // Every value but the fifth and sixth differs from its default already at a glance, and those
    // two do as well (4 against 3, 30 against 0), so each expected result shows exactly where
    // reading stopped.
    const QStringList good { "4", "50", "1", "2", "4", "30", "0", "0" };
    struct Case {
        const char* name;
        std::optional<QStringList> lines; // nothing: Kavaro.ini is a folder
        const char* message;
        Settings expected;
    };
    QStringList noNumber = iniLines(good);
    noNumber[5] = QStringLiteral("tre");
    QStringList tooBig = iniLines(good);
    // Index 1 is the very first value, so nothing has been read when it fails and all eight
    // defaults remain.
    tooBig[1] = QStringLiteral("99999999999");
    const Case cases[] = {
        { "value line is no number", noNumber, "\"tre\" er ikke et gyldigt heltal (linje 6",
            { 4, 50, 3, 1, 3, 0, true, true } },
        { "value beyond 32 bits", tooBig, "\"99999999999\" er ikke et gyldigt heltal (linje 2", kDefaults },
        { "file ends before a value line", iniLines(good).mid(0, 9), "linje 10 mangler",
            { 4, 50, 1, 2, 3, 0, true, true } },
        { "file ends before the switches", iniLines(good).mid(0, 13), "linje 14 mangler",
            { 4, 50, 1, 2, 4, 30, true, true } },
        { "file ends before the last line", iniLines(good).mid(0, 15), "linje 16 mangler",
            { 4, 50, 1, 2, 4, 30, false, true } },
        { "file cannot be read", std::nullopt, "kunne ikke åbnes", kDefaults },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgram p;
        if (c.lines)
            tk::writeTextLines(kIni, *c.lines);
        else
            ASSERT_TRUE(QDir().mkdir(kIni));
        // Must come before create(), because the error is shown while the file is being read
        // there.
        p.dialogs.expectError();
        p.create();
        EXPECT_EQ(of(p.engine()), c.expected);
        const QStringList errors = p.dialogs.texts(tk::ScriptedDialogs::Kind::Error);
        // An ASSERT, since the next lines use errors[0].
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.message))) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("Kavaro.ini"))) << errors[0].toStdString();
        EXPECT_FALSE(p.engine().Startet);
        EXPECT_TRUE(p.engine().ProgramMappe.endsWith(u'/'));

        p.app->start();
        p.clock.advance(110);
        EXPECT_TRUE(p.front().visible());
        EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
    }
}

// The repeat percentage: the screen shows the engine's value limited to
// 0..100 without changing it; a user's change takes effect and is saved.
TEST(SettingsScreen, RepeatProbability)
{
    TestProgram p;
    tk::writeTextLines(kIni, iniLines({ "6", "100", "3", "1", "3", "250", "1", "1" }));
    p.started();
    EXPECT_EQ(p.engine().RepeatProp, 250);
    EXPECT_EQ(p.settings().serepeatProp.value(), 100);

    openSettings(p);
    // Closed without a change, the file must get the engine's 250 and not the 100 the control
    // shows; otherwise merely opening the screen would alter the setting.
    p.settings().btnClose.click();
    EXPECT_EQ(tk::readTextLines(kIni).value(11), QStringLiteral("250"));

    openSettings(p);
    p.settings().serepeatProp.setValue(40);
    EXPECT_EQ(p.engine().RepeatProp, 40);
    p.settings().btnClose.click();
    EXPECT_EQ(tk::readTextLines(kIni).value(11), QStringLiteral("40"));
}

TEST(SettingsScreen, ControlsSetTheEngineAndTheFileTakesTheCheckBox)
{
    TestProgram p;
    p.started();
    kv::TFKVSettings& s = p.settings();
    kv::TFKVmain& e = p.engine();
    openSettings(p);
    s.SEantBaner.setValue(9);
    s.seSejrPoint.setValue(2);
    s.seBonus.setValue(3);
    s.cbForetrukken.setChecked(false);
    // Item indexes start at 0 and the engine's types at 1, so index 0 is expected as type 1.
    s.rgRangliste.setItemIndex(0);
    EXPECT_EQ(of(e), (Settings { 9, 100, 1, 3, 2, 0, false, true }));
    // The ranking type follows on the front page and, through it, everywhere.
    EXPECT_EQ(p.front().RGRankType.itemIndex(), 0);
    EXPECT_EQ(p.editor().RGRankType.itemIndex(), 0);

    s.cbRank.setChecked(false);
    EXPECT_FALSE(e.BrugRank);
    // Failed generations may switch the engine's switch off; the file keeps
    // the user's choice.
    s.cbRank.setChecked(true);
    e.BrugRank = false;
    // The file is still expected to hold 100, so the engine's momentary random value is not what
    // gets saved, unlike the repeat percentage.
    e.RandomValue = 50;
    s.btnClose.click();
    EXPECT_EQ(valueLines(tk::readTextLines(kIni)), QStringList({ "9", "100", "1", "3", "2", "0", "0", "1" }));
}

// A write that fails is reported; the screen stays open and the front page
// disabled until a close succeeds.
TEST(SettingsScreen, WriteFailureKeepsTheScreenOpen)
{
    TestProgram p;
    p.started();
    openSettings(p);
    // Done after the start, as a folder of that name at create() would already give a read error.
    // The folder stands in the way of both closes below.
    ASSERT_TRUE(QDir().mkdir(kIni)); // Kavaro.ini cannot be replaced
    for (auto close : { std::function<void()>([&] { p.settings().btnClose.click(); }),
             std::function<void()>([&] { p.settings().close(); }) }) {
        // One expected error per attempt; the count of 2 after the loop shows that neither way of
        // closing skips the save.
        p.dialogs.expectError();
        EXPECT_FALSE(p.app->runtime.deliver(close));
        EXPECT_TRUE(p.settings().visible());
        EXPECT_FALSE(p.front().enabled());
    }
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).size(), 2);
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QStringLiteral("Kavaro.ini")));

    ASSERT_TRUE(QDir().rmdir(kIni));
    EXPECT_TRUE(p.app->runtime.deliver([&] { p.settings().close(); }));
    EXPECT_FALSE(p.settings().visible());
    EXPECT_TRUE(p.front().enabled());
    EXPECT_EQ(tk::readTextLines(kIni).size(), 16);
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
}

TEST(SettingsScreen, DesignOfTheScreen)
{
    TestProgram p;
    // Only created, not started: the controls still have their designed state, with spin edits at
    // their minimum, both boxes unchecked and no ranking type chosen, although the engine already
    // has its defaults.
    p.create();
    kv::TFKVSettings& s = p.settings();
    EXPECT_EQ(s.caption(), QStringLiteral("Generelle indstillinger"));
    EXPECT_EQ(s.rect().width, 356);
    EXPECT_EQ(s.rect().height, 466);
    EXPECT_EQ(s.appearance().color, 0x000000u);
    EXPECT_FALSE(s.visible());

    struct Spin {
        tk::SpinEdit& edit;
        int min, max;
        tk::Rect rect;
    };
    for (const Spin& c :
        { Spin { s.SEantBaner, 1, 11, { 16, 16, 41, 22 } }, Spin { s.seSejrPoint, 2, 4, { 16, 56, 41, 22 } },
            Spin { s.seBonus, 0, 3, { 16, 96, 41, 22 } }, Spin { s.serepeatProp, 0, 100, { 16, 136, 41, 22 } } }) {
        SCOPED_TRACE(c.edit.name().toStdString());
        EXPECT_EQ(c.edit.minValue(), c.min);
        EXPECT_EQ(c.edit.maxValue(), c.max);
        EXPECT_EQ(c.edit.value(), c.min);
        EXPECT_EQ(c.edit.rect(), c.rect);
        EXPECT_FALSE(c.edit.editorEnabled());
        EXPECT_TRUE(c.edit.appearance().bold);
    }
    struct Text {
        // The check boxes are put in this table too, so they must remain usable as a tk::Label.
        tk::Label& label;
        const char* caption;
        int left, top;
    };
    for (const Text& t : { Text { s.LblAntBaner, "Default antal baner: ", 72, 16 },
             Text { s.LblSejrPoint, "Point for kamp sejr:", 72, 56 },
             Text { s.LblBonus, "Bonus point for at slå højere rangeret spiller: ", 72, 96 },
             Text { s.LblRepeat1, "Procentsats for at vælge ny spiltype", 72, 136 },
             Text { s.LblRepeat2, "for en given spiller", 72, 152 },
             Text { s.cbForetrukken, "Forsøg at finde foretrukken makker", 24, 192 },
             Text { s.cbRank, "Brug ranking til at lave lige kampe", 24, 216 } }) {
        SCOPED_TRACE(t.caption);
        // The captions are UTF-8 char literals, and one holds "å" and "ø", so they are decoded
        // explicitly.
        EXPECT_EQ(t.label.caption(), QString::fromUtf8(t.caption));
        EXPECT_EQ(t.label.rect().left, t.left);
        EXPECT_EQ(t.label.rect().top, t.top);
        EXPECT_EQ(t.label.appearance().fontColor, 0xFFFF00u);
        EXPECT_TRUE(t.label.appearance().bold);
    }
    EXPECT_EQ(s.cbRank.rect(), (tk::Rect { 24, 216, 225, 17 }));
    EXPECT_EQ(s.cbVarierMakkere.caption(), QStringLiteral("Varier makkere og modstandere"));
    EXPECT_EQ(s.cbVarierMakkere.rect(), (tk::Rect { 144, 388, 200, 17 }));
    EXPECT_FALSE(s.cbForetrukken.checked());
    EXPECT_FALSE(s.cbRank.checked());
    EXPECT_EQ(s.rgRangliste.caption(), QStringLiteral("Default Rangliste type"));
    EXPECT_EQ(s.rgRangliste.items(),
        QStringList({ QStringLiteral("Kamppoint"), QStringLiteral("Procent point (kapmpoint/antal kampe)"),
            QStringLiteral("Vægtet point (kvadratrod(kampoint)/antal kampe)") }));
    EXPECT_EQ(s.rgRangliste.itemIndex(), -1);
    EXPECT_EQ(s.rgRangliste.rect(), (tk::Rect { 8, 256, 321, 105 }));
    EXPECT_EQ(s.rgRangliste.appearance().color, 0x008000u);
    EXPECT_EQ(s.btnClose.caption(), QStringLiteral("Luk indstillinger"));
    EXPECT_EQ(s.btnClose.rect(), (tk::Rect { 16, 376, 121, 41 }));
    EXPECT_EQ(s.btnClose.appearance().fontHeight, 15);
}

} // namespace
