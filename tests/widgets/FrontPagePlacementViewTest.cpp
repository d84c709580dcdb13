// Manual placement in the real front-page window: double clicks and drags on
// the lists and the court grid reach the placement handlers, and the
// widgets show what they changed.
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "DragEvents.h"
#include "ProgramWindow.h"
#include "tests/TestProgram.h"
#include "toolkit/qt/FormView.h"

namespace {

class PlacementWindow : public ProgramWindowTest {
protected:
    // This name hides the window(...) helper that other tests on ProgramWindowTest call, so the
    // view is fetched through views here.
    tk::qt::FormView* window = nullptr;
    kv::TFKVForside* f = nullptr;

    // Every test starts with two men in "LBHerrer" and two players already active. They are added
    // to the model, and the tests read them back from the widgets.
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        f = &p.front();
        window = &views->viewOf(*f);
        for (const char* name : { "Anders", "Bent" })
            f->LBHerrer.add(QString::fromLatin1(name));
        for (const char* name : { "Erik", "Frida" })
            f->LBAktSpillere.add(QString::fromLatin1(name));
    }
    template <class W> W* find(const char* name) { return widgetOn<W>(*f, name); }
    QTableWidget* court() { return find<QTableWidget>("SGRunde1"); }
    // Takes column before row, as the model's grid does, while Qt's index takes row first:
    // cellCentre(2, 1) is the cell that item(1, 2) returns.
    QPoint cellCentre(int col, int row) { return court()->visualRect(court()->model()->index(row, col)).center(); }
};

// The point is in the viewport's coordinates, so the mouse events must be sent to list->viewport()
// and not to the list.
QPoint rowCentre(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

// Reads the rows from the widget, not from the model, so a comparison also proves that the view
// has followed.
QStringList shown(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

TEST_F(PlacementWindow, ADoubleClickOnAManMakesHimActive)
{
    auto* men = find<QListWidget>("LBHerrer");
    QTest::mouseClick(men->viewport(), Qt::LeftButton, {}, rowCentre(men, 1));
    QTest::mouseDClick(men->viewport(), Qt::LeftButton, {}, rowCentre(men, 1));
    EXPECT_EQ(shown(men), QStringList { "Anders" });
    // Bent was made active last but stands first: he is put in by name, not added at the end.
    EXPECT_EQ(shown(find<QListWidget>("LBAktSpillere")), QStringList({ "Bent", "Erik", "Frida" }));
    EXPECT_TRUE(find<QPushButton>("BtnGenerer")->isEnabled());
}

TEST_F(PlacementWindow, TwoMenSelectedWithCtrlAreDraggedTogether)
{
    auto* men = find<QListWidget>("LBHerrer");
    QTest::mouseClick(men->viewport(), Qt::LeftButton, {}, rowCentre(men, 0));
    // Ctrl adds the second row to the selection; a plain click would replace the first.
    QTest::mouseClick(men->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(men, 1));
    EXPECT_EQ(men->selectedItems().size(), 2);
    // The press has to come before dragOnto, which sends only the drag events and presses no
    // button.
    QTest::mousePress(men->viewport(), Qt::LeftButton, {}, rowCentre(men, 0));
    EXPECT_EQ(men->selectedItems().size(), 2) << "a press within the selection keeps it for the drag";
    EXPECT_TRUE(dragOnto(find<QListWidget>("LBAktSpillere")->viewport(), QPoint(5, 5)));

    EXPECT_TRUE(shown(men).isEmpty());
    EXPECT_EQ(shown(find<QListWidget>("LBAktSpillere")), QStringList({ "Anders", "Bent", "Erik", "Frida" }));
}

TEST_F(PlacementWindow, AnActivePlayerDraggedOntoAFreePlace)
{
    auto* active = find<QListWidget>("LBAktSpillere");
    // The press makes the list the runtime's drag source. The drag's own data is empty and names
    // no player, so the drop depends on this step having picked row 1, Frida.
    QTest::mousePress(active->viewport(), Qt::LeftButton, {}, rowCentre(active, 1));
    ASSERT_EQ(p.app->runtime.dragSource(), &f->LBAktSpillere);
    EXPECT_TRUE(dragOnto(court()->viewport(), cellCentre(2, 1)));
    // Ends the press begun above; dragOnto sends a drop but no release.
    QTest::mouseRelease(active->viewport(), Qt::LeftButton, {}, rowCentre(active, 1));

    ASSERT_NE(court()->item(1, 2), nullptr);
    EXPECT_EQ(court()->item(1, 2)->text(), QStringLiteral("Frida"));
    EXPECT_EQ(shown(active), QStringList { "Erik" });
    // Besides the cell, the placement is noted in ManuelleSpillere, and ManuelPlacering is set.
    // The swap in the next test leaves that flag false.
    EXPECT_EQ(f->ManuelleSpillere[1], QStringLiteral("Frida"));
    EXPECT_TRUE(f->ManuelPlacering);
}

TEST_F(PlacementWindow, APlaceDraggedOntoAnotherSwapsThem)
{
    // The names go straight into the grid and are in none of the lists. setCell takes column
    // first, so Bo at (1, 3) is item(3, 1) in the widget.
    f->SGRunde1.setCell(0, 0, QStringLiteral("Anne"));
    f->SGRunde1.setCell(1, 3, QStringLiteral("Bo"));
    QTest::mousePress(court()->viewport(), Qt::LeftButton, {}, cellCentre(0, 0));
    ASSERT_EQ(p.app->runtime.dragSource(), &f->SGRunde1);
    EXPECT_TRUE(dragOnto(court()->viewport(), cellCentre(1, 3)));
    QTest::mouseRelease(court()->viewport(), Qt::LeftButton, {}, cellCentre(0, 0));

    EXPECT_EQ(court()->item(0, 0)->text(), QStringLiteral("Bo"));
    EXPECT_EQ(court()->item(3, 1)->text(), QStringLiteral("Anne"));
    EXPECT_FALSE(f->ManuelPlacering);
}

TEST_F(PlacementWindow, ARightClickOnACourtAsksForAQuickResult)
{
    // Records each call with its grid and point, so that the test can tell one call from several.
    std::vector<std::pair<tk::StringGrid*, QPoint>> asked;
    f->OnHurtigResultat = [&](tk::StringGrid& grid, int x, int y) { asked.emplace_back(&grid, QPoint(x, y)); };
    // The selection is put away from the cell clicked below, so that the check on col and row can
    // show that a right click does not move it.
    f->SGRunde1.select(1, 0);
    const QPoint at = cellCentre(2, 3);
    QTest::mouseClick(court()->viewport(), Qt::RightButton, {}, at);
    // The handler gets the point in the grid's own cells, whatever room
    // the window gives them.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, &f->SGRunde1);
    // Both start at -1, which is no cell, so the values compared can only come from cellAt.
    int col = -1, row = -1;
    ASSERT_TRUE(f->SGRunde1.cellAt(asked[0].second.x(), asked[0].second.y(), col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(2, 3));
    EXPECT_EQ(std::pair(f->SGRunde1.col(), f->SGRunde1.row()), std::pair(1, 0));
    // Only the left button starts a drag in these tests; the right click must leave no source
    // behind.
    EXPECT_EQ(p.app->runtime.dragSource(), nullptr);
}

} // namespace

namespace {

// An older round's grid is silver and takes no input: no press, no drop.
TEST_F(PlacementWindow, AnOlderRoundsGridRefusesDrops)
{
    f->SEBaner.setValue(2);
    f->BtnNyRunde.click(); // round 2 is current now
    // court() looks up "SGRunde1" by name, so it is still the grid of round 1 after the new round.
    auto* old = court();
    EXPECT_FALSE(old->isEnabled());
    EXPECT_EQ(old->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    // Its names are still read: not in the style's grey for disabled text.
    EXPECT_EQ(old->palette().color(QPalette::Disabled, QPalette::Text),
        old->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_TRUE(find<QTableWidget>("SGRunde2")->isEnabled());

    auto* active = find<QListWidget>("LBAktSpillere");
    // A player is really picked up first, so the refusal comes from the grid and not from a drag
    // without a source.
    QTest::mousePress(active->viewport(), Qt::LeftButton, {}, rowCentre(active, 0));
    // False means that the move was not accepted, and then dragOnto sends no drop. The cell stays
    // empty and both players stay active.
    EXPECT_FALSE(dragOnto(old->viewport(), cellCentre(0, 0)));
    QTest::mouseRelease(active->viewport(), Qt::LeftButton, {}, rowCentre(active, 0));
    EXPECT_EQ(f->SGRunde1.cell(0, 0), QString());
    EXPECT_EQ(shown(active), QStringList({ "Erik", "Frida" }));
}

} // namespace
