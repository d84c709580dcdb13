// The pointer on real lists and grids: presses reach the models, a drag the
// model asked for starts after the system's drag distance, and drag events
// over a target end in its model's handlers.
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>

#include "BoundForm.h"
#include "DragEvents.h"

namespace {

QPoint rowCentre(QListWidget* list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

class PointerWidgets : public BoundForm {
protected:
    QStringList drops;
    void SetUp() override
    {
        BoundForm::SetUp();
        form.grid.setDefaultColWidth(75);
        form.grid.setDefaultRowHeight(20);
        form.list.setDragMode(tk::DragMode::Automatic);
        form.grid.OnDragOver = [this](tk::Control& source, int, int, bool& accept) { accept = &source == &form.list; };
        form.grid.OnDragDrop = [this](tk::Control& source, int x, int y) {
            int col = -1, row = -1;
            form.grid.cellAt(x, y, col, row);
            const auto& list = dynamic_cast<tk::ListBox&>(source);
            drops << QStringLiteral("%1 -> %2,%3").arg(list.item(list.itemIndex())).arg(col).arg(row);
        };
    }
};

TEST_F(PointerWidgets, ADragFromAListEndsInTheGridsDropHandler)
{
    auto* list = find<QListWidget>(QStringLiteral("list"));
    auto* grid = find<QTableWidget>(QStringLiteral("grid"));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    EXPECT_EQ(form.list.itemIndex(), 1);
    EXPECT_EQ(list->currentRow(), 1);
    ASSERT_EQ(runtime.dragSource(), &form.list);

    EXPECT_TRUE(dragOnto(grid->viewport(), QPoint(80, 45)));
    EXPECT_EQ(drops, QStringList { "Bo -> 1,2" });
    EXPECT_EQ(runtime.dragSource(), nullptr);

    // A grid does not take a drag of itself here: refused, nothing dropped.
    runtime.beginDrag(form.grid);
    EXPECT_FALSE(dragOnto(grid->viewport(), QPoint(10, 10)));
    EXPECT_EQ(drops.size(), 1);
    runtime.endDrag();
}

TEST_F(PointerWidgets, ADragStartsOnlyAfterTheDragDistance)
{
    auto* list = find<QListWidget>(QStringLiteral("list"));
    const QPoint from = rowCentre(list, 0);

    // Released where it was pressed: no drag.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, from);
    EXPECT_EQ(runtime.dragSource(), nullptr);

    // Moved far enough: a drag runs (here it ends at once: the offscreen
    // platform has no drag and drop) and is over afterwards.
    auto drags = [&] { return list->findChildren<QDrag*>().size(); };
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    auto moveTo = [&](QPoint to) {
        QMouseEvent move(QEvent::MouseMove, to, list->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(list->viewport(), &move);
    };
    moveTo(from + QPoint(QApplication::startDragDistance() - 1, 0));
    EXPECT_EQ(drags(), 0);
    EXPECT_EQ(runtime.dragSource(), &form.list);
    moveTo(from + QPoint(QApplication::startDragDistance() + 1, 0));
    EXPECT_EQ(drags(), 1);
    EXPECT_EQ(runtime.dragSource(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(drags(), 0);
}

TEST_F(PointerWidgets, ADoubleClickOnAListRunsThePressAndTheDoubleClick)
{
    QStringList seen;
    form.list.OnMouseDown = [&](tk::MouseButton, tk::ShiftState s, int, int) {
        seen << (s.doubleClick ? QStringLiteral("double press") : QStringLiteral("press"));
    };
    form.list.OnDblClick = [&] { seen << QStringLiteral("dblclick %1").arg(form.list.itemIndex()); };
    auto* list = find<QListWidget>(QStringLiteral("list"));
    // As the window system sends it: the second press comes as the double
    // click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    EXPECT_EQ(seen, QStringList({ "press", "double press", "dblclick 1" }));
}

TEST_F(PointerWidgets, ARightPressOnAGridKeepsItsSelectedCell)
{
    form.grid.select(2, 1);
    std::vector<std::pair<int, int>> rightAt;
    form.grid.OnMouseDown = [&](tk::MouseButton b, tk::ShiftState, int x, int y) {
        if (b == tk::MouseButton::Right)
            rightAt.emplace_back(x, y);
    };
    auto* grid = find<QTableWidget>(QStringLiteral("grid"));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(rightAt, (std::vector<std::pair<int, int>> { { 10, 10 } }));
    EXPECT_EQ(std::pair(form.grid.col(), form.grid.row()), std::pair(2, 1));
    EXPECT_EQ(grid->currentColumn(), 2);

    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(80, 5));
    EXPECT_EQ(std::pair(form.grid.col(), form.grid.row()), std::pair(1, 0));
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(grid->currentRow(), 0);
}

} // namespace
