#include "platform/file_set_recovery.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "platform/file_set_record.h"
#include "platform/opened_folder.h"
#include "platform/program_folder_key.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

std::string NameOf(const fs::path& file) { return file.filename().string(); }

bool EndsWith(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() && name.ends_with(ending);
}

// The renames and removals of one set, all in its folder, unless an
// earlier step failed; the first failure is kept as the reason.
struct Steps {
  const OpenedFolder& folder;
  std::string why;
  // The set's files renamed or removed.
  int changes = 0;

  bool Exists(const fs::path& file) const {
    return folder.KindOf(NameOf(file)) != OpenedFolder::Kind::None;
  }
  // Never over a file: each name a set's file goes to is free where the
  // program left the set, and a file found under it is kept.
  void Rename(const fs::path& from, const fs::path& to) {
    if (!why.empty()) return;
    std::error_code ec;
    folder.RenameIfFree(NameOf(from), NameOf(to), ec);
    if (ec == std::errc::file_exists) {
      why = "a file of the name " + NameOf(to) + " is there already";
    } else if (ec) {
      why = WriteFailureReason(ec.value());
    }
    if (!ec) ++changes;
  }
  void Remove(const fs::path& file) {
    if (!why.empty()) return;
    std::error_code ec;
    folder.Remove(NameOf(file), ec);
    if (ec) why = WriteFailureReason(ec.value());
    if (!ec) ++changes;
  }

  // A move has happened once its source is gone and its target is there:
  // sources are only ever used up by their move.
  bool Moved(const FileMove& m) const { return !Exists(m.from) && Exists(m.to); }

  bool MovedInto(const FileSetRecord& record, const fs::path& file) const {
    return std::any_of(record.moves.begin(), record.moves.end(),
                       [&](const FileMove& m) { return m.to == file && Moved(m); });
  }

  // The set as its save meant it: every earlier file set aside, every
  // staged one in place, the earlier ones removed.
  void Finish(const FileSetRecord& record) {
    for (const fs::path& f : record.setAside) {
      if (!Exists(SetAsidePath(f)) && Exists(f) && !MovedInto(record, f))
        Rename(f, SetAsidePath(f));
    }
    for (const FileMove& m : record.moves)
      if (Exists(m.from)) Rename(m.from, m.to);
    for (const fs::path& f : record.setAside)
      if (Exists(SetAsidePath(f))) Remove(SetAsidePath(f));
  }

  // The set as it was before its save: the moved files back to where they
  // came from, then the earlier ones back under their names. A target
  // whose earlier file is not (or no longer) set aside holds that earlier
  // file.
  bool HoldsEarlierFile(const FileSetRecord& record, const fs::path& file) const {
    const bool hadOne =
        std::find(record.setAside.begin(), record.setAside.end(), file) != record.setAside.end();
    return hadOne && !Exists(SetAsidePath(file));
  }

  void Undo(const FileSetRecord& record) {
    for (auto m = record.moves.rbegin(); m != record.moves.rend(); ++m)
      if (Moved(*m) && !HoldsEarlierFile(record, m->to)) Rename(m->to, m->from);
    for (const fs::path& f : record.setAside)
      if (Exists(SetAsidePath(f))) Rename(SetAsidePath(f), f);
  }

  // Whether every file the set would put in place is still at hand.
  bool CanFinish(const FileSetRecord& record) const {
    return std::all_of(record.moves.begin(), record.moves.end(),
                       [&](const FileMove& m) { return Exists(m.from) || Exists(m.to); });
  }
};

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

// What the start knows of its program folder: the key read whole from its
// key file (none where that file was lost, damaged or could not be read),
// and the folder as the system knows it.
struct FolderEvidence {
  std::optional<std::string> key;
  std::string identity;
};

// Whether `record` was written in another program folder (brought in a
// test folder someone shared, or copied from another program folder): it
// holds neither this folder's key nor this folder's identity, and a key or
// an identity it holds is another's. A record holding either of this
// folder's is this folder's own, whatever the other says: a key file copied
// in from another program folder leaves this folder's records their
// identity. Without either to compare (this folder's key file lost and the
// record without an identity, or a record written while no key could be
// made) it is taken for this folder's, as nothing says otherwise.
bool BroughtFromElsewhere(const FileSetRecord& record, const FolderEvidence& evidence) {
  const bool keyToCompare = evidence.key && !record.key.empty();
  const bool folderToCompare = !evidence.identity.empty() && !record.folder.empty();
  if (keyToCompare && SameKey(record.key, *evidence.key)) return false;
  if (folderToCompare && record.folder == evidence.identity) return false;
  return keyToCompare || folderToCompare;
}

// Whether the files `record` names, found in `folder`, stand as the
// program leaves a set's files: each a plain file lying beside its record, or
// gone, and at least one of them at hand (a set always has one, from its
// record's writing on; one with none has nothing to put right).
bool StandsAsTheProgramLeftIt(const FileSetRecord& record, const OpenedFolder& folder) {
  bool anyThere = false;
  for (const fs::path& f : NamedFiles(record)) {
    const OpenedFolder::Kind kind = folder.KindOf(NameOf(f));
    if (kind == OpenedFolder::Kind::None) continue;
    if (kind != OpenedFolder::Kind::File) return false;  // a folder, a link, a device
    anyThere = true;
  }
  return anyThere;
}

// The name a file under a record's name that is no record of the
// program's is set aside under: "<name>.unknown", then "<name>.unknown (2)"
// and on. None ends as a name of the program's own, so no start takes it
// for a record, a staged file or a file set aside again.
constexpr int kMostStrayNames = 99;
std::string StrayName(const std::string& name, int number) {
  std::string stray = name + ".unknown";
  if (number > 1) stray += " (" + std::to_string(number) + ")";
  return stray;
}

// The sets of one folder, and the earlier files set aside in it.
class FolderRecovery {
 public:
  FolderRecovery(const OpenedFolder& folder, int depth, const FolderEvidence& evidence,
                 FileSetRecovery& recovery, std::vector<RecoveredFileSet>& putBack)
      : folder_(folder),
        depth_(depth),
        evidence_(evidence),
        recovery_(recovery),
        putBack_(putBack) {}

  void Run() {
    std::vector<std::string> records;
    std::vector<std::string> setAside;
    for (const OpenedFolder::Entry& entry : folder_.Entries()) {
      if (entry.kind != OpenedFolder::Kind::File) continue;
      if (IsFileSetRecordName(entry.name)) records.push_back(entry.name);
      if (EndsWith(entry.name, kSetAsideSuffix)) setAside.push_back(entry.name);
    }
    RecoverSets(records);
    // An earlier file set aside by a save of an older version, which wrote
    // no record; only below the program folder's own, as a save sets aside.
    if (depth_ == 0) return;
    for (const std::string& aside : setAside) {
      if (untouched_.count(aside)) continue;
      const std::string owner = aside.substr(0, aside.size() - kSetAsideSuffix.size());
      // Where the name is taken, which of the two is wanted is the user's
      // to say.
      if (folder_.KindOf(owner) != OpenedFolder::Kind::None) continue;
      std::error_code ec;
      folder_.RenameIfFree(aside, owner, ec);
      if (ec) continue;
      folder_.Flush();
      RecoveredFileSet set;
      set.outcome = RecoveredFileSet::Outcome::PutBack;
      set.file = folder_.path() / owner;
      putBack_.push_back(std::move(set));
    }
  }

 private:
  struct Found {
    std::string name;
    std::optional<FileSetRecord> record;
  };

  void RecoverSets(const std::vector<std::string>& names) {
    std::vector<Found> records;
    for (const std::string& name : names) {
      Found f{name, std::nullopt};
      if (auto bytes = folder_.Read(name, kFileSetRecordByteLimit))
        f.record = ParseFileSetRecord(*bytes, folder_.path());
      // The program writes its records only below the program folder (which
      // holds the configuration, the lock and the libraries), each naming
      // only its test's files.
      if (!f.record || depth_ == 0 || !NamesOnlyWhatTheProgramWrites(*f.record)) {
        SetAsideStray(name, f.record);
      } else if (BroughtFromElsewhere(*f.record, evidence_)) {
        // Written by the program in another folder, for files as they were
        // there: taken away, and nothing it names is touched, so that the
        // next start is silent.
        RemoveAlone(name, *f.record);
      } else {
        records.push_back(std::move(f));
      }
    }
    // Two records never name one file: only one save works on a file at a
    // time.
    std::map<fs::path, int> namings;
    for (const Found& f : records)
      for (const fs::path& file : Distinct(NamedFiles(*f.record))) ++namings[file];
    for (const Found& f : records) {
      bool shared = false;
      for (const fs::path& file : Distinct(NamedFiles(*f.record))) shared |= namings[file] > 1;
      if (shared || !StandsAsTheProgramLeftIt(*f.record, folder_)) {
        // Its files changed since in ways no save of the program changes
        // them (one swapped for a folder or a link, say): it can not be put
        // right, and is taken away alone.
        RemoveAlone(f.name, *f.record);
        continue;
      }
      if (f.record->told) {
        // Told once already that it could not be put right: its files stay
        // as they are for the user.
        LeaveAsItIs(*f.record);
        continue;
      }
      Recover(f.name, *f.record);
    }
  }

  // The record taken away, and nothing it names touched.
  void RemoveAlone(const std::string& name, const FileSetRecord& record) {
    LeaveAsItIs(record);
    std::error_code ignored;
    folder_.Remove(name, ignored);
  }

  // A file under a record's name that no save of the program wrote (not
  // whole, or naming anything but its test's files): nothing it names is
  // touched, and it is kept under a free name, never over a file, for the
  // user to look at.
  void SetAsideStray(const std::string& name, const std::optional<FileSetRecord>& record) {
    if (record) LeaveAsItIs(*record);
    StrayRecord stray;
    stray.found = folder_.path() / name;
    for (int number = 1; number <= kMostStrayNames; ++number) {
      const std::string free = StrayName(name, number);
      std::error_code ec;
      folder_.RenameIfFree(name, free, ec);
      if (ec == std::errc::file_exists) continue;
      if (ec) {
        stray.why = WriteFailureReason(ec.value());
      } else {
        folder_.Flush();
        stray.keptAs = folder_.path() / free;
      }
      break;
    }
    if (stray.keptAs.empty() && stray.why.empty())
      stray.why = "every name from " + StrayName(name, 1) + " to " +
                  StrayName(name, kMostStrayNames) + " is taken";
    recovery_.strays.push_back(std::move(stray));
  }

  // The set's files stay: its earlier files are not put back, its staged
  // ones not swept away.
  void LeaveAsItIs(const FileSetRecord& record) {
    for (const fs::path& file : record.setAside) untouched_.insert(NameOf(SetAsidePath(file)));
    for (const FileMove& m : record.moves) recovery_.keep.push_back(m.from);
    if (!record.marker.empty()) recovery_.keep.push_back(record.marker);
  }

  void Recover(const std::string& recordName, FileSetRecord record) {
    Steps steps{folder_, {}, 0};
    // A set whose change elsewhere was not made yet goes back, as if the
    // change had failed before its files moved.
    const bool forward = record.direction == FileSetRecord::Direction::Forward &&
                         steps.CanFinish(record) &&
                         (record.marker.empty() || !steps.Exists(record.marker));
    if (forward) {
      steps.Finish(record);
    } else {
      steps.Undo(record);
    }
    const bool changed = steps.changes > 0;
    // The set's names last before its record goes.
    folder_.Flush();
    steps.Remove(folder_.path() / recordName);
    folder_.Flush();
    RecoveredFileSet set;
    set.kind = record.kind;
    set.file = folder_.path() / recordName;
    // The test is named by the files the set changes, never by its
    // record's name: a test's own file (a set acted on names no other).
    set.first = record.moves.front().to;
    set.movedFrom = record.moves.front().from;
    if (!steps.why.empty()) {
      set.outcome = RecoveredFileSet::Outcome::Stuck;
      set.why = steps.why;
      LeaveAsItIs(record);
      // Marked as told, for the next start to leave it. Where even that can
      // not be written (a folder that refuses every change), the next start
      // tries again. A start that makes a new key leaves the record none,
      // so that the new key never makes it another folder's.
      record.told = true;
      if (!evidence_.key) record.key.clear();
      std::error_code ignored;
      folder_.Save(recordName, FileSetRecordBytes(record, folder_.path()), ignored);
    } else if (forward && !changed) {
      // Cut off with nothing left to do but remove its record: the new
      // set stood whole already, and there is nothing to tell.
      return;
    } else {
      set.outcome =
          forward ? RecoveredFileSet::Outcome::Finished : RecoveredFileSet::Outcome::Undone;
    }
    recovery_.sets.push_back(std::move(set));
  }

  const OpenedFolder& folder_;
  int depth_;
  const FolderEvidence& evidence_;
  FileSetRecovery& recovery_;
  std::vector<RecoveredFileSet>& putBack_;
  // The names set aside by sets left as they are: not put back.
  std::set<std::string> untouched_;
};

}  // namespace

FileSetRecovery RecoverFileSets(const fs::path& folder) {
  FileSetRecovery recovery;
  const std::optional<OpenedFolder> top = OpenedFolder::Open(folder);
  if (!top) return recovery;
  const FolderEvidence evidence{KeptProgramFolderKey(*top), top->Identity()};
  std::vector<RecoveredFileSet> putBack;
  ForEachFolderBelow(*top, [&](const OpenedFolder& dir, int depth) {
    FolderRecovery(dir, depth, evidence, recovery, putBack).Run();
  });
  // A new key only once every record found was put right: a start cut off
  // before this finds the key missing again, and the records with it.
  std::string noKey;
  if (!evidence.key) MakeProgramFolderKey(*top, &noKey);
  if (KeyProblemUntold(*top, noKey)) recovery.untoldKeyProblem = noKey;
  // The sets, then the files put back, each in the order of their paths,
  // so that the user reads them as the folders go.
  auto byFile = [](const RecoveredFileSet& a, const RecoveredFileSet& b) {
    return a.file < b.file;
  };
  std::sort(recovery.sets.begin(), recovery.sets.end(), byFile);
  std::sort(recovery.strays.begin(), recovery.strays.end(),
            [](const StrayRecord& a, const StrayRecord& b) { return a.found < b.found; });
  std::sort(putBack.begin(), putBack.end(), byFile);
  for (RecoveredFileSet& set : putBack) recovery.sets.push_back(std::move(set));
  return recovery;
}

}  // namespace vm
