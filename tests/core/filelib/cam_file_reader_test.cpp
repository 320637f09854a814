/*
 * Feeds cam files of several layouts to the reader and checks the lifts per cam degree, then runs
 * shipped files through to valve events. ReadCamFileLifts fills lifts checked from index 1 to 360
 * and returns a fault; ReadCamFile goes on to the lift table and events, and reports a short file
 * as a message with status -20. Both take a detection, made by hand to test one layout alone or by
 * DetectCamFileKind for the whole path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/scripted_prompter.h"
#include "filelib/cam_file_reader.h"
#include "sim/models/valves/cam_lobe_table.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;
using testing::ShippedDataDir;
using testing::TempFolder;

// Sets the kind alone; the ramp pair test also fills in folder, base name and extension, which
// name the two files.
CamFileDetection Kind(const std::string& kind) {
  CamFileDetection d;
  d.Kind = kind;
  return d;
}

CamFileDetection Detected(const fs::path& path) {
  int16_t status = 0;
  return DetectCamFileKind(kCamDetectRun, path, status);
}

std::string Values(int from, int to, double scale = 0.001) {
  std::string text;
  for (int i = from; i <= to; ++i) text += std::to_string(i * scale) + "\r\n";
  return text;
}

TEST(CamFileReader, MillimetrePairsAreConvertedAndEachSideTakesItsOwn) {
  TempFolder dir;
  // 2.54 and 5.08 mm are 0.1 and 0.2 in; side 0 takes the first column and side 1 the second.
  std::string text = "\"C1\" FIL,x\r\n2.54,5.08\r\n";
  for (int k = 2; k <= 360; ++k) text += "0,0\r\n";
  fs::path path = dir.Write("M.TXT", text), at;
  CamDegreeLifts intake{}, exhaust{};
  ASSERT_EQ(ReadCamFileLifts(0, path, Kind("DD"), intake, at), CamFileFault::None);
  ASSERT_EQ(ReadCamFileLifts(1, path, Kind("DD"), exhaust, at), CamFileFault::None);
  EXPECT_DOUBLE_EQ(intake[1], 0.1);
  EXPECT_DOUBLE_EQ(exhaust[1], 0.2);
}

TEST(CamFileReader, InchPairsSkipTheirHeader) {
  TempFolder dir;
  // Four header lines come before the first pair. The constant second column would show if side 0
  // read the wrong one.
  std::string text = "1.006,a,b,c\r\n1,2,3,4,5,6,7\r\n1,2,3,4,5,6\r\n\"name\"\r\n";
  for (int k = 1; k <= 360; ++k) text += std::to_string(k / 1000.0) + ",.5\r\n";
  fs::path path = dir.Write("D.TXT", text), at;
  CamDegreeLifts lifts{};
  ASSERT_EQ(ReadCamFileLifts(0, path, Kind("D"), lifts, at), CamFileFault::None);
  EXPECT_DOUBLE_EQ(lifts[1], 0.001);
  EXPECT_DOUBLE_EQ(lifts[360], 0.36);
}

TEST(CamFileReader, RampPairMapsOntoCamDegrees) {
  TempFolder dir;
  // Opening values 0..59 and closing values 0..69, each value its index.
  dir.Write("R.OPN", Values(0, 59, 1));
  fs::path cls = dir.Write("r.cls", Values(1000, 1069, 1));
  fs::path opn = dir.path() / "R.OPN";
  for (const fs::path& chosen : {opn, cls}) {
    CamFileDetection pair = Kind("A");
    pair.Folder = dir.path();
    pair.BaseName = chosen.stem().string();
    pair.Extension = chosen.extension().string().substr(1);
    CamDegreeLifts lifts{};
    fs::path at;
    ASSERT_EQ(ReadCamFileLifts(0, chosen, pair, lifts, at), CamFileFault::None) << chosen;
    // The opening file starts at the nose and is laid down backwards, so lifts[k] is value 59 - k.
    // Its own nose is left out in favour of the closing file's.
    EXPECT_EQ(lifts[1], 58);
    EXPECT_EQ(lifts[58], 1);
    EXPECT_EQ(lifts[59], 1000);  // the nose, from the closing file
    EXPECT_EQ(lifts[60], 1001);
    // Closing value i lands on degree 59 + i, so the last, 69, reaches 128 and the degrees after
    // it are zero.
    EXPECT_EQ(lifts[128], 1069);
    EXPECT_EQ(lifts[129], 0);
    EXPECT_EQ(lifts[360], 0);
  }
}

TEST(CamFileReader, OpeningFileWithOnlyTheNoseIsRefused) {
  TempFolder dir;
  // With the nose taken from the closing file, a single opening value leaves no opening ramp at
  // all.
  fs::path opn = dir.Write("N.OPN", ".3\r\n");
  dir.Write("N.CLS", ".3\r\n.2\r\n");
  CamDegreeLifts lifts{};
  fs::path at;
  EXPECT_EQ(ReadCamFileLifts(0, opn, Detected(opn), lifts, at), CamFileFault::Short);
}

TEST(CamFileReader, ShortFileStopsTheRunWithOneMessage) {
  TempFolder dir;
  fs::path path = dir.Write("SHORT.TXT", Values(1, 300));
  ScriptedPrompter prompter;
  ScopedPrompter scope(prompter);
  LiftTable table{};
  CamFileEvents events;
  int16_t status = 0;
  ReadCamFile(0, path, 1.5, 106, 0.006, table, 2, Kind(""), 0, events, status);
  EXPECT_EQ(status, -20);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.rfind("Err = 62\r\r", 0), 0u);
  EXPECT_NE(prompter.shown[0].text.find(path.string()), std::string::npos);
}

TEST(CamFileReader, ShippedFilesOfEveryKindGiveTheSameLobe) {
  const fs::path dir = ShippedDataDir() / "CAMFILES";
  const struct {
    const char* name;
    int16_t side;
    double lobeLift;
    double duration050;
  } cases[] = {
      {"SB224INT.CLS", 0, 0.300, 224}, {"SB224-234.DAT", 0, 0.300, 224},
      {"SB224-234.MM", 0, 0.300, 224}, {"SB224-234.C2D", 0, 0.300, 224},
      {"SB224-234.DAT", 1, 0.310, 234}, {"SB224-234.C2D", 1, 0.310, 234},
      {"SB234EXH.TXT", 1, 0.310, 234}, {"SB234EXH.LFT", 1, 0.310, 234},
  };
  for (const auto& c : cases) {
    ScriptedPrompter prompter;
    ScopedPrompter scope(prompter);
    LiftTable table{};
    CamFileEvents events;
    int16_t status = 0;
    // Lobe centre 106 after TDC (intake) or 116 after BDC (exhaust).
    const double centre = c.side == 0 ? 106 : 116;
    ReadCamFile(c.side, dir / c.name, 1.5, centre, 0.006, table, 2, Detected(dir / c.name), 0,
                events, status);
    EXPECT_EQ(status, 0) << c.name;
    EXPECT_TRUE(prompter.shown.empty()) << c.name;
    EXPECT_NEAR(events.LobeLift, c.lobeLift, 0.0003) << c.name;
    // Opening is counted before one dead centre and closing after the next, 180 degrees on. For
    // 224 about a centre of 106 that is 6 before and 38 after.
    EXPECT_NEAR(180 + events.Open050Angle + events.Close050Angle, c.duration050, 2) << c.name;
    // The events are centred on the lobe centre; an exhaust peak is counted
    // one cam degree later, which opens it two crank degrees earlier.
    const double open050 = c.duration050 / 2 - centre + (c.side == 1 ? 2 : 0);
    EXPECT_NEAR(events.Open050Angle, open050, 1.5) << c.name;
    EXPECT_EQ(events.ValveClosingAngle, events.ValveOpeningAngle + events.ValveOpenDuration);
    // The intake lobe centre lies at 360 + 106 = 466 crank degrees and the exhaust's at 180 + 116
    // = 296.
    const int base = c.side == 0 ? 360 : 180;
    EXPECT_NEAR(events.ValveOpeningAngle + events.ValveOpenDuration / 2.0, base + centre, 2)
        << c.name;
  }
}

}  // namespace
}  // namespace vm
