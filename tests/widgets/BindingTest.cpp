/*
 * Checks that a form's model objects and the Qt widgets showing them stay in step, in both
 * directions. A test either changes a model from code and reads the widget, found by its name, or
 * works the widget with simulated mouse and keys and reads the model. BindingCounts attaches
 * counting handlers to the form's models, so a change that bounces between the two sides shows up
 * as a count above one. Other tests cover grid cells, radio groups, multiple selection, handlers
 * that rebuild their list or throw, text with markup in it, and a spin box without typing.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "BoundForm.h"
#include "toolkit/Failure.h"

namespace {

// The order is that of the box's children, which the tests take to be the item order: button 2 is
// compared with the model's itemIndex 2.
QList<QRadioButton*> radioButtons(QGroupBox* box)
{
    return box->findChildren<QRadioButton*>();
}

// Gives -1 when no button is checked, the same value the model takes for no choice, so the two
// compare directly.
int checkedIndex(QGroupBox* box)
{
    const auto buttons = radioButtons(box);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

// An item view takes its mouse events on the viewport, and visualItemRect is in viewport
// coordinates. The row must exist, as item(row) is null otherwise.
void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

// Every handler counts its runs; each change below must run its handler
// exactly once, whether it came from code or from the widget.
struct Counters {
    int spin = 0, bar = 0, check = 0, radio = 0, list = 0, checks = 0, comboText = 0, comboIndex = 0, gridCell = 0,
        button = 0, menu = 0;
};

class BindingCounts : public BoundForm {
protected:
    // googletest builds a new fixture for each test, so the counts start at zero every time.
    Counters n;
    void SetUp() override
    {
        // The base comes first: what it changes while setting up runs none of the counting
        // handlers.
        BoundForm::SetUp();
        form.spin.OnChange = [this] { ++n.spin; };
        form.bar.OnChange = [this] { ++n.bar; };
        form.check.OnClick = [this] { ++n.check; };
        form.radio.OnClick = [this] { ++n.radio; };
        form.list.OnClick = [this] { ++n.list; };
        form.checks.OnClickCheck = [this] { ++n.checks; };
        // The combo box has two handlers: this one for its text, OnClick for its index. Choosing
        // an entry runs both, typing only this one.
        form.combo.OnChange = [this] { ++n.comboText; };
        form.combo.OnClick = [this] { ++n.comboIndex; };
        form.grid.OnSelectCell = [this] { ++n.gridCell; };
        form.button.OnClick = [this] { ++n.button; };
        form.menuOpen.OnClick = [this] { ++n.menu; };
    }
};

TEST_F(BindingCounts, ModelChangesShowInTheWidgetsWithoutComingBackAsUserChanges)
{
    form.spin.setValue(7);
    form.bar.setPosition(30);
    form.check.setChecked(true);
    form.radio.setItemIndex(2);
    form.list.setItemIndex(1);
    form.checks.setChecked(1, true);
    form.combo.setItemIndex(1);
    // The model's grid calls take the column first, Qt's table the row first: select(2, 1) is
    // checked below as row 1, column 2, and setCell(1, 2) as item(2, 1).
    form.grid.select(2, 1);
    form.grid.setCell(1, 2, QStringLiteral("Gitte"));
    form.memo.add(QStringLiteral("linje"));

    EXPECT_EQ(find<QSpinBox>("spin")->value(), 7);
    EXPECT_EQ(find<QScrollBar>("bar")->value(), 30);
    EXPECT_TRUE(find<QCheckBox>("check")->isChecked());
    EXPECT_EQ(checkedIndex(find<QGroupBox>("radio")), 2);
    EXPECT_EQ(find<QListWidget>("list")->currentRow(), 1);
    // Qt keeps the current row and the selection apart, so both are checked.
    EXPECT_TRUE(find<QListWidget>("list")->item(1)->isSelected());
    EXPECT_EQ(find<QListWidget>("checks")->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(find<QComboBox>("combo")->currentText(), QStringLiteral("Frede"));
    auto* grid = find<QTableWidget>("grid");
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_EQ(grid->item(2, 1)->text(), QStringLiteral("Gitte"));
    EXPECT_EQ(find<QPlainTextEdit>("memo")->toPlainText(), QStringLiteral("linje"));

    // A widget that reported the model's own change back as the user's would bring a count to 2.
    // Filling a cell is no selection, so gridCell counts select alone.
    for (int count : { n.spin, n.bar, n.check, n.radio, n.list, n.checks, n.comboText, n.comboIndex, n.gridCell })
        EXPECT_EQ(count, 1);
    EXPECT_EQ(n.button, 0);
    EXPECT_EQ(n.menu, 0);
    // The same values again are no change.
    form.spin.setValue(7);
    form.radio.setItemIndex(2);
    EXPECT_EQ(n.spin, 1);
    EXPECT_EQ(n.radio, 1);
}

TEST_F(BindingCounts, UserChangesGoThroughTheModelAndRunTheHandlerOnce)
{
    QTest::keyClick(find<QSpinBox>("spin"), Qt::Key_Up);
    find<QScrollBar>("bar")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    auto* check = find<QCheckBox>("check");
    // A check box may be wider than its box and caption, and a click in the middle could then miss
    // both.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2)); // on the box
    radioButtons(find<QGroupBox>("radio"))[1]->click();
    clickRow(find<QListWidget>("list"), 1);
    auto* checks = find<QListWidget>("checks");
    checks->item(0)->setCheckState(Qt::Checked); // what a click in the box does
    QTest::mouseClick(find<QPushButton>("button"), Qt::LeftButton);
    find<QAction>("menuOpen")->trigger();

    EXPECT_EQ(form.spin.value(), 1);
    EXPECT_EQ(form.bar.position(), 1);
    EXPECT_TRUE(form.check.checked());
    EXPECT_EQ(form.radio.itemIndex(), 1);
    EXPECT_EQ(form.list.itemIndex(), 1);
    EXPECT_TRUE(form.list.selected(1));
    EXPECT_TRUE(form.checks.checked(0));
    for (int count : { n.spin, n.bar, n.check, n.radio, n.list, n.checks, n.button, n.menu })
        EXPECT_EQ(count, 1);

    // Choosing an entry sets the index and with it the text; typing the text.
    auto* combo = find<QComboBox>("combo");
    combo->setCurrentIndex(0);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test emits
    // it itself. Both calls together must count as one choice.
    emit combo->activated(0);
    EXPECT_EQ(n.comboIndex, 1);
    EXPECT_EQ(n.comboText, 1);
    EXPECT_EQ(form.combo.itemIndex(), 0);
    EXPECT_EQ(form.combo.text(), QStringLiteral("Erik"));
    // The key lands after the chosen "Erik", giving "Erika": the text count goes to 2 while the
    // index count stays at 1.
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("a"));
    EXPECT_EQ(form.combo.text(), QStringLiteral("Erika"));
    EXPECT_EQ(n.comboIndex, 1);
    EXPECT_EQ(n.comboText, 2);

    QTest::keyClicks(find<QPlainTextEdit>("memo"), QStringLiteral("ab"));
    EXPECT_EQ(form.memo.lines(), QStringList { QStringLiteral("ab") });
}

TEST_F(BindingCounts, GridCellsFollowTypingOnlyWhenEditable)
{
    auto* grid = find<QTableWidget>("grid");
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    form.grid.setEditable(true);
    form.grid.setColCount(4); // shows the new flag with the new column
    EXPECT_EQ(grid->columnCount(), 4);
    ASSERT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    grid->setCurrentCell(1, 2);
    EXPECT_EQ(form.grid.col(), 2);
    EXPECT_EQ(form.grid.row(), 1);
    // The key that opens the editor is also its first character, so "I" and then "b" make "Ib".
    // The later keys go to the editor itself.
    QTest::keyClick(grid, 'I'); // typing opens the editor
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("b"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on a queued call
    EXPECT_EQ(form.grid.cell(2, 1), QStringLiteral("Ib"));
}

TEST_F(BindingCounts, GridShowsCountsSizesAndFixedCells)
{
    form.grid.setFixedRows(1);
    form.grid.setRowCount(5);
    form.grid.setDefaultColWidth(75);
    form.grid.setDefaultRowHeight(20);
    form.grid.setCell(0, 4, QStringLiteral("sidst"));
    form.grid.setCell(7, 7, QStringLiteral("ude af syne")); // kept by the model only
    auto* grid = find<QTableWidget>("grid");
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->columnWidth(2), 75);
    EXPECT_EQ(grid->rowHeight(4), 20);
    EXPECT_EQ(grid->item(4, 0)->text(), QStringLiteral("sidst"));
    // With one fixed row, row 0 cannot be selected and row 1 is the first that can.
    EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(grid->item(1, 1)->flags() & Qt::ItemIsSelectable);
    // Shrinking drops the rows beyond; growing again shows them empty.
    form.grid.setRowCount(2);
    form.grid.setRowCount(5);
    // Row 4 held "sidst" before the count went down to 2. The item must exist even for an empty
    // cell, since it is read without a null check.
    EXPECT_EQ(grid->item(4, 0)->text(), QString());
}

TEST_F(BindingCounts, RadioGroupWithoutIndexShowsNoneSelectedAndFollowsItsItems)
{
    auto* box = find<QGroupBox>("radio");
    form.radio.setItemIndex(1);
    ASSERT_EQ(checkedIndex(box), 1);
    // Qt ignores setChecked(false) on the checked button of an exclusive group, so showing no
    // choice takes more than unchecking that button.
    form.radio.setItemIndex(-1);
    EXPECT_EQ(checkedIndex(box), -1);

    form.radio.setColumns(2);
    form.radio.setItems({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D") });
    // Objects let go with deleteLater stay children of the box until the event loop deletes them,
    // and would be counted among the four buttons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto buttons = radioButtons(box);
    ASSERT_EQ(buttons.size(), 4);
    // Filled column by column: C starts the second column.
    EXPECT_EQ(buttons[2]->text(), QStringLiteral("C"));
    // Four items in two columns put A and B in the first, C and D in the second: C is right of B
    // and level with A.
    EXPECT_GT(buttons[2]->x(), buttons[1]->x());
    EXPECT_EQ(buttons[2]->y(), buttons[0]->y());
}

TEST_F(BindingCounts, AMultiSelectListTakesTheUsersWholeSelection)
{
    form.list.setMultiSelect(true);
    form.list.add(QStringLiteral("Carl"));
    auto* list = find<QListWidget>("list");
    list->selectAll();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(form.list.selected(i)) << i;

    // The plain click selects row 0 alone and the Ctrl click adds row 2, leaving row 1 out. The
    // model's index follows the row clicked last.
    list->clearSelection();
    clickRow(list, 0);
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, Qt::ControlModifier, list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(form.list.selectedCount(), 2);
    EXPECT_TRUE(form.list.selected(2));
    EXPECT_EQ(form.list.itemIndex(), 2);
}

TEST_F(BindingCounts, AHandlerThatRebuildsItsOwnListOnAClickIsSafe)
{
    // Replaces the counting handler. It removes the clicked item while Qt is still delivering that
    // click, so nothing may use the item after the handler returns.
    form.list.OnClick = [this] {
        form.list.clear();
        form.list.add(QStringLiteral("Ny"));
    };
    clickRow(find<QListWidget>("list"), 1);
    auto* list = find<QListWidget>("list");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Ny"));
}

TEST_F(BindingCounts, AFailureInAHandlerRunFromAClickShowsOneErrorAndKeepsWhatWasChanged)
{
    // Qt does not support exceptions passing through its event delivery, so the failure has to be
    // caught between this handler and the click. The check box is set before the throw and must
    // stay set in model and widget.
    form.button.OnClick = [this] {
        form.check.setChecked(true);
        throw tk::ConvertError::notAnInteger(QStringLiteral("tolv"));
        form.spin.setValue(5); // never reached
    };
    dialogs.expectError();
    QTest::mouseClick(find<QPushButton>("button"), Qt::LeftButton);

    const QStringList errors = dialogs.texts(tk::ScriptedDialogs::Kind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("tolv")));
    EXPECT_TRUE(form.check.checked());
    EXPECT_TRUE(find<QCheckBox>("check")->isChecked());
    EXPECT_EQ(form.spin.value(), 0);
}

TEST_F(BoundForm, DataIsShownAsPlainTextNeverMarkup)
{
    // The tags would make a QLabel in its default mode take this for rich text. The ampersand, a
    // shortcut mark in captions, must come back from text() unchanged and not doubled.
    const QString markup = QStringLiteral("<b>Ib</b> & <i>Ulla</i>");
    form.label.setCaption(markup);
    form.list.add(markup);
    form.grid.setCell(0, 0, markup);
    form.radio.addItem(markup);
    form.check.setCaption(markup);

    auto* label = find<QLabel>("label");
    EXPECT_EQ(label->text(), markup);
    // Markup would show as the short bold "Ib & Ulla"; plain text is wider.
    EXPECT_GE(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(markup));
    // The list starts with two entries, so the added one is at index 2.
    EXPECT_EQ(find<QListWidget>("list")->item(2)->text(), markup);
    EXPECT_EQ(find<QTableWidget>("grid")->item(0, 0)->text(), markup);
    EXPECT_EQ(radioButtons(find<QGroupBox>("radio")).last()->text(), markup);
    EXPECT_EQ(find<QCheckBox>("check")->text(), markup);
}

TEST_F(BoundForm, SpinEditWithoutEditorStepsOnlyWithItsArrows)
{
    form.spin.setEditorEnabled(false);
    form.spin.setValue(3);
    auto* spin = find<QSpinBox>("spin");
    EXPECT_TRUE(spin->findChild<QLineEdit*>()->isReadOnly());
    // The typed digit must be dropped, leaving 3, while the arrow key still steps to 4.
    QTest::keyClicks(spin, QStringLiteral("9"));
    EXPECT_EQ(form.spin.value(), 3);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(form.spin.value(), 4);
    // Six of the ten steps take the value from 4 to 10; the other four must change nothing.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(form.spin.value(), 10); // the model's range
}
