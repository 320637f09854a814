#pragma once
// The test library: the user folders of SAVEDDTA and the saved tests in
// each, found by the names the folder really holds. A test is its results
// file (NAME.DAT after a single run, NAME.CHN after a chain run) with its
// engine specs NAME.SPC and, for a single run, its cycle data NAME.PLT; a
// single-run test and a chain test of one name share NAME.SPC. Two tests
// whose names differ only in case are two tests, each with its own files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

// The library's own folder, SAVEDDTA in the program folder `programFolder`;
// the functions below list the library of the program folder they are given.
std::filesystem::path LibraryPath(const std::filesystem::path& programFolder);
// The user folder `folder` as listed; nothing when it can not be a folder
// of the library (not a valid test name, so never a path of its own).
std::optional<std::filesystem::path> LibraryFolderPath(std::string_view folder,
                                                       const std::filesystem::path& programFolder);

// The user folders as they are named, alphabetically whatever the case.
// Folders whose names could not be a test folder's are left out.
std::vector<std::string> LibraryFolders(const std::filesystem::path& programFolder);

// The results files of the user folder `folder` ("*.CHN" when `chain`,
// else "*.DAT", in any case), alphabetically whatever the case; files whose
// base names could not be a test's are left out. A results file the user
// made a link is listed whatever it leads to, so that a test whose link
// leads nowhere shows, and tells why it can not be used (test_file_links.h).
std::vector<std::string> LibraryTests(std::string_view folder, bool chain,
                                      const std::filesystem::path& programFolder);

// A file name taken apart at its last period.
struct FileNameParts {
  std::string base;
  std::string extension;  // without the period; empty when there is none
};
FileNameParts SplitFileName(std::string_view fileName);

// The files of one test, by the names the folder holds. A companion file
// is the one whose base name is spelled as the results file's, else the
// only one whose base name differs from it in case alone.
struct TestFiles {
  std::string results;    // the results file, as listed
  std::string specs;      // NAME.SPC; empty when there is none
  std::string cycleData;  // NAME.PLT; empty when there is none or for a chain test
  bool chain = false;
};

// The names of the files of `folderPath`, alphabetically whatever the case:
// its plain files and its links, whatever a link leads to.
std::vector<std::string> FolderFileNames(const std::filesystem::path& folderPath);

// The test of `files` (a folder's file names) whose results file is named
// `resultsFile`.
TestFiles FindTestFiles(const std::vector<std::string>& files, std::string_view resultsFile);

// The file of `files` named `base`.`extension` (any case of the extension),
// spelled as `base` or, when no such file is, differing from it in case
// alone and the only one that does; empty when there is none.
std::string FindNamedFile(const std::vector<std::string>& files, std::string_view base,
                          std::string_view extension);

// The results files of `files`, other than `except`, whose tests have
// `companion` among their files: the tests that share it.
std::vector<std::string> TestsSharing(const std::vector<std::string>& files,
                                      std::string_view companion, std::string_view except);

}  // namespace vm
