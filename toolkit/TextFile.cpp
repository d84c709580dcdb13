#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "Failure.h"

namespace tk {

namespace {

// Qt's converter (through ICU) keeps the five bytes Windows-1252 leaves
// undefined as U+0081, U+008D, U+008F, U+0090 and U+009D, so every byte
// survives a read and a write.
constexpr const char* kCodePage = "windows-1252";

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
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QByteArray encode1252(const QString& text, const QString& fileForMessage)
{
    QStringEncoder encoder(kCodePage);
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // The converter writes 0x1A for a character it cannot hold and only
    // raises its error flag: name the character, write nothing.
    for (QChar ch : text) {
        QStringEncoder single(kCodePage);
        const QByteArray ignored = single.encode(QString(ch));
        if (single.hasError())
            throw FileError(QStringLiteral("Tegnet \"%1\" i \"%2\" kan ikke gemmes i filen \"%3\"")
                                .arg(QString(ch), text, shownName(fileForMessage)));
    }
    throw FileError(QStringLiteral("Teksten \"%1\" kan ikke gemmes i filen \"%2\"").arg(text, shownName(fileForMessage)));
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
