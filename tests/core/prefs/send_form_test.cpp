// The Send dialog's logic: the chosen option outlives Cancel, the ".EXE"
// rule, where a found folder goes, and when OK/Send goes on to the link.
#include "prefs/send_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_prompter.h"

namespace vm {
namespace {

// These tests drive SendForm without a window: a test fills ConfigData, builds the form from it,
// edits texts or the selection, and then calls LookFor, Store or Send. Results are read back from
// the form, the config and the prompter. The config has to be filled before the form is built,
// because the form takes its opening choice and texts from it.
class SendFormTest : public ::testing::Test {
 protected:
  SendSeek Seek(std::string found) {
    // The found path is captured by value because the parameter is gone by the time LookFor calls
    // the lambda.
    return [this, found](const std::string& wanted) {
      sought.push_back(wanted);
      return found;
    };
  }
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  ConfigData config;
  std::vector<std::string> sought;
};

TEST_F(SendFormTest, OpensOnTheStoredChoiceAndKeepsAChangeOnCancel) {
  config.VehicleProgramIndex = 2;
  config.VehicleProgramFiles[3] = "MINE.EXE";
  SendForm form(config);
  EXPECT_EQ(form.Selected(), 2);
  EXPECT_EQ(form.Text(SendForm::kExeName), "MINE.EXE");
  EXPECT_FALSE(form.UserBoxesEnabled());
  form.Select(5);
  form.Text(SendForm::kIconName) = "MINE";
  form.Store();  // Cancel stores as every way out does
  EXPECT_EQ(config.VehicleProgramIndex, 5);
  EXPECT_EQ(config.VehicleProgramTitles[3], "MINE");
  EXPECT_TRUE(form.LookForEnabled(5));
  EXPECT_FALSE(form.LookForEnabled(2));
}

TEST_F(SendFormTest, IndexOutsideTheTableOpensWithNoOptionAndNoSend) {
  config.VehicleProgramIndex = 9;
  SendForm form(config);
  EXPECT_EQ(form.Selected(), SendForm::kNoOption);
  EXPECT_FALSE(form.SendEnabled());
  EXPECT_FALSE(form.Send());
  form.Store();
  // The unusable 9 survives Store, so a form without a selection does not overwrite the stored
  // index.
  EXPECT_EQ(config.VehicleProgramIndex, 9);
}

TEST_F(SendFormTest, UserProgramNeedsTheExeExtensionBeforeAnySearch) {
  config.VehicleProgramIndex = 3;
  SendForm form(config);
  form.Text(SendForm::kExeName) = "prog";
  // The search would succeed if it were reached, so the empty list below proves that the extension
  // check comes first.
  form.LookFor(3, Seek("/x/prog"));
  EXPECT_TRUE(sought.empty());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Program EXE Name must include the .EXE extension.\r\rEnter a valid Program EXE Name "
            "and try again.");

  form.Text(SendForm::kExeName) = "prog.exe";
  form.LookFor(3, Seek("/home/me/tools/prog.exe"));
  EXPECT_EQ(sought, std::vector<std::string>{"prog.exe"});
  EXPECT_EQ(form.Text(SendForm::kLocation), "/home/me/tools/");
  EXPECT_EQ(form.Text(SendForm::kExeName), "prog.exe");
}

TEST_F(SendFormTest, FoundBuiltInProgramStoresOnlyItsOwnFolder) {
  config.VehicleProgramIndex = 4;
  // Nine different letters make a write to any wrong slot visible.
  config.VehicleProgramFolders = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
  SendForm form(config);
  form.LookFor(4, Seek("/opt/cog/CogRat.EXE"));
  EXPECT_EQ(sought, std::vector<std::string>{"CogRat.EXE"});
  EXPECT_EQ(config.VehicleProgramFolders,
            (std::array<std::string, 9>{"a", "b", "c", "d", "/opt/cog/", "f", "g", "h", "i"}));

  // An empty path from the search means not found; the folder stored by the search before must
  // survive it.
  form.LookFor(4, Seek(""));
  EXPECT_EQ(prompter.shown.back().text, "Unable to locate this Vehicle Program on your system.");
  EXPECT_EQ(config.VehicleProgramFolders[4], "/opt/cog/");
}

TEST_F(SendFormTest, SendWithTheUserProgramNeedsBothNamesButNoLocation) {
  config.VehicleProgramIndex = 3;
  SendForm form(config);
  form.Text(SendForm::kExeName) = "MINE.EXE";
  // The icon name is still empty, which costs one message. The count is still 1 at the end, so the
  // successful Send adds none.
  EXPECT_FALSE(form.Send());
  EXPECT_EQ(prompter.shown.size(), 1u);
  form.Text(SendForm::kIconName) = "MINE";
  EXPECT_TRUE(form.Send());
  EXPECT_EQ(config.VehicleProgramFiles[3], "MINE.EXE");
  EXPECT_EQ(config.VehicleProgramFolders[3], "");
  EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
}  // namespace vm
