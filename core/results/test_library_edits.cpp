#include "results/test_library_edits.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "results/test_library.h"
#include "results/test_names.h"
#include "saving/file_set.h"
#include "saving/opened_folder.h"
#include "saving/save_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// The companion files of a test: its engine specs, then its cycle data.
std::vector<std::string> Companions(const TestFiles& test) { return {test.specs, test.cycleData}; }

std::vector<std::string> CompanionExtensions(bool chain) {
  if (chain) return {"SPC"};
  return {"SPC", "PLT"};
}

// What the test `source` would take with it: refused when its results file
// or its engine specs are missing.
EditRefusal MissingFiles(const TestFiles& source, std::string_view resultsFile,
                         const std::string& verb) {
  if (source.results.empty()) {
    return "The test " + std::string(resultsFile) + " is no longer in this directory.";
  }
  if (source.specs.empty()) {
    return "The test " + source.results + " can not be " + verb +
           " because its engine specs file " + SplitFileName(source.results).base +
           ".SPC is missing.";
  }
  return std::nullopt;
}

// The files of `folderFiles` a test named `base` of the kind of `source`
// replaces: that test's results file and the companions of the name that
// no other test there uses. Refused when another test would lose its
// engine specs or cycle data.
EditRefusal DisplacedFiles(const std::vector<std::string>& folderFiles, const TestFiles& source,
                           std::string_view base, const fs::path& folderPath,
                           const std::string& verb, std::vector<fs::path>& displaced) {
  const std::string extension = SplitFileName(source.results).extension;
  const std::string target = FindNamedFile(folderFiles, base, extension);
  if (!target.empty()) displaced.push_back(folderPath / target);
  for (const std::string& ext : CompanionExtensions(source.chain)) {
    const std::string companion = FindNamedFile(folderFiles, base, ext);
    if (companion.empty()) continue;
    const auto sharing = TestsSharing(folderFiles, companion, target);
    if (!sharing.empty()) {
      return "The test " + sharing.front() + " keeps its " +
             (ext == "SPC" ? "engine specs" : "cycle data") + " in " + companion + ".  The test " +
             source.results + " was not " + verb + ", so that " + sharing.front() + " keeps them.";
    }
    displaced.push_back(folderPath / companion);
  }
  return std::nullopt;
}

EditRefusal Failure(const std::string& resultsFile, const std::string& verb, const std::string& why,
                    bool restored) {
  return "The test " + resultsFile + " could not be " + verb + ":\r\r" + why +
         (restored ? ".\r\rEvery test is as it was."
                   : ".\r\rNot every file could be put back: look for files whose names end in \"" +
                         std::string(kSetAsideSuffix) + "\".");
}

}  // namespace

EditRefusal DeleteTest(const fs::path& programFolder, std::string_view folder,
                       std::string_view resultsFile) {
  const auto folderPath = LibraryFolderPath(folder, programFolder);
  if (!folderPath) return std::nullopt;
  const std::vector<std::string> files = FolderFileNames(*folderPath);
  const TestFiles test = FindTestFiles(files, resultsFile);
  std::vector<std::string> doomed;
  if (!test.results.empty()) doomed.push_back(test.results);
  for (const std::string& companion : Companions(test)) {
    if (companion.empty() || !TestsSharing(files, companion, test.results).empty()) continue;
    doomed.push_back(companion);
  }
  std::string refused;
  std::string why;
  for (const std::string& name : doomed) {
    std::error_code error;
    fs::remove(*folderPath / name, error);
    if (!error) continue;  // deleted, or gone already
    refused += "\r" + name;
    why = WriteFailureReason(error.value());
  }
  if (refused.empty()) return std::nullopt;
  return "These files of the test " + std::string(resultsFile) + " could not be deleted (" + why +
         "):" + refused;
}

bool TestNamed(const fs::path& programFolder, std::string_view folder, std::string_view base,
               std::string_view resultsFile) {
  const auto folderPath = LibraryFolderPath(folder, programFolder);
  if (!folderPath) return false;
  return !FindNamedFile(FolderFileNames(*folderPath), base, SplitFileName(resultsFile).extension)
              .empty();
}

EditRefusal CopyTest(const fs::path& programFolder, std::string_view from,
                     std::string_view resultsFile, std::string_view to, FileMover* mover) {
  const auto fromPath = LibraryFolderPath(from, programFolder);
  const auto shownTo = LibraryFolderPath(to, programFolder);
  if (!fromPath || !shownTo) return "There is no such directory.";
  // The folder copied into is opened once, and every step of the copy goes
  // through that opening (OpenedFolder::Held).
  const std::optional<OpenedFolder> opened = OpenedFolder::Open(*shownTo);
  if (!opened) return "There is no such directory.";
  const std::optional<fs::path> toPath = opened->Held();
  const TestFiles source = FindTestFiles(FolderFileNames(*fromPath), resultsFile);
  if (auto missing = MissingFiles(source, resultsFile, "copied")) return missing;

  std::vector<fs::path> displaced;
  const std::vector<std::string> destination = FolderFileNames(*toPath);
  const std::string base = SplitFileName(source.results).base;
  if (auto refused = DisplacedFiles(destination, source, base, *toPath, "copied", displaced)) {
    return refused;
  }
  // Every name the copy writes is looked at before its first file is
  // staged: one refused for a file in its way leaves the folder untouched.
  // A staged name a user's file holds gives way to the next free one. A
  // file of the test replaced that the user made a link to a file elsewhere
  // is written where the link leads, and the link stays.
  std::vector<FileReplacement> planned;
  for (const std::string& file : {source.results, source.specs, source.cycleData})
    if (!file.empty())
      planned.push_back(
          {FreeStagingPath(SetWritesAt(*toPath / file), programFolder), *toPath / file});
  for (const fs::path& file : displaced) planned.push_back({fs::path(), file});
  if (std::string why; !FileSetNamesFree(planned, programFolder, &why))
    return Failure(source.results, "copied", opened->InUsersWords(why), true);
  // Each file is copied beside its final name first; the copies then take
  // the places of the test they replace together.
  std::vector<FileMove> moves;
  // The staged files this copy wrote, and their records.
  auto discard = [&] {
    for (const FileMove& m : moves) RemoveStaged(m.from);
  };
  for (const FileReplacement& f : planned) {
    if (f.staged.empty()) continue;
    const fs::path from = *fromPath / f.final.filename();
    std::string why;
    auto bytes = ReadFileBytes(from);
    if (!bytes) why = "Can not read " + from.string();
    // A file in the way of the staged name is another's: refused, and it
    // stays.
    if (!bytes || !WriteStagedFile(f.staged, *bytes, programFolder, &why)) {
      discard();
      return Failure(source.results, "copied", opened->InUsersWords(why), true);
    }
    moves.push_back({f.staged, f.final});
  }
  std::string why;
  bool restored = true;
  if (!MoveFileSet(moves, displaced, programFolder, &why, &restored, mover, FileSetKind::Copy)) {
    discard();
    return Failure(source.results, "copied", opened->InUsersWords(why), restored);
  }
  return std::nullopt;
}

EditRefusal RenameTest(const fs::path& programFolder, std::string_view folder,
                       std::string_view resultsFile, std::string_view newName, FileMover* mover) {
  const auto shownFolder = LibraryFolderPath(folder, programFolder);
  if (!shownFolder) return "There is no such directory.";
  // The folder is opened once, and every step of the renaming goes through
  // that opening (OpenedFolder::Held).
  const std::optional<OpenedFolder> opened = OpenedFolder::Open(*shownFolder);
  if (!opened) return "There is no such directory.";
  const std::optional<fs::path> folderPath = opened->Held();
  // The new name is joined to the folder: one that is no plain test name
  // ("..", "../x") would move the test's files out of the library.
  if (auto refused = NameRefusal(kTestKindWord, newName)) return refused;
  const std::vector<std::string> files = FolderFileNames(*folderPath);
  const TestFiles source = FindTestFiles(files, resultsFile);
  if (auto missing = MissingFiles(source, resultsFile, "renamed")) return missing;
  for (const std::string& companion : Companions(source)) {
    const auto sharing = TestsSharing(files, companion, source.results);
    if (!sharing.empty()) {
      return "The test " + source.results + " shares " + companion + " with the test " +
             sharing.front() + ".  It was not renamed, so that " + sharing.front() +
             " keeps that file.";
    }
  }
  std::vector<fs::path> displaced;
  if (auto refused = DisplacedFiles(files, source, newName, *folderPath, "renamed", displaced)) {
    return refused;
  }
  std::vector<FileMove> moves;
  for (const std::string& file : {source.results, source.specs, source.cycleData}) {
    if (file.empty()) continue;
    moves.push_back({*folderPath / file,
                     *folderPath / (std::string(newName) + "." + SplitFileName(file).extension)});
  }
  std::string why;
  bool restored = true;
  if (!MoveFileSet(moves, displaced, programFolder, &why, &restored, mover, FileSetKind::Rename)) {
    return Failure(source.results, "renamed", opened->InUsersWords(why), restored);
  }
  return std::nullopt;
}

EditRefusal AddLibraryFolder(const fs::path& programFolder, std::string_view name) {
  const auto path = LibraryFolderPath(name, programFolder);
  if (!path) return "There is no such directory.";
  EnsureFolder(LibraryPath(programFolder));
  std::error_code ec;
  for (fs::directory_iterator it(LibraryPath(programFolder), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (SameIgnoringCase(it->path().filename().string(), name)) {
      return "This directory already exists.  Enter a new name or click on Cancel.";
    }
  }
  std::error_code made;
  if (!fs::create_directory(*path, made) || made) {
    return "The directory " + path->string() +
           " could not be made: " + WriteFailureReason(made.value()) + ".";
  }
  return std::nullopt;
}

}  // namespace vm
