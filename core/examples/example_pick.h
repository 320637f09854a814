#pragma once
// The library browser's examples button, before and after its two windows:
// the save question, where the example library is, which items of the kind
// are choices, and which data file the picked category names.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "examples/example_state.h"
#include "settings/preferences.h"

namespace vm {

enum class PickStart {
  Go,            // go on to the category picker
  Stop,          // the user cancelled, or the library was not found
  CloseBrowser,  // the user will save first: the browser closes
};

// Asks, at most once per run for the head (when changed) and for the cam,
// whether the current specs should be saved before an example overwrites
// them.
PickStart AskSaveBeforePick(ExampleState& state, const EngineData& engine, int component);

// Sets the library's folders: the standard edition's when the preferences
// name it (false, with a message, when its examples are not there), else
// the program's own "vmexmp" in the program folder `folder`, from which a
// relative folder the preferences name is taken too. `shell`'s
// ExampleComboFolder follows.
bool LocateExampleLibrary(ExampleState& state, ShellState& shell, const Preferences& prefs,
                          const std::filesystem::path& folder);

// The kind's code and choice items, before the picker opens.
void PrepareExampleKind(ExampleState& state, int component);

// After the picker: the chosen category's data file and note kind; false
// when the picker was cancelled.
bool TakeChosenCategory(ExampleState& state);

}  // namespace vm

namespace vm {

// The picker's caption and built-in list for the kind of `state`: the codes
// go to ExampleCategoryCodes, the kind to ExampleCategoryKinds(0) and their
// number to ExampleCategoryCount; the answer holds the names in list order.
std::vector<std::string> ListBuiltInCategories(ExampleState& state, std::string& caption);

inline constexpr const char* kPickerTip =
    "Tip:  Click on a catagory in either section to highlight it, then click on the 'Use "
    "Catagory' button, or just Double Click on the catagory to pick in one step.  (Catagories "
    "are groups of examples, like a group of Chevy heads, not individual examples.)";
inline constexpr const char* kChooseCategoryFirst = "You must first choose (click on) a Catagory.";

}  // namespace vm
