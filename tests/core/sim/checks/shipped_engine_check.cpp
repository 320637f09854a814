/*
 * Prepares shipped engines for the input check and reports what the check says about them. The
 * constructor seeds a temporary program folder; Load then opens one file from it into the shared
 * engine and shell, and CheckPasses and CheckMessage run the check on that same state, so Load has
 * to come first.
 */
#include "core/sim/checks/shipped_engine_check.h"

#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "support/test_paths.h"

namespace vm::testing {

ShippedInputCheckTest::ShippedInputCheckTest() { SeedProgramFolder(ShippedDataDir(), home.path()); }

void ShippedInputCheckTest::Load(const std::string& library, const std::string& name, int mode) {
  std::string lineOne =
      ReadFileBytes(home.Resolve(library.empty() ? name : library + "\\" + name)).value_or("");
  // With no line break, find_first_of gives npos and substr keeps the whole text; an unreadable
  // file leaves an empty string here.
  lineOne = lineOne.substr(0, lineOne.find_first_of("\r\n"));
  // The unit preference is settled before the open, which is handed prefs.
  prefs.Prefs[kPrefMetricUnits] = IsMillimetreFile(lineOne) ? 1 : 0;
  engine = EngineData();
  shell.CurrentComponent = 0;
  shell.LibraryFolder = library;
  shell.ChosenPath = name;
  shell.OpenFailedFlag = 0;
  OpenEngineFile(mode, FileLibraryContext{engine, shell, prefs, hooks, home.path()});
  ASSERT_EQ(shell.OpenFailedFlag, 0) << name;
}

void ShippedInputCheckTest::CheckPasses(const std::string& name) {
  // Clearing first keeps messages from an earlier check out of this count.
  prompter.shown.clear();
  CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits()});
  for (const auto& m : prompter.shown) ADD_FAILURE() << name << ": " << m.text;
  EXPECT_EQ(shell.InputErrorFlag, 0) << name;
}

std::string ShippedInputCheckTest::CheckMessage() {
  prompter.shown.clear();
  CheckInputSpecs({engine, shell, accepted, log, home.path(), prefs.MetricUnits()});
  EXPECT_LE(prompter.shown.size(), 1u);
  for (const auto& m : prompter.shown) EXPECT_EQ(m.title, "Checking Input Specs");
  return prompter.shown.empty() ? std::string() : prompter.shown[0].text;
}

}  // namespace vm::testing
