// Variety: a round rearranged so that it repeats as few partners and
// opponents of the evening (and, lighter, of the last one) as the courts
// allow, its sides even, and nothing else of the draw changed.
#include <QSet>
#include <set>

#include "GeneratorTestSupport.h"
#include "engine/RoundAttempt.h"
#include "engine/RoundCompletion.h"
#include "engine/Variety.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv::generation;
using kv::variety::Meeting;
using kv::variety::PairCounts;

RoundInput unranked(RoundInput in)
{
    in.useRank = false;
    return in;
}

// The courts of a plan as meetings, by name.
std::vector<Meeting> meetings(const RoundInput& in, const kv::Baneplan& plan)
{
    std::vector<Meeting> out;
    for (int c = 1; c <= kv::MaxBaner; ++c) {
        const auto pl = court(in, plan, c);
        Meeting m;
        for (int j = 1; j <= 4; ++j)
            if (!pl[j].isEmpty())
                (j <= 2 ? m.sideA : m.sideB) << pl[j];
        if (!m.sideA.isEmpty())
            out.push_back(m);
    }
    return out;
}

// Meetings of the round that the counts hold already: partners, opponents.
std::pair<int, int> metAgain(const PairCounts& before, const std::vector<Meeting>& round)
{
    int partners = 0, opponents = 0;
    for (const Meeting& m : round) {
        for (const QStringList* side : { &m.sideA, &m.sideB })
            if (side->size() == 2)
                partners += before.partners(side->at(0), side->at(1)) > 0;
        for (const QString& a : m.sideA)
            for (const QString& b : m.sideB)
                opponents += before.opponents(a, b) > 0;
    }
    return { partners, opponents };
}

TEST(VarietyCounts, PairsMetAgainAreCountedOncePerMeetingBeyondTheFirst)
{
    PairCounts counts;
    counts.add({ { "A", "B" }, { "C", "D" } });
    counts.add({ { "B", "A" }, { "D" } });
    counts.add({ { "A", "B" }, { "C", "E" } });
    EXPECT_EQ(counts.partners("B", "A"), 3);
    EXPECT_EQ(counts.opponents("A", "D"), 2);
    EXPECT_EQ(counts.opponents("A", "B"), 0);
    EXPECT_EQ(counts.partnerRepeats(), 2);
    EXPECT_EQ(counts.opponentRepeats(), 4); // A-D, B-D, A-C and B-C twice each
    EXPECT_EQ(counts.partnerRepeats(QStringLiteral("A")), 2);
    EXPECT_EQ(counts.opponentRepeats(QStringLiteral("D")), 2);
    EXPECT_EQ(counts.opponentRepeats(QStringLiteral("E")), 0);
    EXPECT_EQ(counts.partnerRepeats(QStringLiteral("Zoe")), 0);

    RoundInput in = roundInput(testHold(3, 0), 1);
    kv::variety::setPairRecords(in, counts, PairCounts());
    ASSERT_EQ(in.pairRecords.size(), 0u) << "H1..H3 met nobody";
    counts.add({ { "H3" }, { "H1" } });
    PairCounts before;
    before.add({ { "H2", "H3" }, { "X" } });
    kv::variety::setPairRecords(in, counts, before);
    ASSERT_EQ(in.pairRecords.size(), 2u);
    EXPECT_EQ(in.pairRecords[0].first, 0);
    EXPECT_EQ(in.pairRecords[0].second, 2);
    EXPECT_EQ(in.pairRecords[0].opponentsTonight, 1);
    EXPECT_EQ(in.pairRecords[1].partnersBefore, 1);
    EXPECT_EQ(in.pairRecords[1].partnersTonight + in.pairRecords[1].opponentsTonight, 0);
}

// Eight men on two courts after H1/H2 - H3/H4 and H5/H6 - H7/H8: a round
// that repeats no partner and no opponent exists (each court two of each
// first court); variety finds it with every seed, the draw alone does not.
TEST(VarietyRound, ARoundWithoutRepeatsIsFoundWhereOneExists)
{
    RoundInput in = unranked(roundInput(testHold(8, 0, "0", "100", "0"), 2));
    PairCounts tonight;
    tonight.add({ { "H1", "H2" }, { "H3", "H4" } });
    tonight.add({ { "H5", "H6" }, { "H7", "H8" } });
    kv::variety::setPairRecords(in, tonight, PairCounts());
    int drawnRepeats = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        for (const bool variety : { false, true }) {
            in.variety = variety;
            tk::Random random;
            random.seed(seed);
            RoundResult r;
            generateRound(in, random, r);
            const auto [partners, opponents] = metAgain(tonight, meetings(in, r.plan));
            if (variety) {
                EXPECT_EQ(partners + opponents, 0) << "seed " << seed;
            } else {
                drawnRepeats += partners + opponents;
            }
        }
    }
    EXPECT_GT(drawnRepeats, 0);
}

// With the rank check on, the sides are as even as the players allow: ranks
// 1 and 4 against 2 and 3 (a gap of 0 on the scale rank / men).
TEST(VarietyRound, TheSidesAreAsEvenAsThePlayersAllow)
{
    std::vector<TestSpiller> hold = testHold(4, 0, "0", "100", "0");
    for (int i = 0; i < 4; ++i)
        hold[size_t(i)].rank = QString::number(i + 1);
    RoundInput in = roundInput(hold, 1);
    in.variety = true;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        tk::Random random;
        random.seed(seed);
        RoundResult r;
        generateRound(in, random, r);
        const auto pl = court(in, r.plan, 1);
        const std::set<QString> a { pl[1], pl[2] }, b { pl[3], pl[4] };
        const std::set<QString> even { "H1", "H4" }, other { "H2", "H3" };
        EXPECT_TRUE((a == even && b == other) || (a == other && b == even)) << "seed " << seed;
        EXPECT_FALSE(r.regenerate);
    }
}

// Random teams, shares (zeros too), preferred partners, ranks, previous
// activities and records: the rearrangement keeps the sit-outs, every
// player's kind and activity, the genders of each court and the sides of
// preferred partners, and never makes the round cost more; a generation with
// variety places every player once.
TEST(VarietyRound, PropertiesOverRandomEvenings)
{
    tk::Random dice;
    dice.seed(2026);
    auto pick = [&](int lo, int hi) { return lo + dice.below(hi - lo + 1); };
    int movedAtAll = 0;
    for (int evening = 0; evening < 300; ++evening) {
        const int men = pick(0, 14), women = pick(0, 14), courts = pick(1, 6);
        if (men + women < 2)
            continue;
        std::vector<TestSpiller> hold = testHold(men, women);
        const int n = men + women;
        for (TestSpiller& sp : hold) {
            for (QString* share : { &sp.s, &sp.d, &sp.m })
                *share = QString::number(pick(0, 3) == 0 ? 0 : pick(1, 100));
            sp.dMakker = QString::number(pick(0, 2) == 0 ? pick(1, n) : 0);
            sp.mMakker = QString::number(pick(0, 2) == 0 ? pick(1, n) : 0);
            sp.rank = QString::number(pick(1, std::max(men, women)));
        }
        RoundInput in = roundInput(hold, courts);
        in.repeatPercent = pick(0, 100);
        in.usePreferred = pick(0, 3) != 0;
        in.useRank = pick(0, 1) == 1;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (pick(0, 4) == 0)
                    in.pairRecords.push_back({ i, j, pick(0, 2), pick(0, 2), pick(0, 1), pick(0, 1) });
        const std::array<QString, 4> kinds { "Oversidder", "Single", "Double", "Mix" };
        for (auto& list : in.previous)
            for (int k = 1; k <= 50; ++k)
                list[size_t(k)] = kinds[size_t(pick(0, 3))];
        SCOPED_TRACE(QStringLiteral("evening %1: %2 men, %3 women, %4 courts")
                         .arg(evening)
                         .arg(men)
                         .arg(women)
                         .arg(courts)
                         .toStdString());

        tk::Random random;
        random.seed(uint64_t(evening));
        RoundResult drawn;
        generateRound(in, random, drawn);
        if (drawn.gaveUp || !drawn.refused.isEmpty())
            continue;
        Team team;
        ASSERT_TRUE(team.load(in).isEmpty());
        RoundResult varied = drawn;
        const double cost = improveVariety(in, team, random, varied);

        // The draw's own measure, worked out again.
        auto costOf = [&](const kv::Baneplan& plan) {
            double sum = 0;
            const std::vector<Meeting> round = meetings(in, plan);
            auto record = [&](const QString& a, const QString& b) -> const PairRecord* {
                for (const PairRecord& r : in.pairRecords) {
                    const QString& x = in.players[size_t(r.first)].name;
                    const QString& y = in.players[size_t(r.second)].name;
                    if ((x == a && y == b) || (x == b && y == a))
                        return &r;
                }
                return nullptr;
            };
            auto cellsOf = [&](const QString& name) -> const PlayerCells& {
                return *std::find_if(
                    in.players.begin(), in.players.end(), [&](const PlayerCells& p) { return p.name == name; });
            };
            auto preferred = [&](const QString& a, const QString& b, bool mix) {
                const PlayerCells &x = cellsOf(a), &y = cellsOf(b);
                const size_t q = mix ? 1 : 0;
                return in.usePreferred && (x.partners[q].toInt() == y.nr || y.partners[q].toInt() == x.nr);
            };
            for (const Meeting& m : round) {
                const bool four = m.sideA.size() == 2;
                const bool mix = four && (m.sideA[0].startsWith(u'H') != m.sideA[1].startsWith(u'H'));
                for (const QStringList* side : { &m.sideA, &m.sideB })
                    if (side->size() == 2 && !preferred(side->at(0), side->at(1), mix))
                        if (const PairRecord* r = record(side->at(0), side->at(1)))
                            sum += PartnerTonightCost * r->partnersTonight + PartnerBeforeCost * r->partnersBefore;
                for (const QString& a : m.sideA)
                    for (const QString& b : m.sideB)
                        if (const PairRecord* r = record(a, b))
                            sum += OpponentTonightCost * r->opponentsTonight + OpponentBeforeCost * r->opponentsBefore;
            }
            if (drawn.useRank)
                for (int c = 1; c <= courts; ++c)
                    if (plan[size_t(c)][2] != 0)
                        sum += RankGapCost * rankGap(team, plan[size_t(c)], in.genderCounts);
            return sum;
        };
        // Where each player plays: players on his court and its genders.
        auto places = [&](const kv::Baneplan& plan) {
            std::map<int, std::pair<int, QString>> where;
            for (int c = 1; c <= kv::MaxBaner; ++c) {
                int players = 0;
                QString genders;
                for (int j = 1; j <= 4; ++j)
                    if (const int nr = plan[size_t(c)][size_t(j)]) {
                        ++players;
                        genders += team.cells(nr).gender;
                    }
                std::sort(genders.begin(), genders.end());
                for (int j = 1; j <= 4; ++j)
                    if (const int nr = plan[size_t(c)][size_t(j)]) {
                        EXPECT_EQ(where.count(nr), 0u) << "twice on the courts: " << nr;
                        where[nr] = { players, genders };
                    }
            }
            return where;
        };
        const auto before = places(drawn.plan), after = places(varied.plan);
        // A player of a double moved to a mix, or back, costs what the draw
        // says; every other keeps his kind of court.
        int moved = 0;
        ASSERT_EQ(before.size(), after.size());
        for (const auto& [nr, where] : before) {
            ASSERT_EQ(after.count(nr), 1u) << nr;
            const auto& now = after.at(nr);
            EXPECT_EQ(now.first, where.first) << nr;
            if (now.second == where.second)
                continue;
            ++moved;
            const bool toMix = now.second == u"1122";
            EXPECT_EQ(where.first, 4) << nr;
            EXPECT_TRUE(toMix || where.second == u"1122") << nr;
            const PlayerCells& cells = team.cells(nr);
            EXPECT_GT((toMix ? cells.shares[2] : cells.shares[1]).toInt(), 0) << nr << " never wished that kind";
        }
        movedAtAll += moved;
        EXPECT_LE(costOf(varied.plan) + KindChangeCost * moved, costOf(drawn.plan) + 1e-4);
        EXPECT_NEAR(cost, costOf(varied.plan) + KindChangeCost * moved, 1e-3);

        EXPECT_EQ(varied.sitOuts, drawn.sitOuts);
        // The activities follow the players moved.
        for (int g : { 0, 1 })
            for (int k = 1; k <= team.pool(Gender(g)).count; ++k) {
                const int nr = team.pool(Gender(g)).m[size_t(k)].nr;
                const QString& a = varied.activities[size_t(g)][size_t(k)];
                if (after.count(nr) && after.at(nr).first == 4)
                    EXPECT_EQ(a, after.at(nr).second == u"1122" ? u"Mix" : u"Double") << nr;
                else
                    EXPECT_EQ(a, drawn.activities[size_t(g)][size_t(k)]) << nr;
            }
        // A mixed court is a man and a woman on each side.
        for (int c = 1; c <= courts; ++c) {
            const auto& pl = varied.plan[size_t(c)];
            if (pl[2] == 0)
                continue;
            const bool mixed = team.cells(pl[1]).gender != team.cells(pl[3]).gender
                || team.cells(pl[1]).gender != team.cells(pl[2]).gender;
            if (mixed) {
                EXPECT_NE(team.cells(pl[1]).gender, team.cells(pl[2]).gender) << "court " << c;
                EXPECT_NE(team.cells(pl[3]).gender, team.cells(pl[4]).gender) << "court " << c;
            }
        }
        // A side of preferred partners stays a side.
        std::set<std::set<int>> sides;
        for (int c = 1; c <= courts; ++c)
            for (int j : { 1, 3 })
                sides.insert({ varied.plan[size_t(c)][size_t(j)], varied.plan[size_t(c)][size_t(j + 1)] });
        for (int c = 1; c <= courts; ++c)
            for (int j : { 1, 3 }) {
                const int a = drawn.plan[size_t(c)][size_t(j)], b = drawn.plan[size_t(c)][size_t(j + 1)];
                if (a == 0 || b == 0 || !in.usePreferred)
                    continue;
                const int q = team.cells(a).gender == team.cells(b).gender ? 0 : 1;
                if (team.cells(a).partners[size_t(q)].toInt() == b || team.cells(b).partners[size_t(q)].toInt() == a) {
                    EXPECT_EQ(sides.count({ a, b }), 1u) << a << " and " << b;
                }
            }

        // The whole generation with variety: every player once.
        in.variety = true;
        RoundResult r;
        generateRound(in, random, r);
        if (r.gaveUp)
            continue;
        std::map<int, int> seen;
        for (int c = 1; c <= kv::MaxBaner; ++c)
            for (int j = 1; j <= 4; ++j)
                if (const int nr = r.plan[size_t(c)][size_t(j)])
                    ++seen[nr];
        for (const QString& name : r.sitOuts)
            for (const PlayerCells& p : in.players)
                if (p.name == name)
                    ++seen[p.nr];
        EXPECT_EQ(int(seen.size()), n);
        for (const auto& [nr, times] : seen)
            EXPECT_EQ(times, 1) << nr;
    }
    EXPECT_GT(movedAtAll, 0) << "no player moved between a double and a mix";
}

// The engine, the front page and the match list together: four men on one
// court, variety on.
class VarietyEvening : public ::testing::Test {
protected:
    TestProgram p;
    void SetUp() override
    {
        p.started();
        fyldHold(p, testHold(4, 0, "0", "100", "0"));
        p.editor().HoldFil = p.path(QStringLiteral("Klub.lsf"));
        f().OpdaterSpillerListe();
        f().SEBaner.setValue(1);
        for (int i = 1; i <= 4; ++i)
            f().LBAktSpillere.add(QStringLiteral("H%1").arg(i));
        p.settings().cbRank.setChecked(false);
        p.settings().cbVarierMakkere.setChecked(true);
    }
    kv::TFKVForside& f() { return p.front(); }
    // Generates the current round; returns H1's partner.
    QString partnerOfH1()
    {
        EXPECT_TRUE(p.app->runtime.deliver([&] { f().BtnGenerer.click(); }));
        p.clock.advance(1000);
        for (int side : { 0, 2 })
            for (int j : { 0, 1 })
                if (f().AktGrid->cell(0, side + j) == u"H1")
                    return f().AktGrid->cell(0, side + 1 - j);
        ADD_FAILURE() << "H1 is on no court";
        return {};
    }
};

// The only new partner is taken each round: round 3 has one left.
TEST_F(VarietyEvening, EachRoundOfTheEveningGivesANewPartner)
{
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        p.app->runtime.random().seed(seed);
        f().NulstilRunder();
        f().SEBaner.setValue(1);
        QSet<QString> partners;
        for (int round = 0; round < 3; ++round) {
            partners.insert(partnerOfH1());
            f().BtnNyRunde.click();
        }
        EXPECT_EQ(partners, (QSet<QString> { "H2", "H3", "H4" }));
    }
}

// The team's last evening in the match list counts too: H1 and H2 partnered
// twice then, so the first round tonight pairs them with nobody of theirs.
TEST_F(VarietyEvening, TheTeamsLastEveningCountsLighter)
{
    tk::writeTextLines(p.path(QStringLiteral("Kampliste_Klub.txt")),
        { "H1/H2 - H3/H4 : 2 - 1", "RUNDE 2", "H1/H2 - H3/H4 : - ", "RUNDE 1", "---------------------------------",
            "01-02-2025", "---------------------------------", "" });
    std::set<QString> withVariety, without;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        p.app->runtime.random().seed(seed);
        withVariety.insert(partnerOfH1());
    }
    p.settings().cbVarierMakkere.setChecked(false);
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        p.app->runtime.random().seed(seed);
        without.insert(partnerOfH1());
    }
    EXPECT_EQ(withVariety.count(QStringLiteral("H2")), 0u);
    EXPECT_EQ(without.count(QStringLiteral("H2")), 1u) << "the draw alone pairs them sometimes";
}

} // namespace
