#include "results/result_notes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/tried_cures.h"

namespace vm {
namespace {

constexpr int kPoints = 20;
// The figures named of a point that is not physical: one shows it is no
// engine's, and the others are counted.
constexpr std::size_t kFiguresNamed = 1;

// The largest value of a row, starting from 0; ties keep the first point.
// Every one of the 20 points is read whatever the run calculated; a cell
// never written reads 0.
double RowMax(const RunResults& results, int row, int* at = nullptr) {
  double best = 0;
  for (int p = 1; p <= kPoints; ++p) {
    const double v = ResultCellNumber(results, p, row);
    if (v > best) {
      best = v;
      if (at) *at = p;
    }
  }
  return best;
}

// The whole number nearest the value (halves up) with its sign position.
std::string Rounded(double v) { return SignedText(std::floor(v + 0.5)); }

// What is not physical at `point`, for a table no trial found a cure of:
// "At 9000 RPM the calculation could not hold the end gas's ignition delay:
// ...", or "At 9000 RPM the table shows no torque and 2 more." The RPM is
// left out where the table holds none.
std::string FiguresNotPhysical(const RunResults& results, const FigureBounds& bounds, int point,
                               double rpm) {
  const std::vector<std::string> figures = ImpossibleFigures(results, bounds, point);
  const std::size_t named = std::min<std::size_t>(figures.size(), kFiguresNamed);
  std::string list;
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) list += i + 1 == named && named == figures.size() ? " and " : ", ";
    list += figures[i];
  }
  if (named < figures.size()) list += " and " + PlainText(figures.size() - named) + " more";
  const std::string at = rpm > 0 ? "At" + Rounded(rpm) + " RPM the" : "The";
  if (!SaidCanNotHold(results, point) && SaidStepFailed(results, point))
    return at + " calculation went on past a step that failed" +
           (list.empty() ? std::string(".") : "; the table shows " + list + " there.");
  if (!SaidCanNotHold(results, point)) return at + " table shows " + list + ".";
  // What the calculation could not hold, where it says, tells why; the
  // figures are named where it does not.
  const std::string& held = results.CouldNotHold[static_cast<std::size_t>(point)];
  if (!held.empty()) return at + " calculation could not hold " + held + ".";
  return at + " calculation could not hold a value of the engine's cycle" +
         (list.empty() ? std::string(".") : "; the table shows " + list + " there.");
}

// ", from 3000 RPM,": where the figures are not physical, when every
// point from there up is so (`toTop`); else each stretch named.
std::string ImpossibleWhere(const std::vector<RpmStretch>& stretches, bool toTop) {
  if (stretches.empty()) return {};
  if (stretches.size() == 1 && toTop) return ", from" + Rounded(stretches[0].first) + " RPM,";
  return ", at " + StretchesText(stretches) + ",";
}

// Where the engine makes no power among the RPMs shown: "from 6000 RPM"
// when every RPM from there up gives none, else each stretch named.
std::string PowerlessWhere(const BrakePowerPoints& power) {
  return power.PowerlessFromFirstUp() ? "from" + Rounded(power.firstPowerless) + " RPM"
                                      : "at " + StretchesText(power.powerlessStretches);
}

// A range run kept with a test from before such ranges were left untried:
// from the table's own first RPM with its own step, it showed the table's
// first points again and tells nothing the table does not.
bool RepeatsTheTable(const RangeTrial& range, const RunResults& results) {
  const double first = ResultCellNumber(results, 1, row::RpmRow);
  const double second = ResultCellNumber(results, 2, row::RpmRow);
  return range.Run() && first > 0 && second > first && std::floor(first + 0.5) == range.start &&
         std::floor(second - first + 0.5) == range.step;
}

// "Check the specs you changed since the engine was last opened or saved:
// 'Exh System CFM Rating' (Exhaust System Specs) and ...": the changes
// named, at most three; a record kept from before they were named sends
// the user to them as it did then.
std::string ChangedSpecsSentence(const std::vector<std::string>& changed) {
  if (changed.empty()) return "Check the specs you changed last.";
  constexpr std::size_t kNamed = 3;
  const std::size_t named = std::min(changed.size(), kNamed);
  std::string list;
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) list += i + 1 == named && named == changed.size() ? " and " : ", ";
    list += changed[i];
  }
  if (named < changed.size()) list += " and " + PlainText(changed.size() - named) + " more";
  return "Check the specs you changed since the engine was last opened or saved: " + list + ".";
}

// What the runs trying a cure showed, told once after the findings they
// tried to mend: the cure, or the lower range's run. Where the runs made
// at the RPMs that failed gave no power at any of them and one ran clean
// there (the engine as the user last opened or saved it, the run shown, a
// setting tried), they lie past what the engine gives and no spec is
// named; where the engine as opened failed there without running clean,
// and no run was clean, that is all it showed. The user is sent to the
// specs changed since it was opened where that engine had power at an RPM
// that now fails and nothing tried mended it; to every spec, or the latest
// changes, where the engine was opened broken, nothing tried mended it and
// no run made was clean. A record kept from before the engine as opened
// was tried sends the user to the specs as it did then: where no setting
// tried mended the RPMs that failed (and `sendToSpecs`, a finding an
// engine that runs does not give at every RPM shown, or a setting was
// tried). `failedAt` names the RPMs that failed, for a sentence about them
// with another naming RPMs between (`rpmsBetween`, or a cure's sentence).
std::string CureTold(CureTrials cures, const RunResults& results, int rangePoints, bool sendToSpecs,
                     const std::string& failedAt, bool rpmsBetween) {
  if (RepeatsTheTable(cures.range, results)) {
    cures.range = RangeTrial{};
    if (!cures.setting) {
      cures.warnedAgain.clear();
      cures.letPass.clear();
    }
  }
  std::string text;
  const auto add = [&](const std::string& sentence) {
    if (!sentence.empty()) text += "  " + sentence;
  };
  const std::string cure = CureSentence(cures, rangePoints);
  add(cure);
  add(CureRoad(cures));
  const bool found = CureFound(cures);
  const std::string these = rpmsBetween || !cure.empty() ? failedAt : "these RPMs";
  const bool opened = cures.opened == OpenedGave::Same || cures.opened == OpenedGave::Broken;
  if (cures.opened == OpenedGave::Same)
    add("The engine as last opened or saved fails at " + these +
        " too: they lie past what this engine gives.");
  else if (cures.pastShown)
    add("No run tried gave power at " + these +
        (opened ? ", the engine as last opened or saved among them" : "") +
        ": they lie past what this engine gives.");
  else if (cures.opened == OpenedGave::Broken && !found && !cures.cleanShown)
    add("The engine as last opened or saved, run too, fails at " + these + " as well.");
  if (cures.stopped) add("The runs trying a cure were stopped before they ended.");
  if (!cures.made || found) return text;
  const bool toSpecs = cures.opened == OpenedGave::Unknown
                           ? sendToSpecs || cures.settingRuns > 0
                           : cures.opened == OpenedGave::Power;
  const bool openedBroken = cures.opened == OpenedGave::Broken ||
                            (cures.opened == OpenedGave::Unchanged && cures.openedBroken);
  if (toSpecs)
    add(ChangedSpecsSentence(cures.changed));
  else if (openedBroken && !cures.stopped && !cures.pastShown && !cures.cleanShown)
    add("Check all input specs or undo your latest changes in engine specs to discover the "
        "'problem spec'.");
  return text;
}

// The RPM of point `point` (from 1): from the table where it holds it, else
// from the range of a run just made, whose specs are its own; 0 where
// neither tells.
double PointRpm(const RunResults& results, const EngineData* engine, int point) {
  double rpm =
      point > 0 && point < kResultColumnCount ? ResultCellNumber(results, point, row::RpmRow) : 0;
  if (rpm <= 0 && point > 0 && results.Cures.made && engine)
    rpm = engine->Number(slot::StartRpm) + (point - 1) * engine->Number(slot::RpmStep);
  return rpm > 0 ? rpm : 0;
}

// ", 6500 RPM": the RPM of the point the turbocharger failed at; empty
// where it is not known.
std::string TurboFailedRpm(const RunResults& results, const EngineData* engine) {
  const double rpm = PointRpm(results, engine, results.Status.failedPoint);
  return rpm > 0 ? "," + Rounded(rpm) + " RPM" : std::string();
}

// "12000 to 19500 RPM": the RPMs without power an engine gives, each
// stretch broken by a point with power: those shown with no torque above
// 0, and those of the `reached` points whose figures no engine gives.
std::string FailedWhere(const RunResults& results, const FigureBounds& bounds,
                        const EngineData* engine, int reached) {
  std::vector<RpmStretch> failed;
  bool in = false;
  for (int p = 1; p <= kPoints; ++p) {
    const double rpm = PointRpm(results, engine, p);
    const bool powerless = ResultCellWritten(results, p, row::TorqueRow) &&
                           ResultCellNumber(results, p, row::TorqueRow) <= 0;
    const bool now =
        rpm > 0 && ((p <= reached && PointImpossible(results, bounds, p)) || powerless);
    if (now && in)
      failed.back().last = rpm;
    else if (now)
      failed.push_back({rpm, rpm});
    in = now;
  }
  return failed.empty() ? std::string("these RPMs") : StretchesText(failed);
}

class NotesBuilder {
 public:
  void Paragraph(const std::string& text) { notes_.NotesText += text + "\r\r"; }
  void Phrase(const std::string& text) { notes_.NotesSummary += text; }
  void Color(int32_t color) { notes_.Color = color; }
  ResultNotes& Notes() { return notes_; }

 private:
  ResultNotes notes_;
};

// The table's boost row is titled so only for a supercharged engine.
bool TableShowsBoost(const RunResults& results) {
  return results.ResultRowTitles[row::IntakeVacuumRow].rfind("Boo", 0) == 0;
}

}  // namespace

NotesPreferences NotesPreferencesOf(const Preferences& prefs) {
  return {prefs.Prefs[kPrefAllowChassisDynoLoss], prefs.Prefs[kPrefCalcRepeatability]};
}

NotesSources NotesSourcesOf(const RunResults& results, const Preferences& prefs) {
  return {results.Specs.get(), results.NotesPrefs.value_or(NotesPreferencesOf(prefs))};
}

ResultNotes BuildResultNotes(const RunResults& results, const EngineData& engine,
                             const Preferences& prefs, int chainFlag, int fuelInjectedFlag) {
  return BuildResultNotes(results, NotesSources{&engine, NotesPreferencesOf(prefs)}, chainFlag,
                          fuelInjectedFlag);
}

ResultNotes BuildResultNotes(const RunResults& results, const NotesSources& sources,
                             int chainFlag, int fuelInjectedFlag) {
  const EngineData* engine = sources.engine;
  const NotesPreferences& prefs = sources.prefs;
  // The table is judged by what its engine, fed by its specs, can reach.
  const FigureBounds bounds = BoundsOfSpecsRead(engine);
  const std::string kSummaryStart = "Notes Summary:  ";
  NotesBuilder b;
  ResultNotes& notes = b.Notes();
  notes.NotesSummary = kSummaryStart;
  if (chainFlag != 0) {
    const char* none = "Notes:  Not available for Chain Calculation";
    notes.NotesSummary = notes.NotesText = notes.Caption = none;
    return notes;
  }

  // Dyno losses.
  const std::string dynoLoss = engine ? engine->SpecStore[slot::ChassisDynoLoss] : std::string();
  if (LeadingNumber(dynoLoss) != 0 && prefs.allowChassisDynoLoss == 1) {
    b.Paragraph("The power reported is reduced by " + dynoLoss +
                "% from what is produced at the flywheel like a typical engine dyno.  That is "
                "because you have specified " +
                dynoLoss +
                "% 'Chassis Dyno Losses' in the Calculate Performance Conditions screen to "
                "simulate the losses of a chassis dyno.");
    b.Phrase("Dyno Loss = " + dynoLoss + "%, ");
  }

  // Carburettor or throttle body.
  const double superchargerType = engine ? engine->Number(slot::SuperchargerType) : 0;
  const bool supercharged = engine ? superchargerType != 0 : TableShowsBoost(results);
  const double vacuum = RowMax(results, row::IntakeVacuumRow);
  if (!supercharged && vacuum > 2) {
    const bool severe = vacuum > 4;
    b.Paragraph(std::string("Engine power is ") + (severe ? "severely " : "") +
                "limited due to a 'too small' carb or throttle body.");
    if (engine && engine->Number(slot::ManifoldType) > 4) {
      b.Paragraph(
          "Individual Runner intakes require much more total CFM rating than comparable plenum "
          "type intake manifolds.");
    }
    b.Phrase(std::string("Carb or T/B ") + (severe ? "Very " : "") + "small, ");
  }

  // Knock: a compression-ignition engine has no spark to knock.
  const double knock = RowMax(results, row::KnockIndexRow);
  if (knock > 2 && engine && !CompressionIgnition(*engine)) {
    const bool high = knock > 4;
    const std::string first = high ? "Very " : "";
    const std::string second = high ? "Very " : "quite ";
    b.Paragraph("The Knock Index is " + first +
                "high, indicating that detonation (spark knock, ping, etc) is " + second +
                "likely.");
    b.Phrase("Detonation " + first + "likely, ");
    if (high) b.Color(kDarkRed);
  }

  // Mixture quality: the smallest value that is not 0.
  double mixture = 100;
  for (int p = 1; p <= kPoints; ++p) {
    const double v = ResultCellNumber(results, p, row::MixtureQualityRow);
    if (v != 0 && v < mixture) mixture = v;
  }
  if (mixture < 90) {
    const std::string word = mixture < 75 ? "Very " : "";
    b.Paragraph("The A/F Mixture quality is " + word +
                "poor, resulting in a power loss at some RPMs.");
    b.Phrase("A/F mixture " + word + "poor, ");
  }

  // Valve toss.
  bool intakeToss = false, exhaustToss = false;
  for (int p = 1; p <= kPoints; ++p) {
    const std::string& text = results.ResultsTable[p][row::ValveTossRow];
    if (text.find("In") != std::string::npos) intakeToss = true;
    if (text.find("Ex") != std::string::npos) exhaustToss = true;
  }
  if (intakeToss || exhaustToss) {
    const char* side = intakeToss && exhaustToss ? "Intake and Exhaust "
                       : intakeToss              ? "Intake "
                                                 : "Exhaust ";
    b.Paragraph(std::string("The engine encountered valve toss on the ") + side +
                "side.  Although engine power may not drop, the engine's valve train will not "
                "survive.");
    b.Phrase("Valve Toss, ");
    b.Color(kDarkRed);
  }

  // Convergence.
  bool calcError = false;
  for (int p = 1; p <= kPoints; ++p) {
    if (ResultCellNumber(results, p, row::CalcErrorRow) > 0) calcError = true;
  }
  if (calcError) {
    std::string text =
        "At 1 or more RPMs, the program could not 'converge to a solution' (find a reliable "
        "answer).  Check the 'Calc Error' (toward the bottom of the test results) to see which "
        "RPMs have an error (a value other than 0).";
    if (prefs.calcRepeatability == 2) {
      text +=
          "  You may want to lower your 'Calculation Repeatability' setting in the Preferences "
          "menu at the Main Menu to eliminate these errors.";
    }
    b.Paragraph(text);
    b.Phrase("Calc Error, ");
  }

  // A run stopped on an error answered No ends on the point it was
  // working on, which has no results: told as the stop, not as figures.
  const int reachedAll = std::clamp(static_cast<int>(results.RpmPointCount), 0, kPoints);
  const bool stoppedOnError = results.Status.failure == RunFailure::StoppedOnError &&
                              reachedAll > 0 &&
                              !ResultCellWritten(results, reachedAll, row::RpmRow);
  const int reached = stoppedOnError ? reachedAll - 1 : reachedAll;

  // Figures no engine can give: the model could not follow the engine
  // there, most often from a setting at or near the end of its range. Told
  // after the brake power, which leaves such points out, in the brighter
  // red. Every point the run reached counts, its RPM cell written or not;
  // a column left blank is named by the RPM the run was at there.
  int impossible = 0, firstImpossiblePoint = 0;
  double firstImpossible = 0;
  // The impossible points' RPMs, a stretch broken by a point that is not.
  std::vector<RpmStretch> impossibleStretches;
  bool inStretch = false;
  for (int p = 1; p <= reached; ++p) {
    const bool no = PointImpossible(results, bounds, p);
    const double rpm = PointRpm(results, engine, p);
    if (no && rpm > 0) {
      if (inStretch)
        impossibleStretches.back().last = rpm;
      else
        impossibleStretches.push_back({rpm, rpm});
    }
    inStretch = no && (rpm > 0 || inStretch);
    if (!no) continue;
    if (impossible++ == 0 || (rpm > 0 && rpm < firstImpossible)) {
      firstImpossible = rpm;
      firstImpossiblePoint = p;
    }
  }

  // Brake power: past some RPM the friction and pumping losses take all the
  // work the cylinders do, and the table shows negative torques. Said once,
  // from the lowest such RPM; a point whose figures are not physical is told
  // below.
  const BrakePowerPoints power = CountBrakePower(results, bounds);
  const bool turbochargerFailed = results.Status.failure == RunFailure::TurbochargerFailed;
  const bool notPhysical = impossible > 0 || turbochargerFailed;

  // The findings the runs after it tried to cure, in order; what those runs
  // showed is told once, after the last of them.
  struct Finding {
    std::string text;
    std::string phrase;
    int32_t color;
  };
  std::vector<Finding> findings;
  if (stoppedOnError) {
    // The RPM is named only for a run just made, whose specs are its own.
    const double rpm = results.Cures.made && engine
                           ? engine->Number(slot::StartRpm) +
                                 (reachedAll - 1) * engine->Number(slot::RpmStep)
                           : 0;
    const std::string at = rpm > 0 ? "," + Rounded(rpm) + " RPM," : std::string();
    findings.push_back(
        {reachedAll == 1
             ? "The calculation was stopped on the error answered No at its first RPM" + at +
                   " before it had any results."
             : "The calculation was stopped on the error answered No at RPM point" +
                   SignedText(reachedAll) + at + " before its results; the " +
                   PlainText(reached) + " before it are shown.",
         "Stopped at an error, ", kDarkRed});
  }
  if (power.powerless > 0) {
    const std::string where = PowerlessWhere(power);
    findings.push_back({"The engine makes no brake power at " + PlainText(power.powerless) +
                            " of the " + PlainText(power.shown) + " RPMs shown, " + where +
                            ": friction and pumping losses outweigh the cylinders' work "
                            "there.",
                        "No power " + where + ", ", kDarkRed});
  }
  // A sentence names the RPM of one point alone (what is not physical
  // there).
  bool rpmNamedAlone = false;
  if (notPhysical) {
    std::string text =
        turbochargerFailed
            ? "The calculation stopped at RPM point" + SignedText(results.Status.failedPoint) +
                  TurboFailedRpm(results, engine) +
                  ": the turbocharger could find no way to deliver the air the engine draws "
                  "there."
            : "At " + PlainText(impossible) + " of the " + PlainText(reached) + " RPMs calculated" +
                  ImpossibleWhere(impossibleStretches, inStretch) +
                  " the figures are missing or not physical: do not trust them.";
    // What is not physical first is told unless a setting mended every RPM
    // that failed.
    const auto& setting = results.Cures.setting;
    if (firstImpossiblePoint > 0 && (!setting || setting->mended < setting->failed)) {
      text += "  " + FiguresNotPhysical(results, bounds, firstImpossiblePoint, firstImpossible);
      rpmNamedAlone = firstImpossible > 0;
    }
    findings.push_back({text, turbochargerFailed ? "Turbo stopped the run, "
                                                 : "Results not physical, ",
                        kBrightRed});
  }
  if (!findings.empty()) {
    // A sentence about the RPMs that failed names them where the findings
    // before it name other RPMs: more than one finding, or what is not
    // physical at one of them.
    const bool rpmsBetween = findings.size() > 1 || rpmNamedAlone;
    findings.back().text +=
        CureTold(results.Cures, results,
                 engine ? static_cast<int>(std::lround(engine->Number(slot::RpmStepCount))) : 0,
                 notPhysical || stoppedOnError || power.withPower == 0,
                 FailedWhere(results, bounds, engine, reached), rpmsBetween);
  }
  for (const Finding& f : findings) {
    b.Paragraph(f.text);
    b.Phrase(f.phrase);
    b.Color(f.color);
  }

  // Piston speed, and the RPM where it is highest.
  int speedPoint = 0;
  const double speed = RowMax(results, row::PistonSpeedRow, &speedPoint);
  // The RPM as the table holds it, padded to its 8 characters.
  const std::string topRpm = speedPoint > 0 ? results.ResultsTable[speedPoint][row::RpmRow] : "";
  if (speed > 2750) {
    struct Degree {
      double above;
      const char* degree;
      const char* parts;
      const char* ending;
      int32_t color;
    };
    static const Degree kDegrees[] = {
        {6000, "!!! IMPOSSIBLY !!!", "", " which have not yet been developed.", kBrightRed},
        {5000, "! EXTREMELY !", "'State of the Art' ", ".", kBrightRed},
        {4000, "Extremely", "'race quality' ", ".", kDarkRed},
        {3250, "Very", "'much better than production' ", ".", kDarkRed},
        {2750, "somewhat", "better than production ", ".", 0},
    };
    for (const Degree& d : kDegrees) {
      if (speed <= d.above) continue;
      b.Paragraph("Performance is shown for up to " + topRpm +
                  " RPM, giving a maximum piston speed of" + Rounded(speed) + " ft/min.  This is " +
                  d.degree +
                  " high.  If you intend to rev this engine this high, it will require " + d.parts +
                  "reciprocating parts" + d.ending +
                  "  High piston speed can overstress reciprocating parts, causing the engine to "
                  "'self destruct'.");
      b.Phrase(std::string("Piston speed ") + d.degree + " high, ");
      if (d.color != 0) b.Color(d.color);
      break;
    }
  }

  // Centrifugal impeller speed.
  if (engine && superchargerType == 2) {
    const std::string& safeText = engine->SpecStore[slot::MaxSafeImpellerRpm];
    const double safe = LeadingNumber(safeText);
    const double impeller = RowMax(results, row::ImpellerRpmRow);
    std::string word = "no";
    if (impeller > safe) word = "";
    if (impeller > 1.15 * safe) word = "Very";
    if (impeller > 1.4 * safe) word = "!Extremely!";
    if (word != "no") {
      b.Paragraph("Performance is shown for up to " + topRpm +
                  " RPM, giving a maximum Centrifugal Supercharger Impeller RPM of" +
                  Rounded(impeller) +
                  " RPM compared to the Max Safe Impeller RPM in the Centrifugal Specs menu of " +
                  safeText + " .  This is " + word +
                  " high.  If you intend to rev this engine this high, you must lower the "
                  "Supercharger Belt Ratio.");
      b.Phrase("S/C RPM " + word + " high, ");
    }
  }

  // Injectors.
  if (fuelInjectedFlag == 1) {
    const double duty = RowMax(results, row::InjectorDutyRow);
    std::string word = "no";
    if (duty > 100) word = "";
    if (duty > 125) word = "very ";
    if (duty > 150) word = "extremely ";
    if (word != "no") {
      b.Paragraph("Electric Fuel Injector specs look " + word +
                  " small for the amount of fuel this engine requires.");
      b.Phrase("Injectors " + word + "small, ");
    }
  }

  if (notes.NotesSummary.size() > kSummaryStart.size()) {
    std::string& summary = notes.NotesSummary;
    if (summary.size() >= 2 && summary.compare(summary.size() - 2, 2, ", ") == 0) {
      summary.resize(summary.size() - 2);
    }
    notes.Caption = summary + ".  Click on Notes for more Details.";
    notes.NotesText += "\rClick on 'Analyze' for a more detailed analysis.";
  }
  return notes;
}

}  // namespace vm
