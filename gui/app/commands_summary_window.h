#pragma once
// "Summary of Windows Commands": a sample spec window with a note on each
// kind of control a spec window uses. The sample controls can be tried out;
// none of them touches a spec.
#include <QDialog>

namespace vm {

class CommandsSummaryWindow : public QDialog {
  Q_OBJECT
 public:
  explicit CommandsSummaryWindow(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Esc presses the sample's OK button, which does nothing.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vm
