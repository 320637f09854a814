#include "sim/run/driver/run_apart.h"

#include <optional>
#include <string>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"

namespace vm {
namespace {

// Takes each message unread and answers each question Yes, as a user going
// on past every error of the run, and counts the questions.
class GoingOnPrompter final : public Prompter {
 public:
  Answer Show(const Message& message) override {
    if (message.buttons != Buttons::YesNo) return ButtonAnswer(message.buttons, message.defaultButton);
    ++questions;
    return Answer::Yes;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const FileRequest&) override { return std::nullopt; }

  int questions = 0;
};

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
                                         const CycleModelsMaker& makeModels, RunHost& outer) {
  if (!makeModels) return nullptr;
  GoingOnPrompter unheard;
  ScopedPrompter scope(unheard);
  auto run = std::make_unique<RunApart>();
  run->aside = std::make_unique<CalcData>();
  CalcData& aside = *run->aside;
  aside.engine = engine;
  aside.prefs = prefs;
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
