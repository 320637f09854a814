// Follows every cure the notes give as the user would, over the shipped
// engines, each over six RPM ranges as shipped and with one of six settings
// changed, and at 1000 / 20 / 500 with every number setting it runs with at
// each end of its range (support/cure_matrix.h). Each run is a whole Calc
// HP, answered Yes at every question. Each cure the notes give is followed:
// the value typed into its setting's box (read as the editor reads a typed
// value) and the user's own range run again, or the range typed into
// Starting RPM, the number of steps and the step and run; the run must give
// what the notes said (power, or figures an engine can give, at the RPMs
// they name or else at every RPM without it, and nothing lost that the run
// had). Counted: false cures, notes with two cures, and sentences about a
// run the program did not make (an RPM neither the table nor a run they
// tell of shows, what the engine can run at all, or a run they tell of
// that shows otherwise when made as told).
//
// Where RPMs failed, each setting the trials try (near an end of its range,
// settings_at_limits.h) is also followed by the sweep itself as the user
// would: its value typed, the user's range run again in a new session. A run
// that gives power (or figures an engine can give) at more of the RPMs that
// failed and loses nothing elsewhere, its check asking no more than the
// user's run's check asked and the run itself asking nothing, mends the run
// (a run the turbocharger stops is judged on the RPMs before its stop: one
// it did not reach gives nothing there): the notes must name a setting that
// mends as many of them. A setting whose run gives the user's own table
// changed nothing the run reads and is no setting tried. Counted as faults:
// a mend the notes do not name, a setting named that mends fewer than one
// the sweep found, a range with the user's start and step told as a cure,
// and notes without "Check the specs you changed" where a setting was
// tried and none mended.
//
// Each row's engine is opened from its file and its setting changed since
// (support/user_calc_hp.h), so the trials try the change first. A run with
// a setting changed that fails is compared with the shipped engine's run
// over the same range: where it fails only at RPMs where that one fails
// too, the change broke nothing, and notes that send the user to the specs
// or name a setting are counted as faults (a lower range is no change to
// the engine and is offered all the same). A cure that undoes the user's
// change is followed as any other.
//
// With --in-file the row's setting stands in the engine's file as opened:
// the engine as opened is itself broken, and a cure followed is a change
// since. Wherever the notes say RPMs "lie past what this engine gives"
// (after the run, and after each cure followed), the engine as shipped (and,
// for a setting in the file, the engine with it at the middle of its range)
// is run over the same range: power at one of those RPMs contradicts the
// claim; wherever they send the user to check all input specs, neither of
// those runs may fail at every RPM the run failed at (the RPMs lie past
// the engine: no spec is the problem). Cures are followed in the session
// that told them, the warnings let pass there kept. A run
// with no power at any RPM, where a range from a usual RPM applies, no
// setting is named and that range run as the user types it asks nothing
// new and shows power, must be offered that range; and every note sending the
// user to the specs changed must name the row's setting changed since
// opening, with its window.
//
//   velmora_cause_sweep [--engine NAME]... [--variant TEXT]... [--range S/N/STEP]...
//                       [--table] [--ends] [--broken] [--marks] [--part K/N]
//                       [--jobs N] [--show] [--list]
// The row options are cure_matrix.h's; --jobs N runs N processes, each a
// part of the rows; --show prints every run's notes and what each setting
// tried gave; --list prints the rows only.
// Prints a line for each failing case, then the counts; ends with 2 when any
// count of faults is above 0.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "causes/notes_cures.h"
#include "editors/spec_entry.h"
#include "engine/slot_section.h"
#include "engine/spec_help_file.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "sim/checks/unasked_check.h"
#include "sim/run/driver/cure_trials.h"
#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"
#include "support/cure_matrix.h"
#include "support/row_sweep.h"
#include "support/scratch_program_folder.h"
#include "support/user_calc_hp.h"

namespace {

using namespace vm::bench;

struct Tally {
  long rows = 0, refused = 0, withCures = 0, cures = 0, falseCures = 0, twoCures = 0, unmade = 0;
  // Rows with RPMs that failed and a setting tried; of them, those a
  // setting mended, with the mend named, not named, or a lesser one named;
  // range cuts told as a cure; rows where nothing mended without the
  // sentence sending to the specs, and with it.
  long tried = 0, mendable = 0, mendNamed = 0, mendUnnamed = 0, lesserNamed = 0, rangeCuts = 0,
       specsUnsent = 0, specsSent = 0;
  // Runs with a setting changed from the shipped engine that fail at some
  // RPM; of them, those that fail only where the shipped engine's run over
  // the same range fails too (the change broke nothing), and of those the
  // ones whose notes still send the user to the specs or name a cure.
  long changedFailed = 0, brokeNothing = 0, sentUnbroken = 0;
  // Notes saying RPMs lie past what the engine gives, and of them those
  // where the engine as shipped or with the setting at its middle gives
  // power there; runs with no power anywhere not offered the lower range;
  // notes sending to the specs changed that do not name the change.
  long pastTold = 0, pastContradicted = 0, lowerUnoffered = 0, specsUnnamed = 0;
  // Notes sending the user to check all input specs, and of them those
  // where the engine as shipped or with the setting at its middle fails at
  // every RPM the run failed at: those RPMs lie past the engine, and no
  // spec is the problem.
  long checkAllTold = 0, checkAllPast = 0;
  // After a cure followed: "lie past" where only the engine as shipped,
  // which differs from the cured one in the very setting, gives power.
  long pastShippedOnly = 0;
  double seconds = 0;

  long Faults() const {
    return falseCures + twoCures + unmade + mendUnnamed + lesserNamed + rangeCuts + specsUnsent +
           sentUnbroken + pastContradicted + lowerUnoffered + specsUnnamed + checkAllPast;
  }
  void Add(const Tally& t) {
    rows += t.rows;
    refused += t.refused;
    withCures += t.withCures;
    cures += t.cures;
    falseCures += t.falseCures;
    twoCures += t.twoCures;
    unmade += t.unmade;
    tried += t.tried;
    mendable += t.mendable;
    mendNamed += t.mendNamed;
    mendUnnamed += t.mendUnnamed;
    lesserNamed += t.lesserNamed;
    rangeCuts += t.rangeCuts;
    specsUnsent += t.specsUnsent;
    specsSent += t.specsSent;
    changedFailed += t.changedFailed;
    brokeNothing += t.brokeNothing;
    sentUnbroken += t.sentUnbroken;
    pastTold += t.pastTold;
    pastContradicted += t.pastContradicted;
    lowerUnoffered += t.lowerUnoffered;
    specsUnnamed += t.specsUnnamed;
    checkAllTold += t.checkAllTold;
    checkAllPast += t.checkAllPast;
    pastShippedOnly += t.pastShippedOnly;
    seconds += t.seconds;
  }
  std::string Line() const {
    std::ostringstream o;
    o << "TALLY " << rows << ' ' << refused << ' ' << withCures << ' ' << cures << ' ' << falseCures
      << ' ' << twoCures << ' ' << unmade << ' ' << tried << ' ' << mendable << ' ' << mendNamed
      << ' ' << mendUnnamed << ' ' << lesserNamed << ' ' << rangeCuts << ' ' << specsUnsent << ' '
      << specsSent << ' ' << changedFailed << ' ' << brokeNothing << ' ' << sentUnbroken << ' '
      << pastTold << ' ' << pastContradicted << ' ' << lowerUnoffered << ' ' << specsUnnamed << ' '
      << checkAllTold << ' ' << checkAllPast << ' ' << pastShippedOnly << ' ' << seconds;
    return o.str();
  }
  static std::optional<Tally> Read(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    Tally t;
    if (!(in >> word) || word != "TALLY") return std::nullopt;
    in >> t.rows >> t.refused >> t.withCures >> t.cures >> t.falseCures >> t.twoCures >> t.unmade >>
        t.tried >> t.mendable >> t.mendNamed >> t.mendUnnamed >> t.lesserNamed >> t.rangeCuts >>
        t.specsUnsent >> t.specsSent >> t.changedFailed >> t.brokeNothing >> t.sentUnbroken >>
        t.pastTold >> t.pastContradicted >> t.lowerUnoffered >> t.specsUnnamed >> t.checkAllTold >>
        t.checkAllPast >> t.pastShippedOnly >> t.seconds;
    return t;
  }
};

// How a run came out at each RPM of its table.
struct PointFacts {
  bool physical = false;
  bool power = false;
};

// By RPM: a column the run left blank stands at the RPM its range puts it.
std::map<int, PointFacts> Points(const UserCalcHp& calc) {
  const vm::RunResults& r = *calc.results;
  const int start = static_cast<int>(calc.engine.Number(vm::slot::StartRpm));
  const int step = static_cast<int>(calc.engine.Number(vm::slot::RpmStep));
  const vm::FigureBounds bounds = vm::BoundsOf(calc.engine);
  std::map<int, PointFacts> out;
  const int reached = std::clamp(static_cast<int>(r.RpmPointCount), 0, vm::kResultColumnCount - 1);
  for (int p = 1; p <= reached; ++p) {
    int rpm = static_cast<int>(vm::ResultCellNumber(r, p, vm::row::RpmRow));
    if (rpm <= 0) rpm = start + (p - 1) * step;
    PointFacts f;
    f.physical = !vm::PointImpossible(r, bounds, p);
    f.power = f.physical && vm::ResultCellNumber(r, p, vm::row::TorqueRow) > 0;
    out[rpm] = f;
  }
  return out;
}

std::vector<int> RangeRpms(const RpmRange& r) {
  std::vector<int> rpms;
  for (int i = 0; i < r.steps; ++i) rpms.push_back(r.start + i * r.step);
  return rpms;
}

// `typed` typed into the box of `slot` and the box left, as its editor
// takes it with the help files of `folder`; the warning's text when the box
// refuses it.
std::optional<std::string> TypeInto(vm::EngineData& engine, int slot, const std::string& typed,
                                    bool metric, const std::filesystem::path& folder) {
  const int menu = vm::SectionOfSlot(slot);
  const auto help = vm::ReadSpecHelpFile(menu, metric, folder);
  const std::size_t item = static_cast<std::size_t>(slot - vm::SectionStart[menu]);
  std::optional<vm::SpecLimits> limits;
  std::string caption;
  if (help && item < help->size()) {
    const vm::SpecHelp& h = (*help)[item];
    limits = vm::SpecLimits{h.max, h.min, h.wholeNumbers};
    caption = h.caption;
  }
  vm::SpecEntryState state;
  vm::EnterSpecBox(state, engine.SpecStore[slot]);
  const vm::LeaveOutcome out = vm::LeaveSpecBox(state, typed, limits, caption);
  if (!out.passed) return out.warning ? out.warning->text : std::string("refused");
  engine.SpecStore[slot] = out.text;
  return std::nullopt;
}

std::string Gave(const std::map<int, PointFacts>& points, int rpm) {
  const auto p = points.find(rpm);
  if (p == points.end()) return "no point";
  return p->second.power ? "power" : p->second.physical ? "no power" : "figures not physical";
}

// Whether the run `after`, made as `cure` says, gives what it says; the
// first thing it does not give, in words.
std::optional<std::string> Judge(const NotesCure& cure, const UserCalcHp& before,
                                 const UserCalcHp& after) {
  if (after.outcome != vm::CalcHpOutcome::Shown) return "the run is refused or shows nothing";
  const std::map<int, PointFacts> was = Points(before);
  const std::map<int, PointFacts> now = Points(after);
  const std::vector<int> all = RangeRpms(cure.range);
  std::vector<int> said = cure.rpms;
  if (said.empty() || cure.atAll) {
    if (cure.kind != CureKind::Setting) {
      said = all;
    } else {
      for (const int rpm : all) {
        const auto p = was.find(rpm);
        if (p == was.end() || !p->second.power) said.push_back(rpm);
      }
    }
  }
  for (const int rpm : said) {
    const auto p = now.find(rpm);
    bool holds = p != now.end();
    if (holds && cure.gives == CureGives::Power) holds = p->second.power;
    if (holds && cure.gives == CureGives::Physical) holds = p->second.physical;
    if (holds && cure.gives == CureGives::None) holds = !p->second.power;
    if (!holds) return "at " + std::to_string(rpm) + " RPM it gives " + Gave(now, rpm);
  }
  // A range told with power at some of its RPMs has none at the others
  // its run calculated (an error may have ended it before its top).
  if (cure.kind == CureKind::Range && !cure.rpms.empty() && !cure.atAll) {
    for (const int rpm : all) {
      if (cure.stoppedAt > 0 && rpm >= cure.stoppedAt) continue;
      const auto p = now.find(rpm);
      const bool named = std::find(said.begin(), said.end(), rpm) != said.end();
      if (!named && p != now.end() && p->second.power)
        return "at " + std::to_string(rpm) + " RPM, not named, it gives power";
    }
  }
  if (cure.gives == CureGives::NoError && after.questions > 0)
    return "it asks " + std::to_string(after.questions) + " error questions";
  if (cure.kind == CureKind::Setting) {
    for (const auto& [rpm, f] : was) {
      if (f.power && !now.count(rpm)) return "the point at " + std::to_string(rpm) + " RPM is lost";
      if (f.power && !now.at(rpm).power)
        return "at " + std::to_string(rpm) + " RPM the power is lost: " + Gave(now, rpm);
    }
  }
  return std::nullopt;
}

std::string Described(const NotesCure& cure) {
  switch (cure.kind) {
    case CureKind::Setting:
      return cure.setting.caption + " to " + cure.value;
    case CureKind::Range:
      return "range " + cure.range.Label();
    case CureKind::RangeUntold:
      return "a lower range, none given";
    case CureKind::ToldRun:
      return "range " + cure.range.Label() + " told to give no power";
  }
  return {};
}

void CheckPast(const MatrixRow& row, const UserCalcHp& calc, const char* when, Tally& tally);

// Follows `cure` on `row`; what it did not give, in words. The notes of
// the run made as told are held to what they say lies past the engine.
std::string OneLine(std::string text);

std::optional<std::string> Follow(const MatrixRow& row, const NotesCure& cure,
                                  const UserCalcHp& before, bool show, Tally& tally) {
  if (cure.kind == CureKind::RangeUntold) return "no range to type";
  std::unique_ptr<UserCalcHp> after = LoadRow(row, before.folder);
  if (!after) return "the engine does not load";
  // The cure is followed in the session that told it: the warnings the
  // user let pass there stay let pass.
  after->accepted = before.accepted;
  const bool metric = after->prefs.MetricUnits();
  if (cure.kind == CureKind::Setting) {
    if (auto refused =
            TypeInto(after->engine, cure.setting.slot, cure.value, metric, after->folder))
      return "its box refuses " + cure.value + ": " + *refused;
  } else {
    const std::pair<int, int> typed[] = {{vm::slot::StartRpm, cure.range.start},
                                         {vm::slot::RpmStepCount, cure.range.steps},
                                         {vm::slot::RpmStep, cure.range.step}};
    for (const auto& [slot, value] : typed)
      if (auto refused =
              TypeInto(after->engine, slot, std::to_string(value), metric, after->folder))
        return "its box refuses " + std::to_string(value) + ": " + *refused;
  }
  RunCalcHpAsUser(*after);
  if (after->outcome == vm::CalcHpOutcome::Shown) CheckPast(row, *after, "cure followed", tally);
  if (show)
    std::cout << row.Label() << " | followed " << cure.value
              << ", notes: " << OneLine(after->view.Notes.NotesText) << '\n';
  return Judge(cure, before, *after);
}

// What a setting's run gave at the RPMs the user's run failed at.
struct Mend {
  bool mends = false;
  int power = 0;     // failed RPMs with power now
  int physical = 0;  // failed RPMs with figures an engine can give now, not before
};

// `after` judged against `before` over `range`: power (or figures an
// engine can give) at some RPM that failed, nothing lost at any other.
Mend Judged(const RpmRange& range, const UserCalcHp& before, const UserCalcHp& after) {
  Mend m;
  // As a trial is made: the check asking no more than the user let pass,
  // the run asking nothing.
  const int checked = before.questions - before.runQuestions;
  if (after.outcome != vm::CalcHpOutcome::Shown || after.runQuestions > 0 ||
      after.questions - after.runQuestions > checked)
    return m;
  const std::map<int, PointFacts> was = Points(before);
  const std::map<int, PointFacts> now = Points(after);
  for (const int rpm : RangeRpms(range)) {
    const auto b = was.find(rpm);
    const auto a = now.find(rpm);
    const PointFacts before = b == was.end() ? PointFacts{} : b->second;
    const PointFacts after = a == now.end() ? PointFacts{} : a->second;
    if ((before.power && !after.power) || (before.physical && !after.physical)) return Mend{};
    if (before.power) continue;
    if (after.power)
      ++m.power;
    else if (!before.physical && after.physical)
      ++m.physical;
  }
  m.mends = m.power > 0 || m.physical > 0;
  return m;
}

bool MendsMore(const Mend& a, const Mend& b) {
  if ((a.power > 0) != (b.power > 0)) return a.power > 0;
  return a.power > 0 ? a.power > b.power : a.physical > b.physical;
}

// Whether two runs gave the same table: the same RPMs done, every cell and
// every point said to be past the models alike.
bool SameTable(const UserCalcHp& a, const UserCalcHp& b) {
  const vm::RunResults& x = *a.results;
  const vm::RunResults& y = *b.results;
  return x.RpmPointCount == y.RpmPointCount && x.ResultsTable == y.ResultsTable &&
         x.SaidCanNotRun == y.SaidCanNotRun && x.StepFailed == y.StepFailed;
}

// What the run of a trial's setting, `after`, gave beside the user's run
// `before`, in words, for --show.
std::string Trial(const vm::SettingAtLimit& s, const UserCalcHp& before, const UserCalcHp& after,
                  const Mend& m) {
  std::ostringstream o;
  o << s.caption << " at " << s.movedIn << ": ";
  if (after.outcome != vm::CalcHpOutcome::Shown) return o.str() + "refused or shows nothing";
  const vm::RunResults& r = *after.results;
  int power = 0;
  for (const auto& [rpm, f] : Points(after)) power += f.power ? 1 : 0;
  o << r.RpmPointCount << " points, power at " << power << ", questions " << after.questions
    << " (the run's " << after.runQuestions << ")";
  if (r.Status.Failed()) o << ", failed (" << static_cast<int>(r.Status.failure) << ")";
  if (SameTable(before, after)) o << ", the user's own table";
  if (m.mends) o << ", mends " << m.power << " with power, " << m.physical << " physical";
  return o.str();
}

// The settings the trials try after `calc`'s run, each followed as the
// user would; counts what the notes told of them. `broke`: the run fails at
// an RPM where the engine as opened (the shipped one) gives power; where it
// does not, the trials try no setting and the notes name none (counted in
// SweepRows).
bool FailsAsTheEngine(const MatrixRow& row, const UserCalcHp& calc);

void FollowTheTrials(const MatrixRow& row, const UserCalcHp& calc, const NotesReading& reading,
                     bool broke, bool show, Tally& tally) {
  const std::string& notes = calc.view.Notes.NotesText;
  for (const NotesCure& cure : reading.cures)
    if (cure.kind == CureKind::Range && cure.range.start == row.range.start &&
        cure.range.step == row.range.step) {
      ++tally.rangeCuts;
      std::cout << row.Label() << " | RANGE CUT TOLD AS A CURE | \"" << cure.sentence << "\"\n";
    }
  if (!vm::RunNeedsCure(*calc.results, vm::BoundsOf(calc.engine)) || !broke) return;
  const std::vector<vm::SettingAtLimit> near =
      vm::SettingsAtTheirLimits(calc.engine, calc.prefs.MetricUnits(), calc.folder);
  std::optional<Mend> best;
  std::string bestName;
  std::map<std::string, Mend> bySetting;
  int runs = 0;
  for (const vm::SettingAtLimit& s : near) {
    std::unique_ptr<UserCalcHp> after = LoadRow(row, calc.folder);
    if (!after ||
        TypeInto(after->engine, s.slot, s.movedIn, after->prefs.MetricUnits(), after->folder))
      continue;
    // The check of the user's own session, the warnings let pass answered
    // as before: a value it would warn about again is no cure to name.
    vm::EngineData checked = after->engine;
    const vm::TrialCheck met =
        vm::CheckTrialEngine(checked, calc.accepted, calc.prefs.MetricUnits(), calc.folder);
    RunCalcHpAsUser(*after);
    Mend m = Judged(row.range, calc, *after);
    if (!met.runs || !met.warnedAgain.empty()) m = Mend{};
    if (show) std::cout << row.Label() << " | trial: " << Trial(s, calc, *after, m) << '\n';
    // A move whose run gives the user's own table changed nothing the run
    // reads: no setting was tried (the trials do not count it either).
    if (after->outcome != vm::CalcHpOutcome::Shown || SameTable(calc, *after)) continue;
    ++runs;
    bySetting[s.caption] = m;
    if (m.mends && (!best || MendsMore(m, *best))) {
      best = m;
      bestName = s.caption + " at " + s.movedIn;
    }
  }
  if (runs == 0) return;
  ++tally.tried;
  const NotesCure* named = nullptr;
  for (const NotesCure& cure : reading.cures)
    if (cure.kind == CureKind::Setting) named = &cure;
  const bool specs = notes.find("Check the specs you changed") != std::string::npos ||
                     notes.find("Check all input specs") != std::string::npos;
  // The user's own change undone, named as the value it was opened with,
  // is followed as any cure (Follow); the settings moved in are not its
  // measure.
  // (A value that is no number, "Eng Only, Std Flywhl", is not read as a
  // cure to type, but the change undone is named all the same.)
  const bool undone = notes.find("as last opened or saved") != std::string::npos;
  if (undone) {
    ++tally.mendable;
    ++tally.mendNamed;
    return;
  }
  if (!best) {
    const bool rangeTold =
        std::any_of(reading.cures.begin(), reading.cures.end(),
                    [](const NotesCure& c) { return c.kind == CureKind::Range; });
    // RPMs said to lie past the engine, or where the engine as shipped (or
    // with the setting at its middle) fails as well, need no spec found.
    const bool past = notes.find("they lie past what this engine gives") != std::string::npos ||
                      FailsAsTheEngine(row, calc);
    if (!named && !rangeTold && !specs && !past) {
      ++tally.specsUnsent;
      std::cout << row.Label() << " | NOTHING MENDED, SPECS NOT SENT FOR\n";
    } else if (specs) {
      ++tally.specsSent;
    }
    return;
  }
  ++tally.mendable;
  if (!named) {
    ++tally.mendUnnamed;
    std::cout << row.Label() << " | MEND NOT NAMED: " << bestName << " gives "
              << (best->power > 0
                      ? "power at " + std::to_string(best->power)
                      : "figures an engine can give at " + std::to_string(best->physical))
              << " of the RPMs that failed\n";
    return;
  }
  ++tally.mendNamed;
  const auto told = bySetting.find(named->setting.caption);
  if (told != bySetting.end() && MendsMore(*best, told->second)) {
    ++tally.lesserNamed;
    std::cout << row.Label() << " | A LESSER MEND NAMED: " << named->setting.caption << " where "
              << bestName << " mends more\n";
  }
}

std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

// How the shipped engine of `row` came out at each RPM of the row's range,
// run once for each engine and range.
const std::map<int, PointFacts>& ShippedPoints(const MatrixRow& row,
                                               const std::filesystem::path& folder) {
  static std::map<std::string, std::map<int, PointFacts>> runs;
  MatrixRow shipped = row;
  shipped.settings.clear();
  shipped.variant = "as shipped";
  const std::string key = shipped.Label();
  const auto known = runs.find(key);
  if (known != runs.end()) return known->second;
  std::map<int, PointFacts>& points = runs[key];
  if (std::unique_ptr<UserCalcHp> calc = LoadRow(shipped, folder)) {
    RunCalcHpAsUser(*calc);
    if (calc->outcome == vm::CalcHpOutcome::Shown) points = Points(*calc);
  }
  return points;
}

// How the engine of `row` came out with each of the row's settings at the
// middle of its range (as its file holds it), run once for each.
const std::map<int, PointFacts>& MiddlePoints(const MatrixRow& row, bool metric,
                                              const std::filesystem::path& folder) {
  static std::map<std::string, std::map<int, PointFacts>> runs;
  MatrixRow middle = row;
  middle.inFile = true;
  middle.variant = "middle:";
  for (auto& [slot, text] : middle.settings) {
    const int menu = vm::SectionOfSlot(slot);
    const auto help = vm::ReadSpecHelpFile(menu, metric, folder);
    const std::size_t item = static_cast<std::size_t>(slot - vm::SectionStart[menu]);
    if (!help || item >= help->size()) continue;
    text = vm::PlainText(vm::MovedIn(vm::LeadingNumber(text), (*help)[item], 0.5));
    middle.variant += " " + (*help)[item].caption + " " + text;
  }
  const std::string key = middle.Label();
  const auto known = runs.find(key);
  if (known != runs.end()) return known->second;
  std::map<int, PointFacts>& points = runs[key];
  if (std::unique_ptr<UserCalcHp> calc = LoadRow(middle, folder)) {
    RunCalcHpAsUser(*calc);
    if (calc->outcome == vm::CalcHpOutcome::Shown) points = Points(*calc);
  }
  return points;
}

// Where `calc`'s notes say its RPMs without power lie past what the engine
// gives, the engine as shipped and with the row's settings at their middle
// must give none there either.
// The runs a claim about what the engine gives is held to: the engine as
// shipped, and for a setting in the file as opened the engine with it at
// its middle too (the engine as opened was broken, and the engine it stands
// for is the same one with that setting further in). A setting changed
// since opening is not: the engine as opened is the engine the claim is
// about.
std::vector<const std::map<int, PointFacts>*> TheEngine(const MatrixRow& row,
                                                        const UserCalcHp& calc) {
  std::vector<const std::map<int, PointFacts>*> others = {&ShippedPoints(row, calc.folder)};
  if (row.inFile && !row.settings.empty())
    others.push_back(&MiddlePoints(row, calc.prefs.MetricUnits(), calc.folder));
  return others;
}

// Which of TheEngine's runs fails at every RPM `calc` failed at: its index,
// or -1 where none does.
int FailingAsTheEngine(const MatrixRow& row, const UserCalcHp& calc) {
  const std::vector<const std::map<int, PointFacts>*> others = TheEngine(row, calc);
  const std::map<int, PointFacts> points = Points(calc);
  for (std::size_t i = 0; i < others.size(); ++i) {
    bool same = !others[i]->empty();
    for (const auto& [rpm, f] : points) {
      const auto there = others[i]->find(rpm);
      if (!f.power && there != others[i]->end() && there->second.power) same = false;
    }
    if (same) return static_cast<int>(i);
  }
  return -1;
}

bool FailsAsTheEngine(const MatrixRow& row, const UserCalcHp& calc) {
  return FailingAsTheEngine(row, calc) >= 0;
}

void CheckPast(const MatrixRow& row, const UserCalcHp& calc, const char* when, Tally& tally) {
  const std::string& notes = calc.view.Notes.NotesText;
  const std::vector<const std::map<int, PointFacts>*> others = TheEngine(row, calc);
  const std::map<int, PointFacts> points = Points(calc);
  if (notes.find("Check all input specs") != std::string::npos) {
    ++tally.checkAllTold;
    // Sent to find a problem spec where the engine as shipped, or with the
    // setting at its middle, fails at every RPM the run failed at.
    const int same = FailingAsTheEngine(row, calc);
    if (same >= 0) {
      ++tally.checkAllPast;
      std::cout << row.Label() << " | CHECK ALL SPECS WHERE THE ENGINE "
                << (same == 0 ? "AS SHIPPED" : "WITH THE SETTING AT ITS MIDDLE")
                << " FAILS AT THE SAME RPMS (" << when << ") | " << OneLine(notes) << '\n';
    }
  }
  if (notes.find("they lie past what this engine gives") == std::string::npos) return;
  ++tally.pastTold;
  // After a cure followed in a row whose setting stood in the file, the
  // engine is the one the cure made: the setting holds the cure's value,
  // not the shipped one. The engine with the setting at its middle is a
  // run the trials make, and power there contradicts the claim; the engine
  // as shipped differs in that very setting, so power there alone is told
  // and counted apart (no run of the program's could have shown it).
  const bool cured = row.inFile && !row.settings.empty() && std::string(when) == "cure followed";
  for (const auto& [rpm, f] : points) {
    if (f.power) continue;
    for (std::size_t i = cured && others.size() > 1 ? 1 : 0; i < others.size(); ++i) {
      const auto there = others[i]->find(rpm);
      if (there == others[i]->end() || !there->second.power) continue;
      ++tally.pastContradicted;
      std::cout << row.Label() << " | LIE PAST CONTRADICTED (" << when << "): the engine "
                << (i == 0 ? "as shipped" : "with the setting at its middle") << " gives power at "
                << rpm << " RPM | " << OneLine(notes) << '\n';
      return;
    }
  }
  if (!cured) return;
  for (const auto& [rpm, f] : points) {
    const auto there = others[0]->find(rpm);
    if (f.power || there == others[0]->end() || !there->second.power) continue;
    ++tally.pastShippedOnly;
    std::cout << row.Label() << " | LIE PAST AFTER A CURE, THE SHIPPED VALUE GIVES POWER AT " << rpm
              << " RPM | " << OneLine(notes) << '\n';
    return;
  }
}

// A run with no power at any RPM, where a range from a usual RPM applies
// and no setting is named, is offered that range; a note sending the user
// to the specs changed since opening names the row's own change, with its
// window.
void CheckAdvice(const MatrixRow& row, const UserCalcHp& calc, const NotesReading& reading,
                 const std::vector<SettingName>& names, Tally& tally) {
  const std::string& notes = calc.view.Notes.NotesText;
  const bool setting = std::any_of(reading.cures.begin(), reading.cures.end(),
                                   [](const NotesCure& c) { return c.kind == CureKind::Setting; });
  const bool range = notes.find("With Starting RPM") != std::string::npos;
  const std::map<int, PointFacts> points = Points(calc);
  const bool anyPower =
      std::any_of(points.begin(), points.end(), [](const auto& p) { return p.second.power; });
  const vm::RangeTrial lower = vm::LowerRangeToTry(*calc.results, calc.engine);
  if (!anyPower && !setting && !range &&
      notes.find("were stopped before they ended") == std::string::npos && lower.Run()) {
    // The range run as the user would type it: where its check asks no
    // more than the user's run's did and it shows power (an error it asks
    // about on the way answered Yes), it was to be offered.
    NotesCure typed;
    typed.kind = CureKind::Range;
    typed.range = {lower.start, lower.steps, lower.step};
    MatrixRow lowered = row;
    lowered.range = typed.range;
    std::unique_ptr<UserCalcHp> run = LoadRow(lowered, calc.folder);
    if (run) {
      RunCalcHpAsUser(*run);
      const std::map<int, PointFacts> shown = Points(*run);
      const bool power =
          std::any_of(shown.begin(), shown.end(), [](const auto& p) { return p.second.power; });
      const int checked = calc.questions - calc.runQuestions;
      if (run->outcome == vm::CalcHpOutcome::Shown &&
          run->questions - run->runQuestions <= checked && power) {
        ++tally.lowerUnoffered;
        std::cout << row.Label() << " | LOWER RANGE NOT OFFERED: " << typed.range.Label()
                  << " gives power | " << OneLine(notes) << '\n';
      }
    }
  }
  const std::size_t specs = notes.find("Check the specs you changed");
  if (specs == std::string::npos || row.inFile) return;
  bool named = false;
  for (const auto& [slot, text] : row.settings)
    for (const SettingName& n : names)
      if (n.slot == slot &&
          notes.find("'" + n.caption + "' (" + n.place.substr(0, n.place.find(", from ")), specs) !=
              std::string::npos)
        named = true;
  if (!named) {
    ++tally.specsUnnamed;
    std::cout << row.Label() << " | SPECS SENT TO, CHANGE NOT NAMED | " << OneLine(notes) << '\n';
  }
}

// `tallies`: the counts so far after every row, for the process that
// gathers the parts (the last one read is the part's, whole or cut short).
Tally SweepRows(const std::vector<MatrixRow>& rows, bool show, bool tallies,
                const std::filesystem::path& folder) {
  Tally tally;
  const auto started = std::chrono::steady_clock::now();
  for (const MatrixRow& row : rows) {
    std::unique_ptr<UserCalcHp> calc = LoadRow(row, folder);
    if (!calc) {
      std::cout << row.Label() << " | the engine file does not load\n";
      continue;
    }
    RunCalcHpAsUser(*calc);
    ++tally.rows;
    if (calc->outcome != vm::CalcHpOutcome::Shown) {
      ++tally.refused;
      continue;
    }
    const std::vector<SettingName> names =
        SettingNames(calc->engine, calc->prefs.MetricUnits(), calc->folder);
    const std::string& notes = calc->view.Notes.NotesText;
    std::vector<int> tableRpms;
    for (const auto& [rpm, f] : Points(*calc)) tableRpms.push_back(rpm);
    const NotesReading reading = ReadNotes(notes, names, row.range, tableRpms);
    if (show) std::cout << row.Label() << " | notes: " << OneLine(notes) << '\n';
    const auto cures = std::count_if(reading.cures.begin(), reading.cures.end(),
                                     [](const NotesCure& c) { return c.kind != CureKind::ToldRun; });
    if (cures > 0) ++tally.withCures;
    if (cures > 1) {
      ++tally.twoCures;
      std::cout << row.Label() << " | TWO CURES:";
      for (const NotesCure& c : reading.cures) std::cout << " [" << Described(c) << "]";
      std::cout << '\n';
    }
    for (const NotesCure& cure : reading.cures) {
      const bool told = cure.kind == CureKind::ToldRun;
      if (!told) ++tally.cures;
      const std::optional<std::string> fault = Follow(row, cure, *calc, show, tally);
      if (fault) {
        ++(told ? tally.unmade : tally.falseCures);
        std::cout << row.Label() << (told ? " | RUN NOT AS TOLD: " : " | FALSE CURE: ")
                  << Described(cure) << ": " << *fault << " | \"" << cure.sentence << "\"\n";
      } else if (show) {
        std::cout << row.Label() << " | holds: " << Described(cure) << '\n';
      }
    }
    // The shipped engine's run over the same range: a change that fails
    // only where it fails too broke nothing, and the notes send the user to
    // no spec and name no setting.
    bool broke = true;
    // A setting in the engine's file is no change since opening.
    if (!row.settings.empty() && !row.inFile &&
        vm::RunNeedsCure(*calc->results, vm::BoundsOf(calc->engine))) {
      ++tally.changedFailed;
      const std::map<int, PointFacts>& shipped = ShippedPoints(row, folder);
      broke = false;
      for (const auto& [rpm, f] : Points(*calc)) {
        const auto there = shipped.find(rpm);
        if (!f.power && there != shipped.end() && there->second.power) broke = true;
      }
      if (!broke) {
        ++tally.brokeNothing;
        // A lower range is no change to the engine: it is offered wherever
        // no RPM of the run has power.
        const bool specs = notes.find("Check the specs you changed") != std::string::npos;
        const bool setting =
            std::any_of(reading.cures.begin(), reading.cures.end(),
                        [](const NotesCure& c) { return c.kind == CureKind::Setting; });
        if (specs || setting) {
          ++tally.sentUnbroken;
          std::cout << row.Label() << " | SENT TO A CHANGE THAT BROKE NOTHING | "
                    << OneLine(notes) << '\n';
        }
      }
    }
    CheckPast(row, *calc, "run", tally);
    CheckAdvice(row, *calc, reading, names, tally);
    FollowTheTrials(row, *calc, reading, broke, show, tally);
    for (const UnmadeClaim& c : reading.unmade) {
      ++tally.unmade;
      std::cout << row.Label() << " | RUN NOT MADE: " << c.why << " | \"" << c.sentence << "\"\n";
    }
    tally.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (tallies) std::cout << tally.Line() << '\n';
    std::cout.flush();
  }
  return tally;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<Tally> swept =
      RunSweep<Tally>(argc, argv, "velmora_cause_sweep", SweepRows, exitCode);
  if (!swept) return exitCode;
  const Tally& t = *swept;
  std::printf(
      "\n%ld runs (%ld refused by the check or showing nothing), %ld whose notes give a cure, "
      "%ld cures followed\n"
      "false cures %ld, notes with two cures %ld, sentences about a run the program did not "
      "make %ld\n"
      "%ld runs with RPMs that failed and a setting tried: %ld mended by a setting (named %ld, "
      "not named %ld, a lesser one named %ld); nothing mended %ld (the specs sent for %ld, not "
      "sent %ld)\n"
      "range cuts told as a cure %ld\n"
      "%ld runs with a setting changed that fail somewhere: %ld fail only where the shipped "
      "engine fails over the same range, %ld of them sent to the specs or given a setting\n"
      "\"lie past\" told %ld times, contradicted by the engine as shipped or the setting at its "
      "middle %ld (after a cure followed, by the shipped value of the setting alone, not a "
      "fault: %ld); runs without power not offered the lower range %ld; specs sent to without "
      "the change named %ld\n"
      "\"check all input specs\" told %ld times, where the engine as shipped or the setting at "
      "its middle fails at the same RPMs %ld\n"
      "%.0f s of runs\n",
      t.rows, t.refused, t.withCures, t.cures, t.falseCures, t.twoCures, t.unmade, t.tried,
      t.mendable, t.mendNamed, t.mendUnnamed, t.lesserNamed, t.tried - t.mendable, t.specsSent,
      t.specsUnsent, t.rangeCuts, t.changedFailed, t.brokeNothing, t.sentUnbroken, t.pastTold,
      t.pastContradicted, t.pastShippedOnly, t.lowerUnoffered, t.specsUnnamed, t.checkAllTold, t.checkAllPast,
      t.seconds);
  return t.Faults() == 0 ? 0 : 2;
}
