#include "sim/run/driver/lower_rpm_run.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"
#include "sim/run/driver/calc_data.h"
#include "sim/table/brake_power_points.h"

namespace vm {
namespace {

// Takes each message unread and answers each question Yes, as a user going
// on past every error of the trial: its point is judged by its figures, as
// the notes judge the points shown.
class GoingOnPrompter final : public Prompter {
 public:
  Answer Show(const Message& message) override {
    return message.buttons == Buttons::YesNo ? Answer::Yes
                                             : ButtonAnswer(message.buttons, message.defaultButton);
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const FileRequest&) override { return std::nullopt; }
};

}  // namespace

LowerRpmTrial RunAtLowerRpm(const EngineData& engine, const Preferences& prefs, int rpm,
                            const CycleModelsMaker& makeModels) {
  LowerRpmTrial trial{rpm, LowerRpmPower::NotTried};
  if (rpm <= 0 || !makeModels) return trial;
  GoingOnPrompter unheard;
  ScopedPrompter scope(unheard);
  auto aside = std::make_unique<CalcData>();
  aside->engine = engine;
  aside->prefs = prefs;
  // An error is asked (and gone on from), never written over the log of
  // the run shown.
  aside->prefs.Prefs[kPrefWriteErrorLog] = 0;
  aside->engine.SpecStore[slot::ChainOff] = "1";
  aside->engine.SpecStore[slot::StartRpm] = std::to_string(rpm);
  aside->engine.SpecStore[slot::RpmStepCount] = "1";
  std::unique_ptr<CycleModels> models = makeModels(*aside->ducts, aside->log);
  if (!models) return trial;
  SilentRunHost host;
  CalcContext context = aside->Context(*models, host);
  context.writeCycleData = false;
  if (CalcPerformance(context)) trial.Found = PowerAtFirstPoint(*aside->results);
  return trial;
}

void TryLowerRpm(RunResults& results, const EngineData& engine, const Preferences& prefs,
                 const CycleModelsMaker& makeModels) {
  const int lower = LowerRpmToTry(results, engine);
  if (lower > 0) results.LowerRpm = RunAtLowerRpm(engine, prefs, lower, makeModels);
}

}  // namespace vm
