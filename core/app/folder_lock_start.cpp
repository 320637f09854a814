#include "app/folder_lock_start.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "results/test_location.h"
#include "saving/file_set_recovery.h"
#include "saving/staging_leftovers.h"

namespace vm {
namespace {

std::string NoFolderLockQuestion(const std::filesystem::path& folder) {
  return "Velmora Pro can not lock its program folder\r\r     " + folder.string() +
         "\r\r(the file system there gives no locks), so it can not tell whether another copy "
         "of Velmora Pro is working on this folder.\r\rIf another copy works on it at the same "
         "time, each copy writes the settings and the History list from its own memory: runs "
         "entered in the History list by one copy, and settings changed in one, can be lost."
         "\r\rStart Velmora Pro anyway?  (No quits.)";
}

// The folder of `file` as the user finds it in the program folder, where it
// is now (the program folder may have moved since the save).
std::string FolderText(const std::filesystem::path& file,
                       const std::filesystem::path& programFolder) {
  const std::filesystem::path folder = file.parent_path().lexically_relative(programFolder);
  if (folder == ".") return "the program folder";
  return "the folder " + folder.string() + " of the program folder";
}

// The test whose file is `file`, named as the test library and the History
// list name it ("WALK14\T1", "LAST", "07"), by the folder it was found in
// below the program folder; one found where the program keeps no tests is
// named by the file itself.
std::string TestText(const std::filesystem::path& file,
                     const std::filesystem::path& programFolder) {
  std::vector<std::string> folders;
  for (const std::filesystem::path& part : file.parent_path().lexically_relative(programFolder))
    folders.push_back(part.string());
  const std::string name = file.stem().string();
  const bool library = !folders.empty() && UpperCase(folders[0]) == "SAVEDDTA";
  if (library && folders.size() <= 2)
    return TestDisplayName({TestPlace::Library, folders.size() == 2 ? folders[1] : "", name});
  if (folders.size() == 1 && UpperCase(folders[0]) == "HISTORY")
    return TestDisplayName({TestPlace::History, "", name});
  return file.filename().string();
}

// What a set's change was, in the program's own words, naming the test by
// the first file the set put in place.
std::string WhatText(const RecoveredFileSet& set, const std::filesystem::path& programFolder) {
  const std::string test = TestText(set.first, programFolder);
  const std::string folder = FolderText(set.first, programFolder);
  switch (set.kind) {
    case FileSetKind::Save:
      return "The test " + test + " in " + folder + " was being saved.";
    case FileSetKind::Copy:
      return "The test " + test + " was being copied to " + folder + ".";
    case FileSetKind::Rename:
      return "The test " + TestText(set.movedFrom, programFolder) + " in " + folder +
             " was being renamed " + set.first.stem().string() + ".";
    case FileSetKind::Delete:
      return "The test " + test + " in " + folder + " was being deleted.";
    case FileSetKind::Stage:
      break;  // a staged file alone is swept, untold
  }
  return {};
}

// The results file of the test whose file `file` was, where it is still
// there as a link (a delete takes such a link away after the test's plain
// files): its name; empty otherwise.
std::string ResultsLinkLeft(const std::filesystem::path& file) {
  std::error_code ec;
  for (const char* ending : {".DAT", ".dat", ".CHN", ".chn"}) {
    const std::filesystem::path results = file.parent_path() / (file.stem().string() + ending);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(results, ec)))
      return results.filename().string();
  }
  return {};
}

// How the set came out where the start finished or undid it.
std::string OutcomeText(const RecoveredFileSet& set) {
  const bool done = set.outcome == RecoveredFileSet::Outcome::Finished;
  switch (set.kind) {
    case FileSetKind::Save:
      if (done) return "The new save was completed.";
      return set.replaced
                 ? "The save was undone: the test saved before under this name is as it was."
                 : "The save was undone: no test was saved under this name before, and none is "
                   "now.";
    case FileSetKind::Copy:
      return done ? "The copy was completed." : "The copy was undone: every test is as it was.";
    case FileSetKind::Rename:
      return done ? "The renaming was completed."
                  : "The renaming was undone: every test is as it was.";
    case FileSetKind::Delete:
      if (!done) return "The delete was undone: the files it had set aside are back in place.";
      if (const std::string link = ResultsLinkLeft(set.first); !link.empty())
        return "The delete was completed but for " + link +
               ", a link the user made, which it takes away last: the test is still listed. "
               "Delete it again to take the link away.";
      return "The delete was completed.";
    case FileSetKind::Stage:
      break;
  }
  return {};
}

// Each file the start left for the user, with where its bytes are: "  The
// earlier T1.DAT is kept as T1.DAT,velmora-previous; the new T1.SPC lies in
// ...".
std::string LeftText(const std::vector<LeftFile>& left) {
  std::string text;
  for (const LeftFile& f : left) {
    text += text.empty() ? "  The " : "; the ";
    text += (f.earlier ? "earlier " : "new ") + f.name.filename().string() +
            (f.earlier ? " is kept as " : " lies in ") + f.at.filename().string();
  }
  return text.empty() ? text : text + ".";
}

std::string RecoveredText(const RecoveredFileSet& set, const std::filesystem::path& programFolder) {
  using Outcome = RecoveredFileSet::Outcome;
  switch (set.outcome) {
    case Outcome::Finished:
    case Outcome::Undone:
      return WhatText(set, programFolder) + "  " + OutcomeText(set);
    case Outcome::Stuck:
      break;
  }
  // Told once: the start leaves the set as it is from then on.
  // A staged file alone is named as a file: it may be any file the
  // program writes.
  return (set.kind == FileSetKind::Stage ? "The file " + set.first.filename().string()
                                          : "The test " + TestText(set.first, programFolder)) +
         " in " +
         FolderText(set.first, programFolder) + " could not be put right (" + set.why +
         ").  Its files were left as they are." + LeftText(set.left);
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::filesystem::path>& files) {
  std::string text;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) text += i + 1 == files.size() ? " and " : ", ";
    text += files[i].filename().string();
  }
  return text;
}

// Where the bytes of one file of a test lie: "the earlier T1.DAT lies in
// T1.DAT,velmora-previous", "the new T1.DAT is in its place".
std::string PieceText(const LeftFile& piece) {
  const std::string name = piece.name.filename().string();
  const std::string what = (piece.earlier ? "the earlier " : "the new ") + name;
  if (piece.at.empty()) return what + " is under none of its names";
  if (piece.at == piece.name) return what + " is in its place";
  return what + " lies in " + piece.at.filename().string();
}

// A test a record without proof names, as TestText names it by its results
// file, or by the first of its files.
std::string StrayTestName(const StrayTest& test, const std::filesystem::path& found,
                          const std::filesystem::path& programFolder) {
  for (const LeftFile& piece : test.pieces) {
    const std::string ending = UpperCase(piece.name.extension().string());
    if (ending == ".DAT" || ending == ".CHN") return TestText(piece.name, programFolder);
  }
  return test.pieces.empty() ? TestText(found.parent_path() / test.name, programFolder)
                             : TestText(test.pieces.front().name, programFolder);
}

// A test a record without proof names: how the start left it, and where
// each of its files lies.
std::string StrayTestText(const StrayTest& test, const std::filesystem::path& found,
                          const std::filesystem::path& programFolder) {
  std::string text = "The test " + StrayTestName(test, found, programFolder) + " in " +
                     FolderText(found, programFolder);
  switch (test.state) {
    case StrayTest::State::AsBefore: {
      // A test the change was making new was not there before either.
      auto earlier = [](const LeftFile& piece) { return piece.earlier; };
      const bool was = std::any_of(test.pieces.begin(), test.pieces.end(), earlier);
      text += was ? " is whole as it was before" : " is not there, as before";
      break;
    }
    case StrayTest::State::Changed: {
      // A renamed test's earlier name holds none of its files any more.
      auto moved = [](const LeftFile& piece) { return piece.earlier && piece.at != piece.name; };
      const bool renamed = std::all_of(test.pieces.begin(), test.pieces.end(), moved);
      text += renamed ? " is wholly renamed" : " is whole as changed";
      break;
    }
    case StrayTest::State::Mixed:
      text += " is left incomplete or mixed";
      break;
  }
  for (std::size_t i = 0; i < test.pieces.size(); ++i)
    text += (i == 0 ? ": " : "; ") + PieceText(test.pieces[i]);
  return text + ".";
}

// What the record was of, and each of its tests with where its files lie;
// for a test left incomplete or mixed, how the user makes it whole.
std::string StrayTestsText(const StrayRecord& stray, const std::filesystem::path& programFolder) {
  if (stray.kind == FileSetKind::Stage) {
    // A file saved alone: any file the program writes, named as a file.
    std::string text = "  It is the record of a file being saved, cut off part-way";
    for (const StrayTest& test : stray.tests)
      for (const LeftFile& piece : test.pieces) text += ": " + PieceText(piece);
    return text + ".";
  }
  std::string text = "  It is the record of a ";
  switch (stray.kind) {
    case FileSetKind::Copy:
      text += "copy";
      break;
    case FileSetKind::Rename:
      text += "renaming";
      break;
    case FileSetKind::Delete:
      text += "delete";
      break;
    case FileSetKind::Save:
    case FileSetKind::Stage:
      text += "save";
      break;
  }
  text += " cut off part-way.";
  bool mixed = false;
  for (const StrayTest& test : stray.tests) {
    text += "  " + StrayTestText(test, stray.found, programFolder);
    mixed = mixed || test.state == StrayTest::State::Mixed;
  }
  if (!stray.marker.empty())
    text += "  The History Log's index with the new run lies in " +
            stray.marker.filename().string() + ".";
  if (mixed)
    text +=
        "  To make a test whole, rename its earlier files, or its new ones, from where they lie "
        "to the names they belong under, moving a file in the way aside first.";
  return text;
}

// A record the start did not act on, named with its folder, and each file
// it names with where it lies: the start changed none of them.
std::string StrayText(const StrayRecord& stray, const std::filesystem::path& programFolder) {
  std::string text =
      "The file " + stray.found.filename().string() + " in " +
      FolderText(stray.found, programFolder) +
      " is no record Velmora Pro can prove it wrote: nothing it names was changed, and it was "
      "left as it is.";
  if (!stray.own.empty())
    text += "  It names " + Listed(stray.own) + ", which Velmora Pro keeps for itself" +
            (stray.own.size() == 1 ? "" : " each") + ".";
  // The files told of test by test are not named again.
  std::vector<std::filesystem::path> told;
  for (const StrayTest& test : stray.tests) {
    for (const LeftFile& piece : test.pieces) {
      told.push_back(piece.name);
      told.push_back(piece.at);
    }
  }
  told.push_back(stray.marker);
  auto untold = [&](const std::vector<std::filesystem::path>& files) {
    std::vector<std::filesystem::path> left;
    for (const std::filesystem::path& file : files)
      if (std::find(told.begin(), told.end(), file) == told.end()) left.push_back(file);
    return left;
  };
  const std::vector<std::filesystem::path> there = untold(stray.there);
  const std::vector<std::filesystem::path> gone = untold(stray.gone);
  if (!stray.tests.empty()) text += StrayTestsText(stray, programFolder);
  const std::string names = stray.tests.empty() ? "  It names " : "  It also names ";
  if (!there.empty())
    text += names + Listed(there) + ", which " + (there.size() == 1 ? "lies" : "lie") +
            " in that folder as before" + (gone.empty() ? "." : ", and ");
  if (!gone.empty())
    text += (there.empty() ? names : "") + Listed(gone) + ", which " +
            (gone.size() == 1 ? "is" : "are") + " not there.";
  return text;
}

// One message for everything the start put right, so that the user hears
// of each cut-off save once, and of each record it could not act on.
void ReportRecoveredSets(const FileSetRecovery& recovery,
                         const std::filesystem::path& programFolder) {
  if (recovery.sets.empty() && recovery.strays.empty()) return;
  std::string text;
  if (!recovery.sets.empty()) {
    // A delete is no save: where only deletes were cut off, it says so.
    const bool onlyDeletes =
        std::all_of(recovery.sets.begin(), recovery.sets.end(),
                    [](const RecoveredFileSet& set) { return set.kind == FileSetKind::Delete; });
    text = onlyDeletes ? "Velmora Pro was stopped last time before it had finished deleting a test."
                       : "Velmora Pro was stopped last time before it had finished saving.";
  }
  bool warn = !recovery.strays.empty();
  for (const RecoveredFileSet& set : recovery.sets) {
    text += "\r\r" + RecoveredText(set, programFolder);
    warn = warn || set.outcome == RecoveredFileSet::Outcome::Stuck;
  }
  for (const StrayRecord& stray : recovery.strays)
    text += (text.empty() ? "" : "\r\r") + StrayText(stray, programFolder);
  if (!recovery.toldFileNowhere.empty()) text += "\r\r" + recovery.toldFileNowhere;
  ShowMessage(text, "Velmora Pro", warn ? Icon::Exclamation : Icon::Information);
}

}  // namespace

FolderLockStart StartOnProgramFolder(ProgramFolderLock& lock, const std::filesystem::path& folder) {
  switch (lock.Take(folder)) {
    case ProgramFolderLock::Outcome::Held: {
      // This copy alone works on the folder now. Sets left part-way are
      // made whole before the sweep, which would take away the staged files
      // that finish them. Only a record whose writer is gone is acted on;
      // one still locked is a change at work elsewhere, left untold
      // (file_set_recovery.h).
      const FileSetRecovery recovery = RecoverFileSets(folder);
      RemoveStagingLeftovers(folder, recovery.keep);
      ReportRecoveredSets(recovery, folder);
      return FolderLockStart::Go;
    }
    case ProgramFolderLock::Outcome::InUse:
      return FolderLockStart::InUse;
    case ProgramFolderLock::Outcome::NoLock:
      return Ask(NoFolderLockQuestion(folder), "Velmora Pro", Buttons::YesNo, Icon::Exclamation) ==
                     Answer::Yes
                 ? FolderLockStart::Go
                 : FolderLockStart::Quit;
    case ProgramFolderLock::Outcome::ReadOnly:
      break;
  }
  return FolderLockStart::Go;
}

}  // namespace vm
