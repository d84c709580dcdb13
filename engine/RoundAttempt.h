#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

#include "engine/RoundGenerator.h"

// One generation attempt and the team it draws from.
namespace kv::generation {

// Repeat percentage of every sit-out draw.
inline constexpr int SitOutRepeatPercent = 5;
// A player number fits a court place (8 bits).
inline constexpr int MaxSpillerNr = 255;

enum class Act : uint8_t { None, Oversidder, Single, Double, Mix };
const QString& activityText(Act a);
Act activityCode(const QString& text);

// The share (columns 2-4) and partner columns (5-6) by index.
enum Share { ShareS = 0, ShareD = 1, ShareM = 2 };
enum Partner { PartnerD = 0, PartnerM = 1 };

// The active players of a generation, in pools by gender. Read once per
// generation and shared by its attempts: nothing can change in between.
class Team {
public:
    // A number cell; a bad one raises its conversion error when used.
    struct Number {
        int32_t value = 0;
        bool ok = false;
    };
    struct Member {
        int nr = 0; // player number (table row)
        const PlayerCells* cells = nullptr;
        bool her = false; // "%Double" as share of doubles
        Act prev = Act::None;
        std::array<Number, 3> share;
        std::array<Number, 2> partner;
        SitOutRecord record; // weighed by fair sit-outs only
    };
    struct Pool {
        int count = 0;
        std::array<Member, MaxPulje + 1> m; // positions 1..count
    };

    // Reads the team. Returns why no generation can run (more players or
    // courts than the pools and the court plan hold), or an empty text.
    QString load(const RoundInput& input);

    const Pool& pool(Gender g) const { return pools_[g]; }
    int size() const { return pools_[Men].count + pools_[Women].count; }
    // The cells of player number `nr`, one of the team.
    const PlayerCells& cells(int nr) const { return *byNr_[nr]; }

private:
    std::array<Pool, 2> pools_;
    std::array<const PlayerCells*, MaxSpillerNr + 1> byNr_ {};
};

// One generation attempt: odd players, sit-outs, and the pass loop with its
// singles, doubles and mixed doubles. Writes the result's court plan,
// sit-outs, activities, debug lines and counts of active men and women.
class Attempt {
public:
    // fair: who sits out is chosen by the players' sit-out records
    // (RoundInput::fairSitOuts) instead of drawn.
    Attempt(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result, bool fair);
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;

    // Runs the attempt; returns the passes used, PassesFailed when it ran
    // out of passes or a draw could never succeed. A cell that is no number
    // throws when it is read; what was placed until then stays.
    int run();
    // Whether the attempt met a draw that could never succeed.
    bool stuck() const { return stuck_; }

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
    // Fair sit-outs.
    using Claim = std::pair<int, int>; // the smaller sits out first
    Claim claim(Gender g, int k) const;
    std::array<Claim, 2> bestClaims(Gender g) const;
    struct PairClaim {
        std::pair<int, int> evening; // the second-best's sit-outs, then the best's
        int waiting = 0;
        std::pair<int, int> season;
    };
    PairClaim pairClaim(Gender g) const;
    int roomSitOuts_ = 2; // this round's sit-outs for lack of room
    int fairSitOut(Gender g);
    Gender fairGender();

    const RoundInput& in_;
    const Team& team_;
    tk::Random& random_;
    RoundResult& out_;
    std::array<std::array<bool, MaxPulje + 1>, 2> placed_ {};
    std::array<int, 2> placedCount_ {};
    int n_ = 0;
    int baner_ = 0;
    int used_ = 0;
    int singles_ = 0;
    int antalSingler_ = 0;
    bool stuck_ = false;
    bool fair_ = false;
};

} // namespace kv::generation
