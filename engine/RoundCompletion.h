#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/RoundGenerator.h"

// When the random attempts of a generation all fail, the round is completed
// by a search instead, as long as the players can make one at all: every
// player placed in a kind he wants (share above 0), sit-outs only for the
// odd players and for lack of room.
namespace kv::generation {

class Team;

// The kinds a player wants, as bits of a mask 0..7.
enum WantBit : uint8_t { WantsSingle = 1, WantsDouble = 2, WantsMix = 4 };

// The active players of each gender, counted by the kinds they want.
struct Wishes {
    std::array<std::array<int, 8>, 2> count {}; // [gender][mask]
    int players(Gender g) const;
};

// The wishes of the input's players. Throws tk::ConvertError for a share
// cell that is no number.
Wishes wishesOf(const RoundInput& input);

// How a round uses its courts and players.
struct RoundShape {
    bool shared = false; // the odd man and the odd woman share a court
    std::array<int, 2> out {}; // players of each gender off the courts of play: sit-outs and the shared court's
    std::array<int, 2> singles {}; // singles of men, of women
    std::array<int, 2> doubles {}; // doubles of men, of women
    int mixed = 0;
    int courts() const;
};

// Every shape the rules of a round allow for these players on `courts` free
// courts, and that the players' wishes can fill: the odd man and odd woman
// sit out or share a court as in an attempt, more sit out (two of a gender
// at a time) only when the courts are full, and each player who plays has a
// share above 0 of his kind.
std::vector<RoundShape> possibleShapes(const Wishes& wishes, int courts);
// Whether any round can be made.
bool roundExists(const Wishes& wishes, int courts);
// Why no round can be made, in one Danish line. `wantNothing`: the names of
// the players whose shares are all 0.
QString whyNoRound(const Wishes& wishes, int courts, const QStringList& wantNothing);

// A side's rank against the other's on one court, each rank scaled by the
// size of the player's gender group in the team (the rank check's measure).
double rankGap(const Team& team, const std::array<uint8_t, 5>& court, const std::array<int32_t, 3>& genderCounts);

// Makes a round of the team on input.courts courts and writes it into the
// result as an attempt does (plan, sit-outs, activities). Players are given
// kinds weighted by their shares and the repeat rule; preferred partners
// play together where both have the kind; sit-outs follow the fair records
// when fair sit-outs are on; with the rank check on (result.useRank), the sides are arranged
// a few times and the most even arrangement kept. Returns false when no
// round exists, with the reason in result.noRound and the rest untouched. Throws tk::ConvertError for a
// share, partner or rank cell that is no number.
bool completeRound(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result);

} // namespace kv::generation
