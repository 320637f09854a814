#pragma once
// A tab dialog's pages whose tabs a screen reader finds as a list: each
// tab is selectable, the page shown is the one selected, and a page turned
// by the keys while the keyboard stands elsewhere in the window (the page
// keys work from anywhere) is told as a list's new item is, so that the
// reader says which page came up. Qt presents the page shown only as the
// tab with the focus and tells nothing while the keyboard is off the tabs.
#include <QTabBar>
#include <QTabWidget>

namespace vm {

class PageTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit PageTabBar(QWidget* parent = nullptr);
};

class PageTabs : public QTabWidget {
  Q_OBJECT
 public:
  explicit PageTabs(QWidget* parent = nullptr);
};

}  // namespace vm
