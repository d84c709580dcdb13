#pragma once
#include <QColor>
#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/qt/Refresher.h"

class QWidget;

namespace tk {
class Runtime;
}

namespace tk::qt {

// Which palette role a control's colour paints: the surface of a container
// or label, the field of an input widget, or a button face.
enum class ColourRole { Window, Base, Button };

// Keeps one control's widget in step with its model, both ways.
//
// Model -> widget: every `changed` of the model shows the model's state in
// the widget with the widget's own signals blocked, so the update never
// comes back as a user's change.
// Widget -> model: a user's change goes through the model's setter (which
// runs the handler by the change rule) inside the runtime's event boundary,
// and the widget then shows the model again (a handler may have changed or
// limited the value).
//
// Owned by its widget (a QObject child). The models outlive the views.
class ControlBinding : public QObject {
public:
    ControlBinding(Control& model, QWidget& widget, Runtime& runtime, ColourRole role);
    ~ControlBinding() override;

    // Shows the model's whole state in the widget.
    void refresh();
    // The widget stays hidden whatever the model says: the view shows the
    // model's content another way.
    void keepHidden();

    // Runs a double click on the widget (or `target`, e.g. a viewport) as
    // the model's double-click event.
    void onDoubleClick(std::function<void()> action, QObject* target = nullptr);

    // Runs a user's action at the event boundary, then shows the model.
    void runUserEvent(const std::function<void()>& action) { userChange(action); }
    // Runs the double-click event given to onDoubleClick, if any.
    void runDoubleClick()
    {
        if (doubleClick_)
            userChange(doubleClick_);
    }

protected:
    // The kind's own part of refresh(); the widget's signals are blocked.
    virtual void showModel() = 0;
    // Where the widget goes in its parent: the model's rectangle, unless the
    // kind's view lays itself out.
    virtual QRect placement() const;
    // Runs a user's change at the event boundary, then shows the model.
    void userChange(const std::function<void()>& change);
    // Keeps a further model connection, dropped with the binding (after the
    // derived part is gone: the function must not use it).
    void keepConnection(std::function<void()> disconnect);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Control& model_;
    QWidget& widget_;
    Runtime& runtime_;

private:
    void showPlacement();
    ColourRole role_;
    int changedConnection_;
    std::vector<std::function<void()>> disconnects_;
    std::function<void()> doubleClick_;
    QRect shownPlacement_;
    bool placementShown_ = false;
    bool keptHidden_ = false;
    Appearance shownAppearance_;
    bool appearanceShown_ = false;
    Refresher refresher_;
};

// Paints a model's appearance on a widget. Only what the model sets is set:
// the rest (and the font size when it gives none) comes from the parent.
void applyAppearance(QWidget& widget, const Appearance& appearance, ColourRole role);
// A grey that reads on `background` (a contrast of 4.5 : 1 at least).
QColor readableGrey(const QColor& background);
bool sameAppearance(const Appearance& a, const Appearance& b);

// The binding of a widget made by createControlWidget, or nothing.
ControlBinding* bindingOf(QWidget& widget);

// Creates the widget that shows `control` inside `parent`, bound to it, with
// objectName = the control's name. Nothing for controls that are not widgets
// (timers, menu items, kinds this binding does not know).
QWidget* createControlWidget(Control& control, QWidget& parent, Runtime& runtime);

} // namespace tk::qt
