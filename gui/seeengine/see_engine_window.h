#pragma once
// "Watch Chamber and Valves": the See-Engine window. It shows one recorded
// cycle of the current engine's results step by step (by the buttons, by
// continuous play on a timer, or by a click on the strip graph), with the
// valve-angle and clearance boxes on the right, its options window, and
// printing of itself with a comment. The stepping, the boxes and the cycle
// itself are worked out in core; the window only shows them.
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <array>
#include <functional>

#include "platform/spec_boxes.h"
#include "results/results_context.h"
#include "seeengine/see_engine_options_window.h"
#include "seeengine/watch_boxes.h"
#include "seeengine/watch_data.h"
#include "seeengine/watch_steps.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vm {

class DrawListWidget;
class TwipsLayout;

class SeeEngineWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit SeeEngineWindow(const ResultsContext& context, QWidget* parent = nullptr);
  ~SeeEngineWindow() override;

  // Shows the window (maximized when it was when last closed in this run)
  // and activates it.
  void Load();
  // Every activation: the boxes filled afresh, the cycle of the RPM to
  // watch loaded and the display restarted at step 1.
  void Activate();
  // Another window of the program took the activation: the window closes,
  // unless it opened its options or help itself, when only its boxes are
  // stored.
  void Deactivated();

  // The buttons and menus by their index: 0 Forward, 1 Back, 2 Continuous,
  // 3 Close, 4 Help, 5 Options, 6 Print.
  void StepOrPrintWatch(WatchCommand command);
  void Faster();
  void Slower();

  // How the printer is chosen before printing; the print dialog unless a
  // test puts another in. False when the user cancels.
  using PrinterSetup = std::function<bool(QPrinter&, QWidget*)>;
  void SetPrinterSetup(PrinterSetup setup) { printerSetup_ = std::move(setup); }

  const WatchSteps& Steps() const { return steps_; }
  bool Playing() const { return playTimer_.isActive(); }
  int PlayInterval() const { return playTimer_.interval(); }
  QLineEdit* SpecData(int index) const { return boxes_[static_cast<size_t>(index)]; }
  DrawListWidget* StripGraph() const { return strip_; }
  SeeEngineOptionsWindow* OptionsWindow() const { return options_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildPictures();
  void BuildPanel();
  QLabel* AddLabel(QWidget* parent, TwipsLayout* layout, const QString& name, const QString& text,
                   QRect twips, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
  // The box set-up of every activation.
  void SetUpBoxes();
  // The nine boxes' texts as they stand.
  WatchBoxTexts BoxTexts() const;
  WatchInputs Inputs() const;
  bool LoadWatch();
  // Draws the frame of the current step and moves the graph's cursor.
  void DrawWatchFrame();
  void ShowLabel(QLabel* label, const WatchLabel& value);
  void StopPlay();
  void PlayTick();
  // A click on the strip graph at crank angle `x`.
  void JumpTo(double x);
  // The check of box `index`, left holding `text`.
  std::optional<SpecBoxVerdict> CheckWatchSpec(int index, const QString& text,
                                               const QString& entered);
  // Box `index` took `value`: the cursor or the watch follows it.
  void ShowWatchSpec(int index, double value);
  // "Help": its topic, shown until the user closes it.
  void OpenHelp();
  void ShowOptions();
  void OptionsClosed(bool byButton);
  void Print();
  // Stores the boxes into the head once they were filled.
  void StoreBoxes();

  ResultsContext ctx_;
  TwipsLayout* layout_ = nullptr;
  DrawListWidget* strip_ = nullptr;
  DrawListWidget* chamber_ = nullptr;
  std::array<QLineEdit*, kWatchBoxCount> boxes_{};
  std::array<QLabel*, 8> exhaustValues_{};  // Label6(0..7)
  std::array<QLabel*, 8> intakeValues_{};   // Label7(0..7)
  QLabel* toHeadCaption_ = nullptr;         // Label8(1)
  QLabel* metricNote_ = nullptr;            // Label9
  QLabel* printComment_ = nullptr;          // Label2(16)
  QLabel* rpm_ = nullptr;                   // Label4(0)
  QWidget* intakeGauges_ = nullptr;         // Picture3(2)
  std::array<QLabel*, 3> cylinder_{};       // pressure, temperature, piston to head
  std::array<QLabel*, 4> ports_{};          // exhaust pres, vel; intake pres, vel
  std::array<QPushButton*, 3> stepButtons_{};
  QPointer<SeeEngineOptionsWindow> options_;
  QTimer playTimer_;
  PrinterSetup printerSetup_;
  WatchSteps steps_;
  WatchData data_;
  bool loaded_ = false;  // a cycle is loaded and drawn
  bool filled_ = false;  // the boxes hold the engine's values
  WatchBoxLimits limits_;
  SpecBoxes* specBoxes_ = nullptr;
  bool reloadOnActivation_ = false;
  bool closing_ = false;
  static bool maximizedWhenClosed_;
};

}  // namespace vm
