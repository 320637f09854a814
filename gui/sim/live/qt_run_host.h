#pragma once
// The run host of the application: the calculation's pumps go to Qt's
// event loop, its questions to the program's prompter, and its progress to
// the progress and tuning windows, which live as long as the host.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <filesystem>
#include <memory>

#include "app/notice_file.h"
#include "engine/shell_state.h"
#include "settings/config_data.h"
#include "sim/live/tuning_display.h"
#include "sim/models/induction/shown_map_view.h"
#include "sim/run/driver/run_host.h"
#include "sim/run/driver/tuning_flags.h"

namespace vm {

class NoticeWindow;
class ProgressWindow;
class TuningWindow;

class QtRunHost : public QObject, public RunHost {
  Q_OBJECT

 public:
  // The run windows belong to the host and stand on their own on screen.
  // The notices the run opens are read into `noticeLines`; the run marks
  // its map on `shownMap`, the map window that shows it. Notices and help
  // come from the program folder `folder`, which outlives the host too.
  QtRunHost(ShellState& shell, ConfigData& config, TuningFlags& tuning,
            ParagraphBuffer& noticeLines, ShownMapView& shownMap,
            const std::filesystem::path& folder);
  ~QtRunHost() override;

  ProgressWindow& ProgressScreen() { return *progress_; }
  TuningWindow& TuningScreen() { return *tuning_window_; }

  void PumpEvents() override;
  int StopRequest() const override;
  bool IsVisible(RunWindow window) const override;
  void SetEnabled(RunWindow window, bool enabled) override;
  void Show(RunWindow window) override;
  void ShowPausePanel(bool visible) override;
  CompressorMapView* MapView() override { return &shownMap_; }
  void WaitWhile(const std::function<bool()>& keepWaiting) override;
  void PointSettled(RunWindow live) override;

  void Load(RunWindow window) override;
  void Unload(RunWindow window) override;
  void Place(RunWindow window, int top, int height) override;
  void SetTuningButtonEnabled(bool enabled) override;
  void SetMapButtonVisible(bool visible) override;
  void SetCaption(ProgressCaption caption, const std::string& text) override;
  void SetBarWidth(ProgressBar bar, double twips) override;
  void OpenNotice(int noticeCode, const std::string& valueText) override;
  void DrawCycleStep(const CycleStepInputs& in, const CycleRecorderState& recorder) override;
  // The trials after the run come back in the progress window once they
  // have taken long enough for the user to wonder what the program does.
  void CureTrialStarted(const std::string& what, int number, int most) override;
  void CureTrialProgress(double done) override;
  void CureTrialsEnded() override;

 private:
  void ShowTuningWindow();
  void BackToProgressWindow();

  ShellState& shell_;
  ConfigData& config_;
  TuningFlags& tuning_;
  ParagraphBuffer& noticeLines_;
  ShownMapView& shownMap_;
  const std::filesystem::path& folder_;
  std::unique_ptr<ProgressWindow> progress_;
  std::unique_ptr<TuningWindow> tuning_window_;
  QPointer<NoticeWindow> notice_;
  TuningDisplay display_;
  // Since the last pump that handled events; invalid before the first.
  QElapsedTimer sincePump_;
  // Since the first trial after the run started; invalid before it.
  QElapsedTimer sinceTrials_;
};

}  // namespace vm
