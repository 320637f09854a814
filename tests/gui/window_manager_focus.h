#pragma once
// Which window the window manager has given the keyboard focus, as the X
// server last told this program.
//
// Qt on X11 takes a window for active as soon as its own request to
// activate it comes back from the server, before the window manager has
// acted on it. On a busy desktop the manager's focus events for an earlier
// request can arrive after that: a test that waited only for Qt's word and
// then activated another window sees the earlier window take the activation
// back for a moment, and a window that follows the activation (the flow
// table, an editor) closes. A wait for an active window on the desktop
// therefore also waits for the manager's focus.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace vm::testing {

class WindowManagerFocus : public QAbstractNativeEventFilter {
 public:
  // Starts watching on the first call: before the first window is shown, so
  // that no focus event is missed. Nullptr where there is no X server.
  static const WindowManagerFocus* Watch() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    // Kept to the end of the program: the event dispatcher is gone before
    // static objects are destroyed.
    static auto* focus = new WindowManagerFocus;
    return focus;
  }

  // The native window the last focus event gave the focus to, 0 once it
  // lost it again.
  WId Focused() const { return focused_; }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const int kind = event->response_type & ~0x80;
    if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) return false;
    const auto* change = static_cast<const xcb_focus_in_event_t*>(message);
    // Sent for the window under the pointer, not the one with the focus;
    // Qt passes over them too.
    if (change->detail == XCB_NOTIFY_DETAIL_POINTER) return false;
    if (kind == XCB_FOCUS_IN) {
      focused_ = change->event;
    } else if (focused_ == change->event) {
      focused_ = 0;
    }
    return false;
  }

 private:
  WindowManagerFocus() { QCoreApplication::instance()->installNativeEventFilter(this); }

  WId focused_ = 0;
};

}  // namespace vm::testing
