#pragma once
// The program folder made ready at the start: the shipped files copied in
// beside the user's own, and the work folders made.
#include <filesystem>
#include <string>

namespace vm {

// The folders that must exist in a program folder even though they ship
// empty: the users' libraries and the work folders.
void CreateWorkFolders(const std::filesystem::path& programFolder);

// Copies the shipped program folder `shipped` into `programFolder`:
// missing files are copied; files the program owns are refreshed when the
// shipped version stamp (file "VERSION") differs from the one copied last;
// the user's own files are never overwritten. Then creates the work folders.
// False when the program folder cannot be written: `why` (when given) then
// says why in the user's words ("the disk is full"), and the folders this
// seeding made and left empty are taken away again.
bool SeedProgramFolder(const std::filesystem::path& shipped,
                       const std::filesystem::path& programFolder, std::string* why = nullptr);

}  // namespace vm
