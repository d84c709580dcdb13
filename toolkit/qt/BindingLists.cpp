// List boxes, check lists and combo boxes. The widgets mirror the models'
// items in the models' order (a sorted model keeps its own order) and their
// selection; list items are plain text by nature.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <vector>

#include "Binding.h"
#include "BindingKinds.h"
#include "PointerRouter.h"
#include "toolkit/ListBox.h"

namespace tk::qt {

namespace {

// A list that shows a hint, grey and wrapped, while it is empty.
class HintedList : public QListWidget {
public:
    using QListWidget::QListWidget;
    void setHint(const QString& hint)
    {
        if (hint_ == hint)
            return;
        hint_ = hint;
        // The list paints in its viewport, so that is the widget to repaint, not the list itself.
        viewport()->update();
    }
    const QString& hint() const { return hint_; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints first, so the hint lies on top of the empty list's background.
        QListWidget::paintEvent(event);
        if (count() > 0 || hint_.isEmpty())
            return;
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        // Half a line of text on each side: a font 16 pixels high gives a margin of 8.
        const int margin = fontMetrics().height() / 2;
        painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, hint_);
    }

private:
    QString hint_;
};

// Keeps a list widget and its model in step both ways: the widget's signals reach the model
// through userChange, and showModel copies the model into the widget.
class ListBoxBinding : public ControlBinding {
public:
    ListBoxBinding(ListBox& model, QListWidget& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Base)
        , list_(model)
        , checks_(dynamic_cast<CheckListBox*>(&model))
        , view_(widget)
    {
        // The row is -1 when the widget has no current item, and is passed on as it is.
        QObject::connect(&view_, &QListWidget::currentRowChanged, this,
            [this](int row) { userChange([this, row] { list_.setItemIndex(row); }); });
        // The signal does not say which rows changed, so all flags are sent. In a single selection
        // list the current row above is enough.
        QObject::connect(&view_, &QListWidget::itemSelectionChanged, this, [this] {
            if (!list_.multiSelect())
                return;
            // Taken whole first: each flag set shows the model in the widget.
            std::vector<bool> selection;
            for (int i = 0; i < view_.count(); ++i)
                selection.push_back(view_.item(i)->isSelected());
            // The lambda owns a copy of the flags. Both sizes bound the loop: with 5 flags taken
            // and 3 items left in the model, it stops after row 2.
            userChange([this, selection] {
                for (int i = 0; i < static_cast<int>(selection.size()) && i < list_.count(); ++i)
                    list_.setSelected(i, selection[i]);
            });
        });
        if (checks_)
            QObject::connect(&view_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
                // Row and state are read before the model changes, as showing the model can
                // rebuild the list and delete the item.
                const int row = view_.row(item);
                const bool on = item->checkState() == Qt::Checked;
                userChange([this, row, on] { checks_->setChecked(row, on); });
            });
        // Mouse events of a scrolling view arrive at its viewport, so double clicks are watched
        // there.
        onDoubleClick([this] { list_.dblClick(); }, view_.viewport());
        if (!checks_)
            new PointerRouter(*this, list_, view_, runtime, [this] { reportGeometry(); });
    }

private:
    void reportGeometry()
    {
        // The row at the viewport's top left corner is the first one in view; with no row there
        // the index is invalid and 0 is reported below.
        const QModelIndex top = view_.indexAt(QPoint(1, 1));
        // A line the filter hides has no height of its own.
        int height = list_.itemHeight();
        // The first row not hidden gives the height: with rows 0 and 1 filtered out, row 2 is
        // measured. With none visible the model's own height is handed back.
        for (int i = 0; i < view_.count(); ++i)
            if (!view_.item(i)->isHidden()) {
                height = view_.visualItemRect(view_.item(i)).height();
                break;
            }
        list_.setItemGeometry(height, top.isValid() ? top.row() : 0);
    }

    void showModel() override
    {
        if (auto* hinted = dynamic_cast<HintedList*>(&view_))
            hinted->setHint(list_.hint());
        // Set before the rows are selected: in single selection mode each selected row would
        // replace the one before.
        view_.setSelectionMode(
            list_.multiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        // The loop below uses the widget's items by row without a null check, so the rows have to
        // exist first.
        showItems();
        for (int i = 0; i < list_.count(); ++i) {
            QListWidgetItem* item = view_.item(i);
            // Hidden and shown are opposites, so equal values mean the widget disagrees with the
            // model.
            if (item->isHidden() == list_.shown(i))
                item->setHidden(!list_.shown(i));
            if (checks_)
                item->setCheckState(checks_->checked(i) ? Qt::Checked : Qt::Unchecked);
            if (item->isSelected() != list_.selected(i))
                item->setSelected(list_.selected(i));
        }
        // Comes last and with NoUpdate, so that moving the current row leaves the selection set
        // above alone.
        if (view_.currentRow() != list_.itemIndex())
            view_.setCurrentRow(list_.itemIndex(), QItemSelectionModel::NoUpdate);
    }

    // With an equal count only differing texts are replaced, which keeps the rows and their state.
    // Going from 3 items to 4 rebuilds the list, and showModel then sets every row's flags again.
    void showItems()
    {
        const QStringList& items = list_.items();
        if (view_.count() == items.size()) {
            for (int i = 0; i < view_.count(); ++i)
                if (view_.item(i)->text() != items[i])
                    view_.item(i)->setText(items[i]);
            return;
        }
        view_.clear();
        view_.addItems(items);
        if (checks_)
            for (int i = 0; i < view_.count(); ++i)
                view_.item(i)->setFlags(view_.item(i)->flags() | Qt::ItemIsUserCheckable);
    }

    ListBox& list_;
    // The same object as list_, or null when it is not a check list.
    CheckListBox* checks_;
    QListWidget& view_;
};

// A combo box: choosing an entry sets the model's item index (which sets its
// text); in an editable one typing sets the text.
class ComboBoxBinding : public ControlBinding {
public:
    ComboBoxBinding(ComboBox& model, QComboBox& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Base)
        , combo_(model)
        , view_(widget)
    {
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so showModel
        // does not set it off.
        QObject::connect(
            &view_, &QComboBox::activated, this, [this](int i) { userChange([this, i] { combo_.setItemIndex(i); }); });
        // There is a line edit only if the box was made editable before this constructor runs.
        if (view_.lineEdit())
            QObject::connect(view_.lineEdit(), &QLineEdit::textEdited, this,
                [this](const QString& text) { userChange([this, text] { combo_.setText(text); }); });
    }

private:
    void showModel() override
    {
        // Writing the model's text must not look like typing. The pointer is null in a box that is
        // not editable, which QSignalBlocker accepts.
        const QSignalBlocker blockEditor(view_.lineEdit());
        if (view_.maxVisibleItems() != combo_.dropDownCount())
            view_.setMaxVisibleItems(combo_.dropDownCount());
        QStringList shown;
        for (int i = 0; i < view_.count(); ++i)
            shown << view_.itemText(i);
        // Refilling disturbs the current entry and the text, so both are put right after this
        // step.
        if (shown != combo_.items()) {
            view_.clear();
            view_.addItems(combo_.items());
        }
        // A text being typed is left alone (with its cursor) when it is the
        // model's already.
        const int index = combo_.itemIndex();
        // An index of -1 would clear the edit field, so it is set only when the text differs too.
        // With "ab" typed, the model at -1 and its text "ab", nothing is touched.
        if (view_.currentIndex() != index && (index >= 0 || view_.currentText() != combo_.text()))
            view_.setCurrentIndex(index);
        // Covers a text that matches no entry: the index is then -1 and the text has to be written
        // by itself.
        if (view_.isEditable() && view_.currentText() != combo_.text())
            view_.setEditText(combo_.text());
    }
    ComboBox& combo_;
    QComboBox& view_;
};

} // namespace

QWidget* createListBox(ListBox& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new HintedList(&parent);
    (new ListBoxBinding(model, *widget, runtime))->refresh();
    return widget;
}

QWidget* createComboBox(ComboBox& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QComboBox(&parent);
    // Has to precede the binding, whose constructor looks for the line edit. Later refreshes do
    // not change it.
    widget->setEditable(model.editable());
    // Pressing Enter must not add the typed text as an entry, or the entries would differ from the
    // model's.
    widget->setInsertPolicy(QComboBox::NoInsert);
    (new ComboBoxBinding(model, *widget, runtime))->refresh();
    return widget;
}

} // namespace tk::qt
