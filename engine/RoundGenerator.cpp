#include "RoundGenerator.h"

#include <cmath>

#include "engine/RoundAttempt.h"
#include "toolkit/Convert.h"

namespace kv::generation {

namespace {

// Courts the rank check compares: those of the engine's diagnostic grid.
constexpr int RankCheckedCourts = 11;

// Compares the two sides of every checked court, each rank scaled by the
// size of the player's gender group in the team; an uneven court asks for a
// regeneration with probability 1/3. A player of another gender code than 1
// or 2, or of a gender the team had none of when loaded, adds nothing.
bool unevenCourt(const Team& team, const Baneplan& plan, const std::array<int32_t, 3>& genderCounts, tk::Random& random)
{
    for (int c = 1; c <= RankCheckedCourts; ++c) {
        float a = 0, b = 0;
        for (int j = 1; j <= 4; ++j) {
            const int nr = plan[c][j];
            if (nr == 0)
                continue;
            const PlayerCells& p = team.cells(nr);
            const int32_t rank = tk::StrToInt(p.rank);
            const int32_t gender = tk::StrToInt(p.gender);
            if ((gender != 1 && gender != 2) || genderCounts[gender] <= 0)
                continue;
            float& side = j <= 2 ? a : b;
            side = static_cast<float>(static_cast<double>(side) + static_cast<double>(rank) / genderCounts[gender]);
        }
        if (std::abs(static_cast<double>(a) - static_cast<double>(b)) > 0.3 && random.below(3) == 1)
            return true;
    }
    return false;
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
            result.gaveUp = true;
            return;
        }
    }
}

} // namespace kv::generation
