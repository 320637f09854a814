#pragma once
// The graph colours window: whether graphs use the user's own colours, the
// graph background, and a colour for each of 48 graph lines on that
// background, with the 16 colours shown as swatches. It shows the form of
// core/graphs/user_colors_form and stores it in memory on OK; the
// preferences window, which opens it, writes the preferences file.
#include <QWidget>
#include <array>
#include <filesystem>

#include "graphs/user_colors_form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vm {

struct ConfigData;
struct Preferences;
struct ShellState;

// The window's buttons.
enum GraphColorsButton { kColorsOk, kColorsCancel, kColorsHelp, kColorsDefaults, kColorsButtons };
// The general lists, after the 48 line lists.
inline constexpr int kUseColorsList = 50;
inline constexpr int kBackgroundList = 51;

class GraphColorsWindow : public QWidget {
  Q_OBJECT
 public:
  GraphColorsWindow(Preferences& prefs, ConfigData& config, ShellState& shell,
                    const std::filesystem::path& folder, QWidget* parent = nullptr);

  // List 0..47 (the lines), kUseColorsList or kBackgroundList.
  QComboBox* List(int index) const;
  QLabel* Swatch(int color) const { return swatches_.at(static_cast<std::size_t>(color)); }
  QPushButton* Command1(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  const UserColorsForm& Form() const { return form_; }
  void Press(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Puts the form on the lists, the swatches and the enabling.
  void ShowForm();

  Preferences& prefs_;
  ConfigData& config_;
  ShellState& shell_;
  std::filesystem::path folder_;  // the program folder, whose help the window shows
  UserColorsForm form_;
  bool showing_ = false;  // the lists are being filled: changes are not the user's
  int lastLine_ = 0;      // the list that last had the focus
  std::array<QComboBox*, kUserColorLines> lines_{};
  std::array<QLabel*, kUserColorLines> lineCaptions_{};
  QComboBox* useColors_ = nullptr;
  QComboBox* background_ = nullptr;
  std::array<QLabel*, 16> swatches_{};
  QGroupBox* linesFrame_ = nullptr;
  std::array<QPushButton*, kColorsButtons> buttons_{};
};

// Opens the window afresh over `owner` (the preferences window), on
// `prefs`, `config` and `shell`, which outlive it, and the program folder
// `folder`.
GraphColorsWindow* OpenGraphColorsWindow(Preferences& prefs, ConfigData& config, ShellState& shell,
                                         const std::filesystem::path& folder, QWidget* owner);
GraphColorsWindow* LoadedGraphColorsWindow();

}  // namespace vm
