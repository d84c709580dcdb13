// However the organiser places players by hand and sets the court count,
// every published round shows every active player on one court or in the
// sit-out list: nobody is lost beyond the shown courts, nobody stands twice.
// And between publications, after every single action of the organiser,
// nobody stands on two places, twice in a list, or both in the men's or
// women's list and taking part.
#include <QHash>
#include <QSet>
#include <random>

#include "GeneratorTestSupport.h"
#include "evening/Evening.h"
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

// The organiser's actions, each through the handler a user's gesture runs,
// in random order on a random team; after each one the evening must hold
// together.
class EveryAction : public NobodyVanishes {
protected:
    void SetUp() override
    {
        NobodyVanishes::SetUp();
        p.dialogs.tolerateMessage(TFKVForside::BookedRoundRefused);
        p.dialogs.tolerateMessage(TFKVForside::BookedCourtCountRefused);
        p.dialogs.tolerate(tk::ScriptedDialogs::Kind::Confirm, TFKVForside::NulstilBookedeBaner);
        // Results booked on the courts are written to the team file.
        p.editor().HoldFil = p.path(QStringLiteral("Hold.lsf"));
    }

    // A fresh evening: a team of men and women, some of them made active.
    void freshTeam()
    {
        std::vector<TestSpiller> team = testHold(pick(1, 12), pick(0, 12));
        for (TestSpiller& sp : team)
            sp.rank = QString::number(pick(1, 10));
        // Nothing of the evening before is still on its way.
        p.engine().TiDeadTot.stop();
        p.engine().tiRegenerer.stop();
        fyldHold(p, team);
        names.clear();
        for (const TestSpiller& sp : team)
            names << sp.navn;
        f().NulstilRunder();
        f().LBAktSpillere.clear();
        f().LBOversiddere.clear();
        f().LBSlagTr.clear();
        f().OpdaterSpillerListe();
        for (int n = pick(0, int(team.size())); n > 0; --n)
            doubleClick(pick(0, 1) == 0 ? f().LBHerrer : f().LBDamer);
        f().SEBaner.setValue(pick(0, 11));
    }

    void doubleClick(tk::ListBox& list)
    {
        list.setItemIndex(list.count() > 0 ? pick(-1, list.count() - 1) : -1);
        list.dblClick();
    }
    // Some line of a list as the drag's current one (now and then none).
    tk::ListBox& dragFrom(tk::ListBox& list)
    {
        list.setItemIndex(list.count() > 0 && pick(0, 5) > 0 ? pick(0, list.count() - 1) : -1);
        return list;
    }
    // A point on a place of the current round's shown courts, or just past
    // them now and then.
    std::pair<int, int> somePlace()
    {
        const tk::StringGrid& g = *f().AktGrid;
        const int courts = std::max(1, f().SEBaner.value());
        return { pick(0, courts) * g.defaultColWidth() + 2, pick(0, 4) * g.defaultRowHeight() + 2 };
    }

    // One action of the organiser; returns what it was.
    std::string act()
    {
        TFKVForside& fp = f();
        tk::StringGrid& grid = *fp.AktGrid;
        tk::ListBox* gender[] = { &fp.LBHerrer, &fp.LBDamer };
        tk::ListBox* anyList[] = { &fp.LBHerrer, &fp.LBDamer, &fp.LBAktSpillere, &fp.LBOversiddere, &fp.LBSlagTr };
        auto deliver = [&](const std::function<void()>& action) { p.app->runtime.deliver(action); };
        switch (pick(0, 15)) {
        case 0: { // a list onto one of the three lists
            tk::ListBox& from = dragFrom(*anyList[pick(0, 4)]);
            const int target = pick(0, 2);
            deliver([&] {
                target == 0       ? fp.LBHerrerDragDrop(from, 5, 5)
                    : target == 1 ? fp.LBDamerDragDrop(from, 5, 5)
                                  : fp.LBAktSpillereDragDrop(from, 5, 5);
            });
            return "list " + from.name().toStdString() + " onto list " + std::to_string(target);
        }
        case 1:
        case 2: { // the active or sit-out list onto a court
            tk::ListBox& from = dragFrom(pick(0, 1) == 0 ? fp.LBAktSpillere : fp.LBOversiddere);
            const auto [x, y] = somePlace();
            deliver([&] { fp.SGRunde1DragDrop(grid, from, x, y); });
            return from.name().toStdString() + " onto a court";
        }
        case 3: { // a place onto another place
            const auto [fx, fy] = somePlace();
            grid.mouseDown(tk::MouseButton::Left, {}, fx, fy);
            const auto [x, y] = somePlace();
            deliver([&] { fp.SGRunde1DragDrop(grid, grid, x, y); });
            return "a place onto a place";
        }
        case 4: { // a place onto a list
            const auto [fx, fy] = somePlace();
            grid.mouseDown(tk::MouseButton::Left, {}, fx, fy);
            deliver([&] { fp.LBAktSpillereDragDrop(grid, 5, 5); });
            return "a place onto the active list";
        }
        case 5:
            doubleClick(*gender[pick(0, 1)]);
            return "double click in a gender list";
        case 6:
            doubleClick(pick(0, 1) == 0 ? fp.LBAktSpillere : fp.LBSlagTr);
            return "double click in the active or stroke list";
        case 7:
            fp.CBSlagTr.setChecked(!fp.CBSlagTr.checked());
            return "stroke training switched";
        case 8:
        case 9:
            deliver([&] { fp.BtnGenerer.click(); });
            return "generate";
        case 10:
            p.clock.advance(pick(1, 1200));
            return "time passes";
        case 11:
            fp.SEBaner.setValue(pick(0, 11));
            return "court count";
        case 12:
            deliver([&] { fp.BtnClear.click(); });
            return "reset";
        case 13:
            if (fp.BtnNyRunde.enabled())
                deliver([&] { fp.BtnNyRunde.click(); });
            return "new round";
        case 14:
            // A round drawn is shown on the round current when its second
            // has passed, whichever that is by then: the switch waits.
            if (!p.engine().TiDeadTot.enabled())
                fp.RGAktRunde.setItemIndex(pick(0, int(fp.RGAktRunde.items().size()) - 1));
            return "round switch";
        default: {
            const auto [x, y] = somePlace();
            deliver([&] { grid.mouseDown(tk::MouseButton::Right, {}, x, y); });
            return "quick result";
        }
        }
    }

    // Nobody on two places of the current round's shown courts, nor on one
    // while sitting out; nobody twice in a list; nobody both waiting to be
    // chosen and taking part (active or placed by hand); every name placed
    // by hand on a place or sitting out; and nobody of the team lost.
    void expectTheEveningHoldsTogether(const std::string& what)
    {
        TFKVForside& fp = f();
        QHash<QString, int> onCourts;
        for (int col = 0; col < fp.SEBaner.value(); ++col)
            for (int row = 0; row < 4; ++row)
                if (const QString name = Place::read(fp.AktGrid->cell(col, row)).name(); !name.isEmpty())
                    ++onCourts[name];
        const QString state = QStringLiteral("courts %1; men %2; women %3; active %4; sitting out %5; by hand %6")
                                  .arg(gridText(), fp.LBHerrer.items().join(u','), fp.LBDamer.items().join(u','),
                                      fp.LBAktSpillere.items().join(u','), fp.LBOversiddere.items().join(u','),
                                      handPlaced().join(u','));
        const std::string context = what + "\n" + state.toStdString();
        for (auto it = onCourts.constBegin(); it != onCourts.constEnd(); ++it)
            ASSERT_EQ(it.value(), 1) << it.key().toStdString() << " on two places after " << context;
        for (const tk::ListBox* list : { &fp.LBHerrer, &fp.LBDamer, &fp.LBAktSpillere, &fp.LBOversiddere })
            ASSERT_EQ(QSet<QString>(list->items().begin(), list->items().end()).size(), list->count())
                << "twice in " << list->name().toStdString() << " after " << context;
        for (const QString& name : fp.LBOversiddere.items())
            ASSERT_FALSE(onCourts.contains(Place::read(name).name()))
                << name.toStdString() << " plays and sits out after " << context;
        QStringList takingPart = fp.LBAktSpillere.items() + handPlaced();
        ASSERT_EQ(QSet<QString>(takingPart.begin(), takingPart.end()).size(), takingPart.size())
            << "active and placed by hand after " << context;
        for (const QString& name : takingPart)
            ASSERT_TRUE(fp.LBHerrer.indexOf(name) < 0 && fp.LBDamer.indexOf(name) < 0)
                << name.toStdString() << " takes part and waits to be chosen after " << context;
        // A name placed by hand stays on the round it was placed on, also
        // while another round is looked at.
        QSet<QString> placed;
        for (const tk::StringGrid* g : fp.grids())
            for (int col = 0; col < MaxViste; ++col)
                for (int row = 0; row < 4; ++row)
                    placed.insert(Place::read(g->cell(col, row)).name());
        for (const QString& name : handPlaced())
            ASSERT_TRUE(placed.contains(name) || fp.LBOversiddere.indexOf(name) >= 0)
                << name.toStdString() << ", placed by hand, is gone after " << context;
        for (const QString& name : names)
            ASSERT_TRUE(takingPart.contains(name) || fp.LBHerrer.indexOf(name) >= 0 || fp.LBDamer.indexOf(name) >= 0)
                << name.toStdString() << " is lost after " << context;
    }

    QStringList handPlaced()
    {
        QStringList out;
        for (const QString& name : f().ManuelleSpillere)
            if (!name.isEmpty())
                out << name;
        return out;
    }

    QStringList names;
};

TEST_F(EveryAction, NobodyStandsTwiceOrIsLostAfterAnyAction)
{
    int actions = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        rng.seed(seed);
        p.app->runtime.random().seed(seed);
        freshTeam();
        std::string history;
        for (int step = 0; step < 60; ++step) {
            history += act() + "; ";
            ++actions;
            expectTheEveningHoldsTogether("seed " + std::to_string(seed) + ": " + history);
            if (HasFailure())
                return;
        }
    }
    EXPECT_EQ(actions, 300 * 60);
}

} // namespace
