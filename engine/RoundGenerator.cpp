#include "RoundGenerator.h"

#include <cmath>

#include "engine/RoundAttempt.h"
#include "engine/RoundCompletion.h"
#include "engine/Variety.h"
#include "toolkit/Convert.h"

namespace kv::generation {

namespace {

// Courts the rank check compares: those of the engine's diagnostic grid.
constexpr int RankCheckedCourts = 11;
// A court whose sides differ more than this is uneven.
constexpr double RankTolerance = 0.3;

// Compares the two sides of every checked court, each rank scaled by the
// size of the player's gender group in the team; an uneven court asks for a
// regeneration with probability 1/3. A player of another gender code than 1
// or 2, or of a gender the team had none of when loaded, adds nothing.
bool unevenCourt(const Team& team, const Baneplan& plan, const std::array<int32_t, 3>& genderCounts, tk::Random& random)
{
    for (int c = 1; c <= RankCheckedCourts; ++c)
        if (rankGap(team, plan[c], genderCounts) > RankTolerance && random.below(3) == 1)
            return true;
    return false;
}

// The attempts have failed too often: a search completes the round where one
// exists; otherwise nothing of the attempts is kept. Either way no
// regeneration follows: the search weighed the ranks itself, and a new draw
// of players who make no round would fail again.
void giveUpOrComplete(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result)
{
    if (input.complete && completeRound(input, team, random, result)) {
        result.completed = true;
        result.regenerate = false;
        if (input.variety)
            improveVariety(input, team, random, result);
        return;
    }
    result.gaveUp = true;
    result.regenerate = false;
    if (!input.complete)
        return;
    result.plan = {};
    result.sitOuts.clear();
    result.activities = input.current;
}

} // namespace

void generateRound(const RoundInput& input, tk::Random& random, RoundResult& result)
{
    result = RoundResult {};
    result.activities = input.current;
    result.failures = input.failures;
    result.useRank = input.useRank;
    // The team is read once: nothing changes it between the attempts.
    Team team;
    result.refused = team.load(input);
    if (!result.refused.isEmpty())
        return;
    int stuck = 0;
    for (;;) {
        ++result.attempts;
        const bool fair = input.fairSitOuts && stuck < FairUntilStuck
            && result.failures < FailuresBeforeGivingUp - FairYieldsBeforeGivingUp;
        Attempt attempt(input, team, random, result, fair);
        const int passes = attempt.run();
        stuck += attempt.stuck();
        if (input.variety && passes <= PassesKept)
            variedRound(input, team, random, result, fair);
        result.passes.push_back(passes);
        result.finishedPlan = result.plan;
        if (result.useRank && unevenCourt(team, result.plan, input.genderCounts, random)) {
            result.regenerate = true;
            result.debugLines.append(QStringLiteral("RankError"));
        }
        if (passes <= PassesKept)
            return;
        ++result.failures;
        if (result.failures > 100 - 2 * (result.men + result.women))
            result.useRank = false;
        if (result.failures > FailuresBeforeGivingUp) {
            giveUpOrComplete(input, team, random, result);
            return;
        }
    }
}

} // namespace kv::generation
