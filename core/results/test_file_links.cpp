/*
 * Sorts a test's file by what lies at the end of its link, and words a refusal when that is no
 * plain file. LibraryTestLinkRefusal turns the library's names into a folder and its test files,
 * LinkedTestFileRefusal checks those in turn, and the first bad link decides the sentence. Nothing
 * on disk is changed.
 */
#include "results/test_file_links.h"

#include <system_error>

namespace vm {
namespace fs = std::filesystem;

TestFileLink TestFileLinkOf(const fs::path& file) {
  std::error_code ec;
  // symlink_status looks at the link itself without following it. A file that is missing or can
  // not be queried is no symlink either, so it also comes out as None.
  if (!fs::is_symlink(fs::symlink_status(file, ec))) return TestFileLink::None;
  // Followed to its end as the system follows it when the file is opened.
  const fs::file_status end = fs::status(file, ec);
  // Tested before the general error below: a loop sets ec too and would otherwise be reported as
  // NoFile.
  if (ec == std::errc::too_many_symbolic_link_levels) return TestFileLink::Loop;
  if (ec || !fs::exists(end)) return TestFileLink::NoFile;
  if (fs::is_regular_file(end)) return TestFileLink::ToFile;
  if (fs::is_directory(end)) return TestFileLink::Folder;
  return TestFileLink::Other;
}

bool HoldsNoTestFile(TestFileLink link) {
  return link != TestFileLink::None && link != TestFileLink::ToFile;
}

std::string LinkedTestFileWords(std::string_view shownTest, std::string_view fileName,
                                TestFileLink link) {
  std::string where;
  switch (link) {
    case TestFileLink::Folder:
      where = " (it leads to a folder)";
      break;
    case TestFileLink::Loop:
      where = " (it leads round in a loop)";
      break;
    case TestFileLink::Other:
      where = " (it leads to something that is no file)";
      break;
    case TestFileLink::NoFile:
      where = " (nothing is where it leads: a disk that is away, or a file gone)";
      break;
    case TestFileLink::None:
    case TestFileLink::ToFile:
      break;
  }
  return "The test " + std::string(shownTest) +
         " can not be opened, copied, renamed or deleted: its file " + std::string(fileName) +
         " is a link that leads to no file" + where + ".\r\rEvery file of it is kept as it is.";
}

std::optional<std::string> LinkedTestFileRefusal(const fs::path& folderPath,
                                                 std::string_view shownTest,
                                                 const TestFiles& test) {
  for (const std::string& file : {test.results, test.specs, test.cycleData}) {
    // An empty name joined to folderPath would name the folder itself, so it is skipped.
    if (file.empty()) continue;
    const TestFileLink link = TestFileLinkOf(folderPath / file);
    if (HoldsNoTestFile(link)) return LinkedTestFileWords(shownTest, file, link);
  }
  return std::nullopt;
}

std::optional<std::string> LibraryTestLinkRefusal(const fs::path& programFolder,
                                                  std::string_view folder,
                                                  std::string_view resultsFile) {
  const std::optional<fs::path> folderPath = LibraryFolderPath(folder, programFolder);
  // A folder name that gives no path yields no refusal, the same answer as for a test whose files
  // are in order.
  if (!folderPath) return std::nullopt;
  const TestFiles test = FindTestFiles(FolderFileNames(*folderPath), resultsFile);
  return LinkedTestFileRefusal(*folderPath,
                               std::string(folder) + "\\" + SplitFileName(resultsFile).base, test);
}

}  // namespace vm
