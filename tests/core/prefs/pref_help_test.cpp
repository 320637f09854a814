// The Preferences window's help: the viewer gets the fresh copy, or the
// original where no copy can be written.
#include "prefs/pref_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// ShowPrefHelp runs here on real files in a temporary folder, while a recording opener stands in
// for the viewer. A test first lays out the HELP folder, makes the call, then reads the opened
// paths and the file contents to see which of the two files was chosen.
class FileOpener : public DocumentOpener {
 public:
  bool OpenWebPage(const std::string&) override { return false; }
  bool OpenLocalFile(const fs::path& path) override {
    opened.push_back(path);
    return true;
  }
  std::vector<fs::path> opened;
};

struct PrefHelpTest : ::testing::Test {
  testing::TempFolder folder;
  ScriptedPrompter prompter;
  // Declared after the prompter so that it is destroyed first and never outlives the object it
  // refers to.
  ScopedPrompter scoped{prompter};
  FileOpener opener;
  ConfigData config;
  ViewerRun run;
  ViewerContext Ctx() { return {opener, config, run, folder.path()}; }
};

TEST_F(PrefHelpTest, ShowsAFreshCopy) {
  folder.Write("HELP/PrefHelp.txt", "new text\r\n");
  folder.Write("HELP/PrefHelp1.txt", "old copy\r\n");
  ShowPrefHelp(Ctx());
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].filename(), "PrefHelp1.txt");
  EXPECT_EQ(folder.Read("HELP/PrefHelp1.txt"), "new text\r\n");
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_NE(prompter.shown[0].text.find("PrefHelp.txt"), std::string::npos);
}

TEST_F(PrefHelpTest, ShowsTheOriginalWhenNoCopyCanBeWritten) {
  folder.Write("HELP/PrefHelp.txt", "text\r\n");
  // A folder with something in it takes the copy's name, so it can neither be opened for writing
  // nor be removed by a plain delete.
  fs::create_directories(folder.path() / "HELP" / "PrefHelp1.txt" / "blocked");
  ShowPrefHelp(Ctx());
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].filename(), "PrefHelp.txt");
}

}  // namespace
}  // namespace vm
