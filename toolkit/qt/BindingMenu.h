#pragma once

class QWidget;

namespace tk {
class Control;
class Runtime;
} // namespace tk

namespace tk::qt {

// Adds an action for every menu item among `owner`'s children to `menu` (a
// menu bar or a menu), bound to the item both ways. An item with items of
// its own opens a submenu; an item captioned "-" is a separator. Each
// action's objectName is the item's name. Returns how many were added.
int addMenuItems(Control& owner, QWidget& menu, Runtime& runtime);

} // namespace tk::qt
