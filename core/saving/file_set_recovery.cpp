#include "saving/file_set_recovery.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/linked_file.h"
#include "saving/opened_folder.h"
#include "saving/program_folder_key.h"
#include "saving/record_lock.h"
#include "saving/save_file.h"
#include "saving/start_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

std::string NameOf(const fs::path& file) { return file.filename().string(); }

// A file of any length is read for its digest.
constexpr std::uintmax_t kAnyLength = std::numeric_limits<std::uintmax_t>::max();

std::set<fs::path> Distinct(const std::vector<fs::path>& files) {
  return {files.begin(), files.end()};
}

// Where each name a set's record gives lies: beside the record, but for a
// file of the set the user made a link to a file elsewhere, which the save
// wrote where the link leads (linked_file.h). The links are followed as
// the save followed them, once, and the folders they lead to opened.
class Places {
 public:
  Places(const OpenedFolder& folder, const FileSetRecord& record) : folder_(folder) {
    std::vector<fs::path> finals = record.setAside;
    for (const FileMove& m : record.moves) finals.push_back(m.to);
    for (const fs::path& f : Distinct(finals)) {
      if (folder.KindOf(NameOf(f)) != OpenedFolder::Kind::Other) continue;
      const std::optional<fs::path> end = LinkEnd(folder.path() / NameOf(f));
      if (!end) {
        reached_ = false;
        continue;
      }
      auto at = opened_.find(end->parent_path());
      if (at == opened_.end()) {
        std::optional<OpenedFolder> beside = OpenedFolder::Open(end->parent_path());
        if (!beside) {
          reached_ = false;
          continue;
        }
        at = opened_.emplace(end->parent_path(), std::move(*beside)).first;
      }
      links_.push_back({NameOf(f), NameOf(*end), &at->second});
    }
  }

  // The folder `file` lies in, and its name there.
  std::pair<const OpenedFolder*, std::string> At(const fs::path& file) const {
    const std::string name = NameOf(file);
    for (const Link& l : links_) {
      const fs::path at = LinkedName(name, l.name, l.end);
      if (at != fs::path(name)) return {l.folder, at.string()};
    }
    return {&folder_, name};
  }
  void Flush() const {
    for (const auto& [path, folder] : opened_) folder.Flush();
  }
  // Whether every link of the set led to a folder this start could open:
  // one on a disk that is away now is put right by a later start.
  bool reached() const { return reached_; }

 private:
  struct Link {
    std::string name;  // beside the record
    std::string end;   // in `folder`
    const OpenedFolder* folder;
  };
  const OpenedFolder& folder_;
  std::map<fs::path, OpenedFolder> opened_;
  std::vector<Link> links_;
  bool reached_ = true;
};

// The renames and removals of one set, all in its folder or where its links
// lead, unless an earlier step failed; the first failure is kept as the
// reason.
struct Steps {
  Steps(const OpenedFolder& f, const FileSetRecord& r) : folder(f), record(r), places(f, r) {}

  const OpenedFolder& folder;
  const FileSetRecord& record;
  const Places places;
  std::string why;
  // The set's files renamed or removed.
  int changes = 0;
  // The digest of each name's bytes as read, until the name changes.
  mutable std::map<std::string, std::optional<std::string>> digests;

  OpenedFolder::Kind KindOf(const fs::path& file) const {
    const auto [dir, name] = places.At(file);
    return dir->KindOf(name);
  }
  bool Exists(const fs::path& file) const { return KindOf(file) != OpenedFolder::Kind::None; }
  // Whether `file` is a plain file holding the bytes of `digest`. Where the
  // record holds no digest for it, no bytes are known for the program's,
  // so none are taken for them: the file is neither moved nor removed.
  bool Holds(const fs::path& file, const std::string& digest) const {
    if (digest.empty() || KindOf(file) != OpenedFolder::Kind::File) return false;
    auto [it, fresh] = digests.try_emplace(NameOf(file));
    if (fresh) {
      const auto [dir, name] = places.At(file);
      if (const std::optional<std::string> bytes = dir->Read(name, kAnyLength))
        it->second = Sha256Hex(*bytes);
    }
    return it->second == digest;
  }
  // Never over a file: each name a set's file goes to is free where the
  // program left the set, and a file found under it is kept.
  void Rename(const fs::path& from, const fs::path& to) {
    if (!why.empty()) return;
    std::error_code ec;
    const auto [source, fromName] = places.At(from);
    const auto [target, toName] = places.At(to);
    source->RenameIfFree(fromName, *target, toName, ec);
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
    const auto [dir, name] = places.At(file);
    dir->Remove(name, ec);
    digests.erase(NameOf(file));
    if (ec) why = WriteFailureReason(ec.value());
    if (!ec) ++changes;
  }
  const fs::path& Aside(std::size_t i) const { return record.setAside[i]; }
  // The name the `i`-th earlier file is set aside under.
  fs::path AsideAs(std::size_t i) const { return SetAsideNameOf(record, i); }
  std::string AsideDigest(std::size_t i) const {
    return RecordedDigest(record.setAsideDigests, i);
  }
  std::string MoveDigest(std::size_t i) const { return RecordedDigest(record.moveDigests, i); }

  // The `i`-th earlier file lies set aside, as the set recorded it.
  bool SetAside(std::size_t i) const { return Holds(AsideAs(i), AsideDigest(i)); }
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
      if (!Holds(f, AsideDigest(i)) || Exists(AsideAs(i))) return false;
    }
    return true;
  }
  // The set as its save meant it: every earlier file set aside, every
  // staged one in place, the earlier ones removed.
  void Finish() {
    for (std::size_t i = 0; i < record.setAside.size(); ++i) {
      const fs::path& f = Aside(i);
      if (!SetAside(i) && Exists(f) && !MovedInto(f)) Rename(f, AsideAs(i));
    }
    for (std::size_t i = 0; i < record.moves.size(); ++i)
      if (Waiting(i)) Rename(record.moves[i].from, record.moves[i].to);
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      if (SetAside(i)) Remove(AsideAs(i));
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
      if (SetAside(i)) Rename(AsideAs(i), Aside(i));
    for (std::size_t i = 0; i < record.setAside.size() && why.empty(); ++i)
      if (!InPlace(i)) why = NameOf(Aside(i)) + " is not there as it was before the save";
    // The staged files and the marker go while the record names them,
    // each only where it holds the bytes recorded.
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
      const FileMove& m = record.moves[i];
      if (IsStagingOf(m.from, m.to) && !MoveDigest(i).empty() && Waiting(i)) Remove(m.from);
    }
    if (!record.markerDigest.empty() && Holds(record.marker, record.markerDigest))
      Remove(record.marker);
  }

  // The files the set leaves for the user where it stops part-way: the
  // earlier ones set aside, the new ones waiting under their staged names.
  std::vector<LeftFile> Left() const {
    std::vector<LeftFile> left;
    for (std::size_t i = 0; i < record.setAside.size(); ++i)
      if (SetAside(i)) left.push_back({Aside(i), true, AsideAs(i)});
    for (std::size_t i = 0; i < record.moves.size(); ++i)
      if (Waiting(i)) left.push_back({record.moves[i].to, false, record.moves[i].from});
    return left;
  }
};

// Every file a set names: the earlier files and the names they are set aside
// under, and both ends of every move.
std::vector<fs::path> NamedFiles(const FileSetRecord& record) {
  std::vector<fs::path> files;
  for (std::size_t i = 0; i < record.setAside.size(); ++i) {
    files.push_back(record.setAside[i]);
    files.push_back(SetAsideNameOf(record, i));
  }
  for (const FileMove& m : record.moves) {
    files.push_back(m.from);
    files.push_back(m.to);
  }
  if (!record.marker.empty()) files.push_back(record.marker);
  return files;
}

// The folders where the program keeps tests, below the program folder: the
// test library, its folders, and the History folder.
bool KeepsTests(const fs::path& relative) {
  std::vector<std::string> parts;
  for (const fs::path& part : relative) parts.push_back(part.string());
  if (parts.size() == 1) return parts[0] == "SAVEDDTA" || parts[0] == "HISTORY";
  return parts.size() == 2 && parts[0] == "SAVEDDTA";
}

// Whether the files `record` names, found in `folder`, stand as the
// program leaves a set's files: each a plain file lying beside its record, or
// gone, and at least one of them at hand (a set that puts files in place
// always has one, from its record's writing on; one with none has nothing to
// put right). A delete puts nothing in place: its last removal leaves none
// of its files, and its record alone is left to go. It is undone only
// before its first removal, so one being undone keeps every file at hand.
bool StandsAsTheProgramLeftIt(const FileSetRecord& record, const OpenedFolder& folder) {
  bool anyThere = false;
  const Places places(folder, record);
  for (const fs::path& f : NamedFiles(record)) {
    const auto [dir, name] = places.At(f);
    const OpenedFolder::Kind kind = dir->KindOf(name);
    if (kind == OpenedFolder::Kind::None) continue;
    if (kind != OpenedFolder::Kind::File) return false;  // a folder, a link, a device
    anyThere = true;
  }
  return anyThere || (record.kind == FileSetKind::Delete &&
                      record.direction == FileSetRecord::Direction::Forward);
}

// What the start told the user of the records not acted on it found,
// remembered in the program folder (kToldName) so that each is told once:
// such a record is never renamed, so it is found again at every start.
// Each is known by its folder's identity, its name and its bytes. Only
// the records found at this start are kept: one gone, or in a folder no
// longer reached, is forgotten, so that the file stays small.
class ToldRecords {
 public:
  explicit ToldRecords(const OpenedFolder& top) : top_(top) {
    for (const char* name : kToldNames) {
      const std::string bytes = StartFile(top, name).ReadFirst(kToldReadBytes).value_or("");
      // Whole lines only: one cut by the limit is no entry.
      for (std::size_t at = 0, end; (end = bytes.find('\n', at)) != std::string::npos;
           at = end + 1)
        before_.insert(bytes.substr(at, end - at));
    }
  }

  // Whether the record `name` of `folder`, holding `bytes` (nothing where
  // they could not be read), is yet to be told; from now on it is told. A
  // record made anew with the same bytes (a save cut off alike once more)
  // is another record, told again.
  bool FirstTime(const OpenedFolder& folder, const std::string& name,
                 const std::optional<std::string>& bytes) {
    const std::string line =
        folder.Identity() + " " +
        Sha256Hex(name + '\0' + (bytes ? Sha256Hex(*bytes) : "?") + '\0' + folder.Stamp(name));
    now_.insert(line);
    return !before_.count(line);
  }

  // The records told, saved where that changed them: in the first of the
  // names that takes them (one the user made immutable, or a folder of
  // that name, passed over), the other emptied. A name the user made a link
  // that leads nowhere now (a disk that is away) stays as it is, never
  // replaced by a file: the words returned say so, and where what was told
  // is kept instead; empty otherwise.
  std::string Save() const {
    if (now_ == before_) return {};
    std::string bytes;
    for (const std::string& line : now_) bytes += line + "\n";
    std::error_code ec;
    bool saved = false;
    std::string nowhere, keptIn;
    for (const char* name : kToldNames) {
      const StartFile file(top_, name);
      if (saved || bytes.empty()) {
        if (file.Kind() != OpenedFolder::Kind::None) file.Remove(ec);
        continue;
      }
      if (file.linked() && file.Kind() == OpenedFolder::Kind::Other) {
        if (const std::optional<std::string> words = LinkToNoFile(top_.path() / name))
          nowhere = *words;
        continue;
      }
      file.Save(bytes, ec);
      saved = !ec;
      if (saved) keptIn = name;
    }
    if (nowhere.empty() || bytes.empty()) return {};
    return "The file " + nowhere + " now: " +
           (saved ? "what Velmora Pro told at this start is remembered in " + keptIn + " instead."
                  : "what Velmora Pro told at this start can not be remembered, and it may tell "
                    "it again.");
  }

 private:
  // Far above what the records of every folder the start reaches take.
  static constexpr std::uintmax_t kToldReadBytes = 1 << 20;
  const OpenedFolder& top_;
  std::set<std::string> before_, now_;
};

// The records of one folder.
class FolderRecovery {
 public:
  FolderRecovery(const OpenedFolder& folder, bool keepsTests,
                 const std::optional<std::string>& key, FileSetRecovery& recovery,
                 ToldRecords& told)
      : folder_(folder), keepsTests_(keepsTests), key_(key), recovery_(recovery), told_(told) {}

  void Run() {
    // A change at work in the folder holds it: its records and its files
    // wait for a later start.
    const FolderChangeLock noChangeAtWork(folder_, std::chrono::milliseconds(0));
    if (!noChangeAtWork.Held()) return;
    std::vector<std::string> records;
    for (const OpenedFolder::Entry& entry : folder_.Entries())
      if (entry.kind == OpenedFolder::Kind::File &&
          (IsFileSetRecordName(entry.name) || IsLastReleaseRecordName(entry.name)))
        records.push_back(entry.name);
    RecoverSets(records);
  }

 private:
  struct Found {
    std::string name;
    std::optional<FileSetRecord> record;
  };

  // Whether the record `name` of this release may be acted on: its writer
  // gone (no process holds its lock, now held by this start), or, where
  // the file system gives no locks, the folder this program folder's own,
  // reached without a link. A record still locked is a change at work:
  // never touched, never told.
  enum class Writer { Gone, AtWork, Unknown };
  Writer WriterOf(const std::string& name) {
    RecordLock& lock = locks_.emplace_back(folder_, name);
    switch (lock.state()) {
      case RecordLock::State::Taken:
        return Writer::Gone;
      case RecordLock::State::Refused:
        return folder_.throughLink() ? Writer::Unknown : Writer::Gone;
      case RecordLock::State::InUse:
      case RecordLock::State::Gone:
        break;
    }
    return Writer::AtWork;
  }

  void RecoverSets(const std::vector<std::string>& names) {
    std::vector<Found> records;
    for (const std::string& name : names) {
      const bool lastRelease = IsLastReleaseRecordName(name);
      // Through a link, a record of the last release may be another
      // folder's that shares this one's key (a copy made under the last
      // release), whose program may be writing it now: it is left untold.
      if (lastRelease && folder_.throughLink()) continue;
      const Writer writer = lastRelease ? Writer::Gone : WriterOf(name);
      if (writer == Writer::AtWork) continue;
      Found f{name, std::nullopt};
      const std::optional<std::string> bytes = folder_.Read(name, kFileSetRecordByteLimit);
      if (bytes) f.record = ParseFileSetRecord(*bytes, folder_.path());
      if (!lastRelease && !f.record && bytes && writer == Writer::Gone &&
          CutOffWhileWritten(*bytes)) {
        // Cut off while it was written, before anything it names was
        // touched: nothing to put right, and nothing to tell.
        std::error_code ignored;
        folder_.Remove(name, ignored);
        continue;
      }
      if (lastRelease && !f.record && bytes && HeadBeingWritten(*bytes)) {
        // Being written at this moment by the last release, or cut off
        // before it named any file: nothing to do, and nothing to tell.
        continue;
      }
      // Acted on: a record of this release whose writer is gone, or one of
      // the last release with this folder's key; either naming only what
      // the program writes where it lies. A set's record lies only where
      // the program keeps tests.
      // A record of this release holds the digest of every file it names:
      // one without accounts for nothing it finds.
      const bool actionable =
          f.record && writer == Writer::Gone &&
          (lastRelease ? ProvenByKey(*f.record, key_) : HoldsEveryDigest(*f.record)) &&
          NamesOnlyWhatTheProgramWrites(*f.record) &&
          (keepsTests_ || f.record->kind == FileSetKind::Stage);
      if (!actionable && f.record && f.record->kind != FileSetKind::Stage && !keepsTests_ &&
          folder_.throughLink()) {
        // A set's record where this folder keeps no tests, reached through
        // a link: another folder's test folder met by another road, whose
        // own start puts it right. Not this start's to act on or tell.
        LeaveAsItIs(*f.record);
      } else if (!actionable) {
        LeaveUnproved(name, bytes, f.record);
      } else if (f.record->kind != FileSetKind::Stage) {
        records.push_back(std::move(f));
      } else {
        // A staged file's own record is the sweep's (staging_leftovers.h),
        // but for one whose staged file holds other bytes.
        KeepCutOffStagedFile(name, *f.record);
      }
    }
    // Two sets never name one file: only one save works on a file at a
    // time.
    std::map<fs::path, int> namings;
    for (const Found& f : records)
      for (const fs::path& file : Distinct(NamedFiles(*f.record))) ++namings[file];
    for (const Found& f : records) {
      bool shared = false;
      for (const fs::path& file : Distinct(NamedFiles(*f.record))) shared |= namings[file] > 1;
      if (!Places(folder_, *f.record).reached()) {
        // A file of the set the user keeps elsewhere through a link that
        // leads nowhere this start can reach: its record stays for a later
        // start, and nothing it names is touched.
        LeaveAsItIs(*f.record);
      } else if (shared || !StandsAsTheProgramLeftIt(*f.record, folder_)) {
        // Its files changed since in ways no save of the program changes
        // them (one swapped for a folder or a link, say): the record does
        // not account for them. Nothing is touched; told once.
        LeaveUnproved(f.name, folder_.Read(f.name, kFileSetRecordByteLimit), f.record);
      } else if (f.record->told) {
        // Told once already that it could not be put right: its files stay
        // as they are for the user.
        LeaveAsItIs(*f.record);
      } else {
        Recover(f.name, *f.record);
      }
    }
  }

  // A staged file holding other bytes than its record's: one cut off while
  // it was being written, or a user's. The program can prove neither, so
  // the file and its record stay as they are (the record keeps naming it,
  // for the user and for any later start), told once: the record marked as
  // told leaves later starts silent.
  void KeepCutOffStagedFile(const std::string& recordName, FileSetRecord record) {
    const fs::path staged = record.moves.front().from;
    Steps steps{folder_, record};
    if (folder_.KindOf(NameOf(staged)) != OpenedFolder::Kind::File ||
        steps.Holds(staged, steps.MoveDigest(0)))
      return;
    LeaveAsItIs(record);
    if (record.told) return;
    RecoveredFileSet set = Told(recordName, record);
    set.outcome = RecoveredFileSet::Outcome::Stuck;
    set.why = "its staged file does not hold what was being written";
    set.left.push_back({record.moves.front().to, false, staged});
    record.told = true;
    std::error_code ignored;
    folder_.Save(recordName, FileSetRecordBytes(record, folder_.path()), ignored);
    recovery_.sets.push_back(std::move(set));
  }

  // Whether a record of the last release found in this folder's own tree
  // holds another folder's key in its head: that folder keeps a test
  // folder here through its link, its own start puts the record right,
  // and its program may be saving at this moment.
  bool Anothers(const std::string& name, const std::optional<std::string>& bytes,
                const std::optional<FileSetRecord>& record) const {
    if (!IsLastReleaseRecordName(name)) return false;
    std::optional<RecordHead> head;
    if (record) {
      head = RecordHead{record->key, record->folder, record->place};
    } else if (bytes) {
      head = HeadOfRecord(*bytes);
    }
    return head && !head->key.empty() && key_ && !SameKey(head->key, *key_);
  }

  // A record that is not acted on, wherever it lies: nothing it names is
  // touched, nor the record. One of another folder's is that folder's,
  // untold. Any other (damaged, naming what the program does not write,
  // files it does not account for) is told once, test by test, the
  // program folder remembering it (ToldRecords).
  void LeaveUnproved(const std::string& name, const std::optional<std::string>& bytes,
                     const std::optional<FileSetRecord>& record) {
    if (record) LeaveAsItIs(*record);
    if (Anothers(name, bytes, record)) return;
    if (!told_.FirstTime(folder_, name, bytes)) return;
    TellStray(name, record);
  }

  // A record not acted on, told with where each file it names lies, test
  // by test.
  void TellStray(const std::string& name, const std::optional<FileSetRecord>& record) {
    StrayRecord stray;
    stray.found = folder_.path() / name;
    stray.read = record.has_value();
    if (record) {
      stray.kind = record->kind;
      for (const fs::path& file : Distinct(NamedFiles(*record))) {
        const std::string plain = NameOf(file);
        if (IsFileSetRecordName(plain) || IsLastReleaseRecordName(plain) ||
            plain == kProgramFolderKeyName) {
          stray.own.push_back(file);
          continue;
        }
        const bool there = folder_.KindOf(plain) != OpenedFolder::Kind::None;
        (there ? stray.there : stray.gone).push_back(file);
      }
      // Only a record of the program's own form, with the digest of every
      // file, tells which name holds which bytes; of any other the files
      // are named, and where they lie.
      if (NamesOnlyWhatTheProgramWrites(*record) && HoldsEveryDigest(*record)) {
        stray.tests = TestsOf(*record);
        // A name a new file was moved from is not there because the file
        // is in its place, which its test tells: it is missing nothing.
        for (std::size_t i = 0; i < record->moves.size(); ++i) {
          const FileMove& m = record->moves[i];
          if (HolderOf({m.from, m.to}, record->moveDigests[i]) == m.to)
            std::erase(stray.gone, m.from);
        }
        if (!record->marker.empty() &&
            folder_.KindOf(NameOf(record->marker)) == OpenedFolder::Kind::File)
          stray.marker = record->marker;
      }
    }
    recovery_.strays.push_back(std::move(stray));
  }

  // Whether `record` holds the digest of every file it names.
  static bool HoldsEveryDigest(const FileSetRecord& record) {
    auto whole = [](const std::vector<std::string>& digests, std::size_t count) {
      return digests.size() == count &&
             std::none_of(digests.begin(), digests.end(),
                          [](const std::string& d) { return d.empty(); });
    };
    return whole(record.setAsideDigests, record.setAside.size()) &&
           whole(record.moveDigests, record.moves.size());
  }

  // The first of `names` whose plain file holds the bytes of `digest`;
  // empty where none does.
  fs::path HolderOf(const std::vector<fs::path>& names, const std::string& digest) const {
    for (const fs::path& file : names) {
      if (folder_.KindOf(NameOf(file)) != OpenedFolder::Kind::File) continue;
      const std::optional<std::string> bytes = folder_.Read(NameOf(file), kAnyLength);
      if (bytes && Sha256Hex(*bytes) == digest) return file;
    }
    return {};
  }

  // The tests a record not acted on names, each with where its files
  // lie: the earlier files under their own names or the names they are set
  // aside under, the new ones under their new names or where the change
  // took them from (a staged name, a renamed test's earlier name).
  std::vector<StrayTest> TestsOf(const FileSetRecord& record) const {
    std::vector<StrayTest> tests;
    auto test = [&](const fs::path& file) -> StrayTest& {
      const std::string stem = file.stem().string();
      for (StrayTest& t : tests)
        if (t.name == stem) return t;
      tests.push_back(StrayTest{stem, StrayTest::State::Mixed, {}});
      return tests.back();
    };
    // Per test: whether each file stands as before, as changed, or neither.
    std::map<std::string, std::pair<bool, bool>> standing;  // all before, all changed
    auto note = [&](const std::string& stem, bool before, bool changed) {
      const auto it = standing.try_emplace(stem, true, true).first;
      it->second.first = it->second.first && before;
      it->second.second = it->second.second && changed;
    };
    // Whether the change gives `file` the bytes it had before (a run saved
    // again alike): in its place, they are the earlier file and the new one.
    auto alike = [&](const fs::path& file) {
      for (std::size_t i = 0; i < record.moves.size(); ++i)
        for (std::size_t j = 0; j < record.setAside.size(); ++j)
          if (record.moves[i].to == file && record.setAside[j] == file &&
              record.moveDigests[i] == record.setAsideDigests[j])
            return true;
      return false;
    };
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
      const FileMove& m = record.moves[i];
      // Where both names hold the bytes (a run saved again alike), the
      // name the change takes them from is told.
      const fs::path at = HolderOf({m.from, m.to}, record.moveDigests[i]);
      test(m.to).pieces.push_back({m.to, false, at});
      // The test stands as before while its new file is not in its place,
      // wherever else its bytes are (a staged file cut off while written
      // holds none of them).
      note(m.to.stem().string(), at != m.to || alike(m.to), at == m.to);
    }
    for (std::size_t i = 0; i < record.setAside.size(); ++i) {
      const fs::path& f = record.setAside[i];
      const fs::path aside = SetAsideNameOf(record, i);
      const fs::path at = HolderOf({aside, f}, record.setAsideDigests[i]);
      test(f).pieces.push_back({f, true, at});
      // Set aside is as the change leaves it: a new file takes its name.
      // So is gone from both names: the change removes it last, once every
      // new file is in place.
      note(f.stem().string(), at == f, at == aside || at.empty() || (at == f && alike(f)));
    }
    // A renamed test's earlier name: as before while every file lies under
    // it, as changed once none does.
    if (record.kind == FileSetKind::Rename) {
      for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const FileMove& m = record.moves[i];
        const fs::path at = HolderOf({m.from, m.to}, record.moveDigests[i]);
        const std::string stem = m.from.stem().string();
        if (stem == m.to.stem().string()) continue;
        test(m.from).pieces.push_back({m.from, true, at});
        note(stem, at == m.from, at == m.to);
      }
    }
    for (StrayTest& t : tests) {
      const auto [before, changed] = standing[t.name];
      t.state = before    ? StrayTest::State::AsBefore
                : changed ? StrayTest::State::Changed
                          : StrayTest::State::Mixed;
    }
    return tests;
  }

  // The set's staged files stay from the sweep.
  void LeaveAsItIs(const FileSetRecord& record) {
    for (const FileMove& m : record.moves) recovery_.keep.push_back(m.from);
    if (!record.marker.empty()) recovery_.keep.push_back(record.marker);
  }

  // The set of `record` as the user is told of it.
  RecoveredFileSet Told(const std::string& recordName, const FileSetRecord& record) const {
    RecoveredFileSet set;
    set.kind = record.kind;
    set.file = folder_.path() / recordName;
    // The test is named by the files the set changes, never by its
    // record's name: a test's own file (a set acted on names no other).
    // A delete puts nothing in place: it is named by the first file it
    // takes away, its results file.
    if (record.moves.empty()) {
      set.first = record.setAside.front();
    } else {
      set.first = record.moves.front().to;
      set.movedFrom = record.moves.front().from;
    }
    set.replaced = !record.setAside.empty();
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
    steps.places.Flush();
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
      // tries again.
      record.told = true;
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
  // The program folder's key, for the records of the last release.
  const std::optional<std::string>& key_;
  FileSetRecovery& recovery_;
  ToldRecords& told_;
  // The records this start holds while it works on the folder.
  std::vector<RecordLock> locks_;
};

}  // namespace

FileSetRecovery RecoverFileSets(const fs::path& folder) {
  FileSetRecovery recovery;
  const std::optional<OpenedFolder> top = OpenedFolder::Open(folder);
  if (!top) return recovery;
  const std::optional<std::string> key = KeptProgramFolderKey(*top);
  ToldRecords told(*top);
  ForEachFolderBelow(*top, [&](const OpenedFolder& dir) {
    const bool keepsTests = KeepsTests(dir.path().lexically_relative(top->path()));
    FolderRecovery(dir, keepsTests, key, recovery, told).Run();
  });
  recovery.toldFileNowhere = told.Save();
  // In the order of their paths, so that the user reads them as the
  // folders go.
  std::sort(recovery.sets.begin(), recovery.sets.end(),
            [](const RecoveredFileSet& a, const RecoveredFileSet& b) { return a.file < b.file; });
  std::sort(recovery.strays.begin(), recovery.strays.end(),
            [](const StrayRecord& a, const StrayRecord& b) { return a.found < b.found; });
  return recovery;
}

}  // namespace vm
