#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tk {

// The program's text files: Windows-1252 bytes, every line ended by CR LF.
// Reading also takes lines ended by LF alone. Every byte but CR and LF
// survives a read and a write unchanged, the five bytes Windows-1252 leaves
// undefined included (they read as U+0081, U+008D, U+008F, U+0090, U+009D).
// A line holding LF, or a character the code page has no byte for, is
// never written: FileError, and the file stays as it was.

QString decode1252(const QByteArray& bytes);
// A path as a message shows it: absolute, and a long one cut in the middle.
QString shownPath(const QString& path);
// A path read from a file or typed is a file on disk: one that Qt would take
// as the program's built-in resources (":/…") names a file of that name in
// the working folder. Every read and write here goes through it.
QString diskPath(const QString& path);
// The first character (a surrogate pair whole) of the text that Windows-1252
// has no byte for, half a surrogate pair (anywhere, the end included) being
// one; empty when every character fits.
QString firstCharacterNot1252(const QString& text);
// Throws FileError (naming fileForMessage) when a character has no
// Windows-1252 byte: such a text is never written.
QByteArray encode1252(const QString& text, const QString& fileForMessage);

// Reads a text file line by line; a line wanted after the end reads as empty.
class TextReader {
public:
    // Throws FileError when the file cannot be opened or read.
    explicit TextReader(const QString& path);
    bool eof() const { return next_ >= lines_.size(); }
    QString readLine() { return eof() ? QString() : lines_[next_++]; }
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
    qsizetype next_ = 0;
};

QStringList readTextLines(const QString& path);

// Replaces the file as a whole: either the old file stays whole or the new
// one is complete. Throws FileError when it cannot be written.
void writeTextLines(const QString& path, const QStringList& lines);

// The same for bytes written as they are (a file in another encoding).
void writeFileBytes(const QString& path, const QByteArray& bytes);

// Appends lines at the end of the file, creating it when missing. A write
// that fails leaves the file as it was.
void appendTextLines(const QString& path, const QStringList& lines);

} // namespace tk
