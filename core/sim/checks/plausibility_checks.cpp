// The second stage of the input check: the engine judged as a whole, in a
// fixed order of stops, warnings and, for diesel fuel, spec questions.
#include <algorithm>
#include <cmath>

#include "engine/spec_switches.h"
#include "engine/valve_counts.h"
#include "platform/guarded.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"
#include "sim/checks/input_check_steps.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/models/induction/intake_restriction.h"

namespace vm {
namespace {

// A single character, not a string: it has to be added to a std::string. Between two plain
// literals the plus would move a pointer instead of joining text.
constexpr char kInch = '"';

// The values the checks judge, taken once before the first check; lengths
// in inches. A correction made by a diesel question does not change them.
struct EngineFigures {
  // The fields without an initialiser hold no defined value until Figures assigns them, so a field
  // added here needs its line there too.
  double stroke, bore, displacement;
  double rings, skirt, bearing, compressionRatio;
  // 0 stands for a code that names no valve layout. Such a side adds nothing to the valve area in
  // CheckValveSizes and does not count as a one-valve side.
  int intakeValves = 0, exhaustValves = 0;
  double intakeValveDia, exhaustValveDia;
  int fuelKind = 0;
  double exhaustCfm, carbCfm, runnerCoef, manifoldType;
  double intakeDur, exhaustDur, intakeRatio, exhaustRatio, intakeLift, exhaustLift;
  double dynamics, intakeTrainType, exhaustTrainType;
  std::string fuelTypeText;
  double octane;
};

// Reads the spec store once into plain numbers. Only lengths take the factor u; durations, ratios,
// CFM ratings and the compression ratio are the same in both unit systems. A bore of 100 mm
// becomes 3.94 inches. CheckRodLength and CheckCollectorTaper convert with the same factor, and
// must keep doing so for their lengths to compare evenly with these.
EngineFigures Figures(const EngineData& engine, bool metric) {
  // Millimetres become inches by this factor, as they always have here.
  const double u = metric ? 0.0394 : 1;
  auto n = [&](int slot) { return engine.Number(slot); };
  // For specs that are list positions, which the checks compare with whole numbers by ==; a stored
  // fraction would otherwise match no choice.
  auto rounded = [&](int slot) { return RoundHalfEven(n(slot)); };
  EngineFigures f;
  f.stroke = n(slot::Stroke) * u;
  f.bore = n(slot::Bore) * u;
  // Cubic inches: 0.7854 is a quarter of pi, so the product is stroke times bore area times
  // cylinders. A 3.48 stroke, a 4.00 bore and 8 cylinders give about 349.8. The CFM checks compare
  // their ratings directly with this number.
  f.displacement = f.stroke * f.bore * f.bore * 0.7854 * n(slot::CylinderCount);
  f.rings = rounded(slot::PistonRings);
  f.skirt = rounded(slot::PistonSkirt);
  // Kept unrounded, unlike the rings and skirt above, because CheckDiesel holds it against 1.5 and
  // rounding would let 1.5 and its neighbours fall together.
  f.bearing = n(slot::BearingSize);
  f.compressionRatio = n(slot::CompressionRatio);
  // Codes outside the list leave the counts at 0; a damaged file may hold
  // any number there.
  auto code = [&](int slot) { return static_cast<int>(std::clamp(rounded(slot), -1.0, 5.0)); };
  // Only there to receive the second result of GetValveCounts; no check judges the ports.
  int ports = 0;
  GetValveCounts(code(slot::IntakeValvesPorts), f.intakeValves, ports);
  GetValveCounts(code(slot::ExhaustValvesPorts), f.exhaustValves, ports);
  f.intakeValveDia = n(slot::IntakeValveDiameter) * u;
  f.exhaustValveDia = n(slot::ExhaustValveDiameter) * u;
  // A fuel choice too large for the fuel set-up leaves no fuel kind, so no
  // fuel check applies; the run itself refuses it later.
  int status = 0;
  GuardedAssign(f.fuelKind, [&] { return SetFuelProps(engine, 0, status).FuelKind; });
  // Open headers have no exhaust system to restrict them, so the rating typed in is passed over
  // for one far above any ordinary displacement, and CheckExhaustRating stays quiet.
  f.exhaustCfm = SwitchOn(engine, slot::OpenHeaders) ? 99999 : n(slot::ExhaustSystemCfm);
  f.carbCfm = n(slot::CarbCfmRating);
  f.runnerCoef = n(slot::IntakeRunnerFlowCoef);
  f.manifoldType = n(slot::ManifoldType);
  f.intakeDur = n(slot::IntakeDuration);
  f.exhaustDur = n(slot::ExhaustDuration);
  f.intakeRatio = n(slot::IntakeRockerRatio);
  f.exhaustRatio = n(slot::ExhaustRockerRatio);
  f.intakeLift = n(slot::IntakeLobeLift) * u;
  f.exhaustLift = n(slot::ExhaustLobeLift) * u;
  f.dynamics = SwitchOn(engine, slot::CalcValveTrainDynamics) ? 1 : 0;
  f.intakeTrainType = rounded(slot::IntakeValveTrainType);
  f.exhaustTrainType = rounded(slot::ExhaustValveTrainType);
  // Kept as text: CheckOctane takes the fuel's number from its start and also remembers the whole
  // text with an accepted warning.
  f.fuelTypeText = engine.SpecStore[slot::FuelType];
  f.octane = n(slot::FuelOctane);
  return f;
}

// The type is compared as stored, without rounding, so a fraction counts as not injected. Type 5
// is left out here although CheckRunnerCoef groups it with 6 and 7.
bool Injected(const EngineFigures& f) {
  const double m = f.manifoldType;
  return m == 3 || m == 4 || m == 6 || m == 7;
}

// Kind 4 is low-pressure propane gas and 6 natural gas, as CheckGasMixer names them. Kind 5, the
// liquid propane, is left out because CheckLiquidPropane demands injection for it.
bool GasFuelWithMixer(const EngineFigures& f) {
  return (f.fuelKind == 4 || f.fuelKind == 6) && !Injected(f);
}

// Several messages join this straight onto the word before it, as in "the engine's" and the
// stroke, so they count on SignedText to bring the blank in front of a positive number.
std::string Num(double value) { return SignedText(value); }

// Brings its own leading blank and no trailing one, so the text that follows must begin with a
// blank, as " restrictive" does.
const char* Very(bool stronger) { return stronger ? " VERY" : ""; }

// Check 1: an intercooler rating of 0 means none fitted, so it is set to a
// rating that restricts nothing.
bool CheckIntercooler(const InputCheckContext& c, const EngineFigures& f) {
  // Types other than 1 to 4 have no intercooler rating to judge and pass.
  const double type = c.engine.Number(slot::SuperchargerType);
  int section = 0, ratingSlot = 0;
  if (type == 1) {
    section = 9, ratingSlot = slot::RootsIntercoolerCfm;
  } else if (type == 2 || type == 4) {
    section = 10, ratingSlot = slot::CentIntercoolerCfm;
  } else if (type == 3) {
    section = 11, ratingSlot = slot::TurboIntercoolerCfm;
  } else {
    return true;
  }
  double rating = c.engine.Number(ratingSlot);
  if (rating == 0) {
    // Written into the engine itself, so the run and the editors see the new rating too. The local
    // copy is set as well, because the comparison below uses it.
    c.engine.SpecStore[ratingSlot] = "100000";
    rating = 100000;
  }
  // An engine of 350 cubic inches needs a rating of at least 280 to pass unasked.
  if (rating >= 0.8 * f.displacement) return true;
  // The section is remembered with the figures so that a change to another kind of supercharger
  // asks again, even where rating and displacement happen to be equal.
  return WarnCheck(
      c, 1, "Intercooler Restriction CFM of" + Num(rating) + " looks small for this size engine.",
      {rating, f.displacement, double(section)});
}

// Check 2. In millimetres both lengths are shown as entered, so the message
// never mixes units.
bool CheckRodLength(const InputCheckContext& c, const EngineFigures& f) {
  const double u = c.metricUnits ? 0.0394 : 1;
  // A 3.48 inch stroke needs a rod longer than about 3.55 inches. In millimetres both sides carry
  // the same factor, so the outcome does not depend on the units.
  if (c.engine.Number(slot::RodLength) * u > 1.02 * f.stroke) return true;
  const std::string& rod = c.engine.SpecStore[slot::RodLength];
  if (c.metricUnits)
    return StopCheck(c.shell, "Connecting Rod length (" + rod +
                                  " mm) is not significantly longer than the engine's" +
                                  Num(c.engine.Number(slot::Stroke)) + " mm stroke.");
  return StopCheck(c.shell, "Connecting Rod length (" + rod + kInch +
                                ") is not significantly longer than the engine's" + Num(f.stroke) +
                                kInch + " stroke.");
}

bool CheckValveSizes(const InputCheckContext& c, const EngineFigures& f) {
  const double iv = f.intakeValves, ev = f.exhaustValves;
  const double id = f.intakeValveDia, ed = f.exhaustValveDia;
  // Two separate limits. One valve of each kind must fit side by side, within 1.02 bores; for any
  // layout the valve area must stay below 0.7 of the bore area, with pi left out on both sides.
  // With a 4.00 bore, single valves of 2.20 and 1.90 add up to 4.10, over the 4.08 allowed, and
  // warn although their area term of 2.11 is under 2.8.
  const bool tooLarge =
      (iv == 1 && ev == 1 && id + ed > 1.02 * f.bore) ||
      iv * (id / 2) * (id / 2) + ev * (ed / 2) * (ed / 2) >= 0.7 * (f.bore / 2) * (f.bore / 2);
  if (!tooLarge) return true;
  return WarnCheck(c, 3,
                   "Valve sizes (" + Num(iv) + Num(id) + kInch + " intake valve" +
                       (iv == 1 ? "" : "s") + " and " + Num(ev) + Num(ed) + kInch +
                       " exhaust valve" + (ev == 1 ? "" : "s") + " ) are very large for this" +
                       Num(f.bore) + kInch + " Bore.",
                   {id, ed, iv, ev, f.bore});
}

bool CheckDewPoint(const InputCheckContext& c) {
  const EngineData& e = c.engine;
  if (e.Number(slot::WeatherMode) < 2) return true;  // standard weather
  // Equal temperatures stop the check as well; the air must be strictly warmer than its dew point.
  if (e.Number(slot::DewPoint) < e.Number(slot::IntakeAirTemp)) return true;
  return StopCheck(c.shell,
                   "Air temp must be higher than the Dew Point temp in the Calculation "
                   "Conditions menu.");
}

bool CheckExhaustRating(const InputCheckContext& c, const EngineFigures& f) {
  // At 350 cubic inches a rating of 351 passes, 350 down to just above 175 warns, and 175 or less
  // warns with VERY.
  if (f.exhaustCfm > f.displacement) return true;
  return WarnCheck(c, 5,
                   std::string("The Exhaust system CFM Rating looks") +
                       Very(f.exhaustCfm <= 0.5 * f.displacement) +
                       " restrictive for this engine size.",
                   {f.exhaustCfm, f.displacement});
}

// Check 6. A gas mixer is meant to be restrictive, so it is judged
// against a smaller limit.
bool CheckCarbRating(const InputCheckContext& c, const EngineFigures& f) {
  // At 350 cubic inches a mixer passes above 105 CFM, any other carburetor above 350.
  // CheckGasMixer later questions a mixer rated above the displacement, so between the two limits
  // it passes both.
  const double limit = GasFuelWithMixer(f) ? 0.3 * f.displacement : f.displacement;
  if (f.carbCfm > limit) return true;
  return WarnCheck(c, 6,
                   std::string("Carb or Throttle Body CFM Rating looks") +
                       Very(f.carbCfm <= 0.5 * f.displacement) +
                       " restrictive for this engine size.",
                   {f.carbCfm, f.displacement});
}

// Check 7: the air cleaner and air meter alone; a racing restrictor is
// meant to restrict and is left out of the rating for this one call.
bool CheckAirCleaner(const InputCheckContext& c, const EngineFigures& f) {
  // A reference into the engine's own spec store, so the switch really is off during the call. The
  // copy must be taken before the change and put back before any return: CheckRacingRestrictor
  // reads this switch next, and the run after it.
  std::string& restrictor = c.engine.SpecStore[slot::HasRestrictor];
  const std::string kept = restrictor;
  restrictor = "0";
  IntakeRestriction restriction;
  SetupIntakeRestriction(c.engine, 1, 0, restriction);
  restrictor = kept;
  const double cfm = restriction.RestrictionCfm;
  if (cfm > f.displacement) return true;
  return WarnCheck(c, 7,
                   std::string("The Intake System Specs of Air Cleaner and/or Air Meter CFM "
                               "Rating looks") +
                       Very(cfm <= 0.5 * f.displacement) + " restrictive for this engine size.",
                   {cfm, f.displacement});
}

// Check 8: once accepted it is never asked again while the program runs.
bool CheckRacingRestrictor(const InputCheckContext& c, const EngineFigures& f) {
  if (!SwitchOn(c.engine, slot::HasRestrictor) || Injected(f)) return true;
  // With no values to compare, the remembered empty list equals the next one every time, which is
  // what keeps an accepted warning quiet.
  return WarnCheck(c, 8,
                   "You've specified an Intake Racing Restrictor but not an EFI type of Intake in "
                   "the Intake System Specs menu.  These restrictors are typically used only on "
                   "Racing EFI engines.",
                   {});
}

bool CheckOctane(const InputCheckContext& c, const EngineFigures& f) {
  // The limits themselves pass: alcohol is accepted from 97 to 110 inclusive, type 0 up to 130 and
  // type 2 from 105. Type 0 has no lower limit and type 2 no upper one; other types are not
  // judged.
  const double t = LeadingNumber(f.fuelTypeText);
  const char *level = nullptr, *fuel = nullptr;
  if (t == 0 && f.octane > 130) {
    level = "High", fuel = "Gas";
  } else if (t == 1 && f.octane < 97) {
    level = "Low", fuel = "Alcohol";
  } else if (t == 1 && f.octane > 110) {
    level = "High", fuel = "Alcohol";
  } else if (t == 2 && f.octane < 105) {
    level = "Low", fuel = "Drag Race Gas";
  } else {
    return true;
  }
  return WarnCheck(c, 9, std::string("Octane Rating looks too ") + level + " for " + fuel + ".",
                   {f.fuelTypeText, f.octane});
}

// Check 10: both messages share one memory.
bool CheckRunnerCoef(const InputCheckContext& c, const EngineFigures& f) {
  const double m = f.manifoldType;
  std::string text;
  // The limits sit just under the figures in the messages, so a coefficient entered as exactly 2.3
  // or 1.5 passes. Types 3 and 4 are not judged.
  if ((m == 2 || m >= 5) && f.runnerCoef <= 2.29) {
    text =
        "Intake Runner Flow Coef usually greater than 2.3 for Tunnel Ram, Racing EFI or "
        "Individual Runner intake Manifold Types.";
  } else if (m == 1 && f.runnerCoef <= 1.49) {
    text =
        "Intake Runner Flow Coef usually greater than 1.5 for Single Plane intake Manifold Type.";
  } else {
    return true;
  }
  // The manifold type is among the values because both messages use the same number: a Yes given
  // for one type does not carry over to another.
  return WarnCheck(c, 10, text, {m, f.runnerCoef});
}

// Check 11. A side that follows a measured cam file is not judged: its
// lobe lift spec is not what the run uses.
bool CheckLobeLift(const InputCheckContext& c, const EngineFigures& f) {
  // Of an intake ratio above 1.6 only 30 percent of the excess counts, so 1.8 is judged as 1.66
  // and the permitted lift falls more slowly. The exhaust ratio is used in full.
  const double r = f.intakeRatio <= 1.6 ? f.intakeRatio : 1.6 + 0.3 * (f.intakeRatio - 1.6);
  // The lift allowed grows with duration and shrinks with rocker ratio. For 280 degrees the
  // bracket is about 0.4416; at a ratio of 1.6 that allows about 0.530 inches of lobe lift, at 1.8
  // about 0.511.
  const double intakeLimit =
      (1.92 / r) * (3.14e-6 * f.intakeDur * f.intakeDur + 0.000698 * f.intakeDur);
  const double exhaustLimit =
      (1.9 / f.exhaustRatio) * (3.14e-6 * f.exhaustDur * f.exhaustDur + 0.000698 * f.exhaustDur);
  const bool intake = f.intakeLift > intakeLimit && !SwitchOn(c.engine, slot::IntakeUseCamFile);
  const bool exhaust = f.exhaustLift > exhaustLimit && !SwitchOn(c.engine, slot::ExhaustUseCamFile);
  if (!intake && !exhaust) return true;
  std::string text;
  if (intake) text += "INT ";
  if (intake && exhaust) text += "& ";
  if (exhaust) text += "EXH ";
  text += "LOBE LIFT looks HIGH for ";
  text += intake && exhaust ? "these durations/rocker ratios" : "this duration & rocker ratio.";
  // Both sides' figures are remembered whichever side is named, so a change on either side asks
  // again while the lift still looks high.
  return WarnCheck(
      c, 11, text,
      {f.intakeDur, f.intakeLift, f.intakeRatio, f.exhaustDur, f.exhaustLift, f.exhaustRatio});
}

// Check 12: a direct-acting overhead cam has no rocker to multiply the lift.
bool CheckDirectActingOhc(const InputCheckContext& c, const EngineFigures& f) {
  // The design choice matters only while the dynamics are calculated; with them off, any ratio
  // passes.
  if (f.dynamics == 0) return true;
  const bool intake = f.intakeTrainType == 1 && f.intakeRatio != 1;
  const bool exhaust = f.exhaustTrainType == 1 && f.exhaustRatio != 1;
  if (!intake && !exhaust) return true;
  const std::string side = intake && exhaust ? "Intake and Exhaust" : intake ? "Intake" : "Exhaust";
  const std::string verb = intake && exhaust ? "s are" : " is";
  return StopCheck(c.shell,
                   side + " Rocker Arm Ratio" + verb +
                       " not set to 1 in the Cam/Valve Train specs menu but you have specified a "
                       "Direct Acting OHC Valve Train Design for " +
                       side +
                       " in the Valve Train Dynamics menu.  This is not possible.  Change this "
                       "combination of specs or turn Off Valve Train Dynamics before calculations "
                       "can be performed.");
}

bool CheckLiquidPropane(const InputCheckContext& c, const EngineFigures& f) {
  if (f.fuelKind != 5 || Injected(f)) return true;
  return StopCheck(c.shell,
                   "For 'Propane (high pressure liquid, LPG)' Fuel Type, you must specify an "
                   "Injected type of intake manifold.");
}

bool CheckGasMixer(const InputCheckContext& c, const EngineFigures& f) {
  if (!GasFuelWithMixer(f) || f.carbCfm <= f.displacement) return true;
  // GasFuelWithMixer has let only kinds 4 and 6 through, so whatever is not natural gas here is
  // propane.
  const bool naturalGas = f.fuelKind == 6;
  const std::string fuel =
      naturalGas ? "'Natural gas (methane or CNG)'" : "'Propane (lo-pres. gas)'";
  const std::string gas = naturalGas ? "methane" : "propane";
  const std::string size = f.carbCfm > 2 * f.displacement ? " VERY" : " ";
  return WarnCheck(c, 14,
                   " Carburetor CFM rating looks" + size + " large for a " + fuel +
                       " fuel system with a carburetor or '" + gas + " mixer' for mixing " + gas +
                       " with air.  These 'mixers' usually must be quite restrictive (low CFM "
                       "rating) to ensure good mixing.  (Multi-port injection of gas complicates "
                       "the system, but eliminates the need for the restrictive 'mixer'.",
                   {f.carbCfm, f.displacement});
}

// Check 15: a diesel needs diesel rings, skirt and bearings, which the user
// may let the check set, and a compression ratio high enough to ignite.
bool CheckDiesel(const InputCheckContext& c, const EngineFigures& f) {
  // Kinds above 6 are treated as diesel. An engine left without a fuel kind has 0 and returns here
  // too.
  if (f.fuelKind <= 6) return true;
  const std::string tail =
      " in the Short Block Specs menu if you are using Diesel fuel.\r\rDo you want this spec "
      "changed now?";
  // A No ends the whole check, since AskChangeSpec has set InputErrorFlag. Changes agreed to
  // before it stay: rings already set to diesel remain so when the skirt question is declined.
  auto change = [&](const std::string& question, int slot, const char* text) {
    if (!AskChangeSpec(c.shell, question + tail)) return false;
    c.engine.SpecStore[slot] = text;
    return true;
  };
  // The question is asked only when the first half finds the spec wrong. Rings and skirt must be
  // the exact choice, while any bearing coefficient from 1.5 up will do.
  if (f.rings != 6 &&
      !change("The 'Piston Rings' setting must be set to 'Diesel Rings'", slot::PistonRings, "6"))
    return false;
  if (f.skirt != 3 &&
      !change("The 'Piston Skirt' setting must be set to 'Diesel'", slot::PistonSkirt, "3"))
    return false;
  if (f.bearing < 1.5 &&
      !change("The 'Bearing Size Coef.' setting must be set to something equal to or larger than "
              "1.5, like one of the 'Diesel' choices",
              slot::BearingSize, "2.0 Typ Diesel Bearings"))
    return false;
  const double cr = f.compressionRatio;
  // Four bands: 15.5 and up passes, 13.5 up to 15.5 warns as low, above 12 and below 13.5 warns as
  // VERY low, and 12 or less stops without a choice. So 14 warns plainly and 13 warns with VERY.
  if (cr >= 15.5) return true;
  if (cr <= 12)
    return StopCheck(c.shell,
                     "Compression Ratio in Head Specs Menu must be greater than 12 for Diesel "
                     "Fuel.");
  return WarnCheck(
      c, 15, "Compression Ratio of " + Num(cr) + " is" + Very(cr < 13.5) + " low for Diesel Fuel.",
      {cr});
}

// Check 16: a collector that narrows towards its end must still leave the
// exhaust as wide an exit as one header primary.
bool CheckCollectorTaper(const InputCheckContext& c) {
  const EngineData& e = c.engine;
  if (RoundHalfEven(e.Number(slot::CollectorModel)) != 2) return true;
  const double u = c.metricUnits ? 0.0394 : 1;
  const double length = e.Number(slot::CollectorLength) * u;
  const double diameter = e.Number(slot::CollectorDiameter) * u;
  const double taper = e.Number(slot::CollectorTaper);
  const double primary = e.Number(slot::HeaderPrimaryDiameter) * u;
  // A negative taper makes the tangent negative and the exit narrower. A collector of 3.5 inches
  // diameter and 12 inches length at -8 degrees loses about 1.93 and ends at 1.57, too small for a
  // 1.75 primary; at -5 degrees it ends at 2.30 and passes.
  const double exit =
      diameter + std::tan(taper * units::kRadiansPerDegree) * (length + diameter / 2);
  // A straight or widening collector passes even if its diameter is below the primary's; only
  // narrowing is judged.
  if (taper >= 0 || exit >= primary) return true;
  return StopCheck(c.shell, "Collector Taper of " + Num(taper) +
                                " degrees is producing an exit diameter of " +
                                FormatMask(exit, "###.##") +
                                " inches.\r\rThis is too small for this engine, considering the "
                                "Exhaust runner diameter is" +
                                Num(primary) + " inches.  You must change these collector specs.");
}

// Check 17: head specs that a head file of the other edition leaves blank.
bool CheckHeadSpecs(const InputCheckContext& c) {
  const std::string h =
      "in the Head Specs menu.  This spec could have been blanked out if you opened a Sorvel Head "
      "file.  This spec must be set for accurate calculations.";
  // Each name ends in a blank because the shared text is joined directly to it.
  struct Rule {
    int slot;
    bool zeroFails;  // 0 or below fails; else only below 0
    const char* name;
  };
  // Sizes and the compression ratio must be above 0, but for the last three 0 is accepted and only
  // a negative value means not set. The rows are tried in order and the first failure gives the
  // one message shown.
  static constexpr Rule kRules[] = {
      {slot::IntakePortDiameter, true, "Int Port Dia = 0 "},
      {slot::IntakePortLength, true, "Int Port Length = 0 "},
      {slot::ExhaustPortDiameter, true, "Exh Port Dia = 0 "},
      {slot::ExhaustPortLength, true, "Exh Port Length = 0 "},
      {slot::CompressionRatio, true, "Comp Ratio = 0 "},
      {slot::ChamberDesign, false, "'Comb Chamber' has not been set "},
      {slot::HeadMaterial, false, "'Material' has not been set "},
      {slot::SwirlRating, false, "'Swirl' has not been set "},
  };
  for (const Rule& rule : kRules) {
    const double value = c.engine.Number(rule.slot);
    if (rule.zeroFails ? value <= 0 : value < 0) return StopCheck(c.shell, rule.name + h);
  }
  return true;
}

}  // namespace

// Runs the checks from left to right and ends at the first false, by which time that check has set
// InputErrorFlag. The order decides which message comes first and matters for the shared spec
// store. The numbers given to WarnCheck are keys into the remembered warnings, so a new check
// needs one of its own.
bool RunPlausibilityChecks(const InputCheckContext& c) {
  // Taken before CheckIntercooler and CheckDiesel can write to the specs. CheckHeadSpecs and the
  // other checks that read the engine directly see those changes; these figures do not.
  const EngineFigures f = Figures(c.engine, c.metricUnits);
  return CheckIntercooler(c, f) && CheckRodLength(c, f) && CheckValveSizes(c, f) &&
         CheckDewPoint(c) && CheckExhaustRating(c, f) && CheckCarbRating(c, f) &&
         CheckAirCleaner(c, f) && CheckRacingRestrictor(c, f) && CheckOctane(c, f) &&
         CheckRunnerCoef(c, f) && CheckLobeLift(c, f) && CheckDirectActingOhc(c, f) &&
         CheckLiquidPropane(c, f) && CheckGasMixer(c, f) && CheckDiesel(c, f) &&
         CheckCollectorTaper(c) && CheckHeadSpecs(c);
}

}  // namespace vm
