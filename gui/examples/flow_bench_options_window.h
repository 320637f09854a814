#pragma once
// "Sorvel File Options": which of a flow-bench test's comments and names an
// import copies into the head, whether the specs the test does not give are
// blanked out, and the warning that the head's specs are overwritten. Modal;
// closing it by its frame counts as Cancel. Every way out keeps the ticks.
#include <QDialog>
#include <array>

#include "examples/flow_bench_import.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vm {

class FlowBenchOptionsWindow : public QDialog {
  Q_OBJECT
 public:
  FlowBenchOptionsWindow(bool headSection, const std::string& headFileName,
                         FlowImportOptions& options, QWidget* parent = nullptr);

  // Shows the window for `test`; true when the user chose to copy.
  static bool Choose(bool headSection, const std::string& headFileName, FlowImportOptions& options,
                     QWidget* parent = nullptr);

  QCheckBox* Check3D1(int index) const { return checks_.at(static_cast<std::size_t>(index)); }
  QPushButton* Command1(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  QLabel* Label2(int index) const { return notes_.at(static_cast<std::size_t>(index)); }

 protected:
  void done(int result) override;

 private:
  FlowImportOptions& options_;
  std::array<QCheckBox*, 8> checks_{};
  std::array<QPushButton*, 2> buttons_{};
  std::array<QLabel*, 2> notes_{};
};

}  // namespace vm
