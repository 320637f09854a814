#include "platform/file_set_recovery.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "platform/file_set.h"
#include "platform/file_set_record.h"
#include "platform/files_below.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool EndsWith(const fs::path& path, std::string_view ending) {
  const std::string name = path.filename().string();
  return name.size() > ending.size() && name.ends_with(ending);
}

// The records and the files set aside in `folder` and below it.
struct Leftovers {
  std::vector<fs::path> records;
  std::vector<fs::path> setAside;
};

Leftovers FindLeftovers(const fs::path& folder) {
  Leftovers found;
  ForEachFileBelow(folder, [&](const fs::path& file) {
    if (IsFileSetRecordName(file.filename().string())) found.records.push_back(file);
    if (EndsWith(file, kSetAsideSuffix)) found.setAside.push_back(file);
  });
  // Sets in a fixed order, so that the user reads them as the folders go.
  std::sort(found.records.begin(), found.records.end());
  std::sort(found.setAside.begin(), found.setAside.end());
  return found;
}

// Renames, unless an earlier step of the set failed; the first failure is
// kept as the reason.
struct Steps {
  std::string why;
  void Rename(const fs::path& from, const fs::path& to) {
    if (!why.empty()) return;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) why = "Can not rename " + from.string() + ": " + WriteFailureReason(ec.value());
  }
  void Remove(const fs::path& path) {
    if (!why.empty()) return;
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) why = "Can not remove " + path.string() + ": " + WriteFailureReason(ec.value());
  }
};

// A move has happened once its source is gone and its target is there:
// sources are only ever used up by their move.
bool Moved(const FileMove& m) { return !Exists(m.from) && Exists(m.to); }

bool MovedInto(const FileSetRecord& record, const fs::path& file) {
  return std::any_of(record.moves.begin(), record.moves.end(),
                     [&](const FileMove& m) { return m.to == file && Moved(m); });
}

// The set as its save meant it: every earlier file set aside, every staged
// one in place, the earlier ones removed.
void Finish(const FileSetRecord& record, Steps& steps) {
  for (const fs::path& f : record.setAside) {
    if (!Exists(SetAsidePath(f)) && Exists(f) && !MovedInto(record, f))
      steps.Rename(f, SetAsidePath(f));
  }
  for (const FileMove& m : record.moves)
    if (Exists(m.from)) steps.Rename(m.from, m.to);
  for (const fs::path& f : record.setAside)
    if (Exists(SetAsidePath(f))) steps.Remove(SetAsidePath(f));
}

// The set as it was before its save: the moved files back to where they
// came from, then the earlier ones back under their names. A target whose
// earlier file is not (or no longer) set aside holds that earlier file.
bool HoldsEarlierFile(const FileSetRecord& record, const fs::path& file) {
  const bool hadOne =
      std::find(record.setAside.begin(), record.setAside.end(), file) != record.setAside.end();
  return hadOne && !Exists(SetAsidePath(file));
}

void Undo(const FileSetRecord& record, Steps& steps) {
  for (auto m = record.moves.rbegin(); m != record.moves.rend(); ++m)
    if (Moved(*m) && !HoldsEarlierFile(record, m->to)) steps.Rename(m->to, m->from);
  for (const fs::path& f : record.setAside)
    if (Exists(SetAsidePath(f))) steps.Rename(SetAsidePath(f), f);
}

// Whether every file the set would put in place is still at hand.
bool CanFinish(const FileSetRecord& record) {
  return std::all_of(record.moves.begin(), record.moves.end(),
                     [](const FileMove& m) { return Exists(m.from) || Exists(m.to); });
}

RecoveredFileSet Recover(const fs::path& recordPath, const FileSetRecord& record,
                         FileSetRecovery& recovery) {
  const bool forward =
      record.direction == FileSetRecord::Direction::Forward && CanFinish(record);
  Steps steps;
  if (forward) {
    Finish(record, steps);
  } else {
    Undo(record, steps);
  }
  steps.Remove(recordPath);
  RecoveredFileSet set;
  set.file = recordPath;
  if (!steps.why.empty()) {
    set.outcome = RecoveredFileSet::Outcome::Stuck;
    set.why = steps.why;
    for (const FileMove& m : record.moves) recovery.keep.push_back(m.from);
    return set;
  }
  set.outcome = forward ? RecoveredFileSet::Outcome::Finished : RecoveredFileSet::Outcome::Undone;
  set.words = forward ? record.words.finished : record.words.undone;
  return set;
}

// Whether every file `record` names lies in `folder` or below it. A record
// is read from the folder, so one damaged or put there from outside must
// not move or remove anything elsewhere.
bool NamesOnlyFilesIn(const FileSetRecord& record, const fs::path& folder) {
  const fs::path base = folder.lexically_normal();
  auto inside = [&base](const fs::path& file) {
    const fs::path relative = file.lexically_normal().lexically_relative(base);
    return !relative.empty() && *relative.begin() != "..";
  };
  return std::all_of(record.setAside.begin(), record.setAside.end(), inside) &&
         std::all_of(record.moves.begin(), record.moves.end(),
                     [&](const FileMove& m) { return inside(m.from) && inside(m.to); });
}

fs::path SetAsideOwner(const fs::path& setAside) {
  std::string name = setAside.filename().string();
  name.resize(name.size() - kSetAsideSuffix.size());
  return setAside.parent_path() / name;
}

}  // namespace

FileSetRecovery RecoverFileSets(const fs::path& folder) {
  FileSetRecovery recovery;
  const Leftovers found = FindLeftovers(folder);
  std::set<fs::path> stuckAside;
  for (const fs::path& recordPath : found.records) {
    const auto record = ReadFileSetRecord(recordPath);
    if (!record || !NamesOnlyFilesIn(*record, folder)) {
      // Not whole, or naming files outside the folder: a record is written
      // staged and renamed, so only damage from outside makes one so. What
      // it set aside is put back below.
      std::error_code ignored;
      fs::remove(recordPath, ignored);
      continue;
    }
    RecoveredFileSet set = Recover(recordPath, *record, recovery);
    if (set.outcome == RecoveredFileSet::Outcome::Stuck)
      for (const fs::path& f : record->setAside) stuckAside.insert(SetAsidePath(f));
    recovery.sets.push_back(std::move(set));
  }
  for (const fs::path& aside : found.setAside) {
    if (stuckAside.count(aside) || !Exists(aside)) continue;
    const fs::path owner = SetAsideOwner(aside);
    if (Exists(owner)) continue;  // which of the two is wanted is the user's to say
    std::error_code ec;
    fs::rename(aside, owner, ec);
    if (ec) continue;
    RecoveredFileSet set;
    set.outcome = RecoveredFileSet::Outcome::PutBack;
    set.file = owner;
    recovery.sets.push_back(std::move(set));
  }
  return recovery;
}

}  // namespace vm
