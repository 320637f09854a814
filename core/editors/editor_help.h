#pragma once
// An editor's captions, help texts and limits as its spec help file gives
// them at one activation. A file that is missing or ends early is not an
// error: the specs it lacks keep their design captions, are held to no
// limits, and the help panel says which file let them down.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editors/editor_table.h"
#include "editors/spec_values.h"
#include "engine/spec_help_file.h"

namespace vm {

struct EditorHelp {
  std::string fileName;         // "help\help1.txt", as the program folder holds it
  std::vector<SpecHelp> specs;  // the records read, at most the editor's spec count
  // The help panel's note when the file is missing or short; empty when
  // every spec has its record.
  std::string missingNote;

  const SpecHelp* For(int item) const {
    return item >= 0 && item < static_cast<int>(specs.size()) ? &specs[item] : nullptr;
  }
  // The limits of `item`, or none when the file gives none.
  std::optional<SpecLimits> LimitsOf(int item) const;
};

// Reads the help file of `editor` (the millimetre one when `millimetres`
// and the editor has it) from the program folder `folder`.
EditorHelp ReadEditorHelp(const EditorSpec& editor, bool millimetres,
                          const std::filesystem::path& folder);

// The help panel's resting text.
inline const std::string kHelpPanelRest =
    "Click on Spec Name or Spec Value for explanation of spec to be given here.";

}  // namespace vm
