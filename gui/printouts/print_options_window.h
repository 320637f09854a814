#pragma once
// The printout options window: five report options kept in the
// configuration, and the buttons that print the test report (with the
// engine input specs when asked for), the blank worksheet or the
// definitions of the outputs on the program printer.
#include <QWidget>
#include <array>

#include "printouts/results_report.h"
#include "results/results_context.h"

class QCheckBox;
class QPushButton;

namespace vm {

class PrintOptionsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PrintOptionsWindow(const ResultsContext& context, QWidget* parent = nullptr);

  QCheckBox* Check3D1(int index) const { return boxes_.at(index); }
  QPushButton* Command1(int index) const { return buttons_.at(index); }

  // Ticks the boxes whose stored option is on.
  void Activated();
  // Copies the boxes into the stored options.
  void SavePrintOptions();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Print(PrintoutKind kind);

  ResultsContext ctx_;
  std::array<QCheckBox*, 5> boxes_{};
  std::array<QPushButton*, 4> buttons_{};
};

}  // namespace vm
