#include "app/folder_lock_start.h"

#include <string>

#include "platform/prompter.h"
#include "platform/staging_leftovers.h"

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

}  // namespace

FolderLockStart StartOnProgramFolder(ProgramFolderLock& lock, const std::filesystem::path& folder) {
  switch (lock.Take(folder)) {
    case ProgramFolderLock::Outcome::Held:
      // This copy alone works on the folder now: no save of another is under way.
      RemoveStagingLeftovers(folder);
      return FolderLockStart::Go;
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
