#include "app/folder_lock_start.h"

#include <string>

#include "platform/file_set_record.h"
#include "platform/file_set_recovery.h"
#include "platform/prompter.h"
#include "platform/staging_leftovers.h"
#include "platform/text_file.h"

namespace vm {
namespace {

std::string NoFolderLockQuestion(const std::filesystem::path& folder) {
  return "Velmora Pro can not lock its program folder\r\r     " + folder.string() +
         "\r\r(the file system there gives no locks), so it can not tell whether another copy "
         "of Velmora Pro is working on this folder.\r\rIf another copy works on it at the same "
         "time, each copy writes the settings and the History list from its own memory: runs "
         "entered in the History list by one copy, and settings changed in one, can be lost."
         "\r\rStart Velmora Pro anyway?  (No quits.)";
}

// The first file of a set, by the name of its record.
std::filesystem::path RecordedFile(const std::filesystem::path& record) {
  std::string name = record.filename().string();
  name.resize(name.size() - kFileSetRecordSuffix.size());
  return record.parent_path() / name;
}

// What a set's change was, in the program's own words, with the test's
// folder where it is now (the program folder may have moved since).
std::string ChangeText(const RecoveredFileSet& set) {
  const bool done = set.outcome == RecoveredFileSet::Outcome::Finished;
  const std::filesystem::path first = RecordedFile(set.file);
  const std::string folder = first.parent_path().string();
  switch (set.kind) {
    case FileSetKind::Save:
      return "The test " + first.filename().string() + " in the folder " + folder +
             " was being saved.  " +
             (done ? "The new save was completed."
                   : "The save was undone: the test saved before under this name (if any) is "
                     "as it was.");
    case FileSetKind::Copy:
      return "The test " + first.filename().string() + " was being copied to the folder " + folder +
             ".  " +
             (done ? "The copy was completed." : "The copy was undone: every test is as it was.");
    case FileSetKind::Rename:
      return "The test " + set.movedFrom.filename().string() + " in the folder " + folder +
             " was being renamed " + first.stem().string() + ".  " +
             (done ? "The renaming was completed."
                   : "The renaming was undone: every test is as it was.");
  }
  return {};
}

// A name as the user reads it in a message: one far longer than any the
// program gives is cut short.
std::string ShortName(const std::string& name) {
  constexpr std::size_t kLongest = 48;
  return name.size() <= kLongest ? name : name.substr(0, kLongest - 3) + "...";
}

std::string RecoveredText(const RecoveredFileSet& set, const std::filesystem::path& programFolder) {
  using Outcome = RecoveredFileSet::Outcome;
  switch (set.outcome) {
    case Outcome::Finished:
    case Outcome::Undone:
      return ChangeText(set);
    case Outcome::PutBack:
      return "The file " + set.file.filename().string() + " in the folder " +
             set.file.parent_path().string() +
             ", set aside by a save that was cut off, was put back.";
    case Outcome::Stuck:
      break;
  }
  // Told once: the start leaves the set as it is from then on. The folder
  // is named from the program folder, briefly.
  const std::filesystem::path first = RecordedFile(set.file);
  return "The test " + ShortName(first.filename().string()) + " in the folder " +
         first.parent_path().lexically_relative(programFolder).string() +
         " of the program folder could not be put right (" + set.why +
         ").  Its files were left as they are: the earlier ones end with \"" +
         std::string(kSetAsideSuffix) + "\", the new ones with \"" + std::string(kStagingSuffix) +
         "\".";
}

// One message for everything the start put right, so that the user hears
// of each cut-off save once.
void ReportRecoveredSets(const FileSetRecovery& recovery,
                         const std::filesystem::path& programFolder) {
  if (recovery.sets.empty()) return;
  std::string text = "Velmora Pro was stopped last time before it had finished saving.";
  bool stuck = false;
  for (const RecoveredFileSet& set : recovery.sets) {
    text += "\r\r" + RecoveredText(set, programFolder);
    stuck = stuck || set.outcome == RecoveredFileSet::Outcome::Stuck;
  }
  ShowMessage(text, "Velmora Pro", stuck ? Icon::Exclamation : Icon::Information);
}

}  // namespace

FolderLockStart StartOnProgramFolder(ProgramFolderLock& lock, const std::filesystem::path& folder) {
  switch (lock.Take(folder)) {
    case ProgramFolderLock::Outcome::Held: {
      // This copy alone works on the folder now: no save of another is under
      // way. Sets left part-way are made whole before the sweep, which
      // would take away the staged files that finish them.
      const FileSetRecovery recovery = RecoverFileSets(folder);
      RemoveStagingLeftovers(folder, recovery.keep);
      ReportRecoveredSets(recovery, folder);
      return FolderLockStart::Go;
    }
    case ProgramFolderLock::Outcome::InUse:
      return FolderLockStart::InUse;
    case ProgramFolderLock::Outcome::NoLock:
      return Ask(NoFolderLockQuestion(folder), "Velmora Pro", Buttons::YesNo, Icon::Exclamation) ==
                     Answer::Yes
                 ? FolderLockStart::Go
                 : FolderLockStart::Quit;
    case ProgramFolderLock::Outcome::ReadOnly:
      break;
  }
  return FolderLockStart::Go;
}

}  // namespace vm
