#pragma once
// What the program does before its first window opens.
#include <QString>
#include <filesystem>

namespace vm {

class ProgramStart;
class ProgramFolderLock;

// Takes the lock of the program folder `folder` (`lock` then holds it, where
// the folder gives one) and fills it from the shipped data beside the
// executable. False when the program must not start: `problem` then holds
// the error text for the user (it says so when another copy of the program
// already runs on that folder), or nothing when the user chose to quit.
bool PrepareProgramFolder(const std::filesystem::path& folder, const QString& executableDir,
                          ProgramFolderLock& lock, QString& problem);

// All the program does between making its application and the event loop:
// its name and number forms, the program folder (DefaultProgramFolder, made
// the program's own), the windows the main
// window's commands open, then `start`. False when the program did not
// start; `problem` then holds the program folder's error text for the user,
// or nothing when the start told the user itself.
bool StartProgram(ProgramStart& start, QString& problem);

}  // namespace vm
