#pragma once
// Deleting, copying and renaming the saved tests of the test library, and
// adding folders to it. A test's files change together or not at all: a
// copy is written beside its final names first, a rename moves all its
// files or none, and the files of a test they replace are set aside until
// the new ones are in place. A test never takes away or replaces the
// engine specs a test of the other kind shares with it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "saving/file_set.h"

namespace vm {

// Why a copy or rename did not happen, for the user; nothing when it did.
using EditRefusal = std::optional<std::string>;

// Deletes the test whose results file is `resultsFile` in the user folder
// `folder`: the results file first, then its engine specs and cycle data
// unless another test there shares them. Its plain files go as one set
// (file_set.h, kind Delete): set aside under the set's record, then
// removed, so that a delete cut off between its files is finished by the
// next start. A file the user made a link goes as the link, after them,
// the file it leads to staying; a test with a file that is a link holding
// nothing of it (test_file_links.h) is refused in the words every command
// gives, and nothing is deleted.
// Each step, a link's as the set's, waits its turn behind another
// program's change in the folder (record_lock.h); where that change does
// not end, the files not gone yet stay, named, with the reason. Where the
// set can not be made every file stays and is named, with the reason, for the user; a file already gone
// is passed over. The folder is opened once and every file removed
// through that opening (by `mover` where given, as tests do).
// Each edit works in the library of the program folder `programFolder`.
EditRefusal DeleteTest(const std::filesystem::path& programFolder, std::string_view folder,
                       std::string_view resultsFile, FileMover* mover = nullptr);

// True when the user folder `folder` holds a test named `base` of the kind
// of `resultsFile` (its results file, in any case).
bool TestNamed(const std::filesystem::path& programFolder, std::string_view folder,
               std::string_view base, std::string_view resultsFile);

// Copies the test `resultsFile` of the user folder `from` into the folder
// `to`, under its own name, replacing a test of that name there.
EditRefusal CopyTest(const std::filesystem::path& programFolder, std::string_view from,
                     std::string_view resultsFile, std::string_view to, FileMover* mover = nullptr);

// Gives the test `resultsFile` of the user folder `folder` the name
// `newName` (a valid test name, not the old one in any case), replacing a
// test of that name there.
EditRefusal RenameTest(const std::filesystem::path& programFolder, std::string_view folder,
                       std::string_view resultsFile, std::string_view newName,
                       FileMover* mover = nullptr);

// Makes the user folder `name` (a valid test name). Refused when anything
// of that name, in any case, is in the library already.
EditRefusal AddLibraryFolder(const std::filesystem::path& programFolder, std::string_view name);

}  // namespace vm
