#include <cmath>
#include <set>

#include "GeneratorTestSupport.h"

namespace {

bool erHerre(const QString& navn)
{
    return navn.startsWith(u'H');
}

// Courts of the engine's plan by kind.
struct Baner {
    int singler = 0, firere = 0, delte = 0;
};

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

    Baner opgoer()
    {
        Baner b;
        for (int c = 1; c <= kv::MaxBaner; ++c) {
            const auto pl = bane(p, c);
            if (pl[1].isEmpty())
                continue;
            if (pl[2].isEmpty() && pl[4].isEmpty())
                (erHerre(pl[1]) != erHerre(pl[3]) ? b.delte : b.singler)++;
            else
                ++b.firere;
        }
        return b;
    }

    void expectNoDialogs() { EXPECT_TRUE(p.dialogs.shown().isEmpty()) << p.dialogs.shown().join(u'\n').toStdString(); }

    TestProgram p;
};

TEST_F(GeneratorTest, PoolsOddPlayersAndSitOutsShapeTheRound)
{
    struct Case {
        int herrer, damer, baner;
        int oversiddere, singler, firere, delte;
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
        SCOPED_TRACE(testing::Message() << c.herrer << " men, " << c.damer << " women, " << c.baner << " courts");
        hold(testHold(c.herrer, c.damer));
        baner(c.baner);
        std::set<bool> ekstraOversiddere; // genders of the sit-outs for lack of room
        for (uint64_t s = 1; s <= 25; ++s) {
            seed(s);
            ASSERT_TRUE(generer(p));
            ASSERT_LE(e().attemptPasses().back(), kv::generation::PassesKept);
            EXPECT_EQ(e().Memo1.count(), c.oversiddere);
            const Baner b = opgoer();
            EXPECT_EQ(b.singler, c.singler);
            EXPECT_EQ(b.firere, c.firere);
            EXPECT_EQ(b.delte, c.delte);
            if (c.herrer + c.damer <= 2) {
                EXPECT_EQ(e().attemptPasses(), std::vector<int> { 0 }); // no pass runs
            }
            if (c.delte == 1) {
                const auto pl = bane(p, 1);
                EXPECT_TRUE(erHerre(pl[1]) && !erHerre(pl[3]) && pl[2].isEmpty() && pl[4].isEmpty());
            }
            if (c.herrer == 7) {
                for (int i = 2; i < 4; ++i)
                    ekstraOversiddere.insert(erHerre(e().Memo1.line(i)));
            }
        }
        if (c.herrer == 7) {
            EXPECT_EQ(ekstraOversiddere.size(), 2u) << "the coin chooses both genders";
        }
    }
    // The shared court keeps the activity of sitting out.
    hold(testHold(1, 1));
    baner(1);
    ASSERT_TRUE(generer(p));
    EXPECT_EQ(e().AktHAktivitet[1], QStringLiteral("Oversidder"));
    EXPECT_EQ(e().AktDAktivitet[1], QStringLiteral("Oversidder"));
    expectNoDialogs();
}

TEST_F(GeneratorTest, PreferredDoublePartnersPlayTogetherWithoutShareTest)
{
    // H2 never passes a share test for doubles; only H1's preference takes him.
    std::vector<TestSpiller> h = testHold(4, 0);
    const char* makker[] = { "2", "1", "4", "3" };
    for (int i = 0; i < 4; ++i)
        h[i].dMakker = QString::fromLatin1(makker[i]);
    h[1].d = QStringLiteral("0");
    hold(h);
    baner(1);
    for (uint64_t s = 1; s <= 30; ++s) {
        seed(s);
        ASSERT_TRUE(generer(p));
        ASSERT_LE(e().attemptPasses().back(), kv::generation::PassesKept);
        const auto pl = bane(p, 1);
        const std::set<QString> side1 { pl[1], pl[2] }, side2 { pl[3], pl[4] };
        const std::set<QString> par1 { "H1", "H2" }, par2 { "H3", "H4" };
        EXPECT_TRUE((side1 == par1 && side2 == par2) || (side1 == par2 && side2 == par1));
    }
    expectNoDialogs();

    // Without preferences H2 must be drawn and pass his share: no attempt can
    // fill the court, and the draw that cannot succeed ends each attempt.
    e().BrugForetrukken = false;
    p.dialogs.expectMessage();
    ASSERT_TRUE(generer(p));
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message), QStringList { GiveUpText });
    EXPECT_EQ(e().attemptPasses(), std::vector<int>(51, kv::generation::PassesFailed));
}

TEST_F(GeneratorTest, MixedDoublesHaveAManAndAWomanOnEachSide)
{
    // Two men and two women on one court: no double can start, only a mix.
    std::vector<TestSpiller> h = testHold(2, 2);
    h[0].mMakker = QStringLiteral("4"); // H1 - D2
    h[3].mMakker = QStringLiteral("1");
    h[1].mMakker = QStringLiteral("3"); // H2 - D1
    h[2].mMakker = QStringLiteral("2");
    hold(h);
    baner(1);
    std::set<bool> foersteErHerre;
    for (uint64_t s = 1; s <= 40; ++s) {
        seed(s);
        ASSERT_TRUE(generer(p));
        ASSERT_LE(e().attemptPasses().back(), kv::generation::PassesKept);
        const auto pl = bane(p, 1);
        EXPECT_NE(erHerre(pl[1]), erHerre(pl[2]));
        EXPECT_NE(erHerre(pl[3]), erHerre(pl[4]));
        EXPECT_EQ(erHerre(pl[1]), erHerre(pl[3]));
        const std::set<QString> side1 { pl[1], pl[2] };
        EXPECT_TRUE((side1 == std::set<QString> { "H1", "D2" }) || (side1 == std::set<QString> { "H2", "D1" }));
        foersteErHerre.insert(erHerre(pl[1]));
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(e().AktHAktivitet[k], QStringLiteral("Mix"));
            EXPECT_EQ(e().AktDAktivitet[k], QStringLiteral("Mix"));
        }
    }
    EXPECT_EQ(foersteErHerre.size(), 2u) << "the coin starts mixed doubles from both genders";
    expectNoDialogs();
}

TEST_F(GeneratorTest, AnAttemptNeedingMoreThanFiftyPassesIsReplaced)
{
    // Two men, one single, share 2: the passes needed vary widely.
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
            EXPECT_EQ(passes.size(), 1u);
            EXPECT_EQ(e().DeadTotTaeller, 0);
            EXPECT_EQ(nye, QStringList { "DeadTot0" });
        } else if (passes.front() == 51) {
            // Everybody placed at the 51st pass, and still replaced.
            saa51 = true;
            ASSERT_GE(passes.size(), 2u);
            EXPECT_LE(passes.back(), 50);
            const int fejl = static_cast<int>(passes.size()) - 1;
            EXPECT_EQ(e().DeadTotTaeller, fejl);
            EXPECT_EQ(nye, QStringList(fejl + 1, QStringLiteral("DeadTot%1").arg(fejl)));
        }
    }
    EXPECT_TRUE(saa50 && saa51);
    expectNoDialogs();
}

TEST_F(GeneratorTest, TheFiftyFirstFailureGivesUpAndResetsTheCourts)
{
    hold(testHold(4, 0, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")));
    baner(1);
    f().AktGrid->setCell(0, 0, QStringLiteral("X")); // a name placed by hand
    p.dialogs.expectMessage([&] {
        // The courts are reset only once the message is closed.
        EXPECT_EQ(f().AktGrid->cell(0, 0), QStringLiteral("X"));
    });
    ASSERT_TRUE(generer(p));
    EXPECT_TRUE(p.dialogs.allAnswered());
    EXPECT_EQ(p.dialogs.texts(tk::ScriptedDialogs::Kind::Message), QStringList { GiveUpText });
    EXPECT_EQ(e().attemptPasses().size(), 51u);
    EXPECT_EQ(e().DeadTotTaeller, 51);
    EXPECT_TRUE(f().AktGrid->cell(0, 0).isEmpty());
    EXPECT_GE(f().LBAktSpillere.indexOf(QStringLiteral("X")), 0);
    EXPECT_FALSE(e().TiDeadTot.enabled());
    QStringList hale { "uuuhhh" };
    hale += QStringList(51, QStringLiteral("DeadTot51"));
    EXPECT_EQ(sidsteLinjer(e().MeDebug, 52), hale);

    p.clock.advance(3000); // nothing is published after giving up
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(f().AktGrid->cell(0, r).isEmpty());
    EXPECT_FALSE(f().NulstilFoerGenerering);

    // The counter keeps its value: the next failure gives up at once.
    p.dialogs.expectMessage();
    ASSERT_TRUE(generer(p));
    EXPECT_EQ(e().attemptPasses().size(), 1u);
    EXPECT_EQ(e().DeadTotTaeller, 52);
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
}

TEST_F(GeneratorTest, PublishingWhileTheGiveUpMessageWaitsIsUndoneByTheReset)
{
    // One of five men sits out; the other four never pass their shares.
    hold(testHold(5, 0, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")));
    baner(1);
    QString oversidder;
    p.dialogs.expectMessage([&] {
        p.clock.advance(1000); // TiDeadTot comes due meanwhile
        ASSERT_EQ(e().Memo1.count(), 1);
        oversidder = e().Memo1.line(0);
        EXPECT_EQ(f().LBOversiddere.items(), QStringList { oversidder });
        EXPECT_TRUE(f().NulstilFoerGenerering);
        EXPECT_EQ(e().DeadTotTaeller, 0);
    });
    ASSERT_TRUE(generer(p));
    EXPECT_TRUE(p.dialogs.allAnswered());
    EXPECT_FALSE(oversidder.isEmpty());
    EXPECT_EQ(f().LBOversiddere.count(), 0);
    EXPECT_FALSE(f().NulstilFoerGenerering);
    QStringList hale { "uuuhhh" };
    hale += QStringList(51, QStringLiteral("DeadTot0"));
    EXPECT_EQ(sidsteLinjer(e().MeDebug, 52), hale);
}

TEST_F(GeneratorTest, RepeatedFailuresSwitchOffTheRankCheck)
{
    // Teams that never pass a share test fail every attempt up to the
    // give-up at the 51st failure; the rank check goes off past 100 - 2 x players.
    struct Case {
        int herrer, damer;
        bool brugRankEfter;
    };
    for (const Case& c : { Case { 12, 12, true }, Case { 13, 12, false }, Case { 20, 20, false } }) {
        SCOPED_TRACE(c.herrer + c.damer);
        hold(testHold(c.herrer, c.damer, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")));
        baner(11);
        e().BrugRank = true;
        e().DeadTotTaeller = 0;
        p.dialogs.expectMessage();
        ASSERT_TRUE(generer(p));
        EXPECT_EQ(e().DeadTotTaeller, 51);
        EXPECT_EQ(e().BrugRank, c.brugRankEfter);
    }
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
}

TEST_F(GeneratorTest, AnUnevenCourtIsRegeneratedWithProbabilityOneThird)
{
    // Preferred partners fix the sides: H1+H2 against H3+H4; ranks scaled by
    // ten men in the team.
    struct Case {
        const char* ranks[4];
        double andel;
    };
    for (const Case& c : { Case { { "1", "2", "8", "9" }, 1.0 / 3 }, Case { { "1", "9", "2", "8" }, 0.0 } }) {
        std::vector<TestSpiller> h = testHold(4, 0);
        const char* makker[] = { "2", "1", "4", "3" };
        for (int i = 0; i < 4; ++i) {
            h[i].dMakker = QString::fromLatin1(makker[i]);
            h[i].rank = QString::fromLatin1(c.ranks[i]);
        }
        hold(h);
        p.editor().KoenAntal = { 0, 10, 0 };
        baner(1);
        e().BrugRank = true;
        const int n = 3000;
        int regenereret = 0;
        for (int i = 0; i < n; ++i) {
            e().tiRegenerer.stop();
            const int foer = e().MeDebug.count();
            seed(5000 + i);
            ASSERT_TRUE(generer(p));
            const bool rankError = e().MeDebug.lines().mid(foer).contains(QStringLiteral("RankError"));
            EXPECT_EQ(rankError, e().tiRegenerer.enabled());
            regenereret += e().tiRegenerer.enabled();
        }
        const double sigma = std::sqrt(1.0 / 3 * 2.0 / 3 / n);
        EXPECT_NEAR(static_cast<double>(regenereret) / n, c.andel, 5 * sigma);
    }
    expectNoDialogs();
}

TEST_F(GeneratorTest, APlayerIsAcceptedWithTheProbabilityOfHisShare)
{
    // Two men, one single: the first pass places them exactly when the first
    // drawn man passes his share test.
    for (int share : { 10, 30, 75 }) {
        SCOPED_TRACE(share);
        hold(testHold(2, 0, QString::number(share)));
        baner(1);
        const int n = 3000;
        int foersteGennemloeb = 0;
        for (int i = 0; i < n; ++i) {
            e().DeadTotTaeller = 0;
            seed(700 + i);
            ASSERT_TRUE(generer(p));
            foersteGennemloeb += e().attemptPasses().front() == 1;
        }
        const double andel = share / 100.0;
        EXPECT_NEAR(static_cast<double>(foersteGennemloeb) / n, andel, 5 * std::sqrt(andel * (1 - andel) / n));
    }
    expectNoDialogs();
}

TEST_F(GeneratorTest, FewPlayersLeftAreDrawnByTheirShares)
{
    // Ten men on one court: six sit out, four play. When the opponent is
    // drawn only two are left; odd men have share 20, even men 80, so an even
    // man takes place 3 before an odd one with 80 : 20.
    std::vector<TestSpiller> h = testHold(10, 0);
    for (int i = 0; i < 10; ++i)
        h[i].d = i % 2 == 0 ? QStringLiteral("20") : QStringLiteral("80");
    hold(h);
    baner(1);
    e().BrugForetrukken = false;
    int blandede = 0, ligeFoerst = 0;
    for (int i = 0; i < 4000; ++i) {
        e().DeadTotTaeller = 0;
        seed(i);
        ASSERT_TRUE(generer(p));
        const auto pl = bane(p, 1);
        const bool lige3 = pl[3].mid(1).toInt() % 2 == 0, lige4 = pl[4].mid(1).toInt() % 2 == 0;
        if (lige3 != lige4) {
            ++blandede;
            ligeFoerst += lige3;
        }
    }
    ASSERT_GT(blandede, 1000);
    EXPECT_NEAR(static_cast<double>(ligeFoerst) / blandede, 0.8, 5 * std::sqrt(0.16 / blandede));
    expectNoDialogs();
}

TEST_F(GeneratorTest, ASitOutRepeatIsAcceptedWithSixPercentWhateverRepeatProp)
{
    // Three men: one sits out. H1 sat out last round, so a draw that hits him
    // keeps him with 6/100: P(H1) = 0.06 / (0.06 + 2).
    hold(testHold(3, 0));
    baner(1);
    e().ForrigeHAktivitet[1] = QStringLiteral("Oversidder");
    for (int repeat : { -1, 99 }) {
        SCOPED_TRACE(repeat);
        e().RepeatProp = repeat;
        const int n = 20000;
        int h1 = 0;
        for (int i = 0; i < n; ++i) {
            seed(90000 + i);
            ASSERT_TRUE(generer(p));
            ASSERT_EQ(e().Memo1.count(), 1);
            h1 += e().Memo1.line(0) == u"H1";
        }
        const double andel = 0.06 / 2.06;
        EXPECT_NEAR(static_cast<double>(h1) / n, andel, 5 * std::sqrt(andel * (1 - andel) / n));
    }
    expectNoDialogs();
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

TEST_F(GeneratorTest, ALateRegenerationIsPublishedAfterTheShownCourts)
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
        seed(s);
        ASSERT_TRUE(generer(p));
    }
    e().BrugRank = false;
    p.clock.advance(5); // TiDeadTot publishes
    tk::StringGrid& g = *f().AktGrid;
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE(g.cell(0, r).isEmpty());
    EXPECT_FALSE(e().TiDeadTot.enabled());
    p.clock.advance(5); // the fresh attempt starts TiDeadTot again
    EXPECT_FALSE(e().tiRegenerer.enabled());
    EXPECT_TRUE(e().TiDeadTot.enabled());
    p.clock.advance(999);
    EXPECT_TRUE(g.cell(1, 0).isEmpty());
    p.clock.advance(1);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(g.cell(1, r), bane(p, 1)[r + 1]); // beside the shown court, out of sight
    EXPECT_EQ(g.colCount(), 1);
    expectNoDialogs();
}

TEST_F(GeneratorTest, ACellThatIsNoNumberStopsTheGenerationAndWhatWasPlacedIsPublished)
{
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
    std::vector<TestSpiller> koenX = testHold(2, 2);
    koenX[3].koen = QStringLiteral("abc");
    const Case cases[] = {
        { "a share", doubleX, false, "x", false, 1, 0 },
        { "a rank", rankX, true, "x", false, 0, 4 },
        { "\"%Double\" in the share of doubles", herX, false, "%Double", true, 0, -1 },
        { "a gender in the rank check", koenX, true, "abc", false, 0, 4 },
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

TEST_F(GeneratorTest, TheRankCheckSkipsPlayersWithoutAGenderGroup)
{
    // Uneven ranks, but nobody has a gender group to scale by: no failure, no
    // regeneration.
    struct Case {
        const char* was;
        QString koen;
        std::array<int32_t, 3> koenAntal;
    };
    for (const Case& c :
        { Case { "gender code 3", "3", { 0, 4, 4 } }, Case { "no men when loaded", "1", { 0, 0, 0 } } }) {
        SCOPED_TRACE(c.was);
        std::vector<TestSpiller> h = testHold(4, 0);
        const char* ranks[] = { "1", "1", "90", "90" };
        for (int i = 0; i < 4; ++i) {
            h[i].koen = c.koen;
            h[i].rank = QString::fromLatin1(ranks[i]);
        }
        hold(h);
        p.editor().KoenAntal = c.koenAntal;
        baner(1);
        for (uint64_t s = 1; s <= 20; ++s) {
            e().BrugRank = true;
            seed(s);
            ASSERT_TRUE(generer(p));
            EXPECT_FALSE(e().tiRegenerer.enabled());
            EXPECT_EQ(opgoer().firere, 1);
        }
    }
    EXPECT_FALSE(e().MeDebug.lines().contains(QStringLiteral("RankError")));
    expectNoDialogs();
}

TEST_F(GeneratorTest, TooManyPlayersOrCourtsAreRefusedWithoutTouchingAnything)
{
    struct Case {
        const char* was;
        std::vector<TestSpiller> hold;
        int baner;
        QString besked;
    };
    const QString forMange = QStringLiteral("Der kan højst deltage 50 herrer og 50 damer i en runde");
    std::vector<TestSpiller> nr256 = testHold(256, 0);
    for (int i = 0; i < 255; ++i)
        nr256[i].aktiv = false;
    const Case cases[] = {
        { "51 men", testHold(51, 0), 6, forMange },
        { "51 women", testHold(10, 51), 6, forMange },
        { "31 courts", testHold(2, 2), 31, QStringLiteral("Der kan højst genereres 30 baner ad gangen") },
        { "player number 256", nr256, 6, QStringLiteral("Kun spillere nr. 1 til 255 kan placeres på en bane") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        hold(c.hold);
        if (c.baner > 11)
            e().SEbaner.setValue(c.baner); // only the engine's own spin edit goes that far
        else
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

TEST_F(GeneratorTest, DrawsThatCanNeverSucceedEndTheAttemptInsteadOfLooping)
{
    struct Case {
        const char* was;
        std::vector<TestSpiller> hold;
        int16_t randomValue;
        int32_t repeat;
        const char* forrige; // previous activity of every man
        bool giverOp;
    };
    std::vector<TestSpiller> singleOpponent = testHold(2, 0);
    singleOpponent[1].s = QStringLiteral("0");
    const auto nul = QStringLiteral("0"), en = QStringLiteral("1");
    std::vector<TestSpiller> tinyShares = testHold(4, 0, en, en, en);
    tinyShares[0].d = QStringLiteral("32767"); // always passes
    const Case cases[] = {
        { "the single's opponent has share 0", singleOpponent, 100, 0, "", true },
        { "RandomValue 0, shares 0", testHold(4, 0, nul, nul, nul), 0, 0, "", true },
        { "RandomValue -5, shares 1 always pass", testHold(4, 0, en, en, en), -5, 0, "", false },
        { "RandomValue 32767, partners with share 1", tinyShares, 32767, 0, "", false },
        { "negative repeat, everybody doubled last round", testHold(4, 0), 100, -1, "Double", true },
        { "negative repeat, everybody sat out last round", testHold(4, 0), 100, -1, "Oversidder", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        hold(c.hold);
        baner(1);
        e().RandomValue = c.randomValue;
        e().RepeatProp = c.repeat;
        e().DeadTotTaeller = 0;
        for (int k = 1; k <= kv::MaxAktivitet; ++k)
            e().ForrigeHAktivitet[k] = QString::fromLatin1(c.forrige);
        if (c.giverOp)
            p.dialogs.expectMessage();
        seed(3);
        ASSERT_TRUE(generer(p));
        EXPECT_EQ(e().attemptPasses().back() > kv::generation::PassesKept, c.giverOp);
        EXPECT_EQ(e().attemptPasses().size(), c.giverOp ? 51u : 1u) << ::testing::PrintToString(e().attemptPasses());
    }
    EXPECT_TRUE(p.dialogs.unexpected().isEmpty());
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

namespace {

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
        ++hits[kv::generation::pickWeighted(random, 4, [&](int k) { return weights[k]; })];
    for (int k = 1; k <= 4; ++k) {
        const double p = weights[k] / 10.0;
        EXPECT_NEAR(static_cast<double>(hits[k]) / n, p, 5 * std::sqrt(p * (1 - p) / n) + 1e-9) << k;
    }
    EXPECT_EQ(kv::generation::pickWeighted(random, 4, [](int) { return 0; }), 0);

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
            ++pos[kv::generation::drawPosition(random, 4, 0, [&](int k) { return k <= c.repeats; })];
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(static_cast<double>(pos[k]) / n, c.p[k], 5 * std::sqrt(c.p[k] * (1 - c.p[k]) / n)) << k;
    }
}

} // namespace
