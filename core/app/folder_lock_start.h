#pragma once
// The program folder's lock at start: the copy that holds it finishes or
// undoes the saves a killed run left part-way, tells the user so once,
// removes what interrupted saves left and goes on; a second copy does not start; where
// the folder can be written but no lock can be had, the user hears what may
// be lost and chooses to go on or quit.
#include <filesystem>

#include "saving/program_folder_lock.h"

namespace vm {

enum class FolderLockStart { Go, InUse, Quit };

// Takes the lock of `folder` into `lock` and acts on the outcome as above.
// A folder that can not be written goes on without the lock: nothing the
// program writes can be lost there, and the start says the folder can not be
// written on its own.
FolderLockStart StartOnProgramFolder(ProgramFolderLock& lock, const std::filesystem::path& folder);

}  // namespace vm
