#pragma once
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

#include "toolkit/StringGrid.h"

namespace kv {

// A round's grid shows at most this many courts, one a column.
inline constexpr int MaxViste = 11;

// Whether a court (a column of a round's grid, rows 0..3) holds nobody.
inline bool baneTom(const tk::StringGrid& grid, int col)
{
    for (int row = 0; row < 4; ++row)
        if (!grid.cell(col, row).isEmpty())
            return false;
    return true;
}

// The courts a round's grid shows. A court count of 0 keeps one column of
// the grid, out of sight; columns a lowered count cut off may still hold the
// names of an earlier draw, and those were never played.
inline int synligeBaner(const tk::StringGrid& grid)
{
    if (grid.rect().width < grid.defaultColWidth())
        return 0;
    return std::min(grid.colCount(), MaxViste);
}

enum class Side { A = 0, B = 1 };

// One court of a round: its four places as the grid holds them ("name" or
// "name: n"), rows 0 and 1 side A, rows 2 and 3 side B; a single uses rows 0
// and 2.
struct Court {
    int number = 0; // 1..11, "Bane n"
    std::array<QString, 4> places;

    bool empty() const;
    // A place holding a ':' counts as booked.
    bool booked() const;
    // The names on a side, places without one left out.
    QStringList names(Side side) const;
    // Every name on the court, side A first.
    QStringList players() const;
    // A side's sets: the result of its first place, else of its second.
    QString result(Side side) const;
};

// One round: the courts its grid shows, in order and empty ones too, and
// the sit-out list it was published with.
struct EveningRound {
    int number = 1; // 1, 2, ...
    std::vector<Court> courts;
    QStringList sitOuts;
};

// The evening as the front page holds it: rounds 1..n.
struct Evening {
    std::vector<EveningRound> rounds;
    int current = 0; // index in rounds of the current round

    // Every round but the current one.
    std::vector<EveningRound> otherRounds() const;
};

// One court of a round's grid: column `col`, court col + 1.
Court readCourt(const tk::StringGrid& grid, int col);

// The one reading of a round's grid.
EveningRound readRound(const tk::StringGrid& grid, int number, const QStringList& sitOuts);

} // namespace kv
