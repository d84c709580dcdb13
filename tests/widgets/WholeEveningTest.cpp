// A whole club evening in the real windows, with the real files in a
// temporary program folder: a new team, four rounds generated and
// published, results booked both ways, a game plan saved, the close; then
// the next start, which reopens the team with its history, and the plan
// read back into the fresh evening.
#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "ProgramWindow.h"
#include "toolkit/TextFile.h"

namespace {

using namespace kv;

class WholeEvening : public ProgramWindowTest {
protected:
    TFKVForside& f() { return p.front(); }
    tk::qt::FormView& page() { return window(f()); }
    template <class W = QWidget> W* on(const char* name) { return widgetOn<W>(f(), name); }

    // Picks a menu entry of the front page as the user does.
    void pick(const QString& entry)
    {
        for (QAction* a : page().menu()->findChildren<QAction*>())
            if (a->text().remove(u'&') == entry) { // as shown, its Alt letter aside
                ASSERT_TRUE(a->isEnabled()) << entry.toStdString();
                a->trigger();
                return;
            }
        FAIL() << "no menu entry " << entry.toStdString();
    }
    void doubleClickAll(QListWidget* list)
    {
        while (list->count() > 0) {
            const QPoint at = list->visualItemRect(list->item(0)).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        }
    }
    void selectRound(int round)
    {
        auto* radio = on<QWidget>("RGAktRunde")->findChildren<QRadioButton*>().value(round - 1);
        ASSERT_NE(radio, nullptr);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    QStringList court(const char* gridName, int col)
    {
        auto* grid = on<QTableWidget>(gridName);
        QStringList out;
        for (int row = 0; row < 4; ++row)
            out << (grid->item(row, col) ? grid->item(row, col)->text() : QString());
        return out;
    }
    QStringList items(const char* listName)
    {
        QStringList out;
        auto* list = on<QListWidget>(listName);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }
    // The program ends; a new one starts in the same folder.
    void restart()
    {
        views.reset();
        p.create();
        views = std::make_unique<KavaroView>(*p.app);
        p.app->start();
        p.clock.advance(10);
        p.clock.advance(100);
    }
};

TEST_F(WholeEvening, FromANewTeamToTheNextStart)
{
    const char* const grids[] = { "SGRunde1", "SGRunde2", "SGRunde3", "SGRunde4" };
    EXPECT_EQ(page().windowTitle(), QStringLiteral("Kavaro"));
    const QString team = p.path(QStringLiteral("Klub.lsf"));
    p.dialogs.expectSaveFile(team);
    pick(QStringLiteral("Nyt Hold"));
    EXPECT_EQ(page().windowTitle(), QStringLiteral("Kavaro.    Aktuelt holdnavn: Klub"));

    f().SEBaner.setValue(1);
    doubleClickAll(on<QListWidget>("LBHerrer"));
    doubleClickAll(on<QListWidget>("LBDamer"));
    EXPECT_EQ(items("LBAktSpillere").size(), 4);

    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(on("BtnGenerer"), Qt::LeftButton);
        p.clock.advance(1000);
        const QStringList placed = court(grids[round - 1], 0);
        ASSERT_EQ(placed.size() - placed.count(QString()), 4) << placed.join(u',').toStdString();
        if (round == 1) {
            // "Resultater": the prompts ask court by court.
            p.dialogs.expectInput(QStringLiteral("2")).expectInput(QStringLiteral("1"));
            QTest::mouseClick(on("BtnGetResult"), Qt::LeftButton);
            EXPECT_TRUE(court(grids[0], 0).value(0).endsWith(QStringLiteral(": 2")));
        } else if (round == 2) {
            // A right click on side B books its win at once.
            auto* grid = on<QTableWidget>(grids[1]);
            const QPoint place = grid->visualRect(grid->model()->index(2, 0)).center();
            QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, place);
            EXPECT_TRUE(court(grids[1], 0).value(2).endsWith(QStringLiteral(": 1")));
        }
        if (round < 4) {
            if (!on("BtnNyRunde")->isEnabled()) {
                selectRound(round - 1); // the organiser looks back and returns
                selectRound(round);
            }
            QTest::mouseClick(on("BtnNyRunde"), Qt::LeftButton);
        }
    }
    EXPECT_EQ(f().AntalRunder(), 4);

    const QString plan = p.path(QStringLiteral("Tirsdag.GPL"));
    p.dialogs.expectSaveFile(plan);
    pick(QStringLiteral("Gem Runde"));
    const QStringList active = items("LBAktSpillere");
    QList<QStringList> courts;
    for (const char* g : grids)
        courts << court(g, 0);

    QTest::mouseClick(on("btnClose"), Qt::LeftButton);
    p.clock.advance(120);
    EXPECT_TRUE(p.app->runtime.quitRequested());
    EXPECT_EQ(tk::readTextLines(p.path(QStringLiteral("lastSession.ini"))), QStringList({ "Sidste holdfil:", team }));
    const QStringList matchList = tk::readTextLines(p.path(QStringLiteral("Kampliste_Klub.txt")));
    ASSERT_EQ(matchList.size(), 4 * 2 + 4);
    EXPECT_EQ(matchList.value(1), QStringLiteral("RUNDE 4"));

    restart();
    EXPECT_EQ(page().windowTitle(), QStringLiteral("Kavaro.    Aktuelt holdnavn: Klub"));
    QStringList history = matchList;
    std::reverse(history.begin(), history.end());
    EXPECT_EQ(items("LBKampe"), history);
    EXPECT_TRUE(items("LBAktSpillere").isEmpty());

    p.dialogs.expectOpenFile(plan);
    pick(QStringLiteral("Hent Runde"));
    EXPECT_EQ(items("LBAktSpillere"), active);
    EXPECT_EQ(f().SEBaner.value(), 1);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(court(grids[r], 0), courts[r]) << grids[r];
    EXPECT_TRUE(on("SGRunde1")->isEnabled());
    EXPECT_FALSE(on("SGRunde4")->isEnabled());
}

} // namespace
