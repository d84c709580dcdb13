#pragma once
#include <QPoint>
#include <QWidget>
#include <optional>
#include <unordered_map>

#include "toolkit/Form.h"
#include "toolkit/qt/Refresher.h"

class QMenuBar;

namespace tk::qt {

// The window of a form: a top-level widget whose controls are made from the
// form's control tree at their design rectangles (a panel's controls inside
// the panel), each bound to its model, with objectName = the control's
// name. Menu items that are children of the form make up its menu bar.
//
// The window follows the form: caption, visible, enabled, maximized, title
// buttons, size and place (Form::rect is the outer rectangle; a centred form
// is placed in the middle of the screen as it is shown). A close request runs
// Form::close() at the event boundary and is refused when the form refuses
// (the form hides itself when it closes); a resize tells Form::resize the
// new outer size. Becoming the active window runs Form::activate() when the
// user comes from another of the program's windows or the window was just
// shown, not when the program comes back from another application.
//
// Made with a fallback owner, the window is a dialog of the program: at each
// show it comes to belong to the window it is opened from (the active one,
// else the fallback), and the window manager keeps it above that window.
class FormView : public QWidget {
public:
    explicit FormView(Form& form, QWidget* fallbackOwner = nullptr);
    ~FormView() override;

    Form& form() const { return form_; }
    // Where the controls sit, below the menu bar.
    QWidget& clientArea() const { return *client_; }
    // The menu bar; nothing when the form has no menu.
    QMenuBar* menu() const { return menu_; }
    // The widget showing `control`, or nothing.
    QWidget* widgetOf(const Control& control) const;

    // The family of every form's font: narrow, as the design rectangles
    // leave their captions little room.
    static constexpr char FontFamily[] = "Liberation Sans Narrow";

    // Gives the window's pixels back to the system whenever it is hidden,
    // for a window shown briefly and seldom again; showing it makes a new
    // window.
    void setReleaseWhenHidden(bool release) { releaseWhenHidden_ = release; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void build(Control& parent, QWidget& parentWidget);
    void refresh();
    void showModel();
    void showGeometry();
    void resizeOuter(const QSize& outer);
    void moveToScreenCentre();
    Qt::WindowFlags windowFlagsFor(bool titleButtons) const;

    Form& form_;
    QWidget* fallbackOwner_;
    QWidget* client_;
    QMenuBar* menu_ = nullptr;
    std::unordered_map<const Control*, QWidget*> widgets_;
    int changedConnection_;
    std::optional<QPoint> shownPosition_;
    std::optional<QSize> askedClientSize_;
    std::optional<Appearance> shownAppearance_;
    bool shownMaximized_ = false;
    bool shownTitleButtons_ = true;
    int shownMenuFont_ = -1; // the menus' font height shown; -1 none yet
    bool releaseWhenHidden_ = false;
    Refresher refresher_;
};

} // namespace tk::qt
