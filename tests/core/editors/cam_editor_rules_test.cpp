// The cam editor's rules: what each lobe shows, the profile family, the
// dynamics switch, storing only what changed and the cam-file pick.
#include "editors/cam_editor_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "engine/spec_switches.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using testing::ShippedDataDir;
using testing::TempFolder;

TEST(CamFields, ACamFileHidesTheNumbersItReplaces) {
  // Intake by file, exhaust by numbers, a hydraulic family.
  CamFieldsShown s = CamFieldsFor({true, false}, {1, 1});
  EXPECT_FALSE(s.numbers[0]);
  EXPECT_TRUE(s.camFile[0]);
  EXPECT_TRUE(s.numbers[1]);
  EXPECT_FALSE(s.camFile[1]);
  EXPECT_TRUE(s.numberCaptions);
  EXPECT_TRUE(s.camFileCaption);
  EXPECT_FALSE(s.actualLashCaption);
  EXPECT_FALSE(s.designLashCaption);

  s = CamFieldsFor({true, true}, {5, 5});
  EXPECT_FALSE(s.numberCaptions);
  EXPECT_TRUE(s.actualLash[0]);
  EXPECT_TRUE(s.actualLashCaption);
  // The designed lash is one of the numbers a file replaces.
  EXPECT_FALSE(s.designLash[0]);
  EXPECT_FALSE(s.designLashCaption);

  s = CamFieldsFor({false, false}, {4, 4});
  EXPECT_FALSE(s.camFileCaption);
  EXPECT_TRUE(s.designLash[1]);
  EXPECT_TRUE(s.designLashCaption);
}

TEST(CamFields, BothLobesKeepOneProfileFamily) {
  EXPECT_EQ(AlignedProfileType(5, 1), 5);
  EXPECT_EQ(AlignedProfileType(1, 5), 1);
  EXPECT_EQ(AlignedProfileType(2, 3), 3);
  EXPECT_EQ(AlignedProfileType(6, 4), 4);
}

// An editor shows a switch as the run reads it, and none of its two
// choices for a text the check before a run refuses.
TEST(CamFields, ASwitchIsShownAsTheRunReadsIt) {
  const std::optional<bool> none;
  struct Case {
    const char* stored;
    std::optional<bool> option;    // an option pair's switch
    std::optional<bool> checkBox;  // a check box's, also written " 1"
  };
  for (const Case& c : {Case{"1", true, true}, Case{"0", false, false}, Case{"", false, false},
                        Case{" 1", none, true}, Case{" 0", none, false}, Case{"1.0", none, none},
                        Case{"2.5", none, none}, Case{"Yes", none, none}}) {
    SCOPED_TRACE(c.stored);
    EngineData engine;
    engine.SpecStore[slot::CalcValveTrainDynamics] = c.stored;
    engine.SpecStore[slot::IntakeUseCamFile] = c.stored;
    EXPECT_EQ(SwitchShown(engine, slot::CalcValveTrainDynamics), c.option);
    EXPECT_EQ(SwitchShown(engine, slot::IntakeUseCamFile), c.checkBox);
  }
}

TEST(CamStore, WritesOnlyChangesAndMarksOnlyNewNumbers) {
  EngineData engine;
  const int separation = SectionStart[6] + 27;
  const int advance = SectionStart[6] + 26;
  engine.SpecStore[separation] = "108";
  engine.SpecStore[advance] = "2.0 Advance";
  EXPECT_FALSE(StoreCamSpec(engine, separation, "108.0"));
  EXPECT_EQ(engine.SpecStore[separation], "108.0");
  EXPECT_EQ(engine.ChangedFlags[6], 0);
  EXPECT_FALSE(StoreCamSpec(engine, advance, "2.0 Advance", true));
  EXPECT_EQ(engine.ChangedFlags[6], 0);
  EXPECT_TRUE(StoreCamSpec(engine, advance, "2 Advance", true));
  EXPECT_EQ(engine.ChangedFlags[6], 1);
  EXPECT_EQ(engine.ChangedFlags[0], 1);
  engine.ChangedFlags.fill(0);
  EXPECT_TRUE(StoreCamSpec(engine, separation, "110"));
  EXPECT_EQ(engine.ChangedFlags[6], 1);
}

// A program folder with the shipped cam files and a few made for the pick.
class CamPick : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(home.path() / "CAMFILES");
    for (const char* name : {"SB224INT.CAM", "SB224INT.OPN", "SB224INT.CLS"}) {
      fs::copy_file(ShippedDataDir() / "CAMFILES" / name, home.path() / "CAMFILES" / name);
    }
    fs::copy_file(ShippedDataDir() / "CAMFILES/SB224INT.CAM", home.path() / "ELSE.CAM");
    fs::copy_file(fs::path(VELMORA_FIXTURE_DIR) / "camfiles/MEASURED.LW",
                  home.path() / "MEASURED.LW");
    home.Write("LONE.OPN", "0.3000\r\n0.2000\r\n");
    home.Write("RAMP.RMP", "0.3000\r\n0.2000\r\n");
    home.Write("PAIR.OPN", "0.3000\r\n0.2000\r\n");
    home.Write("PAIR.CLS", "0.3100\r\n0.2000\r\n");
    home.Write("NOTES.TXT", "hello\r\n");
  }
  std::string In(const std::string& name) const { return (home.path() / name).string(); }

  TempFolder home;
  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
};

TEST_F(CamPick, InsideCamFilesTheNameAloneElsewhereTheFullPath) {
  prompter.files = {In("CAMFILES/SB224INT.CAM")};
  EXPECT_EQ(PickCamFile(false, "", home.path()), "SB224INT.CAM");
  ASSERT_EQ(prompter.fileRequests.size(), 1u);
  const FileRequest& request = prompter.fileRequests[0];
  EXPECT_EQ(request.title, "Pick Intake Cam File");
  EXPECT_EQ(fs::path(request.folder), home.Resolve("CAMFILES"));
  EXPECT_EQ(request.filter,
            "Typical Tappetron (*.c*)|*.c*;*.C*|Typical CompCam (*.DAT)|*.DAT;*.dat|All Files "
            "(*.*)|*.*");

  // Through another spelling of the same folder.
  prompter.files = {In("CAMFILES/../CAMFILES/SB224INT.OPN")};
  EXPECT_EQ(PickCamFile(true, "SB224INT.CAM", home.path()), "SB224INT.OPN");
  EXPECT_EQ(prompter.fileRequests[1].title, "Pick Exhaust Cam File");

  prompter.files = {In("ELSE.CAM")};
  EXPECT_EQ(PickCamFile(false, In("ELSE.CAM"), home.path()), In("ELSE.CAM"));
  // The dialog started in the folder of the full path the box held.
  EXPECT_EQ(prompter.fileRequests[2].folder, home.path().string());
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CamPick, UnusableKindsGiveTheirMessageAndTheDialogAgain) {
  const struct {
    const char* name;
    const char* words;
  } cases[] = {
      {"MEASURED.LW", "Is a Lobewise file"},
      {"NOTES.TXT", "Is not a recognized cam file type"},
      {"PAIR.OPN", "is not within .001'' of the Max tappet lift"},
      {"RAMP.RMP", "Does not have a matching file for the other ramp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prompter.shown.clear();
    prompter.fileRequests.clear();
    prompter.files = {In(c.name), In("CAMFILES/SB224INT.CAM")};
    EXPECT_EQ(PickCamFile(false, "", home.path()), "SB224INT.CAM");
    EXPECT_EQ(prompter.fileRequests.size(), 2u);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text.rfind("The file you chose:\r\r" + In(c.name) + "\r\r", 0), 0u);
    EXPECT_NE(prompter.shown[0].text.find(c.words), std::string::npos);
  }
}

TEST_F(CamPick, APipeIsRefusedWithoutReadingIt) {
  // Counting the lines of a pipe would wait for a writer forever.
  ASSERT_EQ(mkfifo(In("PIPE.CAM").c_str(), 0600), 0);
  prompter.files = {In("PIPE.CAM"), std::nullopt};
  EXPECT_FALSE(PickCamFile(false, "", home.path()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("Is not a recognized cam file type"), std::string::npos);
}

TEST_F(CamPick, CancelOrAMissingFileEndsThePick) {
  prompter.files = {std::nullopt};
  EXPECT_FALSE(PickCamFile(false, "SB224INT.CAM", home.path()));
  prompter.files = {In("GONE.CAM")};
  EXPECT_FALSE(PickCamFile(false, "SB224INT.CAM", home.path()));
  // So does a ramp file whose partner is not there.
  prompter.files = {In("LONE.OPN")};
  EXPECT_FALSE(PickCamFile(false, "SB224INT.CAM", home.path()));
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].title, "Cam File Not Found");
  EXPECT_EQ(prompter.shown[1].title, "Cam File Not Found");
  EXPECT_EQ(prompter.fileRequests.size(), 3u);
}

TEST_F(CamPick, ABlankNameOrAFolderNamesNoFileTheEditorCouldRead) {
  EXPECT_FALSE(CamFileNameUsable("", home.path()));
  EXPECT_FALSE(CamFileNameUsable("   ", home.path()));
  EXPECT_FALSE(CamFileNameUsable("../ELSE.CAM", home.path()));
  EXPECT_TRUE(CamFileNameUsable("SB224INT.CAM", home.path()));
  // A missing file still has its place: the run tells it is not found.
  EXPECT_TRUE(CamFileNameUsable("GONE.CAM", home.path()));
  EXPECT_TRUE(CamFileNameUsable(In("ELSE.CAM"), home.path()));
  // A folder that is not there is no place a file could be read from: the
  // run would say "Problem with Cam File" of it.
  EXPECT_FALSE(CamFileNameUsable("NO FOLDER\\GONE.CAM", home.path()));
  EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
}  // namespace vm
