#pragma once
// Small services of the desktop the windows share: keeping a window on top,
// placing a window by its opener, bringing it to the front, and the name of
// the system.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <Qt>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vm {

// The type of the program's own windows. Each belongs to the window that
// opens it (its parent), so the window manager keeps it above its owner: a
// message box that closes and hands the activation back to the main window
// then raises the main window with the windows it owns, not over them. The
// title bar is an ordinary window's. A window that chooses its own title-bar
// buttons uses Qt::Dialog with them.
inline constexpr Qt::WindowFlags kOwnedWindow = Qt::Dialog | Qt::WindowTitleHint |
                                                Qt::WindowSystemMenuHint |
                                                Qt::WindowMinMaxButtonsHint |
                                                Qt::WindowCloseButtonHint;

// Closes the one window of its kind that `window` keeps, and forgets it. A
// close the window refuses (a handler of it waits on its question) keeps it
// open and known, so that opening the kind again makes no second one.
// Whether a window still stands.
template <class Window>
bool CloseKeptWindow(QPointer<Window>& window) {
  if (window && window->close()) window = nullptr;
  return !window.isNull();
}

// Keeps `window` above the other windows without moving or sizing it.
void SetWindowTopmost(QWidget& window);

// Puts a window that is about to open in the middle of the window that
// opened it (its parent's window), or of the screen when it has none; it
// stays on the screen. Where the desktop's window manager opens a dialog
// over the window it belongs to, the place is left to the manager.
void CenterOnOpener(QWidget& window);

// Puts `window`, before it opens, at `offset` from the top left corner of
// `opener`'s window (the corner of its inside, below the title bar), or of
// the screen's free area when there is no opener on the screen; it stays on
// the screen. For a window whose design gives it a place within the window
// it serves; it is then shown without ShowInFront's centring.
void PlaceOverOpener(QWidget& window, const QWidget* opener, QPoint offset);

// Shows `window` in front with the activation; one not yet on the screen is
// first placed in the middle of its opener. A window that closes when it
// loses the activation stays: the loss it has not yet acted on came from
// the very click that calls it to the front (FrontCallsOf).
void ShowInFront(QWidget& window);
// How many times ShowInFront has called `window` to the front: a window
// that acts on the loss of its activation later than the loss itself acts
// only where this has not changed since.
int FrontCallsOf(const QWidget& window);
// Brings a window that is already open to the front as the user left it,
// when its command is run again; while a question of its own is up, the
// question keeps the front and the window stays as it is.
void ShowOpenWindowAgain(QWidget& window);

// Gives `window` its caption. A window shown inside the main window's area
// has the main window show its caption alone, as a window the user is
// working in: the main window's own caption and the window's are not put
// side by side, where they repeat each other.
void SetWindowCaption(QWidget& window, const QString& caption);
// The caption the window in front of `area` gave with SetWindowCaption;
// empty when it gave none (the main window then shows its own).
QString FrontCaption(const QMdiArea& area);

// Shows `window` inside the main window's `area`, in a frame of its own,
// and gives that frame back. The frame holds no control of its own: Tab goes
// round the window's controls without passing through it, where a screen
// reader would hear a frame without a name (its caption stands in the main
// window's title). A click on the frame still brings the window forward.
QMdiSubWindow* AddFramedWindow(QMdiArea& area, QWidget& window);

// The name of the operating system and its version, as the user knows it.
QString GetWindowsVersionName();

}  // namespace vm
