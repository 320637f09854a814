// Records of a set being saved that the program did not write, found by the
// start in its folder (brought by a shared test folder, or damaged): each is
// taken away and nothing else is touched, inside the program folder or out,
// and the start says nothing of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/folder_lock_start.h"
#include "platform/file_set.h"
#include "platform/program_folder.h"
#include "platform/program_folder_key.h"
#include "platform/program_folder_lock.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "support/key_losses.h"
#include "support/killed_process.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Every entry below `folder`, links not followed: a file by its bytes, a
// link by where it points, a folder as such.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().lexically_relative(folder).string();
    if (it->is_symlink()) {
      tree[name] = "link to " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      tree[name] = "folder";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      tree[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return tree;
}

// A record in the program's own form: its words, then its lines.
std::string Record(const std::vector<std::string>& lines, const std::string& words = "done") {
  std::string text = "VMPRO-FILE-SET\nforward\n" + words + "\n" + words + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "end\n";
}

struct Planted {
  const char* what;
  // Each record: where it lies (below the program folder, or "OUT/..." in
  // the user's folder outside it) and its bytes.
  std::vector<std::pair<std::string, std::string>> records;
};

TEST(ForeignSetRecordAtStart, IsTakenAwayTouchingNothingElseAndUnsaid) {
  const std::string nul(1, '\0');
  const std::vector<Planted> cases = {
      {"a NUL ending a name early",
       {{"SAVEDDTA/V.DAT,velmora-replacing",
         Record({"aside", "../../../OUT/victim" + nul + "/../../home/SAVEDDTA/V.DAT", "move",
                 "V.DAT", "../../../OUT/moved-in" + nul + "/../../home/SAVEDDTA/W.DAT"})}}},
      {"a linked subfolder",
       {{"SAVEDDTA/V.DAT,velmora-replacing",
         Record({"aside", "../LINKED/victim", "move", "V.DAT", "../LINKED/victim"})}}},
      {"a linked test folder in the library",
       {{"SAVEDDTA/V.DAT,velmora-replacing",
         Record({"aside", "SHARED/victim", "move", "V.DAT", "SHARED/victim"})}}},
      {"a record inside a linked test folder",
       {{"OUT/victim,velmora-replacing", Record({"aside", "victim", "move", "other", "victim"})}}},
      {"the library named", {{"x,velmora-replacing", Record({"aside", "SAVEDDTA"})}}},
      {"a test folder named", {{"SAVEDDTA/DYNO1,velmora-replacing", Record({"aside", "DYNO1"})}}},
      {"the record itself named",
       {{"SAVEDDTA/V.DAT,velmora-replacing",
         Record({"aside", "V.DAT", "move", "W.DAT", "V.DAT,velmora-replacing"})}}},
      {"two records on one file",
       {{"SAVEDDTA/V.DAT,velmora-replacing", Record({"aside", "V.DAT", "move", "W.DAT", "V.DAT"})},
        {"SAVEDDTA/W.DAT,velmora-replacing", Record({"aside", "V.DAT"})}}},
      {"the configuration named",
       {{"VMPCNFG.QRV,velmora-replacing", Record({"aside", "VMPCNFG.QRV"})}}},
      {"the configuration named from a test folder",
       {{"SAVEDDTA/V.DAT,velmora-replacing", Record({"aside", "../VMPCNFG.QRV"})}}},
      {"the lock named",
       {{"velmora.lock,velmora-replacing",
         Record({"aside", "velmora.lock", "move", "CURENGPR.QRV", "velmora.lock"})}}},
      {"10 MB of words",
       {{"SAVEDDTA/V.DAT,velmora-replacing",
         Record({"aside", "V.DAT", "move", "W.DAT", "V.DAT"}, std::string(10'000'000, 'w'))}}},
      {"words longer than any the program writes",
       {{"SAVEDDTA/V.DAT,velmora-replacing",
         Record({"aside", "V.DAT", "move", "W.DAT", "V.DAT"}, std::string(5000, 'w'))}}},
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
    fs::create_directory_symlink(top.path() / "OUT", home / "LINKED");
    fs::create_directory_symlink(top.path() / "OUT", home / "SAVEDDTA" / "SHARED");
    std::vector<std::string> recordsInside;
    for (const auto& [where, bytes] : c.records) {
      const bool outside = where.starts_with("OUT/");
      top.Write(outside ? where : "home/" + where, bytes);
      if (!outside) recordsInside.push_back(where);
    }
    const auto outsideBefore = Tree(top.path() / "OUT");
    auto insideAfter = Tree(home);
    for (const std::string& record : recordsInside) insideAfter.erase(record);

    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    {
      ProgramFolderLock lock;
      ASSERT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
    }
    EXPECT_TRUE(prompter.shown.empty()) << prompter.shown.front().text.substr(0, 200);
    EXPECT_EQ(Tree(top.path() / "OUT"), outsideBefore);
    auto inside = Tree(home);
    inside.erase("velmora.lock");
    inside.erase("velmora.key");
    EXPECT_EQ(inside, insideAfter);

    // The start after it has nothing to do either.
    ProgramFolderLock lock;
    ASSERT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
    EXPECT_TRUE(prompter.shown.empty());
  }
}

// A record in the program's form of today, with a key (`key`) or none.
std::string KeyedRecord(const std::vector<std::string>& lines, const std::string& key = "") {
  std::string text = "VMPRO-FILE-SET\nforward\nsave\n";
  if (!key.empty()) text += "folder-key\n" + key + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text + "end\n";
}

// The tree without the records and the leftovers of saves the sweep
// removes, whoever named them so.
std::map<std::string, std::string> WithoutLeftovers(std::map<std::string, std::string> tree) {
  std::erase_if(tree, [](const auto& entry) {
    const std::string name = fs::path(entry.first).filename().string();
    return name.ends_with(",velmora-replacing") || IsStagingName(name);
  });
  return tree;
}

// Starts on `home`; what the start told.
std::vector<Message> StartOn(const fs::path& home) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  ProgramFolderLock lock;
  EXPECT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
  return prompter.shown;
}

std::map<std::string, std::string> Inside(const fs::path& home) {
  auto tree = Tree(home);
  tree.erase("velmora.lock");
  tree.erase("velmora.key");
  return tree;
}

// Records in the program's own form that this program folder did not
// write, found by the start in a test folder: each is removed alone, no
// file changes, nothing is said, and the start after it is silent too.
TEST(ForeignSetRecordAtStart, OneInTheProgramsOwnFormIsRemovedAloneAndUnsaid) {
  struct Case {
    const char* what;
    std::string record;
    bool staged = false;  // a staged file of the program's ending beside it
  };
  const Case cases[] = {
      {"setting a test's results aside", KeyedRecord({"aside", "SHARED.DAT"})},
      {"moving a staged file over a test",
       KeyedRecord({"aside", "SHARED.DAT", "move", "NEW.DAT,velmora-staging", "SHARED.DAT"}), true},
      {"naming the user's own file beside it",
       KeyedRecord({"aside", "notes.txt", "move", "SHARED.SPC", "notes.txt"})},
      {"2,048 characters of words, as the program wrote them once",
       "VMPRO-FILE-SET\nforward\n" + std::string(2048, 'w') + "\n" + std::string(2048, 'w') +
           "\naside\nSHARED.DAT\nend\n"},
      {"a key of another program folder",
       KeyedRecord({"aside", "SHARED.DAT"}, "0123456789abcdef0123456789abcdef")},
      {"an empty key", "VMPRO-FILE-SET\nforward\nsave\nfolder-key\n\naside\nSHARED.DAT\nend\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder home;
    home.Write("VMPCNFG.QRV", "the configuration");
    home.Write("SAVEDDTA/D/SHARED.DAT", "a shared test's results");
    home.Write("SAVEDDTA/D/SHARED.SPC", "a shared test's specs");
    home.Write("SAVEDDTA/D/notes.txt", "the user's notes");
    if (c.staged) home.Write("SAVEDDTA/D/NEW.DAT,velmora-staging", "a file brought with it");
    const auto before = Inside(home.path());
    home.Write("SAVEDDTA/D/SHARED.DAT,velmora-replacing", c.record);

    EXPECT_TRUE(StartOn(home.path()).empty());
    EXPECT_EQ(Inside(home.path()), before);
    // The staged file it named is a leftover of a save by its name, swept
    // as any other once no record names it.
    EXPECT_TRUE(StartOn(home.path()).empty());
    EXPECT_EQ(Inside(home.path()), WithoutLeftovers(before));
  }
}

// A save of a test's results and specs in the program folder "other" below
// `top`, killed after `steps` steps; once cut off, its test folder D, record
// and all, is copied into the library of the program folder "home" (which
// holds a configuration) and "home" is made the program folder. How the
// save ended.
WorkEnd CopyCutOffSave(TempFolder& top, int steps) {
  const fs::path other = top.path() / "other";
  const fs::path home = top.path() / "home";
  top.Write("other/SAVEDDTA/D/T1.DAT", "earlier results");
  top.Write("other/SAVEDDTA/D/T1.SPC", "earlier specs");
  top.Write("other/SAVEDDTA/D/T1.DAT,velmora-staging", "new results");
  top.Write("other/SAVEDDTA/D/T1.SPC,velmora-staging", "new specs");
  top.Write("home/VMPCNFG.QRV", "the configuration");
  fs::create_directories(home / "SAVEDDTA");
  SetProgramFolder(other);
  const fs::path d = other / "SAVEDDTA" / "D";
  const WorkEnd end = RunInOwnProcess([&] {
    KillingMover mover(steps);
    ReplaceFileSet(
        {{StagingPath(d / "T1.DAT"), d / "T1.DAT"}, {StagingPath(d / "T1.SPC"), d / "T1.SPC"}},
        nullptr, nullptr, &mover);
  });
  if (end != WorkEnd::Killed) return end;
  fs::copy(d, home / "SAVEDDTA" / "D", fs::copy_options::recursive);
  SetProgramFolder(home);
  return end;
}

// A test folder copied from another program folder while a save there was
// cut off, at any step: the record was genuine there and is foreign here.
// The start removes it alone and says nothing; later starts treat what
// the save left as any leftovers (an earlier file set aside is put back
// where its name is free, and said so once).
TEST(ForeignSetRecordAtStart, OneCopiedFromAnotherProgramFolderIsRemovedAloneAndUnsaid) {
  int speaking = 0;
  for (int steps = 0;; ++steps) {
    SCOPED_TRACE("killed after step " + std::to_string(steps));
    TempFolder top;
    const fs::path home = top.path() / "home";
    const WorkEnd end = CopyCutOffSave(top, steps);
    ASSERT_NE(end, WorkEnd::Other);
    if (end == WorkEnd::Finished) break;
    ASSERT_TRUE(fs::exists(top.path() / "other/SAVEDDTA/D/T1.DAT,velmora-replacing"));
    const auto before = Inside(home);

    EXPECT_TRUE(StartOn(home).empty());
    auto expected = before;
    expected.erase("SAVEDDTA/D/T1.DAT,velmora-replacing");
    EXPECT_EQ(Inside(home), expected);
    const auto told = StartOn(home);
    for (const Message& m : told)
      EXPECT_NE(m.text.find("set aside by a save that was cut off, was put back"),
                std::string::npos)
          << m.text;
    speaking += !told.empty();
    EXPECT_TRUE(StartOn(home).empty());
  }
  // Those cut off with an earlier file set aside and its name free: after
  // the first, the second or the third step (the results set aside, then
  // the specs, then the new results put in place).
  EXPECT_EQ(speaking, 3);
}

// The same, with this program folder's key file lost before the start in
// each of the ways a key file is lost: the record still names another
// program folder, and is removed alone, touching no file.
class ForeignSetRecordKeyLost : public ::testing::TestWithParam<KeyLoss> {};

TEST_P(ForeignSetRecordKeyLost, OneCopiedFromAnotherProgramFolderTouchesNothing) {
  const KeyLoss& loss = GetParam();
  for (int steps = 0;; ++steps) {
    SCOPED_TRACE("killed after step " + std::to_string(steps));
    TempFolder top;
    const fs::path home = top.path() / "home";
    top.Write("elsewhere", "the user's own file");
    const WorkEnd end = CopyCutOffSave(top, steps);
    ASSERT_NE(end, WorkEnd::Other);
    if (end == WorkEnd::Finished) break;
    ASSERT_FALSE(ProgramFolderKey(home).empty());
    loss.lose(home / kProgramFolderKeyName, top.path() / "elsewhere");
    auto expected = Inside(home);
    expected.erase("SAVEDDTA/D/T1.DAT,velmora-replacing");

    const auto told = StartOn(home);
    for (const Message& m : told)
      EXPECT_NE(m.text.find("can not make its key file"), std::string::npos) << m.text;
    EXPECT_EQ(told.size(), std::string(loss.what) == "a folder" ? 1u : 0u);
    auto inside = Inside(home);
    inside.erase("velmora.nokey");
    EXPECT_EQ(inside, expected);
    EXPECT_EQ(top.Read("elsewhere"), "the user's own file");
  }
}

INSTANTIATE_TEST_SUITE_P(KeyFile, ForeignSetRecordKeyLost, ::testing::ValuesIn(kKeyLosses),
                         KeyLossName);

}  // namespace
}  // namespace vm::testing
