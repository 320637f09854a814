#pragma once
// The start on a program folder timed as a user starts the program again:
// each time its lock taken and its start made, nothing asked. A start that
// does not go on, or tells the user anything, spoils the run.
#include <benchmark/benchmark.h>

#include <string>

#include "app/folder_lock_start.h"
#include "platform/scripted_prompter.h"
#include "saving/program_folder_lock.h"
#include "support/scratch_program_folder.h"

namespace vm::bench {

// Times the start on `home`, labelled `what` and the kind of its disk.
inline void TimeStartsOn(benchmark::State& state, const ScratchProgramFolder& home,
                         const std::string& what) {
  if (!home.ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  for (auto _ : state) {
    ProgramFolderLock lock;
    if (StartOnProgramFolder(lock, home.path()) != FolderLockStart::Go)
      state.SkipWithError("the start did not go on");
  }
  if (!prompter.shown.empty()) state.SkipWithError("the start told something");
  state.SetLabel(what + FileSystemKind(home.path()));
}

}  // namespace vm::bench
