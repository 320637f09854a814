#include "filelib/suspect_files.h"

#include <algorithm>
#include <system_error>

#include "filelib/engine_file.h"
#include "filelib/engine_file_damage.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/damaged_copy.h"
#include "saving/save_file.h"
#include "saving/staging_leftovers.h"
#include "saving/written_record.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// True when `bytes`, opened as a file of `component`, show the signs of
// damage the opener tells of, which make a file suspect.
bool ShowsDamage(std::string_view bytes, int component, const fs::path& folder) {
  const auto file = ReadCheckedEngineFile(bytes, component, folder);
  return file && file->damage.line != 0;
}

bool Suspect(const ShellState& shell, const std::string& file) {
  return std::find(shell.SuspectFiles.begin(), shell.SuspectFiles.end(), file) !=
         shell.SuspectFiles.end();
}

// The record as this run knows it: the one in the program folder, with
// this run's own entries over it.
WrittenRecord RunRecord(const ShellState& shell, const fs::path& folder) {
  WrittenRecord record = LoadWrittenRecord(folder);
  for (const WrittenFile& entry : shell.WrittenInRun.files) record.Newest(entry.file) = entry;
  return record;
}

// Saves `record` with the entries of `files` changed: kept for the run in
// any case, and on the disk where it can be. The first time in a run the
// disk does not take them, the user hears why, when `tell`.
void SaveRunRecord(ShellState& shell, const fs::path& folder, WrittenRecord& record,
                   const std::vector<std::string>& files, bool tell = true) {
  for (const std::string& file : files) {
    if (const WrittenFile* entry = record.Find(file)) shell.WrittenInRun.Newest(file) = *entry;
  }
  std::string why;
  if (SaveWrittenRecord(record, folder, &why) || !tell || shell.WrittenRecordFailureTold) return;
  shell.WrittenRecordFailureTold = true;
  ShowMessage("Velmora Pro can not record which bytes it writes over the file " +
                  fs::path(files.front()).filename().string() +
                  ", which may open with signs of damage: the file " + kWrittenRecordName +
                  " in its folder\r\r     " + folder.string() + "\r\rcould not be written (" + why +
                  ").  This run knows its own bytes; a later run can not tell them from "
                  "yours, and keeps them in a copy beside the file before it writes other "
                  "bytes over it.",
              "Velmora Pro", Icon::Exclamation);
}

// Records `bytes` as what the program puts in `file` next.
void RecordWritten(ShellState& shell, const fs::path& folder, const std::string& file,
                   std::string_view bytes) {
  WrittenRecord record = RunRecord(shell, folder);
  record.Newest(file).written = Sha256Hex(bytes);
  SaveRunRecord(shell, folder, record, {file});
}

}  // namespace

void RememberSuspectFile(ShellState& shell, const fs::path& path) {
  const std::string file = FileKey(path);
  if (!Suspect(shell, file)) shell.SuspectFiles.push_back(file);
}

SuspectBytesKept KeepSuspectBytes(ShellState& shell, const fs::path& folder, const fs::path& path,
                                  int component, std::string_view bytes) {
  SuspectBytesKept result;
  // A save's staged file is never opened: nothing about it is worth
  // recording.
  if (IsStagingName(path.filename().string())) return result;
  const std::string file = FileKey(path);
  if (!Suspect(shell, file)) {
    // Bytes that will open with signs of damage are recorded, so that a
    // later run knows them for the program's own.
    if (ShowsDamage(bytes, component, folder)) RecordWritten(shell, folder, file, bytes);
    return result;
  }
  std::error_code ec;
  // A file that is gone has no bytes left to keep.
  if (!fs::exists(fs::symlink_status(path, ec))) {
    RecordWritten(shell, folder, file, bytes);
    return result;
  }
  auto present = ReadFileBytes(path);
  if (!present) {
    result.kept = false;
    result.error = "Can not read the file " + path.string();
    return result;
  }
  // Written as it is, the file keeps the user's bytes: nothing is recorded.
  result.unchanged = *present == bytes;
  if (result.unchanged) return result;

  WrittenRecord record = RunRecord(shell, folder);
  WrittenFile& entry = record.Newest(file);
  const std::string held = Sha256Hex(*present);
  const bool ownBytes = entry.written == held;
  // Recorded before the new bytes take the file's name: a save cut off
  // after that finds its own bytes there, one cut off before finds bytes
  // that are not these, and keeps them.
  entry.written = Sha256Hex(bytes);
  if (ownBytes) {
    SaveRunRecord(shell, folder, record, {file});
    return result;
  }
  // The copy is recorded as not yet named before it is made: a save cut
  // off before it names the copy leaves that to the next start.
  const bool toldBefore = entry.kept == held && entry.told;
  entry.kept = held;
  entry.told = false;
  SaveRunRecord(shell, folder, record, {file});
  auto copy = KeepDamagedBytes(path, *present, &result.error);
  result.kept = copy.has_value();
  if (copy) {
    result.copy = copy->path;
    result.tell = copy->made || !toldBefore;
  }
  return result;
}

void CopyTold(ShellState& shell, const fs::path& folder, const fs::path& path) {
  WrittenRecord record = RunRecord(shell, folder);
  WrittenFile* entry = record.Find(FileKey(path));
  if (entry == nullptr || entry->told) return;
  entry->told = true;
  SaveRunRecord(shell, folder, record, {entry->file});
}

void ForgetSuspectFile(ShellState& shell, const fs::path& path) {
  std::erase(shell.SuspectFiles, FileKey(path));
}

std::string KeptCopyText(const fs::path& file, const fs::path& copy, bool atThisSave) {
  return "The file " + file.filename().string() +
         " showed signs of damage when it was opened.  What it held before " +
         (atThisSave ? "this save" : "the last save over it") +
         " is kept, as it was, in the file\r\r     " + copy.filename().string() +
         "\r\rin the folder\r\r     " + copy.parent_path().string();
}

void TellUntoldCopies(ShellState& shell, const fs::path& folder) {
  WrittenRecord record = RunRecord(shell, folder);
  std::vector<std::string> settled;
  for (WrittenFile& entry : record.files) {
    if (entry.told) continue;
    // The copy is the one beside the file that holds the bytes recorded;
    // where none does but the file is there, the save was cut off before
    // it made one, and the file still holds them.
    const fs::path file(entry.file);
    // A copy cut off while it was written leaves its staged file beside
    // the file, named by its record: it goes where the record proves it,
    // also on a drive outside the program folder.
    RemoveStagingLeftoversIn(file.parent_path());
    bool found = false;
    for (const fs::path& copy : DamagedCopies(file)) {
      const auto bytes = ReadFileBytes(copy);
      found = bytes && Sha256Hex(*bytes) == entry.kept;
      if (found) {
        ShowMessage(KeptCopyText(file, copy, false), " Damaged File Kept", Icon::Information);
        break;
      }
    }
    // Where neither is to be seen, the file's folder may be on a drive
    // that is away: a later start, that reaches it, names the copy.
    std::error_code ec;
    if (!found && !fs::exists(fs::symlink_status(file, ec))) continue;
    if (!found) entry.kept.clear();
    entry.told = true;
    settled.push_back(entry.file);
  }
  // Where the record can not take this, the next start names the copies
  // again, which loses nothing.
  if (!settled.empty()) SaveRunRecord(shell, folder, record, settled, false);
}

}  // namespace vm
