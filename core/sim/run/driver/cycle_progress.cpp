/*
 * Turns a run's counters into captions and a bar width, and projects how long a chain still needs.
 * Nothing is kept here between calls: the caller owns the VE list and the two earlier estimates
 * and passes them back each time.
 */
#include "sim/run/driver/cycle_progress.h"

#include <chrono>

#include "platform/number_forms.h"

namespace vm {

void AppendVolumetricEff(std::string& list, double ve) {
  constexpr std::size_t kLongest = 49;
  // Trimmed before the new figure goes on, so the finished list can exceed 49 characters by that
  // figure's length.
  if (list.size() > kLongest) list.erase(0, list.size() - kLongest);
  list += FormatMask(ve, "  ###");
}

void ShowCycleProgress(RunState& run, std::string& veList, double ve) {
  RunHost& host = run.host;
  if (run.config.TunePressuresFlag == 0 || run.ChainRun()) {
    host.Show(RunWindow::Progress);
    host.SetEnabled(RunWindow::Progress, true);
  } else {
    host.Show(RunWindow::Tuning);
    host.SetEnabled(RunWindow::Tuning, true);
  }
  const int points = run.RpmPointLimit;
  host.SetCaption(ProgressCaption::Rpm, SignedText(run.PointRpm) + " RPM");
  host.SetCaption(ProgressCaption::Point,
                  SignedText(run.RpmPointCount()) + " of" + SignedText(points));
  host.SetCaption(ProgressCaption::Pass, SignedText(run.convergence.CycleCount + 1));
  // Only points before the current one count: at point 3 of 8 the bar is 2/8 of 5175, or 1293.75
  // twips.
  if (points > 0)
    host.SetBarWidth(ProgressBar::AllRpms,
                     static_cast<double>(run.RpmPointCount() - 1) / points * kProgressBarFullWidth);
  if (run.convergence.CycleCount > 0) AppendVolumetricEff(veList, ve);
  host.SetCaption(ProgressCaption::VolumetricEff, veList);
}

std::string ChainTimeCaption(double minutes) {
  // A whole digit always: under a minute left reads "0.4", never ".".
  return "Chain Calculations:  Est Time Remaining = " + FormatMask(minutes, "###0.0") + " minutes";
}

void ShowChainTimeEstimate(RunState& run, std::array<double, 2>& estimates) {
  if (!run.ChainRun() || (run.ChainFlag() <= 1 && run.RpmPointCount() <= 1)) return;
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - run.chain.RunStartTime)
          .count();
  const long perRun = run.RpmPointLimit;
  // At point 3 in the second of three 8-point runs, done is 8 + 2 = 10 of 24; after 100 seconds
  // the estimate is 100 * 14 / 10 = 140 seconds.
  const long done = (run.ChainFlag() - 1) * perRun + run.RpmPointCount() - 1;
  const long total = static_cast<long>(run.chain.ChainTotalRuns) * perRun;
  if (done <= 0) return;
  const double estimate = elapsed * static_cast<double>(total - done) / static_cast<double>(done);
  // Zero means fewer than two earlier estimates, so the caption waits.
  if (estimates[1] != 0) {
    const double minutes = 0.333 * (estimate + estimates[0] + estimates[1]) / 60;
    run.host.SetCaption(ProgressCaption::Frame, ChainTimeCaption(minutes));
  }
  estimates[1] = estimates[0];
  estimates[0] = estimate;
}

}  // namespace vm
