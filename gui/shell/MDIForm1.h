#pragma once
// The main window: every other window of the program is reached from here.
#include <QMainWindow>

namespace vm {

class MDIForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit MDIForm1(QWidget* parent = nullptr);
};

}  // namespace vm
