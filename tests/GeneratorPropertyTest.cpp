#include <map>
#include <random>
#include <set>

#include "GeneratorTestSupport.h"

namespace {

using namespace kv::generation;

// A random team on a random number of courts, with random settings and a
// random previous round.
struct Tilfaelde {
    std::vector<TestSpiller> hold;
    int baner = 0;
    std::array<kv::AktivitetListe, 2> forrige;
    int32_t repeat = 0;
    bool foretrukken = true, rank = true;
};

Tilfaelde tilfaeldigt(std::mt19937& rnd)
{
    auto upTo = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n + 1)); }; // 0..n
    const QString akts[] = { "", "Oversidder", "Single", "Double", "Mix" };
    const int32_t repeats[] = { -1, 0, 5, 50, 99, 100 };
    Tilfaelde t;
    const int n = upTo(30);
    t.baner = upTo(11);
    for (int i = 1; i <= n; ++i) {
        TestSpiller sp;
        sp.navn = QStringLiteral("P%1").arg(i);
        sp.koen = upTo(20) == 0 ? QStringLiteral("3") : QString::number(1 + upTo(1));
        auto andel = [&] { return QString::number(upTo(4) == 0 ? 0 : 1 + upTo(99)); };
        sp.s = andel();
        sp.d = andel();
        sp.m = andel();
        sp.dMakker = QString::number(upTo(n));
        sp.mMakker = QString::number(upTo(n));
        sp.rank = QString::number(1 + upTo(n));
        sp.aktiv = upTo(9) != 0;
        t.hold.push_back(sp);
    }
    for (int k = 1; k <= kv::MaxAktivitet; ++k) {
        t.forrige[Men][k] = akts[upTo(4)];
        t.forrige[Women][k] = akts[upTo(4)];
    }
    t.repeat = repeats[upTo(5)];
    t.foretrukken = upTo(1);
    t.rank = upTo(1);
    return t;
}

// The case as the engine hands it to a generation.
RoundInput input(const Tilfaelde& t)
{
    RoundInput in = roundInput(t.hold, t.baner);
    in.previous = t.forrige;
    in.repeatPercent = t.repeat;
    in.usePreferred = t.foretrukken;
    in.useRank = t.rank;
    return in;
}

struct Deltager {
    bool herre = false;
    int pos = 0; // position among the active players of the gender
};

// Random teams, court counts and settings: every generated round places each
// active player exactly once, on a court or sitting out; singles are of one
// gender; mixed doubles have a man and a woman on each side; no more courts
// than asked for.
TEST(GeneratorProperty, EveryRoundKeepsItsInvariants)
{
    std::mt19937 rnd(4711);
    tk::Random random;
    int fuldendte = 0, opgivne = 0;

    for (int run = 0; run < 400; ++run) {
        SCOPED_TRACE(run);
        const Tilfaelde t = tilfaeldigt(rnd);
        const RoundInput in = input(t);
        random.seed(run);
        RoundResult r;
        generateRound(in, random, r);
        ASSERT_TRUE(r.refused.isEmpty());
        ASSERT_FALSE(r.passes.empty());
        EXPECT_EQ(r.gaveUp || r.completed, r.passes.back() > PassesKept);

        std::map<QString, Deltager> aktive;
        int herrer = 0, damer = 0;
        for (const TestSpiller& sp : t.hold)
            if (sp.aktiv) {
                const bool herre = sp.koen == u"1";
                aktive[sp.navn] = { herre, herre ? ++herrer : ++damer };
            }
        EXPECT_EQ(r.men, herrer);
        EXPECT_EQ(r.women, damer);

        // Whatever the outcome: nobody twice, only active players, no court
        // beyond the count.
        std::map<QString, int> set;
        for (int c = 1; c <= kv::MaxBaner; ++c)
            for (int j = 1; j <= 4; ++j)
                if (r.plan[c][j] != 0) {
                    EXPECT_LE(c, t.baner);
                    ++set[court(in, r.plan, c)[j]];
                }
        for (const QString& navn : r.sitOuts)
            ++set[navn];
        for (const auto& [navn, gange] : set) {
            EXPECT_EQ(gange, 1) << navn.toStdString();
            EXPECT_TRUE(aktive.count(navn)) << navn.toStdString();
        }
        if (r.gaveUp) {
            ++opgivne;
            continue;
        }

        ++fuldendte;
        auto aktivitet = [&](const QString& navn) {
            const Deltager& d = aktive.at(navn);
            return r.activities[d.herre ? Men : Women][d.pos];
        };
        EXPECT_EQ(set.size(), aktive.size()) << "every active player placed";
        for (const QString& navn : r.sitOuts)
            EXPECT_EQ(aktivitet(navn), QStringLiteral("Oversidder"));
        int brugt = 0;
        for (int c = 1; c <= kv::MaxBaner; ++c) {
            const auto pl = court(in, r.plan, c);
            if (pl[1].isEmpty()) {
                EXPECT_TRUE(pl[2].isEmpty() && pl[3].isEmpty() && pl[4].isEmpty());
                continue;
            }
            EXPECT_EQ(c, ++brugt) << "courts are used from court 1 on";
            auto herre = [&](int j) { return aktive.at(pl[j]).herre; };
            if (pl[2].isEmpty() && pl[4].isEmpty()) {
                ASSERT_FALSE(pl[3].isEmpty());
                if (herre(1) == herre(3)) {
                    EXPECT_EQ(aktivitet(pl[1]), QStringLiteral("Single"));
                    EXPECT_EQ(aktivitet(pl[3]), QStringLiteral("Single"));
                } else {
                    // Only the odd man and odd woman share a court.
                    EXPECT_EQ(c, 1);
                    EXPECT_TRUE(herre(1));
                    EXPECT_TRUE(herrer % 2 == 1 && damer % 2 == 1);
                    EXPECT_LE(herrer + damer, 4 * t.baner - 2);
                    EXPECT_EQ(aktivitet(pl[1]), QStringLiteral("Oversidder"));
                    EXPECT_EQ(aktivitet(pl[3]), QStringLiteral("Oversidder"));
                }
            } else {
                ASSERT_FALSE(pl[2].isEmpty() || pl[3].isEmpty() || pl[4].isEmpty());
                EXPECT_EQ(herre(1), herre(3));
                EXPECT_EQ(herre(2), herre(4));
                const QString art = herre(1) == herre(2) ? QStringLiteral("Double") : QStringLiteral("Mix");
                for (int j = 1; j <= 4; ++j)
                    EXPECT_EQ(aktivitet(pl[j]), art);
            }
        }
        EXPECT_LE(brugt, t.baner);
    }
    // Both outcomes occur among the random teams.
    EXPECT_GT(fuldendte, 200);
    EXPECT_GT(opgivne, 0);
}

// The same random cases through the engine: it hands the generation what its
// table, check list and settings hold, shows the result, and a second later
// publishes exactly the generated courts and sit-outs; a generation that gave
// up (no round exists) shows why and publishes nothing.
TEST(GeneratorProperty, TheEngineShowsAndPublishesTheGeneratedRound)
{
    TestProgram p;
    p.started();
    kv::TFKVmain& e = p.engine();
    kv::TFKVForside& f = p.front();
    std::mt19937 rnd(4711);
    int opgivne = 0;

    for (int run = 0; run < 400; ++run) {
        SCOPED_TRACE(run);
        const Tilfaelde t = tilfaeldigt(rnd);
        fyldHold(p, t.hold);
        e.ForrigeHAktivitet = t.forrige[Men];
        e.ForrigeDAktivitet = t.forrige[Women];
        e.RepeatProp = t.repeat;
        e.BrugForetrukken = t.foretrukken;
        e.BrugRank = t.rank;
        e.RandomValue = 100;
        e.DeadTotTaeller = 0;
        f.SEBaner.setValue(t.baner);
        e.AntalBaner = static_cast<uint8_t>(t.baner);
        f.BtnClearClick();

        // The generation on its own, from the same values and the same seed.
        RoundInput in = input(t);
        in.current = { e.AktHAktivitet, e.AktDAktivitet };
        tk::Random random;
        random.seed(run);
        RoundResult r;
        generateRound(in, random, r);

        const auto dialogerFoer = p.dialogs.shown().size();
        if (r.gaveUp)
            p.dialogs.expectMessage();
        p.app->runtime.random().seed(run);
        ASSERT_TRUE(generer(p));
        const bool opgivet = p.dialogs.shown().size() > dialogerFoer;
        EXPECT_EQ(opgivet, r.gaveUp);
        if (opgivet) {
            ++opgivne;
            EXPECT_EQ(p.dialogs.shown().last(), QStringLiteral("message: ") + r.noRound);
        }
        EXPECT_EQ(e.attemptPasses(), r.passes);
        EXPECT_EQ(e.BanePlan, r.plan);
        EXPECT_EQ(e.Memo1.lines(), r.sitOuts);
        EXPECT_EQ(e.AktHAktivitet, r.activities[Men]);
        EXPECT_EQ(e.AktDAktivitet, r.activities[Women]);
        EXPECT_EQ(e.AntalHerrer, r.men);
        EXPECT_EQ(e.AntalDamer, r.women);
        EXPECT_EQ(e.BrugRank, r.useRank);
        EXPECT_EQ(e.tiRegenerer.enabled(), r.regenerate);

        // Publishing a second later.
        e.tiRegenerer.stop();
        p.clock.advance(1000);
        const tk::StringGrid& g = *f.AktGrid;
        std::multiset<QString> vist, paaBane;
        for (int col = 0; col < t.baner; ++col)
            for (int row = 0; row < 4; ++row)
                if (!g.cell(col, row).isEmpty())
                    vist.insert(g.cell(col, row));
        if (opgivet) {
            EXPECT_TRUE(vist.empty());
            EXPECT_EQ(f.LBOversiddere.count(), 0);
            continue;
        }
        for (int c = 1; c <= t.baner; ++c)
            for (int j = 1; j <= 4; ++j)
                if (r.plan[c][j] != 0)
                    paaBane.insert(court(in, r.plan, c)[j]);
        EXPECT_EQ(vist, paaBane);
        EXPECT_EQ(f.LBOversiddere.items(), r.sitOuts);
        auto harTom = [&](int col) {
            for (int row = 0; row < 4; ++row)
                if (g.cell(col, row).isEmpty())
                    return true;
            return false;
        };
        bool nogenTom = false;
        for (int col = 0; col < t.baner; ++col)
            nogenTom = nogenTom || harTom(col);
        if (nogenTom) {
            EXPECT_TRUE(harTom(t.baner - 1)) << "a court with a free place stands last";
        }
    }
    EXPECT_GT(opgivne, 0);
}

} // namespace
