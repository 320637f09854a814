#pragma once
// Files opened although they show signs of damage. The program may write
// the engine back over such a file (at exit, or a save under its name):
// the bytes it held are kept beside it first, once, as "<name>.damaged".
#include <filesystem>

#include "engine/shell_state.h"

namespace vm {

void RememberSuspectFile(ShellState& shell, const std::filesystem::path& path);

// Before `path` is written: when it is a suspect file, keeps its bytes
// beside it and forgets it. False, with `error` saying why, when they could
// not be kept; the file must then not be written.
bool KeepSuspectBytes(ShellState& shell, const std::filesystem::path& path, std::string& error);

}  // namespace vm
