/*
 * Compares texts by giving each UTF-16 unit a numeric sort key and taking the first difference.
 * Equal keys fall back to length, then to the raw code units.
 */
#include "DanishOrder.h"

namespace tk {

namespace {

// Above every 16-bit code unit, so a non-letter, whose key is its own code, sorts before the
// letters.
constexpr int kLatin = 0x10000; // a..z
constexpr int kDanish = kLatin + 0x100; // æ, ø, å after z
constexpr int kOtherLetter = 0x20000; // letters of other scripts last

int keyOf(QChar ch)
{
    char16_t c = ch.toLower().unicode();
    switch (c) {
    case u'æ':
    case u'ä':
        return kDanish + 1;
    case u'ø':
    case u'ö':
        return kDanish + 2;
    case u'å':
        return kDanish + 3;
    default:
        break;
    }
    if (c >= u'a' && c <= u'z')
        return kLatin + c;
    if (!ch.isLetter())
        return c;
    // An accented latin letter sorts as its base letter.
    const QString base = QChar(c).decomposition();
    // For é the decomposition is e plus an accent, so its key is that of e.
    if (!base.isEmpty() && base[0] >= u'a' && base[0] <= u'z')
        return kLatin + base[0].unicode();
    return kOtherLetter + c;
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
    // Reached by texts such as "Bo" and "bo", whose keys all match; the capital has the lower code
    // and comes first.
    const int raw = QString::compare(a, b, Qt::CaseSensitive);
    return raw < 0 ? -1 : raw > 0 ? 1 : 0;
}

} // namespace tk
