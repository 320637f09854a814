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
#include "platform/program_folder_lock.h"
#include "platform/scripted_prompter.h"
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
      {"the library named",
       {{"x,velmora-replacing", Record({"aside", "SAVEDDTA"})}}},
      {"a test folder named",
       {{"SAVEDDTA/DYNO1,velmora-replacing", Record({"aside", "DYNO1"})}}},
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
    EXPECT_EQ(inside, insideAfter);

    // The start after it has nothing to do either.
    ProgramFolderLock lock;
    ASSERT_EQ(StartOnProgramFolder(lock, home), FolderLockStart::Go);
    EXPECT_TRUE(prompter.shown.empty());
  }
}

}  // namespace
}  // namespace vm::testing
