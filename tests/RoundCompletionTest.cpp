// Whether players can make a round at all, why not, and the round the search
// completes when the random attempts give up.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "TestTeam.h"
#include "engine/RoundCompletion.h"
#include "engine/RoundGenerator.h"

namespace {

using namespace kv::generation;

// Players by the kinds they want: "S", "D", "M" and combinations, "-" for nothing.
Wishes wishes(std::initializer_list<const char*> men, std::initializer_list<const char*> women)
{
    Wishes w;
    auto add = [&](Gender g, const char* kinds) {
        const QString k = QString::fromLatin1(kinds);
        // The wishes of one player are combined into a single mask, so "DM" gives WantsDouble |
        // WantsMix. Other characters add nothing, which is how "-" and "" both end up at mask 0.
        const int mask = (k.contains(u'S') ? WantsSingle : 0) | (k.contains(u'D') ? WantsDouble : 0)
            | (k.contains(u'M') ? WantsMix : 0);
        ++w.count[g][mask];
    };
    for (const char* m : men)
        add(Men, m);
    for (const char* f : women)
        add(Women, f);
    return w;
}

// `men` men who all want `menKinds`, `women` women who want `womenKinds`.
Wishes many(int men, const char* menKinds, int women, const char* womenKinds)
{
    Wishes w;
    // One man and one woman serve as the pattern, and the loop scales their counts. A factor of 0
    // clears the entry: many(4, "S", 0, "") holds no woman, although "" was first counted under
    // mask 0.
    const Wishes one = wishes({ menKinds }, { womenKinds });
    for (int mask = 0; mask < 8; ++mask) {
        w.count[Men][mask] = one.count[Men][mask] * men;
        w.count[Women][mask] = one.count[Women][mask] * women;
    }
    return w;
}

// Players may be left out only as the odd one of their gender or when the courts are full with
// four each. Four men for singles only therefore have no round on one court: a single seats two,
// and the other two would sit out although the court has room for four.
TEST(RoundExistence, PlayersMakeARoundOnlyInKindsTheyWantAndSitOutOnlyForLackOfRoom)
{
    struct Case {
        const char* what;
        Wishes w;
        int courts;
        bool exists;
        // The largest court count among the shapes, 0 where there is none. 100 players on 30
        // courts can use them all: 10 singles and 20 courts of four seat 20 + 80.
        int mostCourts; // of the possible shapes
    };
    // The cases with mixed wishes turn on how groups divide. With D, D, DM, DM against M, M on two
    // courts, the mixed double uses both DM men and both women, and the two men left could only
    // play a single, which neither wants.
    const Case cases[] = {
        { "nobody, no courts", {}, 0, true, 0 },
        { "six players, no courts: all sit out", many(4, "SDM", 2, "SDM"), 0, true, 0 },
        { "four men for singles only on one court", many(4, "S", 0, ""), 1, false, 0 },
        { "four men for singles only on two courts", many(4, "S", 0, ""), 2, true, 2 },
        { "four men for doubles only on two courts: one court stays free", many(4, "D", 0, ""), 2, true, 1 },
        { "two and two for mixed only", many(2, "M", 2, "M"), 1, true, 1 },
        { "two men for mixed only, no women", many(2, "M", 0, ""), 1, false, 0 },
        { "26 men for mixed only on 6 courts", many(26, "M", 0, ""), 6, false, 0 },
        { "26 men for doubles on 6 courts: two sit out", many(26, "D", 0, ""), 6, true, 6 },
        { "the odd man wants nothing", wishes({ "D", "D", "D", "D", "-" }, {}), 1, true, 1 },
        { "two who want nothing sit out for lack of room", wishes({ "D", "D", "D", "D", "-", "-" }, {}), 1, true, 1 },
        { "one who wants nothing, room for all", wishes({ "D", "D", "D", "-" }, {}), 1, false, 0 },
        { "the odd man and odd woman share a court whatever they want", many(1, "-", 1, "-"), 1, true, 1 },
        { "odd pair shares, two women can only play doubles", many(3, "S", 3, "D"), 2, false, 0 },
        { "odd pair shares, the rest play a single each", many(3, "S", 3, "S"), 3, true, 3 },
        { "two for singles and two for doubles", wishes({ "S", "S", "D", "D" }, {}), 2, false, 0 },
        { "four for singles and four for doubles", wishes({ "S", "S", "S", "S", "D", "D", "D", "D" }, {}), 3, true, 3 },
        { "men for doubles, women for mixed, two men take the mix",
            wishes({ "D", "D", "D", "D", "DM", "DM" }, { "M", "M" }), 2, true, 2 },
        { "men for doubles, women for mixed, no room for a single", wishes({ "D", "D", "DM", "DM" }, { "M", "M" }), 2,
            false, 0 },
        { "a man for singles and mixed pairs with a woman", wishes({ "SM", "SM", "D", "D", "D", "D" }, { "M", "M" }), 2,
            true, 2 },
        { "50 and 50 on 11 courts", many(50, "SDM", 50, "SDM"), 11, true, 11 },
        { "50 and 50 on 30 courts", many(50, "SDM", 50, "SDM"), 30, true, 30 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RoundShape> shapes = possibleShapes(c.w, c.courts);
        EXPECT_EQ(roundExists(c.w, c.courts), c.exists);
        int most = 0;
        // With no shape this loop checks nothing and `most` stays 0, so the impossible cases rest
        // on the checks before and after it. Singles, doubles and mixed doubles take an even
        // number from each gender, so an odd player is counted in `out` even when he plays on the
        // shared court. Three men and three women on three courts give out 1 and singles 1 for
        // each gender.
        for (const RoundShape& s : shapes) {
            most = std::max(most, s.courts());
            EXPECT_LE(s.courts(), std::max(c.courts, 0));
            // Every player has one place.
            for (Gender g : { Men, Women })
                EXPECT_EQ(s.out[g] + 2 * s.singles[g] + 4 * s.doubles[g] + 2 * s.mixed, c.w.players(g));
        }
        EXPECT_EQ(most, c.mostCourts);
    }
}

TEST(RoundExistence, TheReasonNamesWhatStandsInTheWay)
{
    struct Case {
        Wishes w;
        int courts;
        // Names of the players without any wish, passed in separately because Wishes holds only
        // counts. The message joins two names with "og".
        QStringList wantNothing;
        QString reason;
    };
    const QString lead = QStringLiteral("Der kan ikke laves en runde: ");
    const Case cases[] = {
        { many(26, "M", 0, ""), 6, {},
            lead + "ingen af de aktive herrer vil spille double (26 herrer, 0 damer, 6 ledige baner)" },
        { wishes({ "D", "D", "D", "-" }, {}), 1, { "H4" },
            lead + "H4 vil hverken spille single, double eller mix (4 herrer, 0 damer, 1 ledig bane)" },
        { wishes({ "D", "D", "-", "-" }, {}), 1, { "H3", "H4" },
            lead + "H3 og H4 vil hverken spille single, double eller mix (4 herrer, 0 damer, 1 ledig bane)" },
        { many(2, "D", 1, "S"), 2, {},
            lead + "ingen af de aktive herrer vil spille single (2 herrer, 1 dame, 2 ledige baner)" },
        { many(6, "SDM", 2, "S"), 2, {},
            lead + "ingen af de aktive damer vil spille mix (6 herrer, 2 damer, 2 ledige baner)" },
        { many(6, "SD", 2, "S"), 2, {},
            lead
                + "de aktive spilleres ønsker til single, double og mix passer ikke til de ledige baner (6 herrer, 2 "
                  "damer, 2 ledige baner)" },
        { wishes({ "S", "S", "D", "D" }, {}), 2, {},
            lead + "for få af de aktive herrer vil spille single eller double (4 herrer, 0 damer, 2 ledige baner)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        // The reason is asked for only where no round exists. A failure here leaves the whole
        // test, so the later cases do not run.
        ASSERT_FALSE(roundExists(c.w, c.courts));
        EXPECT_EQ(whyNoRound(c.w, c.courts, c.wantNothing), c.reason);
    }
}

// Random teams with shares of 0 among them: where a round exists the
// generation never gives up, and a round the search completes keeps the
// rules of a round and the players' wishes.
TEST(RoundCompletion, AGenerationGivesUpOnlyWhenNoRoundExists)
{
    // The fixed seed gives the same 1500 teams each time. All runs draw from this one sequence, so
    // adding or removing a draw below changes every later team and may shift the totals checked at
    // the end.
    std::mt19937 rnd(2024);
    // Both ends are included: upTo(2) gives 0, 1 or 2.
    auto upTo = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n + 1)); };
    tk::Random random;
    int completed = 0, gaveUp = 0;
    for (int run = 0; run < 1500; ++run) {
        SCOPED_TRACE(run);
        // One run in three may have up to 26 men, and another third has at most two women, which
        // makes lopsided teams common.
        const int men = upTo(run % 3 == 0 ? 26 : 14), women = upTo(run % 3 == 1 ? 2 : 14);
        std::vector<TestSpiller> team = testHold(men, women);
        for (size_t i = 0; i < team.size(); ++i) {
            TestSpiller& sp = team[i];
            // A third of the shares are 0. The rest lie in 1 to 10 on even runs and 1 to 100 on
            // odd ones; the low ones make attempts fail more often, so that the search gets work.
            auto share = [&] { return QString::number(upTo(2) == 0 ? 0 : 1 + upTo(run % 2 == 0 ? 9 : 99)); };
            sp.s = share();
            sp.d = share();
            sp.m = share();
            // Partner numbers are rows in the whole team, men first. A random one may point at the
            // player himself or at the wrong gender, and 0 points at no row.
            sp.dMakker = QString::number(upTo(static_cast<int>(team.size())));
            sp.mMakker = QString::number(upTo(static_cast<int>(team.size())));
            sp.rank = QString::number(1 + upTo(9));
        }
        RoundInput in = roundInput(team, upTo(11));
        in.usePreferred = upTo(1) == 1;
        in.useRank = upTo(1) == 1;
        in.repeatPercent = upTo(1) == 1 ? 0 : 100;
        in.fairSitOuts = upTo(1) == 1;
        // One record for each entry of in.players, in the same order, since records are matched to
        // players by position.
        for (size_t i = 0; i < in.players.size(); ++i)
            in.sitOutRecords.push_back({ upTo(2), upTo(20) });
        for (int k = 1; k <= kv::MaxAktivitet; ++k)
            for (Gender g : { Men, Women })
                in.previous[g][k] = QStringList { "", "Oversidder", "Single", "Double", "Mix" }[upTo(4)];
        random.seed(run);
        RoundResult r;
        generateRound(in, random, r);
        const Wishes w = wishesOf(in);
        // Only this direction is checked. An ordinary attempt can seat a player with share 0
        // through another's partner preference, so it may succeed where the wishes alone allow no
        // round.
        if (roundExists(w, in.courts)) {
            EXPECT_FALSE(r.gaveUp);
        }
        // Giving up must leave nothing half done: an empty plan, no sit-outs, and the activities
        // exactly as they came in.
        if (r.gaveUp) {
            ++gaveUp;
            EXPECT_TRUE(r.noRound.startsWith(QStringLiteral("Der kan ikke laves en runde: ")));
            EXPECT_EQ(r.plan, kv::Baneplan {});
            EXPECT_TRUE(r.sitOuts.isEmpty());
            EXPECT_EQ(r.activities, in.current);
            EXPECT_FALSE(r.regenerate);
            continue;
        }
        // Rounds made by the random attempts are skipped, because a preferred partner is taken
        // without a share test and the wish check below need not hold for him.
        if (!r.completed)
            continue;
        ++completed;
        EXPECT_FALSE(r.regenerate);

        // Every active player once; on a court only in a kind he wants.
        std::map<QString, const TestSpiller*> byName;
        // The map points into `team`, which must stay unchanged while it is in use. A name on
        // court that is not in the team makes at() throw.
        for (const TestSpiller& sp : team)
            byName[sp.navn] = &sp;
        std::map<QString, int> seen;
        int used = 0, singlesShared = 0;
        for (int c = 1; c <= kv::MaxBaner; ++c) {
            const auto pl = court(in, r.plan, c);
            if (pl[1].isEmpty())
                continue;
            // Courts must be filled from 1 without gaps. If court 2 were empty and court 3 taken,
            // `used` would be 2 at c = 3.
            EXPECT_EQ(c, ++used);
            EXPECT_LE(c, in.courts);
            // Places 1 and 2 are one side, 3 and 4 the other. A single uses 1 and 3, and so does
            // the shared court of the odd man and woman.
            const bool single = pl[2].isEmpty();
            auto man = [&](int j) { return byName.at(pl[j])->koen == u"1"; };
            for (int j = 1; j <= 4; ++j) {
                if (pl[j].isEmpty())
                    continue;
                // Counted before the shared court is skipped, so that its two players are still in
                // the tally.
                ++seen[pl[j]];
                const TestSpiller& sp = *byName.at(pl[j]);
                if (single && man(1) != man(3))
                    continue; // the odd players' shared court
                // Two of the same gender side by side play a double, otherwise a mixed double.
                const QString& cell = single ? sp.s : man(1) == man(2) ? sp.d : sp.m;
                EXPECT_GT(cell.toInt(), 0) << pl[j].toStdString() << " on court " << c;
            }
            if (single) {
                ++singlesShared;
                EXPECT_TRUE(pl[4].isEmpty());
                if (man(1) != man(3)) {
                    EXPECT_EQ(c, 1);
                    // The shared court holds two, the others at most four, hence 4 x courts - 2.
                    // Three and three fit on two courts (6 <= 6); three and five do not (8 > 6).
                    EXPECT_TRUE(men % 2 == 1 && women % 2 == 1 && men + women <= 4 * in.courts - 2);
                }
            } else {
                // Opposite places have the same gender. This rejects two men against two women,
                // and a mixed double with the man in place 1 facing a woman in place 3.
                EXPECT_EQ(man(1), man(3));
                EXPECT_EQ(man(2), man(4));
            }
        }
        for (const QString& name : r.sitOuts)
            ++seen[name];
        // The size and the counts of 1 together prove that nobody is missing, doubled or unknown.
        EXPECT_EQ(seen.size(), static_cast<size_t>(men + women));
        for (const auto& [name, times] : seen)
            EXPECT_EQ(times, 1) << name.toStdString();
        // Sit-outs: the odd ones, and more only when every court holds four.
        const int onCourts = men + women - static_cast<int>(r.sitOuts.size());
        // Six men on one court: two sit out, more than the 0 odd ones, so the four left must fill
        // the court.
        if (static_cast<int>(r.sitOuts.size()) > men % 2 + women % 2) {
            EXPECT_EQ(onCourts, 4 * in.courts);
        }
    }
    // Without these minimums the checks above could pass simply because hardly any run reached
    // them.
    EXPECT_GT(completed, 100);
    EXPECT_GT(gaveUp, 20);
}

// The completion's choices: preferred partners together, the kinds by the
// wished shares, sit-outs by the fair records.
TEST(RoundCompletion, PartnersSharesAndFairSitOutsGuideTheSearch)
{
    tk::Random random;
    // Nobody passes a share test but with share 1 of 32767: the attempts
    // fail, and the search makes every round.
    auto hard = [](std::vector<TestSpiller> team, int courts) {
        RoundInput in = roundInput(team, courts);
        in.randomValue = 32767;
        in.useRank = false;
        return in;
    };

    // Preferred double partners side by side: H1-H2 and H3-H4. The
    // attempts fail now and then (share 1); the next failure gives up.
    std::vector<TestSpiller> pairs = testHold(4, 0, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"));
    const char* partner[] = { "2", "1", "4", "3" };
    for (int i = 0; i < 4; ++i)
        pairs[i].dMakker = QString::fromLatin1(partner[i]);
    RoundInput in = hard(pairs, 1);
    in.randomValue = 100;
    // The count starts at the limit, so a single failed attempt exceeds it and the search takes
    // over.
    in.failures = FailuresBeforeGivingUp;
    int completed = 0;
    for (int i = 0; i < 60; ++i) {
        RoundResult r;
        generateRound(in, random, r);
        if (!r.completed)
            continue;
        ++completed;
        const auto pl = court(in, r.plan, 1);
        // Side 1 is enough: all four men are on this court, so the other pair is what remains. The
        // set ignores the order within the side.
        const std::set<QString> side { pl[1], pl[2] };
        EXPECT_TRUE((side == std::set<QString> { "H1", "H2" }) || (side == std::set<QString> { "H3", "H4" }));
    }
    EXPECT_GT(completed, 5);

    // Four men and four women on two courts who want mixed doubles far more
    // than doubles: two mixed doubles, seldom a double of each gender.
    in = hard(testHold(4, 4, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("90")), 2);
    int mixed = 0;
    const int runs = 100;
    for (int i = 0; i < runs; ++i) {
        RoundResult r;
        // `in` was replaced by a new input from `hard`, which does not set the failure count.
        in.failures = FailuresBeforeGivingUp;
        generateRound(in, random, r);
        ASSERT_TRUE(r.completed);
        const auto pl = court(in, r.plan, 1);
        // Names begin with H or D, so different first letters on one side mean a mixed double.
        // Court 1 speaks for both: eight players on two courts make either two mixed doubles or
        // one double of each gender.
        mixed += pl[1].front() != pl[2].front();
    }
    EXPECT_GT(mixed, runs * 9 / 10);

    // Fair sit-outs: the two who sat out least this evening sit out.
    std::vector<TestSpiller> ten = testHold(10, 0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    in = hard(ten, 2);
    in.failures = FailuresBeforeGivingUp;
    // Ten men on two courts leave two out. Indexes 3 and 7, H4 and H8, get 0 sit-outs this evening
    // against 1 for the others, so the expected pair is the same in each of the 20 rounds.
    in.fairSitOuts = true;
    for (int i = 0; i < 10; ++i)
        in.sitOutRecords.push_back({ i == 3 || i == 7 ? 0 : 1, 0 });
    for (int i = 0; i < 20; ++i) {
        RoundResult r;
        in.failures = FailuresBeforeGivingUp;
        generateRound(in, random, r);
        ASSERT_TRUE(r.completed);
        EXPECT_EQ(std::set<QString>(r.sitOuts.begin(), r.sitOuts.end()), (std::set<QString> { "H4", "H8" }));
    }
}

} // namespace
