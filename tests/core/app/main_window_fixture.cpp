/*
 * Points each test's program state at its seeded temporary folder, and flattens the prompter's
 * messages into title|text lines that a test can search.
 */
#include "main_window_fixture.h"

#include "platform/program_folder.h"
#include "saving/program_folder_seed.h"

namespace vm::testing {

MainWindowTest::MainWindowTest() {
  programFolder = folder.path();
  if (!SeedProgramFolder(ShippedDataDir(), folder.path())) ADD_FAILURE() << "seeding failed";
}

std::string MainWindowTest::Shown() const {
  std::string all;
  for (const Message& m : prompter.shown) all += m.title + "|" + m.text + "\n";
  return all;
}

}  // namespace vm::testing
