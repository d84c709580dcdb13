// The rules of the round generator, on its plain values: a test team in, the
// court plan, sit-outs, activities and counts out.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "TestTeam.h"
#include "engine/RoundDraws.h"
#include "engine/RoundGenerator.h"
#include "toolkit/Failure.h"

namespace {

using namespace kv::generation;

const QString Oversidder = QStringLiteral("Oversidder");

bool isMan(const QString& name)
{
    return name.startsWith(u'H');
}

// Courts of a plan by kind.
struct Courts {
    int singles = 0, fours = 0, shared = 0;
};

Courts courtsOf(const RoundInput& in, const kv::Baneplan& plan)
{
    Courts b;
    for (int c = 1; c <= kv::MaxBaner; ++c) {
        const auto pl = court(in, plan, c);
        if (pl[1].isEmpty())
            continue;
        if (pl[2].isEmpty() && pl[4].isEmpty())
            (isMan(pl[1]) != isMan(pl[3]) ? b.shared : b.singles)++;
        else
            ++b.fours;
    }
    return b;
}

// The activity of a player of testHold: H<k> and D<k> stand at position k of
// their pool.
const QString& activity(const RoundResult& r, const QString& name)
{
    return r.activities[isMan(name) ? Men : Women][name.mid(1).toInt()];
}

double sigma(double p, int n)
{
    return std::sqrt(p * (1 - p) / n);
}

class RoundGenerator : public ::testing::Test {
protected:
    // The team on `courts` courts, the rank check off unless a test is about it.
    static RoundInput team(const std::vector<TestSpiller>& hold, int courts)
    {
        RoundInput in = roundInput(hold, courts);
        in.useRank = false;
        return in;
    }

    RoundResult generate(const RoundInput& in)
    {
        RoundResult r;
        generateRound(in, random, r);
        return r;
    }

    tk::Random random;
};

TEST_F(RoundGenerator, PoolsOddPlayersAndSitOutsShapeTheRound)
{
    struct Case {
        int men, women, courts;
        int sitOuts, singles, fours, shared;
    };
    const Case cases[] = {
        { 0, 0, 6, 0, 0, 0, 0 }, // nobody checked: nothing at all
        { 1, 1, 1, 0, 0, 0, 1 }, // the odd man and woman share court 1
        { 5, 0, 1, 1, 0, 1, 0 }, // one man sits out, four play a double
        { 6, 4, 3, 0, 1, 2, 0 }, // one single and two courts of four
        { 3, 3, 2, 0, 0, 1, 1 }, // shared odd court, then a mixed double
        { 3, 5, 2, 2, 1, 1, 0 }, // 8 > 4 x 2 - 2: the odd pair sits out, and a single is wanted instead
        { 7, 5, 2, 4, 0, 2, 0 }, // odd pair sits out (no shared court), then two more for lack of room
        { 4, 2, 0, 6, 0, 0, 0 }, // no courts: everybody sits out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.men << " men, " << c.women << " women, " << c.courts << " courts");
        const RoundInput in = team(testHold(c.men, c.women), c.courts);
        std::set<bool> extraSitOutIsMan; // genders of the sit-outs for lack of room
        for (int i = 0; i < 25; ++i) {
            const RoundResult r = generate(in);
            ASSERT_LE(r.passes.back(), PassesKept);
            EXPECT_EQ(r.sitOuts.size(), c.sitOuts);
            for (const QString& name : r.sitOuts)
                EXPECT_EQ(activity(r, name), Oversidder) << name.toStdString();
            const Courts b = courtsOf(in, r.plan);
            EXPECT_EQ(b.singles, c.singles);
            EXPECT_EQ(b.fours, c.fours);
            EXPECT_EQ(b.shared, c.shared);
            if (c.men + c.women <= 2) {
                EXPECT_EQ(r.passes, std::vector<int> { 0 }); // no pass runs
            }
            if (c.shared == 1) {
                // The man first; both keep the activity of sitting out.
                const auto pl = court(in, r.plan, 1);
                EXPECT_TRUE(isMan(pl[1]) && !isMan(pl[3]) && pl[2].isEmpty() && pl[4].isEmpty());
                EXPECT_EQ(activity(r, pl[1]), Oversidder);
                EXPECT_EQ(activity(r, pl[3]), Oversidder);
            }
            if (c.men == 7) {
                for (int k = 2; k < 4; ++k)
                    extraSitOutIsMan.insert(isMan(r.sitOuts[k]));
            }
        }
        if (c.men == 7) {
            EXPECT_EQ(extraSitOutIsMan.size(), 2u) << "the coin chooses both genders";
        }
    }
}

// The activity lists come back with only the placed players' entries
// rewritten: the others keep what the engine held before.
TEST_F(RoundGenerator, OnlyThePlacedPlayersActivitiesAreRewritten)
{
    RoundInput in = team(testHold(5, 0), 1);
    for (auto& list : in.current)
        list.fill(QStringLiteral("Earlier"));
    const RoundResult r = generate(in);

    ASSERT_EQ(r.passes.size(), 1u);
    ASSERT_EQ(r.sitOuts.size(), 1);
    const int sitOut = r.sitOuts.front().mid(1).toInt();
    for (int k = 0; k <= kv::MaxAktivitet; ++k) {
        const QString expected = k < 1 || k > 5 ? QStringLiteral("Earlier")
            : k == sitOut                       ? Oversidder
                                                : QStringLiteral("Double");
        EXPECT_EQ(r.activities[Men][k], expected) << k;
        EXPECT_EQ(r.activities[Women][k], QStringLiteral("Earlier")) << k;
    }
}

TEST_F(RoundGenerator, PreferredDoublePartnersPlayTogetherWithoutShareTest)
{
    // H2 never passes a share test for doubles; only H1's preference takes him.
    std::vector<TestSpiller> h = testHold(4, 0);
    const char* partner[] = { "2", "1", "4", "3" };
    for (int i = 0; i < 4; ++i)
        h[i].dMakker = QString::fromLatin1(partner[i]);
    h[1].d = QStringLiteral("0");
    RoundInput in = team(h, 1);
    for (int i = 0; i < 30; ++i) {
        const RoundResult r = generate(in);
        ASSERT_LE(r.passes.back(), PassesKept);
        const auto pl = court(in, r.plan, 1);
        const std::set<QString> side1 { pl[1], pl[2] }, side2 { pl[3], pl[4] };
        const std::set<QString> pair1 { "H1", "H2" }, pair2 { "H3", "H4" };
        EXPECT_TRUE((side1 == pair1 && side2 == pair2) || (side1 == pair2 && side2 == pair1));
    }

    // Without preferences H2 must be drawn and pass his share: no attempt can
    // fill the court, and the draw that cannot succeed ends each attempt.
    in.usePreferred = false;
    const RoundResult r = generate(in);
    EXPECT_TRUE(r.gaveUp);
    EXPECT_EQ(r.passes, std::vector<int>(FailuresBeforeGivingUp + 1, PassesFailed));
}

TEST_F(RoundGenerator, MixedDoublesHaveAManAndAWomanOnEachSide)
{
    // Two men and two women on one court: no double can start, only a mix.
    std::vector<TestSpiller> h = testHold(2, 2);
    h[0].mMakker = QStringLiteral("4"); // H1 - D2
    h[3].mMakker = QStringLiteral("1");
    h[1].mMakker = QStringLiteral("3"); // H2 - D1
    h[2].mMakker = QStringLiteral("2");
    const RoundInput in = team(h, 1);
    std::set<bool> firstIsMan;
    for (int i = 0; i < 40; ++i) {
        const RoundResult r = generate(in);
        ASSERT_LE(r.passes.back(), PassesKept);
        const auto pl = court(in, r.plan, 1);
        EXPECT_NE(isMan(pl[1]), isMan(pl[2]));
        EXPECT_NE(isMan(pl[3]), isMan(pl[4]));
        EXPECT_EQ(isMan(pl[1]), isMan(pl[3]));
        const std::set<QString> side1 { pl[1], pl[2] };
        EXPECT_TRUE((side1 == std::set<QString> { "H1", "D2" }) || (side1 == std::set<QString> { "H2", "D1" }));
        firstIsMan.insert(isMan(pl[1]));
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(r.activities[Men][k], QStringLiteral("Mix"));
            EXPECT_EQ(r.activities[Women][k], QStringLiteral("Mix"));
        }
    }
    EXPECT_EQ(firstIsMan.size(), 2u) << "the coin starts mixed doubles from both genders";
}

TEST_F(RoundGenerator, AnAttemptNeedingMoreThanFiftyPassesIsReplaced)
{
    // Two men, one single, share 2: the passes needed vary widely.
    const RoundInput in = team(testHold(2, 0, QStringLiteral("2")), 1);
    bool saw50 = false, saw51 = false;
    for (int i = 0; i < 20000 && !(saw50 && saw51); ++i) {
        const RoundResult r = generate(in);
        if (r.passes.front() == 50) {
            saw50 = true;
            EXPECT_EQ(r.passes.size(), 1u);
            EXPECT_EQ(r.attempts, 1);
            EXPECT_EQ(r.failures, 0);
        } else if (r.passes.front() == 51) {
            // Everybody placed at the 51st pass, and still replaced.
            saw51 = true;
            ASSERT_GE(r.passes.size(), 2u);
            EXPECT_LE(r.passes.back(), 50);
            EXPECT_EQ(r.attempts, static_cast<int>(r.passes.size()));
            EXPECT_EQ(r.failures, static_cast<int>(r.passes.size()) - 1);
            EXPECT_FALSE(r.gaveUp);
        }
    }
    EXPECT_TRUE(saw50 && saw51);
}

TEST_F(RoundGenerator, FailuresSinceTheLastPublishingCountTowardsGivingUp)
{
    // Four men who never pass a share fail every attempt; the generation
    // gives up once the failures, those carried in included, pass 50.
    struct Case {
        const char* what;
        QString share;
        int16_t failuresBefore;
        int attempts;
        int16_t failuresAfter;
        bool gaveUp;
    };
    const QString never = QStringLiteral("0"), always = QStringLiteral("100");
    const Case cases[] = {
        { "none before", never, 0, 51, 51, true },
        { "thirty before", never, 30, 21, 51, true },
        { "already past the limit: the next failure gives up", never, 51, 1, 52, true },
        { "a success keeps the count", always, 7, 1, 7, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundInput in = team(testHold(4, 0, c.share, c.share, c.share), 1);
        in.failures = c.failuresBefore;
        const RoundResult r = generate(in);
        EXPECT_EQ(r.attempts, c.attempts);
        EXPECT_EQ(r.passes.size(), static_cast<size_t>(c.attempts));
        EXPECT_EQ(r.failures, c.failuresAfter);
        EXPECT_EQ(r.gaveUp, c.gaveUp);
    }
}

TEST_F(RoundGenerator, RepeatedFailuresSwitchOffTheRankCheck)
{
    // Teams that never pass a share test fail every attempt up to the
    // give-up at the 51st failure; the rank check goes off past 100 - 2 x players.
    struct Case {
        int men, women;
        bool useRankAfter;
    };
    for (const Case& c : { Case { 12, 12, true }, Case { 13, 12, false }, Case { 20, 20, false } }) {
        SCOPED_TRACE(c.men + c.women);
        RoundInput in
            = roundInput(testHold(c.men, c.women, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")), 11);
        in.useRank = true;
        const RoundResult r = generate(in);
        EXPECT_TRUE(r.gaveUp);
        EXPECT_EQ(r.failures, 51);
        EXPECT_EQ(r.useRank, c.useRankAfter);
    }
}

TEST_F(RoundGenerator, AnUnevenCourtIsRegeneratedWithProbabilityOneThird)
{
    // Preferred partners fix the sides: H1+H2 against H3+H4; ranks scaled by
    // ten men in the team.
    struct Case {
        const char* ranks[4];
        double share;
    };
    for (const Case& c : { Case { { "1", "2", "8", "9" }, 1.0 / 3 }, Case { { "1", "9", "2", "8" }, 0.0 } }) {
        std::vector<TestSpiller> h = testHold(4, 0);
        const char* partner[] = { "2", "1", "4", "3" };
        for (int i = 0; i < 4; ++i) {
            h[i].dMakker = QString::fromLatin1(partner[i]);
            h[i].rank = QString::fromLatin1(c.ranks[i]);
        }
        RoundInput in = roundInput(h, 1);
        in.genderCounts = { 0, 10, 0 };
        const int n = 3000;
        int regenerated = 0;
        for (int i = 0; i < n; ++i) {
            const RoundResult r = generate(in);
            EXPECT_EQ(r.debugLines.contains(QStringLiteral("RankError")), r.regenerate);
            regenerated += r.regenerate;
        }
        EXPECT_NEAR(static_cast<double>(regenerated) / n, c.share, 5 * sigma(1.0 / 3, n));
    }
}

TEST_F(RoundGenerator, TheRankCheckSkipsPlayersWithoutAGenderGroup)
{
    // Uneven ranks, but nobody has a gender group to scale by: no failure, no
    // regeneration.
    struct Case {
        const char* what;
        QString gender;
        std::array<int32_t, 3> genderCounts;
    };
    for (const Case& c :
        { Case { "gender code 3", "3", { 0, 4, 4 } }, Case { "no men when loaded", "1", { 0, 0, 0 } } }) {
        SCOPED_TRACE(c.what);
        std::vector<TestSpiller> h = testHold(4, 0);
        const char* ranks[] = { "1", "1", "90", "90" };
        for (int i = 0; i < 4; ++i) {
            h[i].koen = c.gender;
            h[i].rank = QString::fromLatin1(ranks[i]);
        }
        RoundInput in = roundInput(h, 1);
        in.genderCounts = c.genderCounts;
        for (int i = 0; i < 20; ++i) {
            const RoundResult r = generate(in);
            EXPECT_FALSE(r.regenerate);
            EXPECT_FALSE(r.debugLines.contains(QStringLiteral("RankError")));
            EXPECT_EQ(r.passes.size(), 1u);
            EXPECT_EQ(courtsOf(in, r.plan).fours, 1);
        }
    }
}

TEST_F(RoundGenerator, APlayerIsAcceptedWithTheProbabilityOfHisShare)
{
    // Two men, one single: the first pass places them exactly when the first
    // drawn man passes his share test.
    for (int share : { 10, 30, 75 }) {
        SCOPED_TRACE(share);
        const RoundInput in = team(testHold(2, 0, QString::number(share)), 1);
        const int n = 3000;
        int firstPass = 0;
        for (int i = 0; i < n; ++i)
            firstPass += generate(in).passes.front() == 1;
        const double p = share / 100.0;
        EXPECT_NEAR(static_cast<double>(firstPass) / n, p, 5 * sigma(p, n));
    }
}

TEST_F(RoundGenerator, FewPlayersLeftAreDrawnByTheirShares)
{
    // Ten men on one court: six sit out, four play. When the opponent is
    // drawn only two are left; odd men have share 20, even men 80, so an even
    // man takes place 3 before an odd one with 80 : 20.
    std::vector<TestSpiller> h = testHold(10, 0);
    for (int i = 0; i < 10; ++i)
        h[i].d = i % 2 == 0 ? QStringLiteral("20") : QStringLiteral("80");
    RoundInput in = team(h, 1);
    in.usePreferred = false;
    int mixed = 0, evenFirst = 0;
    for (int i = 0; i < 4000; ++i) {
        const auto pl = court(in, generate(in).plan, 1);
        const bool even3 = pl[3].mid(1).toInt() % 2 == 0, even4 = pl[4].mid(1).toInt() % 2 == 0;
        if (even3 != even4) {
            ++mixed;
            evenFirst += even3;
        }
    }
    ASSERT_GT(mixed, 1000);
    EXPECT_NEAR(static_cast<double>(evenFirst) / mixed, 0.8, 5 * sigma(0.8, mixed));
}

TEST_F(RoundGenerator, ASitOutRepeatIsAcceptedWithSixPercentWhateverRepeatProp)
{
    // Three men: one sits out. H1 sat out last round, so a draw that hits him
    // keeps him with 6/100: P(H1) = 0.06 / (0.06 + 2).
    RoundInput in = team(testHold(3, 0), 1);
    in.previous[Men][1] = Oversidder;
    for (int repeat : { -1, 99 }) {
        SCOPED_TRACE(repeat);
        in.repeatPercent = repeat;
        const int n = 20000;
        int h1 = 0;
        for (int i = 0; i < n; ++i) {
            const RoundResult r = generate(in);
            ASSERT_EQ(r.sitOuts.size(), 1);
            h1 += r.sitOuts.front() == u"H1";
        }
        const double p = 0.06 / 2.06;
        EXPECT_NEAR(static_cast<double>(h1) / n, p, 5 * sigma(p, n));
    }
}

TEST_F(RoundGenerator, ACellThatIsNoNumberStopsTheGenerationWhereItIsRead)
{
    // What was placed until then stays in the result.
    struct Case {
        const char* what;
        std::vector<TestSpiller> hold;
        bool useRank;
        QString bad;
        bool her;
        int sitOuts, onCourt; // onCourt -1: depends on the draw
    };
    std::vector<TestSpiller> doubleX = testHold(5, 0, QStringLiteral("100"), QStringLiteral("x"));
    std::vector<TestSpiller> rankX = testHold(4, 0);
    rankX[2].rank = QStringLiteral("x");
    std::vector<TestSpiller> herX = testHold(0, 4);
    herX[1].d = QStringLiteral("%Double");
    std::vector<TestSpiller> genderX = testHold(2, 2);
    genderX[3].koen = QStringLiteral("abc");
    const Case cases[] = {
        { "a share", doubleX, false, "x", false, 1, 0 },
        { "a rank", rankX, true, "x", false, 0, 4 },
        { "\"%Double\" in the share of doubles", herX, false, "%Double", true, 0, -1 },
        { "a gender in the rank check", genderX, true, "abc", false, 0, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundInput in = roundInput(c.hold, 1);
        in.useRank = c.useRank;
        RoundResult r;
        try {
            generateRound(in, random, r);
            ADD_FAILURE() << "no conversion error";
        } catch (const tk::ConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("\"%1\" er ikke et gyldigt heltal").arg(c.bad));
        }
        EXPECT_EQ(r.debugLines.contains(QStringLiteral("HER")), c.her);
        EXPECT_FALSE(r.gaveUp);
        EXPECT_EQ(r.sitOuts.size(), c.sitOuts);
        if (c.onCourt >= 0) {
            int onCourt = 0;
            for (int j = 1; j <= 4; ++j)
                onCourt += r.plan[1][j] != 0;
            EXPECT_EQ(onCourt, c.onCourt);
        }
    }
}

TEST_F(RoundGenerator, TooManyPlayersOrCourtsAreRefusedBeforeAnyAttempt)
{
    struct Case {
        const char* what;
        std::vector<TestSpiller> hold;
        int courts;
        QString refused;
    };
    const QString tooMany = QStringLiteral("Der kan højst deltage 50 herrer og 50 damer i en runde");
    // Only the last player checked: his number is his row.
    auto onlyTheLast = [](int rows) {
        std::vector<TestSpiller> hold = testHold(rows, 0);
        for (int i = 0; i + 1 < rows; ++i)
            hold[i].aktiv = false;
        return hold;
    };
    const Case cases[] = {
        { "51 men", testHold(51, 0), 6, tooMany },
        { "51 women", testHold(10, 51), 6, tooMany },
        { "31 courts", testHold(2, 2), 31, QStringLiteral("Der kan højst genereres 30 baner ad gangen") },
        { "player number 256", onlyTheLast(256), 6,
            QStringLiteral("Kun spillere nr. 1 til 255 kan placeres på en bane") },
        { "50 men and 50 women on 30 courts fit", testHold(50, 50), 30, QString() },
        { "player number 255 fits", onlyTheLast(255), 6, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundInput in = team(c.hold, c.courts);
        in.current[Men][1] = QStringLiteral("Earlier");
        const RoundResult r = generate(in);
        EXPECT_EQ(r.refused, c.refused);
        if (!c.refused.isEmpty()) {
            EXPECT_EQ(r.attempts, 0);
            EXPECT_TRUE(r.passes.empty());
            EXPECT_EQ(r.plan, kv::Baneplan {});
            EXPECT_TRUE(r.sitOuts.isEmpty());
            EXPECT_TRUE(r.debugLines.isEmpty());
            EXPECT_EQ(r.activities, in.current);
        } else {
            EXPECT_GE(r.attempts, 1);
        }
    }
}

TEST_F(RoundGenerator, DrawsThatCanNeverSucceedEndTheAttemptInsteadOfLooping)
{
    struct Case {
        const char* what;
        std::vector<TestSpiller> hold;
        int randomValue;
        int32_t repeat;
        const char* previous; // previous activity of every man
        bool fails; // every attempt fails
        bool givesUp; // and no round exists
    };
    std::vector<TestSpiller> singleOpponent = testHold(2, 0);
    singleOpponent[1].s = QStringLiteral("0");
    const auto zero = QStringLiteral("0"), one = QStringLiteral("1");
    std::vector<TestSpiller> tinyShares = testHold(4, 0, one, one, one);
    tinyShares[0].d = QStringLiteral("32767"); // always passes
    const Case cases[] = {
        { "the single's opponent has share 0", singleOpponent, 100, 0, "", true, true },
        { "RandomValue 0, shares 0", testHold(4, 0, zero, zero, zero), 0, 0, "", true, true },
        { "RandomValue -5, shares 1 always pass", testHold(4, 0, one, one, one), -5, 0, "", false, false },
        { "RandomValue 32767, partners with share 1", tinyShares, 32767, 0, "", false, false },
        { "negative repeat, everybody doubled last round: the round is completed", testHold(4, 0), 100, -1, "Double",
            true, false },
        { "negative repeat, everybody sat out last round", testHold(4, 0), 100, -1, "Oversidder", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundInput in = team(c.hold, 1);
        in.randomValue = c.randomValue;
        in.repeatPercent = c.repeat;
        in.previous[Men].fill(QString::fromLatin1(c.previous));
        const RoundResult r = generate(in);
        EXPECT_EQ(r.gaveUp, c.givesUp);
        EXPECT_EQ(r.completed, c.fails && !c.givesUp);
        EXPECT_EQ(r.passes.back() > PassesKept, c.fails);
        EXPECT_EQ(r.passes.size(), c.fails ? 51u : 1u) << ::testing::PrintToString(r.passes);
    }
}

// A rejection loop that misses too often draws its outcome directly; the
// direct draw must give every outcome the loop's probability.
TEST(GeneratorDraw, DirectDrawsKeepTheProbabilitiesOfTheLoop)
{
    tk::Random random;
    random.seed(11);
    const int n = 40000;
    std::array<int, 5> hits {};
    const int weights[] = { 0, 1, 3, 0, 6 };
    for (int i = 0; i < n; ++i)
        ++hits[pickWeighted(random, 4, [&](int k) { return weights[k]; })];
    for (int k = 1; k <= 4; ++k) {
        const double p = weights[k] / 10.0;
        EXPECT_NEAR(static_cast<double>(hits[k]) / n, p, 5 * sigma(p, n) + 1e-9) << k;
    }
    EXPECT_EQ(pickWeighted(random, 4, [](int) { return 0; }), 0);

    // Repeat percentage 0: a position with the activity is kept with 1/100.
    // Where all four had it the loop mostly gives up and the direct draw
    // decides; each must still come one in four. Where position 4 had
    // another, it comes with 100 against 1 for each other.
    struct Case {
        int repeats; // positions 1..repeats had the activity
        std::array<double, 5> p;
    };
    for (const Case& c : { Case { 4, { 0, 0.25, 0.25, 0.25, 0.25 } },
             Case { 3, { 0, 1 / 103.0, 1 / 103.0, 1 / 103.0, 100 / 103.0 } } }) {
        std::array<int, 5> pos {};
        for (int i = 0; i < n; ++i)
            ++pos[drawPosition(random, 4, 0, [&](int k) { return k <= c.repeats; })];
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(static_cast<double>(pos[k]) / n, c.p[k], 5 * sigma(c.p[k], n)) << k;
    }
}

} // namespace
