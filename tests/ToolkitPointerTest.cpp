// Pointer and drag events on the models: presses select what is under the
// pointer, drags begin as the control or its handler asks, and a drop lands
// only where the target accepts it.
#include <gtest/gtest.h>

#include "toolkit/Form.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"
#include "toolkit/ScriptedDialogs.h"
#include "toolkit/StringGrid.h"
#include "toolkit/VirtualClock.h"

namespace {

using tk::MouseButton;

// Each control is handed the form itself at construction, and the inherited constructors let the
// fixture pass the runtime and a name.
struct PointerForm : tk::Form {
    using tk::Form::Form;
    tk::ListBox list { this, QStringLiteral("list") };
    tk::ListBox other { this, QStringLiteral("other") };
    tk::StringGrid grid { this, QStringLiteral("grid") };
};

// The members are built in the order declared, which must stay: the runtime takes the clock and
// the dialogs, and the form takes the runtime. They are destroyed in reverse, the form first.
class Pointer : public ::testing::Test {
protected:
    tk::VirtualClock clock;
    tk::ScriptedDialogs dialogs;
    tk::Runtime runtime { clock, dialogs };
    PointerForm form { runtime, QStringLiteral("form") };

    void SetUp() override
    {
        for (const char* name : { "Anne", "Bo", "Carl", "Dorte" })
            form.list.add(QString::fromLatin1(name));
        form.list.setItemGeometry(16, 0);
        // Three columns of 75 and four rows of 20 make cells up to x 224 and y 79; the positions
        // pressed below rely on these sizes.
        form.grid.setColCount(3);
        form.grid.setRowCount(4);
        form.grid.setDefaultColWidth(75);
        form.grid.setDefaultRowHeight(20);
    }
    // Runs after each test of the fixture, so an unexpected dialog fails a test that never
    // mentions dialogs.
    void TearDown() override { EXPECT_TRUE(dialogs.unexpected().isEmpty()); }
};

TEST_F(Pointer, ALeftPressSelectsTheLineUnderThePointer)
{
    struct Case {
        int y, topIndex;
        MouseButton button;
        int expected; // item index after the press, from none
    };
    // The line is y / 16 plus the top index: 63 gives 3, 64 gives 4, which is past the end, and 20
    // with top index 2 gives 1 + 2 = 3.
    const Case cases[] = {
        { 0, 0, MouseButton::Left, 0 }, { 20, 0, MouseButton::Left, 1 }, { 63, 0, MouseButton::Left, 3 },
        { 64, 0, MouseButton::Left, -1 }, // below the last line
        { 20, 0, MouseButton::Right, -1 }, { 20, 2, MouseButton::Left, 3 }, // scrolled by two lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // Without this reset, a press that selects nothing would leave the previous case's item
        // and miss the expected -1.
        form.list.setItemIndex(-1);
        form.list.setItemGeometry(16, c.topIndex);
        form.list.mouseDown(c.button, {}, 5, c.y);
        EXPECT_EQ(form.list.itemIndex(), c.expected);
    }
    EXPECT_EQ(form.list.itemAtPos(5, 100), -1);
}

TEST_F(Pointer, AMultiSelectListTakesCtrlAndShiftAsUsual)
{
    form.list.setMultiSelect(true);
    // One character per line, x for selected, so each step compares the whole selection at once.
    auto selection = [&] {
        QString s;
        for (int i = 0; i < form.list.count(); ++i)
            s += form.list.selected(i) ? u'x' : u'.';
        return s;
    };
    form.list.mouseDown(MouseButton::Left, {}, 5, 20);
    EXPECT_EQ(selection(), QStringLiteral(".x.."));
    form.list.mouseDown(MouseButton::Left, { .ctrl = true }, 5, 50);
    EXPECT_EQ(selection(), QStringLiteral(".x.x"));
    EXPECT_EQ(form.list.itemIndex(), 3);
    form.list.mouseDown(MouseButton::Left, { .shift = true }, 5, 0);
    EXPECT_EQ(selection(), QStringLiteral("xxxx"));
    // A plain press within the selection keeps it for a drag; let go
    // without one, it selects its line alone.
    form.list.mouseDown(MouseButton::Left, {}, 5, 40);
    EXPECT_EQ(selection(), QStringLiteral("xxxx"));
    // The current item moves at the press already; only the narrowing of the selection waits for
    // the release.
    EXPECT_EQ(form.list.itemIndex(), 2);
    form.list.mouseUp(MouseButton::Left, {}, 5, 40);
    EXPECT_EQ(selection(), QStringLiteral("..x."));
    form.list.mouseDown(MouseButton::Left, {}, 5, 0);
    EXPECT_EQ(selection(), QStringLiteral("x..."));
}

TEST_F(Pointer, TheHandlerSeesThePressAfterTheSelection)
{
    QStringList seen;
    // The handler reads col and row while it runs, so the recorded text proves the cell was chosen
    // before the call: 160 / 75 and 45 / 20 both give 2.
    form.grid.OnMouseDown = [&](MouseButton b, tk::ShiftState s, int x, int y) {
        seen << QStringLiteral("%1 %2 %3,%4 cell %5,%6")
                    .arg(b == MouseButton::Left ? "left" : "right")
                    .arg(s.doubleClick ? "double" : "single")
                    .arg(x)
                    .arg(y)
                    .arg(form.grid.col())
                    .arg(form.grid.row());
    };
    form.grid.mouseDown(MouseButton::Left, {}, 160, 45);
    form.grid.mouseDown(MouseButton::Right, {}, 10, 10); // keeps the selected cell
    // x 500 is beyond the last column: the cell stays, yet the handler is still called.
    form.grid.mouseDown(MouseButton::Left, { .doubleClick = true }, 500, 45); // outside the cells
    EXPECT_EQ(seen,
        QStringList({ "left single 160,45 cell 2,2", "right single 10,10 cell 2,2", "left double 500,45 cell 2,2" }));
    int col = -1, row = -1;
    // The last pixel of column 0 and of row 3.
    EXPECT_TRUE(form.grid.cellAt(74, 79, col, row));
    EXPECT_EQ(std::pair(col, row), std::pair(0, 3));
    // x 75 would be column 1, but y 80 is just below the last row, and that alone makes the
    // position miss.
    EXPECT_FALSE(form.grid.cellAt(75, 80, col, row));
}

TEST_F(Pointer, DragsBeginAutomaticallyOrWhenAHandlerAsks)
{
    form.list.mouseDown(MouseButton::Left, {}, 5, 5);
    EXPECT_EQ(runtime.dragSource(), nullptr); // manual: nobody asked

    form.list.setDragMode(tk::DragMode::Automatic);
    form.list.mouseDown(MouseButton::Right, {}, 5, 5);
    EXPECT_EQ(runtime.dragSource(), nullptr);
    form.list.mouseDown(MouseButton::Left, {}, 5, 5);
    EXPECT_EQ(runtime.dragSource(), &form.list);
    // Ends the list's drag, so the source found after the grid's press can only come from that
    // press.
    runtime.endDrag();

    // The grid's drag mode is left alone here; the drag starts because the handler asks for it
    // during the press.
    form.grid.OnMouseDown = [&](MouseButton b, tk::ShiftState, int, int) {
        if (b == MouseButton::Left)
            form.grid.beginDrag();
    };
    form.grid.mouseDown(MouseButton::Left, {}, 5, 5);
    EXPECT_EQ(runtime.dragSource(), &form.grid);
}

TEST_F(Pointer, ADropLandsOnlyWhereTheTargetAccepts)
{
    QStringList drops;
    form.grid.OnDragDrop = [&](tk::Control& source, int x, int y) {
        drops << QStringLiteral("%1 at %2,%3").arg(source.name()).arg(x).arg(y);
    };
    // OnDragOver has the say before a drop: clearing accept makes dropOn return false, and
    // OnDragDrop is not called.
    form.grid.OnDragOver = [&](tk::Control& source, int, int, bool& accept) {
        EXPECT_TRUE(accept); // in true when a handler is there
        accept = &source == &form.list;
    };

    // No drag in progress, a target without handlers, a refused source.
    EXPECT_FALSE(runtime.dropOn(form.grid, 10, 10));
    runtime.beginDrag(form.list);
    EXPECT_FALSE(runtime.dropOn(form.other, 10, 10));
    EXPECT_EQ(runtime.dragSource(), nullptr); // every drop ends the drag
    runtime.beginDrag(form.other);
    // The grid refuses this source. The single entry in drops further down shows that OnDragDrop
    // did not run for it.
    EXPECT_FALSE(runtime.dropOn(form.grid, 10, 10));

    runtime.beginDrag(form.list);
    EXPECT_TRUE(runtime.dropOn(form.grid, 80, 25));
    EXPECT_EQ(drops, QStringList { "list at 80,25" });
    EXPECT_EQ(runtime.dragSource(), nullptr);
}

TEST_F(Pointer, FocusIsKeptByTheForm)
{
    EXPECT_EQ(form.focusedControl(), nullptr);
    int asked = 0;
    // Setting focus has two effects, checked separately: the form remembers the control, and the
    // control's signal fires once.
    form.grid.focusRequested.connect([&] { ++asked; });
    form.grid.setFocus();
    EXPECT_EQ(form.focusedControl(), &form.grid);
    EXPECT_EQ(asked, 1);
}

} // namespace
