// Runs on a cold day, made as the user makes them (custom weather at the
// cold end of the editors' ranges, the fuel chosen), show every figure as
// it is: a charge colder than about -17 deg F turns the knock index below
// 0, which is the index's own formula and no sign of a broken run. No
// point, peak or cell is marked, the notes tell no one to distrust the
// figures and name no weather to cure them, and the test saved after the
// run opens from the test library as plain.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/sim/run/user_calc.h"
#include "core/sim/run/whole_run_fixture.h"
#include "engine/spec_slots.h"
#include "graphs/test_browser.h"
#include "results/save_test_flow.h"
#include "results/test_library.h"
#include "sim/table/cure_trial.h"
#include "sim/table/result_rows.h"
#include "support/hang_guard.h"

namespace vm::testing {
namespace {

constexpr char kSavedFolder[] = "RUNS";
constexpr char kSavedName[] = "COLDDAY";

using Settings = std::vector<std::pair<int, const char*>>;

// Custom weather: a standard barometer, the inlet air at `air` deg F and
// the dew point at the editor's lowest.
Settings Weather(const char* air) {
  return {{slot::WeatherMode, "2"},
          {slot::BaroPressure, "29.92"},
          {slot::IntakeAirTemp, air},
          {slot::DewPoint, "-60"}};
}

Settings With(Settings settings, int slot, const char* value) {
  settings.push_back({slot, value});
  return settings;
}

bool AnyCellMarked(const ResultsView& view) {
  return std::any_of(view.NotPhysicalCells.begin(), view.NotPhysicalCells.end(),
                     [](const auto& rows) { return rows.any(); });
}

bool Says(const std::string& text, const char* words) {
  return text.find(words) != std::string::npos;
}

class ColdDayRun : public WholeRunTest {
 protected:
  ColdDayRun() { std::filesystem::create_directories(LibraryPath(home.path()) / kSavedFolder); }

  void ExpectPlain(const UserCalc& run) {
    const ResultNotes& notes = run.view.Notes;
    EXPECT_TRUE(run.view.NotPhysicalPoints.none()) << notes.NotesText;
    EXPECT_FALSE(AnyCellMarked(run.view)) << notes.NotesText;
    EXPECT_FALSE(run.view.Peaks.PeakTorqueNotPhysical || run.view.Peaks.PeakPowerNotPhysical ||
                 run.view.Peaks.AvgTorqueNotPhysical || run.view.Peaks.AvgPowerNotPhysical);
    EXPECT_FALSE(Says(notes.NotesSummary, "not physical")) << notes.NotesSummary;
    EXPECT_FALSE(Says(notes.NotesText, "do not trust")) << notes.NotesText;
    EXPECT_FALSE(Says(notes.NotesText, "calculate again")) << notes.NotesText;
    EXPECT_FALSE(Says(notes.NotesText, "Intake Air Temp")) << notes.NotesText;
  }
};

TEST_F(ColdDayRun, AColdChargesKnockIndexBelowZeroLeavesEveryFigurePlain) {
  const struct {
    const char* what;
    const char* engine;
    const char* start;
    const char* points;
    const char* step;
    Settings settings;
    bool knockBelowZero;  // the run shows an index below 0 somewhere
  } cases[] = {
      {"the 350 at -40 deg F", "350 SB V8 Street.QRV", "2500", "9", "500", Weather("-40"), true},
      {"the 350 on methanol at 0 deg F", "350 SB V8 Street.QRV", "2500", "9", "500",
       With(Weather("0"), slot::FuelType, "1"), true},
      {"the 2.0 litre EFI on methanol at -40 deg F", "2.0L 16V EFI.QRV", "2000", "10", "500",
       With(Weather("-40"), slot::FuelType, "1"), true},
      {"the 454 on rich methanol at -40 deg F", "454 BB V8 Roots Blown.QRV", "2500", "8", "500",
       With(Weather("-40"), slot::FuelType, "4"), false},
      // The same engine on an ordinary day: its index above 0.
      {"the 350 at 60 deg F", "350 SB V8 Street.QRV", "2500", "9", "500", Weather("60"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessCalculation& loaded = Load(c.engine, c.start, c.points, c.step);
    for (const auto& [slot, value] : c.settings) loaded.engine.SpecStore[slot] = value;
    auto run = std::make_unique<UserCalc>();
    run->folder = home.path();
    run->engine = loaded.engine;
    run->prefs = loaded.prefs;
    run->asOpened = std::make_unique<EngineData>(loaded.engine);
    prompter.answers.assign(200, Answer::Yes);
    ASSERT_EQ(EndsBeforeHangGuard("Calc HP", [&] { return run->Run(); }), CalcHpOutcome::Shown);
    bool belowZero = false;
    for (int p = 1; p <= run->results->RpmPointCount; ++p)
      belowZero = belowZero || std::stod(run->results->ResultsTable[static_cast<std::size_t>(
                                   p)][static_cast<std::size_t>(row::KnockIndexRow)]) < 0;
    if (c.knockBelowZero) {
      EXPECT_TRUE(belowZero);
    }
    ExpectPlain(*run);

    // Saved, then put back from the test library: judged again, as plain.
    // So is the test as a release that struck these points kept it, with
    // the weather cure it told beside it: the points are judged again as
    // they open, and a cure of nothing not physical is told of none.
    for (const bool curedBefore : {false, true}) {
      SCOPED_TRACE(curedBefore ? "kept with a weather cure" : "as run");
      if (curedBefore) {
        CureTrials& cures = run->results->Cures;
        cures.made = true;
        cures.settingRuns = 1;
        cures.setting = SettingCure{slot::IntakeAirTemp, "Intake Air Temp, deg F",
                                    "Calculate Performance Conditions", "-40", "7.5"};
        cures.setting->points = cures.setting->withPower = 9;
        cures.setting->failed = cures.setting->mended = 5;
      }
      SaveAsTheWindowDoes(*run, prompter, kSavedFolder, kSavedName);
      prompter.answers.assign(4, Answer::No);
      auto back = std::make_unique<UserCalc>();
      back->folder = run->folder;
      back->engine = run->engine;
      back->shell = run->shell;
      back->prefs = run->prefs;
      back->config = run->config;
      back->names = run->names;
      ASSERT_TRUE(RetrieveBrowsedTest(back->Context(),
                                      {kSavedFolder, std::string(kSavedName) + ".DAT"}, false));
      ExpectPlain(*back);
    }
  }
}

}  // namespace
}  // namespace vm::testing
