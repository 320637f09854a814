/*
 * Loads the shipped engine once per test and steps the real models through their set-up by hand.
 * The constructor fills the engine and points the log at the temporary home, SetUpPass builds a
 * new run over them, and SetUpPoint works on that run. It dereferences the run pointer, so
 * SetUpPass has to come first.
 */
#include "core/sim/run/cycle/setup_fixture.h"

#include <filesystem>

#include "engine/spec_kinds.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "platform/text_file.h"

namespace vm::testing {

SetupTest::SetupTest() {
  // The set-up reads the power valve's choice list; the engine comes from
  // the shipped current engine file.
  namespace fs = std::filesystem;
  fs::create_directories(home.path() / "COMBO");
  fs::copy_file(ShippedDataDir() / "COMBO" / "CMB4-10", home.path() / "COMBO" / "CMB4-10");
  auto reader = TextReader::Open(ShippedDataDir() / "CURENGPR.QRV");
  std::string signature;
  EXPECT_TRUE(reader && reader->ReadLine(signature));
  if (reader) LoadImageIntoEngine(ReadEngineFileBody(*reader, 0, false), engine);
  log.Reset(home.path());
}

void SetupTest::ConvertToMillimetres() {
  // Indexed by unit kind: none, length, area, volume. SetUpPass hands the run the reciprocals of
  // these same rounded factors, so 4 in becomes 101.6 mm and comes back as 4.
  const double factor[] = {1, 25.4, 6.45, 16.39};
  for (int slot = 0; slot < kSpecKindSlotCount; ++slot) {
    const int kind = SpecUnitKinds[static_cast<size_t>(slot)];
    if (kind != kUnitNone) engine.SpecStore[slot] = PlainText(engine.Number(slot) * factor[kind]);
  }
  prefs.Prefs[kPrefMetricUnits] = 1;
}

bool SetupTest::SetUpPass() {
  trap = std::make_unique<RunErrorTrap>(log, prefs.Prefs[kPrefWriteErrorLog], host.prompter);
  run = std::make_unique<RunState>(engine, prefs, shell, *results, grid, config, tuning, host,
                                   *trap, home.path());
  if (prefs.MetricUnits()) run->units = {1 / 25.4, 1 / 6.45, 1 / 16.39};
  run->repeatability = RepeatabilityFor(prefs.Prefs[kPrefCalcRepeatability]);
  // Restarts the numbering, so the next SetUpPoint is point 1.
  results->RpmPointCount = 0;
  models.ResetSimState();
  return models.SetUpPass(*run);
}

void SetupTest::SetUpPoint(int rpm) {
  run->PointRpm = static_cast<int16_t>(rpm);
  results->RpmPointCount += 1;
  run->PointNumber = results->RpmPointCount;
  ResetConvergence(run->convergence);
  models.SetUpRpmPoint(*run);
}

}  // namespace vm::testing
