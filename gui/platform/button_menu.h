#pragma once
// A menu that a push button opens ("Retrieve from Library" in the editors,
// "Open" in the main window), as the menus of a menu bar open: beside the
// button that opened it, with its first item lit so that Enter takes it and
// a screen reader reads it, and named, so that the reader says which menu
// has opened.
class QMenu;
class QWidget;

namespace vm {

// Opens `menu` under `button`, or above it where the screen has no room
// below, with its first item that can be taken lit. A menu without a name
// of its own is named by the button's caption.
void PopUpAtButton(QMenu& menu, QWidget& button);

}  // namespace vm
