#include "RoundAttempt.h"

#include <climits>

#include "engine/RoundDraws.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"

namespace kv::generation {

const QString& activityText(Act a)
{
    static const QString texts[] = { QString(), QStringLiteral("Oversidder"), QStringLiteral("Single"),
        QStringLiteral("Double"), QStringLiteral("Mix") };
    return texts[static_cast<int>(a)];
}

Act activityCode(const QString& s)
{
    for (Act a : { Act::Oversidder, Act::Single, Act::Double, Act::Mix })
        if (s == activityText(a))
            return a;
    return Act::None;
}

QString Team::load(const RoundInput& input)
{
    if (input.courts > MaxBaner)
        return QStringLiteral("Der kan højst genereres %1 baner ad gangen").arg(MaxBaner);
    int men = 0, women = 0;
    for (const PlayerCells& p : input.players) {
        if (p.nr < 1 || p.nr > MaxSpillerNr)
            return QStringLiteral("Kun spillere nr. 1 til %1 kan placeres på en bane").arg(MaxSpillerNr);
        ++(p.gender == u"1" ? men : women);
    }
    if (men > MaxPulje || women > MaxPulje)
        return QStringLiteral("Der kan højst deltage %1 herrer og %1 damer i en runde").arg(MaxPulje);

    const QString her = QStringLiteral("%Double");
    pools_[Men].count = pools_[Women].count = 0;
    byNr_.fill(nullptr);
    for (size_t i = 0; i < input.players.size(); ++i) {
        const PlayerCells& p = input.players[i];
        const Gender g = p.gender == u"1" ? Men : Women;
        Pool& pool = pools_[g];
        Member& m = pool.m[++pool.count];
        m = Member {};
        m.nr = p.nr;
        m.cells = &p;
        m.her = p.shares[ShareD] == her;
        for (int s = 0; s < 3; ++s)
            m.share[s].ok = tk::TryStrToInt(p.shares[s], m.share[s].value);
        for (int q = 0; q < 2; ++q)
            m.partner[q].ok = tk::TryStrToInt(p.partners[q], m.partner[q].value);
        m.prev = activityCode(input.previous[g][pool.count]);
        if (input.fairSitOuts && i < input.sitOutRecords.size())
            m.record = input.sitOutRecords[i];
        byNr_[p.nr] = &p;
    }
    return {};
}

Attempt::Attempt(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result, bool fair)
    : in_(input)
    , team_(team)
    , random_(random)
    , out_(result)
    , fair_(fair)
{
}

int32_t Attempt::shareOf(Gender g, int k, Share s) const
{
    const Team::Member& m = member(g, k);
    if (!m.share[s].ok)
        throw tk::ConvertError::notAnInteger(m.cells->shares[s]);
    return m.share[s].value;
}

int32_t Attempt::partnerOf(Gender g, int k, Partner p) const
{
    const Team::Member& m = member(g, k);
    if (!m.partner[p].ok)
        throw tk::ConvertError::notAnInteger(m.cells->partners[p]);
    return m.partner[p].value;
}

bool Attempt::shareTest(Gender g, int k, Share s)
{
    const int32_t share = shareOf(g, k, s);
    return passesShare(random_, share, in_.randomValue);
}

// One round of FindHSpiller's loop: a position, or 0 when the repeat rule
// turned the drawn player down.
int Attempt::drawOnce(Gender g, Act act, int32_t percent)
{
    const Team::Pool& p = team_.pool(g);
    if (p.count <= 0)
        return 0;
    const int k = random_.below(p.count) + 1;
    if (p.m[k].prev != act || random_.below(100) <= percent)
        return k;
    return 0;
}

int Attempt::find(Gender g, Act act, int32_t percent)
{
    const Team::Pool& p = team_.pool(g);
    return drawPosition(random_, p.count, percent, [&](int k) { return p.m[k].prev == act; });
}

void Attempt::logHer(Gender g, int k)
{
    if (member(g, k).her)
        out_.debugLines.append(QStringLiteral("HER"));
}

// Draws until a drawn player ends the draw (see Until). After a few misses
// the outcome is drawn directly, with the probabilities the loop would give
// it; 0 when no draw can ever end it (nobody left who can pass).
int Attempt::drawUntil(Gender g, Act act, int32_t percent, Until until, Share s, bool her)
{
    const std::array<bool, MaxPulje + 1>& placed = placed_[g];
    // With few players left a direct draw is cheaper than the loop.
    const int tries = 4 * unplaced(g) >= count(g) ? DirectDrawAfter : 0;
    for (int i = 0; i < tries; ++i) {
        const int k = drawOnce(g, act, percent);
        if (k == 0)
            continue;
        if (her)
            logHer(g, k);
        const bool ends = until == Until::Unplaced ? !placed[k]
            : until == Until::ShareThenUnplaced    ? shareTest(g, k, s) && !placed[k]
                                                   : !placed[k] && shareTest(g, k, s);
        if (ends)
            return k;
    }

    // Weight of each position, on one scale: drawn (1/count) x kept by the
    // repeat rule (A/100) x ends the draw (share test S/R, or 1 where the
    // bad share cell would raise its error when read).
    const int rv = std::max<int>(in_.randomValue, 1);
    auto weight = [&](int k) -> int64_t {
        const Team::Member& m = member(g, k);
        const int64_t a = m.prev == act ? repeatWeight(percent) : 100;
        if (until == Until::Unplaced)
            return placed[k] ? 0 : a;
        if (!m.share[s].ok)
            return until == Until::UnplacedThenShare && placed[k] ? 0 : a * rv;
        return placed[k] ? 0 : a * std::clamp<int64_t>(m.share[s].value, 0, rv);
    };
    const int k = pickWeighted(random_, count(g), weight);
    if (k == 0)
        return 0;
    if (her)
        logHer(g, k);
    if (until != Until::Unplaced)
        shareOf(g, k, s); // a bad cell raises its error here
    return k;
}

void Attempt::place(Gender g, int k, Act act)
{
    placed_[g][k] = true;
    out_.activities[g][k] = activityText(act);
    ++placedCount_[g];
}

void Attempt::sitOut(Gender g, int k)
{
    place(g, k, Act::Oversidder);
    out_.sitOuts.append(member(g, k).cells->name);
}

void Attempt::single(Gender g)
{
    if (used_ >= baner_ || unplaced(g) <= 0)
        return;
    if (antalSingler_ - singles_ == 1 && n_ - placedTotal() == 4)
        return;
    const int k = find(g, Act::Single, in_.repeatPercent);
    if (k == 0 || placed_[g][k] || !shareTest(g, k, ShareS))
        return;
    const int c = ++used_;
    out_.plan[c][1] = static_cast<uint8_t>(member(g, k).nr);
    place(g, k, Act::Single);
    const int o = drawUntil(g, Act::Single, in_.repeatPercent, Until::ShareThenUnplaced, ShareS, false);
    if (o == 0) {
        stuck_ = true;
        return;
    }
    out_.plan[c][3] = static_cast<uint8_t>(member(g, o).nr);
    place(g, o, Act::Single);
    ++singles_;
}

// With preferences on: the first unplaced player of the partner gender's pool
// whose number the drawn player names; 0 when there is none.
int Attempt::preferredPartner(Gender first, int k, Gender second, Partner which) const
{
    if (!in_.usePreferred)
        return 0;
    const int32_t nr = partnerOf(first, k, which);
    const Team::Pool& p = team_.pool(second);
    for (int j = 1; j <= p.count; ++j)
        if (p.m[j].nr == nr && !placed_[second][j])
            return j;
    return 0;
}

// A double of men or women, or a mixed double from a man or a woman: the
// first gender takes places 1 and 3, the partner gender places 2 and 4.
void Attempt::courtOfFour(Gender first, Gender second, Act act)
{
    const bool mix = act == Act::Mix;
    const Share s = mix ? ShareM : ShareD;
    const Partner which = mix ? PartnerM : PartnerD;
    const int32_t percent = in_.repeatPercent;
    // "HER" for every draw of a double of women, places 1-3 of one of men.
    const bool herFirst = !mix;
    const bool herSecond = !mix && first == Women;

    const int k = find(first, act, percent);
    if (k == 0)
        return;
    if (herFirst)
        logHer(first, k);
    if (placed_[first][k] || !shareTest(first, k, s))
        return;
    const int c = ++used_;
    auto& court = out_.plan[c];
    court[1] = static_cast<uint8_t>(member(first, k).nr);
    place(first, k, act);

    int partner = preferredPartner(first, k, second, which);
    if (partner == 0)
        partner = drawUntil(second, act, percent, Until::ShareThenUnplaced, s, herFirst);
    if (partner == 0) {
        stuck_ = true;
        return;
    }
    court[2] = static_cast<uint8_t>(member(second, partner).nr);
    place(second, partner, act);

    const int o = drawUntil(first, act, percent, Until::UnplacedThenShare, s, herFirst);
    if (o == 0) {
        stuck_ = true;
        return;
    }
    court[3] = static_cast<uint8_t>(member(first, o).nr);
    place(first, o, act);

    partner = preferredPartner(first, o, second, which);
    if (partner == 0)
        partner = drawUntil(second, act, percent, Until::ShareThenUnplaced, s, herSecond);
    if (partner == 0) {
        stuck_ = true;
        return;
    }
    court[4] = static_cast<uint8_t>(member(second, partner).nr);
    place(second, partner, act);
}

Attempt::Claim Attempt::claim(Gender g, int k) const
{
    return member(g, k).record.claim();
}

// The two best claims among the unplaced players of g, the better first; a
// missing second repeats the first.
std::array<Attempt::Claim, 2> Attempt::bestClaims(Gender g) const
{
    constexpr Claim none { INT_MAX, INT_MAX };
    std::array<Claim, 2> best { none, none };
    for (int k = 1; k <= count(g); ++k) {
        if (placed_[g][k])
            continue;
        const Claim c = claim(g, k);
        if (c < best[0])
            best = { c, best[0] };
        else if (c < best[1])
            best[1] = c;
    }
    if (best[1] == none)
        best[1] = best[0];
    return best;
}

// The unplaced player of g with the best claim to sit out; among equal
// claims the sit-out draw decides, its repeat rule included. 0 when nobody
// of g is unplaced.
int Attempt::fairSitOut(Gender g)
{
    const Claim best = bestClaims(g)[0];
    return pickWeighted(random_, count(g), [&](int k) -> int64_t {
        if (placed_[g][k] || claim(g, k) != best)
            return 0;
        return member(g, k).prev == Act::Oversidder ? repeatWeight(SitOutRepeatPercent) : 100;
    });
}

// How the next two sit-outs of g claim their turn: the pair's sit-outs this
// evening, the second-best before the best, so that nobody sits out twice
// while a player of the other gender has not sat out at all; the players of
// g still waiting at the lowest count; the pair's sit-outs owed from the
// season.
Attempt::PairClaim Attempt::pairClaim(Gender g) const
{
    const auto best = bestClaims(g);
    int waiting = 0;
    for (int k = 1; k <= count(g); ++k)
        if (!placed_[g][k] && claim(g, k).first == best[0].first)
            ++waiting;
    return { { best[1].first, best[0].first }, waiting, { best[1].second, best[0].second } };
}

// The gender of the next two sit-outs for lack of room. The evening first.
// Then the genders take their turns side by side, the larger share still
// waiting first, so that neither runs dry while its odd player must sit out
// every round, and no round takes a whole gender off the courts; but while
// either may give two and keep enough waiting, the season decides: the odd
// players' rule tilts an evening towards the smaller gender, and the season
// evens that out. A coin between equal claims.
Gender Attempt::fairGender()
{
    const PairClaim men = pairClaim(Men), women = pairClaim(Women);
    if (men.evening != women.evening)
        return men.evening < women.evening ? Men : Women;
    // waiting / count against the other's, on one scale.
    const int64_t menShare = int64_t(men.waiting) * count(Women), womenShare = int64_t(women.waiting) * count(Men);
    // g may give two if its odd player can go on sitting out one a round
    // until the other gender, taking every sit-out for lack of room, has
    // had its turn.
    auto mayGive = [&](Gender g, const PairClaim& c, const PairClaim& other) {
        const int otherGives = count(g == Men ? Women : Men) % 2 + roomSitOuts_;
        const int rounds = (other.waiting + otherGives - 1) / otherGives;
        return c.waiting - 2 >= (count(g) % 2) * rounds;
    };
    if (men.season != women.season && mayGive(Men, men, women) && mayGive(Women, women, men))
        return men.season < women.season ? Men : Women;
    if (menShare != womenShare)
        return menShare > womenShare ? Men : Women;
    if (men.season != women.season)
        return men.season < women.season ? Men : Women;
    return random_.below(2) == 0 ? Men : Women;
}

int Attempt::run()
{
    // Setup.
    out_.sitOuts.clear();
    for (auto& court : out_.plan)
        court.fill(0);
    out_.men = count(Men);
    out_.women = count(Women);
    n_ = team_.size();
    baner_ = in_.courts;
    antalSingler_ = std::max(0, baner_ - (n_ - 2 * baner_) / 2);

    // Odd players. Two who will share a court do not sit out: they are
    // drawn, fair sit-outs or not.
    const bool sharedCourt = count(Men) % 2 == 1 && count(Women) % 2 == 1 && n_ <= 4 * baner_ - 2;
    auto oddOne = [&](Gender g) {
        return fair_ && !sharedCourt
            ? fairSitOut(g)
            : drawUntil(g, Act::Oversidder, SitOutRepeatPercent, Until::Unplaced, ShareS, false);
    };
    int oddMan = 0, oddWoman = 0;
    if (count(Men) % 2 == 1) {
        oddMan = oddOne(Men);
        if (oddMan == 0)
            return PassesFailed;
        sitOut(Men, oddMan);
    }
    if (count(Women) % 2 == 1) {
        oddWoman = oddOne(Women);
        if (oddWoman == 0)
            return PassesFailed;
        sitOut(Women, oddWoman);
    }
    if (sharedCourt) {
        used_ = 1;
        singles_ = 1;
        out_.plan[1][1] = static_cast<uint8_t>(member(Men, oddMan).nr);
        out_.plan[1][3] = static_cast<uint8_t>(member(Women, oddWoman).nr);
        out_.sitOuts.removeLast();
        out_.sitOuts.removeLast();
    }
    int remaining = n_ - placedTotal();
    if (placedCount_[Men] == 1 && placedCount_[Women] == 1 && antalSingler_ == 0 && remaining < 4 * baner_)
        antalSingler_ = 1;

    // Sit-outs for lack of room: two of one gender at a time.
    roomSitOuts_ = std::max(2, remaining - 4 * (baner_ - used_));
    while (4 * (baner_ - used_) < remaining) {
        Gender g;
        if (unplaced(Women) == 0)
            g = Men;
        else if (unplaced(Men) == 0)
            g = Women;
        else if (fair_)
            g = fairGender();
        else
            g = random_.below(2) == 0 ? Men : Women;
        for (int i = 0; i < 2 && unplaced(g) > 0; ++i) {
            const int k = fair_ ? fairSitOut(g)
                                : drawUntil(g, Act::Oversidder, SitOutRepeatPercent, Until::Unplaced, ShareS, false);
            if (k == 0)
                return PassesFailed;
            sitOut(g, k);
            --remaining;
        }
    }

    // Pass loop.
    int passes = 0;
    while (placedTotal() < n_) {
        if (++passes > PassLimit)
            break;
        if (singles_ < antalSingler_ && placedTotal() < n_) {
            single(Men);
            if (!stuck_ && singles_ < antalSingler_)
                single(Women);
        }
        if (!stuck_ && used_ < baner_ && unplaced(Men) >= 4)
            courtOfFour(Men, Men, Act::Double);
        if (!stuck_ && used_ < baner_ && unplaced(Women) >= 4)
            courtOfFour(Women, Women, Act::Double);
        if (!stuck_ && used_ < baner_ && unplaced(Men) >= 2 && unplaced(Women) >= 2) {
            if (random_.below(2) == 0)
                courtOfFour(Men, Women, Act::Mix);
            else
                courtOfFour(Women, Men, Act::Mix);
        }
        if (stuck_)
            return PassesFailed;
    }
    return passes > PassLimit ? PassesFailed : passes;
}

} // namespace kv::generation
