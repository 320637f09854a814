#include "results/test_library_edits.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "results/test_file_links.h"
#include "results/test_library.h"
#include "results/test_names.h"
#include "saving/file_set.h"
#include "saving/linked_file.h"
#include "saving/opened_folder.h"
#include "saving/record_lock.h"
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

// The test as the library shows it: its folder, then its name.
std::string ShownTest(std::string_view folder, std::string_view resultsFile) {
  return std::string(folder) + "\\" + SplitFileName(resultsFile).base;
}

EditRefusal Failure(const std::string& shownTest, const std::string& verb, const std::string& why,
                    bool restored) {
  return "The test " + shownTest + " could not be " + verb + ":\r\r" + why +
         (restored ? ".\r\rEvery test is as it was."
                   : ".\r\rNot every file could be put back: look for files whose names end in \"" +
                         std::string(kSetAsideSuffix) + "\".");
}

}  // namespace

EditRefusal DeleteTest(const fs::path& programFolder, std::string_view folder,
                       std::string_view resultsFile, FileMover* mover) {
  const auto shownFolder = LibraryFolderPath(folder, programFolder);
  if (!shownFolder) return std::nullopt;
  // The folder is opened once, and every step of the delete goes through
  // that opening: a folder swapped for a link to another folder meanwhile
  // loses nothing, and its own test stays whole.
  const std::optional<OpenedFolder> opened = OpenedFolder::Open(*shownFolder);
  if (!opened) return "There is no such directory.";
  const fs::path held = opened->Held();
  const std::string shown = ShownTest(folder, resultsFile);
  // Every name of the folder, links that lead to no file among them: a
  // test's file the user made such a link is its file all the same.
  std::vector<std::string> files;
  for (const OpenedFolder::Entry& entry : opened->Entries())
    if (entry.kind != OpenedFolder::Kind::Folder) files.push_back(entry.name);
  const TestFiles test = FindTestFiles(files, resultsFile);
  if (test.results.empty()) return std::nullopt;  // gone already
  // The results file goes first: a delete cut off part-way leaves no test
  // the library lists without its specs.
  std::vector<std::string> doomed{test.results};
  for (const std::string& companion : Companions(test)) {
    if (companion.empty() || !TestsSharing(files, companion, test.results).empty()) continue;
    doomed.push_back(companion);
  }
  // A file of the test the user made a link that holds nothing of it is
  // refused before anything goes, as every command refuses it: the test
  // stays whole.
  if (auto refused = LinkedTestFileRefusal(held, shown, test)) return refused;
  // The test's plain files go as one set, the results file first: each is
  // set aside under the set's record, then all are removed, so that a
  // delete cut off between its files is finished by the next start. A file
  // the user made a link to a file elsewhere goes as the link itself (the
  // file it leads to is the user's, and stays), one step of its own: a
  // companion's link before the set, the results file's after it, so that
  // a delete cut off at a link leaves the test listed, for a delete again,
  // never a file of it the library no longer shows.
  std::vector<fs::path> plain;
  std::vector<std::string> linksBefore;
  std::vector<std::string> linksAfter;
  for (const std::string& name : doomed) {
    if (opened->KindOf(name) == OpenedFolder::Kind::File) {
      plain.push_back(held / name);
    } else {
      (name == test.results ? linksAfter : linksBefore).push_back(name);
    }
  }
  auto staying = [&](const std::vector<std::string>& names, const std::string& why) {
    std::string kept;
    for (const std::string& name : names) kept += "\r" + name;
    return "These files of the test " + shown + " could not be deleted (" + why + "):" + kept;
  };
  std::string why;
  std::vector<std::string> refused;
  // A link goes as every change of the folder goes, one at a time: where
  // another program's change there does not end, the links stay, named.
  auto removeLinks = [&](const std::vector<std::string>& links) {
    if (links.empty()) return true;
    const FolderChangeLock oneAtATime(*opened, kChangeLockPatience);
    if (!oneAtATime.Held()) {
      why = std::string(kAnotherChangeAtWork);
      refused.insert(refused.end(), links.begin(), links.end());
      return false;
    }
    for (const std::string& name : links) {
      std::error_code error;
      if (mover) {
        mover->Remove(held / name, error);
      } else {
        opened->Remove(name, error);
      }
      if (!error) continue;  // a file gone already is no error
      why = WriteFailureReason(error.value(), *shownFolder);
      refused.push_back(name);
    }
    return true;
  };
  // Where another program's change holds the folder, nothing of the test
  // goes.
  if (!removeLinks(linksBefore)) {
    std::vector<std::string> kept = refused;
    for (const fs::path& f : plain) kept.push_back(f.filename().string());
    kept.insert(kept.end(), linksAfter.begin(), linksAfter.end());
    return staying(kept, why);
  }
  bool restored = true;
  std::string setWhy;
  if (!plain.empty() && !MoveFileSet({}, plain, &setWhy, &restored, mover, FileSetKind::Delete)) {
    if (!restored) return Failure(shown, "deleted", opened->InUsersWords(setWhy), false);
    std::vector<std::string> kept = refused;
    for (const fs::path& f : plain) kept.push_back(f.filename().string());
    kept.insert(kept.end(), linksAfter.begin(), linksAfter.end());
    return staying(kept, opened->InUsersWords(setWhy));
  }
  removeLinks(linksAfter);
  if (refused.empty()) return std::nullopt;
  return staying(refused, why);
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
  const std::string shown = ShownTest(from, resultsFile);
  // One change at a time in the folder copied into, from before its names
  // are looked at until the copy is in place.
  const FolderChangeLock oneAtATime(*opened, kChangeLockPatience);
  if (!oneAtATime.Held()) return Failure(shown, "copied", std::string(kAnotherChangeAtWork), true);
  if (auto refused = LinkedTestFileRefusal(*fromPath, shown, source)) return refused;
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
      planned.push_back({FreeStagingPath(SetWritesAt(*toPath / file)), *toPath / file});
  for (const fs::path& file : displaced) planned.push_back({fs::path(), file});
  if (std::string why; !FileSetNamesFree(planned, &why))
    return Failure(shown, "copied", opened->InUsersWords(why), true);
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
    if (!bytes || !WriteStagedFile(f.staged, *bytes, &why)) {
      discard();
      return Failure(shown, "copied", opened->InUsersWords(why), true);
    }
    moves.push_back({f.staged, f.final});
  }
  std::string why;
  bool restored = true;
  if (!MoveFileSet(moves, displaced, &why, &restored, mover, FileSetKind::Copy)) {
    discard();
    return Failure(shown, "copied", opened->InUsersWords(why), restored);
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
  // One change at a time in the folder, from before its files are looked
  // at until the renaming is in place.
  const FolderChangeLock oneAtATime(*opened, kChangeLockPatience);
  const std::string shown = ShownTest(folder, resultsFile);
  if (!oneAtATime.Held()) return Failure(shown, "renamed", std::string(kAnotherChangeAtWork), true);
  const std::vector<std::string> files = FolderFileNames(*folderPath);
  const TestFiles source = FindTestFiles(files, resultsFile);
  if (auto refused = LinkedTestFileRefusal(*folderPath, shown, source)) return refused;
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
  // A file of the test renamed onto that the user made a link to a file
  // elsewhere, maybe on another disk where no file is moved in one step,
  // takes the renamed file's bytes as a copy onto it does: staged beside
  // where the link leads, the renamed file going with the set, and the
  // link stays. A file of the renamed test that is a link itself moves as
  // the link, so that the file it leads to is never taken away.
  std::vector<FileReplacement> planned;
  std::vector<std::size_t> copied;
  std::error_code ec;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::optional<fs::path> end = LinkEnd(moves[i].to);
    if (!end || !LeadsWhereAFileCanBe(*end) ||
        fs::is_symlink(fs::symlink_status(moves[i].from, ec)))
      continue;
    planned.push_back({FreeStagingPath(*end), moves[i].to});
    copied.push_back(i);
  }
  if (std::string why; !FileSetNamesFree(planned, &why))
    return Failure(shown, "renamed", opened->InUsersWords(why), true);
  std::vector<fs::path> staged;
  auto discard = [&] {
    for (const fs::path& f : staged) RemoveStaged(f);
  };
  for (std::size_t k = 0; k < copied.size(); ++k) {
    FileMove& m = moves[copied[k]];
    std::string why;
    const std::optional<std::string> bytes = ReadFileBytes(m.from);
    if (!bytes) why = "Can not read " + m.from.string();
    if (!bytes || !WriteStagedFile(planned[k].staged, *bytes, &why)) {
      discard();
      return Failure(shown, "renamed", opened->InUsersWords(why), true);
    }
    staged.push_back(planned[k].staged);
    displaced.push_back(m.from);
    m.from = planned[k].staged;
  }
  std::string why;
  bool restored = true;
  if (!MoveFileSet(moves, displaced, &why, &restored, mover, FileSetKind::Rename)) {
    discard();
    return Failure(shown, "renamed", opened->InUsersWords(why), restored);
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
