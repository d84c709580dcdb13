#include <QDir>
#include <QFile>

#include "TestProgram.h"
#include "register/TeamFile.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QString fixture(const QString& name)
{
    return QStringLiteral(KAVARO_TEST_DATA "/") + name;
}

// One player record of 20 lines.
QStringList record(const QString& navn, const QString& koen, const QString& reserve = QStringLiteral("0"))
{
    QStringList l { navn, QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("30"), QStringLiteral("0"),
        QStringLiteral("0"), koen };
    for (int i = 8; i <= 16; ++i)
        l << QStringLiteral("0");
    l << QStringLiteral("999") << QStringLiteral("999") << QStringLiteral("999") << reserve;
    return l;
}

// Every cell the grid holds, out-of-sight ones included (up to a margin).
QStringList gridSnapshot(const tk::StringGrid& g)
{
    QStringList out { QStringLiteral("%1x%2").arg(g.colCount()).arg(g.rowCount()) };
    for (int r = 0; r < g.rowCount() + 3; ++r)
        for (int c = 0; c < 24; ++c)
            if (!g.cell(c, r).isEmpty())
                out << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(g.cell(c, r));
    return out;
}

struct TeamFileTest : ::testing::Test {
    TestProgram p;
    void SetUp() override { p.create(); }
    kv::TFKVSpillere& ed() { return p.editor(); }
    const tk::StringGrid& grid() { return p.editor().SGSpillere; }

    // Loads as the team menu does: HoldFil first, then HentHold, inside an
    // event so that a failure is shown as the user would see it.
    bool load(const QString& path)
    {
        return p.app->runtime.deliver([&] {
            ed().HoldFil = path;
            ed().HentHold();
        });
    }
};

TEST_F(TeamFileTest, GridBeforeTheFirstLoadIsEmpty)
{
    EXPECT_EQ(gridSnapshot(grid()), QStringList { QStringLiteral("19x2") });
    EXPECT_TRUE(ed().HoldFil.isEmpty());
}

TEST_F(TeamFileTest, NewTeamTemplateLoadsAsFourPlayers)
{
    const QString path = p.path(QStringLiteral("Ny.lsf"));
    const QStringList skabelon = p.engine().meNytHold.lines();
    ASSERT_EQ(skabelon.size(), 79);
    tk::writeTextLines(path, skabelon);

    ASSERT_TRUE(load(path));
    EXPECT_EQ(grid().colCount(), 20);
    EXPECT_EQ(grid().rowCount(), 5);
    for (int c = 1; c <= 19; ++c)
        EXPECT_EQ(grid().cell(c, 0), kv::SpillerOverskrifter()[c - 1]);
    EXPECT_EQ(grid().cell(7, 0), QStringLiteral("Køn(H1/D2)"));
    EXPECT_TRUE(grid().cell(0, 0).isEmpty());
    const QStringList navne { QStringLiteral("Dame1"), QStringLiteral("Dame2"), QStringLiteral("Herre1"),
        QStringLiteral("Herre2") };
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(grid().cell(0, r), QString::number(r));
        EXPECT_EQ(grid().cell(1, r), navne[r - 1]);
        EXPECT_TRUE(grid().cell(20, r).isEmpty()) << r; // separators and the missing last line
    }
    const QStringList dame1 { QStringLiteral("Dame1"), "30", "40", "30", "2", "3", "2", "2", "0", "0", "0", "0", "0",
        "0", "0", "0", "1", "1", "1", "" };
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(grid().cell(c, 1), dame1[c - 1]) << c;
    EXPECT_EQ(ed().KoenAntal[1], 2);
    EXPECT_EQ(ed().KoenAntal[2], 2);

    // The backup, and any later save, has the full 20 lines per player.
    const QStringList backup = tk::readTextLines(path + QStringLiteral("bak"));
    EXPECT_EQ(backup.size(), 80);
    EXPECT_EQ(backup.mid(0, 79), skabelon);
}

TEST_F(TeamFileTest, LoadAndSaveReproduceTheFileByteForByte)
{
    // Windows-1252 names (æ, ø, å, €), an empty partner cell, spare cells
    // "0", empty and "x"; two women and one man.
    const QString path = p.path(QStringLiteral("Tirsdag.lsf"));
    const QByteArray original = bytesOf(fixture(QStringLiteral("hold_1252.lsf")));
    writeBytes(path, original);

    ASSERT_TRUE(load(path));
    EXPECT_EQ(ed().AntalSpillere(), 3);
    EXPECT_EQ(grid().cell(1, 1), QStringLiteral("Søren Ærø"));
    EXPECT_EQ(grid().cell(1, 2), QStringLiteral("Åse Bøg"));
    EXPECT_EQ(grid().cell(1, 3), QStringLiteral("Mette €uro"));
    EXPECT_TRUE(grid().cell(5, 2).isEmpty());
    EXPECT_EQ(grid().cell(20, 3), QStringLiteral("x"));
    EXPECT_EQ(ed().KoenAntal[1], 1);
    EXPECT_EQ(ed().KoenAntal[2], 2);
    EXPECT_EQ(bytesOf(path + QStringLiteral("bak")), original);

    ed().GemspillerTabel(ed().HoldFil);
    EXPECT_EQ(bytesOf(path), original);

    // The counts belong to the load: later additions do not change them.
    ed().SGSpillere.setRowCount(5);
    ed().SGSpillere.setCell(7, 4, QStringLiteral("1"));
    EXPECT_EQ(ed().KoenAntal[1], 1);
    EXPECT_TRUE(p.dialogs.shown().isEmpty()) << p.dialogs.shown().join(u'\n').toStdString();
}

TEST_F(TeamFileTest, SecondTeamReplacesTheFirstWhole)
{
    QStringList fire;
    for (int i = 1; i <= 4; ++i)
        fire << record(QStringLiteral("P%1").arg(i), QStringLiteral("1"), QStringLiteral("r%1").arg(i));
    const QString a = p.path(QStringLiteral("A.lsf")), b = p.path(QStringLiteral("B.lsf"));
    tk::writeTextLines(a, fire);
    QStringList to
        = record(QStringLiteral("Q1"), QStringLiteral("2")) + record(QStringLiteral("Q2"), QStringLiteral("1"));
    to[4] = QString(); // Q1 has no double partner
    tk::writeTextLines(b, to);

    ASSERT_TRUE(load(a));
    ASSERT_TRUE(load(b));
    QStringList expected { QStringLiteral("20x3") };
    for (int c = 1; c <= 19; ++c)
        expected << QStringLiteral("%1,0=%2").arg(c).arg(kv::SpillerOverskrifter()[c - 1]);
    for (int r = 1; r <= 2; ++r) {
        expected << QStringLiteral("0,%1=%1").arg(r);
        for (int c = 1; c <= 20; ++c)
            if (!to[(r - 1) * 20 + c - 1].isEmpty())
                expected << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(to[(r - 1) * 20 + c - 1]);
    }
    EXPECT_EQ(gridSnapshot(grid()), expected);
    EXPECT_EQ(ed().KoenAntal[1], 1);
    EXPECT_EQ(ed().KoenAntal[2], 1);
    EXPECT_EQ(ed().HoldFil, b);
}

TEST_F(TeamFileTest, EmptyFileIsATeamWithoutPlayers)
{
    const QString path = p.path(QStringLiteral("Tom.lsf"));
    writeBytes(path, {});
    ASSERT_TRUE(load(path));
    EXPECT_EQ(grid().rowCount(), 1);
    EXPECT_EQ(grid().colCount(), 20);
    EXPECT_EQ(grid().cell(1, 0), QStringLiteral("Navn"));
    EXPECT_EQ(ed().AntalSpillere(), 0);
    EXPECT_EQ(ed().KoenAntal[1] + ed().KoenAntal[2], 0);
    EXPECT_EQ(bytesOf(path + QStringLiteral("bak")), QByteArray());
    ed().GemspillerTabel(path);
    EXPECT_EQ(bytesOf(path), QByteArray());
}

TEST_F(TeamFileTest, FullTeamOf255PlayersLoadsAndSaves)
{
    QStringList lines;
    for (int i = 1; i <= 255; ++i)
        lines << record(QStringLiteral("Spiller %1 æøå").arg(i), QString::number(1 + i % 2));
    const QString path = p.path(QStringLiteral("Stor.lsf"));
    tk::writeTextLines(path, lines);
    const QByteArray original = bytesOf(path);

    ASSERT_TRUE(load(path));
    EXPECT_EQ(ed().AntalSpillere(), 255);
    EXPECT_EQ(grid().cell(0, 255), QStringLiteral("255"));
    EXPECT_EQ(ed().KoenAntal[1], 127);
    EXPECT_EQ(ed().KoenAntal[2], 128);
    ed().GemspillerTabel(path);
    EXPECT_EQ(bytesOf(path), original);
}

// A file of more players than a team may hold (written by hand, or by an
// older program) is read whole and saved whole: nothing stored is dropped.
TEST_F(TeamFileTest, ATeamFileOfMoreThan255PlayersIsReadAndSavedWhole)
{
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << record(QStringLiteral("S%1").arg(i), QString::number(1 + i % 2));
    const QString path = p.path(QStringLiteral("Kæmpe.lsf"));
    tk::writeTextLines(path, lines);
    const QByteArray original = bytesOf(path);
    ASSERT_TRUE(load(path));
    EXPECT_EQ(ed().AntalSpillere(), 300);
    EXPECT_EQ(grid().cell(kv::Kol::Navn, 300), QStringLiteral("S300"));
    ed().GemspillerTabel(path);
    EXPECT_EQ(bytesOf(path), original);
}

TEST_F(TeamFileTest, OnlyAnExistingRegularFileIsATeamFile)
{
    tk::writeTextLines(p.path(QStringLiteral("Hold.lsf")), {});
    QDir().mkpath(p.path(QStringLiteral("Mappe.lsf")));
    QFile::link(p.path(QStringLiteral("Hold.lsf")), p.path(QStringLiteral("Genvej.lsf")));
    QFile::link(p.path(QStringLiteral("Mappe.lsf")), p.path(QStringLiteral("MappeGenvej.lsf")));
    const std::pair<QString, bool> cases[] = {
        { p.path(QStringLiteral("Hold.lsf")), true },
        { p.path(QStringLiteral("Genvej.lsf")), true }, // a link to a file
        { p.path(QStringLiteral("Mappe.lsf")), false }, { p.path(QStringLiteral("MappeGenvej.lsf")), false },
        { p.path(QStringLiteral("Væk.lsf")), false }, { QString(), false }, { QStringLiteral("/dev/null"), false },
        { QStringLiteral(":/kavaro/logo.jpg"), false }, // the program's own resources are no file on disk
    };
    for (const auto& [path, team] : cases)
        EXPECT_EQ(kv::isExistingRegularFile(path), team) << path.toStdString();
}

// A failed load reports the failure and changes nothing: the table, the
// counts and HoldFil stay those of the team loaded before, no backup is
// written, and the next save still writes the old team to its own file.
TEST_F(TeamFileTest, FailedLoadChangesNothing)
{
    const QByteArray goodBytes = bytesOf(fixture(QStringLiteral("hold_1252.lsf")));

    QStringList to
        = record(QStringLiteral("A"), QStringLiteral("1")) + record(QStringLiteral("B"), QStringLiteral("2"));
    QStringList koenX = to;
    koenX[26] = QStringLiteral("x"); // gender line of the second record
    QStringList koenBlank = to;
    koenBlank[26] = QStringLiteral(" 2");
    const QStringList kort = to.mid(0, 25); // second record ends before its gender line

    struct Case {
        const char* name;
        std::optional<QStringList> lines; // nothing: no such file
        const char* message;
    };
    const Case cases[] = {
        { "gender line is no number", koenX, "\"x\" er ikke et gyldigt heltal (linje 27 i holdfilen" },
        { "gender line with a blank", koenBlank, "\" 2\" er ikke et gyldigt heltal (linje 27" },
        { "record cut short", kort, "\"\" er ikke et gyldigt heltal (linje 27" },
        { "extra empty line at the end", to + QStringList { QString() }, "\"\" er ikke et gyldigt heltal (linje 47" },
        { "missing file", std::nullopt, "kunne ikke åbnes" },
    };

    for (bool teamLoadedBefore : { true, false }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (teamLoadedBefore ? ", after a team" : ", first load"));
            TestProgram q;
            q.create();
            kv::TFKVSpillere& e = q.editor();
            const QString goodHere = q.path(QStringLiteral("God.lsf"));
            writeBytes(goodHere, goodBytes);
            if (teamLoadedBefore) {
                e.HoldFil = goodHere;
                e.HentHold();
            }
            const QStringList before = gridSnapshot(e.SGSpillere);
            const auto koenBefore = e.KoenAntal;
            const QString holdFilBefore = e.HoldFil;

            const QString bad = q.path(QStringLiteral("Fejl.lsf"));
            if (c.lines)
                tk::writeTextLines(bad, *c.lines);
            const QByteArray badBytes = bytesOf(bad);
            q.dialogs.expectError();
            const bool ok = q.app->runtime.deliver([&] {
                e.HoldFil = bad;
                e.HentHold();
                e.HoldFil = QStringLiteral("follow-up ran"); // the caller's next step
            });
            EXPECT_FALSE(ok);
            ASSERT_EQ(q.dialogs.texts(tk::ScriptedDialogs::Kind::Error).size(), 1);
            EXPECT_TRUE(q.dialogs.texts(tk::ScriptedDialogs::Kind::Error)[0].contains(QString::fromUtf8(c.message)))
                << q.dialogs.texts(tk::ScriptedDialogs::Kind::Error)[0].toStdString();
            EXPECT_TRUE(q.dialogs.unexpected().isEmpty());

            EXPECT_EQ(gridSnapshot(e.SGSpillere), before);
            EXPECT_EQ(e.KoenAntal, koenBefore);
            EXPECT_EQ(e.HoldFil, holdFilBefore);
            EXPECT_FALSE(QFile::exists(bad + QStringLiteral("bak")));
            EXPECT_EQ(bytesOf(bad), badBytes); // the bad file itself is left alone
            if (teamLoadedBefore) {
                e.GemspillerTabel(e.HoldFil);
                EXPECT_EQ(bytesOf(goodHere), goodBytes);
            }
        }
    }
}

TEST_F(TeamFileTest, UnreadableFileIsReported)
{
    const QString dir = p.path(QStringLiteral("Mappe.lsf"));
    ASSERT_TRUE(QDir().mkpath(dir));
    p.dialogs.expectError();
    EXPECT_FALSE(load(dir));
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QStringLiteral("Mappe.lsf")));
    EXPECT_EQ(gridSnapshot(grid()), QStringList { QStringLiteral("19x2") });
    EXPECT_TRUE(ed().HoldFil.isEmpty());
}

// The backup belongs to the load: when it cannot be written the team is not
// taken in, so a load never leaves a team without its backup.
TEST_F(TeamFileTest, BackupThatCannotBeWrittenFailsTheLoad)
{
    const QString path = p.path(QStringLiteral("Hold.lsf"));
    tk::writeTextLines(path, record(QStringLiteral("A"), QStringLiteral("1")));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("bak"))); // a folder where the backup goes
    p.dialogs.expectError();
    EXPECT_FALSE(load(path));
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QStringLiteral("Hold.lsfbak")));
    EXPECT_EQ(gridSnapshot(grid()), QStringList { QStringLiteral("19x2") });
}

// A save replaces the file whole: a failed save leaves the old file as it
// was and is reported.
TEST_F(TeamFileTest, FailedSaveLeavesTheOldFileWhole)
{
    const QString path = p.path(QStringLiteral("Hold.lsf"));
    tk::writeTextLines(
        path, record(QStringLiteral("A"), QStringLiteral("1")) + record(QStringLiteral("B"), QStringLiteral("2")));
    ASSERT_TRUE(load(path));
    const QByteArray before = bytesOf(path);

    ed().SGSpillere.setCell(1, 1, QStringLiteral("Ωmega")); // no Windows-1252 byte for Ω
    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { ed().GemspillerTabel(path); }));
    EXPECT_EQ(bytesOf(path), before);
    EXPECT_TRUE(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).value(0).contains(QStringLiteral("Hold.lsf")));

    p.dialogs.expectError();
    EXPECT_FALSE(p.app->runtime.deliver([&] { ed().GemspillerTabel(p.path(QStringLiteral("ingen/mappe/Hold.lsf"))); }));
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
}

} // namespace

namespace {

// Rows are numbered by position: removing one moves the rows below up, and
// the partner numbers move with them.
TEST(TeamTable, RemovingAPlayerKeepsEveryPartnerWithItsPlayer)
{
    TestProgram p;
    p.create();
    kv::TFKVSpillere& ed = p.editor();
    tk::StringGrid& g = ed.SGSpillere;
    g.setColCount(kv::SpillerKolonner);
    g.setRowCount(5);
    // name, double partner, mixed partner
    const char* rows[][3] = { { "A", "4", "2" }, { "B", "3", "1" }, { "C", "0", "2" }, { "D", "x", "4" } };
    for (int r = 1; r <= 4; ++r) {
        g.setCell(kv::Kol::Nr, r, QString::number(r));
        g.setCell(kv::Kol::Navn, r, QString::fromLatin1(rows[r - 1][0]));
        g.setCell(kv::Kol::DMakker, r, QString::fromLatin1(rows[r - 1][1]));
        g.setCell(kv::Kol::MMakker, r, QString::fromLatin1(rows[r - 1][2]));
        g.setCell(kv::Kol::Reserve, r, QStringLiteral("spare %1").arg(r));
    }
    for (int outside : { 0, -1, 5 })
        ed.SletSpillerRaekke(outside);
    EXPECT_EQ(ed.AntalSpillere(), 4);

    ed.SletSpillerRaekke(2);
    ASSERT_EQ(ed.AntalSpillere(), 3);
    const QStringList expected[]
        = { { "1", "A", "3", "0", "spare 1" }, { "2", "C", "0", "0", "spare 3" }, { "3", "D", "x", "3", "spare 4" } };
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(QStringList({ g.cell(kv::Kol::Nr, r), g.cell(kv::Kol::Navn, r), g.cell(kv::Kol::DMakker, r),
                      g.cell(kv::Kol::MMakker, r), g.cell(kv::Kol::Reserve, r) }),
            expected[r - 1]);

    ed.SletSpillerRaekke(3);
    EXPECT_EQ(ed.AntalSpillere(), 2);
    EXPECT_EQ(g.cell(kv::Kol::DMakker, 1), QStringLiteral("0"));
}

} // namespace
