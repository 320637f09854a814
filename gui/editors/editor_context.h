#pragma once
// What the spec editors, the flow table and the calculation window work
// on, given when they open and outliving them: the engine whose specs they
// show and store, the shell's state in which they name the component in
// front and the windows they open, and the preferences that give their
// units and defaults (and that the library's open and save read), and the
// program folder whose files they read and write.
#include <filesystem>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "settings/preferences.h"

namespace vm {

struct EditorContext {
  EngineData& engine;
  ShellState& shell;
  Preferences& prefs;
  const std::filesystem::path& folder;
  // The engine as the user last opened or saved it, which the editors'
  // Retrieve from Library and Save to Library keep (FileLibraryContext).
  EngineData* asOpened = nullptr;
};

// True when `a` and `b` name the same engine, shell's state and
// preferences: a window open on one is no window of the other.
inline bool SameState(const EditorContext& a, const EditorContext& b) {
  return &a.engine == &b.engine && &a.shell == &b.shell && &a.prefs == &b.prefs;
}

}  // namespace vm
