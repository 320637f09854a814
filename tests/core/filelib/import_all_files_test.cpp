// Copying the previous version's files: the start-up offer, the folder it
// finds, and the copy that keeps the user's files and goes on past failures.
#include "filelib/import_all_files.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

// Builds both programs in one temporary folder: the previous version's "VMP" with one file in each
// folder of kOldVersionFolders but one, and this program's "velmora" beside it. Tests add or
// remove files, call the import with `host`, then look at the libraries, the messages, the
// progress texts and ImportOfferCount. The order of the members matters: programFolder is worked
// out from `old`, and `scoped` refers to `prompter`, so each must come after the member it uses.
class ImportAllTest : public ::testing::Test {
 protected:
  ImportAllTest() {
    // The previous version's tree, with no centrifugal folder.
    for (const auto& pair : kOldVersionFolders) {
      // Leaving this one out lets the full copy show that a missing folder is passed over without
      // being reported as a failure.
      if (std::string(pair.source) == "CEN") continue;
      old.Write(std::string("VMP/") + pair.source + "/" + pair.source + "-A",
                "old " + std::string(pair.source));
    }
    // A second file in TOTENG, for the test in which the user already has a file of that name. The
    // hidden file and the subfolder after it must not be copied.
    old.Write("VMP/TOTENG/350-V8", "old engine");
    old.Write("VMP/TOTENG/.hidden", "not copied");
    fs::create_directories(old.path() / "VMP/TOTENG/SUBFOLDER");
    // Only this library is made beforehand; the copy has to make the others it fills.
    EnsureFolder(ResolvePath("Users Total Engine Files", programFolder));
  }
  fs::path OldFolder() const { return old.path() / "VMP"; }
  // The program folder lies beside the previous version's "VMP".
  void InProgram(const std::string& relative, const std::string& bytes) {
    // TempFolder writes relative to its own root, so this prefix has to stay the same as the last
    // part of programFolder.
    old.Write("velmora/" + relative, bytes);
  }
  std::string Library(const std::string& relative) { return old.Read("velmora/" + relative); }
  bool InLibrary(const std::string& relative) { return fs::exists(programFolder / relative); }

  TempFolder old;
  const fs::path programFolder = old.path() / "velmora";
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  ConfigData config;
  std::vector<std::string> progress;
  // Progress texts are collected in the order they come. A test that needs a failing copy puts its
  // own function into copyFile.
  ImportCopyHost host{[this](const std::string& text) { progress.push_back(text); }, {}};
};

TEST_F(ImportAllTest, CopiesEveryFolderKeepsTheUsersFileAndSkipsAMissingFolder) {
  // The name differs from the old "350-V8" in case alone, and must still count as the same file.
  InProgram("Users Total Engine Files/350-v8", "the user's own engine");
  auto report = ImportAllFiles(OldFolder(), programFolder, config, host);

  EXPECT_EQ(report.copied, 9);  // one file in each of nine folders; the old engine is kept
  ASSERT_EQ(report.skipped, std::vector<std::string>{"350-V8"});
  EXPECT_TRUE(report.failedFolders.empty());
  EXPECT_EQ(Library("Users Total Engine Files/350-v8"), "the user's own engine");
  // This check needs a disk that tells upper from lower case; on another the user's "350-v8" would
  // answer to this name too.
  EXPECT_FALSE(InLibrary("Users Total Engine Files/350-V8"));
  EXPECT_EQ(Library("Users Total Engine Files/TOTENG-A"), "old TOTENG");
  EXPECT_EQ(Library("Users Roots SC Files/ROO-A"), "old ROO");
  EXPECT_EQ(Library("CAMFILES/CAMFILES-A"), "old CAMFILES");
  EXPECT_FALSE(InLibrary("Users Total Engine Files/.hidden"));
  EXPECT_FALSE(InLibrary("Users Total Engine Files/SUBFOLDER"));
  EXPECT_EQ(config.ImportOfferCount, kImportOfferDone);

  // Nine folders with files, the missing CEN and the closing empty text make eleven.
  ASSERT_EQ(progress.size(), 11u);
  EXPECT_EQ(progress.front(), "Copying  \\Users Total Engine Files\\   Files");
  EXPECT_EQ(progress.back(), "");
  ASSERT_EQ(prompter.shown.size(), 1u);
  const std::string& text = prompter.shown[0].text;
  // rfind with position 0 looks at the start of the text only, so this checks how the message
  // begins, not merely that it holds the words.
  EXPECT_EQ(text.rfind("Earlier Version files copied to this program.", 0), 0u) << text;
  EXPECT_NE(text.find("1 file(s) were not copied"), std::string::npos) << text;
  EXPECT_NE(text.find("350-V8"), std::string::npos) << text;
}

// The copy's staged name is a name of the program's own: a user's file
// there stays as it was, and the copy takes the next free one.
TEST_F(ImportAllTest, AUsersFileUnderTheCopysStagedNameStays) {
  // The first two staged names for CAMFILES-A are taken, so the copy has to go on to a third. The
  // single taken name for CAMFILES-B covers the path where the copy fails.
  InProgram("CAMFILES/CAMFILES-A,velmora-staging", "the user's first");
  InProgram("CAMFILES/CAMFILES-A,2,velmora-staging", "the user's second");
  old.Write("VMP/CAMFILES/CAMFILES-B", "second");
  InProgram("CAMFILES/CAMFILES-B,velmora-staging", "the user's other");
  host.copyFile = [](const fs::path& from, const fs::path& to) {
    // The failed copy has to clean up after itself without removing the user's file that holds the
    // first staged name.
    if (from.filename() == "CAMFILES-B") return false;
    // copy_file without options does not overwrite: it throws if the target exists, so a staged
    // name that is already taken would show up here.
    return fs::copy_file(from, to);
  };
  ImportAllFiles(OldFolder(), programFolder, config, host);
  EXPECT_EQ(Library("CAMFILES/CAMFILES-A"), "old CAMFILES");
  EXPECT_EQ(Library("CAMFILES/CAMFILES-A,velmora-staging"), "the user's first");
  EXPECT_EQ(Library("CAMFILES/CAMFILES-A,2,velmora-staging"), "the user's second");
  EXPECT_EQ(Library("CAMFILES/CAMFILES-B,velmora-staging"), "the user's other");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(programFolder / "CAMFILES"))
    names.insert(entry.path().filename().string());
  // Comparing the whole folder also catches what the single checks above can not: a staged file
  // left over from CAMFILES-A, or a CAMFILES-B that should not be there.
  EXPECT_EQ(names,
            (std::set<std::string>{"CAMFILES-A", "CAMFILES-A,velmora-staging",
                                   "CAMFILES-A,2,velmora-staging", "CAMFILES-B,velmora-staging"}));
}

TEST_F(ImportAllTest, AFailedCopyInTheLastFolderIsReportedAndLeavesNothingBehind) {
  old.Write("VMP/CAMFILES/CAMFILES-B", "second");
  host.copyFile = [](const fs::path& from, const fs::path& to) {
    // The file to fail is chosen by its name because the order in which a directory lists its
    // files is unspecified.
    if (from.filename() == "CAMFILES-A") return false;
    return fs::copy_file(from, to);
  };
  auto report = ImportAllFiles(OldFolder(), programFolder, config, host);

  EXPECT_EQ(report.failedFolders, std::vector<std::string>{"CAMFILES"});
  EXPECT_EQ(Library("CAMFILES/CAMFILES-B"), "second");  // the folder goes on past the failure
  EXPECT_FALSE(InLibrary("CAMFILES/CAMFILES-A"));
  for (const auto& entry : fs::directory_iterator(programFolder / "CAMFILES")) {
    EXPECT_EQ(entry.path().filename(), "CAMFILES-B");  // no temporary left
  }
  // One failed folder keeps the import from being marked as done, although the other files were
  // copied.
  EXPECT_EQ(config.ImportOfferCount, 0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.rfind("Error encountered copying Engine files.", 0), 0u);
  EXPECT_NE(prompter.shown[0].text.find("CAMFILES"), std::string::npos);
}

TEST_F(ImportAllTest, AFolderThatIsNoFolderIsReportedAndTheRestCopied) {
  // The folder has to go first, as a file can not be written under the name of an existing folder.
  // Unlike a missing folder, a plain file in its place is reported as a failure.
  fs::remove_all(OldFolder() / "SHO");
  old.Write("VMP/SHO", "a file where a folder should be");
  auto report = ImportAllFiles(OldFolder(), programFolder, config, host);
  EXPECT_EQ(report.failedFolders, std::vector<std::string>{"SHO"});
  EXPECT_EQ(Library("CAMFILES/CAMFILES-A"), "old CAMFILES");
  EXPECT_EQ(config.ImportOfferCount, 0);
}

TEST_F(ImportAllTest, AMarkerInAnyCaseAsksFirstAndNoCopiesNothing) {
  // This file in the library is the sign of an earlier copy. It is written in lower case here, and
  // its presence alone brings up the question before anything is copied.
  InProgram("Users Total Engine Files/blown-ta.d", "copied before");
  prompter.answers = {Answer::No};
  auto report = ImportAllFiles(OldFolder(), programFolder, config, host);
  EXPECT_TRUE(report.declined);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Are You Sure You Want to Copy Files?");
  // The second button is the default, so pressing Enter without reading does not start another
  // copy.
  EXPECT_EQ(prompter.shown[0].defaultButton, 2);
  EXPECT_FALSE(InLibrary("Users Total Engine Files/TOTENG-A"));
}

TEST_F(ImportAllTest, TheSiblingFolderIsPreferredOverTheMakersFolder) {
  // A root of its own is needed because the fixture already has a "VMP" beside its program folder,
  // which would be found first. The local programFolder hides the fixture's.
  TempFolder root;
  const fs::path programFolder = root.path() / "velmora";
  fs::create_directories(programFolder);
  root.Write("home/quorvsft.qrv/VMP/TOTENG/X", "x");
  const fs::path home = root.path() / "home";
  // With no sibling yet, the folder under the home folder is the answer. The sibling is added
  // afterwards, in lower case, and must then win although the other is still there. With both
  // removed nothing is found.
  EXPECT_EQ(FindOldVersionFolder(programFolder, home), home / "quorvsft.qrv/VMP");
  root.Write("vmp/TOTENG/X", "x");
  EXPECT_EQ(FindOldVersionFolder(programFolder, home), root.path() / "vmp");
  fs::remove_all(root.path() / "vmp");
  fs::remove_all(home);
  EXPECT_EQ(FindOldVersionFolder(programFolder, home), std::nullopt);
}

TEST_F(ImportAllTest, TheOfferCountsDownAndStopsAtTen) {
  TempFolder root;
  fs::create_directories(root.path() / "velmora");
  root.Write("VMP/TOTENG/X", "x");
  // The last offer before the limit: 10 - 9 leaves the "1 more times" in the text. No raises the
  // count to 10, and the second call must then stay silent, so the number of messages remains one.
  config.ImportOfferCount = 9;
  prompter.answers = {Answer::No};
  OfferImportFromOldVersion(config, root.path() / "velmora", root.path(), host);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Copy Files from Older Versions or Velmora Pro?");
  EXPECT_NE(prompter.shown[0].text.find("asked this 1 more times"), std::string::npos);
  EXPECT_EQ(prompter.shown[0].defaultButton, 2);
  EXPECT_EQ(config.ImportOfferCount, 10);
  OfferImportFromOldVersion(config, root.path() / "velmora", root.path(), host);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(ImportAllTest, YesToTheOfferCopiesAndEndsTheOffers) {
  // The previous version's "VMP" lies beside this program folder.
  prompter.answers = {Answer::Yes};
  // The home folder given here does not exist, which leaves the sibling as the only place to find
  // the old files.
  OfferImportFromOldVersion(config, programFolder, old.path() / "nohome", host);
  EXPECT_EQ(Library("Users Head Files/HEA-A"), "old HEA");
  EXPECT_EQ(config.ImportOfferCount, kImportOfferAnsweredYes);
}

TEST_F(ImportAllTest, TheCommandFindsTheConfigurationFileAndCopiesFromItsFolder) {
  old.Write("VMP/VMPCNFG.QRV", "settings");
  prompter.answers = {Answer::Yes};
  std::string wanted;
  ImportAllFromEarlierVersion(
      config, programFolder,
      [&](const std::string& name) {
        // Keeping the name shows which file the command asks for; the folder of the returned path
        // is where it copies from.
        wanted = name;
        return (OldFolder() / "VMPCNFG.QRV").string();
      },
      host);
  EXPECT_EQ(wanted, "VMPCNFG.QRV");
  EXPECT_EQ(prompter.shown[0].title, "Copy Files from Earlier Velmora 'Pro'?");
  EXPECT_EQ(Library("Users Exhaust Files/EXH-A"), "old EXH");
  EXPECT_EQ(config.ImportOfferCount, kImportOfferDone);
}

TEST_F(ImportAllTest, TheCommandSaysSoWhenNothingIsFound) {
  prompter.answers = {Answer::Yes};
  // The finder hands back the bare name, which holds no folder. The fixture's "VMP" lies beside
  // the program folder all the same, so the command must go by the finder's answer and not look
  // there itself.
  ImportAllFromEarlierVersion(
      config, programFolder, [](const std::string& name) { return name; }, host);
  EXPECT_EQ(prompter.shown.back().text, "Unable to locate an earlier Velmora Pro on your system.");
  EXPECT_FALSE(InLibrary("Users Exhaust Files/EXH-A"));
  // Cleared so that the count at the end covers the second run alone.
  prompter.shown.clear();
  prompter.answers = {Answer::No};
  // The finder throws if it is called, so this run also proves that No ends the command before any
  // search.
  ImportAllFromEarlierVersion(
      config, programFolder, [](const std::string&) -> std::string { throw 1; }, host);
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST(OldFolderFromConfigPath, OnlyAFullPathToTheConfigurationFile) {
  // The file name is matched in any case and the folder keeps its own spelling. A bare name, an
  // empty text or another file's name gives no folder.
  EXPECT_EQ(OldFolderFromConfigPath("/home/u/VMP/vmpcnfg.qrv"), fs::path("/home/u/VMP"));
  EXPECT_EQ(OldFolderFromConfigPath("VMPCNFG.QRV"), std::nullopt);
  EXPECT_EQ(OldFolderFromConfigPath(""), std::nullopt);
  EXPECT_EQ(OldFolderFromConfigPath("/home/u/VMP/OTHER.QRV"), std::nullopt);
}

}  // namespace
}  // namespace vm::testing
