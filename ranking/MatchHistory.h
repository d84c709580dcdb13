#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

// The team's match list read back as data: evenings, their rounds and the
// courts played in each. Reading is lenient: a line that is no match, no
// round line and no part of an evening's footer is passed over, and matches
// not closed by a round line are dropped.
namespace kv::history {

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
