#pragma once
// The keys that reach a window's menu bar: Alt alone and F10 give the
// keyboard to the bar of the window the user works in (the results or the
// graph window inside the main window's area has one of its own), and Alt
// with an underlined letter opens that bar's menu. The application's filter
// in menu_bar_keys.cpp does it for every window, before any window sees the
// key.
class QMenuBar;
class QWidget;

namespace vm {

// The menu bar `widget` holds as its own (a direct child, shown), or
// nullptr.
QMenuBar* OwnMenuBar(const QWidget* widget);

}  // namespace vm
