#include "WindowOwner.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tk::qt {

namespace {

// A window of the program's own: menus and tooltips are windows too, but
// nothing belongs to them.
bool isProgramWindow(const QWidget& w)
{
    const Qt::WindowType type = w.windowType();
    return w.isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

QWidget* widgetOf(const QWindow* window)
{
    if (!window)
        return nullptr;
    const QWidgetList windows = QApplication::topLevelWidgets();
    auto it
        = std::find_if(windows.begin(), windows.end(), [window](QWidget* w) { return w->windowHandle() == window; });
    return it == windows.end() ? nullptr : *it;
}

// A dialog's parent widget, else the transient parent set by setOwner.
QWidget* ownerOf(const QWidget& window)
{
    if (QWidget* parent = window.parentWidget())
        return parent->window();
    return window.windowHandle() ? widgetOf(window.windowHandle()->transientParent()) : nullptr;
}

bool belongsTo(const QWidget* window, const QWidget& owner)
{
    for (const QWidget* w = window; w; w = ownerOf(*w))
        if (w == &owner)
            return true;
    return false;
}

} // namespace

QWidget* activeProgramWindow()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    // A window just hidden may still be named active: it stands for the
    // window it belonged to.
    while (w && !w->isVisible())
        w = ownerOf(*w);
    return w;
}

QWidget* openerOf(const QWidget& window, QWidget* fallback)
{
    for (QWidget* candidate : { activeProgramWindow(), fallback })
        if (candidate && !belongsTo(candidate, window))
            return candidate;
    return nullptr;
}

void setOwner(QWidget& window, QWidget* owner)
{
    window.winId(); // makes the native windows
    if (owner)
        owner->winId();
    window.windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
}

ActivationOrder::ActivationOrder()
{
    if (!qApp)
        return;
    connection_ = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [this](QWindow* window) {
        if (!window)
            return;
        // Each window once, at the place of its last activation; windows
        // gone since leave no trace.
        std::erase_if(order_, [window](const QPointer<QWindow>& w) { return w.isNull() || w == window; });
        order_.emplace_back(window);
    });
}

ActivationOrder::~ActivationOrder()
{
    QObject::disconnect(connection_);
}

QWidget* ActivationOrder::topmost() const
{
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (QWidget* w = widgetOf(*it); w && w->isVisible() && w->isEnabled() && isProgramWindow(*w))
            return w;
    // Windows never active (none has been, or the program is in the
    // background since they were shown).
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !isProgramWindow(*w))
            continue;
        if (w->isEnabled())
            return w;
        shown = shown ? shown : w;
    }
    return shown;
}

} // namespace tk::qt
