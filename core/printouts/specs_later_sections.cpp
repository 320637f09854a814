// The head, supercharger, calculation conditions, nitrous oxide and spark
// curve tables of the engine input specs printout.
#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "printouts/specs_sections.h"

namespace vm {
namespace {

// Choice slots hold numbers as doubles, so a code is rounded to the nearest whole number before it
// is compared with item numbers; a plain cast would turn 1.9999 into 1.
int Whole(double value) { return static_cast<int>(RoundHalfEven(value)); }

// A supercharger's table: its comment prints, its choices are given.
SpecsSection Charger(int component, std::string name, std::string header, int leftCount,
                     int rowLimit, int lastRightItem, std::vector<SpecsItemRule> left,
                     std::vector<SpecsItemRule> right) {
  SpecsSection s = MakeSpecsSection(component, component, std::move(name), std::move(header),
                                    leftCount, rowLimit, lastRightItem, 0.8);
  s.comments = true;
  s.left = std::move(left);
  s.right = std::move(right);
  return s;
}

}  // namespace

// The stored switch says that nitrous is off, hence the negation. The "Use Nitrous Oxide" line and
// the choice to print the nitrous table both come from here, so they agree.
bool NitrousInUse(const EngineData& engine) { return !SwitchOn(engine, slot::NitrousOff); }

// As the run takes it: the specified curve is the list's second choice.
bool UserSparkCurveInUse(const EngineData& engine) { return engine.Number(slot::SparkMode) == 1; }

// Besides building the table this fills both elements of `flowTableShown`, so the caller must pass
// room for two. PrintHeadExtraLines takes the same array afterwards, which is why the section has
// to be built first.
SpecsSection HeadSection(const EngineData& engine, bool flowTableShown[2]) {
  SpecsSection s =
      MakeSpecsSection(kHead, kHead, "Head(s)",
                       "Intake Port Specs                       Exhaust Port Specs", 8, 8, 15, 0);
  s.comments = true;
  // A side that does not use its single coefficient uses its flow table.
  flowTableShown[0] = !SwitchOn(engine, slot::IntakeUseSingleFlowCoef);
  flowTableShown[1] = !SwitchOn(engine, slot::ExhaustUseSingleFlowCoef);
  // Item 6 needs no special form; it has a rule only so that a heading can be attached to it. The
  // same is done for item 14 on the right.
  SpecsItemRule compression = PlainRule(6);
  compression.heading = "Combustion Chamber";
  s.left = {ChoiceRule(0, "Port Layout:"), compression, ChoiceRule(7, "Chamber Design:")};
  // The single coefficient is item 4 on the intake side and item 12 on the exhaust side. Each
  // reads "na" on its own, so one port may use a flow table while the other uses its coefficient.
  if (flowTableShown[0]) s.left.push_back(ValueRule(4, "na"));
  SpecsItemRule material = ChoiceRule(14, "Mtrl/Coating:");
  material.heading = "Miscellaneous";
  s.right = {ChoiceRule(8, "Port Layout:"), material, ChoiceRule(15, "Burn Rating:")};
  if (flowTableShown[1]) s.right.push_back(ValueRule(12, "na"));
  return s;
}

// A kind other than turbo or centrifugal falls through to the roots table, so a new kind needs its
// own branch before the last return.
SpecsSection SuperchargerSection(int kind) {
  // The left titles put before this text are both 18 characters wide, "1st Stage Turbo" being
  // padded with three blanks, so "General Specs" starts at the same column in each table.
  const std::string general = "                      General Specs";
  if (kind == kTurbocharger) {
    return Charger(kTurbocharger, "Turbocharger", "1st Stage Turbo   " + general, 12, 6, 16,
                   {ChoiceRule(4, "Ex Turbine Eff:")},
                   {ChoiceRule(12, "Throttle Location:"), ChoiceRule(14, "# Turbos/Stgs:"),
                    ChoiceRule(15, "Intercooler:")});
  }
  if (kind == kCentrifugalSupercharger) {
    return Charger(kCentrifugalSupercharger, "Centrifugal S/C", "Supercharger Specs" + general, 8,
                   8, 14, {ChoiceRule(6, "Mech Frctn:")},
                   {ChoiceRule(8, "Throttle Location:"), ChoiceRule(10, "# Superchargers:"),
                    ChoiceRule(11, "Intercooler:")});
  }
  // Item numbers run on from the left column into the right: here the left rules stay below 5, the
  // left count, and the right ones start at 5. The rules must move with that count.
  return Charger(
      kRootsSupercharger, "Roots S/C", "Supercharger Specs" + general, 5, 5, 9,
      {ChoiceRule(1, "Leakage:"), ChoiceRule(2, "Mech Frctn:"), ChoiceRule(4, "Pk Th Eff:")},
      {ChoiceRule(5, "Throttle Location:"), ChoiceRule(7, "# Superchargers:"),
       ChoiceRule(8, "Intercooler:")});
}

SpecsSection CalcConditionsSection(const EngineData& engine, const SpecsSources& sources) {
  SpecsSection s =
      MakeSpecsSection(kCalcConditions, kTotalEngine, "Calculation Conditions",
                       "Test Conditions                         Fuel Specs", 12, 12, 15, 0.75);
  // Items 1 to 4 read "na" while the mode is 1 or less; above 1 they get no rule here and keep
  // their stored values.
  const bool weather = engine.Number(slot::WeatherMode) > 1;
  s.left = {ChoiceRule(0, "CorFctr:"), ChoiceRule(5, "Cooling Sys:"), ChoiceRule(7, "Accel Rate:")};
  for (int item = 1; item <= 4; ++item) {
    if (!weather) s.left.push_back(ValueRule(item, "na"));
  }
  if (!sources.allowChassisDynoLoss) s.left.push_back(SkipRule(8));
  SpecsItemRule rpm = PlainRule(9);
  rpm.heading = "RPM to Run";
  s.left.push_back(rpm);

  s.right = {ChoiceRule(12, "Fuel Type:")};
  // The octane feeds only the recommendations; without them it prints
  // with no value.
  if (sources.estimateStartingPoints != 1) {
    // Item 13 stays in the table with its value replaced by an empty text, while 14 and 15 are
    // left out altogether.
    s.right.push_back(ValueRule(13, ""));
    s.right.push_back(SkipRule(14));
    s.right.push_back(SkipRule(15));
  } else {
    // Item 14 is skipped but its rule still carries the heading for the recommendations' RPM; item
    // 15 gets no rule and is not skipped in this case.
    SpecsItemRule recommendations = SkipRule(14);
    recommendations.heading = "RPM for Recommendations";
    s.right.push_back(recommendations);
  }

  const bool nitrous = NitrousInUse(engine);
  const bool userSpark = UserSparkCurveInUse(engine);
  // Both flags are captured by value because the function outlives this call inside the returned
  // section; references to these locals would dangle.
  s.pastRightEnd = [nitrous, userSpark](SpecsTablePrinter& printer, int item) {
    const bool worksheet = printer.Settings().worksheet;
    // In a report item 17 gives the nitrous line, item 19 the spark line, and the others from 15
    // up, such as 16 and 18, a blank end of line. In the worksheet 17 and 19 write nothing, since
    // its nitrous and spark tables have their own lines to mark.
    if (item < 15 || ((item == 17 || item == 19) && worksheet)) return;
    if (item == 17) {
      printer.Text("  Use Nitrous Oxide");
      printer.Tab(73);
      printer.EndLine(nitrous ? "Yes" : "No");
    } else if (item == 19) {
      printer.EndLine(userSpark ? "  Use User Defined Spark Specs"
                                : "  Program Sets Spark for Best Power");
    } else {
      printer.EndLine(" ");
    }
  };
  return s;
}

SpecsSection NitrousSection(const EngineData& engine) {
  SpecsSection s =
      MakeSpecsSection(kNitrousOxide, kTotalEngine, "Nitrous Oxide",
                       "Progressive System                      Staged System", 4, 6, 9, 0.8);
  // This flag is set on the tables that a report leaves out when the engine does not use them but
  // the worksheet prints regardless: fuel delivery, valve train dynamics, nitrous and spark curve.
  s.ifNeeded = true;
  s.worksheetLines = {
      "System Type (pick one):  ____Progressive  ____1 Stage  ____2 Stage  ____3 Stage"};
  const int type = Whole(engine.Number(slot::NitrousSystemType));
  // Type 0 is the progressive system, the only one that uses the left column; a staged type turns
  // its four items to "na".
  for (int item = 0; item <= 3; ++item) {
    if (type > 0) s.left.push_back(ValueRule(item, "na"));
  }
  for (int item = 4; item <= 9; ++item) {
    // Each stage takes two items. Type 1 gives a limit of 5, so 4 and 5 keep their values and 6 to
    // 9 read "na"; type 3 gives 9 and keeps them all; type 0 gives 3 and blanks the whole column.
    if (item > 2 * type + 3) s.right.push_back(ValueRule(item, "na"));
  }
  return s;
}

SpecsSection SparkCurveSection(const EngineData& engine) {
  const bool setsBurnRate = SwitchOn(engine, slot::SparkSetsBurnRate);
  SpecsSection s = MakeSpecsSection(
      kSparkCurve, kTotalEngine, "Spark Curve",
      setsBurnRate ? "Specs Give Best Performance (and determine burn rate)"
                   : "Specs Determine Spark Curve Only (program determines burn rate)",
      5, 5, 8, 0.8);
  s.ifNeeded = true;
  // The header states the choice this engine has made, which would be wrong on a blank form, so
  // the worksheet lists the choices to pick from instead.
  s.headerInWorksheet = false;
  s.worksheetLines = {
      "Pick One:", "  Let program pick spark for best power                               _____",
      "  Use Spark Curve Specs Below (these specs may NOT make best power)   _____",
      "  Use Spark Curve Specs Below (these specs DO make best power)        _____"};
  // The last item in use grows by two with each type: type 0 gives 2, so 3 and up read "na"; type
  // 1 gives 4; type 3 gives 8.
  const int used = Whole((engine.Number(slot::SparkCurveType) + 1) * 2);
  s.left = {ChoiceRule(0, "Type:")};
  for (int item = 1; item <= 9; ++item) {
    // Items 1 to 4 belong to the left column and 5 up to the right, matching the left count of 5
    // given above.
    if (item > used) (item < 5 ? s.left : s.right).push_back(ValueRule(item, "na"));
  }
  return s;
}

}  // namespace vm
