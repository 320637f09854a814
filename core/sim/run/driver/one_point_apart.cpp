#include "sim/run/driver/one_point_apart.h"

#include <optional>
#include <string>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"

namespace vm {
namespace {

// Takes each message unread and answers each question Yes, as a user going
// on past every error of the trial, and counts them: its point is judged by
// its figures and by whether the calculation held, as the notes judge the
// points shown.
class GoingOnPrompter final : public Prompter {
 public:
  Answer Show(const Message& message) override {
    ++shown;
    return message.buttons == Buttons::YesNo ? Answer::Yes
                                             : ButtonAnswer(message.buttons, message.defaultButton);
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const FileRequest&) override { return std::nullopt; }

  int shown = 0;
};

}  // namespace

std::unique_ptr<OnePointApart> RunOnePointApart(const EngineData& engine, const Preferences& prefs,
                                                int rpm, const CycleModelsMaker& makeModels) {
  if (rpm <= 0 || !makeModels) return nullptr;
  GoingOnPrompter unheard;
  ScopedPrompter scope(unheard);
  auto run = std::make_unique<OnePointApart>();
  run->aside = std::make_unique<CalcData>();
  CalcData& aside = *run->aside;
  aside.engine = engine;
  aside.prefs = prefs;
  // An error is asked (and gone on from), never written over the log of
  // the run shown.
  aside.prefs.Prefs[kPrefWriteErrorLog] = 0;
  aside.engine.SpecStore[slot::ChainOff] = "1";
  aside.engine.SpecStore[slot::StartRpm] = std::to_string(rpm);
  aside.engine.SpecStore[slot::RpmStepCount] = "1";
  std::unique_ptr<CycleModels> models = makeModels(*aside.ducts, aside.log);
  if (!models) return nullptr;
  SilentRunHost host;
  CalcContext context = aside.Context(*models, host);
  context.writeCycleData = false;
  if (!CalcPerformance(context)) return nullptr;
  run->messages = unheard.shown;
  return run;
}

}  // namespace vm
