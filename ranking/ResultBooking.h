#pragma once
#include <QString>
#include <array>

#include "evening/Bookings.h"
#include "evening/MatchKind.h"

namespace tk {
class StringGrid;
}

namespace kv {

// What a booked result may be: the sets of one side, a single digit 0..5.
bool erResultat(const QString& svar);
// The answer to a result prompt that is no result: %1 is the answer.
inline const QString IkkeEtResultat
    = QStringLiteral("\"%1\" er intet resultat. Skriv antal vundne sæt som ét tal fra 0 til 5.");

// Points of a booked match.
struct MatchPoints {
    int sejr; // a won match
    int bonus; // beating the side with the better ranks
};

// Books a match on a court into the player table `players`: every row named
// by one of the four places (rows 0-1 side A, rows 2-3 side B; a place is
// compared whole, so a place already booked names nobody) gets one match
// more in the played counter of `kind`, and its won counter the points of
// its side's result: a win, or 1 for a draw, each with the bonus when the
// side's rank sum is the larger (the weaker side). Ranks are read as the
// table holds them now. Throws the usual conversion error for a rank or a
// counter that is no number; what was added before stays. Returns what it
// added, name by name.
CourtBooking bookResult(tk::StringGrid& players, const std::array<QString, 4>& places, MatchKind kind,
    const QString& resultA, const QString& resultB, MatchPoints points);

// Takes an earlier booking back: every row named in it loses what the
// booking added (a player deleted since is skipped).
void takeBack(tk::StringGrid& players, const CourtBooking& booking);

} // namespace kv
