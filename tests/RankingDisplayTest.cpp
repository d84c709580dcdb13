/*
 * Checks how ranks in the editor's player table become the lines of the ranking lists, on the
 * front page and in the ranking window. The first tests type ranks and points into the table and
 * call RanglisteLinjer directly, without a tick. The later ones work through the 500 ms timer and
 * the rank type selectors, which meet in the window's OpdaterFlag: a request raises it, and the
 * next tick refills the lists and lowers it.
 */
#include "TestProgram.h"
#include "TestTeam.h"
#include "ranking/Ranglister.h"

namespace {

struct RankingDisplayTest : ::testing::Test {
    TestProgram p;
    void SetUp() override { p.started(); }
    kv::TFKVSpillere& ed() { return p.editor(); }
    kv::TFKVForside& front() { return p.front(); }
    kv::TFKVRangliste& window() { return *p.app->FKVRangliste; }
    QStringList men(int shown) { return kv::RanglisteLinjer(ed().SGSpillere, QStringLiteral("1"), shown); }
    QStringList women(int shown) { return kv::RanglisteLinjer(ed().SGSpillere, QStringLiteral("2"), shown); }
    void team(const std::vector<TestSpiller>& hold) { fyldSpillerTabel(ed().SGSpillere, hold); }
};

TEST_F(RankingDisplayTest, ValueShownByTheSelectorsItem)
{
    // Rows out of rank order: the list follows the ranks.
    team({ rangSpiller("Per", "1", "2", "2", "3"), rangSpiller("Bo", "1", "1", "16", "8"),
        rangSpiller("Ib", "1", "3", "-7", "0"), rangSpiller("Ulla", "2", "1", "5", "0") });
    struct Case {
        int shown;
        QStringList men, women;
    };
    // Item 0 lists the points as they stand, item 1 points per FP times 100, and item 2 the square
    // root of the points in place of the points. Bo with 16 and 8 gives 16, 200 and 4/8 = 50; Per
    // with 2 and 3 gives 2, 67 and 47. An FP of 0 shows as 0, and so does everyone when no item is
    // chosen (-1).
    for (const Case& c : { Case { 0, { "16: Bo", "2: Per", "-7: Ib" }, { "5: Ulla" } },
             Case { 1, { "200: Bo", "67: Per", "0: Ib" }, { "0: Ulla" } },
             Case { 2, { "50: Bo", "47: Per", "0: Ib" }, { "0: Ulla" } },
             Case { -1, { "0: Bo", "0: Per", "0: Ib" }, { "0: Ulla" } } }) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(men(c.shown), c.men);
        EXPECT_EQ(women(c.shown), c.women);
    }
}

// A rank nobody of the gender holds ends the list: here a player whose
// gender is neither "1" nor "2" holds the women's rank 2.
TEST_F(RankingDisplayTest, ListStopsAtTheFirstMissingRank)
{
    team({ rangSpiller("Ulla", "2", "1", "9"), rangSpiller("X", "3", "2", "8"), rangSpiller("Eva", "2", "3", "7") });
    EXPECT_EQ(women(0), QStringList({ "9: Ulla" }));
    // No row has gender "1", so rank 1 is already missing and the list stays empty.
    EXPECT_TRUE(men(0).isEmpty());
}

// 120 men whose rows stand in the reverse of rank order: each pass finds
// one, so the list holds the first 100 ranks.
TEST_F(RankingDisplayTest, ReverseOrderShowsTheFirstHundredRanks)
{
    std::vector<TestSpiller> rows;
    // Points are 1000 minus the rank, so each line tells which rank it came from: 999 is M1 and
    // 900 is M100.
    for (int i = 120; i >= 1; --i)
        rows.push_back(rangSpiller(QStringLiteral("M%1").arg(i), "1", QString::number(i), QString::number(1000 - i)));
    team(rows);
    const QStringList list = men(0);
    ASSERT_EQ(list.size(), 100);
    EXPECT_EQ(list.front(), QStringLiteral("999: M1"));
    EXPECT_EQ(list.back(), QStringLiteral("900: M100"));
}

TEST_F(RankingDisplayTest, TickRefillsBothWindowsWhenAskedOnly)
{
    team({ rangSpiller("Bo", "1", "0"), rangSpiller("Ulla", "2", "0") });
    ed().SGSpillere.setCell(kv::Kol::V_S, 1, QStringLiteral("3"));
    ed().SGSpillere.setCell(kv::Kol::T_S, 1, QStringLiteral("4"));
    front().RGRankType.setItemIndex(0);
    // Cleared after the selector is set, because a change of selector can raise the flag itself.
    window().OpdaterFlag = false;
    ed().TiOpdaterRank.start();
    p.clock.advance(500);
    EXPECT_TRUE(front().MeHTotal.lines().isEmpty());

    front().FornyRangliste();
    EXPECT_TRUE(window().OpdaterFlag);
    p.clock.advance(500);
    EXPECT_FALSE(window().OpdaterFlag);
    EXPECT_EQ(front().MeHTotal.lines(), QStringList({ "3: Bo" }));
    EXPECT_EQ(front().MeDTotal.lines(), QStringList({ "0: Ulla" }));
    EXPECT_EQ(window().MeHTotal.lines(), QStringList({ "3: Bo" }));

    // The counters change; the lists wait for the next request.
    ed().SGSpillere.setCell(kv::Kol::V_D, 1, QStringLiteral("2"));
    // The tick brings Bo's points to 3 + 2 = 5 in the table, but with the flag down the lists keep
    // the 3.
    p.clock.advance(500);
    EXPECT_EQ(front().MeHTotal.lines(), QStringList({ "3: Bo" }));
    // Asks for a refill of both places, each by its own selector: the front page shows 5 points,
    // the window 5/4 times 100 = 125.
    window().RGRankType.setItemIndex(1); // the window's own choice
    p.clock.advance(500);
    EXPECT_EQ(front().MeHTotal.lines(), QStringList({ "5: Bo" }));
    EXPECT_EQ(window().MeHTotal.lines(), QStringList({ "125: Bo" }));
}

TEST_F(RankingDisplayTest, SelectorsCarryAChangeDownTheChainOnly)
{
    front().RGRankType.setItemIndex(1);
    window().OpdaterFlag = false;

    // The chain runs from front page to editor to window. A choice made in the editor therefore
    // moves the window and the engine's type, while the front page keeps item 1.
    ed().RGRankType.setItemIndex(2);
    EXPECT_EQ(p.engine().RankType, 3);
    EXPECT_EQ(window().RGRankType.itemIndex(), 2);
    EXPECT_EQ(front().RGRankType.itemIndex(), 1);
    EXPECT_TRUE(window().OpdaterFlag);

    // The editor already shows "Vægtet": nothing reaches the window.
    window().OpdaterFlag = false;
    front().RGRankType.setItemIndex(2);
    EXPECT_EQ(p.engine().RankType, 3);
    EXPECT_FALSE(window().OpdaterFlag);

    front().RGRankType.setItemIndex(0);
    EXPECT_EQ(p.engine().RankType, 1);
    EXPECT_EQ(ed().RGRankType.itemIndex(), 0);
    EXPECT_EQ(window().RGRankType.itemIndex(), 0);
    EXPECT_TRUE(window().OpdaterFlag);
}

TEST_F(RankingDisplayTest, FornyRanglisteKeepsTheTypeAndAsksForARefill)
{
    for (int v : { 0, 1, 2 }) {
        SCOPED_TRACE(v);
        front().RGRankType.setItemIndex(v);
        window().OpdaterFlag = false;
        // A value that no selector item gives, so the check below proves that FornyRangliste
        // writes the type again from the selector: item index plus one.
        p.engine().RankType = 99;
        front().FornyRangliste();
        EXPECT_EQ(p.engine().RankType, v + 1);
        for (tk::RadioGroup* g : { &front().RGRankType, &ed().RGRankType, &window().RGRankType })
            EXPECT_EQ(g->itemIndex(), v);
        EXPECT_TRUE(window().OpdaterFlag);
    }
}

TEST_F(RankingDisplayTest, TilbageAndClosingComeBackToTheFrontPage)
{
    // The second round also shows that the window can be opened again after it was left by the
    // button.
    for (bool byButton : { true, false }) {
        window().showFrom(front());
        EXPECT_FALSE(front().enabled());
        if (byButton)
            window().BtnTilbage.click();
        else
            window().close();
        EXPECT_TRUE(front().enabled());
        EXPECT_FALSE(window().visible());
    }
}

} // namespace
