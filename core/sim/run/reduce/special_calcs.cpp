#include "sim/run/reduce/special_calcs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "platform/unit_factors.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/run/reduce/special_calc_line.h"

namespace vm {
namespace {

// The labels of the report, read in order; a missing file or item gives
// an empty label and the line is built without it.
class TemplateItems {
 public:
  explicit TemplateItems(const std::filesystem::path& folder)
      : reader_(TextReader::Open(ResolvePath("TEXT\\SPCLCTTL.TXT", folder))) {}
  std::string Next() {
    std::string item;
    if (reader_ && !reader_->AtEnd()) reader_->ReadItem(item);
    return item;
  }

 private:
  std::optional<TextReader> reader_;
};

class ReportLines {
 public:
  ReportLines(RunResults& results, TemplateItems& items) : results_(results), items_(items) {}

  void Text(int index, std::string_view text) { SetSpecialCalcLine(results_, index, text); }

  // A line with the next two template items as its labels.
  void Built(int index, double first, double second, double third, int d1, int d2, int d3,
             double extra = 0, int dx = 0, int markState = 0) {
    // Each call uses up two template items, even when the values are hidden. Skipping a call or
    // adding one would shift the labels of the lines after it.
    SpecialCalcLine line;
    line.LabelA = items_.Next();
    line.LabelB = items_.Next();
    line.First = first;
    line.Second = second;
    line.Third = third;
    line.Extra = extra;
    line.D1 = d1;
    line.D2 = d2;
    line.D3 = d3;
    line.Dx = dx;
    std::string text = BuildSpecialCalcLine(line);
    // The padding to full width comes before `MarkCamLine`, which places its marks by character
    // position.
    text.resize(kSpecialCalcLineWidth, ' ');
    Text(index, MarkCamLine(text, markState));
  }

 private:
  // Both members are references, so the results and the template reader must outlive this object.
  RunResults& results_;
  TemplateItems& items_;
};

// The angle at which a valve's lift falls through 0.003 in when the run
// did not find it: the lift taken to fall to zero over one step.
double FallbackClose(double lastOpenAngle, double step, double lastOpenLift) {
  // With a step of 4, a last open angle of 580 and a lift of 0.012, the lift loses 0.003 per
  // degree and reaches 0.003 at 583.
  return lastOpenAngle + step - step * 0.003 / lastOpenLift;
}

// "Nn port(s)" phrase of a port-count line from its three items.
std::string PortCountLine(TemplateItems& items, int ports) {
  // The items are read into variables first because their order matters; calls inside one `+`
  // expression could run in a different order.
  std::string p = items.Next(), q = items.Next(), r = items.Next();
  bool several = ports > 1;
  return p + (several ? "2" : "1") + q + (several ? "s" : "") + r;
}

}  // namespace

void BuildSpecialCalcs(const SpecialCalcInputs& in, EngineData& engine, const Preferences& prefs,
                       RunResults& results, const std::filesystem::path& folder) {
  TemplateItems items(folder);
  ReportLines lines(results, items);
  const double step = in.CrankDegreesPerEntry;

  lines.Text(1, " ");
  lines.Text(2, items.Next());
  lines.Built(3, in.IntakeTimeArea, in.ExhaustTimeArea, in.OverlapTimeArea, 1, 1, 1);

  double intakeClose = in.IntakeAdvertisedClose;
  double exhaustClose = in.ExhaustAdvertisedClose;
  // An angle of 0 means the closing point was not found. It is replaced before any line uses it,
  // since durations, compression and header length depend on it.
  if (intakeClose == 0)
    intakeClose = FallbackClose(in.IntakeLastOpenAngle, step, in.IntakeLastOpenLift);
  if (exhaustClose == 0)
    exhaustClose = FallbackClose(in.ExhaustLastOpenAngle, step, in.ExhaustLastOpenLift);

  lines.Built(4, in.IntakeMeanAreaRatio, in.ExhaustMeanAreaRatio,
              100 * in.ExhaustTimeArea / in.IntakeTimeArea, 3, 3, 1);
  lines.Built(5, in.IntakeLobeArea, in.ExhaustLobeArea,
              (in.IntakeCentre + 180 - in.ExhaustCentre) / 2, 2, 2, 1);
  lines.Built(6, intakeClose - in.IntakeAdvertisedOpen, exhaustClose - in.ExhaustAdvertisedOpen,
              exhaustClose - in.IntakeAdvertisedOpen, 0, 0, 0);
  // Crank angles here have bottom centre at 180 and 540 and top centre at 360 and 720. An intake
  // valve that opens at 330 and closes at 590 opens 30 before top centre, closes 50 after bottom
  // centre and lasts 260.
  lines.Built(7, 360 - in.IntakeAdvertisedOpen, 180 - in.ExhaustAdvertisedOpen,
              in.IntakeOpening + in.ExhaustClosing, 0, 0, 0);
  lines.Built(8, intakeClose - 540, exhaustClose - 360, 0, 0, 0, kHiddenValue);
  lines.Built(9, 180 + in.IntakeOpening + in.IntakeClosing,
              180 + in.ExhaustOpening + in.ExhaustClosing, 0, 0, 0, kLabelOnlyLeft);
  // An opening angle of 0 at the 200 mark shows a duration of 0 instead of a difference without
  // meaning.
  lines.Built(10, in.IntakeOpening, in.ExhaustOpening,
              in.ExhaustOpen200 == 0 ? 0 : in.ExhaustClose200 - in.ExhaustOpen200, 0, 0,
              kExtraAndThird, in.IntakeOpen200 == 0 ? 0 : in.IntakeClose200 - in.IntakeOpen200, 0);
  // Lash plus valve lift, divided by the rocker ratio, gives the lift at the lobe: (0.020 + 0.070)
  // / 1.5 = 0.060.
  lines.Built(11, in.IntakeClosing, in.ExhaustClosing,
              (in.ExhaustLashInUse + in.ExhaustLiftAtTdc) / in.ExhaustRockerRatio, 0, 0,
              kExtraAndThird, (in.IntakeLashInUse + in.IntakeLiftAtTdc) / in.IntakeRockerRatio, 3);
  lines.Built(12, in.IntakeCentre, 180 - in.ExhaustCentre,
              in.ExhaustRockerRatio * in.ExhaustLobeLiftInUse, 1, 1, kExtraAndThird,
              in.IntakeRockerRatio * in.IntakeLobeLiftInUse, 3);
  lines.Built(13, in.IntakeLobeLiftInUse, in.ExhaustLobeLiftInUse,
              in.ExhaustRockerRatio * in.ExhaustLobeLiftInUse - in.ExhaustLashInUse, 3, 3,
              kExtraAndThird, in.IntakeRockerRatio * in.IntakeLobeLiftInUse - in.IntakeLashInUse,
              3);

  lines.Text(14, " ");
  lines.Text(15, items.Next());

  // Compression from where the intake valve really closes.
  const double disp = in.CylinderDisplacement, cr = in.CompressionRatio;
  // Compression ratio is (displacement + clearance) / clearance, solved for the clearance: 45 in3
  // at 10:1 leaves 5 in3.
  const double clearance = disp / (cr - 1);
  // Crank angle in radians still to go to top centre when the intake valve closes.
  const double theta = 0.01745 * (720 - intakeClose);
  const double nRod = in.RodToCrankRadius;
  const double fromTdc =
      (in.StrokeInches / 2) *
      ((nRod + 1) - std::cos(theta) - std::sqrt(nRod * nRod - std::pow(std::sin(theta), 2)));
  // Only the stroke left after the valve closes compresses the charge. With the 45 and 5 in3
  // above, a 3.5 in stroke, a rod ratio of 3.5 and closing at 600, the piston is 2.815 in from the
  // top, 0.804 of the stroke, and the ratio is about 8.24.
  const double dcr = (clearance + (fromTdc / in.StrokeInches) * disp) / clearance;
  const double engineDisp = in.CylinderCount * disp;
  lines.Built(16, engineDisp, 0, units::kCm3PerIn3 * engineDisp, 2, kHiddenValue, 1);
  lines.Built(17, cr, 0, dcr, 2, kHiddenValue, 2);
  // The third value is cranking pressure above atmosphere, compressed with an exponent of 1.3: a
  // ratio of 8.24 from 14.7 psi gives about 213 psi.
  lines.Built(18, units::kCm3PerIn3 * clearance, 0,
              in.BaroPressurePsi * std::pow(dcr, 1.3) - in.BaroPressurePsi, 1, kHiddenValue, 0);
  double estimate = 30 - (1 / in.MixtureQuality + 1) * 0.5 * std::sqrt(10 / cr) *
                             (22.623 * std::sqrt(in.OverlapTimeArea / disp) + 5.5);
  // An unthrottled diesel idles with next to no manifold vacuum: the
  // estimate, made for a throttled engine, is not given.
  if (CompressionIgnition(engine)) {
    // A NaN makes the line show "na", while the linked value gets a plain 0.
    estimate = std::numeric_limits<double>::quiet_NaN();
    results.VehicleLinkValue = 0;
  } else if (std::isfinite(estimate)) {
    // The shown estimate and the linked value share the limits 3 and 25. An estimate that is not
    // finite skips this branch and leaves `VehicleLinkValue` unchanged.
    estimate = std::clamp(estimate, 3.0, 25.0);
    results.VehicleLinkValue = estimate;
  }
  lines.Built(19, estimate, 0, in.TuningPeakRpm > 0 ? in.TuningPeakRpm : kNotAvailable, 1,
              kHiddenValue, 0);

  if (prefs.Prefs[kPrefEstimateStartingPoints] != 1) return;

  // Suggestions below 500 RPM make no sense; the engine gets a usual one.
  std::string& rpmSpec = engine.SpecStore[slot::RecommendationRpm];
  if (LeadingNumber(rpmSpec) < 500) rpmSpec = "5000";
  const std::string rpmText = rpmSpec;
  const double rpm = LeadingNumber(rpmText);

  lines.Text(20, " ");
  {
    std::string p = items.Next(), q = items.Next();
    std::string c = p + rpmText;
    // The dashes shrink as the heading grows: two up to 47 characters, one at 48, none beyond.
    std::string dashes = c.size() < 48 ? "--" : c.size() == 48 ? "-" : "";
    lines.Text(21, c + "  " + dashes + q);
  }
  lines.Text(22, PortCountLine(items, in.IntakePortCount));

  RunnerSize runner = RunnerVelocityIteration(in.PistonArea, in.StrokeInches, rpm, disp,
                                              in.RunnerTuningConstant, in.IntakePortCount);
  // Both branches call `Built`, so the two labels are used up either way. A search that did not
  // settle hides its sizes and shows "na" for the length.
  if (runner.Settled)
    lines.Built(23, runner.PortArea / in.IntakePortCount, runner.PortDiameter, runner.Length, 2, 2,
                1);
  else
    lines.Built(23, 0, 0, kNotAvailable, kHiddenValue, kHiddenValue, 1);

  // The length formula of `RunnerVelocityIteration` solved for area: here the existing intake path
  // length is given and the matching area per port is wanted.
  const double portArea24 =
      std::pow(rpm / in.RunnerTuningConstant, 2) * disp * in.IntakePathLength / in.IntakePortCount;
  lines.Built(24, portArea24, std::sqrt(4 * portArea24 / 3.1416), in.IntakePathLength, 2, 2, 1);
  lines.Text(25, PortCountLine(items, in.ExhaustPortCount));

  // Port area for a mean gas speed of 300 ft/s; piston area times mean piston speed reduces to RPM
  // * displacement / 360. At 6000 RPM, 45 in3 and one port this is 2.5 in2.
  const double headerArea = rpm * disp / 360 / 300 / in.ExhaustPortCount;
  const double exhaustDuration = exhaustClose - in.ExhaustAdvertisedOpen;
  // A duration of 270 at 6000 RPM gives 49.6 + 13.8 - 12 - 12.9, about 38.5 in.
  const double headerLength =
      1102 * exhaustDuration / rpm + 3716 / exhaustDuration - 12 - 77401 / rpm;
  const double headerDiameter = std::sqrt(4 * headerArea / 3.1416);
  lines.Built(26, headerArea, headerDiameter, headerLength, 2, 3, 1);
  // The tube size in eighths above the inside diameter plus the wall.
  lines.Built(27, 0, std::floor(1 + 8 * (0.098 + headerDiameter)) / 8, 0.48 * headerLength,
              kHiddenValue, 3, 1);
  {
    std::string p = items.Next(), q = items.Next();
    lines.Text(28, p + rpmText + q);
  }

  // Piston speed is in ft/min here, unlike the ft/s in `RunnerVelocityIteration`. A 3.5 in stroke
  // at 6000 RPM gives 3500 and a target of 0.463; the clamp keeps very slow and very fast engines
  // between 0.52 and 0.35.
  const double pistonSpeed = 2 * in.StrokeInches * rpm / 12;
  const double target = std::clamp(0.597 - 0.0000384 * pistonSpeed, 0.35, 0.52);
  const double mach = rpm * in.MachIndexPerRpm;
  // An index above the target makes the change negative, and the iteration then starts toward a
  // longer cam; below the target it starts toward a shorter one.
  CamSize intakeCam = CamSizeIteration(1 - mach / target, in.IntakeClosing + 180 + in.IntakeOpening,
                                       in.IntakeLobeLiftInUse);
  lines.Built(29, intakeCam.Lift, 0, intakeCam.Duration, 3, kHiddenValue, 0, 0, 0,
              intakeCam.MarkState);
  // The exhaust index is scaled from the intake's by time-area: 10 against 8 raises it by a
  // quarter.
  const double exhaustMach = mach * in.IntakeTimeArea / in.ExhaustTimeArea;
  CamSize exhaustCam =
      CamSizeIteration(1 - exhaustMach * in.ExhaustSizingFactor / target,
                       in.ExhaustClosing + 180 + in.ExhaustOpening, in.ExhaustLobeLiftInUse);
  lines.Built(30, exhaustCam.Lift, 0, exhaustCam.Duration, 3, kHiddenValue, 0, 0, 0,
              exhaustCam.MarkState);

  // The closing note is fixed text and uses no template items.
  lines.Text(31, "Starting Point suggestions above may NOT give best performance and MUST");
  lines.Text(32, "be refined through 'cut and try' running the program.  Runner Dimensions");
  lines.Text(33, "are for Port PLUS Intake Manifold Runner or Exhaust Header Primary Pipe.");
}

}  // namespace vm
