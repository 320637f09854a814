#pragma once
// Staging files that an interrupted save left behind. Every save writes its
// file beside its name under StagingPath and renames it into place; a save
// cut off by a crash, a kill or a power cut leaves the staging file, which
// nothing would ever remove. Only one copy of the program runs on a folder,
// so at its start none of them belongs to a save in progress.
#include <filesystem>
#include <vector>

namespace vm {

// Removes, in `folder` and the folders below it, each plain file (never a
// link) whose name ends with the program's staging suffix, and nothing else,
// each folder opened once and acted on through that opening (opened_folder.h): the program folder
// also holds the user's own files, whatever their names. The files of
// `keep` stay: a set the start could not finish still needs them. Returns
// how many were removed.
int RemoveStagingLeftovers(const std::filesystem::path& folder,
                           const std::vector<std::filesystem::path>& keep = {});

}  // namespace vm
