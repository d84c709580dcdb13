#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace kv {

// What is played on a court. Three rules of the program tell it, each for
// its own purpose; every caller names the rule it means. A switch over the
// kinds has no default: a kind added here fails to compile until every
// switch handles it.
enum class MatchKind {
    Single,
    Double,
    Mix,
    // The court of the odd man and the odd woman, one against the other:
    // only the rule of result entry tells it apart.
    OddPlayers,
    None,
};

// Result entry's rule, which decides the counters a result goes to: the sum
// of the squares of the gender codes of every player-table row named on the
// court (a name several rows carry counts for each), as a signed 16-bit
// number. 2 and 8 are a single, 4 and 16 a double (a lone woman too), 10 a
// mix, 5 the odd players' court; any other sum is no kind.
MatchKind kindForResultEntry(const std::vector<int32_t>& genderCodes);

// The court board's rule, which decides the type a tile shows: a complete
// court only, every player of a known gender ("1" a man, "2" a woman): two
// of one gender a single, four of one gender a double, two and two a mix.
// Anything else, the odd players' court among it, has no kind yet.
MatchKind kindForBoard(const QStringList& genders);

// The fairness report's rule, which decides what a player is counted as
// having played: two players a single (the odd players' court too), four a
// mix when two are men ("1") and two women ("2"), else a double; one or
// three players no kind. A name not in the team has an empty gender.
MatchKind kindForFairness(const QStringList& genders);

// The kind as the program writes it: "Single", "Double", "Mix",
// "Oversidder" for the odd players' court, and empty for none.
QString matchKindText(MatchKind kind);

} // namespace kv
