#include "sim/live/qt_run_host.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QWidget>

#include "app/notice_window.h"
#include "editors/editor_hooks.h"
#include "platform/handler_deletion_guard.h"
#include "platform/qt_text.h"
#include "sim/live/point_pause.h"
#include "sim/live/progress_window.h"
#include "sim/live/tuning_window.h"

namespace vm {

QtRunHost::QtRunHost(ShellState& shell, ConfigData& config, TuningFlags& tuning,
                     ParagraphBuffer& noticeLines, ShownMapView& shownMap,
                     const std::filesystem::path& folder)
    : shell_(shell),
      config_(config),
      tuning_(tuning),
      noticeLines_(noticeLines),
      shownMap_(shownMap),
      folder_(folder),
      progress_(std::make_unique<ProgressWindow>(shell, config, tuning)),
      tuning_window_(std::make_unique<TuningWindow>(shell, config, tuning, folder)) {
  connect(progress_.get(), &ProgressWindow::tuningRequested, this, &QtRunHost::ShowTuningWindow);
  // The progress window has set the map window's view mode already.
  connect(progress_.get(), &ProgressWindow::compressorMapRequested, this, [] {
    if (EditorWindowHooks().ShowCompressorMapEditor) EditorWindowHooks().ShowCompressorMapEditor();
  });
  connect(tuning_window_.get(), &TuningWindow::normalScreenRequested, this,
          &QtRunHost::BackToProgressWindow);
}

QtRunHost::~QtRunHost() = default;

namespace {

// The run asks to pump every few crank steps, hundreds of times a second.
// Handling events and painting the progress window that often cost more
// than the calculation itself; this is as often as the eye follows the bars
// and still answers the Stop button at once.
constexpr qint64 kPumpIntervalMs = 30;
// Trials that end sooner pass without a window: its flash would tell
// nothing.
constexpr qint64 kTrialsShownAfterMs = 400;

}  // namespace

void QtRunHost::PumpEvents() {
  if (sincePump_.isValid() && sincePump_.elapsed() < kPumpIntervalMs) return;
  if (progress_->InTrials() && progress_->isHidden() &&
      sinceTrials_.elapsed() >= kTrialsShownAfterMs)
    Show(RunWindow::Progress);
  RunWaitingEvents();
  sincePump_.start();
}

int QtRunHost::StopRequest() const { return shell_.StopRequest; }

bool QtRunHost::IsVisible(RunWindow window) const {
  switch (window) {
    case RunWindow::Progress:
      return progress_->isVisible();
    case RunWindow::Tuning:
      return tuning_window_->isVisible();
    case RunWindow::CompressorMap:
      return shownMap_.Shown() != nullptr;
  }
  return false;
}

void QtRunHost::SetEnabled(RunWindow window, bool enabled) {
  if (window == RunWindow::Progress) progress_->setEnabled(enabled);
  if (window == RunWindow::Tuning) tuning_window_->setEnabled(enabled);
}

void QtRunHost::Show(RunWindow window) {
  if (window == RunWindow::Progress) {
    progress_->show();
    progress_->setEnabled(true);
    progress_->raise();
  }
  if (window == RunWindow::Tuning) tuning_window_->Load();
}

void QtRunHost::ShowPausePanel(bool visible) { tuning_window_->ShowPausePanel(visible); }

void QtRunHost::WaitWhile(const std::function<bool()>& keepWaiting) {
  if (!keepWaiting()) return;
  // A nested event loop that sleeps between events. Only events (a click, a
  // menu choice, a timer tick) can end the wait, so looking again each time
  // the loop has handled what came and is about to sleep is enough.
  QEventLoop loop;
  QMetaObject::Connection check = connect(QAbstractEventDispatcher::instance(),
                                          &QAbstractEventDispatcher::aboutToBlock, &loop, [&] {
                                            if (!keepWaiting()) loop.quit();
                                          });
  loop.exec();
  disconnect(check);
}

void QtRunHost::PointSettled(RunWindow live) {
  PauseBetweenPoints(tuning_, *this);
  RunHost::PointSettled(live);
}

void QtRunHost::Load(RunWindow window) {
  if (window == RunWindow::Progress) progress_->Reset();
}

void QtRunHost::Unload(RunWindow window) {
  if (window == RunWindow::Progress) progress_->hide();
  if (window == RunWindow::Tuning) tuning_window_->Unload();
  // The run's view-only map closes with the run.
  if (window == RunWindow::CompressorMap) {
    if (auto* view = dynamic_cast<QWidget*>(shownMap_.Shown())) view->window()->close();
  }
}

void QtRunHost::Place(RunWindow window, int top, int height) {
  if (window == RunWindow::Progress) progress_->Place(top, height);
}

void QtRunHost::SetTuningButtonEnabled(bool enabled) { progress_->SetTuningButtonEnabled(enabled); }

void QtRunHost::SetMapButtonVisible(bool visible) { progress_->SetMapButtonVisible(visible); }

void QtRunHost::SetCaption(ProgressCaption caption, const std::string& text) {
  progress_->SetCaption(caption, ToQ(text));
}

void QtRunHost::SetBarWidth(ProgressBar bar, double twips) { progress_->SetBarWidth(bar, twips); }

void QtRunHost::OpenNotice(int noticeCode, const std::string& valueText) {
  shell_.NoticeCode = noticeCode;
  if (!valueText.empty()) noticeLines_[0] = valueText;
  if (notice_) notice_->close();
  notice_ = NoticeWindow::Load(noticeCode, noticeLines_, shell_, folder_);
  if (!notice_) return;
  // It stands beside a question of the run; the progress window giving
  // way to it is not the user leaving the calculation.
  MarkOpenedByRun(notice_);
  notice_->setEnabled(true);
  notice_->show();
}

void QtRunHost::DrawCycleStep(const CycleStepInputs& in, const CycleRecorderState& recorder) {
  display_.DrawStep(in, recorder, config_.TunePressuresFlag, tuning_, *tuning_window_, *this);
}

void QtRunHost::CureTrialStarted(const std::string& what, int number, int most) {
  if (!progress_->InTrials()) sinceTrials_.start();
  progress_->ShowTrial(ToQ(what), number, most);
}

void QtRunHost::CureTrialProgress(double done) { progress_->SetTrialDone(done); }

void QtRunHost::CureTrialsEnded() {
  progress_->EndTrials();
  progress_->hide();
}

void QtRunHost::ShowTuningWindow() {
  tuning_window_->Load();
  config_.TunePressuresFlag = -1;
}

void QtRunHost::BackToProgressWindow() {
  progress_->show();
  progress_->setEnabled(true);
  tuning_window_->Unload();
  config_.TunePressuresFlag = 0;
}

}  // namespace vm
