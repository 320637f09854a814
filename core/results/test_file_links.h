#pragma once
// A saved test's file the user made a link. Such a file is the test's own
// wherever the link leads, through any chain of links, as long as a plain
// file is at its end: every command reads, moves or removes it as it does
// a plain file (the link itself moved or removed, the file it leads to
// kept). A link that ends nowhere, at a folder, or goes round in a loop
// holds nothing of the test: the test can then be neither opened, copied,
// renamed nor deleted, and every command refuses it in one sentence,
// naming the test as the library shows it and the file, with every file
// kept as it is. The library still lists the test, so that the user sees
// it and can read why.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "results/test_library.h"

namespace vm {

// What a test's file is, as the file's own name in its folder shows it.
enum class TestFileLink {
  None,    // a plain file, no link
  ToFile,  // a link ending, through any chain, at a plain file
  NoFile,  // a link ending where nothing is (a disk that is away, a file gone)
  Folder,  // a link ending at a folder
  Loop,    // a link that leads round in a loop
  Other,   // a link ending at something that is no file (a device, a pipe)
};

// What `file` is.
TestFileLink TestFileLinkOf(const std::filesystem::path& file);

// Whether `link` holds nothing of a test: a link that ends at no plain file.
bool HoldsNoTestFile(TestFileLink link);

// The sentence every command gives for the test `shownTest` (as the
// library shows it: "DYNO1\T1") whose file `fileName` is the link `link`:
// "The test DYNO1\T1 can not be opened, copied, renamed or deleted: its
// file T1.PLT is a link that leads to no file (...). Every file of it is
// kept as it is."
std::string LinkedTestFileWords(std::string_view shownTest, std::string_view fileName,
                                TestFileLink link);

// The refusal for the test of `test` in the folder `folderPath`: the
// sentence above for the first of its files (results, engine specs, cycle
// data) that is a link holding nothing of the test; nothing when none is.
std::optional<std::string> LinkedTestFileRefusal(const std::filesystem::path& folderPath,
                                                 std::string_view shownTest, const TestFiles& test);

// The same for the test `resultsFile` of the library's user folder
// `folder`, as the library lists it: what a test chosen in a list is told.
std::optional<std::string> LibraryTestLinkRefusal(const std::filesystem::path& programFolder,
                                                  std::string_view folder,
                                                  std::string_view resultsFile);

}  // namespace vm
