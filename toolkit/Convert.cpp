/*
 * Parses signed decimal text in TryStrToInt, which writes value only on success; StrToInt wraps it
 * and turns false into an exception.
 */
#include "Convert.h"

#include "Failure.h"

namespace tk {

bool TryStrToInt(const QString& text, int32_t& value)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == n)
        return false;
    int64_t acc = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        acc = acc * 10 + (c - u'0');
        // One past INT32_MAX is let through so that "-2147483648" parses; without the minus the
        // last range check rejects it. Stopping here also keeps acc from overflowing on long digit
        // runs.
        if (acc > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        acc = -acc;
    if (acc > INT32_MAX || acc < INT32_MIN)
        return false;
    value = static_cast<int32_t>(acc);
    return true;
}

int32_t StrToInt(const QString& text)
{
    int32_t v = 0;
    if (!TryStrToInt(text, v))
        throw ConvertError::notAnInteger(text);
    return v;
}

} // namespace tk
