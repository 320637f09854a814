#pragma once
// Files opened although they showed signs of damage. The program may write
// the engine back over such a file (at exit, or a save under its name): the
// bytes the user had in it are kept first, in a copy beside it under a name
// no file holds (platform/damaged_copy.h), and the save names that copy to
// the user.
//
// Whether the file holds the user's bytes or the program's own is known,
// not guessed: before the program puts bytes that may open with signs of
// damage in place, it records their digest for the file, and the copy it
// keeps, in the program folder (platform/written_record.h). A later run
// that finds exactly those bytes there keeps nothing; any other bytes in a
// file that showed signs are kept once, whatever stands beside it. A copy
// whose naming a cut-off save never reached is named by the next start
// that can see the file or the copy. The run keeps its own entries of the
// record as well (ShellState::WrittenInRun), so that where the record can
// not be written it still never takes bytes it wrote for the user's, and
// says once that it can not record them. Only the fact that a file opened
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
  bool tell = false;           // the user has not heard of `copy` yet: the save names it
  std::string error;           // why they could not be kept
  // The write leaves the file as it is: it stays suspect, since a later
  // write that changes it must still keep what it holds.
  bool unchanged = false;
};

// `folder` is the program folder: its record of the bytes written
// (platform/written_record.h) and its key on the copies kept.
//
// Before `bytes`, a file of `component`, are written over `path`. When
// `path` opened with signs of damage in this run, and the write would lose
// what it holds, its bytes are kept: in the copy beside it that already
// holds them, or in a new one. Nothing needs keeping when the file is gone,
// when the write leaves it as it is, or when it holds exactly the bytes the
// program recorded writing there. `bytes` are recorded for `path` when it
// is suspect or they may open with signs of damage themselves. When `kept`
// is false the file must not be written.
SuspectBytesKept KeepSuspectBytes(ShellState& shell, const std::filesystem::path& folder,
                                  const std::filesystem::path& path, int component,
                                  std::string_view bytes);

// The save has named `kept.copy` to the user (or needed not to).
void CopyTold(ShellState& shell, const std::filesystem::path& folder,
              const std::filesystem::path& path);

// The program has written bytes of its own over `path` (not `unchanged`).
void ForgetSuspectFile(ShellState& shell, const std::filesystem::path& path);

// The message that names the copy, and its folder, to the user: at the
// save that keeps it (`atThisSave`), or at a later start.
std::string KeptCopyText(const std::filesystem::path& file, const std::filesystem::path& copy,
                         bool atThisSave = true);

// The start: names, once each, the copies that saves kept and were cut off
// before they named them. One it can see neither the file nor a copy of
// (on a drive that is away) waits for a later start.
void TellUntoldCopies(ShellState& shell, const std::filesystem::path& folder);

}  // namespace vm
