#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "evening/Evening.h"

// The team's match list: the block an evening appends to it, and the list
// read back as data: evenings, their rounds and the courts played in each.
// Reading is lenient: a line that is no match, no
// round line and no part of an evening's footer is passed over, and matches
// not closed by a round line are dropped.
namespace kv::history {

// The block closing the front page appends for `evening`: for each round
// that holds a match, last round first, a line per shown court whose side A
// has a name, "A1/A2 - B1/B2 : 2 - 1" (a result empty until booked), then
// "RUNDE n"; after the rounds a separator, the date, a separator and an
// empty line. Nothing at all when no round holds a match.
QStringList matchListBlock(const kv::Evening& evening, const QString& date);

struct Match {
    QStringList sideA, sideB; // names, one for a single, two for a double
    QString scoreA, scoreB; // as booked; empty when no result was booked
    int players() const { return int(sideA.size() + sideB.size()); }
};

struct Round {
    int number = 0; // "RUNDE n"
    std::vector<Match> matches;
};

struct Evening {
    QString date; // as written, in the short date format of the day
    std::vector<Round> rounds; // in file order: the last round first
};

// Parses the lines of a match list, oldest evening first.
std::vector<Evening> parseMatchList(const QStringList& lines);

// Reads and parses the match list `file`; a missing file has no evenings.
// Throws tk::FileError when the file cannot be read.
std::vector<Evening> readMatchList(const QString& file);

// Rounds each player (by name, as written) was on a court in.
QHash<QString, int> roundsPlayed(const std::vector<Evening>& evenings);

} // namespace kv::history
