#pragma once
// The decimal-comma warning: numbers come out with a comma, which would
// damage the program's files. The user can print the warning, stop the
// program at once, or cancel and go on.
#include <QDialog>

class QLabel;
class QPrinter;
class QPushButton;

namespace vm {

class DecimalCommaWarning : public QDialog {
  Q_OBJECT
 public:
  // What exec() answers for "Stop Program Now"; Cancel answers Rejected.
  static constexpr int kStopProgram = 2;

  explicit DecimalCommaWarning(QWidget* parent = nullptr);

  QLabel* Label1() const { return label_; }
  QPushButton* Command1(int index) const { return buttons_[index]; }
  // "Print" on a printer already chosen; the window stays open.
  bool PrintTo(QPrinter& printer);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* label_;
  QPushButton* buttons_[3];
};

}  // namespace vm
