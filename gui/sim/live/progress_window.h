#pragma once
// "Calculation Progress": the user's view of a running calculation and the
// place to stop or abandon it. The run fills its labels and bars; the
// window itself only answers its buttons and the user leaving it for
// another window of the program, which asks the stop question as "Cancel
// Calculations" does.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "engine/shell_state.h"
#include "settings/config_data.h"
#include "sim/run/driver/run_host.h"
#include "sim/run/driver/tuning_flags.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vm {

class ProgressBarShape;
class TwipsLayout;

// Windows the run itself opens (the tuning window, a notice, the map view)
// carry this property: the progress window taking second place to them is
// not the user leaving it.
inline constexpr char kOpenedByRunProperty[] = "vmOpenedByRun";
void MarkOpenedByRun(QWidget* window);

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  ProgressWindow(ShellState& shell, ConfigData& config, TuningFlags& tuning,
                 QWidget* parent = nullptr);

  // Back to the window as designed, for a new run.
  void Reset();
  void SetCaption(ProgressCaption caption, const QString& text);
  void SetBarWidth(ProgressBar bar, double twips);
  void SetTuningButtonEnabled(bool enabled);
  // Offers "Show S/C Map" beside a narrowed "Cancel".
  void SetMapButtonVisible(bool visible);
  // Top edge and whole height of the window, in twips.
  void Place(int topTwips, int heightTwips);

  // The handler of the "Cancel Calculations" (0) and "Show S/C Map" (1)
  // buttons, which the window's deactivation also calls with 0.
  void PressCommand1(int index);

  // After the run, the runs that try a cure for its RPMs that failed: the
  // window tells what trial `number` of at most `most` tries and how far it
  // is; its stop button, "Stop Trying", ends the trials at once without a
  // question (the run's results are kept whatever is answered), and leaving
  // the window does not end them.
  void ShowTrial(const QString& what, int number, int most);
  void SetTrialDone(double share);
  // Back to the run's own labels.
  void EndTrials();
  bool InTrials() const { return trials_; }

 signals:
  void tuningRequested();
  void compressorMapRequested();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LeftForAnotherWindow();
  QLabel* AddLabel(QWidget* parent, TwipsLayout* layout, const char* name, const QString& text,
                   QRect twips, bool bold = true);

  ShellState& shell_;
  ConfigData& config_;
  TuningFlags& tuning_;
  TwipsLayout* layout_ = nullptr;
  QLabel* rpm_ = nullptr;
  QLabel* point_ = nullptr;
  QLabel* pass_ = nullptr;
  QLabel* ve_ = nullptr;
  // The pass bar, its labels and the VEs, which a trial does not show.
  std::vector<QWidget*> passRows_;
  QLabel* calculatingFor_ = nullptr;
  QLabel* trial_ = nullptr;
  bool trials_ = false;
  QGroupBox* chainFrame_ = nullptr;
  std::array<QLabel*, 3> chainNames_{};
  std::array<QLabel*, 6> chainValues_{};
  std::array<ProgressBarShape*, 3> bars_{};
  std::array<QPushButton*, 2> buttons_{};
  QPushButton* command2_ = nullptr;
  bool asking_ = false;
};

}  // namespace vm
