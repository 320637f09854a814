#pragma once
// Small services of the desktop the windows share: keeping a window on top,
// the name of the system, and printing an image of a window as it is shown.
#include <QString>

class QPrinter;
class QWidget;

namespace vm {

// Keeps `window` above the other windows without moving or sizing it.
void SetWindowTopmost(QWidget& window);

// Puts a window that is about to open in the middle of the window that
// opened it (its parent's window), or of the screen when it has none; it
// stays on the screen.
void CenterOnOpener(QWidget& window);

// The name of the operating system and its version, as the user knows it.
QString GetWindowsVersionName();

// Prints an image of `window` as it is shown, at its own size, made
// smaller only when it does not fit the page.
// False when the printer could not start a page.
bool PrintWindowImage(QWidget& window, QPrinter& printer);
// Asks for the printer first; false when the user cancels or printing fails.
bool PrintWindowImage(QWidget& window);

}  // namespace vm
