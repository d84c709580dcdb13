// Spin edits, scroll bars and radio groups.
#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <climits>

#include "Binding.h"
#include "BindingKinds.h"
#include "toolkit/ValueControls.h"

namespace tk::qt {

namespace {

class SpinEditBinding : public ControlBinding {
public:
    SpinEditBinding(SpinEdit& model, QSpinBox& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Base)
        , spin_(model)
        , view_(widget)
    {
        QObject::connect(
            &view_, &QSpinBox::valueChanged, this, [this](int v) { userChange([this, v] { spin_.setValue(v); }); });
    }

private:
    void showModel() override
    {
        // Equal limits mean no limits.
        if (spin_.minValue() == spin_.maxValue())
            view_.setRange(INT_MIN, INT_MAX);
        else
            view_.setRange(std::min(spin_.minValue(), spin_.maxValue()), std::max(spin_.minValue(), spin_.maxValue()));
        view_.setValue(spin_.value());
        // Without the editor the arrows (buttons, keys, wheel) still step.
        if (auto* editor = view_.findChild<QLineEdit*>())
            editor->setReadOnly(!spin_.editorEnabled());
    }
    SpinEdit& spin_;
    QSpinBox& view_;
};

class ScrollBarBinding : public ControlBinding {
public:
    ScrollBarBinding(ScrollBar& model, QScrollBar& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Window)
        , bar_(model)
        , view_(widget)
    {
        QObject::connect(
            &view_, &QScrollBar::valueChanged, this, [this](int v) { userChange([this, v] { bar_.setPosition(v); }); });
    }

private:
    void showModel() override
    {
        view_.setRange(bar_.minValue(), std::max(bar_.minValue(), bar_.maxValue()));
        view_.setSingleStep(bar_.smallChange());
        view_.setPageStep(bar_.largeChange());
        view_.setValue(bar_.position());
    }
    ScrollBar& bar_;
    QScrollBar& view_;
};

// A titled box of radio buttons in `columns` columns, filled column by
// column. The buttons share the box below the title evenly, so a low box
// still shows them all; when so many that a button would be too low to
// read, they keep a readable height and the box scrolls, the checked
// button in view and marked by its colour instead of an indicator.
class RadioGroupBinding : public ControlBinding {
public:
    RadioGroupBinding(RadioGroup& model, QGroupBox& widget, Runtime& runtime)
        : ControlBinding(model, widget, runtime, ColourRole::Window)
        , group_(model)
        , view_(widget)
        , buttons_(new QButtonGroup(&widget))
        , scroll_(new QScrollArea(&widget))
        , content_(new QWidget)
    {
        scroll_->setFrameShape(QFrame::NoFrame);
        // Tab goes to the buttons, not to the box that scrolls them.
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll_->viewport()->setAutoFillBackground(false);
        content_->setAutoFillBackground(false);
        scroll_->setWidget(content_);
        view_.installEventFilter(this);
        QObject::connect(buttons_, &QButtonGroup::idClicked, this,
            [this](int i) { userChange([this, i] { group_.setItemIndex(i); }); });
    }

private:
    void showModel() override
    {
        const QSignalBlocker block(buttons_);
        if (view_.title() != group_.caption())
            view_.setTitle(group_.caption());
        if (shownItems_ != group_.items() || shownColumns_ != group_.columns())
            rebuild();
        const int index = group_.itemIndex();
        if (index >= 0 && index < buttons_->buttons().size()) {
            buttons_->button(index)->setChecked(true);
            scroll_->ensureWidgetVisible(buttons_->button(index), 0, 0);
        } else if (QAbstractButton* checked = buttons_->checkedButton()) {
            // An exclusive group cannot uncheck its last button.
            buttons_->setExclusive(false);
            checked->setChecked(false);
            buttons_->setExclusive(true);
        }
    }

    void rebuild()
    {
        // Later, not now: we may be inside a button's own click.
        for (QAbstractButton* old : buttons_->buttons()) {
            buttons_->removeButton(old);
            old->hide();
            old->deleteLater();
        }
        shownItems_ = group_.items();
        shownColumns_ = group_.columns();
        for (int i = 0; i < shownItems_.size(); ++i) {
            auto* button = new QRadioButton(shownItems_[i], content_);
            buttons_->addButton(button, i);
            button->show(); // made after the box may have been shown
        }
        arrange();
    }

    void arrange()
    {
        const int textHeight = view_.fontMetrics().height();
        const int below = std::max(0, view_.height() - textHeight - 5);
        scroll_->setGeometry(8, textHeight + 1, std::max(1, view_.width() - 10), std::max(1, below));
        const QList<QAbstractButton*> buttons = buttons_->buttons();
        const int count = static_cast<int>(buttons.size());
        if (count == 0)
            return;
        const int columns = std::max(1, shownColumns_);
        const int perColumn = std::max(1, (count + columns - 1) / columns);
        int buttonHeight = std::max(1, below / perColumn);
        int top = (below % perColumn) / 2;
        int width = scroll_->width();
        const bool scrolls = perColumn > 1 && buttonHeight < textHeight * 3 / 4;
        // A list that scrolls is narrow: its items keep the room of the
        // round indicator for their text, the checked one marked instead.
        // A style sheet sets a font of its own: the box's size is kept.
        const QString look = scrolls
            ? QStringLiteral("QRadioButton::indicator { width: 0px; height: 0px; }"
                             "QRadioButton { spacing: 0px; padding-left: 2px; font-size: %1px; }"
                             "QRadioButton:checked { font-weight: bold;"
                             " background-color: palette(highlight);"
                             " color: palette(highlighted-text); }")
                  .arg(view_.fontInfo().pixelSize())
            : QString();
        if (content_->styleSheet() != look)
            content_->setStyleSheet(look);
        if (scrolls) {
            // The items' own font, as the look leaves it.
            buttonHeight = std::max(textHeight, buttons.first()->fontMetrics().height()) + 2;
            top = 0;
            width -= scroll_->verticalScrollBar()->sizeHint().width();
        }
        content_->resize(std::max(1, width), scrolls ? perColumn * buttonHeight : std::max(1, below));
        const int buttonWidth = std::max(1, width / columns);
        for (int i = 0; i < count; ++i)
            buttons_->button(i)->setGeometry(
                (i / perColumn) * buttonWidth, top + (i % perColumn) * buttonHeight, buttonWidth, buttonHeight);
        if (QAbstractButton* checked = buttons_->checkedButton())
            scroll_->ensureWidgetVisible(checked, 0, 0);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &view_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            arrange();
        return ControlBinding::eventFilter(watched, event);
    }

    RadioGroup& group_;
    QGroupBox& view_;
    QButtonGroup* buttons_;
    QScrollArea* scroll_;
    QWidget* content_;
    QStringList shownItems_;
    int shownColumns_ = -1;
};

} // namespace

QWidget* createSpinEdit(SpinEdit& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QSpinBox(&parent);
    (new SpinEditBinding(model, *widget, runtime))->refresh();
    return widget;
}

QWidget* createScrollBar(ScrollBar& model, QWidget& parent, Runtime& runtime)
{
    const Rect& r = model.rect();
    auto* widget = new QScrollBar(r.width >= r.height ? Qt::Horizontal : Qt::Vertical, &parent);
    (new ScrollBarBinding(model, *widget, runtime))->refresh();
    return widget;
}

QWidget* createRadioGroup(RadioGroup& model, QWidget& parent, Runtime& runtime)
{
    auto* widget = new QGroupBox(&parent);
    (new RadioGroupBinding(model, *widget, runtime))->refresh();
    return widget;
}

} // namespace tk::qt
