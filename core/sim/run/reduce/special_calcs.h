#pragma once
// The Special Calculations report: figures of a run that do not depend on
// RPM, and on request 'Starting Point' suggestions for the runners, the
// header primaries and the cam.
#include <filesystem>

#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/table/results_table.h"

namespace vm {

// Angles are cycle angles (0..720, firing TDC at 0 and 720) unless noted.
struct SpecialCalcInputs {
  double IntakeTimeArea = 0, ExhaustTimeArea = 0;  // in2 x degrees
  double OverlapTimeArea = 0;
  double IntakeAdvertisedClose = 0, ExhaustAdvertisedClose = 0;  // 0 = not found
  double IntakeLastOpenAngle = 0;
  double CrankDegreesPerEntry = 2;
  double IntakeLastOpenLift = 0;
  double ExhaustLastOpenAngle = 0, ExhaustLastOpenLift = 0;
  double IntakeMeanAreaRatio = 0, ExhaustMeanAreaRatio = 0;
  double IntakeLobeArea = 0, ExhaustLobeArea = 0;  // in x cam degrees
  double IntakeCentre = 0;                         // degrees after TDC
  double ExhaustCentre = 0;                        // degrees after BDC
  double IntakeAdvertisedOpen = 0, ExhaustAdvertisedOpen = 0;
  // Events at the timing reference: intake opening before TDC, exhaust
  // opening before BDC, intake closing after BDC, exhaust closing after TDC.
  double IntakeOpening = 0, ExhaustOpening = 0, IntakeClosing = 0, ExhaustClosing = 0;
  double CylinderDisplacement = 0;  // in3
  double CompressionRatio = 0;
  double StrokeInches = 0;
  double RodToCrankRadius = 0;  // rod length / (stroke / 2)
  double CylinderCount = 0;
  double BaroPressurePsi = 0;
  int IntakePortCount = 1;
  double IntakePathLength = 0;      // runner plus port, in
  double RunnerTuningConstant = 0;  // C of RPM = C sqrt(port area / (displacement x length))
  int ExhaustPortCount = 1;
  double PistonArea = 0;  // in2
  double ExhaustLobeLiftInUse = 0, IntakeLobeLiftInUse = 0;
  double TuningPeakRpm = 0;  // 0 or less: none
  double MachIndexPerRpm = 0;
  double ExhaustSizingFactor = 0.75;
  // Angles at which each valve passes 0.200 in at the tappet; 0 = not found.
  double ExhaustOpen200 = 0, ExhaustClose200 = 0, IntakeOpen200 = 0, IntakeClose200 = 0;
  double MixtureQuality = 1;
  double IntakeRockerRatio = 1, ExhaustRockerRatio = 1;
  double IntakeLashInUse = 0, ExhaustLashInUse = 0;  // at the valve, in
  // Valve lifts at the overlap TDC of the last cycle.
  double IntakeLiftAtTdc = 0, ExhaustLiftAtTdc = 0;
};

// Writes lines 1..19 of `results.SpecialCalcLines` (1..33 when the
// preferences ask for the suggestions) with the labels of TEXT\SPCLCTTL.TXT
// in the program folder `folder`, and the estimate of line 19 into
// `results.VehicleLinkValue`. A suggestion RPM below 500 becomes "5000"
// in the engine's specs.
void BuildSpecialCalcs(const SpecialCalcInputs& in, EngineData& engine, const Preferences& prefs,
                       RunResults& results, const std::filesystem::path& folder);

}  // namespace vm
