#include "platform/file_set_recovery.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include "platform/file_set_record.h"
#include "platform/opened_folder.h"
#include "platform/program_folder_key.h"
#include "platform/sha256.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

std::string NameOf(const fs::path& file) { return file.filename().string(); }

bool EndsWith(std::string_view name, std::string_view ending) {
  return name.size() > ending.size() && name.ends_with(ending);
}

// A file of any length is read for its digest.
constexpr std::uintmax_t kAnyLength = std::numeric_limits<std::uintmax_t>::max();

// The free name a file the start keeps for the user goes to, the set's
// name for it followed by ".earlier", then ".earlier (2)" and on: no name
// of the program's own, so no start moves it again.
constexpr int kMostKeptNames = 99;
std::string KeptName(const std::string& name, int number) {
  std::string kept = name + ".earlier";
  if (number > 1) kept += " (" + std::to_string(number) + ")";
  return kept;
}

// The renames and removals of one set, all in its folder, unless an
// earlier step failed; the first failure is kept as the reason.
struct Steps {
  Steps(const OpenedFolder& f, const FileSetRecord& r) : folder(f), record(r) {}

  const OpenedFolder& folder;
  const FileSetRecord& record;
  std::string why;
  // The set's files renamed or removed.
  int changes = 0;
  // The files kept for the user under free names, where the set is
  // carried forward without proof.
  std::vector<LeftFile> kept;
  // The digest of each name's bytes as read, until the name changes.
  mutable std::map<std::string, std::optional<std::string>> digests;

  bool Exists(const fs::path& file) const {
    return folder.KindOf(NameOf(file)) != OpenedFolder::Kind::None;
  }
  // Whether `file` is a plain file holding the bytes of `digest` (any
  // plain file, where the record holds no digest).
  bool Holds(const fs::path& file, const std::string& digest) const {
    if (folder.KindOf(NameOf(file)) != OpenedFolder::Kind::File) return false;
    if (digest.empty()) return true;
    auto [it, fresh] = digests.try_emplace(NameOf(file));
    if (fresh) {
      if (const std::optional<std::string> bytes = folder.Read(NameOf(file), kAnyLength))
        it->second = Sha256Hex(*bytes);
    }
    return it->second == digest;
  }
  // Never over a file: each name a set's file goes to is free where the
  // program left the set, and a file found under it is kept.
  void Rename(const fs::path& from, const fs::path& to) {
    if (!why.empty()) return;
    std::error_code ec;
    folder.RenameIfFree(NameOf(from), NameOf(to), ec);
    digests.erase(NameOf(from));
    digests.erase(NameOf(to));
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
    digests.erase(NameOf(file));
    if (ec) why = WriteFailureReason(ec.value());
    if (!ec) ++changes;
  }
  // `file`, which held the set's `name`, renamed to the first free kept
  // name, and named to the user.
  void KeepAway(const fs::path& file, const fs::path& name, bool earlier) {
    if (!why.empty()) return;
    for (int number = 1; number <= kMostKeptNames; ++number) {
      const std::string free = KeptName(NameOf(name), number);
      std::error_code ec;
      folder.RenameIfFree(NameOf(file), free, ec);
      if (ec == std::errc::file_exists) continue;
      digests.erase(NameOf(file));
      if (ec) {
        why = WriteFailureReason(ec.value());
      } else {
        ++changes;
        kept.push_back({name, earlier, folder.path() / free});
      }
      return;
    }
    why = "every name from " + KeptName(NameOf(name), 1) + " to " +
          KeptName(NameOf(name), kMostKeptNames) + " is taken";
  }

  const fs::path& Aside(std::size_t i) const { return record.setAside[i]; }
  std::string AsideDigest(std::size_t i) const {
    return RecordedDigest(record.setAsideDigests, i);
  }
  std::string MoveDigest(std::size_t i) const { return RecordedDigest(record.moveDigests, i); }

  // The `i`-th earlier file lies set aside, as the set recorded it.
  bool SetAside(std::size_t i) const { return Holds(SetAsidePath(Aside(i)), AsideDigest(i)); }
  // The `i`-th move is yet to come: its file waits under its old name.
  bool Waiting(std::size_t i) const { return Holds(record.moves[i].from, MoveDigest(i)); }
  // The `i`-th move has happened: its old name is gone (sources are only
  // ever used up by their move) and its file is in place.
  bool Moved(std::size_t i) const {
    return !Exists(record.moves[i].from) && Holds(record.moves[i].to, MoveDigest(i));
  }
  bool MovedInto(const fs::path& file) const {
    for (std::size_t i = 0; i < record.moves.size(); ++i)
      if (record.moves[i].to == file && Moved(i)) return true;
    return false;
  }
  // The `i`-th earlier file, not set aside, lies under its own name.
  bool InPlace(std::size_t i) const { return !SetAside(i) && Holds(Aside(i), AsideDigest(i)); }
  // Where `file` is an earlier file of the set not set aside, it holds it.
  bool HoldsEarlierFile(const fs::path& file) const {
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      if (Aside(i) == file) return !SetAside(i);
    return false;
  }

  // Whether the set can be finished: every file it puts in place at hand
  // (or in place), and every earlier file set aside, gone, or free to go
  // aside, with the bytes recorded.
  bool CanFinish() const {
    for (std::size_t i = 0; i < record.moves.size(); ++i)
      if (!Waiting(i) && !Moved(i)) return false;
    for (std::size_t i = 0; i < record.setAside.size(); ++i) {
      const fs::path& f = Aside(i);
      if (SetAside(i) || MovedInto(f) || !Exists(f)) continue;
      if (!Holds(f, AsideDigest(i)) || Exists(SetAsidePath(f))) return false;
    }
    return true;
  }
  // The set as its save meant it: every earlier file set aside, every
  // staged one in place, the earlier ones removed.
  void Finish() {
    for (std::size_t i = 0; i < record.setAside.size(); ++i) {
      const fs::path& f = Aside(i);
      if (!SetAside(i) && Exists(f) && !MovedInto(f)) Rename(f, SetAsidePath(f));
    }
    for (std::size_t i = 0; i < record.moves.size(); ++i)
      if (Waiting(i)) Rename(record.moves[i].from, record.moves[i].to);
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      if (SetAside(i)) Remove(SetAsidePath(Aside(i)));
    for (std::size_t i = 0; i < record.moves.size() && why.empty(); ++i)
      if (!Moved(i)) why = NameOf(record.moves[i].to) + " is not there as it was saved";
  }

  // Whether every earlier file can be put back: set aside, or still in
  // place, with the bytes recorded.
  bool CanUndo() const {
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      if (!SetAside(i) && !InPlace(i)) return false;
    return true;
  }
  // The set as it was before its save: the moved files back to where they
  // came from, then the earlier ones back under their names, each found
  // there with the bytes recorded afterwards.
  void Undo() {
    for (std::size_t i = record.moves.size(); i-- > 0;) {
      const FileMove& m = record.moves[i];
      if (Moved(i) && !HoldsEarlierFile(m.to)) Rename(m.to, m.from);
    }
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      if (SetAside(i)) Rename(SetAsidePath(Aside(i)), Aside(i));
    for (std::size_t i = 0; i < record.setAside.size() && why.empty(); ++i)
      if (!InPlace(i)) why = NameOf(Aside(i)) + " is not there as it was before the save";
  }

  // Without proof, only what loses nothing: the set found part-way (an
  // earlier file set aside, or a file moved), every file it puts in place
  // at hand or in place.
  bool CanCarryForward() const {
    for (std::size_t i = 0; i < record.moves.size(); ++i)
      if (!Waiting(i) && !Moved(i)) return false;
    // A renaming has begun only once a file of the test it renames has
    // moved: anyone can put a file under a set-aside name, and carrying the
    // set forward from that alone would give a whole test another name.
    if (record.kind == FileSetKind::Rename) return AnyMoved();
    return PartWay();
  }
  bool AnyMoved() const {
    for (std::size_t i = 0; i < record.moves.size(); ++i)
      if (Moved(i)) return true;
    return false;
  }
  // Some file of the set set aside or moved.
  bool PartWay() const {
    if (AnyMoved()) return true;
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      if (SetAside(i)) return true;
    return false;
  }
  // The set carried forward into free names: a file under a name a new
  // one goes to, and every earlier file, is kept under a free name of its
  // own; nothing is removed or written over.
  void CarryForward() {
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
      const FileMove& m = record.moves[i];
      if (!Waiting(i)) continue;
      if (Exists(m.to)) KeepAway(m.to, m.to, true);
      Rename(m.from, m.to);
    }
    for (std::size_t i = 0; i < record.setAside.size(); ++i) {
      const fs::path& f = Aside(i);
      if (SetAside(i)) {
        KeepAway(SetAsidePath(f), f, true);
      } else if (folder.KindOf(NameOf(f)) == OpenedFolder::Kind::File && !MovedInto(f)) {
        KeepAway(f, f, true);
      }
    }
  }

  // The files the set leaves for the user where it stops part-way: the
  // earlier ones set aside, the new ones waiting under their staged names,
  // with those kept under free names.
  std::vector<LeftFile> Left() const {
    std::vector<LeftFile> left = kept;
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      if (SetAside(i))
        left.push_back({Aside(i), true, SetAsidePath(Aside(i))});
    for (std::size_t i = 0; i < record.moves.size(); ++i)
      if (Waiting(i)) left.push_back({record.moves[i].to, false, record.moves[i].from});
    return left;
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

// The folders where the program keeps tests, below the program folder: the
// test library, its folders, and the History folder.
bool KeepsTests(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const fs::path& part : relative) parts.push_back(part.string());
  if (parts.size() == 1) return parts[0] == "SAVEDDTA" || parts[0] == "HISTORY";
  return parts.size() == 2 && parts[0] == "SAVEDDTA";
}

// Whether `record` holds this folder's key, as read whole from its key
// file: the one proof that this folder's save wrote it.
bool HoldsProof(const FileSetRecord& record, const std::optional<std::string>& key) {
  return key && !record.key.empty() && SameKey(record.key, *key);
}

// Whether `name` is a record the start set aside as no record it could act
// on (StrayName).
bool IsSetAsideRecordName(std::string_view name) {
  const std::size_t at = name.rfind(std::string(kFileSetRecordSuffix) + ".unknown");
  return at != std::string_view::npos && at > 0;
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

// The name a record the start leaves as it stands is set aside under:
// "<name>.unknown", then "<name>.unknown (2)" and on. None ends as a name of the program's own, so no start takes it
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
  FolderRecovery(const OpenedFolder& folder, bool keepsTests,
                 const std::optional<std::string>& key, FileSetRecovery& recovery,
                 std::vector<RecoveredFileSet>& putBack)
      : folder_(folder),
        keepsTests_(keepsTests),
        key_(key),
        recovery_(recovery),
        putBack_(putBack) {}

  void Run() {
    std::vector<std::string> records;
    std::vector<std::string> setAside;
    for (const OpenedFolder::Entry& entry : folder_.Entries()) {
      if (entry.kind != OpenedFolder::Kind::File) continue;
      if (IsFileSetRecordName(entry.name)) records.push_back(entry.name);
      if (EndsWith(entry.name, kSetAsideSuffix)) setAside.push_back(entry.name);
      // A record set aside by an earlier start still keeps what it names
      // as it stands, its staged files among them.
      if (IsSetAsideRecordName(entry.name)) {
        if (auto bytes = folder_.Read(entry.name, kFileSetRecordByteLimit))
          if (auto record = ParseFileSetRecord(*bytes, folder_.path())) LeaveAsItIs(*record);
      }
    }
    RecoverSets(records);
    // An earlier file of a test set aside by a save of an older version,
    // which wrote no record; only where the program keeps tests.
    if (!keepsTests_) return;
    for (const std::string& aside : setAside) {
      if (untouched_.count(aside)) continue;
      const std::string owner = aside.substr(0, aside.size() - kSetAsideSuffix.size());
      if (!IsTestFileName(owner)) continue;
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
      // The program writes its records only where it keeps tests, each
      // naming only its test's files.
      if (!f.record || !keepsTests_ || !NamesOnlyWhatTheProgramWrites(*f.record)) {
        SetAsideStray(name, f.record);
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
      const bool proof = HoldsProof(*f.record, key_);
      if (shared || !StandsAsTheProgramLeftIt(*f.record, folder_)) {
        // Its files changed since in ways no save of the program changes
        // them (one swapped for a folder or a link, say): it can not be put
        // right. This folder's own is taken away alone; one without proof
        // is left as it stands.
        if (proof) {
          RemoveAlone(f.name, *f.record);
        } else {
          SetAsideStray(f.name, f.record);
        }
        continue;
      }
      if (!proof) {
        CarryForward(f.name, *f.record);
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

  // The record `name` renamed to the first free name StrayName gives,
  // never over a file; the name it took, or why it could not.
  std::pair<fs::path, std::string> KeepRecordAway(const std::string& name) {
    for (int number = 1; number <= kMostStrayNames; ++number) {
      const std::string free = StrayName(name, number);
      std::error_code ec;
      folder_.RenameIfFree(name, free, ec);
      if (ec == std::errc::file_exists) continue;
      if (ec) return {fs::path(), WriteFailureReason(ec.value())};
      folder_.Flush();
      return {folder_.path() / free, std::string()};
    }
    return {fs::path(), "every name from " + StrayName(name, 1) + " to " +
                            StrayName(name, kMostStrayNames) + " is taken"};
  }

  // A record the start does not act on: nothing it names is touched, and
  // it is kept under a free name, never over a file, for the user to look
  // at.
  // With `keepSetAside` false, the earlier files it set aside are not kept
  // from being put back as any earlier file set aside without a record is.
  void SetAsideStray(const std::string& name, const std::optional<FileSetRecord>& record,
                     bool keepSetAside = true) {
    if (record) LeaveAsItIs(*record, keepSetAside);
    StrayRecord stray;
    stray.found = folder_.path() / name;
    // A set of the program's form found part-way: where its files lie.
    if (record && keepSetAside && NamesOnlyWhatTheProgramWrites(*record)) {
      const Steps steps(folder_, *record);
      if (steps.PartWay()) stray.left = steps.Left();
    }
    std::tie(stray.keptAs, stray.why) = KeepRecordAway(name);
    recovery_.strays.push_back(std::move(stray));
  }

  // The set's files stay: its earlier files are not put back, its staged
  // ones not swept away.
  void LeaveAsItIs(const FileSetRecord& record, bool keepSetAside = true) {
    if (keepSetAside)
      for (const fs::path& file : record.setAside) untouched_.insert(NameOf(SetAsidePath(file)));
    for (const FileMove& m : record.moves) recovery_.keep.push_back(m.from);
    if (!record.marker.empty()) recovery_.keep.push_back(record.marker);
  }

  // A record without proof: its set carried forward where that loses
  // nothing, else left as it stands.
  void CarryForward(const std::string& recordName, const FileSetRecord& record) {
    Steps steps{folder_, record};
    // A set whose change elsewhere (the History log's index) was not made
    // would come out a test its log does not list: it stays as it stands.
    const bool waitsForChange = !record.marker.empty() && steps.Exists(record.marker);
    if (waitsForChange || !steps.CanCarryForward()) {
      // A renaming none of whose files has moved left the test it renames
      // as it was; the files of the test it would replace that lie set
      // aside go back under their names where those are free, as any
      // earlier file set aside without a record does: a record without
      // proof changes nothing of that.
      const bool renamingNotBegun = record.kind == FileSetKind::Rename && !steps.AnyMoved();
      SetAsideStray(recordName, record, !renamingNotBegun);
      return;
    }
    steps.CarryForward();
    folder_.Flush();
    if (steps.changes == 0) {
      // Nothing was left to move: the set stood as it stands.
      SetAsideStray(recordName, record);
      return;
    }
    RecoveredFileSet set = Told(recordName, record);
    set.outcome = RecoveredFileSet::Outcome::CarriedForward;
    set.why = steps.why;
    set.left = steps.Left();
    if (!steps.why.empty()) LeaveAsItIs(record);
    std::string why;
    std::tie(set.recordKeptAs, why) = KeepRecordAway(recordName);
    recovery_.sets.push_back(std::move(set));
  }

  // The set of `record` as the user is told of it.
  RecoveredFileSet Told(const std::string& recordName, const FileSetRecord& record) const {
    RecoveredFileSet set;
    set.kind = record.kind;
    set.file = folder_.path() / recordName;
    // The test is named by the files the set changes, never by its
    // record's name: a test's own file (a set acted on names no other).
    set.first = record.moves.front().to;
    set.movedFrom = record.moves.front().from;
    return set;
  }

  void Recover(const std::string& recordName, FileSetRecord record) {
    Steps steps{folder_, record};
    // A set whose change elsewhere was not made yet goes back, as if the
    // change had failed before its files moved; so does one that can not
    // be finished without a file in the way.
    const bool forward = record.direction == FileSetRecord::Direction::Forward &&
                         (record.marker.empty() || !steps.Exists(record.marker)) &&
                         steps.CanFinish();
    if (forward) {
      steps.Finish();
    } else if (steps.CanUndo()) {
      steps.Undo();
    } else {
      steps.why = "its earlier files are not all there with the bytes they had";
    }
    const bool changed = steps.changes > 0;
    // The set's names last before its record goes.
    folder_.Flush();
    if (steps.why.empty()) steps.Remove(folder_.path() / recordName);
    folder_.Flush();
    RecoveredFileSet set = Told(recordName, record);
    if (!steps.why.empty()) {
      set.outcome = RecoveredFileSet::Outcome::Stuck;
      set.why = steps.why;
      set.left = steps.Left();
      LeaveAsItIs(record);
      // Marked as told, for the next start to leave it. Where even that can
      // not be written (a folder that refuses every change), the next start
      // tries again. A start that makes a new key leaves the record none,
      // so that the new key never makes it another folder's.
      record.told = true;
      if (!key_) record.key.clear();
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
  bool keepsTests_;
  const std::optional<std::string>& key_;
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
  const std::optional<std::string> key = KeptProgramFolderKey(*top);
  std::vector<RecoveredFileSet> putBack;
  ForEachFolderBelow(*top, [&](const OpenedFolder& dir, int) {
    const bool keepsTests = KeepsTests(dir.path().lexically_relative(top->path()));
    FolderRecovery(dir, keepsTests, key, recovery, putBack).Run();
  });
  // A new key only once every record found was put right: a start cut off
  // before this finds the key missing again, and the records with it.
  std::string noKey;
  if (!key) MakeProgramFolderKey(*top, &noKey);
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
