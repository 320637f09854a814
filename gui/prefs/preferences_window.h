#pragma once
// The Preferences window: six tabs of choice lists and text boxes, the list
// of data not to display and a column of buttons. It shows its PrefForm and
// hands it every change; it closes, storing nothing, when another window of
// the program takes the activation from it, unless it opened that window.
#include <QWidget>
#include <array>
#include <functional>

#include "platform/spec_boxes.h"
#include "platform/whole_text_selection.h"
#include "app/program_state.h"
#include "help/viewers.h"
#include "prefs/pref_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace vm {

// The buttons, by their number in the window.
inline constexpr int kPrefOk = 0;
inline constexpr int kPrefCancel = 1;
inline constexpr int kPrefHelp = 2;
inline constexpr int kPrefRestartTips = 3;
inline constexpr int kPrefGraphColors = 4;
inline constexpr int kPrefFindVehicle = 5;
inline constexpr int kPrefRestoreAll = 6;
inline constexpr int kPrefFindFlowBench = 7;
inline constexpr int kPrefFindStdEdition = 8;
inline constexpr int kPrefDontAskUpdating = 9;
inline constexpr int kPrefTurnOffTips = 10;
inline constexpr int kPrefButtonCount = 11;

class PreferencesWindow : public QWidget {
  Q_OBJECT
 public:
  // `stored` runs after OK has stored the settings, before the window
  // closes: the main window shows them.
  PreferencesWindow(const PrefFormContext& ctx, const ViewerContext& viewers,
                    std::function<void()> stored, QWidget* parent = nullptr);
  // True when the window works on the settings of `shell`'s program.
  bool OpenedOn(const ShellState& shell) const { return &ctx_.shell == &shell; }

  // Opens the graph colours window. Until it is set, "Set Graph Colors" is
  // shown disabled.
  static std::function<void()>& GraphColorsHook();

  // How the "Find" buttons search; File Seek unless replaced.
  void SetSeek(PrefSeek seek) { seek_ = std::move(seek); }

  // The activation: the path controls as the lists say.
  void Activated();
  // The activation went to another window: the window closes unless it
  // opened that one.
  void Deactivated();

  QTabWidget* Tabs() const { return tabs_; }
  QComboBox* Combo1(int list) const { return combos_.at(static_cast<std::size_t>(list)); }
  QLineEdit* SpecData(int box) const { return boxes_.at(static_cast<std::size_t>(box)); }
  QListWidget* List1() const { return list1_; }
  QPushButton* Command1(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  const PrefForm& Form() const { return form_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Escape is Cancel.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* BuildTab(int tab);
  void AddListRow(QWidget* page, class TwipsLayout* layout, int list, int left, int top,
                  int captionWidth, int listWidth);
  void AddBox(QWidget* page, TwipsLayout* layout, int box, QRect twips);
  void ShowForm();
  void SetBoxText(int box, const std::string& text);
  void UpdatePathControls();
  void Press(int index);
  void Ok();
  void Find(void (PrefForm::*find)(const PrefSeek&), int box);

  PrefForm form_;
  PrefFormContext ctx_;
  ViewerContext viewers_;
  std::function<void()> stored_;
  PrefSeek seek_;
  QTabWidget* tabs_;
  std::array<QComboBox*, kPrefListCount> combos_{};
  std::array<QLabel*, kPrefListCount> captions_{};
  std::array<QLineEdit*, 13> boxes_{};
  std::array<QLabel*, 13> boxCaptions_{};
  QListWidget* list1_ = nullptr;
  std::array<QPushButton*, kPrefButtonCount> buttons_{};
  // The test pressure, a number; the titles and paths are words, selected
  // whole as they take the focus all the same.
  SpecBoxes* numberBoxes_ = nullptr;
  WholeTextSelection selection_;
};

// Opens the Preferences window afresh over the main window; one open comes
// to the front as it is.
void OpenPreferencesWindow(ProgramState& program, std::function<void()> stored = {});
// The window while it is open, or nullptr.
PreferencesWindow* LoadedPreferencesWindow();
void ClosePreferencesWindow();

}  // namespace vm
