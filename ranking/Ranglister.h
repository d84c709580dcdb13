#pragma once
#include <QStringList>

namespace tk {
class StringGrid;
}

namespace kv {

// The lines of one gender's ranking list from the player table: "value: name"
// for the players ranked 1, 2, 3 ... in rank order, stopping at the first
// rank nobody of that gender has. `koen` is the gender cell ("1" men, "2"
// women); `visning` the item index of a ranking-type selector: 0 shows KP as
// it stands, 1 KP per match in percent, 2 the weighted value, -1 "0".
QStringList RanglisteLinjer(const tk::StringGrid& spillere, const QString& koen, int visning);

} // namespace kv
