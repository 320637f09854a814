/*
 * Checks how file names are handled: splitting a path, judging a typed name, checking a chosen
 * path, cutting the library folder off a stored name and placing a bare name in its library. The
 * tests are independent of each other. Those that touch the disk build a TempFolder and pass it as
 * the program folder, and those that count messages install a ScriptedPrompter through a
 * ScopedPrompter before the call. ShellState and EngineData carry the name in and, for some calls,
 * the result out.
 */
#include "filelib/file_names.h"

#include <gtest/gtest.h>

#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "saving/program_folder_seed.h"
#include "support/names_leading_out.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

TEST(SplitPath, FolderAndNameAtTheLastSeparator) {
  struct Case { const char* path; const char* folder; const char* name; };
  const Case cases[] = {
      {"C:\\ENGINES\\V8.ENG", "C:\\ENGINES", "V8.ENG"},
      {"V8.ENG", "", "V8.ENG"},
      {"C:\\", "C:", ""},
      {"   ", "", ""},
      {"", "", ""},
      {"/home/user/V8.ENG", "/home/user", "V8.ENG"},
  };
  for (const auto& c : cases) {
    // Both outputs start with other text, so a case expecting an empty folder or name fails if
    // SplitPath leaves its argument untouched. The separator belongs to neither part: "C:\" gives
    // "C:" and an empty name.
    std::string folder = "x", name = "y";
    SplitPath(folder, c.path, name);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
  }
}

TEST(ValidateLongName, RefusedNamesAndTheirMessages) {
  struct Case { std::string name; bool message; };
  const Case cases[] = {
      {"My,Engine", true}, {"a\\b", true}, {"a/b", true}, {"C:x", true}, {"a|b", true},
      {"a>b", true},       {"a<b", true},  {"a*b", true}, {"a?b", true}, {"a\"b", true},
      // Names the disk would take as something else, or that can not be shown.
      {".", true}, {"..", true}, {" . ", true}, {"   ", true}, {"tab\there", true}, {"nl\rx", true},
  };
  for (const auto& c : cases) {
    // A new prompter for each name keeps the counts apart: one message after the first call, and
    // still one after the quiet call.
    ScriptedPrompter prompter;
    ScopedPrompter scoped(prompter);
    EXPECT_EQ(ValidateLongName("Engine", c.name), kRejectedName) << c.name;
    EXPECT_EQ(prompter.shown.size(), 1u) << c.name;
    EXPECT_EQ(ValidateLongName(kNoResponse, c.name), kRejectedName) << c.name;
    EXPECT_EQ(prompter.shown.size(), 1u) << "quiet check showed a message for " << c.name;
  }
}

TEST(ValidateLongName, CommaMessageNamesTheCharacter) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  ValidateLongName("Engine", "A,B");
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "The name you entered:\r\r      A,B\r\rCan not be used because it contains this "
            "character:\r\r      ,\r\rEnter a different name.");
}

TEST(ValidateLongName, LengthLimitOfForty) {
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  std::string forty(40, 'a');
  EXPECT_EQ(ValidateLongName("Engine", forty), forty);
  EXPECT_EQ(ValidateLongName("Engine", "Small Block 350 with blanks"), "Small Block 350 with blanks");
  EXPECT_TRUE(prompter.shown.empty());

  // The answers are used up in order, one for each question below. Yes takes the name cut from 41
  // to 40 characters; No and Cancel both give an empty name.
  prompter.answers = {Answer::Yes, Answer::No, Answer::Cancel};
  std::string long41 = forty + "b";
  EXPECT_EQ(ValidateLongName("Engine", long41), forty);
  EXPECT_EQ(ValidateLongName("Engine", long41), "");
  EXPECT_EQ(ValidateLongName("Engine", long41), "");
  ASSERT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(prompter.shown[0].title, "Engine Name Had To Be Changed");
  EXPECT_EQ(prompter.shown[0].text,
            "To possibly be a valid Engine Name, your entry had to be changed to:\r\r        " +
                forty + "\r\rDo you want to use this name?");
  // The quiet form can not ask, so a name that is too long comes back empty instead of cut.
  EXPECT_EQ(ValidateLongName(kNoResponse, long41), "");
}

TEST(CheckFileName, StatesForFolderFileAndReadable) {
  testing::TempFolder folder;
  folder.Write("Users Head Files/PORTED", "x");
  ScriptedPrompter prompter;
  ScopedPrompter scoped(prompter);
  ShellState shell;
  // The folder itself is missing here, which gives state 1. With 0 as the first argument a message
  // is shown; with 1 the state is the same and the count stays at one.
  shell.ChosenPath = (folder.path() / "NOFOLDER" / "X").string();
  EXPECT_EQ(CheckFileName(0, shell, folder.path()), 1);
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Invalid File Name");
  EXPECT_EQ(CheckFileName(1, shell, folder.path()), 1);
  EXPECT_EQ(prompter.shown.size(), 1u);

  // The folder exists and only the file is missing: state 2, without a message, and also left in
  // FileCheckState.
  shell.ChosenPath = (folder.path() / "Users Head Files" / "MISSING").string();
  EXPECT_EQ(CheckFileName(0, shell, folder.path()), 2);
  EXPECT_EQ(shell.FileCheckState, 2);
  // A path relative to the program folder, in another case and with a backslash, must still find
  // "Users Head Files/PORTED".
  shell.ChosenPath = "users head files\\ported";
  EXPECT_EQ(CheckFileName(0, shell, folder.path()), 0);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST(StripLibraryFolder, RemovesTheLibraryPrefixWhateverItsCase) {
  testing::TempFolder folder;
  EngineData engine;
  ShellState shell;
  shell.CurrentComponent = 2;
  shell.LibraryFolder = "Users Head Files";
  std::string prefix = folder.path().string();
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for letters outside ASCII in the temporary path.
  for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  engine.ComponentFileNames[2] = prefix + "\\USERS HEAD FILES\\PORTED";
  StripLibraryFolder(engine, shell, folder.path());
  EXPECT_EQ(engine.ComponentFileNames[2], "PORTED");
  // The same prefix in its true case and with forward slashes; blanks in the file's own name must
  // survive the cut.
  engine.ComponentFileNames[2] = folder.path().string() + "/Users Head Files/PORTED 2";
  StripLibraryFolder(engine, shell, folder.path());
  EXPECT_EQ(engine.ComponentFileNames[2], "PORTED 2");
  engine.ComponentFileNames[2] = "OTHER";
  StripLibraryFolder(engine, shell, folder.path());
  EXPECT_EQ(engine.ComponentFileNames[2], "OTHER");
}

TEST(LibraryFilePath, OnlyBareNamesInsideTheirFolder) {
  testing::TempFolder folder;
  CreateWorkFolders(folder.path());
  auto good = LibraryFilePath("Users Head Files", "Ported 2.02", folder.path());
  ASSERT_TRUE(good);
  EXPECT_EQ(good->parent_path(), folder.path() / "Users Head Files");
  // Each of these would leave the folder, name the folder itself or break the rules for typed
  // names; "10:32 MyEng" is refused for its colon.
  for (const char* bad : {"..\\..\\x", "../x", "/etc/passwd", "C:x", "..", ".", "", "a\\b", " . ",
                          "My,Engine", "10:32 MyEng"}) {
    EXPECT_FALSE(LibraryFilePath("Users Head Files", bad, folder.path())) << bad;
  }
}

// A component's stored file name is read from the engine file.
TEST(LibraryFilePath, NamesBuiltToLeadOutAreRefused) {
  testing::TempFolder folder;
  testing::TempFolder outside;
  CreateWorkFolders(folder.path());
  // The links are made before the names are tried, so a name that leads out by way of a link has
  // something real to follow.
  testing::PlantLinksOut(folder.path() / "Users Head Files", outside.path());
  for (const std::string& name : testing::NamesLeadingOut(outside.path()))
    EXPECT_FALSE(LibraryFilePath("Users Head Files", name, folder.path())) << name;
  // A link the user made in the library is followed (a stored name is a
  // file's name alone).
  for (const std::string& name : testing::NamesThroughLinks()) {
    // Names with a separator are not bare names, so the rule that links are followed does not
    // cover them.
    if (name.find_first_of("/\\") != std::string::npos) continue;
    const std::optional<fs::path> path = LibraryFilePath("Users Head Files", name, folder.path());
    ASSERT_TRUE(path) << name;
    // Reading "outside" shows that the path really goes through the link to the file beyond the
    // library.
    EXPECT_EQ(ReadFileBytes(*path), "outside") << name;
  }
}

}  // namespace
}  // namespace vm
