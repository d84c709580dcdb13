#include <map>
#include <random>

#include "GeneratorTestSupport.h"

namespace {

struct Deltager {
    bool herre = false;
    int pos = 0; // position among the active players of the gender
};

// Random teams, court counts and settings: every generated round places each
// active player exactly once, on a court or sitting out; singles are of one
// gender; mixed doubles have a man and a woman on each side; no more courts
// than asked for; the published courts and sit-outs are the generated ones.
TEST(GeneratorProperty, EveryRoundKeepsItsInvariants)
{
    TestProgram p;
    p.started();
    p.dialogs.tolerateMessage(GiveUpText);
    kv::TFKVmain& e = p.engine();
    kv::TFKVForside& f = p.front();
    std::mt19937 rnd(4711);
    auto upTo = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n + 1)); }; // 0..n
    const QString akts[] = { "", "Oversidder", "Single", "Double", "Mix" };
    const int32_t repeats[] = { -1, 0, 5, 50, 99, 100 };
    int fuldendte = 0, opgivne = 0;

    for (int run = 0; run < 400; ++run) {
        SCOPED_TRACE(run);
        const int n = upTo(30);
        const int baner = upTo(11);
        std::vector<TestSpiller> hold;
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
            hold.push_back(sp);
        }
        fyldHold(p, hold);
        for (int k = 1; k <= kv::MaxAktivitet; ++k) {
            e.ForrigeHAktivitet[k] = akts[upTo(4)];
            e.ForrigeDAktivitet[k] = akts[upTo(4)];
        }
        e.RepeatProp = repeats[upTo(5)];
        e.BrugForetrukken = upTo(1);
        e.BrugRank = upTo(1);
        e.RandomValue = 100;
        e.DeadTotTaeller = 0;
        f.SEBaner.setValue(baner);
        e.AntalBaner = static_cast<uint8_t>(baner);
        f.BtnClearClick();

        std::map<QString, Deltager> aktive;
        int herrer = 0, damer = 0;
        for (const TestSpiller& sp : hold)
            if (sp.aktiv) {
                const bool herre = sp.koen == u"1";
                aktive[sp.navn] = { herre, herre ? ++herrer : ++damer };
            }

        const auto dialogerFoer = p.dialogs.shown().size();
        p.app->runtime.random().seed(run);
        ASSERT_TRUE(generer(p));
        const bool opgivet = p.dialogs.shown().size() > dialogerFoer;
        EXPECT_EQ(opgivet, e.attemptPasses().back() > kv::generation::PassesKept);
        EXPECT_EQ(e.AntalHerrer, herrer);
        EXPECT_EQ(e.AntalDamer, damer);

        // Whatever the outcome: nobody twice, only active players, no court
        // beyond the count.
        std::map<QString, int> set;
        for (int c = 1; c <= kv::MaxBaner; ++c)
            for (int j = 1; j <= 4; ++j)
                if (e.BanePlan[c][j] != 0) {
                    EXPECT_LE(c, baner);
                    ++set[bane(p, c)[j]];
                }
        for (const QString& navn : e.Memo1.lines())
            ++set[navn];
        for (const auto& [navn, gange] : set) {
            EXPECT_EQ(gange, 1) << navn.toStdString();
            EXPECT_TRUE(aktive.count(navn)) << navn.toStdString();
        }
        auto aktivitet = [&](const QString& navn) {
            const Deltager& d = aktive.at(navn);
            return d.herre ? e.AktHAktivitet[d.pos] : e.AktDAktivitet[d.pos];
        };

        if (opgivet) {
            ++opgivne;
            EXPECT_EQ(p.dialogs.shown().last(), QStringLiteral("message: ") + GiveUpText);
        } else {
            ++fuldendte;
            EXPECT_EQ(set.size(), aktive.size()) << "every active player placed";
            for (const QString& navn : e.Memo1.lines())
                EXPECT_EQ(aktivitet(navn), QStringLiteral("Oversidder"));
            int brugt = 0;
            for (int c = 1; c <= kv::MaxBaner; ++c) {
                const auto pl = bane(p, c);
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
                        EXPECT_LE(herrer + damer, 4 * baner - 2);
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
            EXPECT_LE(brugt, baner);
        }

        // Publishing a second later.
        e.tiRegenerer.stop();
        p.clock.advance(1000);
        const tk::StringGrid& g = *f.AktGrid;
        std::multiset<QString> vist, paaBane;
        for (int col = 0; col < baner; ++col)
            for (int r = 0; r < 4; ++r)
                if (!g.cell(col, r).isEmpty())
                    vist.insert(g.cell(col, r));
        if (opgivet) {
            EXPECT_TRUE(vist.empty());
            EXPECT_EQ(f.LBOversiddere.count(), 0);
            continue;
        }
        for (int c = 1; c <= baner; ++c)
            for (int j = 1; j <= 4; ++j)
                if (e.BanePlan[c][j] != 0)
                    paaBane.insert(bane(p, c)[j]);
        EXPECT_EQ(vist, paaBane);
        EXPECT_EQ(f.LBOversiddere.items(), e.Memo1.lines());
        auto harTom = [&](int col) {
            for (int r = 0; r < 4; ++r)
                if (g.cell(col, r).isEmpty())
                    return true;
            return false;
        };
        bool nogenTom = false;
        for (int col = 0; col < baner; ++col)
            nogenTom = nogenTom || harTom(col);
        if (nogenTom) {
            EXPECT_TRUE(harTom(baner - 1)) << "a court with a free place stands last";
        }
    }
    // Both outcomes occur among the random teams.
    EXPECT_GT(fuldendte, 200);
    EXPECT_GT(opgivne, 0);
}

} // namespace
