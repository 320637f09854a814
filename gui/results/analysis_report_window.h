#pragma once
// The analysis report window: the report's text, printed page by page
// under a three-line header.
#include <QDialog>
#include <QPrinter>
#include <array>
#include <filesystem>

#include "engine/engine_data.h"
#include "results/analysis_report.h"

class QPlainTextEdit;
class QPushButton;

namespace vm {

struct Preferences;
struct ShellState;

class AnalysisReportWindow : public QDialog {
  Q_OBJECT
 public:
  // The report of a run of `engine`; its printed pages are headed with the
  // file name the report carries (that of the engine whose run it analyses)
  // and the title comments of `prefs`. Until `shell` has the caution read,
  // it comes back with the report, read from the program folder `folder`.
  // All three outlive the window.
  AnalysisReportWindow(const EngineData& engine, ShellState& shell, const Preferences& prefs,
                       const std::filesystem::path& folder, QWidget* parent = nullptr);

  const EngineData& ReportedEngine() const { return engine_; }
  // Whether it reports to the program whose shell state and preferences
  // these are.
  bool ReportsTo(const ShellState& shell, const Preferences& prefs) const {
    return &shell_ == &shell && &prefs_ == &prefs;
  }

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

  const EngineData& engine_;
  ShellState& shell_;
  const Preferences& prefs_;
  const std::filesystem::path folder_;
  AnalysisReport report_;
  QPlainTextEdit* text_;
  std::array<QPushButton*, 2> buttons_{};
};

// Puts `report` of a run of `engine` into the program's one report window,
// creating it when there is none on that engine, shell state and
// preferences, and shows it without waiting; its caution is read from the
// program folder `folder`.
AnalysisReportWindow* ShowAnalysisReport(const AnalysisReport& report, const EngineData& engine,
                                         ShellState& shell, const Preferences& prefs,
                                         const std::filesystem::path& folder, QWidget* parent);

}  // namespace vm
