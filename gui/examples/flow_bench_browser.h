#pragma once
// "Open Sorvel Test File": browses the flow-bench program's test library,
// its groups and the tests of the group chosen in three orders, previews
// the test clicked and opens it into the head through the options window.
// Modeless; it closes after an import, on Cancel and when another window of
// the program takes the activation.
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "examples/flow_bench_library.h"
#include "examples/flow_bench_open.h"
#include "settings/config_data.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vm {

struct Preferences;
struct ProgramState;
struct ShellState;

class FlowBenchBrowser : public QWidget {
  Q_OBJECT
 public:
  // `folder` is the flow-bench program's folder, found; a test opened is
  // imported into `program`'s engine's head, in the units of its
  // preferences; the import options and the group last used are kept in
  // its configuration. The program outlives the window.
  FlowBenchBrowser(const std::string& folder, ProgramState& program, QWidget* parent = nullptr);

  // How Open asks for the import options (the options window unless
  // replaced).
  void SetChooser(FlowImportChooser chooser) { chooser_ = std::move(chooser); }

  // The activation: the groups listed anew, the group last used chosen.
  void FillGroups();
  // The tests of the chosen group in the chosen order.
  void FillTests();

  QListWidget* List1() const { return groups_; }
  QListWidget* List2() const { return tests_; }
  QRadioButton* Option3D1(int index) const { return orders_.at(static_cast<std::size_t>(index)); }
  QLabel* Panel3D3() const { return count_; }
  QLabel* Panel3D2() const { return chosen_; }
  QLabel* Label1() const { return intake_; }
  QLabel* Label3() const { return exhaust_; }
  QLabel* Label6() const { return heading_; }
  QPlainTextEdit* Text1() const { return comments_; }
  QGroupBox* Frame3D1() const { return groupFrame_; }
  QPushButton* Command1() const { return open_; }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Preview(int row);
  void Open();
  std::string ChosenGroup() const;

  std::string folder_;
  // The program folder, whose help pages the window's Help shows.
  const std::filesystem::path programFolder_;
  EngineData& engine_;
  ConfigData& config_;
  ShellState& shell_;
  Preferences& preferences_;
  FlowBenchPrefs prefs_;
  int order_ = kByFileName;
  FlowImportChooser chooser_;
  QListWidget* groups_ = nullptr;
  QListWidget* tests_ = nullptr;
  std::array<QRadioButton*, 3> orders_{};
  QLabel* count_ = nullptr;
  QLabel* chosen_ = nullptr;
  QLabel* intake_ = nullptr;
  QLabel* exhaust_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* tip_ = nullptr;
  QPlainTextEdit* comments_ = nullptr;
  QGroupBox* groupFrame_ = nullptr;
  QPushButton* open_ = nullptr;
};

// How the browser looks for the flow-bench program when set; unset, File
// Seek on the shell state of the program the browser opens on. One for the
// program: a way of looking, not what was found; tests set their own.
FlowBenchSeek& FlowBenchBrowserSeek();

// Finds the flow-bench program (asking to look for it when it is not in
// the folder `program`'s preferences name) and opens the browser on
// `program`; nothing opens when the user declines.
FlowBenchBrowser* OpenFlowBenchBrowser(ProgramState& program, QWidget* parent = nullptr);
FlowBenchBrowser* LoadedFlowBenchBrowser();

}  // namespace vm
