#pragma once
// "Send HP Curve to Vehicle Program": chooses the vehicle program that gets
// the power curve of the results shown, finds it on the disk, or defines
// the user's own program, then hands over to the link. It shows its
// SendForm; every way out keeps the choices.
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "engine/shell_state.h"
#include "prefs/send_form.h"
#include "prefs/vehicle_summary.h"
#include "results/results_context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vm {

// The buttons, by their number in the window: 3 to 8 are "Look For It" on
// the row of option number - 3.
inline constexpr int kSendOk = 0;
inline constexpr int kSendHelp = 1;
inline constexpr int kSendCancel = 2;
inline constexpr int kSendLookForFirst = 3;
inline constexpr int kSendButtonCount = 9;

class SendWindow : public QWidget {
  Q_OBJECT
 public:
  // `send` is what "OK/Send" starts once the choices are kept; Help shows
  // the help of the program folder `folder`.
  SendWindow(ConfigData& config, ShellState& shell, const std::filesystem::path& folder,
             std::function<void()> send, QWidget* parent = nullptr);
  // True when the window sends the results of `shell`'s program.
  bool OpenedOn(const ShellState& shell) const { return &shell_ == &shell; }

  // How "Look For It" searches (File Seek unless replaced).
  void SetSeek(SendSeek seek) { seek_ = std::move(seek); }

  // The activation: the controls as the chosen option says.
  void Activated();
  // Another window of the program took the activation: the dialog closes,
  // unless it opened that window itself.
  void Deactivated();

  QRadioButton* Option3D1(int option) const {
    return options_.at(static_cast<std::size_t>(option));
  }
  QLineEdit* SpecData(int box) const { return boxes_.at(static_cast<std::size_t>(box)); }
  QPushButton* Command1(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  const SendForm& Form() const { return form_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Press(int index);
  void UpdateControls();

  SendForm form_;
  ShellState& shell_;
  std::filesystem::path folder_;
  SendSeek seek_;
  std::function<void()> send_;
  std::array<QRadioButton*, 6> options_{};
  std::array<QLabel*, 3> captions_{};
  std::array<QLineEdit*, 3> boxes_{};
  std::array<QPushButton*, kSendButtonCount> buttons_{};
};

// Opens the dialog, not modal, over the program's windows; it sends the
// power curve of the results `results` shows. One open comes to the front
// as it is.
void OpenSendWindow(const ResultsContext& results, VehicleLinkMemory& memory);
SendWindow* LoadedSendWindow();
void CloseSendWindow();

}  // namespace vm
