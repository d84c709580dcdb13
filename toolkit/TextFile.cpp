#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Failure.h"

namespace tk {

namespace {

// Bytes 0x80..0x9F of Windows-1252. The five bytes the code page leaves
// undefined keep their own value (U+0081 ...) so that they survive.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

// The byte of a character, or -1 when the code page has none.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

QString shownName(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

FileError fileError(const QString& verb, const QString& path, const QString& reason)
{
    return FileError(QStringLiteral("Filen \"%1\" kunne ikke %2: %3").arg(shownName(path), verb, reason));
}

QByteArray encodeLines(const QStringList& lines, const QString& path)
{
    QByteArray out;
    for (const QString& line : lines) {
        // A line break inside a line would shift every line after it.
        if (line.contains(u'\n'))
            throw FileError(QStringLiteral("Teksten \"%1\" indeholder et linjeskift og kan ikke gemmes i filen \"%2\"")
                                .arg(line, shownName(path)));
        out += encode1252(line, path);
        out += "\r\n";
    }
    return out;
}

} // namespace

QString decode1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encode1252(const QString& text, const QString& fileForMessage)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteOf(text[i].unicode());
        if (b < 0)
            throw FileError(QStringLiteral("Tegnet \"%1\" i \"%2\" kan ikke gemmes i filen \"%3\"")
                                .arg(QString(text[i]), text, shownName(fileForMessage)));
        out[i] = static_cast<char>(b);
    }
    return out;
}

TextReader::TextReader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError(QStringLiteral("åbnes"), path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError(QStringLiteral("læses"), path, file.errorString());
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;
        lines_ << decode1252(bytes.mid(start, stop - start));
        start = end + 1;
    }
}

QStringList readTextLines(const QString& path) { return TextReader(path).lines(); }

void writeTextLines(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = encodeLines(lines, path); // fails before the file is touched
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(QStringLiteral("skrives"), path, file.errorString());
    // QSaveFile::commit() can report success after a failed buffered write
    // (disk full), so every step is checked on its own.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit(); // only removes the temporary file
        throw fileError(QStringLiteral("skrives"), path, reason);
    }
    if (!file.commit())
        throw fileError(QStringLiteral("skrives"), path, file.errorString());
}

void appendTextLines(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = encodeLines(lines, path);
    // Unbuffered, so that a failed write is seen here and nothing is left
    // to be flushed after the file is cut back.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw fileError(QStringLiteral("skrives"), path, file.errorString());
    const qint64 oldSize = file.size();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.resize(oldSize); // no half line at the end
        throw fileError(QStringLiteral("skrives"), path, reason);
    }
}

} // namespace tk
