/*
 * Copies a round's grid into courts and answers questions about them. readRound takes the shown
 * columns through readCourt, which keeps the cell text unparsed; names, results and the booked
 * state are read out of that text through Place on each call, so they follow a changed place at
 * once.
 */
#include "evening/Evening.h"

#include "evening/Place.h"

namespace kv {

namespace {

int firstRow(Side side)
{
    return side == Side::A ? 0 : 2;
}

} // namespace

bool Court::empty() const
{
    return std::all_of(places.begin(), places.end(), [](const QString& p) { return p.isEmpty(); });
}

bool Court::booked() const
{
    return std::any_of(places.begin(), places.end(), [](const QString& p) { return Place::read(p).booked(); });
}

QStringList Court::names(Side side) const
{
    QStringList names;
    // A single leaves rows 1 and 3 empty, so skipping empty names gives one name per side.
    for (int row = firstRow(side); row < firstRow(side) + 2; ++row)
        if (const QString name = Place::read(places[row]).name(); !name.isEmpty())
            names << name;
    return names;
}

QStringList Court::players() const
{
    return names(Side::A) + names(Side::B);
}

QString Court::result(Side side) const
{
    const int row = firstRow(side);
    const QString first = Place::read(places[row]).result();
    return first.isEmpty() ? Place::read(places[row + 1]).result() : first;
}

std::vector<EveningRound> Evening::otherRounds() const
{
    std::vector<EveningRound> others;
    // A `current` outside the list leaves no round out.
    for (int i = 0; i < int(rounds.size()); ++i)
        if (i != current)
            others.push_back(rounds[i]);
    return others;
}

Court readCourt(const tk::StringGrid& grid, int col)
{
    Court court;
    // Columns count from 0 and courts from 1, so column 10 is court 11.
    court.number = col + 1;
    for (int row = 0; row < 4; ++row)
        court.places[row] = grid.cell(col, row);
    return court;
}

EveningRound readRound(const tk::StringGrid& grid, int number, const QStringList& sitOuts)
{
    EveningRound round;
    round.number = number;
    round.sitOuts = sitOuts;
    const int shown = synligeBaner(grid);
    round.courts.reserve(shown);
    for (int col = 0; col < shown; ++col)
        round.courts.push_back(readCourt(grid, col));
    return round;
}

} // namespace kv
