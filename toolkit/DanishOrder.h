#pragma once
#include <QString>

namespace tk {

// Order of names as a Danish reader expects: letters compared without
// regard to case, with æ, ø, å (and the old ä, ö, aa-less forms) after z.
// Returns <0, 0 or >0. Texts equal but for case are ordered by their code
// units so that the order is total.
int danishCompare(const QString& a, const QString& b);

inline bool danishLess(const QString& a, const QString& b) { return danishCompare(a, b) < 0; }

} // namespace tk
