/*
 * Lists the saved tests on disk and works out which files belong to each one. Directory scans turn
 * a folder into a sorted list of names, and the matching functions then work on that list alone,
 * without touching the disk. A results file's name is split at its last period, its base finds the
 * companion files, and the same lookup run for the other results files tells which tests share a
 * companion.
 */
#include "results/test_library.h"

#include <algorithm>
#include <system_error>

#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "results/test_location.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

void SortAlphabetically(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return AlphabeticallyBefore(a, b); });
}

// Compares in upper case, so "dat" and "Dat" pass too. `chain` may be null, and it is left as it
// was when the extension is refused.
bool IsResultsExtension(std::string_view extension, bool* chain) {
  const std::string upper = UpperCase(extension);
  if (upper != "DAT" && upper != "CHN") return false;
  if (chain) *chain = upper == "CHN";
  return true;
}

}  // namespace

fs::path LibraryPath(const fs::path& programFolder) {
  return ResolvePath("SAVEDDTA", programFolder);
}

std::optional<fs::path> LibraryFolderPath(std::string_view folder, const fs::path& programFolder) {
  // Checked before the join, since `/` on paths drops the left side when the right one is
  // absolute.
  if (!ValidTestName(folder)) return std::nullopt;
  return LibraryPath(programFolder) / std::string(folder);
}

std::vector<std::string> LibraryFolders(const fs::path& programFolder) {
  std::vector<std::string> folders;
  std::error_code ec;
  for (fs::directory_iterator it(LibraryPath(programFolder), ec), end; !ec && it != end;
       it.increment(ec)) {
    // Kept apart from `ec`, which ends the loop: an entry that can not be examined is skipped and
    // the listing goes on.
    std::error_code entryEc;
    const std::string name = it->path().filename().string();
    if (it->is_directory(entryEc) && ValidTestName(name)) folders.push_back(name);
  }
  SortAlphabetically(folders);
  return folders;
}

std::vector<std::string> FolderFileNames(const fs::path& folderPath) {
  // A name the user made a link is the test's file whatever it leads to:
  // one that leads nowhere is listed all the same, so that its test shows
  // and every command tells why it can not be used (test_file_links.h).
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::directory_iterator it(folderPath, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryEc;
    const fs::file_status own = it->symlink_status(entryEc);
    if (entryEc || (!fs::is_regular_file(own) && !fs::is_symlink(own))) continue;
    files.push_back(it->path().filename().string());
  }
  SortAlphabetically(files);
  return files;
}

std::vector<std::string> LibraryTests(std::string_view folder, bool chain,
                                      const fs::path& programFolder) {
  std::vector<std::string> tests;
  const auto path = LibraryFolderPath(folder, programFolder);
  if (!path) return tests;
  for (const std::string& file : FolderFileNames(*path)) {
    const FileNameParts parts = SplitFileName(file);
    bool isChain = false;
    if (IsResultsExtension(parts.extension, &isChain) && isChain == chain &&
        ValidTestName(parts.base)) {
      tests.push_back(file);
    }
  }
  return tests;
}

FileNameParts SplitFileName(std::string_view fileName) {
  // The last period counts: "A.B.DAT" gives "A.B" and "DAT".
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {std::string(fileName), ""};
  return {std::string(fileName.substr(0, dot)), std::string(fileName.substr(dot + 1))};
}

std::string FindNamedFile(const std::vector<std::string>& files, std::string_view base,
                          std::string_view extension) {
  std::string caseVariant;
  int caseVariants = 0;
  for (const std::string& file : files) {
    const FileNameParts parts = SplitFileName(file);
    if (!SameIgnoringCase(parts.extension, extension)) continue;
    // An exact base wins at once, even after case variants were counted.
    if (parts.base == base) return file;
    if (SameIgnoringCase(parts.base, base)) {
      caseVariant = file;
      ++caseVariants;
    }
  }
  // Two variants are ambiguous: for base "Run", "RUN.SPC" and "run.SPC" give an empty name rather
  // than a guess.
  return caseVariants == 1 ? caseVariant : std::string();
}

TestFiles FindTestFiles(const std::vector<std::string>& files, std::string_view resultsFile) {
  TestFiles test;
  const FileNameParts parts = SplitFileName(resultsFile);
  IsResultsExtension(parts.extension, &test.chain);
  // The results name must match exactly, case included; otherwise `results` stays empty while the
  // companions are still looked up.
  if (std::find(files.begin(), files.end(), resultsFile) != files.end()) {
    test.results = std::string(resultsFile);
  }
  test.specs = FindNamedFile(files, parts.base, "SPC");
  if (!test.chain) test.cycleData = FindNamedFile(files, parts.base, "PLT");
  return test;
}

std::vector<std::string> TestsSharing(const std::vector<std::string>& files,
                                      std::string_view companion, std::string_view except) {
  std::vector<std::string> sharing;
  // A chain test's `cycleData` is empty, so an empty companion would otherwise match every chain
  // test.
  if (companion.empty()) return sharing;
  for (const std::string& file : files) {
    if (file == except || !IsResultsExtension(SplitFileName(file).extension, nullptr)) continue;
    // With RUN.DAT, RUN.CHN, RUN.SPC and RUN.PLT, and RUN.DAT as `except`, RUN.SPC yields RUN.CHN,
    // but RUN.PLT yields nothing.
    const TestFiles other = FindTestFiles(files, file);
    if (other.specs == companion || other.cycleData == companion) sharing.push_back(file);
  }
  return sharing;
}

}  // namespace vm
