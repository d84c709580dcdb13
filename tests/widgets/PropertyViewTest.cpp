// Every property a view shows, set from code after the widget exists, shows
// in the widget at once.
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>

#include "BoundForm.h"

namespace {

// Runs a table of property cases against one live form and its view. For each case the test first
// checks that the widget does not show the value yet, then sets the property on the form, then
// checks the widget again straight away. The cases share the same form and view, and nothing is
// reset between them, so a check must not depend on a property that an earlier case has changed. A
// second test listens to the memo's document to prove that adding a line removes no text.
struct PropertyCase {
    const char* name;
    std::function<void(AllKindsForm&)> set;
    std::function<bool(tk::qt::FormView&)> shown;
};

// Looks the child up by object name and type together, so a widget of another class gives null
// just as a missing one does. The checks use the result without testing it.
template <class W> W* widget(tk::qt::FormView& view, const char* name)
{
    return view.findChild<W*>(QString::fromLatin1(name));
}

TEST_F(BoundForm, EveryShownPropertySetFromCodeShowsInTheWidget)
{
    const PropertyCase cases[] = {
        { "list multi-select", [](AllKindsForm& f) { f.list.setMultiSelect(true); },
            [](tk::qt::FormView& v) {
                return widget<QListWidget>(v, "list")->selectionMode() == QAbstractItemView::ExtendedSelection;
            } },
        { "grid editable", [](AllKindsForm& f) { f.grid.setEditable(true); },
            [](tk::qt::FormView& v) {
                // Qt opens a cell editor only when both the table's triggers and the cell's own
                // flags allow it, so both are checked. Cell (1, 1) lies outside the row and column
                // that the next two cases fix.
                auto* g = widget<QTableWidget>(v, "grid");
                return g->editTriggers() != QAbstractItemView::NoEditTriggers
                    && (g->item(1, 1)->flags() & Qt::ItemIsEditable);
            } },
        { "grid fixed rows", [](AllKindsForm& f) { f.grid.setFixedRows(1); },
            [](tk::qt::FormView& v) {
                // Row 0, column 1: within the first fixed row but outside the first column, so
                // only the row setting can change it.
                return !(widget<QTableWidget>(v, "grid")->item(0, 1)->flags() & Qt::ItemIsSelectable);
            } },
        { "grid fixed columns", [](AllKindsForm& f) { f.grid.setFixedCols(1); },
            [](tk::qt::FormView& v) {
                // Row 1, column 0: the row fixed by the case before does not cover it, so it is
                // still selectable until the column is fixed.
                return !(widget<QTableWidget>(v, "grid")->item(1, 0)->flags() & Qt::ItemIsSelectable);
            } },
        { "grid lines", [](AllKindsForm& f) { f.grid.setGridLines(false); },
            [](tk::qt::FormView& v) { return !widget<QTableWidget>(v, "grid")->showGrid(); } },
        { "radio columns", [](AllKindsForm& f) { f.radio.setColumns(3); },
            [](tk::qt::FormView& v) {
                // Buttons given to deleteLater stay children of the box until their delete event
                // is handled, and no event loop runs here. Without this call findChildren could
                // count them too.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old buttons
                const auto buttons = widget<QGroupBox>(v, "radio")->findChildren<QRadioButton*>();
                // Side by side means the same y and a growing x; in a single column the second
                // button would be below the first.
                return buttons.size() == 3 && buttons[1]->y() == buttons[0]->y() && buttons[1]->x() > buttons[0]->x();
            } },
        { "spin edit without editor", [](AllKindsForm& f) { f.spin.setEditorEnabled(false); },
            [](tk::qt::FormView& v) { return widget<QSpinBox>(v, "spin")->findChild<QLineEdit*>()->isReadOnly(); } },
        { "memo read-only", [](AllKindsForm& f) { f.memo.setReadOnly(true); },
            [](tk::qt::FormView& v) { return widget<QPlainTextEdit>(v, "memo")->isReadOnly(); } },
        { "colour", [](AllKindsForm& f) { f.label.setColor(0x123456); },
            [](tk::qt::FormView& v) {
                // The number is read as red, green, blue from the top byte down: 0x123456 gives
                // 0x12, 0x34, 0x56. A label does not fill its own background by default, so the
                // palette alone would not make the colour visible.
                auto* l = widget<QLabel>(v, "label");
                return l->palette().color(QPalette::Window) == QColor(0x12, 0x34, 0x56) && l->autoFillBackground();
            } },
        { "font colour", [](AllKindsForm& f) { f.label.setFontColor(0xFF0000); },
            [](tk::qt::FormView& v) {
                return widget<QLabel>(v, "label")->palette().color(QPalette::WindowText) == QColor(Qt::red);
            } },
        { "bold", [](AllKindsForm& f) { f.label.setBold(true); },
            [](tk::qt::FormView& v) { return widget<QLabel>(v, "label")->font().bold(); } },
        { "font height", [](AllKindsForm& f) { f.label.setFontHeight(23); },
            [](tk::qt::FormView& v) { return widget<QLabel>(v, "label")->font().pixelSize() == 23; } },
        { "whole appearance",
            [](AllKindsForm& f) {
                f.button.setAppearance({ 0x00FF00, std::nullopt, true, 17 });
            },
            [](tk::qt::FormView& v) {
                auto* b = v.findChild<QWidget*>(QStringLiteral("button"));
                return b->font().bold() && b->font().pixelSize() == 17
                    && b->palette().color(QPalette::Button) == QColor(Qt::green);
            } },
        { "maximised", [](AllKindsForm& f) { f.setMaximized(true); },
            [](tk::qt::FormView& v) { return (v.windowState() & Qt::WindowMaximized) != 0; } },
        { "focus", [](AllKindsForm& f) { f.list.setFocus(); },
            [](tk::qt::FormView& v) { return v.focusWidget() == widget<QListWidget>(v, "list"); } },
    };
    // The cell checks read items up to (1, 1) and item() gives null for an empty place, so the
    // grid gets its size before the loop.
    form.grid.setRowCount(3);
    form.grid.setColCount(3);
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a check that holds from the start would pass even if setting the property
        // did nothing.
        EXPECT_FALSE(c.shown(*view)) << "shown before it was set";
        c.set(form);
        EXPECT_TRUE(c.shown(*view));
    }
}

} // namespace

namespace {

// The debug memo grows all evening: an added line is appended, the text
// before it is left alone.
TEST_F(BoundForm, AMemoAppendsAnAddedLineWithoutRewritingItsText)
{
    auto* memo = view->findChild<QPlainTextEdit*>(QStringLiteral("memo"));
    form.memo.add(QStringLiteral("en"));
    form.memo.add(QStringLiteral("to"));
    int removed = 0;
    // Connected after the first two lines are in, so only later changes count. The second argument
    // is the number of characters removed, which a rewrite of the whole text would make greater
    // than zero.
    QObject::connect(memo->document(), &QTextDocument::contentsChange, [&](int, int gone, int) { removed += gone; });
    form.memo.add(QStringLiteral("tre"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("en\nto\ntre"));
    EXPECT_EQ(removed, 0);

    // Empty lines before it are kept.
    form.memo.setLines({ QString() });
    // A memo with one empty line and a memo with no lines both read as an empty text. The line
    // break before x shows that the empty line was counted.
    form.memo.add(QStringLiteral("x"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("\nx"));
}

} // namespace
