#include "saving/staging_leftovers.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/linked_file.h"
#include "saving/opened_folder.h"
#include "saving/program_folder_key.h"
#include "saving/record_lock.h"
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// A staged file of any size is read for its digest.
constexpr std::uintmax_t kAnySize = static_cast<std::uintmax_t>(-1);

// What may prove a record of the last release this folder's: the key read
// from the program folder's key file, where the folder swept is reached
// without a link (`plain`). Nothing through a link.
struct LastReleaseProof {
  std::optional<std::string> key;
  bool Proves(const OpenedFolder& dir, const FileSetRecord& record) const {
    return !dir.throughLink() && ProvenByKey(record, key);
  }
};

// Whether the writer of the record `name` in `dir` is gone, so that what
// it left may be taken away: no process holds the record's lock, or, where
// the file system gives no locks, the folder is the program folder's own,
// reached without a link, where no other program folder writes. `lock`
// keeps the lock taken until the caller is done.
bool WriterGone(const OpenedFolder& dir, const std::string& name,
                std::optional<RecordLock>& lock) {
  lock.emplace(dir, name);
  switch (lock->state()) {
    case RecordLock::State::Taken:
      return true;
    case RecordLock::State::Refused:
      return !dir.throughLink();
    case RecordLock::State::InUse:
    case RecordLock::State::Gone:
      break;
  }
  return false;
}

// The record `name` of `dir`, where it may be acted on: one of this
// release whose writer is gone, or one of the last release proved by the
// key. Nothing otherwise.
std::optional<FileSetRecord> ActionableRecord(const OpenedFolder& dir, const std::string& name,
                                              const LastReleaseProof& proof,
                                              std::optional<RecordLock>& lock) {
  const bool lastRelease = IsLastReleaseRecordName(name);
  if (!lastRelease && !WriterGone(dir, name, lock)) return std::nullopt;
  const std::optional<std::string> bytes = dir.Read(name, kFileSetRecordByteLimit);
  if (!bytes) return std::nullopt;
  std::optional<FileSetRecord> record = ParseFileSetRecord(*bytes, dir.path());
  if (!record || (lastRelease && !proof.Proves(dir, *record))) return std::nullopt;
  return record;
}

// The staged file of a record of the program's own: its name, and whether
// it lies there holding the bytes recorded (else it is gone).
struct OwnStage {
  std::string staged;
  bool present = false;
};

// What the record `recordName` allows: nothing where it is no stage record
// that may be acted on, names a file of `keep`, or its staged file is there
// holding other bytes (or is no plain file); else its staged file, which
// may go, and the record with it.
std::optional<OwnStage> OwnStageOf(const OpenedFolder& dir, const std::string& recordName,
                                   const LastReleaseProof& proof,
                                   const std::vector<fs::path>& keep,
                                   std::optional<RecordLock>& lock) {
  const std::optional<FileSetRecord> record = ActionableRecord(dir, recordName, proof, lock);
  if (!record || record->kind != FileSetKind::Stage || !NamesOnlyWhatTheProgramWrites(*record))
    return std::nullopt;
  const fs::path staged = record->moves.front().from;
  if (std::find(keep.begin(), keep.end(), staged) != keep.end()) return std::nullopt;
  OwnStage own{staged.filename().string()};
  if (dir.KindOf(own.staged) == OpenedFolder::Kind::None) return own;
  const std::string digest = RecordedDigest(record->moveDigests, 0);
  if (digest.empty() || dir.KindOf(own.staged) != OpenedFolder::Kind::File) return std::nullopt;
  const std::optional<std::string> bytes = dir.Read(own.staged, kAnySize);
  if (!bytes || Sha256Hex(*bytes) != digest) return std::nullopt;
  own.present = true;
  return own;
}

// The staged file its record `recordName` names, where the record may be
// acted on and the file holds the bytes recorded, then the record, once
// its staged file is gone. Whether the staged file went. A staged file
// holding other bytes stays, and so does the record naming it: the start
// tells of both once (file_set_recovery.h).
bool SweepRecord(const OpenedFolder& dir, const std::string& recordName,
                 const LastReleaseProof& proof, const std::vector<fs::path>& keep) {
  std::optional<RecordLock> lock;
  const std::optional<OwnStage> own = OwnStageOf(dir, recordName, proof, keep, lock);
  if (!own) return false;
  std::error_code ec;
  if (own->present) {
    dir.Remove(own->staged, ec);
    if (ec) return false;  // the record still names it
  }
  dir.Remove(recordName, ec);
  return own->present;
}

// A save through a link the user made to a file elsewhere stages beside
// the file the link leads to (SaveFileAtomic): what a cut-off one left
// there goes by the same rule, and nothing else there is looked at.
int SweepBesideLinkedFile(const OpenedFolder& dir, const std::string& link,
                          const LastReleaseProof& proof) {
  // Whether or not a file lies there now: the save makes one where none is.
  const std::optional<fs::path> end = LinkEnd(dir.path() / link);
  if (!end || !LeadsWhereAFileCanBe(*end)) return 0;
  const fs::path& target = *end;
  // Reached through the link, wherever it leads.
  const std::optional<OpenedFolder> beside = OpenedFolder::Open(target.parent_path(), true);
  if (!beside) return 0;
  int removed = 0;
  for (int number = 1; number <= kMostNameChoices; ++number) {
    const std::string record = StageRecordPath(StagingPath(target.filename(), number)).string();
    if (beside->KindOf(record) == OpenedFolder::Kind::File)
      removed += SweepRecord(*beside, record, proof, {});
  }
  return removed;
}

// The staged copy of a record `name` (WriteFileSetRecord), left where its
// writer was cut off before it took the record's name: it goes where its
// writer is gone and it holds a record, whole or cut off while written.
bool StagedRecordCopy(const OpenedFolder& dir, const std::string& name,
                      const LastReleaseProof& proof) {
  const std::string record = name.substr(0, name.size() - kStagingSuffix.size());
  if (IsLastReleaseRecordName(record)) {
    const std::optional<std::string> bytes = dir.Read(name, kFileSetRecordByteLimit);
    const std::optional<FileSetRecord> parsed =
        bytes ? ParseFileSetRecord(*bytes, dir.path()) : std::nullopt;
    return parsed && proof.Proves(dir, *parsed);
  }
  if (!IsFileSetRecordName(record)) return false;
  std::optional<RecordLock> lock;
  if (!WriterGone(dir, name, lock)) return false;
  const std::optional<std::string> now = dir.Read(name, kFileSetRecordByteLimit);
  return now && (ParseFileSetRecord(*now, dir.path()) || CutOffWhileWritten(*now));
}

int SweepFolder(const OpenedFolder& dir, const LastReleaseProof& proof,
                const std::vector<fs::path>& keep) {
  int removed = 0;
  for (const OpenedFolder::Entry& entry : dir.Entries()) {
    if (entry.kind == OpenedFolder::Kind::Other)
      removed += SweepBesideLinkedFile(dir, entry.name, proof);
    if (entry.kind != OpenedFolder::Kind::File) continue;
    if (IsStagingName(entry.name)) {
      std::error_code ec;
      if (StagedRecordCopy(dir, entry.name, proof)) {
        dir.Remove(entry.name, ec);
        if (!ec) ++removed;
      }
    } else if (IsFileSetRecordName(entry.name) || IsLastReleaseRecordName(entry.name)) {
      removed += SweepRecord(dir, entry.name, proof, keep);
    }
  }
  return removed;
}

}  // namespace

int RemoveStagingLeftovers(const fs::path& folder, const std::vector<fs::path>& keep) {
  int removed = 0;
  const std::optional<OpenedFolder> top = OpenedFolder::Open(folder);
  if (!top) return removed;
  const LastReleaseProof proof{KeptProgramFolderKey(*top)};
  ForEachFolderBelow(*top,
                     [&](const OpenedFolder& dir) { removed += SweepFolder(dir, proof, keep); });
  return removed;
}

int RemoveStagingLeftoversIn(const fs::path& folder) {
  // Outside the program folder: no record of the last release is proved
  // there.
  const std::optional<OpenedFolder> dir = OpenedFolder::Open(folder, true);
  return dir ? SweepFolder(*dir, LastReleaseProof{}, {}) : 0;
}

void RemoveOwnLeftover(const OpenedFolder& folder, const std::string& staged) {
  // A save takes away only what a save of this release left, its writer
  // gone: a record of the last release may be another program folder's
  // (one that shares the key) writing at this moment, and waits for the
  // start of its own folder.
  const std::string record = StageRecordPath(staged).string();
  SweepRecord(folder, record, LastReleaseProof{}, {});
}

void RemoveOwnLeftover(const fs::path& staged) {
  const std::optional<OpenedFolder> dir = OpenedFolder::Open(staged.parent_path(), true);
  if (dir) RemoveOwnLeftover(*dir, staged.filename().string());
}

bool StagedNamesFree(const fs::path& staged) {
  std::error_code ec;
  auto taken = [&](const fs::path& name) { return fs::exists(fs::symlink_status(name, ec)); };
  const fs::path record = StageRecordPath(staged);
  if (!taken(staged) && !taken(record)) return true;
  // A staged name taken with no record naming it holds another's file.
  if (!taken(record)) return false;
  const std::optional<OpenedFolder> dir = OpenedFolder::Open(staged.parent_path(), true);
  if (!dir) return false;
  std::optional<RecordLock> lock;
  const std::optional<OwnStage> own =
      OwnStageOf(*dir, record.filename().string(), LastReleaseProof{}, {}, lock);
  return own && own->staged == staged.filename().string();
}

}  // namespace vm
