#pragma once
// The analysis options window: short form or full report, the RPM the
// engine should make its power at, and what the engine is for. "Make
// Report" builds the analysis report of the current results and shows it.
// The choices are kept for the next report and the next run of the program.
#include <QDialog>
#include <array>
#include <filesystem>

#include "engine/engine_data.h"
#include "settings/config_data.h"
#include "sim/table/results_table.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vm {

class AnalysisReportWindow;
struct Preferences;
struct ShellState;
class SpecBoxes;

class AnalysisOptionsWindow : public QDialog {
  Q_OBJECT
 public:
  // A new one, shown in front over `opener`, the window it belongs to.
  static AnalysisOptionsWindow* Open(const RunResults& results, const EngineData& engine,
                                     ConfigData& config, ShellState& shell,
                                     const Preferences& prefs, const std::filesystem::path& folder,
                                     QWidget* opener);

  // Deletes itself when closed, as the results window opens it and forgets it.
  // `results` and `engine` are those the analysis is made of, read in the
  // units of `prefs`; the options are kept in `config`; the caution is
  // `shell`'s notice. All outlive the window. The report's paragraphs are
  // those of the program folder `folder`, the one it was opened on.
  AnalysisOptionsWindow(const RunResults& results, const EngineData& engine, ConfigData& config,
                        ShellState& shell, const Preferences& prefs,
                        const std::filesystem::path& folder, QWidget* parent = nullptr);

  QCheckBox* Check3D1() const { return shortForm_; }
  QLineEdit* Text1() const { return rpm_; }
  QComboBox* Combo1() const { return application_; }
  QPushButton* Command1(int index) const { return buttons_.at(index); }

 public slots:
  void done(int result) override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void MakeReport();
  void SaveAnalysisOptions();

  const RunResults& results_;
  const EngineData& engine_;
  ConfigData& config_;
  ShellState& shell_;
  const Preferences& prefs_;
  std::filesystem::path folder_;
  QCheckBox* shortForm_;
  QLineEdit* rpm_;
  QComboBox* application_;
  SpecBoxes* boxes_ = nullptr;
  std::array<QPushButton*, 2> buttons_{};
  // While the report is built, its message and the notice may take the
  // focus; that must not close the window.
  bool building_ = false;
};

}  // namespace vm
