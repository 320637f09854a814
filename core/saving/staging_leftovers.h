#pragma once
// Staged files that an interrupted save left behind. Every save writes its
// file beside its name under StagingPath, named first by a record with the
// digest of its bytes, which the save holds locked while it works
// (record_lock.h), and renames it into place; a save cut off by a crash, a
// kill or a power cut leaves the staged file and its record, unlocked.
//
// A staged file is removed only where a record names it that no process
// holds and it holds the bytes recorded: a file under a staged name that no
// such record names is a user's, and stays as it is; one a locked record
// names belongs to a save at work. Where the file system gives no locks,
// only the program folder's own tree, reached without a link, is swept. A
// record of the last release (kLastReleaseRecordSuffix) is acted on only
// there, and only with this folder's key. A record's own staged copy goes
// where the record does.
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

class OpenedFolder;

// Removes, in `folder` (the program folder) and the folders below it, each
// staged file its record allows, as above, and the record with it, each
// folder (those the user's links lead to among them) opened once and acted
// on through that opening (opened_folder.h), and beside each file a link
// there leads to, where a save through the link stages. The files of
// `keep` stay: a set the start could not put right still needs them.
// Returns how many staged files were removed.
int RemoveStagingLeftovers(const std::filesystem::path& folder,
                           const std::vector<std::filesystem::path>& keep = {});

// The same in `folder` alone, a folder outside the program folder (on a
// drive, say), where no record of the last release is acted on.
int RemoveStagingLeftoversIn(const std::filesystem::path& folder);

// A save about to write `staged` (a plain name in `folder`) takes away
// what an earlier save left under it, by the same rule, its writer gone:
// the staged file where it holds the bytes its record recorded, and the
// record. Anything else stays, and is in the save's way.
void RemoveOwnLeftover(const OpenedFolder& folder, const std::string& staged);
// The same for `staged` by its path.
void RemoveOwnLeftover(const std::filesystem::path& staged);
// Whether `staged` and its record's name hold nothing but what
// RemoveOwnLeftover takes away: a save can then write them. Nothing is
// changed.
bool StagedNamesFree(const std::filesystem::path& staged);

}  // namespace vm
