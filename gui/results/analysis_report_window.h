#pragma once
// The analysis report window: the report's text, printed page by page
// under a three-line header.
#include <QDialog>
#include <QPrinter>
#include <array>

#include "results/analysis_report.h"

class QPlainTextEdit;
class QPushButton;

namespace vm {

class AnalysisReportWindow : public QDialog {
  Q_OBJECT
 public:
  explicit AnalysisReportWindow(QWidget* parent = nullptr);

  // A new report replaces the one shown.
  void SetReport(const AnalysisReport& report);
  const AnalysisReport& Report() const { return report_; }

  QPlainTextEdit* Text1() const { return text_; }
  QPushButton* Command1(int index) const { return buttons_.at(index); }

  // The printer "Print" uses, with whatever settings it has: the program's.
  QPrinter& Printer();
  // Prints every page under its header; false when the printer can not
  // be started.
  bool Print(QPrinter& printer);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void PrintClicked();

  AnalysisReport report_;
  QPlainTextEdit* text_;
  std::array<QPushButton*, 2> buttons_{};
};

// Puts `report` into the program's one report window, creating it when
// there is none, and shows it without waiting.
AnalysisReportWindow* ShowAnalysisReport(const AnalysisReport& report, QWidget* parent);

}  // namespace vm
