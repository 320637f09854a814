#include "sim/run/driver/run_apart.h"

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"
#include "platform/counting_prompter.h"

namespace vm {
namespace {

// No window of its own: the events and the stop are the run shown's host's,
// and its progress is told there as the share of RPMs done.
class TrialHost final : public SilentRunHost {
 public:
  explicit TrialHost(RunHost& outer) : outer_(outer) {}
  void PumpEvents() override { outer_.PumpEvents(); }
  // Any stop asked abandons the trial.
  int StopRequest() const override { return outer_.StopRequest() > 0 ? 2 : 0; }
  void SetBarWidth(ProgressBar bar, double width) override {
    if (bar == ProgressBar::AllRpms) outer_.CureTrialProgress(width / kProgressBarFullWidth);
  }

 private:
  RunHost& outer_;
};

}  // namespace

std::unique_ptr<RunApart> RunEngineApart(const EngineData& engine, const Preferences& prefs,
                                         const std::filesystem::path& folder,
                                         const CycleModelsMaker& makeModels, RunHost& outer) {
  if (!makeModels) return nullptr;
  // A question is an error the user would be asked about: no run that asks
  // one is told as a cure, so the first one ends the run, which saves the
  // slow points past it.
  CountingPrompter unheard(Answer::No);
  ScopedPrompter scope(unheard);
  auto run = std::make_unique<RunApart>();
  run->aside = std::make_unique<CalcData>();
  CalcData& aside = *run->aside;
  aside.engine = engine;
  aside.prefs = prefs;
  aside.folder = folder;
  // An error is asked (and gone on from), never written over the log of
  // the run shown.
  aside.prefs.Prefs[kPrefWriteErrorLog] = 0;
  aside.engine.SpecStore[slot::ChainOff] = "1";
  std::unique_ptr<CycleModels> models = makeModels(*aside.ducts, aside.log);
  if (!models) return nullptr;
  TrialHost host(outer);
  CalcContext context = aside.Context(*models, host);
  context.writeCycleData = false;
  if (!CalcPerformance(context) || aside.shell.StopRequest != 0) return nullptr;
  outer.CureTrialProgress(1);
  run->questions = unheard.questions;
  return run;
}

}  // namespace vm
