#pragma once
// Small services of the desktop the windows share: keeping a window on top,
// placing a window by its opener, bringing it to the front, and the name of
// the system.
#include <QString>

class QWidget;

namespace vm {

// Keeps `window` above the other windows without moving or sizing it.
void SetWindowTopmost(QWidget& window);

// Puts a window that is about to open in the middle of the window that
// opened it (its parent's window), or of the screen when it has none; it
// stays on the screen.
void CenterOnOpener(QWidget& window);

// Shows `window` in front with the activation; one not yet on the screen is
// first placed in the middle of its opener.
void ShowInFront(QWidget& window);

// The name of the operating system and its version, as the user knows it.
QString GetWindowsVersionName();

}  // namespace vm
