#pragma once
// Staged files that an interrupted save left behind. Every save writes its
// file beside its name under StagingPath, named first by a record with the
// program folder's key and the digest of its bytes (text_file.h), and
// renames it into place; a save cut off by a crash, a kill or a power cut
// leaves the staged file and its record. Only one copy of the program runs
// on a folder, so at its start none of them belongs to a save in progress.
//
// A staged file is removed only where a record with this folder's key
// names it and it holds the bytes recorded: a file under a staged name that
// no such record names is a user's, and stays as it is. A record's own
// staged copy holds the key itself, and goes where it does.
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

class OpenedFolder;

// Removes, in `folder` (the program folder) and the folders below it, each
// staged file its record proves the program's own, as above, and the
// record with it, each folder (those the user's links lead to among them)
// opened once and acted on through that opening (opened_folder.h), and
// beside each file a link there leads to, where a save through the link
// stages. The files of `keep` stay: a set the start
// could not put right still needs them. Returns how many staged files were
// removed. Without the folder's key it removes nothing.
int RemoveStagingLeftovers(const std::filesystem::path& folder,
                           const std::vector<std::filesystem::path>& keep = {});

// The same in `folder` alone, a folder outside the program folder (on a
// drive, say), with the key of `programFolder`.
int RemoveStagingLeftoversIn(const std::filesystem::path& folder,
                             const std::filesystem::path& programFolder);

// A save about to write `staged` (a plain name in `folder`) takes away
// what an earlier save of its own left under it, by the same rule: the
// staged file where its record holds `key` and `identity`, the program
// folder's, and it the bytes recorded, and the record. Anything else
// stays, and is in the save's way.
void RemoveOwnLeftover(const OpenedFolder& folder, const std::string& staged,
                       const std::string& key, const std::string& identity);
// The same for `staged` by its path, with the key of `programFolder`.
void RemoveOwnLeftover(const std::filesystem::path& staged,
                       const std::filesystem::path& programFolder);
// Whether `staged` and its record's name hold nothing but what
// RemoveOwnLeftover takes away (with the key of `programFolder`): a save
// can then write them. Nothing is changed.
bool StagedNamesFree(const std::filesystem::path& staged,
                     const std::filesystem::path& programFolder);

}  // namespace vm
