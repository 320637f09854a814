#pragma once
// The start on a program folder as the program makes it: it takes the
// folder's lock, puts right the sets of files a killed run left part-way,
// sweeps the leftovers of saves and makes the folder's key where there is
// none.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prompter.h"

namespace vm::testing {

// Starts on `home`, expecting the start to go on; what it told the user.
std::vector<Message> StartOn(const std::filesystem::path& home);
// The same, under the hang guard: its messages one a line.
std::string SaidAtStart(const std::filesystem::path& home);

}  // namespace vm::testing
