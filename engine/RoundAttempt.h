#pragma once
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/UKVMain.h"
#include "toolkit/Random.h"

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
// Repeat percentage of every sit-out draw.
inline constexpr int SitOutRepeatPercent = 5;

// A rejection loop that has missed this often (or that has few players left
// to find) draws its outcome directly, with the probabilities the loop would
// give it: no loop runs without end, and the odds stay those of the loop.
inline constexpr int DirectDrawAfter = 16;

enum class Act : uint8_t { None, Oversidder, Single, Double, Mix };
const QString& activityText(Act a);
Act activityCode(const QString& text);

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

// Pools, and the share (columns 2-4) and partner columns (5-6) by index.
enum Gender { Men = 0, Women = 1 };
enum Share { ShareS = 0, ShareD = 1, ShareM = 2 };
enum Partner { PartnerD = 0, PartnerM = 1 };

// The active players of a generation, in pools by gender, as the check list,
// the player table and the previous round describe them. Read once per
// generation and shared by its attempts: nothing can change in between.
class Team {
public:
    // A number cell of the player table; a bad one raises its conversion
    // error when an attempt uses it.
    struct Number {
        int32_t value = 0;
        bool ok = false;
    };
    struct Member {
        int nr = 0; // player number (table row)
        bool her = false; // column 3 holds "%Double"
        Act prev = Act::None;
        std::array<Number, 3> share;
        std::array<Number, 2> partner;
    };
    struct Pool {
        int count = 0;
        std::array<Member, MaxPulje + 1> m; // positions 1..count
    };

    // Reads the team. Returns why no generation can run (more players or
    // courts than the pools and the court plan hold), or an empty text.
    QString load(TFKVmain& engine);

    const Pool& pool(Gender g) const { return pools_[g]; }
    int size() const { return pools_[Men].count + pools_[Women].count; }

private:
    std::array<Pool, 2> pools_;
};

// One generation attempt: odd players, sit-outs, and the pass loop with its
// singles, doubles and mixed doubles. Writes the engine's court plan, sit-out
// memo, activity arrays and counts of active men and women.
class Attempt {
public:
    Attempt(TFKVmain& engine, const Team& team);
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    // Runs the attempt; returns the passes used, PassesFailed when it ran
    // out of passes or a draw could never succeed. A cell that is no number
    // throws when it is read; what was placed until then stays.
    int run();

private:
    // What ends a repeated draw.
    enum class Until : uint8_t { Unplaced, ShareThenUnplaced, UnplacedThenShare };

    const Team::Member& member(Gender g, int k) const { return team_.pool(g).m[k]; }
    int count(Gender g) const { return team_.pool(g).count; }
    int unplaced(Gender g) const { return count(g) - placedCount_[g]; }
    int placedTotal() const { return placedCount_[Men] + placedCount_[Women]; }
    int32_t shareOf(Gender g, int k, Share s) const;
    int32_t partnerOf(Gender g, int k, Partner p) const;
    bool shareTest(Gender g, int k, Share s);
    int drawOnce(Gender g, Act act, int32_t percent);
    int find(Gender g, Act act, int32_t percent);
    int drawUntil(Gender g, Act act, int32_t percent, Until until, Share s, bool her);
    void logHer(Gender g, int k);
    void place(Gender g, int k, Act act);
    void sitOut(Gender g, int k);
    void single(Gender g);
    void courtOfFour(Gender first, Gender second, Act act);
    int preferredPartner(Gender first, int k, Gender second, Partner p) const;

    TFKVmain& e_;
    const Team& team_;
    const tk::StringGrid& table_;
    tk::Random& random_;
    std::array<AktivitetListe*, 2> akt_;
    std::array<std::array<bool, MaxPulje + 1>, 2> placed_ {};
    std::array<int, 2> placedCount_ {};
    int n_ = 0;
    int baner_ = 0;
    int used_ = 0;
    int singles_ = 0;
    int antalSingler_ = 0;
    bool stuck_ = false;
};

} // namespace kv::generation
