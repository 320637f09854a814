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

std::string RecoveredText(const RecoveredFileSet& set) {
  using Outcome = RecoveredFileSet::Outcome;
  const std::filesystem::path file =
      set.outcome == Outcome::PutBack ? set.file : RecordedFile(set.file);
  const std::string where =
      file.filename().string() + " in the folder " + file.parent_path().string();
  switch (set.outcome) {
    case Outcome::Finished:
    case Outcome::Undone:
      if (!set.words.empty()) return set.words;
      return "The files of " + where + ": " +
             (set.outcome == Outcome::Finished ? "the new files were put in place."
                                               : "the earlier files were put back.");
    case Outcome::PutBack:
      return "The file " + where + ", set aside by a save that was cut off, was put back.";
    case Outcome::Stuck:
      break;
  }
  return "The files of " + where + " could not be put right (" + set.why +
         ").  The earlier files end with \"" + std::string(kSetAsideSuffix) +
         "\", the new ones with \"" + std::string(kStagingSuffix) +
         "\".  Velmora Pro tries again at its next start.";
}

// One message for everything the start put right, so that the user hears
// of each cut-off save once.
void ReportRecoveredSets(const FileSetRecovery& recovery) {
  if (recovery.sets.empty()) return;
  std::string text = "Velmora Pro was stopped last time before it had finished saving.";
  bool stuck = false;
  for (const RecoveredFileSet& set : recovery.sets) {
    text += "\r\r" + RecoveredText(set);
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
      ReportRecoveredSets(recovery);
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
