// Text files: Windows-1252 with CR LF, whole-file saves that never leave
// half a file, appends that add all or nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "FileSizeLimit.h"
#include "OrdinaryUser.h"
#include "toolkit/Failure.h"
#include "toolkit/TextFile.h"

namespace {

struct Folder {
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    void put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray get(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

QByteArray everyByteButCrLf()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes.append(static_cast<char>(b));
    return bytes;
}

std::string joined(const QStringList& l)
{
    return l.join(u'|').toStdString();
}

} // namespace

TEST(TextFile, EveryByteButCrLfSurvivesReadAndWrite)
{
    Folder f;
    const QByteArray bytes = everyByteButCrLf();
    ASSERT_EQ(bytes.size(), 254);
    f.put(QStringLiteral("in.txt"), bytes + "\r\n" + bytes);
    const QStringList lines = tk::readTextLines(f.path(QStringLiteral("in.txt")));
    ASSERT_EQ(lines.size(), 2);
    tk::writeTextLines(f.path(QStringLiteral("out.txt")), lines);
    EXPECT_EQ(f.get(QStringLiteral("out.txt")), bytes + "\r\n" + bytes + "\r\n");

    // The characters are Windows-1252's; undefined bytes keep their value.
    EXPECT_EQ(tk::decode1252("\x80\x81\x9d\xe6\xf8\xe5"), QString::fromUtf8("€\u0081\u009dæøå"));
}

TEST(TextFile, LinesEndWithCrLfOrLf)
{
    struct Row {
        QByteArray bytes;
        const char* lines;
        int count;
    };
    const Row rows[] = {
        { "", "", 0 }, { "a\r\nb\r\n", "a|b", 2 }, { "a\nb", "a|b", 2 }, { "a\r\n\r\nb\n", "a||b", 3 },
        { "\r\n", "", 1 }, { "a\rb\r\n", "a\rb", 1 }, // a lone CR stays in its line
        { "a\r", "a", 1 }, // a CR LF cut short at the end
    };
    Folder f;
    for (const Row& r : rows) {
        f.put(QStringLiteral("t.txt"), r.bytes);
        const QStringList lines = tk::readTextLines(f.path(QStringLiteral("t.txt")));
        EXPECT_EQ(lines.size(), r.count) << r.bytes.toStdString();
        EXPECT_EQ(joined(lines), r.lines);
    }
}

TEST(TextFile, ReadingPastTheEndGivesEmptyLines)
{
    Folder f;
    f.put(QStringLiteral("t.txt"), "1\r\n2");
    tk::TextReader reader(f.path(QStringLiteral("t.txt")));
    EXPECT_EQ(reader.readLine(), QStringLiteral("1"));
    EXPECT_EQ(reader.readLine(), QStringLiteral("2"));
    EXPECT_TRUE(reader.eof());
    EXPECT_EQ(reader.readLine(), QString());
    EXPECT_EQ(reader.readLine(), QString());
}

TEST(TextFile, WritesWindows1252WithCrLf)
{
    Folder f;
    const QString path = f.path(QStringLiteral("w.txt"));
    tk::writeTextLines(path, { QString::fromUtf8("Æble €"), QString(), QString::fromUtf8("Søren Åberg") });
    EXPECT_EQ(f.get(QStringLiteral("w.txt")),
        QByteArray("\xc6"
                   "ble \x80\r\n\r\nS\xf8ren \xc5"
                   "berg\r\n"));
    tk::appendTextLines(path, { QStringLiteral("x") });
    tk::appendTextLines(f.path(QStringLiteral("new.txt")), { QStringLiteral("y"), QStringLiteral("z") });
    EXPECT_EQ(f.get(QStringLiteral("w.txt")).right(3), QByteArray("x\r\n"));
    EXPECT_EQ(f.get(QStringLiteral("new.txt")), QByteArray("y\r\nz\r\n"));
}

// A line the file cannot hold is never written, neither replaced nor
// appended: the old file stays whole and no temporary file is left.
TEST(TextFile, UnwritableTextLeavesTheFileAsItWas)
{
    const QString high(QChar(0xD83D)), low(QChar(0xDE00)); // the halves of 😀
    const QString bad[] = { QString::fromUtf8("Ω"), QString::fromUtf8("a😀"), QStringLiteral("to\nlinjer"),
        // Half a surrogate pair: at the end (where the converter keeps it
        // for a half to come and writes nothing), amid the text, alone.
        QStringLiteral("Bo") + high, QStringLiteral("B") + high + QStringLiteral("o"), low + QStringLiteral("Bo"),
        QStringLiteral("Bo") + low, high };
    using Write = std::function<void(const QString&, const QStringList&)>;
    const std::pair<const char*, Write> writers[]
        = { { "write", tk::writeTextLines }, { "append", tk::appendTextLines },
              // One text alone, as a file in another encoding is made.
              { "encode", [](const QString& path, const QStringList& lines) {
                   QByteArray bytes;
                   for (const QString& line : lines)
                       bytes += tk::encode1252(line, path);
                   tk::writeFileBytes(path, bytes);
               } } };
    for (const auto& [how, write] : writers) {
        for (const QString& text : bad) {
            if (text.contains(u'\n') && std::string(how) == "encode")
                continue; // a line break is a character like any other there
            SCOPED_TRACE(std::string(how) + " " + tk::excerpt(text).toStdString());
            Folder f;
            f.put(QStringLiteral("old.txt"), "gammel\r\n");
            try {
                write(f.path(QStringLiteral("old.txt")), { QStringLiteral("ny"), text });
                ADD_FAILURE() << "no FileError";
            } catch (const tk::FileError& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("old.txt"))) << e.message().toStdString();
            }
            EXPECT_EQ(f.get(QStringLiteral("old.txt")), QByteArray("gammel\r\n"));
            EXPECT_EQ(f.entries(), QStringList { QStringLiteral("old.txt") });
        }
    }
}

TEST(TextFile, FirstCharacterTheCodePageCannotHold)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Søren Æbelø €", "" },
        { "", "" },
        { "Łukasz", "Ł" },
        { "Bo 😀 Ω", "😀" },
        { "Anna-Maria Kowalska-ł", "ł" },
    };
    for (const auto& [text, bad] : cases)
        EXPECT_EQ(tk::firstCharacterNot1252(QString::fromUtf8(text)), QString::fromUtf8(bad)) << text;

    // Half a surrogate pair is such a character, wherever it stands.
    const QString high(QChar(0xD83D)), low(QChar(0xDE00)), omega = QString::fromUtf8("Ω");
    const std::pair<QString, QString> halves[] = {
        { QStringLiteral("Bo") + high, high },
        { high + QStringLiteral("Bo"), high },
        { QStringLiteral("Bo") + low, low },
        { omega + high, omega },
        { QStringLiteral("a") + high + omega, high },
        { high + low + low, high + low }, // the pair comes first
        { QStringLiteral("Bo ") + high + low, high + low },
    };
    for (const auto& [text, bad] : halves)
        EXPECT_EQ(tk::firstCharacterNot1252(text), bad) << tk::excerpt(text).toStdString();
}

TEST(TextFile, MissingFolderIsAFileErrorNamingTheFile)
{
    Folder f;
    const QString path = f.path(QStringLiteral("mangler/hold.lsf"));
    const std::function<void()> calls[] = {
        [&] { tk::writeTextLines(path, { QStringLiteral("x") }); },
        [&] { tk::appendTextLines(path, { QStringLiteral("x") }); },
        [&] { tk::TextReader reader(path); },
    };
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no FileError";
        } catch (const tk::FileError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
    }
    EXPECT_FALSE(QDir(f.path(QStringLiteral("mangler"))).exists());
}

// Disk full halfway through: the save fails loudly and the old file is
// still whole; an append adds nothing.
TEST(TextFile, FullDiskLeavesTheOldFileWhole)
{
    const QStringList big(20000, QString(60, u'x')); // about 1.2 MB
    using Write = std::function<void(const QString&, const QStringList&)>;
    const std::pair<const char*, Write> writers[]
        = { { "write", tk::writeTextLines }, { "append", tk::appendTextLines } };
    for (const auto& [how, write] : writers) {
        SCOPED_TRACE(how);
        Folder f;
        const QByteArray old = QByteArray("gammel linje\r\n").repeated(100);
        f.put(QStringLiteral("hold.lsf"), old);
        bool failed = false;
        {
            FileSizeLimit limit(64 * 1024);
            try {
                write(f.path(QStringLiteral("hold.lsf")), big);
            } catch (const tk::FileError&) {
                failed = true;
            }
        }
        EXPECT_TRUE(failed);
        const QByteArray now = f.get(QStringLiteral("hold.lsf"));
        EXPECT_TRUE(now == old) << "file of " << now.size() << " bytes, was " << old.size();
        EXPECT_EQ(f.entries(), QStringList { QStringLiteral("hold.lsf") });
    }
}

// Messages give the common causes in Danish and quote a bad value only in
// part: a line of a file can be megabytes long.
TEST(TextFile, MessagesNameTheCauseInDanish)
{
    Folder f;
    f.put(QStringLiteral("hold.lsf"), "x\r\n");
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("mappe")));
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* reason;
    };
    const QString missing = f.path(QStringLiteral("mangler.lsf"));
    const QString folder = f.path(QStringLiteral("mappe"));
    const QString noFolder = f.path(QStringLiteral("ingen/hold.lsf"));
    const Case cases[] = {
        { "read a missing file", [&] { tk::TextReader r(missing); }, "kunne ikke åbnes: filen findes ikke" },
        { "read a folder", [&] { tk::TextReader r(folder); }, "kunne ikke åbnes: det er en mappe" },
        { "replace a folder", [&] { tk::writeTextLines(folder, {}); }, "kunne ikke skrives: det er en mappe" },
        { "write into a missing folder", [&] { tk::writeTextLines(noFolder, {}); },
            "kunne ikke skrives: mappen findes ikke" },
        // A path read from a file is a file on disk, never the program's own
        // resources (the logo is one).
        { "read a built-in resource", [&] { tk::TextReader r(QStringLiteral(":/kavaro/logo.jpg")); },
            "kunne ikke åbnes: mappen findes ikke" },
        { "append to a full disk", [&] { tk::appendTextLines(QStringLiteral("/dev/full"), { QStringLiteral("x") }); },
            "kunne ikke skrives: disken er fuld" },
        { "write past the size limit",
            [&] {
                FileSizeLimit limit(1024);
                tk::writeTextLines(f.path(QStringLiteral("hold.lsf")), QStringList(100, QString(60, u'x')));
            },
            "kunne ikke skrives: disken er fuld" },
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // A file even root may not write (tests run as root here).
    const QString locked = QStringLiteral("/sys/kernel/notes");
    if (QFileInfo::exists(locked))
        all.push_back({ "append without access", [&] { tk::appendTextLines(locked, { QStringLiteral("x") }); },
            "kunne ikke skrives: ingen adgang (skrivebeskyttet mappe eller fil)" });
    // A folder even root may not make a file in.
    if (QFileInfo(QStringLiteral("/sys")).isDir())
        all.push_back({ "save into a folder without access",
            [&] { tk::writeTextLines(QStringLiteral("/sys/hold.lsf"), { QStringLiteral("x") }); },
            "kunne ikke skrives: ingen adgang (mappen er skrivebeskyttet)" });
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no FileError";
        } catch (const tk::FileError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.message().toStdString();
        }
    }
    EXPECT_EQ(f.get(QStringLiteral("hold.lsf")), QByteArray("x\r\n"));

    // A long value shows its start and its end.
    const QString huge(5'000'000, u'7');
    const QString message = tk::ConvertError::notAnInteger(QStringLiteral("a") + huge + u'x').message();
    EXPECT_EQ(message,
        QStringLiteral("\"a") + QString(28, u'7') + QChar(0x2026) + QString(29, u'7')
            + QStringLiteral("x\" er ikke et gyldigt heltal"));
    try {
        tk::writeTextLines(f.path(QStringLiteral("ny.txt")), { huge + QString::fromUtf8("Ω") });
        ADD_FAILURE() << "no FileError";
    } catch (const tk::FileError& e) {
        EXPECT_LT(e.message().size(), 300);
    }
}

// A save or an append refused for lack of rights names what is
// write-protected, as an ordinary user meets it: a read-only file in a
// folder he may write, and a folder he may not write (with a file in it, and
// without). The file stays as it was.
TEST(TextFile, AWriteWithoutRightsNamesWhatIsWriteProtected)
{
    Folder f;
    QFile::setPermissions(f.dir.path(), QFile::Permissions(0x7777)); // every user may look and write
    ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("laast")));
    f.put(QStringLiteral("hold.lsf"), "gammel\r\n");
    f.put(QStringLiteral("laast/hold.lsf"), "gammel\r\n");
    QFile::setPermissions(f.path(QStringLiteral("hold.lsf")), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(f.path(QStringLiteral("laast/hold.lsf")), QFile::Permissions(0x6666));
    QFile::setPermissions(f.path(QStringLiteral("laast")), QFile::Permissions(0x5555));
    using Write = std::function<void(const QString&, const QStringList&)>;
    const std::pair<const char*, Write> writers[]
        = { { "save", tk::writeTextLines }, { "append", tk::appendTextLines } };
    const std::pair<const char*, const char*> cases[] = {
        { "hold.lsf", "ingen adgang (filen er skrivebeskyttet)" },
        { "laast/hold.lsf", "ingen adgang (mappen er skrivebeskyttet)" },
        { "laast/nyt.lsf", "ingen adgang (mappen er skrivebeskyttet)" },
    };
    for (const auto& [how, write] : writers)
        for (const auto& [name, reason] : cases) {
            if (std::string(how) == "append" && std::string(name) == "laast/hold.lsf")
                continue; // its file may be written: an append needs no more
            SCOPED_TRACE(std::string(how) + " " + name);
            const QString path = f.path(QString::fromUtf8(name));
            QString message;
            {
                OrdinaryUser user;
                try {
                    write(path, { QStringLiteral("ny") });
                } catch (const tk::FileError& e) {
                    message = e.message();
                }
            }
            EXPECT_EQ(message,
                QStringLiteral("Filen \"%1\" kunne ikke skrives: %2")
                    .arg(tk::shownPath(path), QString::fromUtf8(reason)));
            EXPECT_EQ(f.get(QString::fromUtf8(name)), QFile::exists(path) ? QByteArray("gammel\r\n") : "<missing>");
        }
    QFile::setPermissions(f.path(QStringLiteral("laast")), QFile::Permissions(0x7777)); // so that it can go
}

// Of several lines the file cannot hold, the first one is named, whatever
// the reason: a character of no byte or a line break.
TEST(TextFile, TheFirstLineAtFaultIsNamed)
{
    const std::pair<QStringList, const char*> cases[] = {
        { { QStringLiteral("ok"), QString::fromUtf8("Ωmega"), QStringLiteral("to\nlinjer") },
            "Tegnet \"Ω\" i \"Ωmega\"" },
        { { QStringLiteral("to\nlinjer"), QString::fromUtf8("Ωmega") }, "linjeskift" },
        { { QStringLiteral("ok"), QString::fromUtf8("Łukasz"), QString::fromUtf8("Ωmega") }, "Tegnet \"Ł\"" },
    };
    Folder f;
    for (const auto& [lines, named] : cases) {
        SCOPED_TRACE(named);
        try {
            tk::writeTextLines(f.path(QStringLiteral("t.txt")), lines);
            ADD_FAILURE() << "no FileError";
        } catch (const tk::FileError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(named))) << e.message().toStdString();
        }
    }
}

namespace {

// Values and paths in messages: short, their ends kept, no character cut in
// half; a long path keeps its file name whole.
TEST(TextFile, MessagesQuoteShortValuesAndPaths)
{
    const QString smiley = QString::fromUtf8("😀"); // two UTF-16 units
    struct Case {
        QString text, shown;
    };
    const Case cases[] = {
        { QString(60, u'a'), QString(60, u'a') },
        { QString(28, u'a') + smiley + QString(40, u'b'), QString(28, u'a') + QChar(0x2026) + QString(30, u'b') },
        { QString(40, u'a') + smiley + QString(29, u'b'), QString(29, u'a') + QChar(0x2026) + QString(29, u'b') },
    };
    for (const Case& c : cases)
        EXPECT_EQ(tk::excerpt(c.text), c.shown) << c.text.toStdString();
    // Bytes that are no text (a JPEG's) show as "·", undefined ones too.
    const QString dot(QChar(0x00B7));
    EXPECT_EQ(tk::excerpt(tk::decode1252(QByteArray("\xFF\xD8\x00\x10JFIF\x81\x7F", 10)) + QChar(0xD800)),
        QString::fromUtf8("ÿØ") + dot + dot + QStringLiteral("JFIF") + dot + dot + dot);

    const QString deep = QStringLiteral("/") + QStringList(20, QStringLiteral("mappe")).join(u'/');
    const QString shown = tk::shownPath(deep + QStringLiteral("/Tirsdagsholdet i hallen.lsf"));
    EXPECT_LE(shown.size(), 80);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/mappe/mappe"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("mappe/Tirsdagsholdet i hallen.lsf"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(tk::diskPath(QStringLiteral(":/kavaro/logo.jpg")), QStringLiteral("./:/kavaro/logo.jpg"));
    EXPECT_EQ(tk::diskPath(QStringLiteral("/hold/Klub.lsf")), QStringLiteral("/hold/Klub.lsf"));
}

} // namespace
