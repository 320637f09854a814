/*
 * Fills a run's valve tables in two stages, exhaust before intake in both. The lift stage derives
 * the lobe centre from the events, then generates a curve or reads a measured one, and leaves a
 * lift table, a width in crank degrees and the opening and closing angles. The flow stage turns
 * that lift table and width into flow areas, so it depends on the first. A generated exhaust curve
 * is shaped in the intake's lift table, so reversing the sides would overwrite the intake curve.
 * Failure is passed through the shared status and ends the work, leaving in place what was already
 * filled.
 */
#include "sim/models/valves/cam_flow_setup.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "filelib/cam_file_error.h"
#include "filelib/cam_file_kind.h"
#include "filelib/cam_file_path.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/unit_factors.h"
#include "sim/models/checked_int.h"
#include "sim/models/valves/cam_lobe_table.h"
#include "sim/models/valves/flow_area_table.h"
#include "sim/models/valves/lift_profile.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// Rounds down below zero too: -34.5 becomes -35, where a plain cast would give -34.
int Int(double x) { return CheckedWhole(std::floor(x)); }

const char* SideName(bool exhaust) { return exhaust ? "Exhaust" : "Intake"; }

// What one side needs besides its specs.
struct SideRun {
  bool exhaust;
  // Starts as the side's own lash; replaced by the specs' design lash when the intake's profile
  // type is above 3.
  double designLash;
  double dwell;
  bool useCamFile;
  std::string camFile;
  // Crank degrees from one lift-table entry to the next.
  int16_t step;
  // 1 when the events are rated at the seat, which makes GenerateSide run the generator twice.
  int16_t seatTimingFlag;
  // Silences the message for a lobe that can't be shaped. The status is set all the same, and cam
  // file messages still appear.
  bool editorMode;
  std::filesystem::path folder;  // the program folder, whose CAMFILES holds bare names
};

void ShowUnshapedLobe(bool exhaust) {
  ShowMessage(std::string("The ") + SideName(exhaust) +
              " lobe can not be shaped from its specs.  Its lobe lift must raise the lifter "
              "more than .050'' beyond the design lash, and its duration must fit within one "
              "engine cycle.\r\rCalculations can not be performed.");
}

// Reads the side's measured cam file into `liftTable`. False when the run
// cannot go on (status -20, the message shown).
bool ReadSideCamFile(CamSideSpecs& side, const SideRun& run, LiftTable& liftTable,
                     ValveTables& tables, int16_t& width, int16_t& status) {
  std::optional<fs::path> path = ResolveCamFileName(run.camFile, run.folder);
  if (!path) {
    ShowCamFileNameProblem(run.camFile, SideName(run.exhaust));
    status = kCamFileStatus;
    return false;
  }
  CamFileDetection detection = DetectCamFileKind(kCamDetectRun, *path, status, SideName(run.exhaust));
  if (status == kCamFileStatus) return false;
  if (detection.PathProblem) {
    status = kCamFileStatus;
    return false;
  }
  // Keeps the opening threshold at the tappet, lash / rocker ratio, at 0.001 in or more. With a
  // lash of 0 the base circle's own zero lift would not be below the threshold, and the valve
  // would count as open all the way round. A ratio of 1.5 gives a least lash of 0.0015 in.
  side.Lash = std::max(side.Lash, 0.001 * side.RockerRatio);
  const int16_t camSideFlag = run.exhaust ? 1 : 0;
  const int base = run.exhaust ? 180 : 360;
  int16_t& openAngle = run.exhaust ? tables.ExhaustOpenAngle : tables.IntakeOpenAngle;
  int16_t& closeAngle = run.exhaust ? tables.ExhaustCloseAngle : tables.IntakeCloseAngle;
  double lobeLift;
  // ReadCamFile returns finished cycle angles and whole-degree 0.050 in events. For kind "C" the
  // parser returns distances from the peak, which are placed on the lobe centre here.
  if (detection.Kind != "C") {
    CamFileEvents events;
    ReadCamFile(camSideFlag, *path, side.RockerRatio, side.Centre, side.Lash, liftTable, run.step,
                detection, side.ProfileType, events, status);
    // ReadCamFile writes the status only when it fails, and the check after detection has already
    // ruled out the failure value, so finding it here means this read failed.
    if (status == kCamFileStatus) return false;
    openAngle = events.ValveOpeningAngle;
    closeAngle = events.ValveClosingAngle;
    side.Opening = events.Open050Angle;
    side.Closing = events.Close050Angle;
    lobeLift = events.LobeLift;
    width = events.ValveOpenDuration;
  } else {
    CamLobeTiming timing;
    if (!ParseCamLiftFile(*path, side.RockerRatio, side.Lash, liftTable, run.step, camSideFlag,
                          side.ProfileType, timing)) {
      status = kCamFileStatus;
      return false;
    }
    const double centre = side.Centre;
    // The opening point lies OpenToPeak degrees before the centre. An intake centre of 106 and a
    // distance of 144 give 360 - 38 = 322, which is 38 degrees before TDC.
    openAngle = ToInt16Checked(base + Int(centre - timing.OpenToPeak));
    if (run.exhaust) {
      // The exhaust events are rounded down to whole degrees, while the intake events below keep
      // their fractions.
      side.Opening = Int(timing.Open050ToPeak - centre);
      side.Closing = Int(centre + timing.PeakToClose050) - 180;
    } else {
      side.Opening = timing.Open050ToPeak - centre;
      side.Closing = centre + timing.PeakToClose050 - 180;
    }
    closeAngle = static_cast<int16_t>(timing.ValveOpenDuration + openAngle);
    lobeLift = timing.LobeLift;
    width = timing.ValveOpenDuration;
  }
  (run.exhaust ? tables.ExhaustLobeLiftInUse : tables.IntakeLobeLiftInUse) = lobeLift;
  return true;
}

// Generates the side's lift curve into `liftTable`; a seat-timed side is
// generated twice, first to find its 0.050 in events, then from them.
bool GenerateSide(CamSideSpecs& side, const SideRun& run, double duration, LiftTable& liftTable,
                  double& durationAt200, int16_t& width, int16_t& status) {
  // The events are passed to the generator and put back afterwards. They end as the specs gave
  // them or, for a seat-timed side whose first pass succeeded, as the 0.050 in events that pass
  // found.
  double savedOpen = side.Opening, savedClose = side.Closing;
  bool shaped = GenerateLiftProfile(side.LobeLift, duration, side.Centre, run.step, liftTable,
                                    side.RockerRatio, width, run.designLash, side.ProfileType,
                                    side.Lash, run.seatTimingFlag, side.Opening, side.Closing,
                                    durationAt200, run.dwell);
  if (shaped && run.seatTimingFlag == 1) {
    savedOpen = side.Opening;
    savedClose = side.Closing;
    // The second pass takes its duration from the events just found, 10 and 42 giving 180 + 10 +
    // 42 = 232, and passes 0 for the seat flag so that they are taken as 0.050 in events.
    shaped = GenerateLiftProfile(side.LobeLift, 180 + side.Opening + side.Closing, side.Centre,
                                 run.step, liftTable, side.RockerRatio, width, run.designLash,
                                 side.ProfileType, side.Lash, 0, side.Opening, side.Closing,
                                 durationAt200, run.dwell);
  }
  side.Opening = savedOpen;
  side.Closing = savedClose;
  if (!shaped) {
    if (!run.editorMode) ShowUnshapedLobe(run.exhaust);
    status = kCamFileStatus;
  }
  return shaped;
}

// The valve-lift table of one side and where it lies in the cycle.
bool PrepareLiftSide(CamSideSpecs& side, const SideRun& run, ValveTables& tables,
                     int16_t& width, int16_t& status) {
  // Events of 10 before TDC and 42 after BDC span 232 degrees, so the centre is 116 - 10 = 106
  // after TDC. A cam file side needs this too: its measured events replace the specs' events
  // later, but the lobe is placed on this centre.
  const double duration = 180 + side.Opening + side.Closing;
  side.Centre = duration / 2 - side.Opening;
  (run.exhaust ? tables.ExhaustLobeLiftInUse : tables.IntakeLobeLiftInUse) = side.LobeLift;
  LiftTable& liftTable = run.exhaust ? tables.ExhaustLiftTable : tables.IntakeLiftTable;
  // A successful read replaces the spec lobe lift stored above with the measured one; a failed
  // read leaves the spec value.
  if (run.useCamFile) return ReadSideCamFile(side, run, liftTable, tables, width, status);

  if (run.exhaust) {
    // The exhaust curve is shaped in the intake table, which is built
    // afterwards, and only its first 301 entries are kept.
    if (!GenerateSide(side, run, duration, tables.IntakeLiftTable, tables.ExhaustDurationAt200,
                      width, status))
      return false;
    std::copy_n(tables.IntakeLiftTable.begin(), 301, tables.ExhaustLiftTable.begin());
    // Half the width is taken as a double so that an odd width is rounded once, downwards. A
    // centre of 70 and a width of 290 open the valve at 180 + (70 - 145) = 105 and close it at
    // 395, 35 degrees past the TDC at 360.
    tables.ExhaustOpenAngle = ToInt16Checked(180 + Int(side.Centre - width / 2.0));
    tables.ExhaustCloseAngle = static_cast<int16_t>(width + tables.ExhaustOpenAngle);
  } else {
    if (!GenerateSide(side, run, duration, tables.IntakeLiftTable, tables.IntakeDurationAt200,
                      width, status))
      return false;
    // As for the exhaust, but counted from the TDC at 360: centre 106 and width 281 give 360 - 35
    // = 325.
    tables.IntakeOpenAngle = ToInt16Checked(360 + Int(side.Centre - width / 2.0));
    tables.IntakeCloseAngle = static_cast<int16_t>(width + tables.IntakeOpenAngle);
  }
  return true;
}

// The flow-area table of one side. False when the side's flow table is
// empty and no single coefficient stands in for it.
bool PrepareFlowSide(CamSideSpecs& side, bool exhaust, const EngineData& engine, int16_t step,
                     int16_t width, ValveTables& tables, int16_t& status) {
  FlowCoefTable coefs{};
  const double quarter = side.ValveDiameter / 4;
  int16_t rows;
  // A single coefficient becomes a table of one row, set at a lift of a quarter of the valve
  // diameter, so the area builder below takes both cases in the same form.
  if (side.SingleFlowCoef > 0) {
    coefs[0][0] = quarter;
    coefs[0][1] = side.SingleFlowCoef;
    rows = 1;
    if (exhaust) tables.ExhaustQuarterLiftFlowCoef = side.SingleFlowCoef;
  } else {
    rows = BuildFlowCoefTable(engine, coefs, side.ValveDiameter, side.ValveCount, exhaust ? 1 : 0);
    if (rows == 0) {
      ShowMessage(std::string("Calculations are not possible because the Head's ") +
                  SideName(exhaust) +
                  " Flow Table is empty.  Either select the Use Single Flow Coef option or "
                  "enter data into the flow table.");
      status = kCamFileStatus;
      return false;
    }
    if (exhaust) tables.ExhaustQuarterLiftFlowCoef = QuarterLiftFlowCoef(coefs, rows, quarter);
  }
  // Computed after the flow table is read, because a valve count of 0 becomes 1 there. This is the
  // valves' total circumference, the curtain area per inch of lift: two 1.5 in valves give 9.42.
  const double curtain = side.ValveCount * 3.1416 * side.ValveDiameter;
  // Effective runner area, with 0.7854 as pi / 4: one 1.5 in port with a coefficient of 0.9 gives
  // 1.59 in2.
  const double runner =
      side.RunnerFlowCoef * side.PortCount * 0.7854 * side.RunnerDiameter * side.RunnerDiameter;
  BuildFlowAreaTable(width, step, exhaust ? tables.ExhaustLiftTable : tables.IntakeLiftTable,
                     coefs, side.ValveDiameter, quarter,
                     exhaust ? tables.ExhaustFlowAreaTable : tables.IntakeFlowAreaTable, rows,
                     curtain, runner, exhaust ? tables.ExhaustMaxFlowArea : tables.IntakeMaxFlowArea);
  return true;
}

}  // namespace

void ConvertEventsTo050(double& openPoint, double& closePoint, double lobeLift,
                        int16_t profileType) {
  // Taken from both events before either is changed, since each moves by half of the same loss.
  const double d = 180 + openPoint + closePoint;
  const double q = d / 700;
  // A lift above duration / 700 raises the share of duration that is kept. Events 5 and 25 span
  // 210, so q is 0.3; a lift of 0.45 adds 0.004 and profile type 5 adds 0.006, giving 0.96 x 210 =
  // 201.6.
  const double extra = lobeLift > q ? 0.008 * (lobeLift - q) / q : 0;
  const double d050 = (extra + 0.0012 * profileType + 0.95) * d;
  // Doubling, rounding and halving gives half-degree steps. In that example each event loses 4.2:
  // 5 becomes 0.8 and is stored as 1, 25 becomes 20.8 and is stored as 21.
  openPoint = 0.5 * Int(0.5 + 2 * (openPoint - (d - d050) / 2));
  closePoint = 0.5 * Int(0.5 + 2 * (closePoint - (d - d050) / 2));
}

void PrepareCamAndFlowTables(CamSideSpecs& exhaust, CamSideSpecs& intake, const EngineData& engine,
                             const Preferences& prefs, const std::filesystem::path& folder,
                             int16_t crankDegreesPerEntry, ValveTables& tables, int16_t& status,
                             const CamEditorInputs* editor) {
  // Applied to the design lashes alone, as the side specs arrive in inches.
  const double u = prefs.MetricUnits() ? 1 / units::kMmPerInch : 1;
  SideRun e{true, exhaust.Lash, 0, false, {}, crankDegreesPerEntry, 0, editor != nullptr, folder};
  SideRun i{false, intake.Lash, 0, false, {}, crankDegreesPerEntry, 0, editor != nullptr, folder};
  int timingReference;
  if (editor) {
    e.dwell = 2.0 * editor->ExhaustDwellIndex;
    i.dwell = 2.0 * editor->IntakeDwellIndex;
    e.useCamFile = editor->ExhaustUseCamFile;
    i.useCamFile = editor->IntakeUseCamFile;
    e.camFile = editor->ExhaustCamFile;
    i.camFile = editor->IntakeCamFile;
    timingReference = editor->TimingReferenceIndex;
  } else {
    e.dwell = 2 * engine.Number(slot::ExhaustDwellOverNose);
    i.dwell = 2 * engine.Number(slot::IntakeDwellOverNose);
    e.useCamFile = SwitchOn(engine, slot::ExhaustUseCamFile);
    i.useCamFile = SwitchOn(engine, slot::IntakeUseCamFile);
    e.camFile = engine.SpecStore[slot::ExhaustCamFile];
    i.camFile = engine.SpecStore[slot::IntakeCamFile];
    timingReference = CheckedInt16(engine.Number(slot::CamTimingReference));
  }
  // Mechanical lifters (the intake's profile type decides for both sides)
  // run the lash the lobes were designed for; hydraulic ones have none.
  if (intake.ProfileType > 3) {
    i.designLash = u * (editor ? editor->IntakeDesignLash : engine.Number(slot::IntakeDesignLash));
    e.designLash =
        u * (editor ? editor->ExhaustDesignLash : engine.Number(slot::ExhaustDesignLash));
  }
  // This must come before the lift stage, which derives duration and centre from the events.
  // Seat-rated events stay unconverted here, because GenerateSide finds their 0.050 in equivalents
  // from the curve itself.
  if (timingReference == 1) {
    ConvertEventsTo050(intake.Opening, intake.Closing, intake.LobeLift, intake.ProfileType);
    ConvertEventsTo050(exhaust.Opening, exhaust.Closing, exhaust.LobeLift, exhaust.ProfileType);
  } else if (timingReference == 2) {
    e.seatTimingFlag = i.seatTimingFlag = 1;
  }

  tables.ExhaustValveTotalArea =
      exhaust.ValveCount * 0.7854 * exhaust.ValveDiameter * exhaust.ValveDiameter;
  tables.IntakeValveTotalArea =
      intake.ValveCount * 0.7854 * intake.ValveDiameter * intake.ValveDiameter;

  int16_t widthE = 0, widthI = 0;
  if (!PrepareLiftSide(exhaust, e, tables, widthE, status)) return;
  if (!PrepareLiftSide(intake, i, tables, widthI, status)) return;
  tables.IntakeOpenDuration = widthI;
  // The editor needs lift tables and durations, so the flow-area tables stay untouched and the
  // engine's flow data is not read.
  if (editor) return;

  if (!PrepareFlowSide(exhaust, true, engine, crankDegreesPerEntry, widthE, tables, status))
    return;
  // The result can be dropped because nothing follows; the caller learns of a failure from the
  // status.
  PrepareFlowSide(intake, false, engine, crankDegreesPerEntry, tables.IntakeOpenDuration, tables,
                  status);
}

}  // namespace vm
