/*
 * Builds small binary cam profiles in memory, writes them to a temporary folder and reads one lobe
 * back as 361 lifts, one per degree. The version letter sets the header length and record size, so
 * the reader has to work out where the lift blocks start; a record's direction of 1 marks the
 * intake lobe and -1 the exhaust. Damage is made by cutting or patching a whole file and must come
 * back as a fault.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "filelib/cam_binary_file.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;
using testing::TempFolder;

// A binary profile of version `v` with records listing the lobe directions
// and one block per record whose lifts are block number + degree / 1000.
std::string Binary(int v, std::vector<int16_t> directions, int scanCount = -1) {
  std::string b = "C2Data0";
  b += static_cast<char>('@' + v);
  b.resize(1858, '\0');
  if (v >= 3) b.resize(b.size() + 16, ' ');
  if (v >= 5) b.resize(b.size() + 32, ' ');
  auto put16 = [&b](int16_t x) { b.append(reinterpret_cast<const char*>(&x), 2); };
  auto putf = [&b](float x) { b.append(reinterpret_cast<const char*>(&x), 4); };
  const int16_t m = static_cast<int16_t>(directions.size());
  // Below zero, scanCount means as many scanned as there are records; a smaller count leaves the
  // last records unscanned.
  put16(scanCount < 0 ? m : static_cast<int16_t>(scanCount));
  put16(m);
  for (int16_t i = 0; i < m; ++i) {
    put16(i);
    put16(directions[i]);
    for (int f = 0; f < 4; ++f) putf(0);
    for (int f = 0; f < 3; ++f) put16(0);
    if (v >= 4) putf(0);
  }
  // The lifts wanted end at degree 360. The 9.0 after them fills the block up to its 720 values.
  for (int j = 0; j < m; ++j)
    for (int i = 0; i < 720; ++i) putf(i <= 360 ? j + i / 1000.0f : 9.0f);
  return b;
}

TEST(CamBinaryFile, VersionsFindTheirBlocks) {
  TempFolder dir;
  // Indexed by version, so entries 0 and 2 just fill the gaps.
  const std::size_t headers[] = {1858, 1858, 1858, 1874, 1874, 1906};
  for (int v : {1, 3, 4, 5}) {
    std::string bytes = Binary(v, {0, -1, 1});
    const std::size_t record = v >= 4 ? 30 : 26;
    ASSERT_EQ(bytes.size(), headers[v] + 4 + 3 * record + 3 * 2880) << v;
    fs::path path = dir.Write("B" + std::to_string(v) + ".C2D", bytes);
    std::array<double, 361> intake{}, exhaust{};
    ASSERT_EQ(ReadBinaryCamFile(path, intake, 0), CamFileFault::None) << v;
    ASSERT_EQ(ReadBinaryCamFile(path, exhaust, 1), CamFileFault::None) << v;
    EXPECT_NEAR(intake[0], 2, 1e-6) << v;  // the third record is the intake lobe
    EXPECT_NEAR(intake[360], 2.36, 1e-6) << v;
    EXPECT_NEAR(exhaust[10], 1.01, 1e-6) << v;
  }
}

TEST(CamBinaryFile, LiftsOutsideTheRangeReadAsZero) {
  TempFolder dir;
  std::string bytes = Binary(4, {1});
  // Version 4: 1874 header bytes, two 2-byte counts and one 30-byte record come before the lifts.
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

TEST(CamBinaryFile, DamagedFilesAreRefused) {
  TempFolder dir;
  std::array<double, 361> lifts{};
  auto read = [&](const std::string& bytes, int16_t side) {
    return ReadBinaryCamFile(dir.Write("D.C2D", bytes), lifts, side);
  };
  EXPECT_EQ(read(Binary(4, {1}), 1), CamFileFault::NoLobe);
  EXPECT_EQ(read(Binary(4, {1, -1}, 1), 1), CamFileFault::NoLobe);  // only one scanned
  EXPECT_EQ(read(Binary(4, {1}).substr(0, 1878 + 30 + 1000), 0), CamFileFault::Short);
  EXPECT_EQ(read(Binary(4, {1}).substr(0, 1500), 0), CamFileFault::Short);
  std::string huge = Binary(4, {1});
  int16_t count = 30000;
  // 30000 records would need 900000 bytes in a file of 4788, so the count has to be checked
  // against the size.
  std::memcpy(&huge[1874 + 2], &count, 2);
  EXPECT_EQ(read(huge, 0), CamFileFault::Short);
  std::string negative = Binary(4, {1});
  count = -3;
  std::memcpy(&negative[1874], &count, 2);
  EXPECT_EQ(read(negative, 0), CamFileFault::Short);
}

}  // namespace
}  // namespace vm
