/*
 * Gathers what the animation shows for one RPM into a single WatchData. LoadWatchData finds the
 * RPM's column in the results grid, and that column also fixes which point of the cycle-data file
 * ReadCycle copies. The box texts become a geometry in inches, which the cycle table, the placed
 * outlines and the minimum clearances then share, so it is worked out before them. A failed cycle
 * or outline read ends the load with a message, while a failed table write is only noted in the
 * result.
 */
#include "seeengine/watch_data.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"
#include "seeengine/valve_clearance.h"
#include "seeengine/watch_table_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/results_grid.h"

namespace vm {

namespace {

// The grid row whose cells give the spark value of each RPM.
constexpr int kSparkRow = 39;

// Starts from 0, so 0 is the result if ToInt32 leaves its output untouched; its outcome is not
// passed on to the caller.
int RoundedInt(double value) {
  int32_t out = 0;
  ToInt32(value, out);
  return out;
}

int GridRpm(const ResultsGrid& grid, int column) {
  return RoundedInt(LeadingNumber(grid.Text(0, column)));
}

// The total valve angle of a side in degrees, from its primary and
// secondary angles.
double TotalAngle(const std::string& primary, const std::string& secondary) {
  // The tangents of the two tilts add as the sides of a right triangle: 10 and 10 degrees give
  // sqrt(0.0311 + 0.0311) = 0.249, an angle of 14.0 degrees. Squaring drops the signs, so a box
  // holding -20 counts like 20 and the total is not negative.
  const double p = LeadingNumber(primary) * kWatchDegree;
  const double s = LeadingNumber(secondary) * kWatchDegree;
  return std::atan(std::sqrt(std::tan(p) * std::tan(p) + std::tan(s) * std::tan(s))) / kWatchDegree;
}

// Looks at the whole record, including values Store does not copy, so one NaN or infinity anywhere
// in it refuses the cycle.
bool Finite(const CycleRecord& r) {
  for (float v : r) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// The positions are the cycle-data record's own layout, so they change only together with the code
// that writes it. Values between the ones picked here are passed over.
void Store(const CycleRecord& r, int s, WatchCycle& c) {
  c.CrankAngle[s] = r[1];
  c.CylPressure[s] = r[2];
  c.CylTemp[s] = r[3];
  c.IntakeVelocity[s] = r[4];
  c.ExhaustVelocity[s] = r[5];
  c.IntakeLift[s] = r[6];
  c.IntakeActualLift[s] = r[9];
  c.ExhaustLift[s] = r[12];
  c.ExhaustActualLift[s] = r[15];
  c.IntakePortPressure[s] = r[18];
  c.ExhaustPortPressure[s] = r[19];
  c.PistonDepth[s] = r[24];
}

bool ReadCycle(const std::filesystem::path& path, int rpm, int point, WatchCycle& cycle,
               std::string& message) {
  CycleDataFile file;
  if (!file.Open(path)) {
    message = "The cycle data file " + path.string() +
              " cannot be read, so the engine cannot be shown running.  Calculate the "
              "engine again to record its cycles.";
    return false;
  }
  const std::string rpmText = SignedText(rpm);
  // Asking for the last step's record up front gives a short file its own message, instead of the
  // one about damaged values that a failed read gives below.
  if (file.RecordCount() < CycleRecordNumber(point, kWatchSteps - 1)) {
    message = "The cycle data file " + path.string() + " ends before the cycle of" + rpmText +
              " RPM, so the engine cannot be shown running.  Calculate the engine again "
              "to record its cycles.";
    return false;
  }
  CycleRecord record{};
  // Fills entries 0 to kWatchSteps - 1. The entry at kWatchSteps keeps its initial value, and
  // DrawWatchFrame relies on it for steps out of range.
  for (int s = 0; s < kWatchSteps; ++s) {
    if (!file.Read(CycleRecordNumber(point, s), record) || !Finite(record)) {
      message = "The cycle data file " + path.string() + " holds damaged values in the cycle of" +
                rpmText +
                " RPM, so the engine cannot be shown running.  Calculate the "
                "engine again to record its cycles.";
      return false;
    }
    Store(record, s, cycle);
  }
  return true;
}

WatchGeometry Geometry(const WatchInputs& in, double unit, double intakeShown,
                       double exhaustShown) {
  const WatchBoxes& b = in.boxes;
  const WatchEngineSpecs& e = in.specs;
  WatchGeometry g;
  // The boxes are in the display unit and the geometry is in inches, so each length is divided by
  // `unit`: a 1.27 mm gasket becomes 0.05. Multiplying by Unit later gives display values back.
  g.Unit = unit;
  g.Gasket = LeadingNumber(b.gasketThickness) / unit;
  g.DeckClearance = LeadingNumber(b.deckClearance) / unit;
  g.ExhaustValveToHead = LeadingNumber(b.exhaustValveToHead) / unit;
  g.IntakeValveToHead = LeadingNumber(b.intakeValveToHead) / unit;
  g.Bore = e.metric ? e.bore / units::kMmPerInch : e.bore;
  const auto chamber = e.chamberDesign;
  g.MirroredLayout = e.intakeValvesPorts > 0 || e.exhaustValvesPorts > 0 || chamber == 2 ||
                             chamber == 4 || chamber == 7 || chamber == 9
                         ? 1
                         : 0;
  // The shown angles are stored negated and in radians.
  g.IntakeAngle = -intakeShown * kWatchDegree;
  g.IntakeAngleCos = std::cos(g.IntakeAngle);
  g.IntakeAngleSin = std::sin(g.IntakeAngle);
  g.ExhaustAngle = -exhaustShown * kWatchDegree;
  // A mirrored layout leans the exhaust valve the other way: for 20 degrees the sine is +0.342
  // instead of -0.342, and the cosine stays the same. ExhaustAngle itself keeps its negative sign,
  // since the flow arrow uses it unmirrored.
  const double exhaustDrawn = g.MirroredLayout == 1 ? -g.ExhaustAngle : g.ExhaustAngle;
  g.ExhaustAngleCos = std::cos(exhaustDrawn);
  g.ExhaustAngleSin = std::sin(exhaustDrawn);
  return g;
}

WatchLabel MinClearance(const WatchCycle& c, const WatchGeometry& g, bool intake, double goal) {
  // Starting at 10 inches caps the result, so larger clearances all read as 10. Step 0 is not
  // examined.
  double least = 10;
  for (int s = 1; s < kWatchSteps; ++s) {
    const ValveClearances v = ValveClearanceAt(c, g, s);
    least = std::min(least, intake ? v.intake : v.exhaust);
  }
  // The goal is in the display unit, so the comparison comes after the conversion: 0.07 in is
  // 1.778 mm and warns against a goal of 2.
  const double shown = least * g.Unit;
  return {FormatMask(shown, "#.000"),
          shown < goal ? kWarningColour : (intake ? kIntakeColour : kExhaustColour)};
}

}  // namespace

// Lengths are passed on unconverted; the metric flag travels with them so that LoadWatchData and
// Geometry can turn them into inches.
WatchEngineSpecs WatchEngineSpecsOf(const EngineData& engine, bool metric) {
  WatchEngineSpecs e;
  e.bore = engine.Number(slot::Bore);
  e.intakeValveDiameter = engine.Number(slot::IntakeValveDiameter);
  e.exhaustValveDiameter = engine.Number(slot::ExhaustValveDiameter);
  e.intakeValvesPorts = RoundedInt(engine.Number(slot::IntakeValvesPorts));
  e.exhaustValvesPorts = RoundedInt(engine.Number(slot::ExhaustValvesPorts));
  e.chamberDesign = RoundedInt(engine.Number(slot::ChamberDesign));
  e.metric = metric;
  return e;
}

bool LoadWatchData(const WatchInputs& in, WatchData& data, std::string& message) {
  if (in.grid == nullptr || in.rpmPointCount < 1) {
    message = "No RPM has been calculated, so the engine cannot be shown running.";
    return false;
  }
  const ResultsGrid& grid = *in.grid;
  // Built in a local copy, so that an early return leaves the caller's data as it was.
  WatchData d;

  // The RPM: the first column that shows the chosen one, else the last.
  int column = 0;
  // Column 0 of the grid is not an RPM, so 0 can mean "not found". The third RPM column gives
  // rpmIndex 2.
  for (int i = 1; i <= in.rpmPointCount; ++i) {
    if (GridRpm(grid, i) == in.cycleRpm) {
      column = i;
      break;
    }
  }
  if (column == 0) column = in.rpmPointCount;
  // Read back from the grid, because after the fallback to the last column the RPM shown differs
  // from the one chosen.
  d.rpm = GridRpm(grid, column);
  d.rpmIndex = std::max(column - 1, 0);
  d.sparkAdvance = LeadingNumber(grid.Text(kSparkRow, column));
  d.rpmText = SignedText(d.rpm);

  const double exhaustTotal =
      TotalAngle(in.boxes.exhaustValveAngle, in.boxes.exhaustSecondaryAngle);
  const double intakeTotal = TotalAngle(in.boxes.intakeValveAngle, in.boxes.intakeSecondaryAngle);
  d.exhaustTotalAngleText = FormatMask(exhaustTotal, "###.#");
  d.intakeTotalAngleText = FormatMask(intakeTotal, "###.#");
  const double unit = in.specs.metric ? units::kMmPerInch : 1;
  // The geometry takes the angles back from their formatted texts, so the drawing uses the same
  // figures the user sees, with one decimal at most.
  const double intakeShown = LeadingNumber(d.intakeTotalAngleText);
  d.geometry = Geometry(in, unit, intakeShown, LeadingNumber(d.exhaustTotalAngleText));
  d.intakeBoxTop = intakeShown < 15 ? 2700 : 1200;

  // Both reads that can refuse the load come before SaveWatchTable, so a refused load does not
  // write the table file.
  if (!ReadCycle(in.cycleFile, d.rpm, d.rpmIndex, d.cycle, message)) return false;
  OutlineFiles files;
  if (!ReadOutlineFiles(in.folder, files, message)) return false;

  if (!SaveWatchTable(in.tableFile, d.rpm, d.cycle, d.geometry, d.tableProblem)) {
    d.tableProblem =
        "The cycle table " + in.tableFile.string() + " could not be written: " + d.tableProblem;
  }
  d.graph = ScaleStripGraph(d.cycle, in.graphChoice);

  // The outlines need inches while the texts show the display unit: a 50.8 mm valve is placed as 2
  // and shown as 50.8.
  const double intakeDiameter = in.specs.metric ? in.specs.intakeValveDiameter / units::kMmPerInch
                                                : in.specs.intakeValveDiameter;
  const double exhaustDiameter = in.specs.metric ? in.specs.exhaustValveDiameter / units::kMmPerInch
                                                 : in.specs.exhaustValveDiameter;
  d.intakeDiameterText = FormatMask(intakeDiameter * unit, "#####.###");
  d.exhaustDiameterText = FormatMask(exhaustDiameter * unit, "#####.###");
  d.outlines = PlaceOutlines(files, d.geometry, intakeDiameter, exhaustDiameter);

  d.intakeMinClearance = MinClearance(d.cycle, d.geometry, true, in.clearanceGoals[0]);
  d.exhaustMinClearance = MinClearance(d.cycle, d.geometry, false, in.clearanceGoals[1]);
  data = d;
  return true;
}

}  // namespace vm
