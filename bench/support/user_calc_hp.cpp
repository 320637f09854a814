/*
 * Loads an engine into a self-contained UserCalcHp and runs the whole Calc HP on it with a
 * prompter in the user's place. The host handed to RunCalcHp notes when the progress window closes
 * and counts the trials; that moment divides the elapsed time into runMs and afterMs.
 */
#include "support/user_calc_hp.h"

#include <chrono>
#include <optional>

#include "platform/scripted_prompter.h"
#include "sim/run/cycle/real_cycle_models.h"
#include "sim/run/driver/headless_calculation.h"
#include "support/yes_to_each.h"

namespace vm::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A silent host that notes when the run's progress window closes, which is
// the end of the run proper: what follows are the trials and the display.
class EndWatchingHost final : public SilentRunHost {
 public:
  EndWatchingHost(std::optional<Clock::time_point>& ended, int& trials)
      : ended_(ended), trials_(trials) {}
  void Unload(RunWindow window) override {
    // Only the first closing counts, so a later one cannot move the end of the run into the
    // trials.
    if (window == RunWindow::Progress && !ended_) ended_ = Clock::now();
  }
  void CureTrialStarted(const std::string& /*what*/, int /*number*/, int /*most*/) override {
    ++trials_;
  }

 private:
  std::optional<Clock::time_point>& ended_;
  int& trials_;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

std::unique_ptr<UserCalcHp> LoadUserEngine(const std::filesystem::path& file,
                                           const std::filesystem::path& folder,
                                           std::string& problem) {
  HeadlessCalculation loaded(folder);
  if (!loaded.LoadEngine(file, problem)) return nullptr;
  auto calc = std::make_unique<UserCalcHp>();
  calc->folder = folder;
  calc->engine = loaded.engine;
  calc->prefs = loaded.prefs;
  // A separate copy: changes made to calc->engine later leave it as loaded, for the trials to
  // compare with.
  calc->asOpened = std::make_unique<EngineData>(loaded.engine);
  return calc;
}

void RunCalcHpAsUser(UserCalcHp& calc, const CycleModelsMaker* made) {
  std::optional<Clock::time_point> ended;
  CalcHpWindows windows;
  // The host only increments this, so it must start from zero on each call.
  calc.trialRuns = 0;
  // The host keeps references to ended and trialRuns; both outlive it, as RunCalcHp destroys the
  // host before returning.
  windows.makeHost = [&ended, &calc] {
    return std::make_unique<EndWatchingHost>(ended, calc.trialRuns);
  };
  const CycleModelsMaker real = [](DuctMeshes& ducts, CalcErrorLog& log) {
    return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
  };
  const CycleModelsMaker& models = made ? *made : real;
  YesToEach user;
  ScopedPrompter scope(user);
  const Clock::time_point start = Clock::now();
  // accepted, tuning and ducts are not reset here, so a second call on the same calc starts with
  // them as the first left them.
  calc.outcome = RunCalcHp(calc.Context(), calc.accepted, calc.tuning, calc.ducts, models, windows);
  const Clock::time_point done = Clock::now();
  calc.questions = user.questions;
  calc.runQuestions = user.runQuestions;
  calc.failedStepRpms = user.failedStepRpms;
  // If the progress window never closed, as when the input is refused, the whole time counts as
  // runMs and afterMs is 0.
  const Clock::time_point runEnd = ended.value_or(done);
  calc.runMs = Ms(runEnd - start);
  calc.afterMs = Ms(done - runEnd);
}

}  // namespace vm::bench
