// "Generer Runde" in the program when the random attempts fail: a round is
// published whenever the players can make one; otherwise one message says
// why, nothing is published or drawn anew, and every player stays where he
// was.
#include <QHash>
#include <random>

#include "GeneratorTestSupport.h"
#include "engine/RoundCompletion.h"
#include "evening/Place.h"

namespace {

using namespace kv;

const QString NoRound = QStringLiteral("Der kan ikke laves en runde: ");

QStringList messages(TestProgram& p)
{
    return p.dialogs.texts(tk::ScriptedDialogs::Kind::Message);
}

// Four men who want nothing on the free court: no round. A court placed by
// hand stays, nothing is published, and the regeneration a rank check
// ordered earlier is not drawn after the message: timers run while it waits.
TEST(DrawCompletion, NoRoundGivesOneMessageAndLeavesEveryPlayerWhereHeWas)
{
    TestProgram p;
    p.started();
    TFKVmain& e = p.engine();
    TFKVForside& f = p.front();
    std::vector<TestSpiller> team = testHold(4, 0, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
    team.push_back({ QStringLiteral("X"), QStringLiteral("1") });
    team.back().aktiv = false; // placed by hand
    fyldHold(p, team);
    e.BrugRank = false;
    f.SEBaner.setValue(2);
    e.AntalBaner = 2;
    f.AktGrid->setCell(0, 0, QStringLiteral("X"));
    f.ManuelPlacering = true;
    e.tiRegenerer.start(); // ordered by an earlier draw's rank check
    p.dialogs.expectMessage([&] {
        p.clock.advance(3000);
        EXPECT_EQ(f.AktGrid->cell(0, 0), QStringLiteral("X"));
        EXPECT_EQ(f.LBOversiddere.count(), 0);
        EXPECT_FALSE(f.NulstilFoerGenerering);
    });
    ASSERT_TRUE(generer(p));
    EXPECT_TRUE(p.dialogs.allAnswered());
    EXPECT_EQ(messages(p),
        QStringList { NoRound
            + "H1, H2, H3 og 1 andre vil hverken spille single, double eller mix (4 herrer, 0 damer, 1 ledig bane)" });
    EXPECT_FALSE(e.TiDeadTot.enabled());
    EXPECT_FALSE(e.tiRegenerer.enabled());
    EXPECT_EQ(e.BanePlan, Baneplan {});
    EXPECT_EQ(e.Memo1.count(), 0);
    p.clock.advance(3000);
    EXPECT_EQ(f.AktGrid->cell(0, 0), QStringLiteral("X"));
    for (int col = 1; col < 3; ++col)
        for (int r = 0; r < 4; ++r)
            EXPECT_TRUE(f.AktGrid->cell(col, r).isEmpty());
    EXPECT_EQ(f.LBOversiddere.count(), 0);
    EXPECT_EQ(messages(p).size(), 1);
    EXPECT_EQ(e.MeDebug.lines().mid(e.MeDebug.count() - 52, 1), QStringList { "uuuhhh" });
}

// Where the attempts fail but a round exists, it is completed and
// published like any other.
TEST(DrawCompletion, ARoundTheAttemptsCannotFindIsCompletedAndPublished)
{
    TestProgram p;
    p.started();
    TFKVmain& e = p.engine();
    TFKVForside& f = p.front();
    // Share 1 of 32767: no attempt succeeds.
    fyldHold(p, testHold(9, 0, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")));
    e.BrugRank = false;
    e.RandomValue = 32767;
    f.SEBaner.setValue(2);
    e.AntalBaner = 2;
    ASSERT_TRUE(generer(p));
    EXPECT_TRUE(messages(p).isEmpty());
    EXPECT_EQ(e.attemptPasses().size(), 51u);
    EXPECT_TRUE(e.MeDebug.lines().contains(QStringLiteral("Runden er fuldført efter 51 mislykkede forsøg")));
    p.clock.advance(1000);
    QHash<QString, int> seen;
    for (int col = 0; col < 2; ++col)
        for (int r = 0; r < 4; ++r)
            if (!f.AktGrid->cell(col, r).isEmpty())
                ++seen[f.AktGrid->cell(col, r)];
    EXPECT_EQ(seen.size(), 8);
    ASSERT_EQ(f.LBOversiddere.count(), 1);
    EXPECT_FALSE(seen.contains(f.LBOversiddere.item(0)));
    EXPECT_EQ(e.DeadTotTaeller, 0);
}

// Random evenings through the front page: teams with shares of 0, courts
// placed by hand, 0 to 11 courts, fair sit-outs on and off. After every
// "Generer Runde" either a round is published in which every active player
// stands on one shown court or in the sit-out list, or no round exists and
// one message says so, with every player still on his court placed by hand
// or in the active list. The player table is never changed by a draw.
class DrawOnRandomEvenings : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.started();
        expectARefusal();
    }
    // One message is always expected: whether it comes is the draw's
    // business. While it waits, the engine still holds what it was given.
    void expectARefusal()
    {
        p.dialogs.expectMessage([this] { roundExisted = aRoundExists(); });
    }
    TFKVForside& f() { return p.front(); }
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }

    void freshEvening()
    {
        const QString shares[] = { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("50"),
            QStringLiteral("100") };
        const bool oneGender = pick(0, 3) == 0;
        std::vector<TestSpiller> team = testHold(pick(0, 20), oneGender ? 0 : pick(0, 14));
        if (team.empty())
            team = testHold(1, 0);
        for (TestSpiller& sp : team) {
            sp.s = shares[pick(0, 4)];
            sp.d = shares[pick(0, 4)];
            sp.m = shares[pick(0, 4)];
            sp.rank = QString::number(pick(1, 10));
            sp.dMakker = QString::number(pick(0, static_cast<int>(team.size())));
            sp.mMakker = QString::number(pick(0, static_cast<int>(team.size())));
        }
        fyldHold(p, team);
        f().NulstilRunder();
        f().OpdaterSpillerListe();
        f().LBAktSpillere.clear();
        f().LBOversiddere.clear();
        for (tk::ListBox* list : { &f().LBHerrer, &f().LBDamer })
            while (list->count() > 0) {
                list->setItemIndex(0);
                list == &f().LBHerrer ? f().LBHerrerDblClick() : f().LBDamerDblClick();
            }
        p.settings().cbRank.setChecked(pick(0, 1) == 1);
        p.engine().FordelOversiddere = pick(0, 1) == 1;
        f().SEBaner.setValue(pick(0, 11));
    }

    void placeByHand()
    {
        const int shown = f().SEBaner.value();
        tk::StringGrid& grid = *f().AktGrid;
        for (int n = pick(0, 6); n > 0 && shown > 0 && f().LBAktSpillere.count() > 0; --n) {
            f().LBAktSpillere.setItemIndex(pick(0, f().LBAktSpillere.count() - 1));
            f().SGRunde1DragDrop(grid, f().LBAktSpillere, pick(0, shown - 1) * grid.defaultColWidth() + 2,
                pick(0, 3) * grid.defaultRowHeight() + 2);
        }
    }

    QStringList present()
    {
        QStringList names = f().LBAktSpillere.items();
        for (const QString& name : f().ManuelleSpillere)
            if (!name.isEmpty())
                names << name;
        return names;
    }

    QStringList table()
    {
        const tk::StringGrid& g = p.editor().SGSpillere;
        QStringList cells;
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c)
                cells << g.cell(c, r);
        return cells;
    }

    // Whether the players the engine was given can make a round on the
    // free courts.
    bool aRoundExists()
    {
        TFKVmain& e = p.engine();
        const PlayerTable rows(p.editor().SGSpillere);
        generation::RoundInput in;
        for (int i = 0; i < e.ClbSpillere.count(); ++i)
            if (e.ClbSpillere.checked(i)) {
                const PlayerRow row = rows.row(i + 1);
                generation::PlayerCells& c = in.players.emplace_back();
                c.shares = { row.cell(Kol::ProcS), row.cell(Kol::ProcD), row.cell(Kol::ProcM) };
                c.gender = row.gender();
            }
        return generation::roundExists(generation::wishesOf(in), f().freeCourts());
    }

    QHash<QString, int> onShownCourts()
    {
        QHash<QString, int> seen;
        for (int col = 0; col < f().SEBaner.value(); ++col)
            for (int row = 0; row < 4; ++row)
                if (const QString name = Place::read(f().AktGrid->cell(col, row)).name(); !name.isEmpty())
                    ++seen[name];
        return seen;
    }

    void drawAndCheck(const std::string& what)
    {
        TFKVmain& e = p.engine();
        if (e.AntalHerrer + e.AntalDamer <= 0)
            return; // the trigger does nothing until the lists are refilled
        const QStringList players = present();
        const QStringList before = table();
        const bool fresh = !f().NulstilFoerGenerering;
        const QHash<QString, int> handPlaced = onShownCourts();
        const qsizetype messagesBefore = messages(p).size();
        ASSERT_TRUE(p.app->runtime.deliver([&] { f().BtnGenerer.click(); }));
        for (int i = 0; i < 100 && (e.TiDeadTot.enabled() || e.tiRegenerer.enabled()); ++i)
            p.clock.advance(100);
        EXPECT_EQ(table(), before) << what;
        const qsizetype newMessages = messages(p).size() - messagesBefore;
        ASSERT_LE(newMessages, 1) << what;
        if (newMessages == 1)
            expectARefusal();

        QHash<QString, int> seen = onShownCourts();
        if (newMessages == 1) {
            ++refused;
            EXPECT_TRUE(messages(p).back().startsWith(NoRound)) << what;
            EXPECT_FALSE(roundExisted) << what << ": " << messages(p).back().toStdString();
            EXPECT_EQ(f().LBOversiddere.count(), 0) << what;
            if (fresh) {
                EXPECT_EQ(seen, handPlaced) << what;
            }
            for (const QString& name : f().LBAktSpillere.items())
                ++seen[name];
        } else {
            ++published;
            for (const QString& name : f().LBOversiddere.items())
                ++seen[name];
        }
        for (const QString& name : players)
            EXPECT_EQ(seen.value(name), 1) << what << ": " << name.toStdString();
        for (auto it = seen.constBegin(); it != seen.constEnd(); ++it)
            EXPECT_TRUE(players.contains(it.key())) << what << ": " << it.key().toStdString() << " takes no part";
    }

    TestProgram p;
    std::mt19937_64 rng;
    int published = 0, refused = 0;
    bool roundExisted = false;
};

TEST_F(DrawOnRandomEvenings, ARoundIsPublishedWheneverOneExistsAndNobodyIsLost)
{
    for (uint64_t seed = 1; seed <= 120; ++seed) {
        rng.seed(seed);
        p.app->runtime.random().seed(seed);
        freshEvening();
        for (int round = 1; round <= 3; ++round) {
            const std::string what = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
            placeByHand();
            drawAndCheck(what);
            if (pick(0, 2) == 0)
                drawAndCheck(what + ", drawn again");
            if (round == 3)
                break;
            f().BtnNyRundeClick();
            if (pick(0, 2) == 0)
                f().SEBaner.setValue(pick(0, 11));
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(published, 200);
    EXPECT_GT(refused, 10);
    p.dialogs.message(QStringLiteral("The last expected message")); // answers the one still expected
}

} // namespace
