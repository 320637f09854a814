// The shipped spec help files: every menu has a record for each spec its
// editor, the input check and the chain settings look up, with limits that
// can be met, and the millimetre files match their inch twins.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/spec_help_file.h"
#include "platform/program_folder.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// Menus with a help file and how many specs their windows read.
const std::vector<std::pair<int, int>> kMenuSpecCounts = {
    {1, 13}, {2, 16}, {3, 15}, {4, 13}, {5, 12}, {6, 29}, {8, 14},
    {9, 10}, {10, 12}, {11, 17}, {12, 16}, {13, 10}, {14, 9}, {15, 8}};

class ShippedHelpFiles : public ::testing::Test {
 protected:
  static std::vector<SpecHelp> Read(int menu, bool metric) {
    auto specs = ReadSpecHelpFile(menu, metric, testing::ShippedDataDir());
    return specs ? *specs : std::vector<SpecHelp>{};
  }
};

TEST_F(ShippedHelpFiles, EveryMenuHasARecordForEachSpecOfItsWindow) {
  for (auto [menu, count] : kMenuSpecCounts) {
    for (bool metric : {false, true}) {
      if (metric && !MenuHasMetricHelp(menu)) continue;
      SCOPED_TRACE(SpecHelpFileName(menu, metric));
      auto specs = Read(menu, metric);
      EXPECT_GE(static_cast<int>(specs.size()), count);
      for (std::size_t i = 0; i < specs.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i) + " " + specs[i].caption);
        EXPECT_FALSE(specs[i].caption.empty());
        EXPECT_FALSE(specs[i].help.empty());
        EXPECT_GT(specs[i].max, specs[i].min);
        // A whole-number spec rounds what is typed, so its minimum must be whole too.
        if (specs[i].wholeNumbers) {
          EXPECT_EQ(specs[i].min, std::round(specs[i].min));
        }
      }
    }
  }
}

TEST_F(ShippedHelpFiles, FilesHoldWholeRecordsOfPlainTextWithWindowsLineEnds) {
  for (auto [menu, count] : kMenuSpecCounts) {
    for (bool metric : {false, true}) {
      if (metric && !MenuHasMetricHelp(menu)) continue;
      SCOPED_TRACE(SpecHelpFileName(menu, metric));
      std::ifstream in(ResolvePath(SpecHelpFileName(menu, metric), testing::ShippedDataDir()),
                       std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      ASSERT_FALSE(bytes.empty());
      std::size_t lines = 0;
      for (std::size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
          ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
          ++lines;
        } else if (c != '\r') {
          ASSERT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << i;
        }
      }
      EXPECT_EQ(bytes.back(), '\n');
      // Caption, help and one line of limits per record, nothing left over.
      EXPECT_EQ(lines, 3 * Read(menu, metric).size());
    }
  }
}

TEST_F(ShippedHelpFiles, MillimetreFilesMatchTheirInchTwins) {
  for (auto [menu, count] : kMenuSpecCounts) {
    if (!MenuHasMetricHelp(menu)) continue;
    SCOPED_TRACE(menu);
    auto inch = Read(menu, false);
    auto mm = Read(menu, true);
    ASSERT_EQ(inch.size(), mm.size());
    for (std::size_t i = 0; i < inch.size(); ++i) {
      SCOPED_TRACE(inch[i].caption);
      EXPECT_EQ(inch[i].wholeNumbers, mm[i].wholeNumbers);
      EXPECT_EQ(inch[i].caption.find("mm"), std::string::npos);
      for (const char* unit : {", in", ", sq in", ", cu in"}) {
        const std::string& c = mm[i].caption;
        EXPECT_FALSE(c.size() >= std::string(unit).size() &&
                     c.compare(c.size() - std::string(unit).size(), std::string::npos, unit) == 0)
            << "millimetre caption with an inch unit: " << c;
      }
    }
  }
}

// Limits that other parts of the program rely on.
TEST_F(ShippedHelpFiles, LimitsTheRunChecksAndTheCamEditorRelyOn) {
  auto cam = Read(6, false);
  ASSERT_GE(cam.size(), 29u);
  // The chain check compares a chained cam advance with these.
  EXPECT_EQ(cam[26].max, 10);
  EXPECT_EQ(cam[26].min, -10);
  // Cam file names are range-checked by their leading number, 0 for most names.
  for (int item : {12, 25}) {
    EXPECT_LT(cam[item].min, 0);
    EXPECT_GT(cam[item].max, 1e6);
  }

  auto conditions = Read(12, false);
  ASSERT_GE(conditions.size(), 16u);
  const SpecHelp& points = conditions[10];  // number of RPM points: the results hold 20
  EXPECT_TRUE(points.wholeNumbers);
  EXPECT_FLOAT_EQ(points.max, 20.001f);
  EXPECT_EQ(points.min, 1);
  const SpecHelp& start = conditions[9];
  EXPECT_GT(start.min, 0);
  EXPECT_EQ(conditions[11].min, 0);  // the step may be 0 for a single point
}

TEST_F(ShippedHelpFiles, EveryChainEntryHasItsRecordInBothUnits) {
  std::ifstream in(ResolvePath("CALC\\chain.spc", testing::ShippedDataDir()), std::ios::binary);
  ASSERT_TRUE(in);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  int last = std::stoi(line);
  int entries = 0;
  while (std::getline(in, line) && entries <= last) {
    ++entries;
    auto open = line.find('(');
    ASSERT_NE(open, std::string::npos) << line;
    std::istringstream numbers(line.substr(open + 1));
    int section = 0, item = -1;
    ASSERT_TRUE(numbers >> section >> item) << line;
    for (bool metric : {false, true}) {
      SCOPED_TRACE(line + (metric ? " (mm)" : ""));
      auto specs = Read(section, metric);
      ASSERT_GT(static_cast<int>(specs.size()), item);
      EXPECT_GT(specs[item].max, specs[item].min);
    }
  }
  EXPECT_EQ(entries, last + 1);
}

}  // namespace
}  // namespace vm
