#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "Failure.h"

namespace tk {

namespace {

const char* const kCodec = "windows-1252";

QString shownName(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

FileError fileError(const QString& verb, const QString& path, const QString& reason)
{
    return FileError(QStringLiteral("Filen \"%1\" kunne ikke %2: %3").arg(shownName(path), verb, reason));
}

QByteArray encodeLines(const QStringList& lines, const QString& path)
{
    QByteArray out;
    for (const QString& line : lines) {
        out += encode1252(line, path);
        out += "\r\n";
    }
    return out;
}

} // namespace

QString decode1252(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodec);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes); // never on a Qt built with ICU
    return decoder.decode(bytes);
}

QByteArray encode1252(const QString& text, const QString& fileForMessage)
{
    QStringEncoder encoder(kCodec);
    QByteArray out = encoder.encode(text);
    if (encoder.hasError()) {
        // Name the first character that has no byte in the file's code page.
        for (QChar ch : text) {
            QStringEncoder one(kCodec);
            (void)QByteArray(one.encode(QString(ch)));
            if (one.hasError())
                throw FileError(QStringLiteral("Tegnet \"%1\" i \"%2\" kan ikke gemmes i filen \"%3\"")
                                    .arg(QString(ch), text, shownName(fileForMessage)));
        }
        throw FileError(QStringLiteral("Teksten \"%1\" kan ikke gemmes i filen \"%2\"").arg(text, shownName(fileForMessage)));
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
        const bool last = end < 0;
        if (last)
            end = bytes.size();
        qsizetype stop = end;
        if (!last && stop > start && bytes[stop - 1] == '\r')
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
    // QSaveFile::commit() can report success after a failed buffered write,
    // so every step is checked on its own.
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    if (!ok) {
        const QString reason = file.errorString();
        file.cancelWriting();
        file.commit();
        throw fileError(QStringLiteral("skrives"), path, reason);
    }
    if (!file.commit())
        throw fileError(QStringLiteral("skrives"), path, file.errorString());
}

void appendTextLines(const QString& path, const QStringList& lines)
{
    const QByteArray bytes = encodeLines(lines, path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw fileError(QStringLiteral("skrives"), path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw fileError(QStringLiteral("skrives"), path, file.errorString());
}

} // namespace tk
