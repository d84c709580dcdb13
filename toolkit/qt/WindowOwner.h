#pragma once
#include <QMetaObject>
#include <QPointer>
#include <vector>

class QWidget;
class QWindow;

namespace tk::qt {

// Which of the program's windows a window belongs to. The window manager
// keeps a window above the one it belongs to (its transient parent), also
// when that one is clicked while it is disabled; a window that belongs to
// nobody can fall behind it, and the program looks frozen.

// The window the user works in now: the active modal window, else the active
// window. One hidden since (a message just answered) stands for the window it
// belonged to. Nothing when there is none.
QWidget* activeProgramWindow();

// The window `window` belongs to when it is shown now: the window the user
// works in, else `fallback`; never `window` itself nor one of its own.
QWidget* openerOf(const QWidget& window, QWidget* fallback);

// Makes `window` belong to `owner` (nothing: to nobody) from its next show.
// Only a dialog's or tool window's owner reaches an X11 window manager.
void setOwner(QWidget& window, QWidget* owner);

// The program's windows in the order they were last active, as long as this
// lives: the window manager raises the active window, so the last of them
// still shown is the topmost.
class ActivationOrder {
public:
    ActivationOrder();
    ~ActivationOrder();
    ActivationOrder(const ActivationOrder&) = delete;
    ActivationOrder& operator=(const ActivationOrder&) = delete;

    // The topmost shown and enabled window, else any shown window; nothing
    // only when none is shown.
    QWidget* topmost() const;

private:
    std::vector<QPointer<QWindow>> order_; // the latest last
    QMetaObject::Connection connection_;
};

} // namespace tk::qt
