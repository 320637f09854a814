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
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// A staged file of any size is read for its digest.
constexpr std::uintmax_t kAnySize = static_cast<std::uintmax_t>(-1);

// This program folder's proof: its key and its identity.
struct Proof {
  std::string key;
  std::string identity;
};

std::optional<FileSetRecord> ProvenRecord(const OpenedFolder& dir, const std::string& name,
                                          const Proof& proof) {
  const std::optional<std::string> bytes = dir.Read(name, kFileSetRecordByteLimit);
  if (!bytes) return std::nullopt;
  std::optional<FileSetRecord> record = ParseFileSetRecord(*bytes, dir.path());
  if (!record || !ProvenBy(*record, proof.key, proof.identity, dir.Identity())) return std::nullopt;
  return record;
}

// The staged file of a record of the program's own: its name, and whether
// it lies there holding the bytes recorded (else it is gone).
struct OwnStage {
  std::string staged;
  bool present = false;
};

// What the record `recordName` proves: nothing where it is no stage record
// holding `key`, names a file of `keep`, or its staged file is there holding
// other bytes (or is no plain file); else its staged file, which may go,
// and the record with it.
std::optional<OwnStage> OwnStageOf(const OpenedFolder& dir, const std::string& recordName,
                                   const Proof& proof, const std::vector<fs::path>& keep) {
  const std::optional<FileSetRecord> record = ProvenRecord(dir, recordName, proof);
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

// The staged file its record `recordName` names, where the record holds
// `key` and the file the bytes recorded, then the record, once its staged
// file is gone. Whether the staged file went. A staged file holding other
// bytes stays, and so does the record naming it: the start tells of both
// once (file_set_recovery.h).
bool SweepRecord(const OpenedFolder& dir, const std::string& recordName, const Proof& proof,
                 const std::vector<fs::path>& keep) {
  const std::optional<OwnStage> own = OwnStageOf(dir, recordName, proof, keep);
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
// there goes by the same proof, and nothing else there is looked at.
int SweepBesideLinkedFile(const OpenedFolder& dir, const std::string& link,
                          const Proof& proof) {
  // Whether or not a file lies there now: the save makes one where none is.
  const std::optional<fs::path> end = LinkEnd(dir.path() / link);
  if (!end || !LeadsWhereAFileCanBe(*end)) return 0;
  const fs::path& target = *end;
  const std::optional<OpenedFolder> beside = OpenedFolder::Open(target.parent_path());
  if (!beside) return 0;
  int removed = 0;
  for (int number = 1; number <= kMostNameChoices; ++number) {
    const std::string record = StageRecordPath(StagingPath(target.filename(), number)).string();
    if (beside->KindOf(record) == OpenedFolder::Kind::File)
      removed += SweepRecord(*beside, record, proof, {});
  }
  return removed;
}

int SweepFolder(const OpenedFolder& dir, const Proof& proof,
                const std::vector<fs::path>& keep) {
  int removed = 0;
  for (const OpenedFolder::Entry& entry : dir.Entries()) {
    if (entry.kind == OpenedFolder::Kind::Other)
      removed += SweepBesideLinkedFile(dir, entry.name, proof);
    if (entry.kind != OpenedFolder::Kind::File) continue;
    if (IsStagingName(entry.name)) {
      // A record's own staged copy, which holds the key.
      const std::string record = entry.name.substr(0, entry.name.size() - kStagingSuffix.size());
      std::error_code ec;
      if (IsFileSetRecordName(record) && ProvenRecord(dir, entry.name, proof)) {
        dir.Remove(entry.name, ec);
        if (!ec) ++removed;
      }
    } else if (IsFileSetRecordName(entry.name)) {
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
  const std::optional<std::string> key = KeptProgramFolderKey(*top);
  if (!key) return removed;
  const Proof proof{*key, top->Identity()};
  ForEachFolderBelow(*top,
                     [&](const OpenedFolder& dir) { removed += SweepFolder(dir, proof, keep); });
  return removed;
}

int RemoveStagingLeftoversIn(const fs::path& folder, const fs::path& programFolder) {
  const std::optional<OpenedFolder> top = OpenedFolder::Open(programFolder);
  const std::optional<OpenedFolder> dir = OpenedFolder::Open(folder);
  if (!top || !dir) return 0;
  const std::optional<std::string> key = KeptProgramFolderKey(*top);
  return key ? SweepFolder(*dir, Proof{*key, top->Identity()}, {}) : 0;
}

}  // namespace vm

namespace vm {

void RemoveOwnLeftover(const OpenedFolder& folder, const std::string& staged,
                       const std::string& key, const std::string& identity) {
  if (key.empty()) return;
  SweepRecord(folder, StageRecordPath(staged).string(), Proof{key, identity}, {});
}

void RemoveOwnLeftover(const fs::path& staged, const fs::path& programFolder) {
  const std::optional<OpenedFolder> top = OpenedFolder::Open(programFolder);
  const std::optional<OpenedFolder> dir = OpenedFolder::Open(staged.parent_path());
  if (!top || !dir) return;
  if (const std::optional<std::string> key = KeptProgramFolderKey(*top))
    RemoveOwnLeftover(*dir, staged.filename().string(), *key, top->Identity());
}

bool StagedNamesFree(const fs::path& staged, const fs::path& programFolder) {
  std::error_code ec;
  auto taken = [&](const fs::path& name) { return fs::exists(fs::symlink_status(name, ec)); };
  const fs::path record = StageRecordPath(staged);
  if (!taken(staged) && !taken(record)) return true;
  // A staged name taken with no record naming it holds another's file.
  if (!taken(record)) return false;
  const std::optional<OpenedFolder> top = OpenedFolder::Open(programFolder);
  const std::optional<OpenedFolder> dir = OpenedFolder::Open(staged.parent_path());
  if (!top || !dir) return false;
  const std::optional<std::string> key = KeptProgramFolderKey(*top);
  if (!key || key->empty()) return false;
  const std::optional<OwnStage> own =
      OwnStageOf(*dir, record.filename().string(), Proof{*key, top->Identity()}, {});
  return own && own->staged == staged.filename().string();
}

}  // namespace vm
