// Every setting at its editor's lowest and highest value and one step
// inside each, on the shipped engines: the user who typed a value the
// editor accepts is either stopped by the check before the run, or gets
// results whose notes say what failed. A setting is named as the cause only
// where a trial after the run moved it in and mended the point; a table of
// figures no engine can give shown as normal, or advice to lower an RPM
// range where no RPM of it gives power, tells the user nothing true.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/sim/run/whole_run_fixture.h"
#include "engine/manifold_types.h"
#include "engine/spec_help_file.h"
#include "engine/spec_kinds.h"
#include "engine/spec_slots.h"
#include "filelib/combo_list.h"
#include "platform/number_forms.h"
#include "results/result_notes.h"
#include "sim/checks/input_check.h"
#include "sim/checks/unasked_check.h"
#include "sim/run/driver/cure_trials.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"
#include "sim/table/settings_at_limits.h"
#include "sim/table/tried_cures.h"
#include "support/go_on_prompter.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// What the user saw of one calculation: the check's and the run's messages,
// the notes, and whether the table holds a point no engine can give.
struct Seen {
  bool refused = false;
  std::string checkMessage;  // the last the check showed
  std::vector<std::string> runMessages;
  std::string notes;
  bool impossible = false;
  bool failed = false;
  bool noPowerAnywhere = false;  // no RPM of the range gives power and physical figures
  bool lowestWorst = false;      // the lowest RPM's torque is the least
};

class EditorLimitsRun : public WholeRunTest {
 protected:
  // The engine as loaded, its RPM range cut to its first and last RPM,
  // `settings` written over it, checked and run as the user would.
  // With `tryCures` the cure of RPMs that failed is tried as Calc HP tries
  // it; without, nothing is tried, as for a test put back from its file.
  Seen CheckAndRun(const std::string& file,
                   const std::vector<std::pair<int, std::string>>& settings,
                   bool wholeRange = false, bool tryCures = false) {
    Seen seen;
    calc = std::make_unique<HeadlessCalculation>(home.path());
    std::string problem;
    const fs::path path = fs::path(file).is_absolute() ? fs::path(file)
                          : file == "CURENGPR.QRV"
                              ? home.Resolve(file)
                              : home.Resolve("Example Total Engine Files") / file;
    EXPECT_TRUE(calc->LoadEngine(path, problem)) << file << ": " << problem;
    EngineData& e = calc->engine;
    if (!wholeRange) {
      const double start = e.Number(slot::StartRpm);
      const double last = start + (e.Number(slot::RpmStepCount) - 1) * e.Number(slot::RpmStep);
      e.SpecStore[slot::RpmStepCount] = "2";
      e.SpecStore[slot::RpmStep] = PlainText(std::min(2000.0, last - start));
      // Fewer cycles a point: the check reads no preference but the units.
      calc->prefs.Prefs[kPrefCalcRepeatability] = 0;
    }
    for (const auto& [slot, text] : settings) e.SpecStore[slot] = text;

    GoOnPrompter user;
    ScopedPrompter scope(user);
    AcceptedWarnings accepted;
    CalcErrorLog log;
    CheckInputSpecs({e, calc->shell, accepted, log, home.path(), calc->prefs.MetricUnits()});
    if (!user.shown.empty()) seen.checkMessage = user.shown.back().text;
    if (calc->shell.InputErrorFlag == 1) {
      seen.refused = true;
      return seen;
    }
    const std::size_t fromCheck = user.shown.size();
    calc->Run();
    for (std::size_t i = fromCheck; i < user.shown.size(); ++i)
      seen.runMessages.push_back(user.shown[i].text);
    RunResults& r = *calc->results;
    if (tryCures) {
      SilentRunHost host;
      const bool metric = calc->prefs.MetricUnits();
      r.Cures = TryCures(
          r, e, nullptr, calc->prefs, calc->folder,
          [&accepted, metric, this](EngineData& trial) {
            return CheckTrialEngine(trial, accepted, metric, home.path());
          },
          [](DuctMeshes& ducts, CalcErrorLog& log) {
            return std::unique_ptr<CycleModels>(std::make_unique<RealCycleModels>(ducts, log));
          },
          host);
    }
    seen.noPowerAnywhere = seen.lowestWorst = r.RpmPointCount > 0;
    for (int p = 1; p <= r.RpmPointCount; ++p) {
      const bool impossible = PointImpossible(r, BoundsOf(e), p);
      const double torque = ResultCellNumber(r, p, row::TorqueRow);
      seen.impossible |= impossible;
      seen.noPowerAnywhere &= !(torque > 0 && !impossible);
      seen.lowestWorst &= torque >= ResultCellNumber(r, 1, row::TorqueRow);
    }
    // An unusable cam file is told by its own message as the run starts.
    seen.failed = r.Status.Failed() && r.Status.failure != RunFailure::UnusableCamOrFlowTable;
    const int injected = IsInjectedManifold(static_cast<int>(e.Number(slot::ManifoldType))) ? 1 : 0;
    seen.notes = BuildResultNotes(r, e, calc->prefs, 0, injected).NotesText;
    return seen;
  }
};

// Engines from the field, each with a value its editor accepted: the
// intake duration at 400 degrees gave bare "Error Line" questions and
// torques to -84,254 lb-ft; the turbo's wastegate at 0.05 psi ended the run
// after one point with an empty table and no word. The duration is still
// accepted: each error is asked, opening with where it failed, and the
// notes name the duration as the cure the runs after it found; a wastegate
// below 0.1 psi, where the turbine finds no balance, the editor and the
// check no longer take.
TEST_F(EditorLimitsRun, TheFieldEnginesNameTheSettingResponsible) {
  const fs::path damaged = fs::path(VELMORA_FIXTURE_DIR) / "damaged";
  const std::string duration = "Intake Duration";
  const Seen seen = CheckAndRun((damaged / "intake-duration-400.QRV").string(), {}, true, true);
  ASSERT_FALSE(seen.refused) << seen.checkMessage;
  EXPECT_GT(seen.runMessages.size(), 1u);
  for (const std::string& m : seen.runMessages) {
    EXPECT_EQ(m.rfind("At ", 0), 0u) << m;
    EXPECT_EQ(m.find(duration), std::string::npos) << m;
  }
  EXPECT_TRUE(seen.impossible);
  const CureTrials& cures = calc->results->Cures;
  ASSERT_TRUE(cures.setting.has_value()) << seen.notes;
  EXPECT_EQ(cures.setting->slot, slot::IntakeDuration);
  EXPECT_EQ(cures.setting->window, "Cam/Valve Train Specs");
  EXPECT_NE(seen.notes.find(CureSentence(cures)), std::string::npos) << seen.notes;

  const Seen wastegate =
      CheckAndRun((damaged / "wastegate-005psi-2.0L-turbo.QRV").string(), {}, true);
  EXPECT_TRUE(wastegate.refused);
  EXPECT_EQ(wastegate.checkMessage.rfind("The setting Wastegate Limit, PSI in the Turbocharger "
                                         "Menu is '0.05'.  It must lie between .1 and 100.",
                                         0),
            0u)
      << wastegate.checkMessage;
  // At the least the editor takes the turbocharger still balances, at every
  // point of the range.
  const Seen least = CheckAndRun((damaged / "wastegate-005psi-2.0L-turbo.QRV").string(),
                                 {{slot::WastegateLimit, ".1"}}, true);
  ASSERT_FALSE(least.refused) << least.checkMessage;
  EXPECT_FALSE(least.failed);
  EXPECT_FALSE(least.impossible);
}

// A range ending above the highest starting RPM the editors take runs:
// the shipped V8 from 15,000 rpm in 20 steps of 500. Where the engine can
// not follow up there, the run and the notes say so in words; no table
// stands without them.
TEST_F(EditorLimitsRun, TheCurrentEngineRunsToTwentyFourThousandFiveHundredRpm) {
  const Seen seen = CheckAndRun(
      "CURENGPR.QRV",
      {{slot::StartRpm, "15000"}, {slot::RpmStepCount, "20"}, {slot::RpmStep, "500"}}, true);
  ASSERT_FALSE(seen.refused) << seen.checkMessage;
  EXPECT_EQ(seen.checkMessage, "");
  const RunResults& r = *calc->results;
  // Every point, each at its own RPM.
  EXPECT_EQ(r.RpmPointCount, 20);
  EXPECT_EQ(ResultCellNumber(r, 20, row::RpmRow), 24500);
  // The run says in words where the engine can not follow it: no message
  // gives only the line the calculation failed on.
  for (const std::string& m : seen.runMessages) {
    EXPECT_NE(m.rfind("Error Line:", 0), 0u) << m;
    EXPECT_NE(m.find("can not follow the engine at this RPM"), std::string::npos) << m;
  }
  if (seen.impossible) {
    EXPECT_NE(seen.notes.find("not physical"), std::string::npos) << seen.notes;
  }
  if (seen.noPowerAnywhere || seen.failed) {
    EXPECT_NE(seen.notes.find("no brake power"), std::string::npos) << seen.notes;
  }
}

// A flow table's test pressure outside the pressures benches usually test
// at is the user's own reading, not a fault: on either side the check lets
// it pass without a word and the run goes through every point of its range
// with figures.
TEST_F(EditorLimitsRun, AnUnusualFlowTablePressureRunsEveryPointWithoutAQuestion) {
  for (int side : {0, 1}) {
    for (const char* pressure : {"1", "4.99", "100.01", "280"}) {
      SCOPED_TRACE(std::string(side == 0 ? "intake " : "exhaust ") + pressure);
      const Seen seen =
          CheckAndRun("CURENGPR.QRV", {{slot::IntakeUseSingleFlowCoef + side, "0"},
                                       {slot::IntakeFlowTestPressure + side, pressure}});
      ASSERT_FALSE(seen.refused) << seen.checkMessage;
      EXPECT_EQ(seen.checkMessage, "");
      EXPECT_FALSE(seen.failed);
      const RunResults& r = *calc->results;
      ASSERT_EQ(r.RpmPointCount, 2);
      for (int p = 1; p <= r.RpmPointCount; ++p)
        EXPECT_TRUE(std::isfinite(ResultCellNumber(r, p, row::TorqueRow))) << p;
    }
  }
}

struct MenuCase {
  const char* engine;
  int menu;
  // Switched on for the sweep where the engine leaves the menu unread.
  std::vector<std::pair<int, std::string>> switchedOn;
  bool upper = false;  // the upper end and the step inside it, else the lower
};

class EveryEditorLimit : public EditorLimitsRun, public ::testing::WithParamInterface<MenuCase> {};

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers look for memory faults, not for unnamed settings: there
// each model's code is walked once, the shared menus on the first engine
// and each supercharger on its own engine, at the ends alone, as they run
// several times slower.
constexpr bool kSharedMenusOnEveryEngine = false;
constexpr bool kStepsInside = false;
#else
constexpr bool kSharedMenusOnEveryEngine = true;
constexpr bool kStepsInside = true;
#endif

// The values swept on one side of a setting's range: its end, and a
// hundredth of the range inside it (a whole one for whole numbers and list
// positions), where a model that fails at the end most often fails too.
std::vector<double> SideValues(const SpecHelp& h, int menu, int item, int slot, bool upper,
                               const std::filesystem::path& folder) {
  double low = h.min, high = h.UpperLimit();
  double step = h.wholeNumbers ? 1 : (high - low) / 100;
  if (SpecKinds[slot] == kKindChoiceList) {
    const auto count = ComboChoiceCount(menu, item, folder);
    low = 0;
    high = count ? *count - 1.0 : std::floor(h.UpperLimit());
    step = 1;
  }
  std::vector<double> values = {upper ? high : low};
  const double inside = upper ? high - step : low + step;
  // A range of three values or fewer has its ends alone.
  if (kStepsInside && (upper ? inside > low + step : inside < high - step))
    values.push_back(inside);
  return values;
}

TEST_P(EveryEditorLimit, EndsInTheCheckOrInASentenceNamingTheSetting) {
  const MenuCase& c = GetParam();
  const auto help = ReadSpecHelpFile(c.menu, false, home.path());
  ASSERT_TRUE(help);
  int values = 0;
  for (int item = 0; item < SectionStart[c.menu + 1] - SectionStart[c.menu] &&
                     item < static_cast<int>(help->size());
       ++item) {
    const int slot = SectionStart[c.menu] + item;
    const SpecHelp& h = (*help)[static_cast<std::size_t>(item)];
    if (h.max > 1e8) continue;  // a file name
    for (const double value : SideValues(h, c.menu, item, slot, c.upper, home.path())) {
      const std::string text = PlainText(static_cast<double>(static_cast<float>(value)), 7);
      auto settings = c.switchedOn;
      settings.emplace_back(slot, text);
      SCOPED_TRACE(h.caption + " = " + text);
      ++values;
      const Seen seen = CheckAndRun(c.engine, settings);
      if (seen.refused) continue;
      const std::string named = h.caption + " (" + text + ")";
      // Nothing was tried: no question and no note puts the failure down
      // to the setting, however near its end it stands.
      for (const std::string& m : seen.runMessages) {
        if (m.find("Select Yes to try to continue") == std::string::npos) continue;
        EXPECT_EQ(m.find(named), std::string::npos) << "a question naming an untried cause: " << m;
      }
      EXPECT_EQ(seen.notes.find(named), std::string::npos)
          << "notes naming an untried cause: " << seen.notes;
      if (seen.impossible || seen.failed || seen.noPowerAnywhere) {
        EXPECT_FALSE(seen.notes.empty()) << "a failed table without a note";
      }
      if (seen.noPowerAnywhere || seen.lowestWorst) {
        EXPECT_EQ(seen.notes.find("lower the RPM range"), std::string::npos)
            << "a lower range that gives no power: " << seen.notes;
      }
    }
  }
  EXPECT_GT(values, 0);
}

std::vector<MenuCase> MenuCases() {
  const std::vector<std::pair<int, std::string>> none;
  std::vector<MenuCase> cases;
  // Every shipped engine: unsupercharged, turbo, centrifugal, roots,
  // injected and a diesel.
  const struct {
    const char* engine;
    int supercharger;
  } engines[] = {{"CURENGPR.QRV", 0},
                 {"2.0L 16V Turbo.QRV", kTurbocharger},
                 {"383 SB V8 Centrifugal SC.QRV", kCentrifugalSupercharger},
                 {"454 BB V8 Roots Blown.QRV", kRootsSupercharger},
                 {"5.9L I6 Turbo Diesel.QRV", kTurbocharger},
                 {"2.0L 16V EFI.QRV", 0},
                 {"350 SB V8 Street.QRV", 0}};
  for (const bool upper : {false, true}) {
    bool first = true;
    for (const auto& e : engines) {
      // The fuel delivery menu as the engine has it: where its calculation
      // is off the run still reads the carburettor's settings.
      if (kSharedMenusOnEveryEngine || first)
        for (int menu : {kShortBlock, kHead, kIntake, kFuelDelivery, kExhaust, kCamValveTrain,
                         kCalcConditions})
          cases.push_back({e.engine, menu, none, upper});
      first = false;
      if (e.supercharger != 0) cases.push_back({e.engine, e.supercharger, none, upper});
    }
    // The menus the shipped engines leave unread, each once.
    cases.push_back({"CURENGPR.QRV", kFuelDelivery, {{slot::FuelCalcOff, "0"}}, upper});
    cases.push_back(
        {"CURENGPR.QRV", kValveTrainDynamics, {{slot::CalcValveTrainDynamics, "1"}}, upper});
    cases.push_back({"CURENGPR.QRV", kNitrousOxide, {{slot::NitrousOff, "0"}}, upper});
    cases.push_back({"2.0L 16V Turbo.QRV", kSparkCurve, {{slot::SparkMode, "1"}}, upper});
  }
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<MenuCase>& info) {
  std::string name = info.param.engine;
  name = name.substr(0, name.find(".QRV")) + "_menu" + std::to_string(info.param.menu) +
         (info.param.switchedOn.empty() ? "" : "_switchedOn") +
         (info.param.upper ? "_upper" : "_lower");
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(ShippedEngines, EveryEditorLimit, ::testing::ValuesIn(MenuCases()),
                         CaseName);

}  // namespace
}  // namespace vm::testing
