// Records of a set being saved found by the start in its folder that no
// save of the program wrote as they stand (damaged, naming anything but its
// test's files, or without the digests every record of the program's holds,
// whatever key it holds): each is left as it is and told once, nothing it
// names touched, inside the program folder or out. A record another program
// folder's save wrote and left cut off (brought by a copied test folder) is
// put right where it lies, as its writer's own start would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/folder_lock_start.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/file_set.h"
#include "saving/file_set_record.h"
#include "saving/program_folder_key.h"
#include "saving/program_folder_lock.h"
#include "saving/save_file.h"
#include "support/planted_record.h"
#include "support/folder_tree.h"
#include "support/key_losses.h"
#include "support/killed_process.h"
#include "support/program_start.h"
#include "support/temp_folder.h"
#include "support/whole_set.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// A record in the program's own form: its words, then its lines.
std::string Record(const std::vector<std::string>& lines, const std::string& words = "done") {
  std::string text = "VMPRO-FILE-SET\nforward\n" + words + "\n" + words + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "end\n";
}

struct Planted {
  const char* what;
  // Each record: where it lies (below the program folder, or "OUT/..." in
  // the user's folder outside it, which the user's links LINKED and
  // SAVEDDTA/SHARED lead to) and its bytes.
  std::vector<std::pair<std::string, std::string>> records;
};

// A record in the program's form of today, with a key (`key`) or none.
std::string KeyedRecord(const std::vector<std::string>& lines, const std::string& key = "") {
  std::string text = "VMPRO-FILE-SET\nforward\nsave\n";
  if (!key.empty()) text += "folder-key\n" + key + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "end\n";
}

// The sentence the start tells a record no save wrote in, found at `where`
// below the program folder or through a link: it is left as it is, never
// renamed.
std::string StraySentence(const std::string& where) {
  const fs::path found = where;
  const std::string folder = found.parent_path().string();
  const std::string name = found.filename().string();
  return "The file " + name + " in " +
         (folder.empty() ? "the program folder" : "the folder " + folder + " of the program folder") +
         " is no record Velmora Pro can prove it wrote: nothing it names was changed, and it was "
         "left as it is.";
}

TEST(ForeignSetRecordAtStart, OneNoSaveWritesIsLeftAsItIsTouchingNothingAndToldOnce) {
  const std::string nul(1, '\0');
  const std::vector<Planted> cases = {
      {"a NUL ending a name early",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         Record({"aside", "../../../OUT/victim" + nul + "/../../home/SAVEDDTA/V.DAT", "move",
                 "V.DAT", "../../../OUT/moved-in" + nul + "/../../home/SAVEDDTA/W.DAT"})}}},
      {"a linked subfolder",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         Record({"aside", "../LINKED/victim", "move", "V.DAT", "../LINKED/victim"})}}},
      {"a linked test folder in the library",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         Record({"aside", "SHARED/victim", "move", "V.DAT", "SHARED/victim"})}}},
      {"a record inside a linked test folder",
       {{"OUT/victim,velmora-changing", Record({"aside", "victim", "move", "other", "victim"})}}},
      {"the library named", {{"x,velmora-changing", Record({"aside", "SAVEDDTA"})}}},
      {"a test folder named", {{"SAVEDDTA/DYNO1,velmora-changing", Record({"aside", "DYNO1"})}}},
      {"the record itself named",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         Record({"aside", "V.DAT", "move", "W.DAT", "V.DAT,velmora-changing"})}}},
      {"two records on one file",
       {{"SAVEDDTA/V.DAT,velmora-changing", Record({"aside", "V.DAT", "move", "W.DAT", "V.DAT"})},
        {"SAVEDDTA/W.DAT,velmora-changing", Record({"aside", "V.DAT"})}}},
      {"the configuration named",
       {{"VMPCNFG.QRV,velmora-changing", Record({"aside", "VMPCNFG.QRV"})}}},
      {"the configuration named from a test folder",
       {{"SAVEDDTA/V.DAT,velmora-changing", Record({"aside", "../VMPCNFG.QRV"})}}},
      {"the lock named",
       {{"velmora.lock,velmora-changing",
         Record({"aside", "velmora.lock", "move", "CURENGPR.QRV", "velmora.lock"})}}},
      {"10 MB of words",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         Record({"aside", "V.DAT", "move", "W.DAT", "V.DAT"}, std::string(10'000'000, 'w'))}}},
      {"words longer than any the program writes",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         Record({"aside", "V.DAT", "move", "W.DAT", "V.DAT"}, std::string(5000, 'w'))}}},
      {"2,048 characters of words, as the program wrote them once",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         "VMPRO-FILE-SET\nforward\n" + std::string(2048, 'w') + "\n" + std::string(2048, 'w') +
             "\naside\nV.DAT\nend\n"}}},
      {"setting a test's results aside alone",
       {{"SAVEDDTA/V.DAT,velmora-changing", KeyedRecord({"aside", "V.DAT"})}}},
      {"moving another test's staged file over a test",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         KeyedRecord({"aside", "V.DAT", "move", "W.DAT,velmora-staging", "V.DAT"})}}},
      {"naming the user's own file beside it",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         KeyedRecord({"aside", "notes.txt", "move", "V.DAT", "notes.txt"})}}},
      {"an empty key",
       {{"SAVEDDTA/V.DAT,velmora-changing",
         "VMPRO-FILE-SET\nforward\nsave\nfolder-key\n\naside\nV.DAT\nmove\nV.DAT,velmora-"
         "staging\nV.DAT\nend\n"}}},
      {"a record of a test in the program folder itself",
       {{"T1.DAT,velmora-changing",
         KeyedRecord({"aside", "T1.DAT", "move", "T1.DAT,velmora-staging", "T1.DAT"})}}},
  };
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder top;
    const fs::path home = top.path() / "home";
    top.Write("OUT/victim", "the user's file outside");
    top.Write("OUT/other", "another of the user's files");
    top.Write("home/VMPCNFG.QRV", "the configuration");
    top.Write("home/CURENGPR.QRV", "the current engine");
    top.Write("home/SAVEDDTA/V.DAT", "a test inside");
    top.Write("home/SAVEDDTA/W.DAT", "another test inside");
    top.Write("home/SAVEDDTA/DYNO1/T1.DAT", "a test in a test folder");
    top.Write("home/SAVEDDTA/notes.txt", "the user's notes");
    top.Write("home/T1.DAT", "the user's file in the program folder");
    fs::create_directory_symlink(top.path() / "OUT", home / "LINKED");
    fs::create_directory_symlink(top.path() / "OUT", home / "SAVEDDTA" / "SHARED");
    // Where the start finds each record: one outside through the first of
    // the user's links to it, as in a folder of its own.
    std::vector<std::string> recordsFound, recordsOutside;
    for (const auto& [where, bytes] : c.records) {
      const bool outside = where.starts_with("OUT/");
      top.Write(outside ? where : "home/" + where, bytes);
      if (outside) {
        recordsOutside.push_back(where.substr(4));
        recordsFound.push_back("LINKED/" + recordsOutside.back());
      } else {
        recordsFound.push_back(where);
      }
    }
    // Each record left as it is, inside and out; the files each names, the
    // staged ones among them, kept for this start.
    const auto outsideAfter = Tree(top.path() / "OUT");
    const auto insideAfter = Tree(home);

    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    {
      ProgramFolderLock lock;
      ASSERT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
    }
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& text = prompter.shown[0].text;
    for (const std::string& record : recordsFound)
      EXPECT_NE(text.find(StraySentence(record)),
                std::string::npos)
          << text;
    EXPECT_EQ(text.find("The test"), std::string::npos) << text;
    EXPECT_EQ(text.find(home.string()), std::string::npos) << text;
    EXPECT_EQ(Tree(top.path() / "OUT"), outsideAfter);
    auto inside = Tree(home);
    inside.erase("velmora.lock");
    inside.erase("velmora.key");
    inside.erase("velmora.told");
    EXPECT_EQ(inside, insideAfter);

    // The start after it has nothing to tell.
    prompter.shown.clear();
    ProgramFolderLock lock;
    ASSERT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
    EXPECT_TRUE(prompter.shown.empty());
  }
}

// The tree without the records and the leftovers of saves the sweep
// removes, whoever named them so.
std::map<std::string, std::string> WithoutLeftovers(std::map<std::string, std::string> tree) {
  std::erase_if(tree, [](const auto& entry) {
    const std::string name = fs::path(entry.first).filename().string();
    return name.ends_with(",velmora-changing") || IsStagingName(name);
  });
  return tree;
}

std::map<std::string, std::string> Inside(const fs::path& home) {
  auto tree = Tree(home);
  tree.erase("velmora.lock");
  tree.erase("velmora.key");
  tree.erase("velmora.told");
  return tree;
}

// Records in the program's own form, naming only a test's files, written
// in another program folder and found by the start in a test folder, none
// of their files moved: they hold no proof, so each is left as it stands
// and told; no file changes, the staged file it
// names among them, and the start after it is silent and keeps them too.
TEST(ForeignSetRecordAtStart, OneWrittenInAnotherProgramFolderIsLeftAsItStandsAndTold) {
  const std::vector<std::string> save = {"aside", "SHARED.DAT", "move",
                                         "SHARED.DAT,velmora-staging", "SHARED.DAT"};
  auto withIdentity = [&](const std::string& key) {
    std::vector<std::string> lines = {"folder-identity", "1:2"};
    lines.insert(lines.end(), save.begin(), save.end());
    return KeyedRecord(lines, key);
  };
  const std::string theirs = "0123456789abcdef0123456789abcdef";
  struct Case {
    const char* what;
    std::string record;
  };
  const Case cases[] = {
      {"a key of another program folder", KeyedRecord(save, theirs)},
      {"the identity of another program folder", withIdentity("")},
      {"both of another program folder", withIdentity(theirs)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home;
    // The folder's key as its start made it.
    ASSERT_FALSE(testing::FolderKey(home.path()).empty());
    home.Write("VMPCNFG.QRV", "the configuration");
    home.Write("SAVEDDTA/D/SHARED.DAT", "a shared test's results");
    home.Write("SAVEDDTA/D/SHARED.SPC", "a shared test's specs");
    home.Write("SAVEDDTA/D/notes.txt", "the user's notes");
    home.Write("SAVEDDTA/D/SHARED.DAT,velmora-staging", "a file brought with it");
    const auto before = Inside(home.path());
    home.Write("SAVEDDTA/D/SHARED.DAT,velmora-changing", c.record);
    auto after = before;
    after["SAVEDDTA/D/SHARED.DAT,velmora-changing"] = c.record;

    const auto told = StartOn(home.path());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].text.find(StraySentence("SAVEDDTA/D/SHARED.DAT,velmora-changing")),
              std::string::npos)
        << told[0].text;
    EXPECT_EQ(Inside(home.path()), after);
    EXPECT_TRUE(StartOn(home.path()).empty());
    EXPECT_EQ(Inside(home.path()), after);
  }
}

// A save of a test's results and specs in the program folder "other" below
// `top`, killed after `steps` steps; once cut off, its test folder D, record
// and all, is copied into the library of the program folder "home" (which
// holds a configuration). How the save ended.
WorkEnd CopyCutOffSave(TempFolder& top, int steps) {
  const fs::path other = top.path() / "other";
  const fs::path home = top.path() / "home";
  top.Write("other/SAVEDDTA/D/T1.DAT", "earlier results");
  top.Write("other/SAVEDDTA/D/T1.SPC", "earlier specs");
  top.Write("other/SAVEDDTA/D/T1.DAT,velmora-staging", "new results");
  top.Write("other/SAVEDDTA/D/T1.SPC,velmora-staging", "new specs");
  top.Write("home/VMPCNFG.QRV", "the configuration");
  fs::create_directories(home / "SAVEDDTA");
  const fs::path d = other / "SAVEDDTA" / "D";
  const WorkEnd end = RunInOwnProcess([&] {
    KillingMover mover(steps);
    ReplaceFileSet(
        {{StagingPath(d / "T1.DAT"), d / "T1.DAT"}, {StagingPath(d / "T1.SPC"), d / "T1.SPC"}},
        nullptr, nullptr, &mover);
  });
  if (end != WorkEnd::Killed) return end;
  fs::copy(d, home / "SAVEDDTA" / "D", fs::copy_options::recursive);
  return end;
}

// The start on `home` after CopyCutOffSave: the record's writer is gone,
// and the copied files are this folder's now, so the start puts the copy's
// save right as the other folder's own start would put right its own: the
// test whole, as the earlier save or the new one, nothing of the
// program's left, no word of a key, and the start after it silent. The key
// file stays as it was found.
void ExpectCopiedCutOffSavePutRight(const fs::path& home) {
  const fs::path d = home / "SAVEDDTA" / "D";
  const fs::path key = home / kProgramFolderKeyName;
  const fs::file_type keyType = fs::symlink_status(key).type();
  const std::optional<std::string> keyBytes = ReadFileBytes(key);
  const auto told = StartOn(home);
  std::string all;
  for (const Message& m : told) all += m.text + "\n";
  EXPECT_LE(told.size(), 1u) << all;
  EXPECT_EQ(all.find("key"), std::string::npos) << all;
  EXPECT_EQ(all.find("is no record"), std::string::npos) << all;
  const FolderBytes after = BytesIn(d);
  const bool earlier = after.count("T1.DAT") && after.at("T1.DAT") == "earlier results" &&
                       after.count("T1.SPC") && after.at("T1.SPC") == "earlier specs";
  const bool now = after.count("T1.DAT") && after.at("T1.DAT") == "new results" &&
                   after.count("T1.SPC") && after.at("T1.SPC") == "new specs";
  EXPECT_TRUE(earlier || now) << all;
  for (const auto& [name, bytes] : after) EXPECT_EQ(name.find(",velmora-"), std::string::npos) << name;
  EXPECT_EQ(fs::symlink_status(key).type(), keyType);
  EXPECT_EQ(ReadFileBytes(key), keyBytes);
  EXPECT_TRUE(StartOn(home).empty());
  EXPECT_EQ(BytesIn(d), after);
}

// A test folder copied from another program folder while a save there was
// cut off, at any step: the record's writer is gone, and the copy is put
// right where it lies.
TEST(ForeignSetRecordAtStart, OneCopiedFromAnotherProgramFolderIsPutRightInTheCopy) {
  for (int steps = 0;; ++steps) {
    SCOPED_TRACE("killed after step " + std::to_string(steps));
    TempFolder top;
    const fs::path home = top.path() / "home";
    const WorkEnd end = CopyCutOffSave(top, steps);
    ASSERT_NE(end, WorkEnd::Other);
    if (end == WorkEnd::Finished) break;
    ASSERT_TRUE(fs::exists(top.path() / "other/SAVEDDTA/D/T1.DAT,velmora-changing"));
    ExpectCopiedCutOffSavePutRight(home);
    EXPECT_EQ(top.Read("home/VMPCNFG.QRV"), "the configuration");
  }
}

// The same, with this program folder's key file lost before the start in
// each of the ways a key file is lost: the key proves nothing of it.
class ForeignSetRecordKeyLost : public ::testing::TestWithParam<KeyLoss> {};

TEST_P(ForeignSetRecordKeyLost, OneCopiedFromAnotherProgramFolderIsPutRightAllTheSame) {
  const KeyLoss& loss = GetParam();
  for (int steps = 0;; ++steps) {
    SCOPED_TRACE("killed after step " + std::to_string(steps));
    TempFolder top;
    const fs::path home = top.path() / "home";
    top.Write("elsewhere", "the user's own file");
    const WorkEnd end = CopyCutOffSave(top, steps);
    ASSERT_NE(end, WorkEnd::Other);
    if (end == WorkEnd::Finished) break;
    ASSERT_FALSE(testing::FolderKey(home).empty());
    loss.lose(home / kProgramFolderKeyName, top.path() / "elsewhere");
    ExpectCopiedCutOffSavePutRight(home);
    EXPECT_EQ(top.Read("elsewhere"), "the user's own file");
  }
}

INSTANTIATE_TEST_SUITE_P(KeyFile, ForeignSetRecordKeyLost, ::testing::ValuesIn(kKeyLosses),
                         KeyLossName);

// Each test the start names in `text`, of a record found in `folder`, is
// named as the library names it in a test folder ("D\T2"), and by a file of
// a test's where the program keeps no tests.
void ExpectTestsNamedAsTheLibraryDoes(const std::string& text, const std::string& folder) {
  const std::string said = "The test ";
  const std::string library = "SAVEDDTA/";
  for (std::size_t at = text.find(said); at != std::string::npos; at = text.find(said, at + 1)) {
    const std::size_t from = at + said.size();
    const std::size_t end = std::min(text.find(" in the ", from), text.find(" was being", from));
    const std::string name = text.substr(from, end - from);
    if (!folder.starts_with(library)) {
      EXPECT_TRUE(IsTestFileName(name)) << text;
      continue;
    }
    const std::string testFolder = folder.substr(library.size()) + "\\";
    EXPECT_EQ(name.rfind(testFolder, 0), 0u) << text;
    const std::string test = name.substr(std::min(testFolder.size(), name.size()));
    EXPECT_EQ(test.find('.'), std::string::npos) << text;
    EXPECT_TRUE(IsTestFileName(test + ".DAT")) << text;
  }
}

// Records planted in a program folder its start made, each built to fool
// the start into acting on the user's files (the user's thesis beside a
// staged copy of it, a letter in a folder of the user's in the program
// folder, an engine's backup, notes beside a test of the same name, a
// test-named file in the user's folder with one set aside) or on one test
// over another, with every key a record may hold: the start
// touches no file of the user's, whatever the key, and calls none of them
// a test.
TEST(ForeignSetRecordAtStart, PlantedToFoolTheStartTouchesNoFileOfTheUsersWhateverItsKey) {
  struct PlantedRecord {
    const char* what;
    const char* folder;  // where it lies, as "x,velmora-changing"
    const char* head;    // its direction and kind
    std::vector<std::string> lines;
    std::vector<std::string> staged;  // files planted beside it under staging names
    bool noSaveWritesIt;
  };
  const std::string thesisStaged = "thesis.odt,velmora-staging";
  const PlantedRecord records[] = {
      {"a save of the user's thesis", "SAVEDDTA/D", "forward\nsave",
       {"aside", "thesis.odt", "move", thesisStaged, "thesis.odt"}, {thesisStaged}, true},
      {"a copy over a letter in the user's folder", "Letters", "forward\ncopy",
       {"aside", "Résumé – final.odt", "move", "Résumé – final.odt,velmora-staging",
        "Résumé – final.odt"},
       {"Résumé – final.odt,velmora-staging"}, true},
      {"a save of an engine's backup", "Users Total Engine Files", "forward\nsave",
       {"aside", "Big Block.QRV.bak", "move", "Big Block.QRV.bak,velmora-staging",
        "Big Block.QRV.bak"},
       {"Big Block.QRV.bak,velmora-staging"}, true},
      {"a save setting aside notes beside a test of their name", "SAVEDDTA/D", "forward\nsave",
       {"aside", "notes on D.txt", "move", "notes on D.DAT,velmora-staging", "notes on D.DAT"},
       {"notes on D.DAT,velmora-staging"}, true},
      {"an undoing taking the thesis back to a staged name", "SAVEDDTA/D", "back\nsave",
       {"move", thesisStaged, "thesis.odt"}, {}, true},
      {"a renaming setting the thesis aside", "SAVEDDTA/D", "forward\nrename",
       {"aside", "thesis.odt", "move", "T1.DAT", "thesis.DAT"}, {}, true},
      {"a save of a test-named file in the user's folder, found part-way", "My Documents",
       "forward\nsave", {"aside", "data.DAT", "move", "data.DAT,velmora-staging", "data.DAT"},
       {"data.DAT,velmora-staging"}, true},
      // With the digest of each file it moves, as the program records them.
      {"a test renamed over another", "SAVEDDTA/D", "forward\nrename",
       {"move", "T1.DAT", "T2.DAT", "sha256", Sha256Hex("T1.DAT"), "move", "T1.SPC", "T2.SPC",
        "sha256", Sha256Hex("T1.SPC"), "move", "T1.PLT", "T2.PLT", "sha256", Sha256Hex("T1.PLT")},
       {},
       false},
  };
  const std::string theirs = "0123456789abcdef0123456789abcdef";
  struct KeyHeld {
    const char* what;
    bool here;         // the record holds this folder's key
    bool theirs;       // it holds another folder's key
    bool identity;     // it holds this folder's identity
    bool loseKeyFile;  // this folder's key file is lost before the start
  };
  const KeyHeld keys[] = {
      {"no key", false, false, false, false},
      {"this folder's key", true, false, false, false},
      {"another folder's key", false, true, false, false},
      {"this folder's key, the key file lost", true, false, false, true},
      {"another folder's key with this folder's identity", false, true, true, false},
  };
  for (const PlantedRecord& r : records) {
    for (const KeyHeld& k : keys) {
     for (const bool lastRelease : {false, true}) {
      SCOPED_TRACE(std::string(r.what) + ", " + k.what +
                   (lastRelease ? ", the last release's" : ""));
      TempFolder home;
      // The program folder as the program's start makes it.
      ASSERT_TRUE(StartOn(home.path()).empty());
      const std::string key = testing::FolderKey(home.path());
      home.Write("SAVEDDTA/D/thesis.odt", "the user's thesis");
      home.Write("SAVEDDTA/D/notes on D.txt", "the user's notes");
      home.Write("SAVEDDTA/D/notes on D.DAT", "a test's results");
      for (const char* test : {"T1", "T2"})
        for (const char* ending : {".DAT", ".SPC", ".PLT"})
          home.Write(std::string("SAVEDDTA/D/") + test + ending, std::string(test) + ending);
      home.Write("Letters/Résumé – final.odt", "the user's letter");
      home.Write("Users Total Engine Files/Big Block.QRV.bak", "the user's backup");
      home.Write("My Documents/data.DAT,velmora-previous", "the user's earlier data");
      const auto before = WithoutLeftovers(Inside(home.path()));

      std::string record = "VMPRO-FILE-SET\n" + std::string(r.head) + "\n";
      if (k.here) record += "folder-key\n" + key + "\n";
      if (k.theirs) record += "folder-key\n" + theirs + "\n";
      if (k.identity) record += "folder-identity\n" + testing::FolderNumbers(home.path()) + "\n";
      for (const std::string& line : r.lines) record += line + "\n";
      const std::string where =
          std::string(r.folder) + "/x" +
          std::string(lastRelease ? kLastReleaseRecordSuffix : kFileSetRecordSuffix);
      home.Write(where, record + "end\n");
      for (const std::string& staged : r.staged)
        home.Write(std::string(r.folder) + "/" + staged, "planted bytes");
      if (k.loseKeyFile) fs::remove(home.path() / kProgramFolderKeyName);

      const std::vector<Message> told = StartOn(home.path());
      std::string all;
      for (const Message& m : told) all += m.text + "\n";
      ExpectTestsNamedAsTheLibraryDoes(all, r.folder);
      auto after = WithoutLeftovers(Inside(home.path()));
      // One of the last release's with another folder's key is that
      // folder's, which keeps a test folder here through its link: untold.
      const bool anothers = lastRelease && k.theirs;
      after.erase(where);
      if (r.noSaveWritesIt) {
        // Left and told, whatever key it holds.
        EXPECT_EQ(all.find(StraySentence(where)) != std::string::npos, !anothers) << all;
        EXPECT_TRUE(fs::exists(home.path() / where));
      } else {
        // One of the program's form: one of this release's, whatever key
        // it holds, and one of the last release's with this folder's key,
        // can not be put right without replacing a test, and is told so;
        // one of the last release's without proof (the identity is none):
        // nothing of it has moved, and it is left as it stands and told.
        const bool proof = !lastRelease || (k.here && !k.loseKeyFile);
        EXPECT_EQ(all.find("The test D\\T2 in the folder SAVEDDTA/D of the program folder could "
                           "not be put right (a file of the name T2.DAT is there already).") !=
                      std::string::npos,
                  proof)
            << all;
        EXPECT_EQ(all.find(StraySentence(where)) != std::string::npos, !proof && !anothers)
            << all;
      }
      after.erase("velmora.nokey");
      EXPECT_EQ(after, before);

      // The start after it has nothing to tell, and touches nothing.
      EXPECT_TRUE(StartOn(home.path()).empty());
      after = WithoutLeftovers(Inside(home.path()));
      after.erase(where);
      EXPECT_EQ(after, before);
     }
    }
  }
}

}  // namespace
}  // namespace vm::testing
