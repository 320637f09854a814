#pragma once
// No widget is deleted while one of its own handlers is on the stack.
//
// A handler that closes its window (a close with WA_DeleteOnClose, a
// deleteLater) and then runs an event loop of its own (a question, a modal
// dialog, a popup menu) can see Qt carry out the deletion inside that nested
// loop; the handler, and the Qt code that called it (a list's double click,
// a key passed on to the window, a menu's trigger), then read freed memory
// as they return. The same holds for a window that anything else closes
// while one of its handlers waits in such a loop.
//
// The guard, HandlerDeletionGuard, is an application-wide event filter that
// notes each widget an input event (a mouse button, a key, a shortcut, a
// context menu) or a close reaches, with the event loop level it came at:
// until that loop turns again, a handler of the widget may be on the stack.
// A deferred deletion of that widget or of any widget holding it is held
// back while it would run in a loop nested deeper, and asked for again once
// the loop the handler came from turns again, that is, once the handler
// has returned. A window closed inside a nested loop by something that is
// not its own handler, and that holds no modal window then up, is deleted
// there as before.
//
// A press through the accessibility bus comes with no input event, often in
// a window that is not the active one, so that a question its handler asks
// is owned by another window: the button's click from its own timer, and
// a menu item's trigger, count as the user's input as well.
//
// A loop turns at the start of each of its rounds (Qt's dispatcher says
// so). Events the program lets run from inside a handler (a progress shown
// during a run, a window refreshed) go through RunWaitingEvents, which
// counts as a loop nested one deeper: a bare processEvents there would be
// taken for the handler's own loop turning, and its deletions let through.
//
// Nor does a window go while a modal window it holds is up (a question, a
// file dialog, a modal window of the program): its close is refused and a
// deletion asked for meanwhile waits until the modal has gone. By mouse
// and keys the modal already blocks the window; a command pressed through
// the accessibility bus, a timer or another window's handler does not see
// modality. The window manager's close is refused as well, also one that
// comes while the window's own close waits on its question (the main
// window's exit question), which Qt would take for that close. A window's
// command that changes the program's state before it closes the window
// asks WaitsOnDialog first and does nothing while it holds.
//
// And a window a modal window blocks (Qt's own rule, the one that keeps
// its mouse and keys from it) runs none of its commands while it is
// blocked: the signals of its buttons and menu items are held until Qt
// lets the window go again, so a press through the accessibility bus does
// nothing there, as a click does. Check boxes, options and checked menu
// items keep theirs: the window's own code may set them meanwhile. A
// button pressed there is answered as a click there is: a beep, and the
// modal in front with the keyboard (a screen reader reads it).
//
// It is installed as the application object is made (see the .cpp), so the
// program and every window test run under it; nothing needs to call it.
// Only a direct `delete` bypasses it: the program deletes no window under
// a handler of its own.
#include <QObject>

class QWidget;

namespace vm {

// Lets the waiting events run once (QCoreApplication::processEvents) as a
// nested loop: the handler running it stays on the stack meanwhile.
void RunWaitingEvents();

// True while a modal window `window` holds is up: the window takes no
// command that would close it.
bool WaitsOnDialog(const QWidget& window);

// Installs the guard on the application; later calls do nothing. Called
// as the application object is made.
void GuardDeletionUnderHandlers();

}  // namespace vm
