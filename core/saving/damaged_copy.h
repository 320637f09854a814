#pragma once
// A copy of a damaged file's bytes, kept for the user beside the file before
// the program writes the file again, so that what it held is never lost.
// The copy takes a name no file holds ("<name>.damaged", then
// "<name>.damaged (2)" and on), taken in one rename that never replaces a
// file: a file of the user's under that name stays as it is. A copy beside
// it that already holds the same bytes is that copy, and none is made
// again. Callers: the start (a damaged configuration, preferences or current
// engine file) and the engine file saves (filelib/suspect_files.h).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The most copies of one file kept beside it.
inline constexpr int kMaxDamagedCopies = 99;

// The name copy `number` (1 to kMaxDamagedCopies) of `path` takes:
// "<name>.damaged", "<name>.damaged (2)", ...
std::filesystem::path DamagedCopyPath(const std::filesystem::path& path, int number = 1);

// The copies of `path` beside it, in number order: the names DamagedCopyPath
// gives that a plain file holds (the user's own files of such names among
// them).
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& path);

struct DamagedCopy {
  std::filesystem::path path;
  bool made = false;  // false: a copy there already held the same bytes
};

// Keeps `bytes`, what `path` holds, as a copy beside it, staged first
// (WriteStagedFile). Nothing, with `error` (when given) saying why,
// when no copy holds them and none could be made.
std::optional<DamagedCopy> KeepDamagedBytes(const std::filesystem::path& path,
                                            std::string_view bytes, std::string* error = nullptr);
// The same for what `path` holds now.
std::optional<DamagedCopy> KeepDamagedCopy(const std::filesystem::path& path,
                                           std::string* error = nullptr);

}  // namespace vm
