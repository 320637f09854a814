// Saving by SaveMode: where the file goes, which flags clear, and that a
// failure or an unsafe name writes nothing.
#include "filelib/save_engine_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "file_fixture.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "platform/sha256.h"
#include "platform/text_file.h"
#include "saving/damaged_copy.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "saving/written_record.h"
#include "support/planted_record.h"
#include "support/every_choice_taken.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

class SaveTest : public FileTest {
 protected:
  SaveTest() {
    engine = SampleEngine();
    engine.ChangedFlags.fill(1);
  }
  int FlagsSet() const {
    int n = 0;
    for (int f : engine.ChangedFlags) n += f;
    return n;
  }
};

TEST_F(SaveTest, LibraryFileClearsTheComponentsFlags) {
  struct Case { int component; const char* library; std::vector<int> cleared; };
  const Case cases[] = {
      {2, "Users Head Files", {2}},
      {3, "Users Intake Files", {3, 4}},
      {6, "Users Cam Valve Train Files", {6, 7, 8}},
      {0, "Users Total Engine Files", {0}},
  };
  for (const auto& c : cases) {
    engine.ChangedFlags.fill(1);
    Front(c.component, c.library);
    engine.ComponentFileNames[static_cast<std::size_t>(c.component)] = "My Part";
    shell.SaveMode = kSaveLibraryFile;
    ASSERT_TRUE(SaveEngineFile(Context()));
    std::string bytes = folder.Read(std::string(c.library) + "/My Part");
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), EngineFileSignature(c.component, false));
    for (int f = 0; f < 17; ++f) {
      bool cleared = std::find(c.cleared.begin(), c.cleared.end(), f) != c.cleared.end();
      EXPECT_EQ(engine.ChangedFlags[static_cast<std::size_t>(f)], cleared ? 0 : 1)
          << "component " << c.component << " flag " << f;
    }
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SaveTest, CurrentEngineWhileATestIsShown) {
  shell.CurrentComponent = kSavedTestShown;
  shell.ComponentTitle = "Engine";
  shell.SaveMode = kSaveCurrentEngine;
  ASSERT_TRUE(SaveEngineFile(Context()));
  EXPECT_EQ(shell.CurrentComponent, 0);
  EXPECT_EQ(folder.Read("CURENGPR.QRV").substr(0, 18), "VMPRO-QRV-En3.30\r\n");
  EXPECT_EQ(FlagsSet(), 17);
}

TEST_F(SaveTest, TestSpecsClearNothing) {
  Front(0, "Users Total Engine Files");
  shell.SaveMode = kSaveTestSpecs;
  shell.ChosenPath = "SAVEDDTA\\TEST1.SPC";
  fs::create_directories(folder.path() / "SAVEDDTA");
  ASSERT_TRUE(SaveEngineFile(Context()));
  EXPECT_FALSE(folder.Read("SAVEDDTA/TEST1.SPC").empty());
  EXPECT_EQ(FlagsSet(), 17);
}

TEST_F(SaveTest, MissingFolderIsReportedAndNothingChanges) {
  Front(2, "Users Head Files");
  shell.SaveMode = kSaveChosenPath;
  shell.ChosenPath = (folder.path() / "NO SUCH FOLDER" / "HEAD").string();
  EXPECT_FALSE(SaveEngineFile(Context()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "Can't find this folder (directory):\r\r" + shell.ChosenPath);
  EXPECT_FALSE(fs::exists(folder.path() / "NO SUCH FOLDER"));
  EXPECT_EQ(FlagsSet(), 17);
}

TEST_F(SaveTest, MissingLibraryFolderIsReported) {
  fs::remove_all(folder.path() / "Users Exhaust Files");
  Front(5, "Users Exhaust Files");
  engine.ComponentFileNames[5] = "HEADERS";
  shell.SaveMode = kSaveLibraryFile;
  EXPECT_FALSE(SaveEngineFile(Context()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.rfind("Can't find this folder (directory):\r\r", 0), 0u);
  EXPECT_EQ(engine.ChangedFlags[5], 1);
}

TEST_F(SaveTest, FailedSaveLeavesTheOldFileWhole) {
  folder.Write("Users Head Files/PORTED", "the old file");
  // No staged name can be made: the save fails before the rename.
  TakeEveryChoice(folder.path() / "Users Head Files" / "PORTED", kStagingSuffix);
  Front(2, "Users Head Files");
  engine.ComponentFileNames[2] = "PORTED";
  shell.SaveMode = kSaveLibraryFile;
  EXPECT_FALSE(SaveEngineFile(Context()));
  EXPECT_EQ(folder.Read("Users Head Files/PORTED"), "the old file");
  ASSERT_EQ(prompter.shown.size(), 1u);
  // The folder is there: the message says what went wrong instead.
  EXPECT_EQ(
      prompter.shown[0].text.rfind("The file could not be saved:\r\rCan not write the file ", 0),
      0u)
      << prompter.shown[0].text;
  EXPECT_NE(prompter.shown[0].text.find("is as it was."), std::string::npos);
  EXPECT_EQ(engine.ChangedFlags[2], 1);
}

TEST_F(SaveTest, NameFromAFileNeverLeavesItsLibraryFolder) {
  int asked = 0;
  hooks.ShowSaveFileDialog = [&] { ++asked; };
  Front(2, "Users Head Files");
  shell.SaveMode = kSaveLibraryFile;
  for (const char* name : {"..\\..\\ESCAPED", "../ESCAPED", "/tmp/ESCAPED", "C:ESCAPED", "..", "."}) {
    engine.ComponentFileNames[2] = name;
    EXPECT_FALSE(SaveEngineFile(Context())) << name;
  }
  EXPECT_EQ(asked, 6);
  EXPECT_FALSE(fs::exists(folder.path() / "ESCAPED"));
  EXPECT_FALSE(fs::exists(folder.path().parent_path() / "ESCAPED"));
  EXPECT_EQ(FlagsSet(), 17);
}

TEST_F(SaveTest, AskingGoesToTheSaveNameDialog) {
  int asked = 0;
  hooks.ShowSaveFileDialog = [&] { ++asked; };
  Front(0, "Users Total Engine Files");
  shell.SaveMode = kSaveAsk;
  EXPECT_FALSE(SaveEngineFile(Context()));
  EXPECT_EQ(asked, 1);
}

TEST_F(SaveTest, SaveDialogAsksAgainUntilTheNameIsFit) {
  Front(3, "Users Intake Files");
  shell.FileDialogFlag = 1;
  shell.SaveMode = kSaveAsk;
  engine.ComponentFileNames[3] = "DUAL PLANE";
  fs::path engdat = folder.path() / "ENGDAT";
  prompter.files = {(engdat / "BAD,NAME").string(), (engdat / "GOOD NAME").string()};
  ASSERT_TRUE(SaveEngineFile(Context()));
  ASSERT_EQ(prompter.fileRequests.size(), 2u);
  EXPECT_EQ(prompter.fileRequests[0].title, "Save a File");
  EXPECT_EQ(prompter.fileRequests[0].name, "DUAL PLANE");
  EXPECT_EQ(prompter.fileRequests[0].folder, folder.Resolve("ENGDAT").string());
  EXPECT_EQ(prompter.shown.size(), 1u);  // the refused comma
  EXPECT_EQ(shell.SaveMode, kSaveChosenPath);
  EXPECT_FALSE(folder.Read("ENGDAT/GOOD NAME").empty());
  EXPECT_EQ(engine.ChangedFlags[3] + engine.ChangedFlags[4], 0);

  prompter.files = {std::nullopt};
  shell.SaveMode = kSaveAsk;
  shell.FileDialogFlag = 1;
  EXPECT_FALSE(SaveEngineFile(Context()));
  EXPECT_EQ(shell.FileDialogFlag, 0);
}

TEST_F(SaveTest, ExitStoresTheCurrentEngine) {
  Front(0, "Users Total Engine Files");
  ASSERT_TRUE(StoreCurrentEngine(Context()));
  EXPECT_EQ(folder.Read("CURENGPR.QRV"), WriteEngineFile(engine, 0, false));
}

// A file opened with signs of damage keeps the bytes it held beside it the
// first time the program writes over it, under a name no file holds, and
// the save names the copy; when they can not be kept, the save writes
// nothing.
TEST_F(SaveTest, ASuspectFileSavedOverKeepsItsBytesBesideItOnce) {
  EngineData moved = SampleEngine();
  moved.SpecStore[49] = "28";  // a value where no setting is
  const std::string suspect = WriteEngineFile(moved, 2, false);
  const fs::path file = folder.Write("Users Head Files/MOVED", suspect);
  Front(2, "Users Head Files");
  shell.ChosenPath = "MOVED";
  int mode = kOpenLoad;
  OpenEngineFile(mode, Context());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_FALSE(fs::exists(folder.path() / "Users Head Files/MOVED.damaged"));

  // No copy can be made where every name a copy may take is taken.
  for (int n = 1; n <= kMaxDamagedCopies; ++n) fs::create_directory(DamagedCopyPath(file, n));
  engine.SpecStore[49] = "";
  shell.SaveMode = kSaveLibraryFile;
  prompter.shown.clear();
  EXPECT_FALSE(SaveEngineFile(Context()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("could not be kept in a copy beside it:\r\rEvery name "
                                        "from MOVED.damaged to MOVED.damaged (99) is taken"),
            std::string::npos)
      << prompter.shown[0].text;
  EXPECT_EQ(folder.Read("Users Head Files/MOVED"), suspect);

  // A folder under the first name: the copy takes the next.
  for (int n = 2; n <= kMaxDamagedCopies; ++n) fs::remove(DamagedCopyPath(file, n));
  prompter.shown.clear();
  ASSERT_TRUE(SaveEngineFile(Context()));
  EXPECT_EQ(folder.Read("Users Head Files/MOVED.damaged (2)"), suspect);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("MOVED.damaged (2)\r\rin the folder\r\r     " +
                                        (folder.path() / "Users Head Files").string()),
            std::string::npos)
      << prompter.shown[0].text;
  const std::string mended = folder.Read("Users Head Files/MOVED");
  EXPECT_NE(mended, suspect);
  // Saved again: the copy stays what the user had, and nothing more is said.
  engine.SpecStore[48] = "changed again";
  prompter.shown.clear();
  ASSERT_TRUE(SaveEngineFile(Context()));
  EXPECT_EQ(folder.Read("Users Head Files/MOVED.damaged (2)"), suspect);
  EXPECT_FALSE(fs::exists(DamagedCopyPath(file, 3)));
  EXPECT_TRUE(prompter.shown.empty());
}

// What the program wrote is known from its record, not from the look of the
// bytes: a head that opened with signs is kept before the save, beside a
// damaged head of the user's under the first copy name, and even where a
// record from another program folder claims exactly its bytes for the
// program. The program's own save, still showing the signs, is not kept
// when it is written over again in a later run.
TEST_F(SaveTest, TheUsersBytesAreKeptUnlessThisFoldersRecordSaysTheProgramWroteThem) {
  EngineData moved = SampleEngine();
  moved.SpecStore[49] = "28";  // a value where no setting is
  const std::string suspect = WriteEngineFile(moved, 2, false);
  const fs::path file = folder.Write("Users Head Files/MOVED", suspect);
  moved.SpecStore[48] = "27";
  const std::string usersOlder = WriteEngineFile(moved, 2, false);
  folder.Write("Users Head Files/MOVED.damaged", usersOlder);
  // Another program folder's record, brought in with its key.
  ASSERT_FALSE(testing::FolderKey(folder.path()).empty());
  const std::string otherKey = "0123456789abcdef0123456789abcdef";
  folder.Write(kWrittenRecordName, "VMPRO-WRITTEN-1\nkey " + otherKey + "\nfolder " +
                                       testing::FolderNumbers(folder.path()) + "\nfile " +
                                       FileKey(file) + "\nwritten " + Sha256Hex(suspect) +
                                       "\nkept -\ntold\nend\n");
  auto openAndSave = [&](const std::string& comment) {
    shell = ShellState{};
    Front(2, "Users Head Files");
    shell.ChosenPath = "MOVED";
    int mode = kOpenLoad;
    OpenEngineFile(mode, Context());
    ASSERT_EQ(prompter.shown.size(), 1u);  // the signs
    engine.ComponentComments[2] = comment;
    shell.SaveMode = kSaveLibraryFile;
    prompter.shown.clear();
    ASSERT_TRUE(SaveEngineFile(Context()));
  };
  openAndSave("first");
  EXPECT_EQ(folder.Read("Users Head Files/MOVED.damaged (2)"), suspect);
  EXPECT_EQ(folder.Read("Users Head Files/MOVED.damaged"), usersOlder);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, " Damaged File Kept");

  // A later run: the program's own bytes, signs and all, are written over
  // without a copy or a word.
  const std::string own = folder.Read("Users Head Files/MOVED");
  prompter.shown.clear();
  openAndSave("second");
  EXPECT_NE(folder.Read("Users Head Files/MOVED"), own);
  EXPECT_TRUE(prompter.shown.empty());
  for (int n = 1; n <= 3; ++n) EXPECT_NE(ReadFileBytes(DamagedCopyPath(file, n)), own) << n;
  EXPECT_FALSE(fs::exists(DamagedCopyPath(file, 3)));
}

}  // namespace
}  // namespace vm::testing
