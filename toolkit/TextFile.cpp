#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>

#include "Failure.h"

namespace tk {

namespace {

// Qt's converter (through ICU) keeps the five bytes Windows-1252 leaves
// undefined as U+0081, U+008D, U+008F, U+0090 and U+009D, so every byte
// survives a read and a write.
constexpr const char* kCodePage = "windows-1252";

const QString NoAccess = QStringLiteral("ingen adgang");
const QString Written = QStringLiteral("skrives");

// Why a write was refused access: a file or folder the user may not write
// (asked as the user, so root's right to write anyway counts). A new file
// can only have been refused by its folder. Neither known: both are named.
QString writeAccessReason(const QFileInfo& info)
{
    if (info.exists() && !info.isWritable())
        return NoAccess + QStringLiteral(" (filen er skrivebeskyttet)");
    if (!info.exists() || !QFileInfo(info.absolutePath()).isWritable())
        return NoAccess + QStringLiteral(" (mappen er skrivebeskyttet)");
    return NoAccess + QStringLiteral(" (skrivebeskyttet mappe eller fil)");
}

// The causes in Danish, never the system's English text. Qt gives
// the system's text for the error number, so it is recognised by comparing;
// where Qt knows no reason (a failed flush), the error number taken right
// after the failing call tells it. A write refused for lack of rights names
// what is write-protected: Qt's own text for a file it will not replace
// ("Existing file ... is not writable") is no system text, so the file
// itself is asked.
QString reasonOf(const QString& path, const QFileDevice& file, int errorNumber, bool writing)
{
    const QFileInfo info(diskPath(path));
    if (info.isDir())
        return QStringLiteral("det er en mappe");
    if (!info.dir().exists())
        return QStringLiteral("mappen findes ikke");
    struct Cause {
        int code;
        const char* danish;
    };
    static const Cause causes[] = {
        { EACCES, "ingen adgang" },
        { EPERM, "ingen adgang" },
        { EROFS, "ingen adgang" },
        { ENOENT, "filen findes ikke" },
        { EISDIR, "det er en mappe" },
        { ENOSPC, "disken er fuld" },
        { EDQUOT, "disken er fuld" },
        { EFBIG, "disken er fuld" },
        { EBUSY, "filen er i brug" },
        { ETXTBSY, "filen er i brug" },
        { ENOTDIR, "en del af stien er ikke en mappe" },
        { ENAMETOOLONG, "navnet er for langt" },
        { ELOOP, "stien henviser til sig selv" },
        { EMFILE, "der er for mange åbne filer" },
        { ENFILE, "der er for mange åbne filer" },
        { EIO, "disken kunne ikke læses eller skrives" },
        { EINVAL, "navnet er ugyldigt" },
    };
    const QString system = file.errorString();
    const bool unknown = system == QFile().errorString();
    QString reason;
    for (const Cause& c : causes)
        if (system == qt_error_string(c.code) || (unknown && errorNumber == c.code)) {
            reason = QString::fromUtf8(c.danish);
            break;
        }
    if (writing && (reason == NoAccess || (reason.isEmpty() && info.exists() && !info.isWritable())))
        return writeAccessReason(info);
    if (!reason.isEmpty())
        return reason;
    // The system's own text is English: the number says enough to look up.
    const int code = errorNumber != 0 ? errorNumber : int(file.error());
    return QStringLiteral("ukendt årsag (fejl %1)").arg(code);
}

FileError fileError(const QString& verb, const QString& path, const QFileDevice& file, int errorNumber = 0)
{
    const bool writing = verb == Written;
    return FileError(QStringLiteral("Filen \"%1\" kunne ikke %2: %3")
                         .arg(shownPath(path), verb, reasonOf(path, file, errorNumber, writing)));
}

// Half a surrogate pair has no character, so no byte either. The converter
// keeps a high half at the end of a text for a low half to come, and writes
// nothing for it: the text is checked here instead. -1 when none.
qsizetype firstLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return i;
    }
    return -1;
}

QByteArray encodeLines(const QStringList& lines, const QString& path)
{
    // The whole text through one converter: making one costs more than
    // encoding a line, and a team file has thousands of lines.
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + 2;
    QString text;
    text.reserve(length);
    bool plain = true;
    for (const QString& line : lines) {
        if (line.contains(u'\n')) {
            plain = false;
            break;
        }
        text += line;
        text += QLatin1String("\r\n");
    }
    if (plain) {
        QStringEncoder encoder(kCodePage);
        QByteArray out = encoder.encode(text);
        if (!encoder.hasError() && firstLoneSurrogate(text) < 0)
            return out;
    }
    // Refused: line by line names the first line at fault.
    QByteArray out;
    for (const QString& line : lines) {
        // A line break inside a line would shift every line after it.
        if (line.contains(u'\n'))
            throw FileError(QStringLiteral("Teksten \"%1\" indeholder et linjeskift og kan ikke gemmes i filen \"%2\"")
                                .arg(excerpt(line), shownPath(path)));
        out += encode1252(line, path);
        out += "\r\n";
    }
    return out;
}

} // namespace

QString shownPath(const QString& path)
{
    // The file's name says most: a long path is cut in its folders.
    constexpr qsizetype Shown = 80;
    const QString full = QFileInfo(diskPath(path)).absoluteFilePath();
    if (full.size() <= Shown)
        return full;
    const QString name = QFileInfo(full).fileName();
    if (name.size() > Shown / 2)
        return excerpt(full, Shown);
    return excerpt(full.left(full.size() - name.size() - 1), Shown - name.size() - 1) + u'/' + name;
}

QString diskPath(const QString& path)
{
    return path.startsWith(u':') ? QStringLiteral("./") + path : path;
}

QString decode1252(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QString firstCharacterNot1252(const QString& text)
{
    auto fails = [](QStringView part) {
        QStringEncoder encoder(kCodePage);
        const QByteArray ignored = encoder.encode(part);
        return encoder.hasError();
    };
    // Before the first half pair every pair is whole: the search below
    // looks there, and the half is the answer when it finds nothing.
    const qsizetype lone = firstLoneSurrogate(text);
    const QStringView before = lone < 0 ? QStringView(text) : QStringView(text).left(lone);
    if (!fails(before))
        return lone < 0 ? QString() : text.mid(lone, 1);
    // Halving finds it in a long line without encoding it once per character.
    qsizetype from = 0, to = before.size();
    while (to - from > 1) {
        const qsizetype middle = from + (to - from) / 2;
        if (fails(QStringView(text).mid(from, middle - from)))
            to = middle;
        else
            from = middle;
    }
    // A part ending inside a surrogate pair does not fail on its own: the
    // search may land on either half of the pair.
    if (text[from].isLowSurrogate() && from > 0 && text[from - 1].isHighSurrogate())
        --from;
    return text.mid(from, text[from].isHighSurrogate() && from + 1 < text.size() ? 2 : 1);
}

QByteArray encode1252(const QString& text, const QString& fileForMessage)
{
    QStringEncoder encoder(kCodePage);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError() && firstLoneSurrogate(text) < 0)
        return out;
    // The converter writes 0x1A for a character it cannot hold and only
    // raises its error flag (and drops a high half at the end): name the
    // character, write nothing.
    const QString bad = firstCharacterNot1252(text);
    throw FileError(QStringLiteral("Tegnet \"%1\" i \"%2\" kan ikke gemmes i filen \"%3\"")
                        .arg(bad, excerpt(text), shownPath(fileForMessage)));
}

TextReader::TextReader(const QString& path)
{
    QFile file(diskPath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(QStringLiteral("åbnes"), path, file);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError(QStringLiteral("læses"), path, file);
    // One character for every byte, CR and LF for theirs: the text splits
    // into lines where the bytes do.
    const QString text = decode1252(bytes);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        qsizetype stop = end;
        if (stop > start && text[stop - 1] == u'\r')
            --stop;
        lines_ << text.mid(start, stop - start);
        start = end + 1;
    }
}

QStringList readTextLines(const QString& path)
{
    return TextReader(path).lines();
}

void writeTextLines(const QString& path, const QStringList& lines)
{
    writeFileBytes(path, encodeLines(lines, path)); // encoding fails before the file is touched
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(diskPath(path));
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(Written, path, file);
    // QSaveFile::commit() can report success after a failed buffered write
    // (disk full), so every step is checked on its own.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const FileError error = fileError(Written, path, file, errno);
        file.cancelWriting();
        file.commit(); // only removes the temporary file
        throw error;
    }
    if (!file.commit())
        throw fileError(Written, path, file, errno);
}

void appendTextLines(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = encodeLines(lines, path);
    // Unbuffered, so that a failed write is seen here and nothing is left
    // to be flushed after the file is cut back.
    QFile file(diskPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw fileError(Written, path, file);
    const qint64 oldSize = file.size();
    if (file.write(bytes) != bytes.size()) {
        const FileError error = fileError(Written, path, file, errno);
        file.resize(oldSize); // no half line at the end
        throw error;
    }
}

} // namespace tk
