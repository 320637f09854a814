/*
 * Describes the first group of specs tables, from the short block to the valve train dynamics, as
 * data for the table printer. Each section function starts from fixed titles and counts, then adds
 * rules for the items that need a short label, a heading, a replaced value such as "na", or to be
 * skipped. Items without a rule are left to the printer's own handling. The rules are worked out
 * from the engine's slots when the function is called, so a section must be built again after the
 * engine changes. The small predicates here are shared with the code that chooses which tables to
 * print, which keeps titles, values and choice in step.
 */
#include "printouts/specs_sections.h"

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"

namespace vm {
namespace {

// A name and value, or the value behind a short label when it is too long
// for the value column (a calculated value followed by a word).
SpecsItemRule NameOrLabel(const EngineData& engine, int slot, int item, std::string label) {
  // The length tested is that of the stored text: up to 7 characters print in the plain form, 8 or
  // more go behind the label.
  if (engine.SpecStore[static_cast<std::size_t>(slot)].size() < 8) return PlainRule(item);
  // The fields are item, kind, label, value, heading and skip. No value is set, so the engine's
  // own is not replaced.
  return {item, SpecsPrintKind::LabelValue, std::move(label), std::nullopt, {}, false};
}

int Whole(const EngineData& engine, int slot) {
  return static_cast<int>(RoundHalfEven(engine.Number(slot)));
}

// Runners per cylinder from a side's valves/ports code.
std::string RunnerText(const EngineData& engine, int slot) {
  // Codes other than 2 and 4 count as one runner. The blank after "1 runner" makes the three texts
  // equally long, so the right-hand title that follows in the header does not shift.
  const double code = engine.Number(slot);
  if (code == 2) return "2 runners";
  if (code == 4) return "3 runners";
  return "1 runner ";
}

// A long path keeps its end, the file's own name and the folders nearest
// it.
std::string CamFileHeading(const std::string& path) {
  // A path of 40 characters loses its first 10 and gets ".." in front; one of exactly 30 is kept
  // whole.
  return "Cam File: " + (path.size() > 30 ? ".." + path.substr(path.size() - 30) : path);
}

std::string CamAdvanceText(const EngineData& engine) {
  // The advance is half the difference of the centerlines. Exhaust 114 and intake 106 give 4, an
  // advance; 108 and 112 give -2, printed as a retard of 2 because the word replaces the sign.
  const double a =
      (engine.Number(slot::ExhaustCenterline) - engine.Number(slot::IntakeCenterline)) * 0.5;
  if (a == 0) return "Straight Up";
  if (a > 0) return FormatMask(a, "####.##") + " Advance";
  return FormatMask(-a, "####.##") + " Retard";
}

}  // namespace

bool IntakeCarburetted(const EngineData& engine) {
  const double type = engine.Number(slot::ManifoldType);
  // Types 3, 4 and 6 are the throttle bodies; the rest, 5 included, count as carburetted. The
  // intake title and the "na" columns of the fuel delivery table both depend on this answer.
  return type != 3 && type != 4 && type != 6;
}

bool ValveTrainDynamicsOn(const EngineData& engine) {
  return SwitchOn(engine, slot::CalcValveTrainDynamics);
}

SpecsSection ShortBlockSection(const EngineData& engine) {
  SpecsSection s =
      MakeSpecsSection(kShortBlock, kShortBlock, "Short Block",
                       "Block/Pistons/Rods                      Accessories", 9, 9, 12, 0);
  s.comments = true;
  s.rightEndAdjust = -1;
  s.left = {ChoiceRule(3, "Rings:"), ChoiceRule(5, "Pstn Skrt:"),
            NameOrLabel(engine, slot::BearingSize, 6, "Brngs:"), ChoiceRule(7, "Pstn Top:"),
            ChoiceRule(8, "Cyl Lckg:")};
  // The rule may come back in either form, so the heading is added afterwards and holds for both.
  SpecsItemRule inertia = NameOrLabel(engine, slot::RotatingInertia, 11, "Inertia:");
  inertia.heading = "Engine Inertia/Crank Design";
  s.right = {ChoiceRule(9, "Fan Type:"), ChoiceRule(10, "Wtr Pump:"), inertia,
             ChoiceRule(12, "Crank Design:")};
  return s;
}

SpecsSection IntakeSection(const EngineData& engine) {
  const bool carburetted = IntakeCarburetted(engine);
  const double type = engine.Number(slot::ManifoldType);
  // -1 no plenum, 0 its specs estimated, 1 entered (items 13 and 14 print).
  const int plenumMode = type > 4 ? -1 : SwitchOn(engine, slot::EstimatePlenumSpecs) ? 0 : 1;
  // The row limit is 9 when the plenum specs were entered and 7 otherwise, which makes room for
  // items 13 and 14.
  SpecsSection s =
      MakeSpecsSection(kIntake, kIntake, "Intake System",
                       "Manifold Specs (" + RunnerText(engine, slot::IntakeValvesPorts) +
                           "/cyl)          " + (carburetted ? "Carburetor(s)" : "Throttle Body(s)"),
                       7, plenumMode == 1 ? 9 : 7, 14, 0.8);
  s.comments = true;
  s.rightEndAdjust = 2;

  const double charger = engine.Number(slot::SuperchargerType);
  s.left = {ChoiceRule(1, "Runner Design:"),
            ChoiceRule(5, charger == 3   ? "Type for turbo:"
                          : charger != 0 ? "Type for S/C:"
                                         : "Type:"),
            ChoiceRule(6, "Int Heat:")};
  // Items 8..11 are in use only where their switch (17..20) is on.
  bool enabled[4];
  // This relies on the four switches having consecutive slots in the order of items 8 to 11;
  // moving one of them would switch the wrong item.
  for (int k = 0; k < 4; ++k) enabled[k] = SwitchOn(engine, slot::HasSecondaryThrottles + k);
  if (enabled[0]) {
    s.right.push_back(ChoiceRule(8, "Secondaries:"));
  } else {
    // With the switch off item 8 keeps a whole-name form with a blank name, whereas items 9 to 11
    // below only have their value replaced.
    s.right.push_back({8, SpecsPrintKind::NameWhole, " ", "na", {}, false});
  }
  for (int item = 9; item <= 11; ++item) {
    if (!enabled[item - 8]) s.right.push_back(ValueRule(item, "na"));
  }
  std::string plenum = "Plenum";
  // Type 3 gives "Plenum not used: Turbocharged", and the other non-zero types give
  // "Supercharged".
  if (charger != 0)
    plenum += std::string(" not used: ") + (charger == 3 ? "Turbo" : "Super") + "charged";
  for (int item = 12; item <= 14; ++item) {
    SpecsItemRule rule = PlainRule(item);
    // A charger or a missing plenum comes before the estimate, so a supercharged engine shows "na"
    // even where its plenum specs were entered. With entered specs and no charger the stored
    // values are left alone.
    if (charger != 0 || plenumMode == -1) {
      rule.value = "na";
    } else if (plenumMode == 0) {
      rule.value = "guess";
    }
    if (item == 12) rule.heading = plenum;
    s.right.push_back(rule);
  }
  return s;
}

SpecsSection FuelDeliverySection(const EngineData& engine) {
  SpecsSection s =
      MakeSpecsSection(kFuelDelivery, kIntake, "Fuel Delivery",
                       "Fuel Injection                          Carburetor", 6, 7, 12, 0.85);
  s.ifNeeded = true;
  const bool carburetted = IntakeCarburetted(engine);
  // The injection column reads "na" for a carburettor, the carburettor
  // column for throttle bodies.
  for (int item = 0; item <= 5; ++item) {
    // With injection, items 3 and 5 are choices that need a label, and the other four get no rule.
    // The carburettor column works the same way with items 10 and 12.
    if (!carburetted && item == 3) {
      s.left.push_back(ChoiceRule(3, "Pres Contrl:"));
    } else if (!carburetted && item == 5) {
      s.left.push_back(ChoiceRule(5, "Firing:"));
    } else if (carburetted) {
      s.left.push_back(ValueRule(item, "na"));
    }
  }
  for (int item = 6; item <= 12; ++item) {
    if (carburetted && item == 10) {
      s.right.push_back(ChoiceRule(10, "Power Valve:"));
    } else if (carburetted && item == 12) {
      s.right.push_back(ChoiceRule(12, "Air Bleed:"));
    } else if (!carburetted) {
      s.right.push_back(ValueRule(item, "na"));
    }
  }
  return s;
}

SpecsSection ExhaustSection(const EngineData& engine) {
  const bool open = SwitchOn(engine, slot::OpenHeaders);
  const int model = Whole(engine, slot::CollectorModel);
  int sectionsUsed = static_cast<int>(RoundHalfEven(engine.Number(slot::ExhaustDesign) + 2));
  // Design 0 gives 2, so items 3 to 6 read "na"; design 1 gives 3 and leaves item 3 in use. Design
  // 3 would give 5, but it uses item 6 as well, so the limit is raised to 6.
  if (sectionsUsed == 5) sectionsUsed = 6;
  SpecsSection s =
      MakeSpecsSection(kExhaust, kExhaust, "Exhaust System",
                       "Header Primary (" + RunnerText(engine, slot::ExhaustValvesPorts) +
                           "/cyl)          " + (open ? "Open" : "Full") + " Exhaust System",
                       8, 8, 11, 0.75);
  s.comments = true;
  s.left = {ChoiceRule(0, " ")};
  for (int item = 3; item <= 6; ++item) {
    if (item > sectionsUsed) s.left.push_back(ValueRule(item, "na"));
  }
  if (open) s.right.push_back(ValueRule(8, "na"));
  SpecsItemRule length = PlainRule(9);
  length.heading = std::string("Collector") + (model == 0   ? " (not used)"
                                               : model == 1 ? " (Simple)"
                                                            : " (Detailed)");
  // Model 0 turns items 9, 10 and 11 to "na"; model 1 keeps the length, item 9, and loses only 10
  // and 11; other models keep all three.
  if (model == 0) length.value = "na";
  s.right.push_back(length);
  if (model == 0 || model == 1) {
    s.right.push_back(ValueRule(10, "na"));
    s.right.push_back(ValueRule(11, "na"));
  }
  return s;
}

SpecsSection CamSection(const EngineData& engine) {
  SpecsSection s = MakeSpecsSection(kCamValveTrain, kCamValveTrain, "Cam/Valve Train",
                                    "Intake Cam Profile                      Exhaust Cam Profile",
                                    12, 16, 28, 0.65);
  s.comments = true;
  // The right column runs on to item 28 with the overall cam specs, past the end of the intake
  // items, so rows must continue until it is finished.
  s.rowsUntilRightDone = true;
  s.rightEndAdjust = -3;
  s.timingReference = Whole(engine, slot::CamTimingReference);

  // Intake items 0..12 and exhaust items 13..25 sit at the same places.
  const bool camFile[2] = {SwitchOn(engine, slot::IntakeUseCamFile),
                           SwitchOn(engine, slot::ExhaustUseCamFile)};
  // Profile types up to 3 are the hydraulic ones.
  const bool hydraulic[2] = {engine.Number(slot::IntakeProfileType) <= 3,
                             engine.Number(slot::ExhaustProfileType) <= 3};
  for (int side = 0; side < 2; ++side) {
    std::vector<SpecsItemRule>& rules = side == 0 ? s.left : s.right;
    // An exhaust item is its intake twin plus 13: the profile type is item 8 on the left and 21 on
    // the right. One loop body can therefore serve both sides.
    const int base = 13 * side;
    for (int k = 1; k <= 4; ++k) {
      if (camFile[side]) rules.push_back(ValueRule(base + k, "na"));
    }
    // Hydraulic is tested first, so items 5 and 6 both read "hyd" even with a cam file. A solid
    // profile with a file loses only item 6 and keeps its item 5.
    if (hydraulic[side]) {
      rules.push_back(ValueRule(base + 5, "hyd"));
      rules.push_back(ValueRule(base + 6, "hyd"));
    } else if (camFile[side]) {
      rules.push_back(ValueRule(base + 6, "na"));
    }
    rules.push_back(ChoiceRule(base + 8, "Profile Type:"));
    // With a cam file in use item 10 reads "na" like item 9; without one it is a choice that needs
    // its label.
    if (camFile[side]) {
      rules.push_back(ValueRule(base + 9, "na"));
      rules.push_back(ValueRule(base + 10, "na"));
    } else {
      rules.push_back(ChoiceRule(base + 10, "Dwell over Nose:"));
    }
    // The switch is printed as a word in place of its stored value.
    rules.push_back(ValueRule(base + 11, camFile[side] ? "Yes" : "No"));
  }
  SpecsItemRule intakeFile = PlainRule(12);
  // The file's path is carried by the heading. Without a cam file the whole item is skipped, so a
  // path still stored from earlier does not print.
  if (camFile[0]) {
    intakeFile.heading = CamFileHeading(engine.SpecStore[slot::IntakeCamFile]);
  } else {
    intakeFile.skip = true;
  }
  s.left.push_back(intakeFile);

  SpecsItemRule exhaustFile = PlainRule(25);
  if (camFile[1]) {
    exhaustFile.heading = CamFileHeading(engine.SpecStore[slot::ExhaustCamFile]);
    exhaustFile.kind = SpecsPrintKind::LabelValue;
  } else {
    exhaustFile.skip = true;
  }
  s.right.push_back(exhaustFile);
  // Item 26 prints an advance worked out from the two centerlines, and its rule also opens the
  // "Overall Cam Specs" group. Item 27 follows without a rule.
  s.right.push_back({26, SpecsPrintKind::LabelValue, "Total Cam Adv:", CamAdvanceText(engine),
                     "Overall Cam Specs", false});
  s.right.push_back(ChoiceRule(28, "Lift for Rating:"));
  return s;
}

// No engine is needed because the rules are fixed: item 4 and its exhaust twin 11, seven further
// on, read "guess" whatever is stored. Whether the table prints is decided by the caller.
SpecsSection ValveTrainDynamicsSection() {
  SpecsSection s = MakeSpecsSection(kValveTrainDynamics, kCamValveTrain, "Valve Train Dynamics",
                                    "Intake Valve Train                      Exhaust Valve Train",
                                    7, 7, 13, 0.8);
  s.ifNeeded = true;
  s.left = {ChoiceRule(0, "Gen Type:"), ValueRule(4, "guess")};
  s.right = {ChoiceRule(7, "Gen Type:"), ValueRule(11, "guess")};
  return s;
}

}  // namespace vm
