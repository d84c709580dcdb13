#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/RoundPlan.h"
#include "toolkit/Random.h"

// The round generator on plain values: the checked players' cells, the
// previous round and the settings in; the court plan, sit-outs, activities
// and the diagnostic lines out. The engine screen reads and shows them.
namespace kv::generation {

// An attempt that needs more passes than this counts as failed.
inline constexpr int PassesKept = 50;
// The pass loop stops after this many passes.
inline constexpr int PassLimit = 100;
// Pass count recorded for an attempt that ran out of passes or met a draw
// that can never succeed.
inline constexpr int PassesFailed = PassLimit + 1;
// A generation gives up after this many failed attempts.
inline constexpr int FailuresBeforeGivingUp = 50;
// Fair sit-outs give way to the ordinary draw of the sit-outs
// - once this many attempts of a generation met a draw that could never
//   succeed (nobody left who passes the share test): the players they left
//   to play include one no court can take, who must get his chance to sit out;
inline constexpr int FairUntilStuck = 10;
// - for the last this many attempts before the generation would give up: a
//   round made a little less fairly is better than none.
inline constexpr int FairYieldsBeforeGivingUp = 10;

// Pools and activity lists by gender.
enum Gender { Men = 0, Women = 1 };

// One checked player: his row of the player table, cells as typed. A number
// cell that is no number raises its conversion error only when it is used.
struct PlayerCells {
    int nr = 0; // player number (table row); only 1..255 fit a court
    QString name;
    std::array<QString, 3> shares; // %S, %D, %M; "%Double" as %D is logged as "HER"
    std::array<QString, 2> partners; // numbers of the preferred double and mixed partners
    QString gender; // "1" is a man, any other text a woman
    QString rank;
};

// What fair sit-outs weigh for one checked player.
struct SitOutRecord {
    int evening = 0; // rounds he sat out this evening, the round being generated not counted
    int season = 0; // sit-outs he owes from the team's match list, in tenths
    // Who deserves to sit out, the smaller first: fewest sit-outs this
    // evening, then most sit-outs owed from the season.
    std::pair<int, int> claim() const { return { evening, -season }; }
};

// How often two checked players met, for the variety of the draw: as
// partners (one side of a court) and as opponents, this evening and on the
// team's last evening in the match list.
struct PairRecord {
    int first = 0, second = 0; // indexes of `RoundInput::players`
    int partnersTonight = 0, opponentsTonight = 0;
    int partnersBefore = 0, opponentsBefore = 0;
};

// Everything a generation reads.
struct RoundInput {
    std::vector<PlayerCells> players; // the checked players, in check-list order
    std::array<AktivitetListe, 2> previous; // previous round, by pool position
    std::array<AktivitetListe, 2> current; // entries of players not placed are kept
    int courts = 6;
    int randomValue = 100; // share tests draw 0..randomValue-1
    int32_t repeatPercent = 0;
    bool usePreferred = true;
    bool useRank = true;
    std::array<int32_t, 3> genderCounts {}; // men (1) and women (2) of the loaded team: rank scale
    int16_t failures = 0; // failed attempts since the last publishing
    // Fair sit-outs: who sits out is who has sat out least this evening,
    // then who owes most sit-outs from the season; the draw decides only among
    // equals. Records by index of `players`; a missing one counts as 0.
    bool fairSitOuts = false;
    std::vector<SitOutRecord> sitOutRecords;
    // Variety: the round made is rearranged among players of one gender and
    // one kind of court, so that it repeats fewer partners and opponents of
    // the records (preferred partners stay together) and, with the rank
    // check on, its sides are even.
    bool variety = false;
    std::vector<PairRecord> pairRecords;
    // Where the attempts would give up but a round exists, a search completes
    // it (off only to measure the attempts alone).
    bool complete = true;
};

// What a generation produced, filled in as it goes: after a conversion error
// it holds what was placed until then.
struct RoundResult {
    QString refused; // why no attempt could run (too many players or courts)
    int attempts = 0; // attempts started
    std::vector<int> passes; // of each finished attempt; PassesFailed when it ran out or got stuck
    Baneplan plan {}; // courts of the latest attempt
    Baneplan finishedPlan {}; // courts of the latest finished attempt (the diagnostic grid)
    std::array<AktivitetListe, 2> activities; // the current ones, rewritten for placed players
    QStringList sitOuts; // names, in the order chosen
    QStringList debugLines; // "HER" and "RankError", in order
    int men = 0, women = 0; // active players
    bool regenerate = false; // a rank check found an uneven court
    bool gaveUp = false; // failures passed FailuresBeforeGivingUp and no round exists
    QString noRound; // with gaveUp: why, in one Danish line
    bool completed = false; // the failures passed FailuresBeforeGivingUp and a search made the round
    int16_t failures = 0;
    bool useRank = true; // switched off by many failures
};

// Runs attempts until one needs at most PassesKept passes or the failures
// pass FailuresBeforeGivingUp; a failed attempt is followed at once by a new
// one. Past the failures the round is completed by a search when one exists;
// otherwise the generation gives up and its result holds no court and no
// sit-out. Throws tk::ConvertError for a cell that is no number where it is
// used.
void generateRound(const RoundInput& input, tk::Random& random, RoundResult& result);

} // namespace kv::generation
