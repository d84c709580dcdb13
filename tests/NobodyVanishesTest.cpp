// However the organiser places players by hand and sets the court count,
// every published round shows every active player on one court or in the
// sit-out list: nobody is lost beyond the shown courts, nobody stands twice.
#include <QHash>
#include <random>

#include "GeneratorTestSupport.h"
#include "evening/Place.h"

namespace {

using namespace kv;

class NobodyVanishes : public ::testing::Test {
protected:
    void SetUp() override
    {
        p.started();
        // The give-up message may come with an unlucky team; such a round is
        // left out of the check.
        p.dialogs.tolerate(tk::ScriptedDialogs::Kind::Message,
            QStringLiteral("Kunne ikke generere runder, prøv at lave en bane manuelt og kør program igen"));
    }
    TFKVForside& f() { return p.front(); }
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }

    // A team of men and women with mixed wishes, everybody made active by
    // double clicks, on a fresh evening.
    void freshEvening()
    {
        const QString shares[] = { QStringLiteral("20"), QStringLiteral("50"), QStringLiteral("100") };
        std::vector<TestSpiller> team = testHold(pick(0, 14), pick(0, 14));
        if (team.empty())
            team = testHold(1, 0);
        for (TestSpiller& sp : team) {
            sp.s = shares[pick(0, 2)];
            sp.d = shares[pick(0, 2)];
            sp.m = shares[pick(0, 2)];
            sp.rank = QString::number(pick(1, 10));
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
        setCourts();
    }

    // The front page's court count, and now and then the engine's own count
    // set apart from it by the settings' default.
    void setCourts()
    {
        f().SEBaner.setValue(pick(0, 11));
        if (pick(0, 3) == 0)
            p.settings().SEantBaner.setValue(pick(1, 11));
    }

    // Active players dropped onto random places of the shown courts.
    void placeByHand()
    {
        const int shown = f().SEBaner.value();
        tk::StringGrid& grid = *f().AktGrid;
        for (int n = pick(0, 9); n > 0 && shown > 0 && f().LBAktSpillere.count() > 0; --n) {
            f().LBAktSpillere.setItemIndex(pick(0, f().LBAktSpillere.count() - 1));
            f().SGRunde1DragDrop(grid, f().LBAktSpillere, pick(0, shown - 1) * grid.defaultColWidth() + 2,
                pick(0, 3) * grid.defaultRowHeight() + 2);
        }
    }

    // Who takes part: the active list and those placed by hand.
    QStringList present()
    {
        QStringList names = f().LBAktSpillere.items();
        for (const QString& name : f().ManuelleSpillere)
            if (!name.isEmpty())
                names << name;
        return names;
    }

    // "Generer Runde", sometimes a second click just before the publishing
    // (a regeneration ordered then comes after it), and the timers run out.
    void generate()
    {
        // After a draw of nobody the trigger does nothing until the lists
        // are refilled: no publication to check.
        published = p.engine().AntalHerrer + p.engine().AntalDamer > 0;
        messagesBefore = p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).size();
        ASSERT_TRUE(p.app->runtime.deliver([&] { f().BtnGenerer.click(); }));
        if (pick(0, 3) == 0) {
            p.clock.advance(995);
            ASSERT_TRUE(p.app->runtime.deliver([&] { f().BtnGenerer.click(); }));
        }
        for (int i = 0; i < 100 && (p.engine().TiDeadTot.enabled() || p.engine().tiRegenerer.enabled()); ++i)
            p.clock.advance(100);
    }

    void expectEveryoneOnceShownOrSittingOut(const QStringList& players, const std::string& what)
    {
        if (!published)
            return;
        if (p.dialogs.texts(tk::ScriptedDialogs::Kind::Message).size() != messagesBefore) {
            ++gaveUp;
            return;
        }
        QHash<QString, int> seen;
        const tk::StringGrid& grid = *f().AktGrid;
        for (int col = 0; col < f().SEBaner.value(); ++col)
            for (int row = 0; row < 4; ++row)
                if (const QString name = Place::read(grid.cell(col, row)).name(); !name.isEmpty())
                    ++seen[name];
        for (const QString& name : f().LBOversiddere.items())
            ++seen[name];
        for (const QString& name : players)
            EXPECT_EQ(seen.value(name), 1)
                << what << ": " << name.toStdString() << " on the courts " << gridText().toStdString()
                << ", sitting out " << f().LBOversiddere.items().join(u',').toStdString();
        for (auto it = seen.constBegin(); it != seen.constEnd(); ++it)
            EXPECT_TRUE(players.contains(it.key())) << what << ": " << it.key().toStdString() << " takes no part";
        ++checked;
    }

    // The current round's courts, shown and beyond, for a failure's message.
    QString gridText()
    {
        QStringList cols;
        for (int c = 0; c < 12; ++c) {
            QStringList r;
            for (int row = 0; row < 4; ++row)
                r << f().AktGrid->cell(c, row);
            cols << r.join(u'/');
        }
        return cols.join(QStringLiteral(" | "));
    }

    TestProgram p;
    std::mt19937_64 rng;
    qsizetype messagesBefore = 0;
    bool published = false;
    int checked = 0, gaveUp = 0;
};

TEST_F(NobodyVanishes, EveryActivePlayerIsOnOneShownCourtOrSitsOutAfterEveryPublication)
{
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        rng.seed(seed);
        p.app->runtime.random().seed(seed);
        freshEvening();
        for (int round = 1; round <= 4; ++round) {
            const std::string what = "seed " + std::to_string(seed) + ", round " + std::to_string(round);
            placeByHand();
            const QStringList players = present();
            generate();
            expectEveryoneOnceShownOrSittingOut(players, what);
            if (pick(0, 2) == 0) { // drawn again: the courts reset first
                generate();
                expectEveryoneOnceShownOrSittingOut(players, what + ", drawn again");
            }
            if (round == 4)
                break;
            f().BtnNyRundeClick();
            if (pick(0, 2) == 0)
                setCourts();
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(checked, 600);
    EXPECT_LT(gaveUp, checked / 20);
}

} // namespace
