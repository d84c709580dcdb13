/*
 * Shows model controls in Qt widgets and carries the user's actions back. createControlWidget
 * picks a factory by the control's dynamic type. From then on each change of the model leads to
 * refresh(), which shows placement, appearance and the kind's own state. User actions pass through
 * userChange, which runs them in the runtime and refreshes afterwards. The last rectangle and
 * appearance shown are remembered, so a refresh sets them again only when they differ.
 */
#include "Binding.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QSignalBlocker>
#include <QWidget>
#include <cmath>

#include "BindingKinds.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/ListBox.h"
#include "toolkit/Runtime.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Timer.h"
#include "toolkit/ValueControls.h"

namespace tk::qt {

// Nothing is shown yet: showModel() is pure virtual at this point, so the factory calls refresh()
// once the derived binding is complete, as createEdit does.
ControlBinding::ControlBinding(Control& model, QWidget& widget, Runtime& runtime, ColourRole role)
    : QObject(&widget)
    , model_(model)
    , widget_(widget)
    , runtime_(runtime)
    , role_(role)
{
    widget_.setObjectName(model_.name());
    changedConnection_ = model_.changed.connect([this] { refresh(); });
    const int focus = model_.focusRequested.connect([this] { widget_.setFocus(Qt::OtherFocusReason); });
    // The closure remembers both signal and connection number, so the destructor can drop
    // connections of different signals in one loop.
    keepConnection([&model = model_, focus] { model.focusRequested.disconnect(focus); });
}

ControlBinding::~ControlBinding()
{
    // The model outlives this object and would otherwise go on calling lambdas that hold a
    // dangling this.
    model_.changed.disconnect(changedConnection_);
    for (auto& disconnect : disconnects_)
        disconnect();
}

void ControlBinding::keepConnection(std::function<void()> disconnect)
{
    disconnects_.push_back(std::move(disconnect));
}

void ControlBinding::refresh()
{
    refresher_.run([this] {
        const QSignalBlocker block(&widget_);
        showPlacement();
        showModel();
    });
}

void ControlBinding::showPlacement()
{
    const QRect r = placement();
    // placementShown_ forces the first pass, when shownPlacement_ is still a default QRect that
    // says nothing about the widget.
    if (!placementShown_ || r != shownPlacement_) {
        widget_.setGeometry(r);
        shownPlacement_ = r;
        placementShown_ = true;
    }
    const bool visible = model_.visible() && !keptHidden_;
    // isHidden() is the widget's own flag; isVisible() would also be false under a hidden parent
    // and cause a needless call at every refresh.
    if (widget_.isHidden() == visible)
        widget_.setHidden(!visible);
    // Set only when the widget's own flag differs: a disabled parent is no
    // reason to touch a child.
    if (widget_.testAttribute(Qt::WA_ForceDisabled) == model_.enabled())
        widget_.setEnabled(model_.enabled());
    if (!appearanceShown_ || !sameAppearance(shownAppearance_, model_.appearance())) {
        applyAppearance(widget_, model_.appearance(), role_);
        shownAppearance_ = model_.appearance();
        appearanceShown_ = true;
    }
}

void ControlBinding::keepHidden()
{
    // Nothing clears this flag again, so the widget stays hidden for the binding's whole life.
    keptHidden_ = true;
    refresh();
}

ControlBinding* bindingOf(QWidget& widget)
{
    // Relies on the binding being a direct QObject child of its widget. Bindings of nested widgets
    // are children of those widgets and are not found here.
    for (QObject* child : widget.children())
        if (auto* binding = dynamic_cast<ControlBinding*>(child))
            return binding;
    return nullptr;
}

QRect ControlBinding::placement() const
{
    const Rect& r = model_.rect();
    return { r.left, r.top, r.width, r.height };
}

void ControlBinding::userChange(const std::function<void()>& change)
{
    runtime_.deliver(change);
    // Needed even when the model did not change: a SpinEdit limited to 0..10 that stands at 10 and
    // is given 15 clamps it to 10 again, and the widget could go on showing 15.
    refresh();
}

void ControlBinding::onDoubleClick(std::function<void()> action, QObject* target)
{
    doubleClick_ = std::move(action);
    (target ? target : &widget_)->installEventFilter(this);
}

bool ControlBinding::eventFilter(QObject* watched, QEvent* event)
{
    // The filter may be installed for other events, as EditBinding does for keys, so without an
    // action the double click passes on.
    if (event->type() == QEvent::MouseButtonDblClick && doubleClick_) {
        userChange(doubleClick_);
        return true; // the control's own: not the panel's beneath it too
    }
    return QObject::eventFilter(watched, event);
}

bool sameAppearance(const Appearance& a, const Appearance& b)
{
    // Must cover each field applyAppearance reads; a field left out could change in the model
    // without being painted.
    return a.color == b.color && a.fontColor == b.fontColor && a.bold == b.bold && a.fontHeight == b.fontHeight;
}

namespace {

// WCAG's relative luminance of a colour, 0 (black) to 1 (white).
double luminance(const QColor& c)
{
    // Turns an sRGB channel into linear light: a straight line near black, a power curve above it.
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

QColor readableGrey(const QColor& background)
{
    // The grey nearest the middle that still stands out from the background
    // by 4.5 : 1: darker on a light background, lighter on a dark one.
    const double lb = luminance(background);
    // Near 0.18 black and white contrast about equally: 0.23 / 0.05 = 4.6 against 1.05 / 0.23 =
    // 4.57. Above it only darker greys are tried, below it only lighter ones.
    const bool light = lb > 0.18;
    // On white, grey 118 gives about 4.54 and is passed over; 117 gives about 4.61 and is
    // returned.
    for (int g = 128; g >= 0 && g <= 255; g += light ? -1 : 1) {
        const double lg = luminance(QColor(g, g, g));
        const double ratio = light ? (lb + 0.05) / (lg + 0.05) : (lg + 0.05) / (lb + 0.05);
        if (ratio >= 4.6)
            return QColor(g, g, g);
    }
    // A background just under 0.18 can end here: white reaches about 4.57, short of the loop's 4.6
    // but still above 4.5.
    return light ? Qt::black : Qt::white;
}

void applyAppearance(QWidget& widget, const Appearance& a, ColourRole role)
{
    // An empty palette and font override nothing; each role or attribute
    // set below overrides the parent's.
    QPalette palette;
    if (a.color) {
        const QColor colour = QColor::fromRgb(*a.color);
        switch (role) {
        case ColourRole::Window:
            palette.setColor(QPalette::Window, colour);
            break;
        case ColourRole::Base:
            palette.setColor(QPalette::Base, colour);
            break;
        case ColourRole::Button:
            palette.setColor(QPalette::Button, colour);
            break;
        }
    }
    if (a.fontColor) {
        const QColor colour = QColor::fromRgb(*a.fontColor);
        // Labels, input fields and buttons draw their text with different roles, so all three are
        // set.
        for (auto r : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
            palette.setColor(r, colour);
    }
    // Grey texts (a hint, a disabled caption) stay readable on the
    // background they are drawn on.
    const QPalette shown = palette.resolve(widget.parentWidget() ? widget.parentWidget()->palette() : QPalette());
    // Measured on shown, where roles not set above come from the parent; each group may have its
    // own background.
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::PlaceholderText, readableGrey(shown.color(group, QPalette::Base)));
    // These three come after the font colour, which was set for all groups, and replace it for the
    // disabled state only.
    palette.setColor(
        QPalette::Disabled, QPalette::WindowText, readableGrey(shown.color(QPalette::Disabled, QPalette::Window)));
    palette.setColor(
        QPalette::Disabled, QPalette::ButtonText, readableGrey(shown.color(QPalette::Disabled, QPalette::Button)));
    palette.setColor(QPalette::Disabled, QPalette::Text, readableGrey(shown.color(QPalette::Disabled, QPalette::Base)));
    widget.setPalette(palette);
    // A plain child widget does not paint its Window colour unless told to; without a colour of
    // its own the parent's background shows through.
    widget.setAutoFillBackground(a.color && role == ColourRole::Window);

    QFont font;
    // Set even when false, so that a bold parent does not pass its weight on.
    font.setBold(a.bold);
    if (a.fontHeight > 0)
        font.setPixelSize(a.fontHeight);
    widget.setFont(font);
}

QWidget* createControlWidget(Control& control, QWidget& parent, Runtime& runtime)
{
    // Most derived kinds first: a button is a label, a check list a list.
    if (dynamic_cast<Timer*>(&control) || dynamic_cast<MenuItem*>(&control))
        return nullptr;
    if (auto* c = dynamic_cast<CheckBox*>(&control))
        return createCheckBox(*c, parent, runtime);
    if (auto* c = dynamic_cast<Button*>(&control))
        return createButton(*c, parent, runtime);
    // RadioGroup derives from Label, so testing Label first would make it a plain label.
    if (auto* c = dynamic_cast<RadioGroup*>(&control))
        return createRadioGroup(*c, parent, runtime);
    if (auto* c = dynamic_cast<Panel*>(&control))
        return createPanel(*c, parent, runtime);
    if (auto* c = dynamic_cast<Label*>(&control))
        return createLabel(*c, parent, runtime);
    if (auto* c = dynamic_cast<ComboBox*>(&control))
        return createComboBox(*c, parent, runtime);
    if (auto* c = dynamic_cast<ListBox*>(&control))
        return createListBox(*c, parent, runtime);
    if (auto* c = dynamic_cast<StringGrid*>(&control))
        return createStringGrid(*c, parent, runtime);
    if (auto* c = dynamic_cast<SpinEdit*>(&control))
        return createSpinEdit(*c, parent, runtime);
    if (auto* c = dynamic_cast<ScrollBar*>(&control))
        return createScrollBar(*c, parent, runtime);
    if (auto* c = dynamic_cast<Memo*>(&control))
        return createMemo(*c, parent, runtime);
    if (auto* c = dynamic_cast<Edit*>(&control))
        return createEdit(*c, parent, runtime);
    if (auto* c = dynamic_cast<Image*>(&control))
        return createImage(*c, parent, runtime);
    return nullptr;
}

} // namespace tk::qt
