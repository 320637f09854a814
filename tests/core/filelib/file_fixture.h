#pragma once
// An engine whose every item is distinct, a program folder with its own
// engine, shell state, preferences, hooks and scripted prompter, and the
// case of a file whose opening tells something.
#include <string>

#include <gtest/gtest.h>

#include "filelib/file_library_hooks.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm::testing {

// Slot s holds "<s>.5" (a number, so unit conversions change it visibly);
// flow cells, headers, names and comments hold texts naming their place.
EngineData SampleEngine();

bool SameModel(const EngineData& a, const EngineData& b);

// A case of a file of the user's, in a component's library, whose opening
// tells something: the notice holds `told`.
struct ToldFileCase {
  const char* name;
  int component;
  const char* library;
  std::string bytes;
  std::string told;
};

class FileTest : public ::testing::Test {
 protected:
  FileTest();

  FileLibraryContext Context() { return {engine, shell, prefs, hooks, folder.path()}; }
  // Sets the component in front and its library folder.
  void Front(int component, const std::string& libraryFolder);

  TempFolder folder;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  EngineData engine;
  ShellState shell;
  Preferences prefs;
  FileLibraryHooks hooks;
};

}  // namespace vm::testing
