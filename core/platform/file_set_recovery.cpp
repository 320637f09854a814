#include "platform/file_set_recovery.h"

#include <algorithm>
#include <map>
#include <optional>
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

// The words with the set's folder, as it is now, in place of its mark.
std::string WithFolder(std::string words, const fs::path& folder) {
  const std::size_t at = words.find(kSetFolderMark);
  if (at != std::string::npos) words.replace(at, kSetFolderMark.size(), folder.string());
  return words;
}

RecoveredFileSet Recover(const fs::path& recordPath, const FileSetRecord& record,
                         FileSetRecovery& recovery) {
  // A set whose change elsewhere was not made yet goes back, as if the
  // change had failed before its files moved.
  const bool forward = record.direction == FileSetRecord::Direction::Forward &&
                       CanFinish(record) && (record.marker.empty() || !Exists(record.marker));
  Steps steps;
  if (forward) {
    Finish(record, steps);
  } else {
    Undo(record, steps);
  }
  // The set's names last before its record goes.
  FlushFolder(recordPath.parent_path());
  steps.Remove(recordPath);
  FlushFolder(recordPath.parent_path());
  RecoveredFileSet set;
  set.file = recordPath;
  if (!steps.why.empty()) {
    set.outcome = RecoveredFileSet::Outcome::Stuck;
    set.why = steps.why;
    for (const FileMove& m : record.moves) recovery.keep.push_back(m.from);
    if (!record.marker.empty()) recovery.keep.push_back(record.marker);
    return set;
  }
  set.outcome = forward ? RecoveredFileSet::Outcome::Finished : RecoveredFileSet::Outcome::Undone;
  set.words = WithFolder(forward ? record.words.finished : record.words.undone,
                        recordPath.parent_path());
  return set;
}

// Every file a set names: the earlier files and the names they are set aside
// under, and both ends of every move.
std::vector<fs::path> NamedFiles(const FileSetRecord& record) {
  std::vector<fs::path> files;
  for (const fs::path& f : record.setAside) {
    files.push_back(f);
    files.push_back(SetAsidePath(f));
  }
  for (const FileMove& m : record.moves) {
    files.push_back(m.from);
    files.push_back(m.to);
  }
  if (!record.marker.empty()) files.push_back(record.marker);
  return files;
}

std::set<fs::path> Distinct(const std::vector<fs::path>& files) {
  return {files.begin(), files.end()};
}

// The folder as the system finds it, links followed; empty when it can not.
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::canonical(path, ec);
  return ec ? fs::path() : resolved;
}

bool StrictlyBelow(const fs::path& inner, const fs::path& outer) {
  if (inner.empty() || outer.empty()) return false;
  const fs::path relative = inner.lexically_relative(outer);
  return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// Whether `record`, found as `recordPath`, is one the program could have
// written. The program saves its sets only in the folders below its own
// folder, never in the folder itself (which holds the configuration, the
// lock and the libraries), and a set is only ever plain files lying beside
// its record. A record is read from the folder, where a test folder shared
// by others may have brought it: any other record, followed, could move or
// remove files elsewhere (through a linked folder) or the program's own.
bool WrittenByTheProgram(const fs::path& recordPath, const FileSetRecord& record,
                         const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(recordPath, ec))) return false;
  const fs::path recordFolder = recordPath.parent_path();
  if (!StrictlyBelow(Resolved(recordFolder), Resolved(folder))) return false;
  bool anyThere = false;
  for (const fs::path& f : NamedFiles(record)) {
    if (f.parent_path() != recordFolder || IsFileSetRecordName(f.filename().string()))
      return false;
    const fs::file_status status = fs::symlink_status(f, ec);
    if (!fs::exists(status)) continue;
    if (!fs::is_regular_file(status)) return false;  // a folder, a link, a device
    anyThere = true;
  }
  // A set always has a file at hand, from its record's writing on; one
  // with none has nothing to put right.
  return anyThere;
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
  struct Found {
    fs::path path;
    std::optional<FileSetRecord> record;
  };
  std::vector<Found> records;
  // Two records never name one file: only one save works on a file at a time.
  std::map<fs::path, int> namings;
  for (const fs::path& recordPath : found.records) {
    Found f{recordPath, ReadFileSetRecord(recordPath)};
    if (f.record)
      for (const fs::path& file : Distinct(NamedFiles(*f.record))) ++namings[file];
    records.push_back(std::move(f));
  }
  // The set-aside files of a set left as found are not put back below.
  std::set<fs::path> untouched;
  for (const Found& f : records) {
    bool shared = false;
    if (f.record)
      for (const fs::path& file : Distinct(NamedFiles(*f.record))) shared |= namings[file] > 1;
    if (!f.record || shared || !WrittenByTheProgram(f.path, *f.record, folder)) {
      // Damaged, or brought from elsewhere: a record is written staged and
      // renamed, so only damage or a hand from outside makes one so. It is
      // taken away and nothing it names is touched, so that the next start
      // is silent.
      if (f.record)
        for (const fs::path& file : f.record->setAside) untouched.insert(SetAsidePath(file));
      std::error_code ignored;
      fs::remove(f.path, ignored);
      continue;
    }
    RecoveredFileSet set = Recover(f.path, *f.record, recovery);
    if (set.outcome == RecoveredFileSet::Outcome::Stuck)
      for (const fs::path& file : f.record->setAside) untouched.insert(SetAsidePath(file));
    recovery.sets.push_back(std::move(set));
  }
  for (const fs::path& aside : found.setAside) {
    // Only a plain file below the program folder's own, as a save sets aside.
    std::error_code ec;
    if (untouched.count(aside) || !fs::is_regular_file(fs::symlink_status(aside, ec)) ||
        !StrictlyBelow(Resolved(aside.parent_path()), Resolved(folder)))
      continue;
    const fs::path owner = SetAsideOwner(aside);
    if (Exists(owner)) continue;  // which of the two is wanted is the user's to say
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
