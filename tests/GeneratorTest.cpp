// The generator inside the program: the engine's button, its diagnostic
// memo, the give-up message and the publishing to the front page. The rules
// of the round itself are tested on their own in RoundGeneratorTest.cpp.
#include <set>

#include "GeneratorTestSupport.h"

namespace {

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.started();
        e().BrugRank = false;
    }

    kv::TFKVmain& e() { return p.engine(); }
    kv::TFKVForside& f() { return p.front(); }
    void hold(const std::vector<TestSpiller>& h) { fyldHold(p, h); }
    void baner(int n)
    {
        f().SEBaner.setValue(n);
        e().AntalBaner = static_cast<uint8_t>(n);
    }
    void seed(uint64_t s) { p.app->runtime.random().seed(s); }

    void expectNoDialogs() { EXPECT_TRUE(p.dialogs.shown().isEmpty()) << p.dialogs.shown().join(u'\n').toStdString(); }

    TestProgram p;
};

TEST_F(GeneratorTest, EveryAttemptLeavesALineWithTheFailuresCountedAtTheEnd)
{
    // Two men, one single, share 2: the passes needed vary widely. An attempt
    // of 50 passes stands; one of 51 is replaced, and every attempt's line
    // shows the failures the generation ended with.
    hold(testHold(2, 0, QStringLiteral("2")));
    baner(1);
    bool saa50 = false, saa51 = false;
    for (uint64_t s = 1; s < 20000 && !(saa50 && saa51); ++s) {
        e().DeadTotTaeller = 0;
        const int foer = e().MeDebug.count();
        seed(s);
        ASSERT_TRUE(generer(p));
        const std::vector<int>& passes = e().attemptPasses();
        const QStringList nye = e().MeDebug.lines().mid(foer);
        if (passes.front() == 50) {
            saa50 = true;
            EXPECT_EQ(e().DeadTotTaeller, 0);
            EXPECT_EQ(nye, QStringList { "DeadTot0" });
        } else if (passes.front() == 51) {
            saa51 = true;
            const int fejl = static_cast<int>(passes.size()) - 1;
            ASSERT_GE(fejl, 1);
            EXPECT_EQ(e().DeadTotTaeller, fejl);
            EXPECT_EQ(nye, QStringList(fejl + 1, QStringLiteral("DeadTot%1").arg(fejl)));
        }
    }
    EXPECT_TRUE(saa50 && saa51);
    expectNoDialogs();
}

TEST_F(GeneratorTest, TheFiftyFirstFailureGivesUpWhenNoRoundExistsAndKeepsTheCourts)
{
    hold(testHold(4, 0, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")));
    baner(2); // one court placed by hand, one for the generation
    f().AktGrid->setCell(0, 0, QStringLiteral("X")); // a name placed by hand
    f().ManuelPlacering = true;
    p.dialogs.expectMessage();
    ASSERT_TRUE(generer(p));
    EXPECT_TRUE(p.dialogs.allAnswered());
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message),
        QStringList { "Der kan ikke laves en runde: H1, H2, H3 og 1 andre vil hverken spille single, double eller "
                      "mix (4 herrer, 0 damer, 1 ledig bane)" });
    EXPECT_EQ(e().attemptPasses().size(), 51u);
    EXPECT_EQ(e().DeadTotTaeller, 51);
    EXPECT_EQ(f().AktGrid->cell(0, 0), QStringLiteral("X"));
    EXPECT_FALSE(e().TiDeadTot.enabled());
    QStringList hale { "uuuhhh" };
    hale += QStringList(51, QStringLiteral("DeadTot51"));
    EXPECT_EQ(sidsteLinjer(e().MeDebug, 52), hale);

    p.clock.advance(3000); // nothing is published after giving up
    EXPECT_EQ(f().AktGrid->cell(0, 0), QStringLiteral("X"));
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(f().AktGrid->cell(1, r).isEmpty());
    EXPECT_FALSE(f().NulstilFoerGenerering);

    // The counter keeps its value: the next failure gives up at once.
    p.dialogs.expectMessage();
    ASSERT_TRUE(generer(p));
    EXPECT_EQ(e().attemptPasses().size(), 1u);
    EXPECT_EQ(e().DeadTotTaeller, 52);
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
}

TEST_F(GeneratorTest, NothingIsPublishedWhileTheGiveUpMessageWaits)
{
    // One of five men sits out; the other four want nothing and must play.
    hold(testHold(5, 0, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")));
    baner(1);
    p.dialogs.expectMessage([&] {
        p.clock.advance(1000); // TiDeadTot would have come due meanwhile
        EXPECT_EQ(f().LBOversiddere.count(), 0);
        EXPECT_FALSE(f().NulstilFoerGenerering);
        EXPECT_EQ(e().Memo1.count(), 0);
    });
    ASSERT_TRUE(generer(p));
    EXPECT_TRUE(p.dialogs.allAnswered());
    EXPECT_EQ(f().LBOversiddere.count(), 0);
    EXPECT_FALSE(f().NulstilFoerGenerering);
    QStringList hale { "uuuhhh" };
    hale += QStringList(51, QStringLiteral("DeadTot51"));
    EXPECT_EQ(sidsteLinjer(e().MeDebug, 52), hale);
}

TEST_F(GeneratorTest, PublishingPlacesAfterHandPlacedCourtsAndMovesAFreeCourtLast)
{
    hold(testHold(30, 0));
    auto single = [](int a, int b) { return std::array<int, 4> { a, 0, b, 0 }; };
    auto dobbelt = [](int a) { return std::array<int, 4> { a, a + 1, a + 2, a + 3 }; };
    struct Case {
        const char* was;
        int baner;
        int haandlagte; // columns filled by hand, from 0
        std::vector<std::array<int, 4>> plan; // courts 1.. of the engine
        std::vector<int> kolonner; // court of the plan shown in each column after the hand-placed ones
    };
    const Case cases[] = {
        { "S D D gives D D S", 3, 0, { single(1, 2), dobbelt(3), dobbelt(7) }, { 3, 2, 1 } },
        { "S S D gives S D S", 3, 0, { single(1, 2), single(3, 4), dobbelt(5) }, { 1, 3, 2 } },
        { "after two courts by hand", 6, 2, { dobbelt(1), dobbelt(5), dobbelt(9), dobbelt(13), dobbelt(17) },
            { 1, 2, 3, 4, 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        baner(c.baner);
        f().BtnClearClick();
        tk::StringGrid& g = *f().AktGrid;
        for (int col = 0; col < c.haandlagte; ++col)
            for (int r = 0; r < 4; ++r)
                g.setCell(col, r, QStringLiteral("X%1").arg(col * 4 + r));
        for (auto& court : e().BanePlan)
            court.fill(0);
        for (int i = 0; i < static_cast<int>(c.plan.size()); ++i)
            for (int j = 0; j < 4; ++j)
                e().BanePlan[i + 1][j + 1] = static_cast<uint8_t>(c.plan[i][j]);
        e().Memo1.setLines({ "H29", "H30" });
        f().LBOversiddere.add(QStringLiteral("Z"));
        e().DeadTotTaeller = 7;
        e().TiDeadTot.start();
        p.clock.advance(1000);

        for (int i = 0; i < static_cast<int>(c.kolonner.size()); ++i) {
            const auto& court = c.plan[c.kolonner[i] - 1];
            for (int r = 0; r < 4; ++r)
                EXPECT_EQ(g.cell(c.haandlagte + i, r), court[r] ? QStringLiteral("H%1").arg(court[r]) : QString())
                    << "column " << c.haandlagte + i << " row " << r;
        }
        if (c.haandlagte) {
            EXPECT_EQ(g.cell(0, 0), QStringLiteral("X0"));
        }
        EXPECT_EQ(g.colCount(), c.baner); // courts beyond the count stay out of sight
        EXPECT_EQ(f().LBOversiddere.items(), (QStringList { "Z", "H29", "H30" }));
        EXPECT_TRUE(f().NulstilFoerGenerering);
        EXPECT_EQ(e().DeadTotTaeller, 0);
        EXPECT_FALSE(e().TiDeadTot.enabled());
    }
}

// A regeneration ordered just before the publishing comes after it: the
// round is drawn afresh as a second click would, its courts reset first, so
// that the new draw takes the shown court instead of landing beside it.
TEST_F(GeneratorTest, ALateRegenerationDrawsThePublishedRoundAfresh)
{
    std::vector<TestSpiller> h = testHold(4, 0);
    const char* makker[] = { "2", "1", "4", "3" };
    const char* ranks[] = { "1", "2", "8", "9" };
    for (int i = 0; i < 4; ++i) {
        h[i].dMakker = QString::fromLatin1(makker[i]);
        h[i].rank = QString::fromLatin1(ranks[i]);
    }
    hold(h);
    baner(1);
    ASSERT_TRUE(generer(p)); // starts TiDeadTot
    p.clock.advance(995);
    // Clicks by hand just before the publishing, until one orders a fresh attempt.
    e().BrugRank = true;
    for (uint64_t s = 1; !e().tiRegenerer.enabled(); ++s) {
        ASSERT_LT(s, 100u);
        const int foer = e().MeDebug.count();
        seed(s);
        ASSERT_TRUE(generer(p));
        // The rank check's line comes with the order.
        EXPECT_EQ(e().MeDebug.lines().mid(foer).contains(QStringLiteral("RankError")), e().tiRegenerer.enabled());
    }
    e().BrugRank = false;
    p.clock.advance(5); // TiDeadTot publishes
    tk::StringGrid& g = *f().AktGrid;
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE(g.cell(0, r).isEmpty());
    EXPECT_FALSE(e().TiDeadTot.enabled());
    p.clock.advance(5); // the fresh draw resets the court and starts TiDeadTot again
    EXPECT_FALSE(e().tiRegenerer.enabled());
    EXPECT_TRUE(e().TiDeadTot.enabled());
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(g.cell(0, r).isEmpty());
    EXPECT_GE(f().LBAktSpillere.count(), 4); // back in the active list meanwhile
    p.clock.advance(1000);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(g.cell(0, r), bane(p, 1)[r + 1]); // on the shown court
        EXPECT_TRUE(g.cell(1, r).isEmpty());
    }
    EXPECT_TRUE(f().LBOversiddere.items().isEmpty());
    expectNoDialogs();
}

TEST_F(GeneratorTest, ACellThatIsNoNumberStopsTheGenerationAndWhatWasPlacedIsPublished)
{
    // The error ends the click; the debug lines written until then reach the
    // memo, and TiDeadTot publishes what was placed: a sit-out before a share
    // stopped the attempt, a whole court before a rank stopped the check.
    struct Case {
        const char* was;
        std::vector<TestSpiller> hold;
        bool brugRank;
        QString fejl;
        bool her;
        int oversiddere, spillerePaaBane; // published
    };
    std::vector<TestSpiller> doubleX = testHold(5, 0, QStringLiteral("100"), QStringLiteral("x"));
    std::vector<TestSpiller> rankX = testHold(4, 0);
    rankX[2].rank = QStringLiteral("x");
    std::vector<TestSpiller> herX = testHold(0, 4);
    herX[1].d = QStringLiteral("%Double");
    const Case cases[] = {
        { "a share", doubleX, false, "x", false, 1, 0 },
        { "a rank", rankX, true, "x", false, 0, 4 },
        { "\"%Double\" in the share of doubles", herX, false, "%Double", true, 0, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        hold(c.hold);
        baner(1);
        f().BtnClearClick();
        e().BrugRank = c.brugRank;
        e().DeadTotTaeller = 0;
        const int foer = e().MeDebug.count();
        p.dialogs.expectError();
        EXPECT_FALSE(generer(p));
        EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Error).last(),
            QStringLiteral("\"%1\" er ikke et gyldigt heltal").arg(c.fejl));
        const QStringList nye = e().MeDebug.lines().mid(foer);
        EXPECT_EQ(nye.contains(QStringLiteral("HER")), c.her);
        for (const QString& l : nye)
            EXPECT_FALSE(l.startsWith(u"DeadTot")) << "the end steps did not run";
        ASSERT_TRUE(e().TiDeadTot.enabled());
        p.clock.advance(1000);
        EXPECT_EQ(f().LBOversiddere.count(), c.oversiddere);
        if (c.spillerePaaBane >= 0) {
            int paaBane = 0;
            for (int r = 0; r < 4; ++r)
                paaBane += !f().AktGrid->cell(0, r).isEmpty();
            EXPECT_EQ(paaBane, c.spillerePaaBane);
        }
    }
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
}

TEST_F(GeneratorTest, TooManyPlayersOrCourtsAreRefusedWithoutTouchingAnything)
{
    // The refusal is shown as a message; the engine's plan, its memo and the
    // publishing stay as they were.
    struct Case {
        const char* was;
        std::vector<TestSpiller> hold;
        int baner;
        QString besked;
    };
    // (31 courts from the engine's own spin edit no longer reach the
    // generation: it fills only the courts the front page shows. The
    // refusal itself is tested on the generator.)
    const Case cases[] = {
        { "51 men", testHold(51, 0), 6, QStringLiteral("Der kan højst deltage 50 herrer og 50 damer i en runde") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        hold(c.hold);
        baner(c.baner);
        e().BanePlan[1][1] = 77;
        const QStringList debug = e().MeDebug.lines();
        p.dialogs.expectMessage();
        ASSERT_TRUE(generer(p));
        EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).last(), c.besked);
        EXPECT_EQ(e().BanePlan[1][1], 77);
        EXPECT_EQ(e().MeDebug.lines(), debug);
        EXPECT_FALSE(e().TiDeadTot.enabled());
    }
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
}

// The engine's court count can differ from the front page's (the engine
// screen's own spin edit, the settings' default): a generation fills only
// the courts the front page shows, less those placed by hand, so every
// generated court is published where it is seen.
TEST_F(GeneratorTest, TheGenerationFillsOnlyTheFreeShownCourts)
{
    hold(testHold(20, 0));
    struct Case {
        int engine, shown, byHand, filled;
    } cases[] = { { 31, 2, 0, 2 }, { 6, 3, 0, 3 }, { 2, 6, 0, 2 }, { 6, 6, 2, 4 }, { 6, 2, 2, 0 }, { 6, 0, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.engine << " " << c.shown << " " << c.byHand);
        f().SEBaner.setValue(c.shown);
        f().BtnClearClick();
        e().SEbaner.setValue(c.engine);
        for (int col = 0; col < c.byHand; ++col)
            f().AktGrid->setCell(col, 0, QStringLiteral("X%1").arg(col));
        EXPECT_EQ(f().freeCourts(), c.filled);
        ASSERT_TRUE(generer(p));
        int planned = 0;
        for (int court = 1; court <= kv::MaxBaner; ++court)
            planned += bane(p, court)[1].isEmpty() ? 0 : 1;
        EXPECT_EQ(planned, c.filled);
        for (int col = 0; col < c.byHand; ++col)
            f().AktGrid->setCell(col, 0, QString());
    }
    expectNoDialogs();
}

TEST_F(GeneratorTest, FindSpillerHonoursTheRepeatRuleAndAlwaysReturns)
{
    const QString dbl = QStringLiteral("Double");
    for (int k = 1; k <= kv::MaxAktivitet; ++k) {
        e().ForrigeHAktivitet[k] = dbl;
        e().ForrigeDAktivitet[k] = dbl;
    }
    EXPECT_EQ(e().FindHSpiller(dbl, -1, 4), 0); // nobody can be taken
    EXPECT_EQ(e().FindHSpiller(dbl, -1, 0), 0); // no men at all
    EXPECT_EQ(e().FindDSpiller(dbl, -7, 200), 0);
    EXPECT_EQ(e().FindHSpiller(dbl, 0, 0), 1);
    e().ForrigeHAktivitet[3] = QStringLiteral("Mix");
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(e().FindHSpiller(dbl, -1, 4), 3);
    std::set<int> set;
    for (int i = 0; i < 2000; ++i) {
        const int k = e().FindDSpiller(QStringLiteral("Single"), 0, 200); // at most 60 positions
        ASSERT_TRUE(k >= 1 && k <= kv::MaxAktivitet);
        set.insert(k);
    }
    EXPECT_EQ(set.size(), static_cast<size_t>(kv::MaxAktivitet));
}

} // namespace
