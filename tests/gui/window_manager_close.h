#pragma once
// The window manager's close of a window (its title bar's X, a close from
// the task bar), sent as the manager sends it: the client message
// WM_PROTOCOLS / WM_DELETE_WINDOW to the window on the X server. The call
// returns once the program has handled it, whatever it made of it: a mark
// sent after it to a window of the test's own, on the same road through
// Qt's queue of the system's events, has arrived.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <cstring>

#include "state_waits.h"

namespace vm::testing {

// A window of the test's own, never shown, that takes note of the close the
// X server brings it and refuses it.
class CloseMark : public QWindow {
 public:
  CloseMark() { create(); }
  bool arrived = false;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Close) {
      arrived = true;
      event->ignore();
      return true;
    }
    return QWindow::event(event);
  }
};

inline xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

inline void SendDeleteWindow(xcb_connection_t* connection, WId window) {
  xcb_client_message_event_t message;
  std::memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window);
  message.type = InternAtom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = InternAtom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, static_cast<xcb_window_t>(window), XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
}

// Sends the window manager's close to `window` and returns at once: for a
// close whose handling the test waits in (a question it raises).
inline bool PostWindowManagerClose(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  SendDeleteWindow(x11->connection(), window.winId());
  xcb_flush(x11->connection());
  return true;
}

// Sends the window manager's close to `window`; true once the program has
// handled it. Only on an X server (the desktop lane).
inline bool SendWindowManagerClose(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return false;
  xcb_connection_t* connection = x11->connection();
  // Made now, the mark is not blocked by a modal window already up.
  CloseMark mark;
  SendDeleteWindow(connection, window.winId());
  SendDeleteWindow(connection, mark.winId());
  xcb_flush(connection);
  return QTest::qWaitFor([&mark] { return mark.arrived; }, kStateWaitMs);
}

}  // namespace vm::testing
