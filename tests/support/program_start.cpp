/*
 * Runs the start with a scripted prompter installed, so the questions and messages it raises are
 * recorded and returned.
 */
#include "support/program_start.h"

#include <gtest/gtest.h>

#include "app/folder_lock_start.h"
#include "platform/scripted_prompter.h"
#include "saving/program_folder_lock.h"
#include "support/hang_guard.h"

namespace vm::testing {

std::vector<Message> StartOn(const std::filesystem::path& home) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  ProgramFolderLock lock;
  // EXPECT rather than ASSERT: a start that stops fails the test, yet its messages still reach the
  // caller.
  EXPECT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
  return prompter.shown;
}

std::string SaidAtStart(const std::filesystem::path& home) {
  std::string said;
  for (const Message& m : EndsBeforeHangGuard("the start", [&] { return StartOn(home); }))
    said += m.text + "\n";
  return said;
}

}  // namespace vm::testing
