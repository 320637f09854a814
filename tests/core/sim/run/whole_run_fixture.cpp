/*
 * Gives each test its own seeded program folder, loads an engine from it with a chosen RPM range,
 * and reads result cells back as numbers. The watch lets the real models act first and then tests
 * the state they left. It counts breaches instead of failing, so the verdict rests with the test.
 * Cell reads through calc, so a calculation must be loaded and run first.
 */
#include "core/sim/run/whole_run_fixture.h"

#include <sstream>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "saving/program_folder_seed.h"

namespace vm::testing {

WholeRunTest::WholeRunTest() {
  EXPECT_TRUE(SeedProgramFolder(ShippedDataDir(), home.path()));
}

HeadlessCalculation& WholeRunTest::Load(const std::string& file, const char* startRpm,
                                        const char* points, const char* step) {
  calc = std::make_unique<HeadlessCalculation>(home.path());
  const auto path = file == "CURENGPR.QRV" ? home.Resolve(file)
                                           : home.Resolve("Example Total Engine Files") / file;
  std::string problem;
  EXPECT_TRUE(calc->LoadEngine(path, problem)) << file << ": " << problem;
  // Set after the load, so the test's range replaces the one in the file.
  calc->engine.SpecStore[slot::StartRpm] = startRpm;
  calc->engine.SpecStore[slot::RpmStepCount] = points;
  calc->engine.SpecStore[slot::RpmStep] = step;
  return *calc;
}

double WholeRunTest::Cell(int column, int row) const {
  return LeadingNumber(calc->results->ResultsTable[static_cast<size_t>(column)]
                                                  [static_cast<size_t>(row)]);
}

bool InvariantWatch::StartCycle(RunState& run) {
  const bool found = real_.StartCycle(run);
  // The state is checked only when a cycle was started; the answer is passed on either way.
  if (found) Check(run, "cycle start");
  return found;
}

void InvariantWatch::SubStep(RunState& run) {
  real_.SubStep(run);
  Check(run, "sub-step");
}

void InvariantWatch::CompleteCrankStep(RunState& run) {
  real_.CompleteCrankStep(run);
  Check(run, "blow-by");
}

void InvariantWatch::FinishCrankStep(RunState& run) {
  real_.FinishCrankStep(run);
  Check(run, "trapping");
}

void InvariantWatch::Check(const RunState& run, const char* where) {
  const EngineModel& m = real_.Model();
  ++checks;
  // Stated as what must hold, so a NaN in any of the four fails its comparison and counts as a
  // breach.
  const bool ok = m.cyl.CylMass >= 0.0001f && m.cyl.CylTemp >= 70 &&
                  m.cycle.trapping.CycleResidualFraction <= 0.95 &&
                  m.cycle.boundary.ChargeTemp >= 400;
  if (ok) return;
  // The post-increment lets only the first breach write its text; later ones just add to the
  // count.
  if (breaches++ == 0) {
    std::ostringstream text;
    text << where << " at " << run.PointRpm << " RPM, " << run.CrankAngle
         << " deg: mass " << m.cyl.CylMass << " g, temp " << m.cyl.CylTemp << " K, residual "
         << m.cycle.trapping.CycleResidualFraction << ", charge "
         << m.cycle.boundary.ChargeTemp << " R";
    firstBreach = text.str();
  }
}

}  // namespace vm::testing
