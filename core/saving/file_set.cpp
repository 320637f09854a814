#include "saving/file_set.h"

#include <algorithm>

#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set_record.h"
#include "saving/opened_folder.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"

namespace vm {
namespace fs = std::filesystem;
namespace {

// Never over a file: every name a set's file goes to is free while the set
// changes (a file under it was set aside first), so one found there is
// another's and stays.
class RenameMover final : public FileMover {
 public:
  void Move(const fs::path& from, const fs::path& to, std::error_code& ec) override {
    // A set's files all lie beside its record, in one folder; a folder that
    // can not be opened gets no rename that could land on a file.
    const std::optional<OpenedFolder> folder = OpenedFolder::Open(from.parent_path());
    if (!folder || from.parent_path() != to.parent_path()) {
      ec = std::make_error_code(std::errc::no_such_file_or_directory);
      return;
    }
    folder->RenameIfFree(from.filename().string(), to.filename().string(), ec);
  }
};

// The digest of the file's bytes; empty where it can not be read.
std::string DigestOfFile(const fs::path& file) {
  const std::optional<std::string> bytes = ReadFileBytes(file);
  return bytes ? Sha256Hex(*bytes) : std::string();
}

std::string Reason(const std::error_code& ec) { return WriteFailureReason(ec.value()); }

}  // namespace

void FileMover::Remove(const fs::path& path, std::error_code& ec) { fs::remove(path, ec); }

fs::path SetAsidePath(const fs::path& final) {
  fs::path aside = final;
  aside += std::string(kSetAsideSuffix);
  return aside;
}

namespace {

bool Taken(const fs::path& name) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(name, ignored));
}

// The first name an earlier file `final` can be set aside under that no
// file holds; empty where every choice is taken.
fs::path FreeSetAsidePath(const fs::path& final) {
  return FirstFreeChoice(final, kSetAsideSuffix,
                         [](const fs::path& aside) { return !Taken(aside); })
      .value_or(fs::path());
}

// The first name the record of a set whose first file is `first` can be
// written under, with its staged copy (WriteFileSetRecord), that no file
// holds; empty where every choice is taken.
fs::path FreeRecordPath(const fs::path& first) {
  return FirstFreeChoice(
             first, kFileSetRecordSuffix,
             [](const fs::path& record) { return !Taken(record) && !Taken(StagingPath(record)); })
      .value_or(fs::path());
}

}  // namespace

bool FileSetNamesFree(const std::vector<FileReplacement>& set, const fs::path& programFolder,
                      std::string* error, std::string* reason) {
  std::error_code ignored;
  // Every file in the way is named at once, with the first file it stops.
  std::vector<fs::path> inTheWay;
  fs::path stopped;
  auto note = [&](const fs::path& file, const fs::path& name) {
    if (stopped.empty()) stopped = file;
    if (std::find(inTheWay.begin(), inTheWay.end(), name) == inTheWay.end())
      inTheWay.push_back(name);
  };
  if (set.empty()) return true;
  for (const FileReplacement& f : set) {
    if (!f.staged.empty() && !StagedNamesFree(f.staged, programFolder))
      note(f.final, Taken(f.staged) ? f.staged : StageRecordPath(f.staged));
    if (fs::exists(f.final, ignored) && FreeSetAsidePath(f.final).empty())
      note(f.final, SetAsidePath(f.final));
  }
  // The record is named for the first file put in place, as MoveFileSet
  // names it.
  fs::path first = set.front().final;
  for (const FileReplacement& f : set) {
    if (!f.staged.empty()) {
      first = f.final;
      break;
    }
  }
  if (FreeRecordPath(first).empty()) note(first, FileSetRecordPath(first));
  if (inTheWay.empty()) return true;
  if (error) *error = "Can not write the file " + stopped.string() + ": " + InTheWay(inTheWay);
  if (reason) *reason = InTheWay(inTheWay);
  return false;
}

bool MoveFileSet(const std::vector<FileMove>& moves, const std::vector<fs::path>& displaced,
                 const fs::path& programFolder, std::string* error, bool* restored,
                 FileMover* mover, FileSetKind kind, const FileSetCommit* commit, bool* committed,
                 std::string* commitError) {
  RenameMover renamer;
  FileMover& move = mover ? *mover : renamer;
  if (restored) *restored = true;
  if (moves.empty() && displaced.empty()) return true;
  std::error_code ignored;

  // The record goes first: from the first name changed on, a killed process
  // leaves what the next start needs to finish the set or undo it. Until
  // it is written, each staged file is named by a record of its own
  // (WriteStagedFile), which it replaces.
  FileSetRecord record;
  record.kind = kind;
  record.key = ProgramFolderKey(programFolder);
  record.moves = moves;
  if (commit) {
    record.marker = commit->marker;
    record.markerDigest = DigestOfFile(commit->marker);
  }
  for (const fs::path& f : displaced) {
    if (!fs::exists(f, ignored)) continue;
    // A file of another's under the name the earlier file would go to
    // stays where it is, and the file goes under the next free one; where
    // every one is taken the set is not begun.
    const fs::path aside = FreeSetAsidePath(f);
    if (aside.empty()) {
      if (error) *error = "Can not set aside " + f.string() + ": " + InTheWay(SetAsidePath(f));
      return false;
    }
    record.setAside.push_back(f);
    record.setAsideAs.push_back(aside);
    record.setAsideDigests.push_back(DigestOfFile(f));
  }
  // What each file holds, for a start that finds the set cut off to move
  // only the files it recorded.
  for (const FileMove& m : moves) record.moveDigests.push_back(DigestOfFile(m.from));
  const fs::path first = moves.empty() ? displaced.front() : moves.front().to;
  fs::path recordPath = FreeRecordPath(first);
  if (recordPath.empty()) recordPath = FileSetRecordPath(first);  // refused below, named
  std::string why;
  if (!CreateFileSetRecord(recordPath, record, true, &why)) {
    if (error) *error = why;
    return false;
  }
  // The set's own files: staged ones, and the marker.
  std::vector<fs::path> staged;
  for (const FileMove& m : moves)
    if (IsStagingOf(m.from, m.to)) staged.push_back(m.from);
  if (commit) staged.push_back(commit->marker);
  for (const fs::path& f : staged) RemoveStageRecord(f);

  std::size_t setAside = 0;
  std::size_t moved = 0;
  auto undo = [&](const std::string& what) {
    // Marked as undone first, for a start that finds it cut off again. Where
    // even that can not be written the record still says forward, and the
    // start finishes the set instead: whole either way.
    record.direction = FileSetRecord::Direction::Back;
    WriteFileSetRecord(recordPath, record);
    bool back = true;
    while (moved > 0) {
      const FileMove& m = moves[--moved];
      std::error_code ec;
      move.Move(m.to, m.from, ec);
      if (ec) back = false;
    }
    for (std::size_t i = 0; i < setAside; ++i) {
      std::error_code ec;
      move.Move(SetAsideNameOf(record, i), record.setAside[i], ec);
      if (ec) back = false;
    }
    // Its staged files go while its record still names them.
    if (back)
      for (const fs::path& f : staged) move.Remove(f, ignored);
    FlushFolder(recordPath.parent_path());
    if (back) move.Remove(recordPath, ignored);
    if (restored) *restored = back;
    if (error) *error = what;
    return false;
  };

  for (std::size_t i = 0; i < record.setAside.size(); ++i) {
    const fs::path& f = record.setAside[i];
    std::error_code ec;
    move.Move(f, SetAsideNameOf(record, i), ec);
    if (ec) return undo("Can not set aside " + f.string() + ": " + Reason(ec));
    ++setAside;
  }
  for (const FileMove& m : moves) {
    std::error_code ec;
    move.Move(m.from, m.to, ec);
    if (ec) return undo("Can not put " + m.to.string() + " in place: " + Reason(ec));
    ++moved;
  }
  // The new names last before the earlier files go: a power cut from here
  // on finds the set in place.
  FlushFolder(recordPath.parent_path());
  if (commit) {
    std::string why;
    const bool made = commit->make(&why);
    if (committed) *committed = made;
    if (commitError) *commitError = why;
  }
  for (std::size_t i = 0; i < record.setAside.size(); ++i)
    move.Remove(SetAsideNameOf(record, i), ignored);
  move.Remove(recordPath, ignored);
  FlushFolder(recordPath.parent_path());
  return true;
}

bool ReplaceFileSet(const std::vector<FileReplacement>& set, const fs::path& programFolder,
                    std::string* error, bool* restored, FileMover* mover, FileSetKind kind,
                    const FileSetCommit* commit, bool* committed, std::string* commitError) {
  std::vector<FileMove> moves;
  std::vector<fs::path> displaced;
  for (const FileReplacement& f : set) {
    displaced.push_back(f.final);
    if (!f.staged.empty()) moves.push_back({f.staged, f.final});
  }
  if (MoveFileSet(moves, displaced, programFolder, error, restored, mover, kind, commit, committed,
                  commitError))
    return true;
  // The staged files, then their records.
  std::error_code ignored;
  for (const FileReplacement& f : set) {
    if (f.staged.empty()) continue;
    fs::remove(f.staged, ignored);
    RemoveStageRecord(f.staged);
  }
  return false;
}

}  // namespace vm
