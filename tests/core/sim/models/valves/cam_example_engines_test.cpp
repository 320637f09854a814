/*
 * Runs the cam and flow table preparation on the engine files that ship with the program, as a
 * check on real data. Each file is loaded into EngineData, Side turns its text specs into the two
 * CamSideSpecs, and PrepareCamAndFlowTables fills the tables from these. The preparation also
 * changes the two sides in place, so their events are compared with the rated durations only after
 * the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/spec_slots.h"
#include "engine/valve_counts.h"
#include "filelib/engine_file.h"
#include "filelib/engine_file_load.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "sim/models/valves/cam_flow_setup.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;

// The first line is taken off before the body is read, because the body reader starts after it. A
// file that can't be opened or has no lines gives a default engine instead of an error.
EngineData LoadEngine(const fs::path& path) {
  auto reader = TextReader::Open(path);
  EngineData engine;
  std::string lineOne;
  if (!reader || !reader->ReadLine(lineOne)) return engine;
  LoadImageIntoEngine(ReadEngineFileBody(*reader, 0, false), engine);
  return engine;
}

// One side as a run derives it from the specs (inch engines).
CamSideSpecs Side(const EngineData& e, bool exhaust) {
  CamSideSpecs s;
  const double centre = e.Number(exhaust ? slot::ExhaustCenterline : slot::IntakeCenterline);
  const double duration = e.Number(exhaust ? slot::ExhaustDuration : slot::IntakeDuration);
  // Events count outward from dead centre. A 224 degree intake centred at 106 opens 112 - 106 = 6
  // before TDC and closes 106 + 112 - 180 = 38 after BDC; the exhaust mirrors this.
  s.Opening = exhaust ? centre + duration / 2 - 180 : duration / 2 - centre;
  s.Closing = exhaust ? duration / 2 - centre : centre + duration / 2 - 180;
  // The intake's profile type decides for both sides whether the fixed 0.006 or the entered lash
  // is used.
  const bool hydraulic = e.Number(slot::IntakeProfileType) < 4;
  s.Lash = hydraulic ? 0.006 : e.Number(exhaust ? slot::ExhaustActualLash : slot::IntakeActualLash);
  s.ValveDiameter = e.Number(exhaust ? slot::ExhaustValveDiameter : slot::IntakeValveDiameter);
  int valves = 1, ports = 1;
  GetValveCounts(static_cast<int>(e.Number(exhaust ? slot::ExhaustValvesPorts
                                                   : slot::IntakeValvesPorts)),
                 valves, ports);
  s.ValveCount = static_cast<int16_t>(valves);
  s.PortCount = static_cast<int16_t>(ports);
  s.RunnerDiameter = e.Number(exhaust ? slot::HeaderPrimaryDiameter : slot::IntakeRunnerDiameter);
  s.RunnerFlowCoef = exhaust ? e.Number(slot::ExhaustRunnerFlowCoef)
                             : e.Number(slot::IntakeRunnerFlowCoef);
  s.LobeLift = e.Number(exhaust ? slot::ExhaustLobeLift : slot::IntakeLobeLift);
  s.RockerRatio = e.Number(exhaust ? slot::ExhaustRockerRatio : slot::IntakeRockerRatio);
  // Only "0" keeps the flow table in use; an empty flag selects the single coefficient too.
  if (e.SpecStore[exhaust ? slot::ExhaustUseSingleFlowCoef : slot::IntakeUseSingleFlowCoef] != "0")
    s.SingleFlowCoef = e.Number(exhaust ? slot::ExhaustFlowCoef : slot::IntakeFlowCoef);
  s.ProfileType = static_cast<int16_t>(
      e.Number(exhaust ? slot::ExhaustProfileType : slot::IntakeProfileType));
  return s;
}

TEST(CamExampleEngines, EveryShippedEngineGetsItsValveTables) {
  testing::TempFolder folder;
  ASSERT_TRUE(SeedProgramFolder(testing::ShippedDataDir(), folder.path()));
  std::vector<fs::path> engines = {folder.Resolve("CURENGPR.QRV")};
  for (const auto& entry : fs::directory_iterator(folder.Resolve("Example Total Engine Files")))
    engines.push_back(entry.path());
  // Without this, an empty example folder would let the loop pass having tested next to nothing.
  ASSERT_GE(engines.size(), 2u);
  int onCamFiles = 0;
  for (const fs::path& path : engines) {
    EngineData engine = LoadEngine(path);
    // A new prompter for each engine ties any message to the file that caused it.
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    CamSideSpecs exhaust = Side(engine, true), intake = Side(engine, false);
    ValveTables tables;
    int16_t status = 0;
    PrepareCamAndFlowTables(exhaust, intake, engine, Preferences{}, folder.path(), 2, tables,
                            status);
    EXPECT_EQ(status, 0) << path;
    EXPECT_TRUE(prompter.shown.empty()) << path;
    EXPECT_GT(tables.IntakeMaxFlowArea, 0) << path;
    EXPECT_GT(tables.ExhaustMaxFlowArea, 0) << path;
    // Angles run through one cycle with BDC at 180, TDC at 360 and the next BDC at 540, so the
    // exhaust opens before 180 and closes after 360.
    EXPECT_GT(tables.IntakeOpenAngle, 180) << path;
    EXPECT_LT(tables.IntakeCloseAngle, 720) << path;
    EXPECT_LT(tables.ExhaustOpenAngle, 180) << path;
    EXPECT_GT(tables.ExhaustCloseAngle, 360) << path;
    // The lobes open near their rated .050 in durations.
    EXPECT_NEAR(180 + intake.Opening + intake.Closing, engine.Number(slot::IntakeDuration), 3)
        << path;
    EXPECT_NEAR(180 + exhaust.Opening + exhaust.Closing, engine.Number(slot::ExhaustDuration), 3)
        << path;
    if (engine.SpecStore[slot::IntakeUseCamFile] == "1") {
      ++onCamFiles;
      // With a cam file the lift comes from the measured lobe, so it has to agree with the lift
      // entered in the specs.
      EXPECT_NEAR(tables.IntakeLobeLiftInUse, engine.Number(slot::IntakeLobeLift), 0.001) << path;
      EXPECT_NEAR(tables.ExhaustLobeLiftInUse, engine.Number(slot::ExhaustLobeLift), 0.001)
          << path;
    }
  }
  EXPECT_GE(onCamFiles, 1);  // the roots-blown engine runs on measured cam files
}

}  // namespace
}  // namespace vm
