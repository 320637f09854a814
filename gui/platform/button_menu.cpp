// Menus opened by push buttons; see button_menu.h.
#include "platform/button_menu.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QWidget>

namespace vm {

namespace {

// Where a menu of `size` opens for `button`: its top left corner under the
// button's foot, or its foot on the button's top when it would run off the
// bottom of the button's screen there and fits above.
QPoint MenuCorner(const QWidget& button, const QSize& size) {
  const QPoint below = button.mapToGlobal(QPoint(0, button.height()));
  const QScreen* screen = button.screen();
  if (!screen) return below;
  const QRect room = screen->availableGeometry();
  if (below.y() + size.height() <= room.bottom() + 1) return below;
  const QPoint above = button.mapToGlobal(QPoint(0, 0)) - QPoint(0, size.height());
  return above.y() >= room.top() ? above : below;
}

}  // namespace

void PopUpAtButton(QMenu& menu, QWidget& button) {
  if (menu.accessibleName().isEmpty()) {
    // The button's caption as a screen reader says it, without its
    // underline mark.
    if (QAccessibleInterface* caption = QAccessible::queryAccessibleInterface(&button))
      menu.setAccessibleName(caption->text(QAccessible::Name));
  }
  menu.popup(MenuCorner(button, menu.sizeHint()));
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
    menu.setActiveAction(action);
    break;
  }
}

}  // namespace vm
