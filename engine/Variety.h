#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/RoundGenerator.h"
#include "evening/Evening.h"
#include "ranking/MatchHistory.h"
#include "toolkit/Random.h"

// Variety of the draw: who has played with and against whom, and a round
// rearranged so that it repeats as few of those meetings as it can.
namespace kv::variety {

// One court as played: the names on each side (one for a single).
struct Meeting {
    QStringList sideA, sideB;
};

// The courts of the rounds that hold a name on each side.
std::vector<Meeting> meetingsOf(const std::vector<EveningRound>& rounds);
// The matches of an evening of the match list.
std::vector<Meeting> meetingsOf(const history::Evening& evening);

// How often each pair of names met, as partners and as opponents.
class PairCounts {
public:
    void add(const Meeting& meeting);
    void add(const std::vector<Meeting>& meetings);
    int partners(const QString& a, const QString& b) const { return partners_.value(key(a, b)); }
    int opponents(const QString& a, const QString& b) const { return opponents_.value(key(a, b)); }
    // Meetings beyond the first of each pair: as partners, as opponents.
    int partnerRepeats() const;
    int opponentRepeats() const;
    // The same for the pairs that hold `name`.
    int partnerRepeats(const QString& name) const;
    int opponentRepeats(const QString& name) const;

private:
    static QString key(const QString& a, const QString& b);
    static int repeats(const QHash<QString, int>& counts, const QString& name);
    QHash<QString, int> partners_, opponents_;
};

// Sets the input's pair records from the meetings of this evening and of the
// team's last evening, by the players' names; pairs that never met get none.
void setPairRecords(generation::RoundInput& in, const PairCounts& tonight, const PairCounts& before);

} // namespace kv::variety

namespace kv::generation {

class Team;

// Weights of the rearrangement: a partner met again costs more than an
// opponent met again, this evening more than the last one; a court's gap
// between the sides' rank sums (the rank check's measure) costs by its size.
inline constexpr double PartnerTonightCost = 60;
inline constexpr double PartnerBeforeCost = 3;
inline constexpr double OpponentTonightCost = 15;
inline constexpr double OpponentBeforeCost = 1;
inline constexpr double RankGapCost = 4;
// A player moved from the double the draw gave him to a mix, or back.
inline constexpr double KindChangeCost = 8;
// Successful attempts a varied round chooses among, and what a player who
// sits out again after sitting out the previous round adds to one.
inline constexpr int VarietyCandidates = 16;
inline constexpr double SitOutAgainCost = 100;

// Rearranges the courts of the result's plan: players of one gender swap
// places on courts of the same kind (singles, doubles, mixed), on another
// court or on their own (new sides), and between a double and a mix where
// both wished some of the other kind (at a cost, so that it happens only
// where it spares meetings), while that lowers the cost of the round's
// meetings and, with the rank check on, of its sides' gaps. Every court
// keeps its kind, the sit-outs stay, a side of preferred partners stays
// together, and the activities follow the players moved. Throws nothing:
// cells that are no number count as no rank, no partner and no wish.
// Returns the cost of the round it leaves.
double improveVariety(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result);

// The round of a successful attempt in the result, rearranged, or the best
// rearranged of a few more attempts (who plays which kind differs between
// them): the one whose meetings, gaps and sit-outs again cost least.
// Attempts that fail are passed over; one that meets a cell that is no
// number ends the choice. Returns the cost of the round kept.
double variedRound(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result, bool fair);

} // namespace kv::generation
