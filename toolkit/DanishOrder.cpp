#include "DanishOrder.h"

namespace tk {

namespace {

// Sort key of one character: letters a..z fold case; æ/ä, ø/ö, å come after z.
int keyOf(QChar ch)
{
    const char16_t c = ch.toLower().unicode();
    switch (c) {
    case u'æ':
    case u'ä':
        return 0x10000 + 1;
    case u'ø':
    case u'ö':
        return 0x10000 + 2;
    case u'å':
        return 0x10000 + 3;
    default:
        if (c >= u'a' && c <= u'z')
            return 0x8000 + c; // letters after digits and punctuation, before æøå
        return c;
    }
}

} // namespace

int danishCompare(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int ka = keyOf(a[i]);
        const int kb = keyOf(b[i]);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace tk
