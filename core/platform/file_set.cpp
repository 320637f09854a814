/*
 * Replaces or renames a group of files by plain moves that can be reversed. Earlier files go aside
 * first, new ones then take the free names, and the set-aside copies are removed only once every
 * move has succeeded. Two lists of completed steps tell the undo what to reverse, and
 * ReplaceFileSet builds its work on MoveFileSet.
 */
#include "platform/file_set.h"

#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

class RenameMover final : public FileMover {
 public:
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    fs::rename(from, to, ec);
  }
};

std::string Reason(const std::error_code& ec) { return WriteFailureReason(ec.value()); }

}  // namespace

fs::path SetAsidePath(const fs::path& final) {
  fs::path aside = final;
  aside += std::string(kSetAsideSuffix);
  return aside;
}

bool MoveFileSet(const std::vector<FileMove>& moves, const std::vector<fs::path>& displaced,
                 std::string* error, bool* restored, FileMover* mover) {
  RenameMover renamer;
  FileMover& move = mover ? *mover : renamer;
  if (restored) *restored = true;
  std::vector<const fs::path*> setAside;
  std::vector<const FileMove*> moved;
  std::error_code ignored;

  // New files must leave their final names before the earlier ones can return to them, hence the
  // two loops in this order. A failed step does not stop the rest; it only makes `restored` false.
  auto undo = [&](const std::string& what) {
    bool back = true;
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
      std::error_code ec;
      move.Move((*it)->to, (*it)->from, ec);
      if (ec) back = false;
    }
    for (const fs::path* f : setAside) {
      std::error_code ec;
      move.Move(SetAsidePath(*f), *f, ec);
      if (ec) back = false;
    }
    if (restored) *restored = back;
    if (error) *error = what;
    return false;
  };

  for (const fs::path& f : displaced) {
    if (!fs::exists(f, ignored)) continue;
    std::error_code ec;
    move.Move(f, SetAsidePath(f), ec);
    if (ec) return undo("Can not set aside " + f.string() + ": " + Reason(ec));
    // Noted only after its move succeeded, so undo leaves alone a file that never moved. The
    // pointer refers into the caller's list.
    setAside.push_back(&f);
  }
  for (const FileMove& m : moves) {
    std::error_code ec;
    move.Move(m.from, m.to, ec);
    if (ec) return undo("Can not put " + m.to.string() + " in place: " + Reason(ec));
    moved.push_back(&m);
  }
  // The new set already stands, so a copy that can not be removed does not turn the result into a
  // failure.
  for (const fs::path* f : setAside) fs::remove(SetAsidePath(*f), ignored);
  return true;
}

bool ReplaceFileSet(const std::vector<FileReplacement>& set, std::string* error, bool* restored,
                    FileMover* mover) {
  std::vector<FileMove> moves;
  std::vector<fs::path> displaced;
  for (const FileReplacement& f : set) {
    displaced.push_back(f.final);
    if (!f.staged.empty()) moves.push_back({f.staged, f.final});
  }
  if (MoveFileSet(moves, displaced, error, restored, mover)) return true;
  std::error_code ignored;
  // The undo has moved files back to their staged names, so this clears those as well as the ones
  // never moved.
  for (const FileReplacement& f : set)
    if (!f.staged.empty()) fs::remove(f.staged, ignored);
  return false;
}

}  // namespace vm
