#pragma once
// The valve set-up of a run: each lobe's valve-lift table, generated from
// the cam specs or read from a measured cam file, placed in the 720-degree
// cycle, and the effective flow-area table of each valve from the head's
// flow table or single flow coefficient. The cam editor uses the first half
// to show the durations at 0.200 in.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/models/valves/valve_tables.h"

namespace vm {

// One side's values as the caller derives them from the specs (inches;
// millimetre specs already converted).
struct CamSideSpecs {
  // In and out: the lobe's events at the cam's timing reference, exhaust
  // opening before BDC and closing after TDC, intake opening before TDC and
  // closing after BDC; they come back as 0.050 in events.
  double Opening = 0;
  double Closing = 0;
  // In and out: the lash set at the valve; a side read from a cam file
  // raises it to at least 0.001 x the rocker ratio.
  double Lash = 0;
  // Out: the lobe centre, exhaust in degrees after BDC, intake after TDC.
  double Centre = 0;

  double ValveDiameter = 0;
  int16_t ValveCount = 0;  // valves per cylinder; 0 becomes 1 with a flow table
  double RunnerDiameter = 0;
  int16_t PortCount = 0;
  double LobeLift = 0;
  double RockerRatio = 0;
  double RunnerFlowCoef = 0;
  // Above 0: one flow coefficient for every lift instead of the flow table.
  double SingleFlowCoef = 0;
  int16_t ProfileType = 0;  // 0..3 hydraulic lifters, 4 and above mechanical
};

// What the cam editor shows in place of the stored specs while it is open.
struct CamEditorInputs {
  int16_t IntakeDwellIndex = 0;  // the dwell is twice the index, crank degrees
  int16_t ExhaustDwellIndex = 0;
  // The design lashes as shown (millimetres in millimetre mode).
  double IntakeDesignLash = 0;
  double ExhaustDesignLash = 0;
  int16_t TimingReferenceIndex = 0;  // 0 at .050 in, 1 at .040 in, 2 at the seat
  bool IntakeUseCamFile = false;
  bool ExhaustUseCamFile = false;
  std::string IntakeCamFile;
  std::string ExhaustCamFile;
};

// Builds `tables` for a run from `engine` (or, with `editor`, only the lift
// tables from the editor's values, reading nothing of `engine`).
// `status` is left as it was on success and set to -20 when the run cannot
// go on: a cam file missing, refused, short or damaged, a lobe too small to
// shape, or an empty flow table; each gives one message (the editor gets
// none for a lobe it cannot shape). A cam file named without a folder is
// read from CAMFILES of the program folder `folder`.
void PrepareCamAndFlowTables(CamSideSpecs& exhaust, CamSideSpecs& intake, const EngineData& engine,
                             const Preferences& prefs, const std::filesystem::path& folder,
                             int16_t crankDegreesPerEntry, ValveTables& tables, int16_t& status,
                             const CamEditorInputs* editor = nullptr);

// Moves a lobe's events rated at 0.040 in (or 1 mm) to their 0.050 in
// equivalents, each by half the estimated loss of duration, to the nearest
// half degree.
void ConvertEventsTo050(double& openPoint, double& closePoint, double lobeLift,
                        int16_t profileType);

}  // namespace vm
