#pragma once
// The chain settings window, opened from the calculation conditions: which
// one or two specs a chain of calculations steps, from which value, in how
// many runs and by what step, with a preview of the values and the spec's
// present value. It refuses to close on a combination outside the chained
// specs' limits; losing the activation with one keeps it in the background
// unstored. Its settings belong to the total engine and mark nothing as
// changed.
#include <QPointer>
#include <QWidget>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "editors/chain_settings.h"
#include "editors/editor_context.h"
#include "editors/editor_help.h"
#include "platform/spec_boxes.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vm {

class ActivationFollower;

class ChainSettingsWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows and stores the chain settings of the context's engine, which
  // outlives the window with the shell's state and preferences.
  explicit ChainSettingsWindow(const EditorContext& context, QWidget* parent = nullptr);

  // The engine the window was opened on, whose specs it shows and stores.
  EngineData& EditedEngine() const { return engine_; }
  bool OpenedOn(const EditorContext& context) const {
    return SameState({engine_, shell_, prefs_, folder_}, context);
  }

  // Item i's caption, and its list (items 0, 2, 4, 6) or box (1, 3, 5, 7).
  QLabel* SpecName(int item) const;
  QComboBox* CmbSpecData(int item) const;
  QLineEdit* SpecData(int item) const;
  // Position p's preview and present value.
  QLabel* Label2(int p) const { return label2_[static_cast<std::size_t>(p)]; }
  QLabel* Label3(int p) const { return label3_[static_cast<std::size_t>(p)]; }
  QLabel* HelpPanel() const { return label5_; }
  // Option k (0: one spec, 1: two specs).
  QRadioButton* Option3D4(int k) const { return options_[static_cast<std::size_t>(k)]; }
  // 1 "Help", 2 "OK", 3 "Turn Off Chain Calcs".
  QPushButton* Command1(int index) const;
  const ChainCheck& Check() const { return check_; }

  // Fills everything from the spec store and checks it, as each return to
  // the front does.
  void Activate();
  void PressOk();
  void PressHelp();
  void PressTurnOff();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EngineData& engine_;
  ShellState& shell_;
  Preferences& prefs_;
  const std::filesystem::path& folder_;
  ChainControls Controls() const;
  void RunCheck();
  void EnableSecondChainSpec();
  // Once per setting and text while the window is open: the count or a
  // list the run reads holds a text that is none of its choices, so none
  // is selected.
  void TellHeldWithoutChoice();
  // The check of item `item`'s box, left holding `text`.
  SpecBoxVerdict LeaveBox(int item, const QString& text, const QString& entered);
  void LostActivation(bool keepOpen);
  int ItemOf(const QObject* control) const;
  QWidget* EntryOf(int item) const;

  std::array<QLabel*, 10> specName_{};
  std::array<QComboBox*, 8> cmbSpecData_{};
  std::array<QLineEdit*, 8> specData_{};
  std::array<QLabel*, 2> label2_{};
  std::array<QLabel*, 2> label3_{};
  std::array<QRadioButton*, 2> options_{};
  std::array<QPushButton*, 4> buttons_{};
  QGroupBox* second_ = nullptr;
  QLabel* label5_ = nullptr;

  std::vector<std::string> entries_;
  EditorHelp help_;
  std::array<QString, 8> helpTags_;
  ChainCheck check_;
  bool filling_ = false;
  // Set until the first fill and after every loss of the activation: the
  // next activation refills, and a close stores only what is on screen
  // since the last fill.
  bool needsRefill_ = true;
  // The window has been shown and given its opening focus.
  bool opened_ = false;
  bool openedChild_ = false;
  std::set<std::string> toldWithoutChoice_;  // "<caption> = '<text>'" told so far
  ActivationFollower* activation_ = nullptr;
  SpecBoxes* boxes_ = nullptr;
};

}  // namespace vm
