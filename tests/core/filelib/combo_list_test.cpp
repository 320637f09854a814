/*
 * Checks how a choice list in the COMBO folder is read into a fixed array, with the index of the
 * last choice coming back as the count. The tests write their list files to a temporary folder and
 * load them from there. A failed load leaves the count as it was.
 */
#include "filelib/combo_list.h"

#include <array>

#include <gtest/gtest.h>

#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

class ComboListTest : public ::testing::Test {
 protected:
  int Load(const std::string& content, int count = 5) {
    folder.Write("COMBO/CMB3-5", content);
    LoadComboList(list, 3, 5, count, shell, folder.path());
    return count;
  }
  testing::TempFolder folder;
  ScriptedPrompter prompter;
  // Must stay below prompter, which it is given: members are built in this order and destroyed in
  // reverse.
  ScopedPrompter scoped{prompter};
  ShellState shell;
  std::array<std::string, 42> list;
};

TEST_F(ComboListTest, CountIsTheIndexOfTheLastChoice) {
  struct Case { const char* content; int count; };
  const Case cases[] = {
      {"A\r\nB\r\nC\r\n-9999\r\n", 2},
      {"A\r\nB\r\nC\r\n", 1},  // without the end line the last line is lost
      {"-9999\r\n", -1},
      {"A\r\n-9999\r\nB\r\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Load(c.content), c.count) << c.content;
  // The loop left the last case in the list, so the first is loaded again before its entries are
  // checked.
  Load("A\r\nB\r\nC\r\n-9999\r\n");
  EXPECT_EQ(list[2], "C");
  EXPECT_EQ(list[3], "-9999");
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ComboListTest, AtMostFortyOneLines) {
  std::string content;
  // With no end line, the limit alone stops the reading.
  for (int i = 0; i < 50; ++i) content += "choice " + std::to_string(i) + "\r\n";
  EXPECT_EQ(Load(content), 40);
  EXPECT_EQ(list[40], "choice 40");
  EXPECT_EQ(list[41], "");
}

TEST_F(ComboListTest, MissingListShowsTheMessageAndKeepsTheCount) {
  int count = 7;
  LoadComboList(list, 6, 12, count, shell, folder.path());
  EXPECT_EQ(count, 7);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "Combo Data for Menu # 6, Spec # 12 is not readable.  You may need to reinstall this "
            "program.");
  EXPECT_EQ(Load(""), 5);  // an empty file can not be read either
}

TEST_F(ComboListTest, ListTooShortForTheFileIsReported) {
  folder.Write("COMBO/CMB1-3", "A\r\nB\r\nC\r\n-9999\r\n");
  std::array<std::string, 2> small;
  int count = 9;
  LoadComboList(small, 1, 3, count, shell, folder.path());
  EXPECT_EQ(count, 9);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(ComboListTest, ExampleFolderWithAndWithoutEnding) {
  folder.Write("vmexmp/combo/CMB2-9.S", "S1\r\n-9999\r\n");
  folder.Write("vmexmp/combo/CMB2-9", "P1\r\nP2\r\n-9999\r\n");
  shell.ExampleComboFolder = "vmexmp\\combo\\";
  // The count also goes in as the choice of file, and the load overwrites it with its result, so
  // it is set again before the second call.
  int count = kExampleListWithEnding;
  LoadComboList(list, 2, 9, count, shell, folder.path());
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list[0], "S1");
  count = kExampleListPlain;
  LoadComboList(list, 2, 9, count, shell, folder.path());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list[1], "P2");
}

}  // namespace
}  // namespace vm
