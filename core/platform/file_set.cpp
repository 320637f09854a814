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
  aside += ".old";
  return aside;
}

bool ReplaceFileSet(const std::vector<FileReplacement>& set, std::string* error, bool* restored,
                    FileMover* mover) {
  RenameMover renamer;
  FileMover& move = mover ? *mover : renamer;
  if (restored) *restored = true;
  std::vector<const FileReplacement*> setAside;
  std::vector<const FileReplacement*> placed;
  std::error_code ignored;

  auto undo = [&](const std::string& what) {
    for (const FileReplacement* f : placed) fs::remove(f->final, ignored);
    bool back = true;
    for (const FileReplacement* f : setAside) {
      std::error_code ec;
      move.Move(SetAsidePath(f->final), f->final, ec);
      if (ec) back = false;
    }
    for (const FileReplacement& f : set)
      if (!f.staged.empty()) fs::remove(f.staged, ignored);
    if (restored) *restored = back;
    if (error) {
      *error = what;
      if (!back)
        *error += "; an earlier file could not be put back and is kept with \".old\" added";
    }
    return false;
  };

  for (const FileReplacement& f : set) {
    if (!fs::exists(f.final, ignored)) continue;
    std::error_code ec;
    move.Move(f.final, SetAsidePath(f.final), ec);
    if (ec) return undo("Can not set aside " + f.final.string() + ": " + Reason(ec));
    setAside.push_back(&f);
  }
  for (const FileReplacement& f : set) {
    if (f.staged.empty()) continue;
    std::error_code ec;
    move.Move(f.staged, f.final, ec);
    if (ec) return undo("Can not put " + f.final.string() + " in place: " + Reason(ec));
    placed.push_back(&f);
  }
  for (const FileReplacement* f : setAside) fs::remove(SetAsidePath(f->final), ignored);
  return true;
}

}  // namespace vm
