/*
 * Works out the room between piston and valve at one step, and the text and colours that show how
 * the valve strays from its cam. Intake and Exhaust gather each side's figures into the same
 * struct, so one formula and one display routine serve both. Lengths stay in inches until they are
 * formatted.
 */
#include "seeengine/valve_clearance.h"

#include "platform/number_forms.h"

namespace vm {

namespace {

// Lifts beyond the profile by more than this are marked as toss.
constexpr double kTossWarning = 0.02;  // in
// Lifts short of the profile by more than this are marked as binding.
constexpr double kBindingWarning = 0.05;  // in

struct SideInputs {
  float camLift;
  float actualLift;
  double valveToHead;
  double angleCos;
};

// Uses the larger of the two lifts, so a tossed valve counts with its real lift and a binding one
// with its cam lift. With gasket .04, deck .01, depth .2, valve to head .1, lift .3 and cosine 1,
// the result is .05.
double Clearance(const SideInputs& side, const WatchGeometry& g, float depth) {
  const double shortfall = static_cast<double>(side.camLift) - side.actualLift;
  const double lift = shortfall < 0 ? side.actualLift : side.camLift;
  return g.Gasket + g.DeckClearance + depth + (side.valveToHead - lift * side.angleCos);
}

void ShowSide(const SideInputs& side, double unit, Rgb normal, ValveLiftRows& rows) {
  rows.actualLift = FormatMask(side.actualLift * unit, "#.000");
  rows.camLift = FormatMask(side.camLift * unit, "#.000");
  rows.tossColour = normal;
  rows.bindingColour = normal;
  const double shortfall = static_cast<double>(side.camLift) - side.actualLift;
  if (shortfall < 0) {
    // Compared in inches, before the unit is applied, so the warning comes at the same lift in
    // either display.
    if (-shortfall > kTossWarning) rows.tossColour = kWarningColour;
    rows.toss = FormatMask(-shortfall * unit, "#.000");
    rows.binding = FormatMask(0, ".000");
  } else {
    // No difference at all lands in this branch too and shows both rows as zero.
    if (shortfall > kBindingWarning) rows.bindingColour = kWarningColour;
    rows.binding = FormatMask(shortfall * unit, "#.000");
    rows.toss = FormatMask(0, ".000");
  }
}

// The last step counts as well, so the series need kWatchSteps + 1 elements.
bool StepInRange(int step) { return step >= 0 && step <= kWatchSteps; }

SideInputs Intake(const WatchCycle& c, const WatchGeometry& g, int step) {
  return {c.IntakeLift[step], c.IntakeActualLift[step], g.IntakeValveToHead, g.IntakeAngleCos};
}

SideInputs Exhaust(const WatchCycle& c, const WatchGeometry& g, int step) {
  return {c.ExhaustLift[step], c.ExhaustActualLift[step], g.ExhaustValveToHead, g.ExhaustAngleCos};
}

}  // namespace

ValveClearances ValveClearanceAt(const WatchCycle& cycle, const WatchGeometry& geometry, int step) {
  if (!StepInRange(step)) return {};
  const float depth = cycle.PistonDepth[step];
  return {Clearance(Intake(cycle, geometry, step), geometry, depth),
          Clearance(Exhaust(cycle, geometry, step), geometry, depth)};
}

ValveClearances ShowValveClearance(const WatchCycle& cycle, const WatchGeometry& geometry, int step,
                                   int mode, ValveLiftLabels& labels) {
  const ValveClearances result = ValveClearanceAt(cycle, geometry, step);
  // Must come before the rows are filled, since Intake and Exhaust index the series unchecked. The
  // labels then keep their former contents.
  if (mode == 1 || !StepInRange(step)) return result;
  ShowSide(Intake(cycle, geometry, step), geometry.Unit, kIntakeColour, labels.intake);
  ShowSide(Exhaust(cycle, geometry, step), geometry.Unit, kExhaustColour, labels.exhaust);
  return result;
}

}  // namespace vm
