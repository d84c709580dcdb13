#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "evening/MatchKind.h"

namespace tk {
class StringGrid;
}

namespace kv {

// The player table: the team-table editor's grid is where the players of
// the open team live. Row 0 holds the headers, rows 1..n the players in
// team-file order (a player's number is his row); column 0 the number.
namespace Kol {
inline constexpr int Nr = 0, Navn = 1, ProcS = 2, ProcD = 3, ProcM = 4, DMakker = 5, MMakker = 6, Koen = 7, Rank = 8,
                     V_S = 9, T_S = 10, V_D = 11, T_D = 12, V_M = 13, T_M = 14, KP = 15, FP = 16, Man_S = 17,
                     Man_D = 18, Man_M = 19, Reserve = 20;
} // namespace Kol
inline constexpr int LinjerPrSpiller = 20; // lines of one player in a team file: columns 1..20
inline constexpr int SpillerKolonner = 20; // columns 0..19 once a team is loaded

// Header texts of columns 1..19.
const QStringList& SpillerOverskrifter();

// The new-team template: four sample players, each followed by an empty line
// but the last (written to a file it is a team file of four players).
QStringList newTeamTemplate();

// The played counter of a match kind; its won counter stands just left of
// it. The odd players' court, and a court of no kind, count as a mix.
int playedColumn(MatchKind kind);

// One player's row. The number getters raise the usual conversion error
// (tk::ConvertError) for a cell that is no integer.
class PlayerRow {
public:
    PlayerRow(const tk::StringGrid& grid, int number)
        : grid_(&grid)
        , number_(number)
    {
    }
    int number() const { return number_; }
    const QString& cell(int kolonne) const;
    const QString& name() const { return cell(Kol::Navn); }
    // The gender cell as typed: "1" a man, "2" a woman.
    const QString& gender() const { return cell(Kol::Koen); }
    int32_t integer(int kolonne) const;
    int32_t genderCode() const { return integer(Kol::Koen); }
    int32_t rank() const { return integer(Kol::Rank); }
    // %S, %D and %M.
    std::array<int32_t, 3> shares() const;

private:
    const tk::StringGrid* grid_;
    int number_;
};

// Reads the player table. Names are compared exactly; where several rows
// carry a name, the last one counts as that player.
class PlayerTable {
public:
    explicit PlayerTable(const tk::StringGrid& grid)
        : grid_(grid)
    {
    }
    // Player rows: the grid's rows less the header.
    int count() const;
    PlayerRow row(int number) const { return PlayerRow(grid_, number); }
    // The last row carrying the name; 0 when none does. An empty name names
    // nobody.
    int lastRowNamed(const QString& name) const;
    // Every row carrying the name, in table order.
    std::vector<int> rowsNamed(const QString& name) const;
    // The team file's lines: columns 1..20 of every player row.
    QStringList fileLines() const;

private:
    const tk::StringGrid& grid_;
};

// The table holding exactly these players: the headers and, row by row,
// the number and the cells of columns 1..20.
void fillPlayerTable(tk::StringGrid& grid, const std::vector<std::vector<QString>>& players);

// Removes player row k (1..n): the rows below move up one, and partner
// numbers follow them, those naming the removed player becoming "0"; a
// partner cell that is no number is left as typed. Any other k changes
// nothing.
void removePlayerRow(tk::StringGrid& grid, int k);

// Appends an empty player row (columns 1..7 empty, 8..20 "0") and returns it.
int appendPlayerRow(tk::StringGrid& grid);

} // namespace kv
