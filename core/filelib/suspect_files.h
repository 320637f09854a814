#pragma once
// Files opened although they showed signs of damage. The program may write
// the engine back over such a file (at exit, or a save under its name): the
// bytes the user had in it are kept first, in a copy beside it under a name
// no file holds (platform/damaged_copy.h), and the save names that copy to
// the user. What is known of the file is kept with it, on the disk: a later
// run that finds the file still showing its signs finds either a copy that
// holds the same bytes, or, beside a copy of a damaged file, the program's
// own rewrite, and keeps nothing again. Only the fact that a file opened
// with signs in this run is remembered while the run lasts, until the
// program first writes over it.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/shell_state.h"

namespace vm {

// Marks `path` as opened with signs of damage in this run.
void RememberSuspectFile(ShellState& shell, const std::filesystem::path& path);

// What keeping a suspect file's bytes came to.
struct SuspectBytesKept {
  bool kept = true;            // false: they needed keeping and could not be kept
  std::filesystem::path copy;  // the copy that holds them; empty when none was needed
  std::string error;           // why they could not be kept
  // The write leaves the file as it is: it stays suspect, since a later
  // write that changes it must still keep what it holds.
  bool unchanged = false;
};

// Before `bytes`, a file of `component`, are written over `path`. When
// `path` opened with signs of damage in this run, and the write would lose
// what it holds, its bytes are kept: in the copy beside it that already
// holds them, or in a new one. Nothing needs keeping when the file is gone,
// when the write leaves it as it is, or when it holds the program's own
// rewrite (bytes the program writes as they are) beside a copy of a
// damaged file of its kind, which holds what the user had. When `kept` is
// false the file must not be written.
SuspectBytesKept KeepSuspectBytes(const ShellState& shell, const std::filesystem::path& path,
                                  int component, std::string_view bytes);

// The program has written bytes of its own over `path` (not `unchanged`).
void ForgetSuspectFile(ShellState& shell, const std::filesystem::path& path);

// The message that names the copy, and its folder, to the user.
std::string KeptCopyText(const std::filesystem::path& file, const std::filesystem::path& copy);

}  // namespace vm
