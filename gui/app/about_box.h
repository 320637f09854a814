#pragma once
// The About window: the program's name and version and a word on its maker.
// OK or a click on the window closes it; Print prints it as shown.
#include <QDialog>

class QPrinter;

namespace vm {

class AboutBox : public QDialog {
  Q_OBJECT
 public:
  // The one About window, shown without waiting; it closes itself when the
  // main window closes its windows.
  static AboutBox* ShowAbout(QWidget* parent);

  explicit AboutBox(QWidget* parent = nullptr);
  bool PrintTo(QPrinter& printer);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vm
