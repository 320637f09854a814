#pragma once
// "Tuning Pressures and Flows": the live view of a single run. Its menus
// choose how the run proceeds and what is shown; the live display draws on
// it through TuningView at each recorded step, and the pause panel's
// buttons end the pauses the display makes.
#include <QMainWindow>
#include <QPrinter>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/shell_state.h"
#include "settings/config_data.h"
#include "sim/live/tuning_view.h"
#include "sim/run/driver/tuning_flags.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace vm {

class EngineSketchWidget;
class TuneGraphWidget;
class TwipsLayout;

class TuningWindow : public QMainWindow, public TuningView {
  Q_OBJECT

 public:
  // Help comes from the program folder `folder`, which outlives the window.
  TuningWindow(ShellState& shell, ConfigData& config, TuningFlags& tuning,
               const std::filesystem::path& folder, QWidget* parent = nullptr);

  // Shows the window, maximized when it was maximized when last closed.
  void Load();
  // Closes the window as the user's closing does: any pause ends.
  void Unload();
  void ShowPausePanel(bool visible);
  bool PausePanelShown() const;

  // How the printer is chosen before printing; the printer set-up dialog
  // unless a test puts another in. False when the user cancels.
  using PrinterSetup = std::function<bool(QPrinter&, QWidget*)>;
  void SetPrinterSetup(PrinterSetup setup) { printerSetup_ = std::move(setup); }

  // The buttons, by the program's names.
  void PressNormalScreen();  // Command1(0)
  void PressCancel();        // Command1(1)
  void PressPrint();         // Command1(2)
  void PressContinuous();    // Command2(0)
  void PressNextStep();      // Command2(1)
  void PressPausePrint();    // Command2(2)

  const TuneGraphWidget& Graph(TuneGraph graph) const { return *graphs_[static_cast<int>(graph)]; }
  const EngineSketchWidget& Sketch() const { return *sketch_; }
  bool StepTimerActive() const { return timer_.isActive(); }

  // TuningView
  void LayOut(const TuningLayout& layout) override;
  void DrawTrace(TuneGraph graph, const DrawLine& segment) override;
  void DrawSketch(const EngineSketch& sketch) override;
  void SetStepCaptions(const std::string& rpm, const std::string& crankAngle) override;
  void StartStepTimer(int milliseconds) override;
  void StopStepTimer() override;

 signals:
  // "Normal Screen": the progress window is to take over.
  void normalScreenRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void UpdateMenuChecks();
  // Printer set-up, orientation and the comment; false when cancelled.
  bool PreparePrint(QPrinter& printer, QString& comment);
  // The footer lines below the window, shown only while printing.
  void ShowFooter(bool shown);

  ShellState& shell_;
  ConfigData& config_;
  TuningFlags& tuning_;
  const std::filesystem::path& folder_;
  TwipsLayout* layout_ = nullptr;
  std::array<TuneGraphWidget*, 2> graphs_{};
  EngineSketchWidget* sketch_ = nullptr;
  std::array<QLabel*, 3> captions_{};
  std::array<QLabel*, 24> label2_{};
  QFrame* pausePanel_ = nullptr;
  std::array<QPushButton*, 3> buttons_{};
  std::array<QPushButton*, 3> command2_{};
  std::array<QLabel*, 2> footer_{};
  int footerPixels_ = 0;
  QMenu* options_ = nullptr;
  std::array<QActionGroup*, 6> groups_{};
  QTimer timer_;
  PrinterSetup printerSetup_;
  bool loadedOnce_ = false;
  static bool maximizedWhenClosed_;
};

}  // namespace vm
