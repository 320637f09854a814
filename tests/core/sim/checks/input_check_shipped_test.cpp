// The engines that ship with the program pass the whole input check
// without a single message, and the shipped help files name the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/sim/checks/shipped_engine_check.h"
#include "engine/notice_codes.h"
#include "engine/spec_slots.h"
#include "filelib/engine_file.h"
#include "filelib/old_file_import.h"
#include "filelib/open_engine_file.h"
#include "platform/trim_blanks.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

TEST_F(ShippedInputCheckTest, TheCurrentEnginePasses) {
  ASSERT_TRUE(fs::exists(home.Resolve(kCurrentEngineFile)));
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  CheckPasses(kCurrentEngineFile);
  // Its chain settings pick specs the shipped chain list holds.
  engine.SpecStore[slot::ChainOff] = "0";
  CheckPasses(kCurrentEngineFile);
}

// A damaged current engine stopped before a run with its message:
// supercharger type 90 (a run gave one point and an empty table).
TEST_F(ShippedInputCheckTest, ADamagedCurrentEngineIsStoppedWithItsMessage) {
  fs::copy_file(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "supercharger-type-90.QRV",
                home.Resolve(kCurrentEngineFile), fs::copy_options::overwrite_existing);
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  prompter.shown.clear();
  CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits()});
  EXPECT_EQ(shell.InputErrorFlag, 1);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "The setting Type of Supercharger in the Supercharger Menu is '90'.  It must lie "
            "between 0 and 4.  Please correct this problem before trying to Calculate "
            "Performance.\r\rCalculations can not continue.");
}

// The intake test pressure typed 280 for 28.0 is a pressure a bench may
// run at: the check before a run asks nothing about it and the run starts,
// as it does for the same engine at 28.
TEST_F(ShippedInputCheckTest, TheCurrentEngineRunsAtATestPressureOf280WithoutAQuestion) {
  fs::copy_file(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "flow-test-pressure-280.QRV",
                home.Resolve(kCurrentEngineFile), fs::copy_options::overwrite_existing);
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  ASSERT_EQ(TrimBlanks(engine.SpecStore[slot::IntakeFlowTestPressure]), "280");
  for (const char* pressure : {"280", "28"}) {
    SCOPED_TRACE(pressure);
    engine.SpecStore[slot::IntakeFlowTestPressure] = pressure;
    accepted = AcceptedWarnings{};
    prompter.shown.clear();
    prompter.answers = {Answer::No};
    CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits()});
    EXPECT_EQ(shell.InputErrorFlag, 0);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text;
  }
}

// A standard-edition engine keeps its crank design as it was typed, and
// its import copies it: "2.5" runs the crank the run rounds it to, which
// the short block editor shows.
TEST_F(ShippedInputCheckTest, AStandardEditionEngineImportedOverTheCurrentOnePassesItsCrank) {
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  const std::string library = "Users Total Engine Files";
  fs::create_directories(home.Resolve(library));
  fs::copy_file(fs::path(VELMORA_FIXTURE_DIR) / "stdfiles" / "STD32P.20T",
                home.Resolve(library) / "STD32P.20T");
  // Opened from the library as the user opens it, with the program's
  // importer of other layouts.
  hooks.ImportOldEngineFile = ImportOldEngineFile;
  shell.CurrentComponent = kTotalEngine;
  shell.ComponentTitle = ComponentKindTitle(kTotalEngine);
  shell.LibraryFolder = library;
  shell.ChosenPath = "STD32P.20T";
  prompter.shown.clear();
  int mode = kOpenLoad;
  OpenEngineFile(mode, FileLibraryContext{engine, shell, prefs, hooks, home.path()});
  ASSERT_EQ(shell.OpenFailedFlag, 0) << (prompter.shown.empty() ? "" : prompter.shown.back().text);
  ASSERT_EQ(engine.SpecStore[slot::CrankDesign], "2.5");
  // The short block and the head pass; the scan's first finding is the
  // file's own, in the intake: its runner flow number converts to a
  // coefficient of 0.
  const std::string message = CheckMessage();
  EXPECT_EQ(message.find("Crank Design"), std::string::npos) << message;
  EXPECT_EQ(
      message.rfind("The setting Runner Flow Coef in the Intake Menu is either Blank or '0'.", 0),
      0u)
      << message;
  EXPECT_EQ(engine.SpecStore[slot::CrankDesign], "2.5");
}

// The RPM range is held setting by setting: the shipped engine run from
// 15,000 rpm in 20 steps of 500 (to 24,500) is not stopped.
TEST_F(ShippedInputCheckTest, TheCurrentEngineRunsARangeEndingAboveTheHighestStart) {
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  engine.SpecStore[slot::StartRpm] = "15000";
  engine.SpecStore[slot::RpmStepCount] = "20";
  engine.SpecStore[slot::RpmStep] = "500";
  CheckPasses(kCurrentEngineFile);
}

TEST_F(ShippedInputCheckTest, EveryExampleEnginePasses) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(home.Resolve("Example Total Engine Files"))) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    Load("Example Total Engine Files", name, kOpenLoad);
    CheckPasses(name);
    ++count;
  }
  EXPECT_GE(count, 1);
}

// Values a hand-edited or damaged file may carry: each is refused before the
// run, naming its menu, its caption and the limits of its help file.
TEST_F(ShippedInputCheckTest, ImpossibleValuesAreRefusedWithTheirLimits) {
  struct Case {
    int slot;
    const char* value;
    const char* said;
  };
  const Case cases[] = {
      {slot::IntakeRunnerLength, "-1", "in the Intake Menu is '-1'.  It must lie between"},
      {slot::RpmStepCount, "-1",
       "in the Calculation Conditions Menu is '-1'.  It must lie between"},
      {slot::CylinderCount, "1e9",
       "# of Cylinders in the Short Block Menu is '1e9'.  It must lie "
       "between 1 and 16."},
      {slot::IntakeCenterline, "-1", "in the Cam/Valve Train Menu is '-1'.  It must lie between"},
      {slot::Bore, "1e30",
       "Bore, in in the Short Block Menu is '1e30'.  It must lie between 1.5 "
       "and 8."},
      // Menu choices the scan passes over still hold one of their choices.
      {slot::SuperchargerType, "5",
       "The setting Type of Supercharger in the Supercharger Menu is '5'.  It must lie between 0 "
       "and 4."},
      {slot::SuperchargerType, "-1", "Type of Supercharger in the Supercharger Menu is '-1'."},
      {slot::SuperchargerType, "1e9", "Type of Supercharger in the Supercharger Menu is '1e9'."},
      {slot::CollectorModel, "1e9",
       "The setting Collector Specs in the Exhaust Menu is '1e9'.  It must lie between 0 and 2."},
      {slot::OpenHeaders, "7", "The setting Open Headers in the Exhaust Menu is '7'."},
      {slot::HeadMaterial, "1e9", "in the Heads Menu is '1e9'.  It must lie between 0 and"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.value);
    Load("", kCurrentEngineFile, kOpenCurrentEngine);
    engine.SpecStore[test.slot] = test.value;
    prompter.shown.clear();
    CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits()});
    EXPECT_EQ(shell.InputErrorFlag, 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find(test.said), std::string::npos) << prompter.shown[0].text;
    EXPECT_NE(prompter.shown[0].text.find("Calculations can not continue."), std::string::npos);
  }
}

// The carburettor's set-up reads the power valve's list position on every
// engine, its fuel delivery calculated or not: the shipped diesel, which
// leaves the menu unread, failed its run on a position of a billion.
TEST_F(ShippedInputCheckTest, APowerValveOutsideItsListIsRefusedOnEveryEngine) {
  std::vector<std::pair<std::string, std::string>> engines = {{"", kCurrentEngineFile}};
  for (const auto& entry : fs::directory_iterator(home.Resolve("Example Total Engine Files")))
    engines.emplace_back("Example Total Engine Files", entry.path().filename().string());
  for (const auto& [library, name] : engines) {
    SCOPED_TRACE(name);
    Load(library, name, library.empty() ? kOpenCurrentEngine : kOpenLoad);
    engine.SpecStore[slot::PowerValve] = "1e9";
    prompter.shown.clear();
    CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits()});
    EXPECT_EQ(shell.InputErrorFlag, 1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_NE(prompter.shown[0].text.find("The setting Power Valve in the Fuel Delivery Menu is "
                                          "'1e9'.  It must lie between 0 and"),
              std::string::npos)
        << prompter.shown[0].text;
  }
  EXPECT_GE(engines.size(), 7u);
}

// A four-valve engine has the intake note at its first check and the
// exhaust note at its second, each beside the check and once for the file
// after the user has closed it; a two-valve engine has none.
TEST_F(ShippedInputCheckTest, FourValveEnginesHaveTheirNotesOncePerFile) {
  struct Case {
    const char* name;
    std::vector<int> noticesByCheck;  // one entry a check, 0 for none
  };
  const Case cases[] = {
      {"2.0L 16V EFI.QRV", {kNoticeFourValveIntake, kNoticeFourValveExhaust, 0}},
      {"2.0L 16V Turbo.QRV", {kNoticeFourValveIntake, kNoticeFourValveExhaust, 0}},
      {"350 SB V8 Street.QRV", {0, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Load("Example Total Engine Files", test.name, kOpenLoad);
    for (int expected : test.noticesByCheck) {
      std::vector<int> opened;
      prompter.shown.clear();
      CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits(),
                       [&](int code, const std::function<void()>& closed) {
                         opened.push_back(code);
                         closed();
                       }});
      EXPECT_EQ(opened, expected ? std::vector<int>{expected} : std::vector<int>{});
      // The note informs; it asks nothing and stops nothing.
      EXPECT_TRUE(prompter.shown.empty());
      EXPECT_EQ(shell.InputErrorFlag, 0);
    }
  }
  // Another engine file with such a head has its own notes.
  Load("Example Total Engine Files", "2.0L 16V EFI.QRV", kOpenLoad);
  engine.ComponentFileNames[kTotalEngine] = "My 16V.QRV";
  std::vector<int> opened;
  CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits(),
                   [&](int code, const std::function<void()>&) { opened.push_back(code); }});
  EXPECT_EQ(opened, std::vector<int>{kNoticeFourValveIntake});
}

// A note the user has not closed yet (it went with the run, or is still
// open) comes again with the next check; closed after the engine file was
// renamed, it counts for the file it was shown for.
TEST_F(ShippedInputCheckTest, AFourValveNoteCountsAsShownOnlyOnceClosed) {
  Load("Example Total Engine Files", "2.0L 16V EFI.QRV", kOpenLoad);
  std::vector<int> opened;
  std::vector<std::function<void()>> closers;
  auto check = [&] {
    CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits(),
                     [&](int code, std::function<void()> closed) {
                       opened.push_back(code);
                       closers.push_back(std::move(closed));
                     }});
  };
  check();
  check();
  EXPECT_EQ(opened, (std::vector<int>{kNoticeFourValveIntake, kNoticeFourValveIntake}));
  const std::string shownFor = engine.ComponentFileNames[kTotalEngine];
  engine.ComponentFileNames[kTotalEngine] = "Renamed 16V.QRV";
  closers.back()();
  check();
  EXPECT_EQ(opened.back(), kNoticeFourValveIntake);  // the renamed file has not had it
  engine.ComponentFileNames[kTotalEngine] = shownFor;
  check();
  EXPECT_EQ(opened.back(), kNoticeFourValveExhaust);
}

TEST_F(ShippedInputCheckTest, TheShippedHelpFilesNameTheBore) {
  Load("", kCurrentEngineFile, kOpenCurrentEngine);
  engine.SpecStore[slot::Bore] = "";
  for (bool metric : {false, true}) {
    prompter.shown.clear();
    CheckInputSpecs({engine, shell, accepted, log, home.path(), metric});
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text.find(std::string("The setting Bore, ") +
                                          (metric ? "mm" : "in") + " in the Short Block Menu"),
              0u)
        << prompter.shown[0].text;
  }
}

}  // namespace
}  // namespace vm::testing
