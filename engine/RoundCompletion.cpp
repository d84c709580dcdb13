/*
 * Builds one whole round directly from the players' wishes instead of by repeated drawing. The
 * active players are counted per gender by the set of kinds they want, and possibleShapes() lists
 * the mixes of courts and sit-outs those counts allow. Completion then picks one shape, gives the
 * players their places in it, groups them into courts and only at the end writes the result. The
 * test in fits() ties the steps together: it admits a shape, and it is repeated for each player
 * placed, so the rest can still be filled. When there is no shape, whyNoRound() repeats the search
 * with loosened wishes to find what to tell the user.
 */
#include "RoundCompletion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

#include "engine/RoundAttempt.h"
#include "engine/RoundDraws.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"

namespace kv::generation {

namespace {

// Places a gender fills: off the courts of play, single, double, mix.
enum Slot { Out = 0, SingleSlot = 1, DoubleSlot = 2, MixSlot = 3 };
// Indexed by Slot, so the order must follow that enum. Slot n also matches wish bit n - 1, which
// assign() relies on when it tests a player's mask.
constexpr std::array<Act, 4> SlotAct { Act::Oversidder, Act::Single, Act::Double, Act::Mix };
// Arrangements of the sides tried for the rank check.
constexpr int RankArrangements = 24;
// A court whose sides differ more than this fails the rank check.
constexpr double RankTolerance = 0.3;

// Hall's condition for one gender: every group of players who want only
// kinds within a set K fits into the places of K and the places off the
// courts. With as many places as players, the players then fill them all.
bool fits(const std::array<int, 8>& count, const std::array<int, 4>& places)
{
    // The counts must match exactly, not just fit: a spare place would mean a court with too few
    // players.
    int players = 0;
    for (int c : count)
        players += c;
    if (players != places[Out] + places[SingleSlot] + places[DoubleSlot] + places[MixSlot])
        return false;
    // Set 7 is left out because it holds everybody, and the equality above has settled that. Set 0
    // checks that those who want nothing fit off the courts. Example: three players want only
    // single, with 2 single places and none off the courts; for set 1, 3 > 2 fails.
    for (int kinds = 0; kinds < 7; ++kinds) {
        int confined = 0;
        // A player is confined to the set when his mask has no bit outside it. For single and
        // double (3), masks 0, 1, 2 and 3 count.
        for (int mask = 0; mask < 8; ++mask)
            if ((mask & ~kinds) == 0)
                confined += count[mask];
        int room = places[Out];
        if (kinds & WantsSingle)
            room += places[SingleSlot];
        if (kinds & WantsDouble)
            room += places[DoubleSlot];
        if (kinds & WantsMix)
            room += places[MixSlot];
        if (confined > room)
            return false;
    }
    return true;
}

// The places one gender has to fill, in Slot order. A mixed court counts 2 here because the other
// gender fills its other two places.
std::array<int, 4> placesOf(const RoundShape& s, Gender g)
{
    return { s.out[g], 2 * s.singles[g], 4 * s.doubles[g], 2 * s.mixed };
}

// The same number of players with no restriction: index 7 has all three wish bits set, so only
// head counts can then rule out a shape.
std::array<int, 8> allWanting(int players)
{
    std::array<int, 8> c {};
    c[7] = players;
    return c;
}

// Lists the kinds in Danish with "eller" before the last: 3 gives "single eller double", 7 gives
// "single, double eller mix", and 0 an empty text.
QString kindsText(int kinds)
{
    QStringList names;
    if (kinds & WantsSingle)
        names << QStringLiteral("single");
    if (kinds & WantsDouble)
        names << QStringLiteral("double");
    if (kinds & WantsMix)
        names << QStringLiteral("mix");
    if (names.size() <= 1)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" eller ") + last;
}

// Needs at least one name, since the last is taken with back(). Up to three are written out; five
// names become the first three followed by "og 2 andre".
QString namesText(const QStringList& names)
{
    constexpr int Shown = 3;
    if (names.size() == 1)
        return names.front();
    if (names.size() <= Shown)
        return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" og ") + names.back();
    return names.mid(0, Shown).join(QStringLiteral(", ")) + QStringLiteral(" og %1 andre").arg(names.size() - Shown);
}

// Each number picks its own singular or plural: 1, 4 and 1 give "(1 herre, 4 damer, 1 ledig
// bane)".
QString countsText(int men, int women, int courts)
{
    return QStringLiteral("(%1 %2, %3 %4, %5 %6)")
        .arg(men)
        .arg(men == 1 ? QStringLiteral("herre") : QStringLiteral("herrer"))
        .arg(women)
        .arg(women == 1 ? QStringLiteral("dame") : QStringLiteral("damer"))
        .arg(courts)
        .arg(courts == 1 ? QStringLiteral("ledig bane") : QStringLiteral("ledige baner"));
}

} // namespace

int Wishes::players(Gender g) const
{
    return std::accumulate(count[g].begin(), count[g].end(), 0);
}

// Sets bit s for each share above zero, so zero and negative shares both mean the kind is not
// wanted. A gender cell other than "1" counts as a woman.
Wishes wishesOf(const RoundInput& input)
{
    Wishes w;
    for (const PlayerCells& p : input.players) {
        int mask = 0;
        for (int s = 0; s < 3; ++s)
            if (tk::StrToInt(p.shares[s]) > 0)
                mask |= 1 << s;
        ++w.count[p.gender == u"1" ? Men : Women][mask];
    }
    return w;
}

// Sit-outs take no court, except the odd man and odd woman who share one.
int RoundShape::courts() const
{
    return (shared ? 1 : 0) + singles[Men] + singles[Women] + doubles[Men] + doubles[Women] + mixed;
}

// Tries the splits of players over sit-outs, mixed, doubles and singles, and keeps those both
// genders' wishes can fill. The number of sit-outs is fixed by the head counts, so wishes that
// don't fit give an empty list, not a shape with more people sitting out. With no players the
// result is one shape without courts.
std::vector<RoundShape> possibleShapes(const Wishes& wishes, int courts)
{
    std::vector<RoundShape> shapes;
    const int men = wishes.players(Men), women = wishes.players(Women);
    courts = std::max(courts, 0);
    const int oddMen = men % 2, oddWomen = women % 2;
    RoundShape base;
    // The odd man and odd woker get a court together only if everybody else still has room on the
    // others. With 5 men and 5 women, 3 courts allow it (10 <= 10); 2 courts don't (10 > 6), and
    // both sit out.
    base.shared = oddMen == 1 && oddWomen == 1 && men + women <= 4 * courts - 2;
    const int free = courts - (base.shared ? 1 : 0);
    // Without the odd players both numbers are even, so the halvings below are exact and sit-outs
    // for lack of room come in pairs of one gender.
    const int menLeft = men - oddMen, womenLeft = women - oddWomen;
    // Pairs that sit out for lack of room.
    const int pairsOut = std::max(0, (menLeft + womenLeft - 4 * free) / 2);
    // Splits the pairs between men (a) and women (b). Example: 6 men and 4 women on 2 courts leave
    // one pair out. With two women out, one men's double and one mixed court fit; with two men
    // out, either two doubles or two mixed courts do.
    for (int a = 0; a <= pairsOut; ++a) {
        const int b = pairsOut - a;
        const int m = menLeft - 2 * a, w = womenLeft - 2 * b;
        if (m < 0 || w < 0)
            continue;
        RoundShape s = base;
        // The odd player counts as out even when he shares a court; the shared flag alone tells
        // the two cases apart.
        s.out = { oddMen + 2 * a, oddWomen + 2 * b };
        for (s.mixed = 0; 2 * s.mixed <= std::min(m, w) && s.mixed <= free; ++s.mixed)
            for (s.doubles[Men] = 0; 2 * s.mixed + 4 * s.doubles[Men] <= m; ++s.doubles[Men]) {
                // Singles take whoever is left over. More doubles mean fewer courts, so a shape
                // needing too many is skipped and the loop goes on.
                s.singles[Men] = (m - 2 * s.mixed - 4 * s.doubles[Men]) / 2;
                if (s.mixed + s.doubles[Men] + s.singles[Men] > free)
                    continue;
                if (!fits(wishes.count[Men], placesOf(s, Men)))
                    continue;
                for (s.doubles[Women] = 0; 2 * s.mixed + 4 * s.doubles[Women] <= w; ++s.doubles[Women]) {
                    s.singles[Women] = (w - 2 * s.mixed - 4 * s.doubles[Women]) / 2;
                    if (s.courts() > courts)
                        continue;
                    if (fits(wishes.count[Women], placesOf(s, Women)))
                        shapes.push_back(s);
                }
                s.doubles[Women] = 0;
            }
    }
    return shapes;
}

bool roundExists(const Wishes& wishes, int courts)
{
    return !possibleShapes(wishes, courts).empty();
}

// Tries the explanations from narrowest to broadest and returns the first that holds. Meant for
// wishes that have no round.
QString whyNoRound(const Wishes& wishes, int courts, const QStringList& wantNothing)
{
    const QString lead = QStringLiteral("Der kan ikke laves en runde: ");
    const int men = wishes.players(Men), women = wishes.players(Women);
    const QString counts = countsText(men, women, courts);

    // Players who want nothing, if they alone stand in the way.
    Wishes relaxed = wishes;
    // Lets those who want nothing play anything, by moving them from mask 0 to mask 7. If a round
    // then exists, they alone are the obstacle and are named.
    for (Gender g : { Men, Women }) {
        relaxed.count[g][7] += relaxed.count[g][0];
        relaxed.count[g][0] = 0;
    }
    if (!wantNothing.isEmpty() && roundExists(relaxed, courts))
        return lead + namesText(wantNothing) + QStringLiteral(" vil hverken spille single, double eller mix ") + counts;

    // One gender's wishes: the kinds its players could be given, by their
    // numbers alone, and whether anybody of them wants one.
    Wishes open;
    open.count = { allWanting(men), allWanting(women) };
    const std::vector<RoundShape> anyShape = possibleShapes(open, courts);
    // Frees one gender's wishes at a time. If that gives a round, the other gender's wishes are no
    // hindrance and this one is named; men are tried first.
    for (Gender g : { Men, Women }) {
        Wishes one = wishes;
        one.count[g] = allWanting(wishes.players(g));
        if (!roundExists(one, courts))
            continue;
        // Collects the kinds this gender plays in at least one shape allowed by numbers alone.
        // Four men on one court can only play a double; if they all want only single, the text
        // says that none of them will play double, and if one or two want it, that too few will.
        int possible = 0;
        for (const RoundShape& s : anyShape)
            possible |= (s.singles[g] > 0 ? WantsSingle : 0) | (s.doubles[g] > 0 ? WantsDouble : 0)
                | (s.mixed > 0 ? WantsMix : 0);
        int wanted = 0;
        for (int mask = 1; mask < 8; ++mask)
            if (wishes.count[g][mask] > 0)
                wanted |= mask;
        const QString who = g == Men ? QStringLiteral("herrer") : QStringLiteral("damer");
        const QString how
            = (wanted & possible) == 0 ? QStringLiteral("ingen af de aktive ") : QStringLiteral("for få af de aktive ");
        return lead + how + who + QStringLiteral(" vil spille ") + kindsText(possible) + u' ' + counts;
    }
    // Reached when freeing either gender alone doesn't help, so neither can be singled out.
    return lead
        + QStringLiteral("de aktive spilleres ønsker til single, double og mix passer ikke til de ledige baner ")
        + counts;
}

// Compares places 1 and 2 with places 3 and 4. Each rank is divided by the size of its gender, so
// men's and women's ranks can be added. In a group of 10 men, ranks 1 and 4 against 2 and 8 give
// 0.5 against 1.0, a gap of 0.5.
double rankGap(const Team& team, const std::array<uint8_t, 5>& court, const std::array<int32_t, 3>& genderCounts)
{
    float a = 0, b = 0;
    for (int j = 1; j <= 4; ++j) {
        const int nr = court[j];
        // Number 0 is an empty place, as in singles, and must be skipped before the team is asked
        // for its cells.
        if (nr == 0)
            continue;
        const PlayerCells& p = team.cells(nr);
        const int32_t rank = tk::StrToInt(p.rank);
        const int32_t gender = tk::StrToInt(p.gender);
        // A player whose gender code or group size can't be used adds nothing to his side; this
        // also keeps the division from a zero count.
        if ((gender != 1 && gender != 2) || genderCounts[gender] <= 0)
            continue;
        float& side = j <= 2 ? a : b;
        // The sum is narrowed to float after each addition, so gaps very near the tolerance depend
        // on that rounding.
        side = static_cast<float>(static_cast<double>(side) + static_cast<double>(rank) / genderCounts[gender]);
    }
    return std::abs(static_cast<double>(a) - static_cast<double>(b));
}

namespace {

// The completion of one round.
class Completion {
public:
    Completion(const RoundInput& input, const Team& team, tk::Random& random, bool useRank)
        : in_(input)
        , team_(team)
        , random_(random)
        , useRank_(useRank)
    {
        // Reads the shares of the whole team through share(), so a bad cell throws here, before
        // the result is touched. After this the raw share values can be used without checking.
        for (Gender g : { Men, Women })
            for (int k = 1; k <= team.pool(g).count; ++k) {
                const Team::Member& m = team.pool(g).m[k];
                int mask = 0;
                for (int s = 0; s < 3; ++s)
                    if (share(m, s) > 0)
                        mask |= 1 << s;
                mask_[g][k] = mask;
                ++wishes_.count[g][mask];
                if (mask == 0)
                    wantNothing_ << m.cells->name;
            }
    }

    const Wishes& wishes() const { return wishes_; }
    const QStringList& wantNothing() const { return wantNothing_; }

    // The steps must run in this order, each using what the one before stored. Nothing in out
    // changes until write(), so a missing shape or a conversion error leaves it as it was. Run
    // once per object, since assign() appends to order_.
    bool run(RoundResult& out)
    {
        const std::vector<RoundShape> shapes = possibleShapes(wishes_, in_.courts);
        if (shapes.empty())
            return false;
        shape_ = chooseShape(shapes);
        for (Gender g : { Men, Women })
            assign(g);
        arrange();
        write(out);
        return true;
    }

private:
    static int32_t share(const Team::Member& m, int s)
    {
        if (!m.share[s].ok)
            throw tk::ConvertError::notAnInteger(m.cells->shares[s]);
        return m.share[s].value;
    }
    // Checked on use, not in the constructor: a bad partner cell matters only when preferences are
    // on and pairUp() asks for it.
    int32_t partner(Gender g, int k, Partner p) const
    {
        const Team::Member& m = member(g, k);
        if (!m.partner[p].ok)
            throw tk::ConvertError::notAnInteger(m.cells->partners[p]);
        return m.partner[p].value;
    }
    const Team::Member& member(Gender g, int k) const { return team_.pool(g).m[k]; }
    int count(Gender g) const { return team_.pool(g).count; }

    std::pair<int, int> claim(Gender g, int k) const { return member(g, k).record.claim(); }

    // The fair share of the sit-outs for lack of room among the men: the men
    // among the best claims of everybody.
    int fairMenPairs(int pairs) const
    {
        std::vector<std::pair<std::pair<int, int>, Gender>> all;
        for (Gender g : { Men, Women })
            for (int k = 1; k <= count(g); ++k)
                all.push_back({ claim(g, k), g });
        std::sort(all.begin(), all.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        int men = 0;
        for (int i = 0; i < 2 * pairs && i < static_cast<int>(all.size()); ++i)
            men += all[i].second == Men;
        return (men + 1) / 2;
    }

    // Most courts in play first (every free court filled when the players
    // can); with fair sit-outs, then the fairest split of the sit-outs
    // between the genders; then at random, the shapes whose kinds match the
    // players' summed wishes best most often.
    RoundShape chooseShape(const std::vector<RoundShape>& shapes)
    {
        int most = 0;
        for (const RoundShape& s : shapes)
            most = std::max(most, s.courts());
        std::vector<RoundShape> best;
        for (const RoundShape& s : shapes)
            if (s.courts() == most)
                best.push_back(s);
        if (in_.fairSitOuts) {
            const int oddMen = count(Men) % 2;
            // Any shape will do for this count: they differ in how the pairs are split between the
            // genders, not in how many there are.
            const int pairs = (best.front().out[Men] - oddMen + best.front().out[Women] - count(Women) % 2) / 2;
            const int fair = fairMenPairs(pairs);
            auto off = [&](const RoundShape& s) { return std::abs((s.out[Men] - oddMen) / 2 - fair); };
            int closest = INT_MAX;
            for (const RoundShape& s : best)
                closest = std::min(closest, off(s));
            std::erase_if(best, [&](const RoundShape& s) { return off(s) != closest; });
        }

        // Summed wishes: each player's shares as parts of his whole.
        std::array<double, 3> wish {};
        for (Gender g : { Men, Women })
            for (int k = 1; k <= count(g); ++k) {
                const Team::Member& m = member(g, k);
                // Dividing by the player's own total gives each player the same say: shares 1, 1
                // and 2 count as 0.25, 0.25 and 0.5. Someone who wants nothing is passed over,
                // which avoids dividing by zero.
                double total = 0;
                for (int s = 0; s < 3; ++s)
                    total += std::max<int32_t>(share(m, s), 0);
                if (total > 0)
                    for (int s = 0; s < 3; ++s)
                        wish[s] += std::max<int32_t>(share(m, s), 0) / total;
            }
        const double wished = wish[0] + wish[1] + wish[2];
        auto weight = [&](int i) -> int64_t {
            const RoundShape& s = best[i - 1];
            const std::array<double, 3> playing { 2.0 * (s.singles[Men] + s.singles[Women]),
                4.0 * (s.doubles[Men] + s.doubles[Women]), 4.0 * s.mixed };
            const double total = playing[0] + playing[1] + playing[2];
            if (total <= 0 || wished <= 0)
                return 1;
            // Sums the squared differences between players per kind and the number wished. With 8
            // playing and wishes split evenly between double and mix, one court of each misses by
            // 0 and weighs 100001; two doubles miss by 16 + 16 = 32 and weigh 1832, from exp(-4).
            // The added 1 keeps poor matches possible.
            double miss = 0;
            for (int k = 0; k < 3; ++k) {
                const double d = playing[k] - wish[k] / wished * total;
                miss += d * d;
            }
            return 1 + static_cast<int64_t>(100000 * std::exp(-miss / total));
        };
        const int pick = pickWeighted(random_, static_cast<int>(best.size()), weight);
        // Picks count from 1; a pick of 0 falls back to the first shape instead of indexing before
        // the start.
        return best[std::max(pick, 1) - 1];
    }

    // Gives every player of g a place of the shape: first those off the
    // courts of play, then the places of each kind, one at a time in random
    // order, each to a player drawn by his share of it and the repeat rule.
    // A player is taken only when the others can still fill the rest.
    void assign(Gender g)
    {
        std::array<int, 8> left = wishes_.count[g];
        std::array<int, 4> places = placesOf(shape_, g);
        // Gives the place on trial and takes it back if the remaining players could no longer fill
        // the remaining places. The chosen shape passes fits() at the start, so that condition
        // holds after each accepted player.
        auto take = [&](int k, Slot slot) {
            const int mask = mask_[g][k];
            if (slot != Out && !(mask & (1 << (slot - 1))))
                return false;
            --left[mask];
            --places[slot];
            if (!fits(left, places)) {
                ++left[mask];
                ++places[slot];
                return false;
            }
            slot_[g][k] = slot;
            order_[g].push_back(k);
            return true;
        };
        auto unassigned = [&](int k) { return slot_[g][k] < 0; };
        const int n = count(g);
        // Needed because the arrays start at zero, which is Out: without -1 everybody would look
        // placed already.
        for (int k = 1; k <= n; ++k)
            slot_[g][k] = -1;

        // Off the courts: the odd player first, then the sit-outs for lack of room.
        for (int i = 0; i < shape_.out[g]; ++i) {
            // The odd player who gets the shared court is not really sitting out, so he is drawn
            // without regard to sit-out claims.
            const bool sharing = shape_.shared && i == 0;
            const bool fair = in_.fairSitOuts && !sharing;
            std::array<bool, MaxPulje + 1> refused {};
            for (;;) {
                // The best claim is found anew after each refusal, so the turn passes to the next
                // claim when its holders are needed on court. Players with equal claims are drawn
                // among by the repeat rule.
                std::pair<int, int> best { INT_MAX, INT_MAX };
                if (fair)
                    for (int k = 1; k <= n; ++k)
                        if (unassigned(k) && !refused[k])
                            best = std::min(best, claim(g, k));
                const int k = pickWeighted(random_, n, [&](int j) -> int64_t {
                    if (!unassigned(j) || refused[j] || (fair && claim(g, j) != best))
                        return 0;
                    return member(g, j).prev == Act::Oversidder ? repeatWeight(SitOutRepeatPercent) : 100;
                });
                if (k == 0 || take(k, Out))
                    break;
                refused[k] = true;
            }
        }

        // One entry per place, so one singles and one doubles court give 2 + 4 entries. Shuffling
        // them keeps one kind from having first pick of the players each time.
        std::vector<Slot> toFill;
        for (Slot s : { SingleSlot, DoubleSlot, MixSlot })
            toFill.insert(toFill.end(), places[s], s);
        shuffle(toFill);
        // At least 1, because std::clamp below needs an upper bound no lower than its lower one.
        const int32_t rv = std::max(in_.randomValue, 1);
        for (Slot slot : toFill) {
            std::array<bool, MaxPulje + 1> refused {};
            // Ends because each refusal removes a candidate. Since fits() held before this place,
            // somebody who wants the kind can take it without spoiling the rest.
            for (;;) {
                const int s = slot - 1;
                auto weight = [&](int j) -> int64_t {
                    if (!unassigned(j) || refused[j] || !(mask_[g][j] & (1 << s)))
                        return 0;
                    const Team::Member& m = member(g, j);
                    // At least 1 even for a repeat percentage of zero: a repeating player may be
                    // the only one who can fill the place. A share of 80 with a randomValue of 50
                    // is cut to 50, so without a repeat it weighs 100 * 50 = 5000.
                    const int64_t kept = m.prev == SlotAct[slot] ? std::max(repeatWeight(in_.repeatPercent), 1) : 100;
                    return kept * std::clamp<int64_t>(m.share[s].value, 1, rv);
                };
                const int k = pickWeighted(random_, n, weight);
                if (k == 0 || take(k, slot))
                    break;
                refused[k] = true;
            }
        }
    }

    // Walks from the end and swaps each element with one at or before it, which gives each order
    // the same chance if below() is uniform.
    template <class T> void shuffle(std::vector<T>& v)
    {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
            std::swap(v[i], v[random_.below(i + 1)]);
    }

    std::vector<int> withSlot(Gender g, Slot slot) const
    {
        std::vector<int> v;
        for (int k : order_[g])
            if (slot_[g][k] == slot)
                v.push_back(k);
        return v;
    }

    using Pair = std::pair<int, int>; // pool positions: first gender, partner gender

    // Pairs of the first gender's players with the partner gender's: named
    // partners first (with preferences on), the rest at random.
    std::vector<Pair> pairUp(Gender first, std::vector<int> a, Gender second, std::vector<int> b, Partner which)
    {
        const bool same = first == second;
        // Decides who is asked first, and so who gets a partner named by several. Only the first
        // gender's partner wishes are looked at.
        shuffle(a);
        std::vector<Pair> pairs;
        std::vector<bool> aDone(a.size()), bDone(b.size());
        if (in_.usePreferred)
            for (size_t i = 0; i < a.size(); ++i) {
                if (aDone[i])
                    continue;
                const int32_t nr = partner(first, a[i], which);
                // Within one gender both sides are the same list and the same marks, so a player
                // taken as a partner is skipped when his own turn comes. The j == i test stops a
                // player from being paired with himself.
                auto& others = same ? a : b;
                auto& done = same ? aDone : bDone;
                for (size_t j = 0; j < others.size(); ++j)
                    if (!done[j] && !(same && j == i) && member(second, others[j]).nr == nr) {
                        aDone[i] = true;
                        done[j] = true;
                        pairs.push_back({ a[i], others[j] });
                        break;
                    }
            }
        std::vector<int> restA, restB;
        for (size_t i = 0; i < a.size(); ++i)
            if (!aDone[i])
                restA.push_back(a[i]);
        if (same) {
            // The list is already shuffled, so neighbours make random pairs.
            for (size_t i = 0; i + 1 < restA.size(); i += 2)
                pairs.push_back({ restA[i], restA[i + 1] });
            return pairs;
        }
        for (size_t j = 0; j < b.size(); ++j)
            if (!bDone[j])
                restB.push_back(b[j]);
        shuffle(restB);
        for (size_t i = 0; i < restA.size() && i < restB.size(); ++i)
            pairs.push_back({ restA[i], restB[i] });
        return pairs;
    }

    struct Court {
        Act act = Act::None;
        Gender first = Men, second = Men;
        std::array<int, 5> pos {}; // pool positions by place
    };

    // One arrangement of the courts: singles, then doubles and mixed doubles
    // of the pairs, two pairs to a court.
    std::vector<Court> arrangement()
    {
        std::vector<Court> courts;
        for (Gender g : { Men, Women }) {
            std::vector<int> v = withSlot(g, SingleSlot);
            shuffle(v);
            for (size_t i = 0; i + 1 < v.size(); i += 2) {
                Court c { Act::Single, g, g, {} };
                // Singles use places 1 and 3, one on each side of the net as rankGap() splits the
                // court.
                c.pos[1] = v[i];
                c.pos[3] = v[i + 1];
                courts.push_back(c);
            }
            std::vector<Pair> pairs = pairUp(g, withSlot(g, DoubleSlot), g, {}, PartnerD);
            // pairUp() lists named pairs first; without this shuffle they would tend to meet each
            // other.
            shuffle(pairs);
            for (size_t i = 0; i + 1 < pairs.size(); i += 2)
                courts.push_back({ Act::Double, g, g,
                    { 0, pairs[i].first, pairs[i].second, pairs[i + 1].first, pairs[i + 1].second } });
        }
        // Mixed pairs from the men's side or the women's, by a coin.
        const Gender from = random_.below(2) == 0 ? Men : Women;
        const Gender to = from == Men ? Women : Men;
        std::vector<Pair> pairs = pairUp(from, withSlot(from, MixSlot), to, withSlot(to, MixSlot), PartnerM);
        shuffle(pairs);
        for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
            Court c { Act::Mix, from, to,
                { 0, pairs[i].first, pairs[i].second, pairs[i + 1].first, pairs[i + 1].second } };
            if (random_.below(2) == 1) { // which gender takes places 1 and 3
                std::swap(c.first, c.second);
                std::swap(c.pos[1], c.pos[2]);
                std::swap(c.pos[3], c.pos[4]);
            }
            courts.push_back(c);
        }
        shuffle(courts);
        return courts;
    }

    // Odd places belong to the first gender and even ones to the second. The numbers fit 8 bits
    // because player numbers stop at MaxSpillerNr.
    std::array<uint8_t, 5> numbers(const Court& c) const
    {
        std::array<uint8_t, 5> court {};
        for (int j = 1; j <= 4; ++j)
            if (c.pos[j] != 0)
                court[j] = static_cast<uint8_t>(member(j % 2 == 1 ? c.first : c.second, c.pos[j]).nr);
        return court;
    }

    int unevenCourts(const std::vector<Court>& courts) const
    {
        int uneven = 0;
        for (const Court& c : courts)
            uneven += rankGap(team_, numbers(c), in_.genderCounts) > RankTolerance;
        return uneven;
    }

    // With the rank check on, the most even of a few arrangements.
    void arrange()
    {
        // Only pairs, opponents and court order are drawn again; who plays which kind stays as
        // assign() left it. The first arrangement counts as one of the RankArrangements, a later
        // one replaces it only if strictly fewer courts are uneven, and the search stops at none.
        courts_ = arrangement();
        if (!useRank_)
            return;
        int uneven = unevenCourts(courts_);
        for (int i = 1; i < RankArrangements && uneven > 0; ++i) {
            std::vector<Court> other = arrangement();
            if (const int u = unevenCourts(other); u < uneven) {
                uneven = u;
                courts_ = std::move(other);
            }
        }
    }

    void write(RoundResult& out) const
    {
        out.plan = {};
        out.sitOuts.clear();
        // Starts from the current activities, then overwrites the entry of each player placed.
        out.activities = in_.current;
        int c = 0;
        std::array<int, 2> sharing {};
        for (Gender g : { Men, Women })
            for (int k : order_[g]) {
                if (slot_[g][k] == Out) {
                    out.activities[g][k] = activityText(Act::Oversidder);
                    // With a shared court, the first player off the courts in each gender goes
                    // there and is left out of the sit-out names, though his activity is still
                    // Oversidder. Positions start at 1, so 0 means not found yet.
                    if (shape_.shared && sharing[g] == 0)
                        sharing[g] = k;
                    else
                        out.sitOuts.append(member(g, k).cells->name);
                } else {
                    out.activities[g][k] = activityText(SlotAct[slot_[g][k]]);
                }
            }
        // The shared court comes first and the others follow from the next number; plan index 0 is
        // not used.
        if (shape_.shared) {
            ++c;
            out.plan[c][1] = static_cast<uint8_t>(member(Men, sharing[Men]).nr);
            out.plan[c][3] = static_cast<uint8_t>(member(Women, sharing[Women]).nr);
        }
        for (const Court& court : courts_)
            out.plan[++c] = numbers(court);
        out.finishedPlan = out.plan;
    }

    const RoundInput& in_;
    const Team& team_;
    tk::Random& random_;
    const bool useRank_;
    Wishes wishes_;
    QStringList wantNothing_;
    std::array<std::array<int, MaxPulje + 1>, 2> mask_ {};
    std::array<std::array<int, MaxPulje + 1>, 2> slot_ {};
    std::array<std::vector<int>, 2> order_; // positions in the order they were given their places
    RoundShape shape_;
    std::vector<Court> courts_;
};

} // namespace

// Reads useRank from the result and fills the rest of it. Returns false with the reason in noRound
// when the wishes allow no shape; a cell that is no number throws instead.
bool completeRound(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result)
{
    Completion completion(input, team, random, result.useRank);
    if (completion.run(result))
        return true;
    result.noRound = whyNoRound(completion.wishes(), input.courts, completion.wantNothing());
    return false;
}

} // namespace kv::generation
