#pragma once
// The names a user types for a saved test or for a folder of the test
// library, and the program's refusals of them. A name that passes is a
// valid test name (ValidTestName), so it can never lead outside its folder.
#include <optional>
#include <string>
#include <string_view>

namespace vm {

// The first words of the refusals: a test being renamed (its blank is part
// of the word) and a new folder.
inline constexpr std::string_view kTestKindWord = "Test ";
inline constexpr std::string_view kFolderKindWord = "Directory";

// Why `name` (already in upper case) can not be the new name of a test or
// folder: too long, a refused character (the first of the refused
// characters, in their order, that it holds) or a period; nothing when it
// can.
std::optional<std::string> NameRefusal(std::string_view kindWord, std::string_view name);

// The name the results are saved under, from the text of the name box: in
// upper case, not a name the program uses itself, without "@", with a
// period only before the extension of the results ("DAT", or "CHN" after a
// chain run), which is cut off, and at most 8 characters (a longer name is
// cut when the user accepts the cut name). Then it must pass NameRefusal.
// Each refusal and the question go through the prompter; nothing when the
// name was refused or the cut name declined.
std::optional<std::string> SaveTestName(std::string_view typed, bool chain);

}  // namespace vm
