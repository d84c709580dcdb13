#pragma once
#include <algorithm>
#include <cstdint>

#include "engine/RoundPlan.h"
#include "toolkit/Random.h"

namespace kv::generation {

// A rejection loop that has missed this often (or that has few players left
// to find) draws its outcome directly, with the probabilities the loop would
// give it: no loop runs without end, and the odds stay those of the loop.
inline constexpr int DirectDrawAfter = 16;

// A player with share `share` passes when share >= r + 1, r random
// 0..randomValue-1 (r is 0 when randomValue <= 0).
inline bool passesShare(tk::Random& random, int32_t share, int randomValue)
{
    return int64_t(share) >= int64_t(random.below(randomValue)) + 1;
}

// Chance (out of 100) that the repeat rule accepts a player drawn for the
// activity he had in the previous round.
inline int repeatWeight(int32_t percent)
{
    return percent >= 99 ? 100 : percent < 0 ? 0 : percent + 1;
}

// Picks k in 1..count with probability weight(k) / total weight; 0 when
// every weight is 0. Totals stay below 50 x 100 x 32767.
template <class Weight> int pickWeighted(tk::Random& random, int count, Weight weight)
{
    int64_t total = 0;
    for (int k = 1; k <= count; ++k)
        total += weight(k);
    if (total <= 0)
        return 0;
    int64_t r = random.below(static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    for (int k = 1; k <= count; ++k) {
        r -= weight(k);
        if (r < 0)
            return k;
    }
    return count;
}

// The draw of FindHSpiller / FindDSpiller: a position 1..count (at most 60)
// chosen at random; one whose previous activity equals the requested one is
// kept only when random 0..99 <= percent, else the draw starts again.
// Returns 0 when no position can ever be kept (a negative percentage and
// everybody had the activity).
template <class IsRepeat> int drawPosition(tk::Random& random, int count, int32_t percent, IsRepeat isRepeat)
{
    count = std::min(count, MaxAktivitet);
    for (int i = 0; i < DirectDrawAfter; ++i) {
        const int k = random.below(count) + 1;
        if (!isRepeat(k) || random.below(100) <= percent)
            return k;
    }
    return pickWeighted(random, std::max(count, 1), [&](int k) { return isRepeat(k) ? repeatWeight(percent) : 100; });
}

} // namespace kv::generation
