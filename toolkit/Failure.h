#pragma once
#include <QString>
#include <stdexcept>

namespace tk {

// A value quoted in a message shows printable text only: a control
// character, a byte Windows-1252 leaves undefined (read as a C1 control) or
// half a surrogate pair becomes "·" (a JPEG opened as a team is bytes).
inline QString printable(const QString& text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const bool pair = c.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate();
        if (pair) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || c.category() == QChar::Other_Control || c.category() == QChar::Other_NotAssigned)
            out[i] = QChar(0x00B7);
    }
    return out;
}

// A value or path quoted in a message, printable and cut to a readable
// stretch: a line of a file may be megabytes long. Its start and its end
// stay, with "…" between; a character of two UTF-16 units is never cut in
// half.
inline QString excerpt(const QString& raw, qsizetype shown = 60)
{
    if (raw.size() <= shown)
        return printable(raw);
    const QString text = printable(raw.left(shown) + raw.right(shown));
    qsizetype head = (shown - 1) / 2, tail = shown - 1 - head;
    if (text[head - 1].isHighSurrogate())
        --head;
    if (text[text.size() - tail].isLowSurrogate())
        --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

// A failure inside a handler. It is not caught by the handlers: it unwinds
// the handler and every handler that called it, up to the event boundary
// (Runtime::deliver), which shows its message once.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A text that is no number.
class ConvertError : public Failure {
public:
    using Failure::Failure;
    static ConvertError notAnInteger(const QString& text)
    {
        return ConvertError(QStringLiteral("\"%1\" er ikke et gyldigt heltal").arg(excerpt(text)));
    }
};

// A file that cannot be opened, read or written.
class FileError : public Failure {
public:
    using Failure::Failure;
};

// A list or grid index out of range.
class IndexError : public Failure {
public:
    using Failure::Failure;
    static IndexError listIndex(int index)
    {
        return IndexError(QStringLiteral("Listeindeks uden for området (%1)").arg(index));
    }
};

// A calculation that has no result (division by zero).
class MathError : public Failure {
public:
    using Failure::Failure;
};

} // namespace tk
