// The cam editor's preview of the durations at .200 in of tappet lift.
#include "editors/cam_duration_preview.h"

#include <gtest/gtest.h>

#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using namespace cam_item;

// A street cam: 224/234 at .050 on a 110 separation, .32/.33 lobe lift.
CamBoxes StreetCam(const char* intakeLift = ".32", const char* exhaustLift = ".33") {
  CamBoxes b;
  b[Centerline] = "106";
  b[Duration] = "224";
  b[LobeLift] = intakeLift;
  b[RockerRatio] = "1.5";
  b[Exhaust + Centerline] = "114";
  b[Exhaust + Duration] = "234";
  b[Exhaust + LobeLift] = exhaustLift;
  b[Exhaust + RockerRatio] = "1.5";
  // Passing false derives the event points from the durations and centerlines, so these must be
  // filled first. The intake opens at 224 / 2 - 106 = 6 and closes at 224 / 2 + 106 - 180 = 38;
  // the exhaust opens at 51 and closes at 3.
  ConvertCamTiming(b, false);
  return b;
}

TEST(CamDurationPreview, GeneratedLobesShowTheirDurations) {
  const CamPreviewLabels labels = CamDurationPreview(StreetCam(), {}, Preferences{}, {});
  EXPECT_FALSE(labels.failed);
  const double intake = std::stod(labels.intake);
  const double exhaust = std::stod(labels.exhaust);
  EXPECT_GT(intake, 100);
  EXPECT_LT(intake, 224);
  EXPECT_GT(exhaust, intake);
  // The point must be the last character but one, which means exactly one decimal.
  EXPECT_EQ(labels.intake.find('.'), labels.intake.size() - 2);
}

TEST(CamDurationPreview, MillimetreLiftsReachTheSetUpInInches) {
  Preferences mm;
  mm.Prefs[kPrefMetricUnits] = 1;
  const CamPreviewLabels inch = CamDurationPreview(StreetCam(".5", ".5"), {}, Preferences{}, {});
  const CamPreviewLabels metric = CamDurationPreview(StreetCam("12.7", "12.7"), {}, mm, {});
  // 12.7 mm is .5 in, so both calls must build the same lobes. The labels are compared as text,
  // and a lift taken as 12.7 in would not match.
  EXPECT_EQ(metric.intake, inch.intake);
  EXPECT_EQ(metric.exhaust, inch.exhaust);
}

TEST(CamDurationPreview, ALobeUnderPoint201ShowsZero) {
  const CamPreviewLabels labels = CamDurationPreview(StreetCam(".2", ".33"), {}, Preferences{}, {});
  EXPECT_EQ(labels.intake, ".0");
  EXPECT_NE(labels.exhaust, ".0");
}

TEST(CamDurationPreview, ALobeFromACamFileShowsNothingAndAMissingFileEmptiesBoth) {
  testing::TempFolder home;
  fs::create_directories(home.path() / "CAMFILES");
  fs::copy_file(testing::ShippedDataDir() / "CAMFILES/SB224INT.CAM",
                home.path() / "CAMFILES/SB224INT.CAM");
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  CamBoxes boxes = StreetCam();
  // The box spells the name in lower case while the copy on disk is in upper case, so the lookup
  // has to ignore case.
  boxes[CamFile] = "sb224int.cam";
  CamPreviewChoices choices;
  // Index 0 is the intake and index 1 the exhaust.
  choices.useCamFile = {true, false};
  CamPreviewLabels labels = CamDurationPreview(boxes, choices, Preferences{}, home.path());
  EXPECT_FALSE(labels.failed);
  EXPECT_EQ(labels.intake, "");
  EXPECT_NE(labels.exhaust, "");

  // The exhaust still comes from its numbers here, yet its label empties too: one unreadable cam
  // file fails the whole preview.
  boxes[CamFile] = "GONE.CAM";
  labels = CamDurationPreview(boxes, choices, Preferences{}, home.path());
  EXPECT_TRUE(labels.failed);
  EXPECT_EQ(labels.intake, "");
  EXPECT_EQ(labels.exhaust, "");
  // Unticked again, both show values: no status is left over.
  choices.useCamFile = {false, false};
  labels = CamDurationPreview(boxes, choices, Preferences{}, home.path());
  EXPECT_FALSE(labels.failed);
  EXPECT_NE(labels.intake, "");
  EXPECT_NE(labels.exhaust, "");
}

}  // namespace
}  // namespace vm
