/*
 * Counts who has played with and against whom, and uses the counts to make a drawn round more
 * varied. Rounds become meetings, PairCounts tallies them by name, and setPairRecords turns the
 * tallies into records by player index in the RoundInput, which must be done before the round is
 * generated. variedRound then takes a finished draw, lets Rearrangement swap players between
 * occupied places to lower a cost, does the same with further draws and keeps the cheapest. Swaps
 * change the plan and the activities but not who sits out; that differs between draws.
 */
#include "Variety.h"

#include <cmath>

#include "engine/RoundAttempt.h"
#include "toolkit/Convert.h"
#include "toolkit/Failure.h"

namespace kv::variety {

// A court with an empty side is passed over whole, so two players waiting there for opponents do
// not count as partners yet. Two against one does count.
std::vector<Meeting> meetingsOf(const std::vector<EveningRound>& rounds)
{
    std::vector<Meeting> meetings;
    for (const EveningRound& round : rounds)
        for (const Court& court : round.courts) {
            Meeting m { court.names(Side::A), court.names(Side::B) };
            if (!m.sideA.isEmpty() && !m.sideB.isEmpty())
                meetings.push_back(std::move(m));
        }
    return meetings;
}

// Matches are taken as recorded, with no test for an empty side: partners on the other side would
// still be counted.
std::vector<Meeting> meetingsOf(const history::Evening& evening)
{
    std::vector<Meeting> meetings;
    for (const history::Round& round : evening.rounds)
        for (const history::Match& match : round.matches)
            meetings.push_back({ match.sideA, match.sideB });
    return meetings;
}

// The smaller name goes first, so B with A and A with B reach the same entry. repeats() splits the
// key at the separator again and depends on this layout.
QString PairCounts::key(const QString& a, const QString& b)
{
    constexpr QChar separator(0x1f); // no name holds it
    return a < b ? a + separator + b : b + separator + a;
}

// A and B against C and D adds two partnerships (AB, CD) and four oppositions (AC, AD, BC, BD); a
// single adds one opposition. Players are known by name alone here, so equal names are skipped
// rather than counted as a pair.
void PairCounts::add(const Meeting& m)
{
    for (const QStringList* side : { &m.sideA, &m.sideB })
        for (qsizetype i = 0; i < side->size(); ++i)
            for (qsizetype j = i + 1; j < side->size(); ++j)
                if (side->at(i) != side->at(j))
                    ++partners_[key(side->at(i), side->at(j))];
    for (const QString& a : m.sideA)
        for (const QString& b : m.sideB)
            if (a != b)
                ++opponents_[key(a, b)];
}

void PairCounts::add(const std::vector<Meeting>& meetings)
{
    for (const Meeting& m : meetings)
        add(m);
}

// Sums the meetings beyond the first: counts of 3, 1 and 2 give 2 + 0 + 1 = 3. A null name takes
// in all pairs, any other name the pairs holding it on either side of the separator.
int PairCounts::repeats(const QHash<QString, int>& counts, const QString& name)
{
    int n = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() < 2)
            continue;
        if (name.isNull()) {
            n += it.value() - 1;
            continue;
        }
        const QString& k = it.key();
        const qsizetype cut = k.indexOf(QChar(0x1f));
        if (QStringView(k).left(cut) == name || QStringView(k).mid(cut + 1) == name)
            n += it.value() - 1;
    }
    return n;
}

int PairCounts::partnerRepeats() const
{
    return repeats(partners_, QString());
}

int PairCounts::opponentRepeats() const
{
    return repeats(opponents_, QString());
}

// To repeats() a null name means all pairs, so it is answered with 0 before it gets there.
int PairCounts::partnerRepeats(const QString& name) const
{
    return name.isNull() ? 0 : repeats(partners_, name);
}

int PairCounts::opponentRepeats(const QString& name) const
{
    return name.isNull() ? 0 : repeats(opponents_, name);
}

// The records refer to positions in in.players, so the players must be filled in first and keep
// their order afterwards. A pair that has not met gets no record, which the reader takes as cost
// 0.
void setPairRecords(generation::RoundInput& in, const PairCounts& tonight, const PairCounts& before)
{
    in.pairRecords.clear();
    const int n = static_cast<int>(in.players.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const QString& a = in.players[size_t(i)].name;
            const QString& b = in.players[size_t(j)].name;
            const generation::PairRecord r { i, j, tonight.partners(a, b), tonight.opponents(a, b),
                before.partners(a, b), before.opponents(a, b) };
            if (r.partnersTonight || r.opponentsTonight || r.partnersBefore || r.opponentsBefore)
                in.pairRecords.push_back(r);
        }
}

} // namespace kv::variety

namespace kv::generation {

namespace {

// Hill-climbing passes over every swap; a round settles in two or three.
constexpr int MaxPasses = 12;
// Random kicks after the first settling, the best round kept.
constexpr int Kicks = 12;

// A single of the odd man and the odd woman is a kind of its own: its man
// and woman stay the odd ones.
enum class Kind : uint8_t { None, Single, SharedSingle, Double, Mix };

// Local search on one drawn round. It works directly on the plan and activities of the
// RoundResult, which must outlive it, as must the input and the team. The plan holds player
// numbers while the tables here go by index in input.players; index() leads from one to the other.
// A court keeps the kind it was drawn with, since players change places within one gender and no
// place is emptied or filled.
class Rearrangement {
public:
    Rearrangement(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result)
        : in_(input)
        , team_(team)
        , random_(random)
        , plan_(result.plan)
        , activities_(result.activities)
        , n_(static_cast<int>(input.players.size()))
        , partnerCost_(size_t(n_) * size_t(n_))
        , opponentCost_(size_t(n_) * size_t(n_))
        , preferred_(size_t(n_) * size_t(n_))
        , rank_(size_t(n_))
        , man_(size_t(n_))
        , useRank_(result.useRank)
    {
        // Both orders of the pair are filled in, so lookups need not sort their indices.
        for (const PairRecord& r : input.pairRecords) {
            if (r.first < 0 || r.second < 0 || r.first >= n_ || r.second >= n_)
                continue;
            const double p = PartnerTonightCost * r.partnersTonight + PartnerBeforeCost * r.partnersBefore;
            const double o = OpponentTonightCost * r.opponentsTonight + OpponentBeforeCost * r.opponentsBefore;
            partnerCost_[at(r.first, r.second)] = partnerCost_[at(r.second, r.first)] = p;
            opponentCost_[at(r.first, r.second)] = opponentCost_[at(r.second, r.first)] = o;
        }
        // Dividing by the gender's count puts men and women on one scale, so that they can be
        // added in a mix: rank 3 of 12 becomes 0.25. Without a usable rank, gender or count the
        // value stays 0.
        for (int i = 0; i < n_; ++i) {
            const PlayerCells& p = input.players[size_t(i)];
            man_[size_t(i)] = p.gender == u"1";
            int32_t rank = 0, gender = 0;
            if (tk::TryStrToInt(p.rank, rank) && tk::TryStrToInt(p.gender, gender) && (gender == 1 || gender == 2)
                && input.genderCounts[size_t(gender)] > 0)
                rank_[size_t(i)] = static_cast<double>(rank) / input.genderCounts[size_t(gender)];
            if (!input.usePreferred)
                continue;
            // One player's wish is enough: the bit is set for both orders of the pair. The second
            // partner cell gives 1 << 1 = 2, the bit preferredBit() asks for on a mixed court.
            for (int q = 0; q < 2; ++q) {
                int32_t nr = 0;
                if (!tk::TryStrToInt(p.partners[size_t(q)], nr))
                    continue;
                for (int j = 0; j < n_; ++j)
                    if (j != i && input.players[size_t(j)].nr == nr) {
                        preferred_[at(i, j)] |= uint8_t(1 << q);
                        preferred_[at(j, i)] |= uint8_t(1 << q);
                    }
            }
        }
        wishes_.assign(size_t(n_), {});
        position_.assign(size_t(n_), {});
        // Pool positions count from 1. They are kept because activities are stored by gender and
        // pool position, not by player index.
        for (Gender g : { Men, Women })
            for (int k = 1; k <= team.pool(g).count; ++k) {
                const Team::Member& m = team.pool(g).m[size_t(k)];
                const int i = index(m.nr);
                position_[size_t(i)] = { g, k };
                for (int kind = 0; kind < 3; ++kind)
                    wishes_[size_t(i)][size_t(kind)] = m.share[size_t(kind)].ok && m.share[size_t(kind)].value > 0;
            }
        // Comes last: it prices the courts, for which the cost, rank and preference tables must be
        // ready.
        readCourts();
    }

    // The cost of the round it leaves.
    double run()
    {
        // With no two places to exchange, the draw stands and its activities are left as they are.
        if (buckets_.empty())
            return total();
        settle();
        double best = total();
        Baneplan bestPlan = plan_;
        // Settling stops where no single swap helps, though two together might. A kick accepts a
        // dearer round for a moment, and settling from there may end lower.
        for (int kick = 0; kick < Kicks; ++kick) {
            this->kick();
            settle();
            if (const double t = total(); t < best - 1e-9) {
                best = t;
                bestPlan = plan_;
            } else {
                // The cached costs must go back with the plan, as trySwap() compares against them.
                plan_ = bestPlan;
                for (int c = 1; c <= courts_; ++c)
                    cost_[size_t(c)] = courtCost(c);
            }
        }
        writeActivities();
        return best;
    }

private:
    struct Slot {
        int court = 0, place = 0;
    };

    size_t at(int i, int j) const { return size_t(i) * size_t(n_) + size_t(j); }
    // Relies on team_.cells() giving an element of in_.players itself, so that the distance from
    // the first element is the index. The team must therefore have been made from this very input.
    int index(int nr) const { return static_cast<int>(&team_.cells(nr) - in_.players.data()); }
    int player(const Slot& s) const { return plan_[size_t(s.court)][size_t(s.place)]; }

    bool fours(int c) const { return kinds_[size_t(c)] == Kind::Double || kinds_[size_t(c)] == Kind::Mix; }
    // The kind of partnership a side of court c is: the partner column it
    // reads.
    uint8_t preferredBit(int c) const { return kinds_[size_t(c)] == Kind::Mix ? 2 : 1; }
    bool preferredPair(int c, int a, int b) const { return fours(c) && (preferred_[at(a, b)] & preferredBit(c)) != 0; }

    void readCourts()
    {
        // Courts count from 1, so the vectors get one entry more and entry 0 stays unused.
        courts_ = std::min(in_.courts, MaxBaner);
        kinds_.assign(size_t(courts_) + 1, Kind::None);
        cost_.assign(size_t(courts_) + 1, 0);
        // Buckets of movable places: by gender and kind.
        std::array<std::vector<Slot>, 8> byKind;
        std::array<std::vector<Slot>, 2> fours; // doubles and mixes, by gender
        drawn_.assign(size_t(n_), Kind::None);
        for (int c = 1; c <= courts_; ++c) {
            const auto& court = plan_[size_t(c)];
            int players = 0;
            bool men = false, women = false;
            for (int j = 1; j <= 4; ++j)
                if (court[size_t(j)] != 0) {
                    ++players;
                    (man_[size_t(index(court[size_t(j)]))] ? men : women) = true;
                }
            // Courts with neither two nor four players become None: they cost nothing and their
            // players are not moved.
            kinds_[size_t(c)] = players == 2 ? (men && women ? Kind::SharedSingle : Kind::Single)
                : players == 4               ? (men && women ? Kind::Mix : Kind::Double)
                                             : Kind::None;
            if (kinds_[size_t(c)] == Kind::None)
                continue;
            for (int j = 1; j <= 4; ++j) {
                const int nr = court[size_t(j)];
                if (nr == 0)
                    continue;
                const int i = index(nr);
                drawn_[size_t(i)] = kinds_[size_t(c)];
                // Places 1 and 2 form one side, 3 and 4 the other: place 3 gives 4, place 4 gives
                // 3.
                const int partnerPlace = j % 2 == 1 ? j + 1 : j - 1;
                const int partner = court[size_t(partnerPlace)];
                if (partner != 0 && preferredPair(c, i, index(partner)))
                    continue; // preferred partners stay together
                // Two buckets for each kind, men before women: a woman in a mix, kind 4, lands in
                // (4 - 1) * 2 + 1 = 7, the last.
                byKind[size_t(static_cast<int>(kinds_[size_t(c)]) - 1) * 2 + (man_[size_t(i)] ? 0 : 1)].push_back(
                    { c, j });
                if (this->fours(c))
                    fours[man_[size_t(i)] ? 0 : 1].push_back({ c, j });
            }
        }
        // A bucket of one place offers no swap. Buckets hold places, not players, so they remain
        // valid while players move.
        for (auto& b : byKind)
            if (b.size() >= 2)
                buckets_.push_back(std::move(b));
        // A player of a double may change places with one of a mix (of his
        // gender) where both wished some of the other kind.
        for (auto& b : fours)
            if (b.size() >= 2)
                buckets_.push_back(std::move(b));
        for (int c = 1; c <= courts_; ++c)
            cost_[size_t(c)] = courtCost(c);
    }

    // The activity of each player whose kind of match the swaps changed.
    void writeActivities()
    {
        // Singles are left out, as their players can change places only with others of the same
        // kind.
        for (int c = 1; c <= courts_; ++c)
            if (fours(c))
                for (int j = 1; j <= 4; ++j)
                    if (const int nr = plan_[size_t(c)][size_t(j)]) {
                        const auto [g, k] = position_[size_t(index(nr))];
                        activities_[g][size_t(k)]
                            = activityText(kinds_[size_t(c)] == Kind::Mix ? Act::Mix : Act::Double);
                    }
    }

    // Prices one court from the plan as it stands: partners, opponents, players moved to another
    // kind than drawn, and uneven ranks. Preferred partners cost nothing as partners, however
    // often they have played together, but their opponents still count.
    double courtCost(int c) const
    {
        if (kinds_[size_t(c)] == Kind::None)
            return 0;
        const auto& court = plan_[size_t(c)];
        std::array<int, 5> p {};
        // An empty place becomes -1, as 0 is a valid index.
        for (int j = 1; j <= 4; ++j)
            p[size_t(j)] = court[size_t(j)] != 0 ? index(court[size_t(j)]) : -1;
        double cost = 0;
        for (const auto& [a, b] : { std::pair { 1, 2 }, std::pair { 3, 4 } })
            if (p[size_t(a)] >= 0 && p[size_t(b)] >= 0 && !preferredPair(c, p[size_t(a)], p[size_t(b)]))
                cost += partnerCost_[at(p[size_t(a)], p[size_t(b)])];
        for (int a : { 1, 2 })
            for (int b : { 3, 4 })
                if (p[size_t(a)] >= 0 && p[size_t(b)] >= 0)
                    cost += opponentCost_[at(p[size_t(a)], p[size_t(b)])];
        if (fours(c))
            for (int j = 1; j <= 4; ++j)
                if (p[size_t(j)] >= 0 && drawn_[size_t(p[size_t(j)])] != kinds_[size_t(c)])
                    cost += KindChangeCost;
        // Sides ranked 0.1 + 0.4 and 0.2 + 0.2 differ by 0.1, which is multiplied by RankGapCost.
        // All four places are filled on such a court, so the indices need no test for -1.
        if (useRank_ && fours(c)) {
            auto r = [&](int j) { return rank_[size_t(p[size_t(j)])]; };
            cost += RankGapCost * std::abs(r(1) + r(2) - r(3) - r(4));
        }
        return cost;
    }

    // Adds up the cached costs, so cost_ must be up to date for each court a swap has touched.
    double total() const
    {
        double t = 0;
        for (int c = 1; c <= courts_; ++c)
            t += cost_[size_t(c)];
        return t;
    }

    // Whether player number nr wished some of court c's kind.
    bool mayPlay(int nr, int c) const
    {
        // The kind he was drawn for is allowed even without a wish. Beyond that a wish opens
        // doubles and mixes, but not singles.
        const Kind k = kinds_[size_t(c)];
        const int i = index(nr);
        return k == drawn_[size_t(i)] || (k == Kind::Double && wishes_[size_t(i)][1])
            || (k == Kind::Mix && wishes_[size_t(i)][2]);
    }

    // Leaves cost_ untouched; the caller must refresh it or swap back.
    void swap(const Slot& s, const Slot& t)
    {
        std::swap(plan_[size_t(s.court)][size_t(s.place)], plan_[size_t(t.court)][size_t(t.place)]);
    }

    // Swaps s and t when that lowers the cost; whether it did.
    bool trySwap(const Slot& s, const Slot& t)
    {
        // Places 1 and 2 give 0, places 3 and 4 give 1. Partners trading places would change
        // nothing.
        if (s.court == t.court && (s.place - 1) / 2 == (t.place - 1) / 2)
            return false; // the same side
        if (!mayPlay(player(s), t.court) || !mayPlay(player(t), s.court))
            return false;
        // Within one court the cost must enter once, or the comparison would count it double.
        const bool one = s.court == t.court;
        const double before = cost_[size_t(s.court)] + (one ? 0 : cost_[size_t(t.court)]);
        swap(s, t);
        const double a = courtCost(s.court), b = one ? 0 : courtCost(t.court);
        // The margin keeps rounding errors from passing as gains. As a swap is kept only when the
        // cost falls, settling cannot go back and forth between equal rounds.
        if (a + b < before - 1e-9) {
            cost_[size_t(s.court)] = a;
            if (!one)
                cost_[size_t(t.court)] = b;
            return true;
        }
        swap(s, t);
        return false;
    }

    // Takes an improvement as soon as it is found and goes on from there, until a whole pass
    // brings none or MaxPasses is reached. The |= calls trySwap() for the remaining pairs too,
    // where || would skip them after the first success.
    void settle()
    {
        for (int pass = 0; pass < MaxPasses; ++pass) {
            bool better = false;
            for (const std::vector<Slot>& b : buckets_)
                for (size_t i = 0; i < b.size(); ++i)
                    for (size_t j = i + 1; j < b.size(); ++j)
                        better |= trySwap(b[i], b[j]);
            if (!better)
                return;
        }
    }

    // Two random swaps within random buckets.
    void kick()
    {
        // Swaps without asking whether the cost falls. A draw of the same place twice, or of a
        // kind not wished, is dropped and not repeated, so a kick may make fewer than two swaps.
        // run() has made sure that there is a bucket to draw from.
        for (int i = 0; i < 2; ++i) {
            const std::vector<Slot>& b = buckets_[size_t(random_.below(static_cast<int>(buckets_.size())))];
            const Slot s = b[size_t(random_.below(static_cast<int>(b.size())))];
            const Slot t = b[size_t(random_.below(static_cast<int>(b.size())))];
            if ((s.court == t.court && s.place == t.place) || !mayPlay(player(s), t.court)
                || !mayPlay(player(t), s.court))
                continue;
            swap(s, t);
            cost_[size_t(s.court)] = courtCost(s.court);
            cost_[size_t(t.court)] = courtCost(t.court);
        }
    }

    const RoundInput& in_;
    const Team& team_;
    tk::Random& random_;
    Baneplan& plan_;
    std::array<AktivitetListe, 2>& activities_;
    int n_;
    std::vector<double> partnerCost_, opponentCost_;
    std::vector<uint8_t> preferred_; // bit 0: double partner, bit 1: mixed partner
    std::vector<double> rank_; // rank scaled by the gender's count; 0 without one
    std::vector<bool> man_;
    std::vector<std::array<bool, 3>> wishes_; // share above 0 of a single, a double, a mix
    std::vector<std::pair<Gender, int>> position_; // in the team's pools
    std::vector<Kind> drawn_; // the kind of match the draw gave him
    bool useRank_;
    int courts_ = 0;
    std::vector<Kind> kinds_;
    // By court; must equal courtCost() for the current plan whenever trySwap() runs.
    std::vector<double> cost_;
    std::vector<std::vector<Slot>> buckets_;
};

} // namespace

// Rewrites the plan and activities of result in place and returns the cost reached; the sit-outs
// remain as drawn.
double improveVariety(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result)
{
    return Rearrangement(input, team, random, result).run();
}

namespace {

// Players who sat out the previous round and sit out this one too.
int sitOutsAgain(const Team& team, const RoundResult& result)
{
    int again = 0;
    // The comparison adds 1 for a player whose previous and new activity are both Oversidder,
    // otherwise 0.
    for (Gender g : { Men, Women })
        for (int k = 1; k <= team.pool(g).count; ++k)
            again += team.pool(g).m[size_t(k)].prev == Act::Oversidder
                && activityCode(result.activities[g][size_t(k)]) == Act::Oversidder;
    return again;
}

} // namespace

// Improves the round given, then draws rivals and puts the best of them into result. The return
// value is the cost of the round left there.
double variedRound(const RoundInput& input, const Team& team, tk::Random& random, RoundResult& result, bool fair)
{
    // Swapping cannot alter who sits out, so that part of the cost can differ only from one draw
    // to another.
    auto cost = [&](RoundResult& r) {
        return improveVariety(input, team, random, r) + SitOutAgainCost * sitOutsAgain(team, r);
    };
    double best = cost(result);
    RoundResult trial;
    // The round given is the first candidate, hence the start at 1. A cost of 0 ends the search
    // early.
    for (int i = 1; i < VarietyCandidates && best > 0; ++i) {
        // trial is used again for each draw, so the activities and the rank switch are set back
        // before the attempt reads them.
        trial.activities = input.current;
        trial.useRank = result.useRank;
        Attempt attempt(input, team, random, trial, fair);
        try {
            // A draw that needed too many passes is discarded, but still uses up one of the
            // candidates.
            if (attempt.run() > PassesKept)
                continue;
        } catch (const tk::ConvertError&) {
            break; // a cell the round made never read: it stands as it is
        }
        // cost() rearranges trial before pricing it, so rivals are compared in their improved
        // form. On equal cost the earlier round stays.
        if (const double c = cost(trial); c < best) {
            best = c;
            // These three describe the same round and must be replaced together; the other fields
            // of result stay as the caller's draw left them.
            result.plan = trial.plan;
            result.activities = trial.activities;
            result.sitOuts = trial.sitOuts;
        }
    }
    return best;
}

} // namespace kv::generation
