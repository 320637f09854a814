/*
 * Builds lists of runs to try, each row being an engine file, an RPM range and the spec texts to
 * change, and loads a row into a calculation ready to run. ReadRowOption gathers the command line
 * into a RowChoice, ChosenRows calls the builders it asks for and then filters and divides their
 * rows, and LoadRow applies one row to a freshly loaded engine. The builders that need a setting's
 * limits load the engine first and walk the number settings its run uses; an engine that does not
 * load gives them no rows. The order of the rows matters, since the division into parts goes by
 * position.
 */
#include "support/cure_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/engine_data.h"
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "engine/spec_menus.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "sim/run/driver/headless_calculation.h"
#include "sim/table/settings_at_limits.h"
#include "support/scratch_program_folder.h"

namespace vm::bench {
namespace {

// An empty list means no filter and passes everything. Otherwise one part found anywhere in the
// text is enough, with case counting: "16V" passes "2.0L 16V EFI", "16v" does not.
bool HoldsAny(const std::string& text, const std::vector<std::string>& parts) {
  return parts.empty() || std::any_of(parts.begin(), parts.end(), [&](const std::string& p) {
           return text.find(p) != std::string::npos;
         });
}

// As with HoldsAny, an empty list passes everything; otherwise start, steps and step must all be
// equal to those of one range.
bool OverAny(const RpmRange& range, const std::vector<RpmRange>& ranges) {
  return ranges.empty() || std::any_of(ranges.begin(), ranges.end(), [&](const RpmRange& r) {
           return r.start == range.start && r.steps == range.steps && r.step == range.step;
         });
}

}  // namespace

// A start of 0 marks the engine's own range, which LoadRow leaves as the file has it.
std::string RpmRange::Label() const {
  if (start == 0) return "own range";
  return std::to_string(start) + " / " + std::to_string(steps) + " / " + std::to_string(step);
}

// A row without settings has nothing to put in the file, so its label stays the same with inFile
// set.
std::string MatrixRow::Label() const {
  return engine.filename().string() + " | " + range.Label() + " | " + variant +
         (inFile && !settings.empty() ? " in its file" : "");
}

std::vector<RpmRange> TableRanges() {
  return {{500, 20, 500},  {1000, 20, 500},  {2500, 9, 500},
          {4000, 2, 1000}, {12000, 16, 500}, {15000, 20, 500}};
}

std::vector<RpmRange> EndsRanges() { return {{1000, 20, 500}, {500, 20, 500}, {12000, 16, 500}}; }

// The first text of each pair is the name that --variant searches; the slot texts are put into the
// engine as they stand.
std::vector<std::pair<std::string, SlotTexts>> TableVariants() {
  return {{"as shipped", {}},
          {"Total CFM Rating 60", {{slot::CarbCfmRating, "60"}}},
          {"Total CFM Rating 100", {{slot::CarbCfmRating, "100"}}},
          {"Int Avg Port Diameter 0.5", {{slot::IntakePortDiameter, "0.5"}}},
          {"Intake Duration 160", {{slot::IntakeDuration, "160"}}},
          {"Max Lobe Lift 0.1", {{slot::IntakeLobeLift, "0.1"}}},
          {"Runner Taper 10", {{slot::IntakeRunnerTaper, "10"}}}};
}

// Six ranges by seven variants give 42 rows for each engine. No file is opened here, so one that
// cannot be loaded still gets its rows and shows up only in LoadRow.
std::vector<MatrixRow> TableRows(const std::vector<std::filesystem::path>& engines) {
  std::vector<MatrixRow> rows;
  for (const auto& file : engines)
    for (const RpmRange& range : TableRanges())
      for (const auto& [name, settings] : TableVariants())
        rows.push_back({file, range, name, settings});
  return rows;
}

namespace {

// Each engine of `engines` at `range` with each number setting it runs with
// at its lower and at its upper end; as shipped first where `shipped`.
std::vector<MatrixRow> EndRowsAt(const std::vector<std::filesystem::path>& engines,
                                 const std::filesystem::path& folder, const RpmRange& range,
                                 bool shipped) {
  std::vector<MatrixRow> rows;
  for (const auto& file : engines) {
    HeadlessCalculation loaded(folder);
    std::string problem;
    // Skips the engine before its "as shipped" row too.
    if (!loaded.LoadEngine(file, problem)) continue;
    if (shipped) rows.push_back({file, range, "as shipped", {}});
    ForEachNumberSettingOfTheRun(
        loaded.engine, loaded.prefs.MetricUnits(), loaded.folder, [&](int slot, const SpecHelp& h) {
          for (const double end :
               {static_cast<double>(h.min), static_cast<double>(h.UpperLimit())}) {
            // The same text goes into the name and into the slot, so the label shows exactly what
            // the run is given.
            const std::string text = PlainText(end, 7);
            rows.push_back({file, range, h.caption + " " + text, {{slot, text}}});
          }
        });
  }
  return rows;
}

}  // namespace

// The range is the outer loop, so each engine is loaded once more for every range. No "as shipped"
// rows are added; when the table is chosen as well, they come from TableRows.
std::vector<MatrixRow> EndRows(const std::vector<std::filesystem::path>& engines,
                               const std::vector<RpmRange>& ranges,
                               const std::filesystem::path& folder) {
  std::vector<MatrixRow> rows;
  for (const RpmRange& range : ranges) {
    const std::vector<MatrixRow> at = EndRowsAt(engines, folder, range, false);
    rows.insert(rows.end(), at.begin(), at.end());
  }
  return rows;
}

// Gives combinations of settings tied to certain engines. It looks through the shipped engines
// itself, so a choice of engines does not narrow it.
std::vector<MatrixRow> BrokenRows(const std::filesystem::path& folder) {
  // A text of "low" or "high" stands for that end of the setting's range.
  struct Broken {
    const char* engine;
    SlotTexts settings;
  };
  const Broken broken[] = {
      {"2.0L 16V EFI", {{slot::ExhaustSystemCfm, "low"}, {slot::CarbCfmRating, "low"}}},
      {"350 SB V8 Street", {{slot::ExhaustSystemCfm, "low"}, {slot::IntakeLobeLift, "low"}}},
      {"350 SB V8 Street", {{slot::ExhaustSystemCfm, "15"}}},
      {"2.0L 16V Turbo", {{slot::ExhaustValveTrainType + 1, "high"}}},
      {"2.0L 16V Turbo", {{slot::WastegateLimit, "high"}}},
  };
  std::vector<MatrixRow> rows;
  for (const Broken& b : broken) {
    for (const auto& file : ShippedEngines(folder)) {
      // Every shipped file whose name contains the text gets a row of its own.
      if (file.filename().string().find(b.engine) == std::string::npos) continue;
      HeadlessCalculation loaded(folder);
      std::string problem;
      if (!loaded.LoadEngine(file, problem)) continue;
      MatrixRow row{file, {1000, 20, 500}, "broken:", {}};
      // The walk sets the order of the settings and of their captions in the name, whatever their
      // order in the list above.
      ForEachNumberSettingOfTheRun(loaded.engine, loaded.prefs.MetricUnits(), loaded.folder,
                                   [&](int slot, const SpecHelp& h) {
                                     for (const auto& [at, typed] : b.settings) {
                                       if (at != slot) continue;
                                       const std::string text = typed == "low" ? PlainText(h.min, 7)
                                                                : typed == "high"
                                                                    ? PlainText(h.UpperLimit(), 7)
                                                                    : typed;
                                       row.variant += " " + h.caption + " " + text;
                                       row.settings.push_back({slot, text});
                                     }
                                   });
      // A setting the engine's run does not use is not met in the walk. The row is then left out,
      // as half a combination would be a different case under the same heading.
      if (row.settings.size() == b.settings.size()) rows.push_back(row);
    }
  }
  return rows;
}

std::vector<RpmRange> MarksRanges() {
  return {{0, 0, 0}, {500, 20, 500}, {1000, 20, 500}, {12000, 16, 500}};
}

// The same ends as EndRows, over MarksRanges and with each engine's "as shipped" row ahead of its
// ends in every range.
std::vector<MatrixRow> MarksRows(const std::vector<std::filesystem::path>& engines,
                                 const std::filesystem::path& folder) {
  std::vector<MatrixRow> rows;
  for (const RpmRange& range : MarksRanges()) {
    const std::vector<MatrixRow> at = EndRowsAt(engines, folder, range, true);
    rows.insert(rows.end(), at.begin(), at.end());
  }
  return rows;
}

// For a spark engine whose walk meets all four weather boxes this makes 7 days with one box at an
// end, 2 combined days and 12 fuels by 3 days: 45 days over 4 ranges, 180 rows. With a fuel of 12
// or above it is 7 + 2 + 4 * 3 = 21 days, 84 rows.
std::vector<MatrixRow> WeatherRows(const std::vector<std::filesystem::path>& engines,
                                   const std::filesystem::path& folder) {
  const int weather[] = {slot::BaroPressure, slot::IntakeAirTemp, slot::DewPoint, slot::Elevation};
  std::vector<MatrixRow> rows;
  for (const auto& file : engines) {
    HeadlessCalculation loaded(folder);
    std::string problem;
    if (!loaded.LoadEngine(file, problem)) continue;
    // The ends of the weather's boxes, as the editor's help gives them.
    EngineData custom = loaded.engine;
    // The limits are asked for in the weather mode the rows will run in, on a copy, so that
    // loaded.engine stays as its file gave it.
    custom.SpecStore[slot::WeatherMode] = "2";
    std::vector<std::pair<int, const SpecHelp*>> ends;
    std::vector<SpecHelp> helps;
    helps.reserve(std::size(weather));
    // Each match adds to both lists, so ends[i] belongs to helps[i]. The pointers are filled in
    // only after the walk, when helps has stopped growing and its elements can no longer move.
    ForEachNumberSettingOfTheRun(
        custom, loaded.prefs.MetricUnits(), loaded.folder, [&](int at, const SpecHelp& h) {
          if (std::find(std::begin(weather), std::end(weather), at) != std::end(weather))
            helps.push_back(h), ends.push_back({at, nullptr});
        });
    for (std::size_t i = 0; i < ends.size(); ++i) ends[i].second = &helps[i];
    // Gives an empty text for a box that the walk did not meet.
    const auto end = [&](int at, bool upper) -> std::string {
      for (const auto& [s, h] : ends)
        if (s == at) return PlainText(upper ? h->UpperLimit() : h->min, 7);
      return {};
    };
    // Names the mode and all four boxes, so no weather from the engine's file is left in a row.
    const SlotTexts standard = {{slot::WeatherMode, "2"},
                                {slot::BaroPressure, "29.92"},
                                {slot::IntakeAirTemp, "60"},
                                {slot::DewPoint, "0"},
                                {slot::Elevation, "0"}};
    // Replaces texts only for slots already in the standard day; any other slot in changes is
    // ignored. Changing the air to "100" keeps 29.92 and both zeros.
    const auto with = [&](SlotTexts changes) {
      SlotTexts texts = standard;
      for (const auto& [at, text] : changes)
        for (auto& t : texts)
          if (t.first == at) t.second = text;
      return texts;
    };
    std::vector<std::pair<std::string, SlotTexts>> days;
    for (const auto& [at, h] : ends)
      for (const bool upper : {false, true}) {
        const std::string text = end(at, upper);
        // A dew point above the air's is refused before a run: the wet
        // end goes with the hot day below.
        if (at == slot::DewPoint && upper) continue;
        days.push_back({h->caption + " " + text, with({{at, text}})});
      }
    const SlotTexts cold = with({{slot::IntakeAirTemp, end(slot::IntakeAirTemp, false)},
                                 {slot::DewPoint, end(slot::DewPoint, false)}});
    // The wettest air the hot day holds: the dew point at its upper end,
    // or a degree below the air where that is lower.
    const std::string hotAir = end(slot::IntakeAirTemp, true);
    const std::string wettest = end(slot::DewPoint, true);
    // The empty texts are caught first because std::stod throws on them. With an air end of 80 and
    // a dew point end of 90 the result is 79; with air at 120 it is 90.
    const std::string wet = hotAir.empty() || wettest.empty()
                                ? wettest
                                : PlainText(std::min(std::stod(hotAir) - 1, std::stod(wettest)), 7);
    const SlotTexts hot = with({{slot::IntakeAirTemp, hotAir}, {slot::DewPoint, wet}});
    days.push_back({"cold day", cold});
    days.push_back({"hot wet day", hot});
    // The fuels of the engine's kind: the spark engines' twelve, the
    // diesel's own kinds.
    const int fuel = static_cast<int>(std::lround(loaded.engine.Number(slot::FuelType)));
    std::vector<int> fuels;
    // A fuel of 13 gives 12 to 15, a fuel of 3 gives 0 to 11; the engine's own fuel is among them.
    for (int f = fuel >= 12 ? 12 : 0; f < (fuel >= 12 ? 16 : 12); ++f) fuels.push_back(f);
    for (const int f : fuels)
      for (const auto& [name, texts] : {std::pair<std::string, SlotTexts>{"standard day", with({})},
                                        std::pair<std::string, SlotTexts>{"cold day", cold},
                                        std::pair<std::string, SlotTexts>{"hot wet day", hot}}) {
        SlotTexts fueled = texts;
        fueled.push_back({slot::FuelType, std::to_string(f)});
        days.push_back({"fuel " + std::to_string(f) + ", " + name, fueled});
      }
    // Here the engine is the outer loop and the range comes inside it, the reverse of EndRows.
    for (const RpmRange& range : MarksRanges())
      for (const auto& [name, texts] : days) rows.push_back({file, range, name, texts});
  }
  return rows;
}

// Returns null when the engine cannot be loaded, and the reason is dropped, so the caller can only
// report the row.
std::unique_ptr<UserCalcHp> LoadRow(const MatrixRow& row, const std::filesystem::path& folder) {
  std::string problem;
  std::unique_ptr<UserCalcHp> calc = LoadUserEngine(row.engine, folder, problem);
  if (!calc) return nullptr;
  // Applied in order, so a later text for the same slot wins.
  for (const auto& [slot, text] : row.settings) calc->engine.SpecStore[slot] = text;
  // Taken after the settings and before the range: the settings then count as the file's own,
  // while the RPM range below still differs from what was opened.
  if (row.inFile) *calc->asOpened = calc->engine;
  if (row.range.start == 0) return calc;
  calc->engine.SpecStore[slot::StartRpm] = std::to_string(row.range.start);
  calc->engine.SpecStore[slot::RpmStepCount] = std::to_string(row.range.steps);
  calc->engine.SpecStore[slot::RpmStep] = std::to_string(row.range.step);
  return calc;
}

// Reads the option at argv[i] and, where it takes a value, moves i on to that value, so the
// caller's loop only steps past it. False means an unknown option, a missing value or one out of
// range.
bool ReadRowOption(int argc, char** argv, int& i, RowChoice& choice) {
  const std::string a = argv[i];
  const bool valued = i + 1 < argc;
  if (a == "--table") {
    choice.table = true;
  } else if (a == "--ends") {
    choice.ends = true;
  } else if (a == "--marks") {
    choice.marks = true;
  } else if (a == "--weather") {
    choice.weather = true;
  } else if (a == "--broken") {
    choice.broken = true;
  } else if (a == "--in-file") {
    choice.inFile = true;
  } else if (a == "--engine" && valued) {
    choice.engines.emplace_back(argv[++i]);
  } else if (a == "--range" && valued) {
    RpmRange r;
    // Start must be at least 1, so the engine's own range, marked by 0, cannot be asked for here.
    if (std::sscanf(argv[++i], "%d/%d/%d", &r.start, &r.steps, &r.step) != 3 || r.start < 1 ||
        r.steps < 1 || r.step < 1)
      return false;
    choice.ranges.push_back(r);
  } else if (a == "--variant" && valued) {
    choice.variants.emplace_back(argv[++i]);
  } else if (a == "--part" && valued) {
    // Part counts from 1 and may not pass parts, which keeps parts at 1 or more for the remainder
    // taken in ChosenRows. The numbers are stored before the check, so choice is not to be used
    // after a false.
    if (std::sscanf(argv[++i], "%d/%d", &choice.part, &choice.parts) != 2 || choice.part < 1 ||
        choice.part > choice.parts)
      return false;
  } else {
    return false;
  }
  return true;
}

std::vector<MatrixRow> ChosenRows(const RowChoice& choice, const std::filesystem::path& folder) {
  // With neither named, table and ends are both taken.
  const bool both = !choice.table && !choice.ends;
  std::vector<std::filesystem::path> engines;
  for (const auto& e : ShippedEngines(folder))
    if (HoldsAny(e.filename().string(), choice.engines)) engines.push_back(e);
  std::vector<MatrixRow> all;
  // Only one of these sets is built, the first that applies: weather, marks, broken, then the
  // table. The ends are added after the table, or stand alone, and never join the first three.
  if (choice.weather) {
    all = WeatherRows(engines, folder);
  } else if (choice.marks) {
    all = MarksRows(engines, folder);
  } else if (choice.broken) {
    all = BrokenRows(folder);
  } else if (choice.table || both) {
    all = TableRows(engines);
  }
  if (!choice.marks && !choice.weather && !choice.broken && (choice.ends || both)) {
    const std::vector<MatrixRow> e = EndRows(engines, EndsRanges(), folder);
    all.insert(all.end(), e.begin(), e.end());
  }
  std::vector<MatrixRow> rows;
  // The part is taken by position in the whole list, before the filters: part 2 of 3 holds rows 1,
  // 4, 7 and so on, counted from 0. The parts therefore never overlap and together hold every row,
  // but a filter can leave them uneven or one of them empty.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (static_cast<int>(i % static_cast<std::size_t>(choice.parts)) == choice.part - 1 &&
        HoldsAny(all[i].variant, choice.variants) && OverAny(all[i].range, choice.ranges)) {
      rows.push_back(all[i]);
      rows.back().inFile = choice.inFile;
    }
  return rows;
}

}  // namespace vm::bench
