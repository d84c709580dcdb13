#pragma once
#include <QString>

namespace tk {

// Order of names as a Danish reader expects: letters compared without
// regard to case, accented letters as their base letter (é as e), and
// æ (ä), ø (ö), å after z in that order; "aa" is two letters. Digits and
// punctuation come before letters, other scripts after å. Returns <0, 0 or
// >0. Texts equal in that order are ordered by their code units so that the
// order is total.
int danishCompare(const QString& a, const QString& b);

inline bool danishLess(const QString& a, const QString& b)
{
    return danishCompare(a, b) < 0;
}

} // namespace tk
