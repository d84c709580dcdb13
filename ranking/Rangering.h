#pragma once
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kv {

// Rank basis of the team editor's "Rank grundlag": item index of RGRank.
enum class RankGrundlag { Indtastet = 0, Tilspillet = 1 };

struct RangeringsValg {
    RankGrundlag grundlag = RankGrundlag::Tilspillet;
    int32_t rankType = 3; // 1 match points, 2 points per match, 3 weighted
    int32_t antalHerrer = 0; // N of "Indtastet" for men
    int32_t antalDamer = 0; // N of "Indtastet" for everyone else
    bool operator==(const RangeringsValg&) const = default;
};

// Half to the even neighbour, as the default rounding mode does.
int64_t RundAf(long double x);

// The value a player is ranked by, from KP and the FP text. A negative KP
// under ranking type 3 has no square root: it keeps KP as its value, which
// puts it below every value of 0 or more.
int64_t RangVaerdi(int64_t kp, const QString& fpTekst, int32_t rankType);

// Recomputes Rank, KP and FP (under "Tilspillet") of the player rows, each
// the cells of one grid row indexed by the Kol columns. Works in place in
// table order, so a failure (a cell that is no integer, an FP of 0 not
// written "0": tk::Failure naming the player, the column and the value)
// leaves the rows as far as they got. Rows with negative values are numbered after all others.
void Rangering(std::vector<QStringList>& rows, const RangeringsValg& valg);

} // namespace kv
