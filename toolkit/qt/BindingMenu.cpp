/*
 * Builds Qt actions from a tree of menu items and keeps each one in step with its item.
 * addMenuItems walks the children in order, fills a submenu before adding its action, and gives
 * every action a binding. The binding copies the item to the action at each change, and hands a
 * trigger to the item through the runtime.
 */
#include "BindingMenu.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

#include "toolkit/Control.h"
#include "toolkit/Runtime.h"

namespace tk::qt {

namespace {

// Keeps one action in step with its menu item; owned by the action.
class MenuItemBinding : public QObject {
public:
    MenuItemBinding(MenuItem& item, QAction& action, Runtime& runtime)
        : QObject(&action)
        , item_(item)
        , action_(action)
    {
        action_.setObjectName(item_.name());
        connection_ = item_.changed.connect([this] { refresh(); });
        QObject::connect(&action_, &QAction::triggered, this, [this, &runtime] {
            runtime.deliver([this] { item_.click(); });
            // A checkable action has already toggled itself, so the item's own state is written
            // back even if the click changed nothing.
            refresh();
        });
        refresh();
    }
    // The signal's lambda uses this binding, so it must go first; the item therefore has to
    // outlive its action.
    ~MenuItemBinding() override { item_.changed.disconnect(connection_); }

private:
    void refresh()
    {
        const QSignalBlocker block(&action_);
        action_.setSeparator(item_.caption() == QStringLiteral("-"));
        action_.setText(item_.markedCaption());
        action_.setShortcut(QKeySequence(item_.shortcut(), QKeySequence::PortableText));
        action_.setCheckable(item_.checkable());
        action_.setChecked(item_.checked());
        action_.setEnabled(item_.enabled());
        action_.setVisible(item_.visible());
    }
    MenuItem& item_;
    QAction& action_;
    int connection_;
};

} // namespace

int addMenuItems(Control& owner, QWidget& menu, Runtime& runtime)
{
    int added = 0;
    for (Control* child : owner.children()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (!item)
            continue;
        const bool hasItems = std::any_of(item->children().begin(), item->children().end(),
            [](Control* c) { return dynamic_cast<MenuItem*>(c) != nullptr; });
        QAction* action;
        if (hasItems) {
            auto* sub = new QMenu(&menu);
            addMenuItems(*item, *sub, runtime);
            // A submenu is represented in its parent by its own action, which is bound like any
            // other.
            action = sub->menuAction();
        } else {
            action = new QAction(&menu);
        }
        menu.addAction(action);
        new MenuItemBinding(*item, *action, runtime);
        ++added;
    }
    return added;
}

} // namespace tk::qt
