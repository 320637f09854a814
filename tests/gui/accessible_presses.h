#pragma once
// Presses through the accessibility interface, as a screen reader, voice
// control or a test tool presses a window's commands: the interface carries
// the press out whatever modal window is up.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace vm::testing {

namespace accessible_detail {

inline void CollectPressable(QAccessibleInterface* iface, QList<QPointer<QObject>>& found,
                             int depth) {
  // Deep enough for a menu bar's menus and a window's frames.
  if (iface == nullptr || !iface->isValid() || depth > 12) return;
  QObject* object = iface->object();
  QAccessibleActionInterface* actions = iface->actionInterface();
  const bool command = qobject_cast<QAction*>(object) != nullptr ||
                       qobject_cast<QAbstractButton*>(object) != nullptr;
  if (command && actions != nullptr &&
      actions->actionNames().contains(QAccessibleActionInterface::pressAction()) &&
      !found.contains(object)) {
    // A menu's own item opens the menu; its commands are reached below it.
    auto* action = qobject_cast<QAction*>(object);
    if (action == nullptr || action->menu() == nullptr) found << object;
  }
  for (int i = 0; i < iface->childCount(); ++i) CollectPressable(iface->child(i), found, depth + 1);
}

}  // namespace accessible_detail

// The commands of `window` the accessibility interface offers to press: its
// menus' items (their menus need not be open) and its buttons.
inline QList<QPointer<QObject>> PressableCommands(QWidget* window) {
  QList<QPointer<QObject>> found;
  accessible_detail::CollectPressable(QAccessible::queryAccessibleInterface(window), found, 0);
  return found;
}

// Presses `command` (a menu item's action or a button) through its
// accessible interface; false when it is gone or offers no press.
inline bool PressAccessible(QObject* command) {
  if (command == nullptr) return false;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(command);
  if (iface == nullptr || iface->actionInterface() == nullptr) return false;
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

}  // namespace vm::testing
