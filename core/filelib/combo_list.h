#pragma once
// The choice lists of the spec editors: one text file per list, one choice
// per line, ending at a line "-9999".
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/shell_state.h"

namespace vm {

// `count` on entry selecting the example library's list folder.
inline constexpr int kExampleListWithEnding = -9999;  // CMB<m>-<s>.S
inline constexpr int kExampleListPlain = -9998;       // CMB<m>-<s>
inline constexpr int kMaxComboLines = 41;

// Reads the list of menu `menu`, spec `spec` into `list` (element i = line
// i + 1, the "-9999" line included when it is read) and sets `count` to the
// index of the last choice. On entry `count` picks the folder: the example
// values above read from shell.ExampleComboFolder, any other value from the
// COMBO folder of the program folder `folder` (which a relative example
// folder is taken from too). When the file can not be read, or `list` is
// too short for the next line, a message says so and `count` is left as it
// was.
void LoadComboList(std::span<std::string> list, int menu, int spec, int& count,
                   const ShellState& shell, const std::filesystem::path& folder);
// The same from the COMBO folder of `folder`, whatever `count` holds on
// entry.
void LoadComboList(std::span<std::string> list, int menu, int spec, int& count,
                   const std::filesystem::path& folder);

// How many choices the list of menu `menu`, spec `spec` in the COMBO folder
// of the program folder `folder` offers (its lines before "-9999"), without
// a word to the user; nothing when the file can not be read or holds no
// choice.
std::optional<int> ComboChoiceCount(int menu, int spec, const std::filesystem::path& folder);

}  // namespace vm
