// The settings near an end of their range tried at a point that failed, on
// the shipped engines with the real models: only a setting whose move
// mended the point is a cause. A setting standing at its end that the point
// does not answer to (the 454's intercooler rating of 100,000 cfm with no
// intercooler) and one the run never reads for its figures (the RPM for the
// horsepower peak) are never named.
#include "sim/run/driver/cause_trials.h"

#include <string>
#include <vector>

#include "core/sim/run/whole_run_fixture.h"
#include "engine/spec_slots.h"
#include "sim/run/cycle/real_cycle_models.h"

namespace vm::testing {
namespace {

class CauseTrials : public WholeRunTest {};

TEST_F(CauseTrials, OnlyASettingWhoseMoveMendedThePointIsACause) {
  struct Case {
    const char* engine;
    int rpm;
    std::vector<std::pair<int, const char*>> settings;
    std::vector<int> causes;  // the slots named
  };
  const Case cases[] = {
      {"454 BB V8 Roots Blown.QRV", 15000, {}, {}},
      {"454 BB V8 Roots Blown.QRV",
       500,
       {{slot::IntakePortDiameter, ".3"}, {slot::RecommendationRpm, "20000"}},
       {slot::IntakePortDiameter}},
      {"CURENGPR.QRV",
       500,
       {{slot::IntakeDuration, "400"}, {slot::RecommendationRpm, "20000"}},
       {slot::IntakeDuration}},
  };
  const CycleModelsMaker real = [](DuctMeshes& ducts, CalcErrorLog& log) {
    return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.engine) + " at " + std::to_string(c.rpm));
    HeadlessCalculation& loaded = Load(c.engine, "2500", "9", "500");
    for (const auto& [slot, text] : c.settings) loaded.engine.SpecStore[slot] = text;
    const EngineData before = loaded.engine;
    const CauseTrial trial = TryCausesAt(loaded.engine, loaded.prefs, c.rpm, real);
    EXPECT_EQ(trial.Rpm, c.rpm);
    std::vector<int> named;
    for (const TriedCause& cause : trial.Causes) named.push_back(cause.slot);
    EXPECT_EQ(named, c.causes);
    // Tried apart: the engine, its range included, is as it was.
    EXPECT_EQ(loaded.engine.SpecStore, before.SpecStore);
  }
}

}  // namespace
}  // namespace vm::testing
