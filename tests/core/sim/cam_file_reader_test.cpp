/*
 * Feeds the cam file readers small generated files with known lifts, then the shipped cam files,
 * and checks the lift at each cam degree and the valve events worked out from it. The text cases
 * write their lines directly, while the binary ones share a builder that lays out the bytes by
 * version. The format is either named outright or found by detection, and side 0 asks for the
 * intake lobe, side 1 for the exhaust. The lower readers answer with a fault code; the full read
 * answers through a status and messages to the prompter put in place before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/scripted_prompter.h"
#include "sim/models/cam_file_reader.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;
using testing::ShippedDataDir;
using testing::TempFolder;

// Names the format without looking at a file, so a reader can be tested apart from detection. The
// other fields stay at their defaults, which is not enough for a ramp pair: that needs the folder,
// base name and extension as well.
CamFileDetection Kind(const std::string& kind) {
  CamFileDetection d;
  d.Kind = kind;
  return d;
}

CamFileDetection Detected(const fs::path& path) {
  int16_t status = 0;
  return DetectCamFileKind(kCamDetectRun, path, status);
}

// Writes one value per line, both ends included. std::to_string gives six decimals, so 1 at the
// default scale becomes "0.001000".
std::string Values(int from, int to, double scale = 0.001) {
  std::string text;
  for (int i = from; i <= to; ++i) text += std::to_string(i * scale) + "\r\n";
  return text;
}

TEST(CamFileReader, MillimetrePairsAreConvertedAndEachSideTakesItsOwn) {
  TempFolder dir;
  std::string text = "\"C1\" FIL,x\r\n2.54,5.08\r\n";
  // One header line and the pair for degree 1 are already there; these fill degrees 2 to 360.
  for (int k = 2; k <= 360; ++k) text += "0,0\r\n";
  fs::path path = dir.Write("M.TXT", text), at;
  CamDegreeLifts intake{}, exhaust{};
  ASSERT_EQ(ReadCamFileLifts(0, path, Kind("DD"), intake, at), CamFileFault::None);
  ASSERT_EQ(ReadCamFileLifts(1, path, Kind("DD"), exhaust, at), CamFileFault::None);
  // The first column is the intake and the second the exhaust: 2.54 / 25.4 = 0.1 and 5.08 / 25.4 =
  // 0.2.
  EXPECT_DOUBLE_EQ(intake[1], 0.1);
  EXPECT_DOUBLE_EQ(exhaust[1], 0.2);
}

TEST(CamFileReader, InchPairsSkipTheirHeader) {
  TempFolder dir;
  // Four header lines come first. Three of them start with a number, so one taken for data would
  // shift the lifts and degree 1 would no longer read 0.001.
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
  // Closing values start at 1000, so each lift tells which file it came from. The two names differ
  // in case, and the partner must still be found.
  fs::path cls = dir.Write("r.cls", Values(1000, 1069, 1));
  fs::path opn = dir.path() / "R.OPN";
  // Choosing either file of the pair must give the same lobe.
  for (const fs::path& chosen : {opn, cls}) {
    CamFileDetection pair = Kind("A");
    pair.Folder = dir.path();
    pair.BaseName = chosen.stem().string();
    pair.Extension = chosen.extension().string().substr(1);
    CamDegreeLifts lifts{};
    fs::path at;
    ASSERT_EQ(ReadCamFileLifts(0, chosen, pair, lifts, at), CamFileFault::None) << chosen;
    // The opening file runs outward from the nose, so its value k lands on degree 59 - k: value 58
    // on degree 1 and value 1 on degree 58. Closing value k lands on degree 59 + k, the last one,
    // k = 69, on 128, and the degrees after it are 0.
    EXPECT_EQ(lifts[1], 58);
    EXPECT_EQ(lifts[58], 1);
    EXPECT_EQ(lifts[59], 1000);  // the nose, from the closing file
    EXPECT_EQ(lifts[60], 1001);
    EXPECT_EQ(lifts[128], 1069);
    EXPECT_EQ(lifts[129], 0);
    EXPECT_EQ(lifts[360], 0);
  }
}

TEST(CamFileReader, OpeningFileWithOnlyTheNoseIsRefused) {
  TempFolder dir;
  // A single value is the nose alone, which leaves no opening ramp to map.
  fs::path opn = dir.Write("N.OPN", ".3\r\n");
  dir.Write("N.CLS", ".3\r\n.2\r\n");
  CamDegreeLifts lifts{};
  fs::path at;
  EXPECT_EQ(ReadCamFileLifts(0, opn, Detected(opn), lifts, at), CamFileFault::Short);
}

// A binary profile of version `v` with records listing the lobe directions
// and one block per record whose lifts are block number + degree / 1000.
std::string Binary(int v, std::vector<int16_t> directions, int scanCount = -1) {
  // The version is a letter after the fixed text, 'A' for 1 up to 'E' for 5. The header is padded
  // to 1858 bytes, with 16 more from version 3 and another 32 from version 5.
  std::string b = "C2Data0";
  b += static_cast<char>('@' + v);
  b.resize(1858, '\0');
  if (v >= 3) b.resize(b.size() + 16, ' ');
  if (v >= 5) b.resize(b.size() + 32, ' ');
  auto put16 = [&b](int16_t x) { b.append(reinterpret_cast<const char*>(&x), 2); };
  auto putf = [&b](float x) { b.append(reinterpret_cast<const char*>(&x), 4); };
  const int16_t m = static_cast<int16_t>(directions.size());
  // The scanned count precedes the record count and equals it unless a test passes its own.
  put16(scanCount < 0 ? m : static_cast<int16_t>(scanCount));
  put16(m);
  for (int16_t i = 0; i < m; ++i) {
    put16(i);
    put16(directions[i]);
    for (int f = 0; f < 4; ++f) putf(0);
    for (int f = 0; f < 3; ++f) put16(0);
    if (v >= 4) putf(0);
  }
  // Each block holds 720 floats, 2880 bytes. Entries past 360 are 9, a value no expected lift has,
  // so reading too far would show.
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < 720; ++i) putf(i <= 360 ? j + i / 1000.0f : 9.0f);
  return b;
}

TEST(CamFileReader, BinaryVersionsFindTheirBlocks) {
  TempFolder dir;
  const std::size_t headers[] = {1858, 1858, 1858, 1874, 1874, 1906};
  for (int v : {1, 3, 4, 5}) {
    std::string bytes = Binary(v, {0, -1, 1});
    const std::size_t record = v >= 4 ? 30 : 26;
    // Version 5 with three records: 1906 + 4 + 3 * 30 + 3 * 2880 = 10640 bytes. Checking this
    // first keeps a slip in the builder from looking like a reader fault.
    ASSERT_EQ(bytes.size(), headers[v] + 4 + 3 * record + 3 * 2880) << v;
    fs::path path = dir.Write("B" + std::to_string(v) + ".C2D", bytes);
    std::array<double, 361> intake{}, exhaust{};
    ASSERT_EQ(ReadBinaryCamFile(path, intake, 0), CamFileFault::None) << v;
    ASSERT_EQ(ReadBinaryCamFile(path, exhaust, 1), CamFileFault::None) << v;
    // Direction 1 marks the intake and -1 the exhaust, so side 0 must pass over two blocks and
    // side 1 over one.
    EXPECT_NEAR(intake[0], 2, 1e-6) << v;  // the third record is the intake lobe
    EXPECT_NEAR(intake[360], 2.36, 1e-6) << v;
    EXPECT_NEAR(exhaust[10], 1.01, 1e-6) << v;
  }
}

TEST(CamFileReader, BinaryLiftsOutsideTheRangeReadAsZero) {
  TempFolder dir;
  std::string bytes = Binary(4, {1});
  // A version 4 header of 1874 bytes, two counts of 2 bytes each and one record of 30 lead up to
  // the first lift.
  const std::size_t block = 1878 + 30;
  float high = 3.2f, low = -0.01f;
  std::memcpy(&bytes[block + 4 * 5], &high, 4);
  std::memcpy(&bytes[block + 4 * 6], &low, 4);
  std::array<double, 361> lifts{};
  ASSERT_EQ(ReadBinaryCamFile(dir.Write("X.C2D", bytes), lifts, 0), CamFileFault::None);
  EXPECT_EQ(lifts[5], 0);
  EXPECT_EQ(lifts[6], 0);
  EXPECT_NEAR(lifts[7], 0.007, 1e-6);
}

TEST(CamFileReader, DamagedBinaryFilesAreRefused) {
  TempFolder dir;
  std::array<double, 361> lifts{};
  auto read = [&](const std::string& bytes, int16_t side) {
    return ReadBinaryCamFile(dir.Write("D.C2D", bytes), lifts, side);
  };
  EXPECT_EQ(read(Binary(4, {1}), 1), CamFileFault::NoLobe);
  EXPECT_EQ(read(Binary(4, {1, -1}, 1), 1), CamFileFault::NoLobe);  // only one scanned
  // 1000 bytes hold only 250 lifts, fewer than the 361 wanted.
  EXPECT_EQ(read(Binary(4, {1}).substr(0, 1878 + 30 + 1000), 0), CamFileFault::Short);
  EXPECT_EQ(read(Binary(4, {1}).substr(0, 1500), 0), CamFileFault::Short);
  std::string huge = Binary(4, {1});
  int16_t count = 30000;
  // The record count sits 2 bytes after the scanned count. 30000 records of 30 bytes would need
  // 900000 bytes, far more than the file has.
  std::memcpy(&huge[1874 + 2], &count, 2);
  EXPECT_EQ(read(huge, 0), CamFileFault::Short);
  std::string negative = Binary(4, {1});
  count = -3;
  std::memcpy(&negative[1874], &count, 2);
  EXPECT_EQ(read(negative, 0), CamFileFault::Short);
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
  // rfind from position 0 finds the text only at the very start, so this is a prefix check.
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
    EXPECT_NEAR(180 + events.Open050Angle + events.Close050Angle, c.duration050, 2) << c.name;
    // The events are centred on the lobe centre; an exhaust peak is counted
    // one cam degree later, which opens it two crank degrees earlier.
    const double open050 = c.duration050 / 2 - centre + (c.side == 1 ? 2 : 0);
    // For a 224 degree intake this is 112 - 106 = 6 before TDC; for a 234 degree exhaust it is 117
    // - 116 + 2 = 3 before BDC.
    EXPECT_NEAR(events.Open050Angle, open050, 1.5) << c.name;
    EXPECT_EQ(events.ValveClosingAngle, events.ValveOpeningAngle + events.ValveOpenDuration);
    const int base = c.side == 0 ? 360 : 180;
    // The middle of the open period must fall near the lobe centre: 360 + 106 = 466 for the
    // intake, 180 + 116 = 296 for the exhaust.
    EXPECT_NEAR(events.ValveOpeningAngle + events.ValveOpenDuration / 2.0, base + centre, 2)
        << c.name;
  }
}

}  // namespace
}  // namespace vm
