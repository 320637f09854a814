// Around a flow-bench import: the library browser's button, finding the
// flow-bench program, and opening the fixture's tests, refused or imported.
#include "examples/flow_bench_open.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// Takes the steps around an import in the user's order: the browser's button, the search for the
// program's folder, and the opening of a test. The committed flow-bench folder is copied to the
// default place under a temporary home, so the search can succeed without touching a real one.
// Questions go to the scripted prompter, which answers from its answers list and records in shown
// what the user would have seen. The engine, the options and the saveWarned mark live in the test
// object and carry over from one call to the next within a test.
class FlowBenchOpenTest : public ::testing::Test {
 protected:
  FlowBenchOpenTest() {
    // Both levels below home are new, and fs::copy does not create missing parent folders.
    fs::create_directories(bench);
    fs::copy(fs::path(VELMORA_FIXTURE_DIR) / "flowbench", bench,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  fs::path Test(const char* name) const { return bench / "SVLDAT" / "Racing Heads" / name; }

  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  TempFolder home;
  // Built from home, so it has to be declared after it: members are initialized in the order of
  // their declaration.
  fs::path bench = home.path() / "quorvsft.qrv" / "svl30";
  EngineData engine;
  // Set by the button once the user has been asked about a changed head; back at 0, the question
  // comes again.
  int saveWarned = 0;
  FlowImportOptions options{};
};

TEST_F(FlowBenchOpenTest, CamButtonPointsToCamFiles) {
  EXPECT_EQ(PressFlowBenchButton(kCamValveTrain, engine, saveWarned), FlowBenchButton::kStay);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(prompter.shown[0].text.starts_with("To open a cam file (like Tappetron file"));
}

TEST_F(FlowBenchOpenTest, ChangedHeadIsAskedAboutOncePerRun) {
  EXPECT_EQ(PressFlowBenchButton(kHead, engine, saveWarned), FlowBenchButton::kOpenTestBrowser);
  EXPECT_TRUE(prompter.shown.empty());
  engine.ChangedFlags[kHead] = 1;
  // Yes agrees to stop, as the question's title says, so the browser closes. A second message
  // follows the question.
  prompter.answers = {Answer::Yes};
  EXPECT_EQ(PressFlowBenchButton(kHead, engine, saveWarned), FlowBenchButton::kCloseBrowser);
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].title, "Stop from Picking a Test File ?");
  // The head is still marked as changed; only saveWarned keeps the question from coming back.
  EXPECT_EQ(PressFlowBenchButton(kHead, engine, saveWarned), FlowBenchButton::kOpenTestBrowser);
  EXPECT_EQ(prompter.shown.size(), 2u);

  saveWarned = 0;
  prompter.answers = {Answer::Cancel};
  EXPECT_EQ(PressFlowBenchButton(kHead, engine, saveWarned), FlowBenchButton::kStay);
}

TEST_F(FlowBenchOpenTest, ProgramFolderDefaultsAndIsLookedFor) {
  std::string folder;
  // An empty folder is filled in with the default one under home. The finder may be null here
  // because the program is there and nothing has to be looked for.
  EXPECT_TRUE(LocateFlowBenchProgram(folder, home.path(), nullptr));
  EXPECT_EQ(folder, bench.string());
  folder = bench.string() + "/";
  EXPECT_TRUE(LocateFlowBenchProgram(folder, home.path(), nullptr));
  // The trailing slash is dropped, so the stored folder has one spelling.
  EXPECT_EQ(folder, bench.string());

  // Not there: No gives up; Yes looks for it and takes the folder found.
  folder = (home.path() / "elsewhere").string();
  prompter.answers = {Answer::No};
  EXPECT_FALSE(LocateFlowBenchProgram(folder, home.path(), nullptr));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Look For Sorvel?");
  EXPECT_NE(prompter.shown[0].text.find("    " + folder + "\r"), std::string::npos);
  prompter.answers = {Answer::Yes};
  std::vector<std::string> sought;
  EXPECT_TRUE(LocateFlowBenchProgram(folder, home.path(), [&](const std::string& name) {
    sought.push_back(name);
    // The finder returns the path of the program file; the folder kept is the one that holds it.
    return (bench / "svl.exe").string();
  }));
  EXPECT_EQ(sought, std::vector<std::string>{"SVL.EXE"});
  EXPECT_EQ(folder, bench.string());
}

TEST_F(FlowBenchOpenTest, RefusedTestsChangeNothing) {
  engine.SpecStore[slot::IntakeFlowCoef] = ".4";
  const EngineData before = engine;
  for (const char* name :
       {"OLDSIG.SVL", "CUT.SVL", "PORTS18.SVL", "POINTS31.SVL", "LIFTS102.SVL"}) {
    prompter.shown.clear();
    bool chosen = false;
    // The callback stands for the options dialog. It must not be reached for a refused test, not
    // even for LIFTS102.SVL, which reads without a refusal and fails only in the check for its
    // lifts.
    EXPECT_FALSE(OpenFlowBenchTest(Test(name), options, false, engine, [&](const FlowBenchTest&) {
      chosen = true;
      return true;
    })) << name;
    EXPECT_FALSE(chosen) << name;
    EXPECT_EQ(engine.SpecStore, before.SpecStore) << name;
    EXPECT_EQ(engine.ChangedFlags, before.ChangedFlags) << name;
    ASSERT_EQ(prompter.shown.size(), 1u) << name;
    if (std::string(name) != "OLDSIG.SVL") {
      EXPECT_NE(prompter.shown[0].text.find(name), std::string::npos) << name;
    }
  }
}

TEST_F(FlowBenchOpenTest, OptionsChosenThenImported) {
  // Cancelled options import nothing.
  EXPECT_FALSE(OpenFlowBenchTest(Test("DERIVED.SVL"), options, false, engine,
                                 [](const FlowBenchTest&) { return false; }));
  // A callback that returns false ends the import before the engine is written.
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowCoef], "");
  bool headSection = false;
  EXPECT_TRUE(OpenFlowBenchTest(Test("DERIVED.SVL"), options, false, engine,
                                [&](const FlowBenchTest& test) {
                                  headSection = test.headSection;
                                  // The option is set while the test is being opened, and the
                                  // comment "Head #: 10" below depends on it, so the import has to
                                  // read the options after the callback and from this same object.
                                  options[kImportHeadNumber] = 1;
                                  return true;
                                }));
  EXPECT_TRUE(headSection);
  EXPECT_EQ(engine.SpecStore[slot::IntakeFlowCoef], ".520");
  EXPECT_EQ(engine.ComponentComments[kHead], "Head #: 10\r\n");
  EXPECT_EQ(MissingHeadSpecsText(false),
            "These Head Specs not available: Port Diameter, Port Length, Anti-Reversion, "
            "Compression Ratio, Chamber Design, Material and Swirl.");
}

}  // namespace
}  // namespace vm::testing
