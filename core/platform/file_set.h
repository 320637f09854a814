#pragma once
// Replacing several files as one set: files written beside their final
// names take their places together, or none does and the earlier files stay
// as they were; files given new names move together, or none moves. A saved
// test is three files that belong together.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vm {

// One file of a set: `staged` (written beside it) takes the place of
// `final`; an empty `staged` removes `final` from the set.
struct FileReplacement {
  std::filesystem::path staged;
  std::filesystem::path final;
};

// How files are moved; the default renames them. Tests give one that fails
// at a chosen move.
class FileMover {
 public:
  virtual ~FileMover() = default;
  virtual void Move(const std::filesystem::path& from, const std::filesystem::path& to,
                    std::error_code& ec) = 0;
};

// The ending an earlier file is set aside under while its set is replaced.
// Like the staging ending it holds a comma, so that setting a file aside
// never replaces a user's own file beside it, and removing the set-aside
// copy never removes one. The start-up sweep leaves it: after a killed
// save it may hold the only copy of the earlier file.
inline constexpr std::string_view kSetAsideSuffix = ",velmora-previous";

// The name an earlier file is set aside under: "<name>,velmora-previous".
std::filesystem::path SetAsidePath(const std::filesystem::path& final);

// Sets every earlier final file aside, puts the staged files in place, then
// removes the files set aside. On a failure at any point the files already
// put in place are removed, the earlier ones are put back, the staged files
// are removed and the result is false. `error` says what failed; in the
// rare case that an earlier file could not be put back, and is kept under
// its SetAsidePath name, `restored` is false, for the caller to tell the
// user where to look.
bool ReplaceFileSet(const std::vector<FileReplacement>& set, std::string* error = nullptr,
                    bool* restored = nullptr, FileMover* mover = nullptr);

// One file of a set moved to a new name.
struct FileMove {
  std::filesystem::path from;
  std::filesystem::path to;
};

// Sets every file of `displaced` aside, moves each file of `moves` to its
// new name, then removes the files set aside. Every existing `to` must be
// among `displaced`. On a failure at any point the files already moved go
// back to their old names, the displaced ones are put back, and the result
// is false; `error` and `restored` as for ReplaceFileSet.
bool MoveFileSet(const std::vector<FileMove>& moves,
                 const std::vector<std::filesystem::path>& displaced, std::string* error = nullptr,
                 bool* restored = nullptr, FileMover* mover = nullptr);

}  // namespace vm
