/*
 * Exercises the lookup that turns compressor speed and flow into a pressure ratio and an
 * efficiency by interpolating in a map file. The tests load the shipped map into a table of their
 * own and compare the lookup's answers with its cells. A lookup names the map by path, takes the
 * program folder to search and shares a flags object with the other calls of its run; that object
 * is what keeps a warning or refusal from being shown twice. Messages land in a scripted prompter,
 * so a test can count them as well as read them.
 */
#include "sim/models/induction/compressor_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "filelib/compressor_map_file.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;
using testing::ShippedDataDir;
using testing::TempFolder;
using Kind = CompressorMapTable::Kind;

// Gives each test its own program folder with one map in CENTMAP, the same map loaded as a table
// of expected values, and unused run flags.
class CompressorMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.Resolve("CENTMAP"));
    fs::copy_file(ShippedDataDir() / "CENTMAP" / "SMALLCEN.CMP",
                  folder.Resolve("CENTMAP\\SMALLCEN.CMP"));
    std::string problem;
    // The table comes straight from the loader, so the expected cells owe nothing to the
    // interpolation. If loading fails, the set-up ends here and the test body does not run.
    ASSERT_TRUE(
        LoadCompressorMapTable(folder.Resolve("CENTMAP\\SMALLCEN.CMP").string(), table, problem))
        << problem;
  }
  // Engine files store the map with the full path of the machine it was made on.
  const std::string mapPath = "C:\\VMPRO\\CENTMAP\\SMALLCEN.CMP";
  TempFolder folder;
  ScriptedPrompter prompter;
  ScopedPrompter scope{prompter};
  CompressorMapTable table;
  // Remembers what has been told during a run, so a test that needs a second run declares a fresh
  // one.
  CompressorMapRunFlags flags;
};

TEST_F(CompressorMapTest, KeepsEveryLineAndColumnOfTheMap) {
  EXPECT_EQ(table.RowCount, 20);
  EXPECT_EQ(table.ColumnCount, 12);
  EXPECT_DOUBLE_EQ(table.At(20, 12, Kind::kPressureRatio), 2.0);
  EXPECT_DOUBLE_EQ(table.At(20, 12, Kind::kCfm), 600);
  EXPECT_GT(table.At(20, 12, Kind::kSpeed), table.At(19, 12, Kind::kSpeed));
}

TEST_F(CompressorMapTest, HitsTheMapsOwnPoints) {
  struct Cell {
    int row, column;
  };
  for (Cell c : {Cell{1, 1}, Cell{6, 3}, Cell{12, 7}, Cell{19, 11}, Cell{16, 11}}) {
    double eff = 0, ratio = 0;
    ASSERT_TRUE(InterpolateCompressorMap(mapPath, folder.path(),
                                         table.At(c.row, c.column, Kind::kSpeed),
                                         table.At(0, c.column, Kind::kCfm), eff, ratio, flags));
    EXPECT_NEAR(ratio, table.At(c.row, c.column, Kind::kPressureRatio), 1e-12)
        << c.row << "," << c.column;
    // The table keeps efficiency in percent; the lookup answers with a fraction.
    EXPECT_NEAR(eff, table.At(c.row, c.column, Kind::kEfficiency) * 0.01, 1e-12);
  }
  EXPECT_TRUE(prompter.shown.empty());
}

// An engine saved in another program folder names its map by the full
// path the program wrote there; a CENTMAP the user made a link to a folder
// elsewhere holds the maps. The run reads the map either way, as from its
// own CENTMAP.
TEST_F(CompressorMapTest, ARunReadsAMapOfAnotherProgramFolderAndThroughALinkedCentMap) {
  TempFolder other, away, linked;
  fs::create_directories(other.Resolve("CENTMAP"));
  fs::copy_file(ShippedDataDir() / "CENTMAP" / "SMALLCEN.CMP", other.Resolve("CENTMAP/MINE.CMP"));
  fs::copy_file(ShippedDataDir() / "CENTMAP" / "SMALLCEN.CMP", away.path() / "MINE.CMP");
  fs::create_directory_symlink(away.path(), linked.path() / "CENTMAP");
  const double rpm = table.At(6, 3, Kind::kSpeed);
  const double cfm = table.At(0, 3, Kind::kCfm);
  // The first run's folder has no MINE.CMP, so only the full path can lead to it. The second's
  // path belongs to another machine, so the map must be found by name through the link.
  const struct {
    std::string path;
    fs::path folder;
  } runs[] = {{other.Resolve("CENTMAP/MINE.CMP").string(), folder.path()},
              {"C:\\VMPRO\\CENTMAP\\MINE.CMP", linked.path()}};
  for (const auto& run : runs) {
    double eff = 0, ratio = 0;
    CompressorMapRunFlags flags;
    ASSERT_TRUE(InterpolateCompressorMap(run.path, run.folder, rpm, cfm, eff, ratio, flags))
        << run.path;
    EXPECT_NEAR(ratio, table.At(6, 3, Kind::kPressureRatio), 1e-12);
  }
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CompressorMapTest, InterpolatesUpToTheTopLine) {
  double low = table.At(19, 4, Kind::kSpeed), high = table.At(20, 4, Kind::kSpeed);
  double eff = 0, ratio = 0;
  ASSERT_TRUE(InterpolateCompressorMap(mapPath, folder.path(), 0.5 * (low + high),
                                       table.At(0, 4, Kind::kCfm), eff, ratio, flags));
  EXPECT_NEAR(ratio, 1.95, 1e-9);
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CompressorMapTest, AnswersStayInsideTheMap) {
  double lowEff = 1, highEff = 0;
  for (int c = 1; c <= 12; ++c)
    for (int r = 1; r <= 20; ++r) {
      lowEff = std::min(lowEff, table.At(r, c, Kind::kEfficiency) * 0.01);
      highEff = std::max(highEff, table.At(r, c, Kind::kEfficiency) * 0.01);
    }
  // 900 CFM lies past the last column, at 600. There the answer must be held at the edge rather
  // than carried on along the slope.
  for (double rpm : {500.0, 9000.0, 30000.0, 52000.0, 90000.0}) {
    for (double cfm : {0.0, 20.0, 275.0, 580.0, 900.0}) {
      // A ratio left at -1 fails the lower bound, so a call cannot pass by returning true without
      // setting its answers.
      double eff = -1, ratio = -1;
      ASSERT_TRUE(InterpolateCompressorMap(mapPath, folder.path(), rpm, cfm, eff, ratio, flags));
      EXPECT_GE(ratio, 0) << rpm << " " << cfm;
      EXPECT_LE(ratio, 2.0) << rpm << " " << cfm;
      EXPECT_GE(eff, lowEff - 1e-12);
      EXPECT_LE(eff, highEff + 1e-12);
    }
  }
}

TEST_F(CompressorMapTest, OutOfMapFlowWarnsOncePerRunThenUsesTheEdge) {
  double eff = 0, ratio = 0;
  double rpm = table.At(10, 12, Kind::kSpeed);
  ASSERT_TRUE(InterpolateCompressorMap(mapPath, folder.path(), rpm, 640, eff, ratio, flags));
  ASSERT_EQ(prompter.shown.size(), 1u);
  // The message asks for 15 % more than the flow met: 640 * 1.15 = 736.
  EXPECT_EQ(prompter.shown[0].text,
            "At at least one condition attempted, the program assumed the engine would 'push' the "
            "Centrifugal Compressor beyond the limits of what you have specified in the Detailed "
            "Compressor Map.  Inaccurate results are possible.\r\rTo avoid this situation, extend "
            "the  CFM range of the map to cover at least  736 CFM .");
  EXPECT_EQ(flags.MapWarningShown, 1);
  EXPECT_NEAR(ratio, 1.0, 1e-12);  // line 10 of the last column
  // Off the map in both speed and flow, yet silent, because the first warning has set
  // MapWarningShown.
  ASSERT_TRUE(InterpolateCompressorMap(mapPath, folder.path(), 99999, 1000, eff, ratio, flags));
  EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(CompressorMapTest, OutOfMapSpeedWarnsWithTheSpeed) {
  double eff = 0, ratio = 0;
  // 300 CFM is inside the map, so only the speed is out: 80000 * 1.15 = 92000, and the ratio stays
  // at the top line's 2.0.
  ASSERT_TRUE(InterpolateCompressorMap(mapPath, folder.path(), 80000, 300, eff, ratio, flags));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("extend the  Supercharger RPM range of the map to cover "
                                        "at least  92000 Supercharger RPM ."),
            std::string::npos);
  EXPECT_NEAR(ratio, 2.0, 1e-12);
}

TEST_F(CompressorMapTest, ADamagedMapIsRefusedOncePerRun) {
  struct Case {
    const char* header;
    const char* why;
  };
  // A header gives the top ratio, the ratio step, the top CFM and the CFM step, and the counts
  // follow by division: 3 / .000001 = 3000000 lines, 60000 / 1 = 60000 columns. A zero step is
  // reported as 0 lines. The fourth map ends after two cell values, far short of its 15 lines by
  // 12 columns.
  const Case cases[] = {
      {"3\r\n.000001\r\n600\r\n50\r\n", "3000000 pressure-ratio lines"},
      {"3\r\n.2\r\n60000\r\n1\r\n", "60000 CFM columns"},
      {"3\r\n0\r\n600\r\n50\r\n", "0 pressure-ratio lines"},
      {"3\r\n.2\r\n600\r\n50\r\n5000\r\n50\r\n", "is missing"},
      // A stray quote must not take the rest of the map with it unnoticed.
      {"3\r\n\".2\r\n600\r\n50\r\n", "line 2 holds a double quote that is not closed"},
      {"3\r\n.2\r\n600\r\n50\r\n5000\r\n\"50\r\n", "line 6 holds a double quote"},
  };
  for (const Case& c : cases) {
    folder.Write("CENTMAP/BAD.CMP", c.header);
    CompressorMapRunFlags run;
    prompter.shown.clear();
    // Recognisable values: a refused map must leave the caller's answers as they were.
    double eff = 0.5, ratio = 1.5;
    EXPECT_FALSE(InterpolateCompressorMap("BAD.CMP", folder.path(), 40000, 300, eff, ratio, run));
    // The same flags again: still refused, but the message count below stays at one.
    EXPECT_FALSE(InterpolateCompressorMap("BAD.CMP", folder.path(), 40000, 300, eff, ratio, run));
    ASSERT_EQ(prompter.shown.size(), 1u) << c.header;
    EXPECT_NE(prompter.shown[0].text.find("BAD.CMP"), std::string::npos);
    EXPECT_NE(prompter.shown[0].text.find(c.why), std::string::npos) << prompter.shown[0].text;
    EXPECT_EQ(eff, 0.5);
    EXPECT_EQ(ratio, 1.5);
  }
  prompter.shown.clear();
  CompressorMapRunFlags run;
  double eff = 0, ratio = 0;
  EXPECT_FALSE(InterpolateCompressorMap("NOSUCH.CMP", folder.path(), 40000, 300, eff, ratio, run));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(prompter.shown[0].text.find("NOSUCH.CMP"), std::string::npos);
}

// An engine naming its map by a path the run does not read where it points
// (a folder not named CENTMAP, or a map gone from the CENTMAP it names) is
// told so once a run, with the map of that name the run takes instead, and
// gets that map's answers; with no such map, the refusal names the path the
// engine gives and where the map was looked for. A bare name, a path the
// run reads where it points and an old Windows path into CENTMAP are told
// nothing.
TEST_F(CompressorMapTest, AMapPathNotReadWhereItPointsIsToldWithTheMapUsed) {
  TempFolder away;
  // A header with no cells under it. Were this file read, the lookup would fail, so a matching
  // answer shows that the run took the map in its own CENTMAP.
  away.Write("maps/SMALLCEN.CMP", "3\r\n.2\r\n600\r\n50\r\n");
  fs::create_directories(away.Resolve("CENTMAP"));
  // Only THERE.CMP goes into this CENTMAP, which leaves SMALLCEN.CMP missing from it for the third
  // case.
  fs::copy_file(folder.Resolve("CENTMAP/SMALLCEN.CMP"), away.Resolve("CENTMAP/THERE.CMP"));
  const std::string ours = folder.Resolve("CENTMAP/SMALLCEN.CMP").string();
  const std::string onlyCentMap = "only in a folder named CENTMAP";
  const std::string gone = "no map the program can read is there";
  // BIG.CMP is in neither folder, so it is the one case in which the run gets no map.
  const struct {
    std::string path;
    bool runs;
    std::string why;  // empty: nothing told
  } cases[] = {
      {(away.path() / "maps" / "SMALLCEN.CMP").string(), true, onlyCentMap},
      {"D:\\MAPS\\SMALLCEN.CMP", true, onlyCentMap},
      {(away.path() / "CENTMAP" / "SMALLCEN.CMP").string(), true, gone},
      {(away.path() / "maps" / "BIG.CMP").string(), false, onlyCentMap},
      {"SMALLCEN.CMP", true, ""},
      {mapPath, true, ""},
      {(away.path() / "CENTMAP" / "THERE.CMP").string(), true, ""},
  };
  double wantEff = 0, wantRatio = 0;
  // The bare name reads this program's own map, whose answers the substituted runs must match
  // exactly. THERE.CMP is a copy of it, so that case matches too.
  ASSERT_TRUE(InterpolateCompressorMap("SMALLCEN.CMP", folder.path(), 30000, 300, wantEff,
                                       wantRatio, flags));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    prompter.shown.clear();
    CompressorMapRunFlags run;
    // Two calls on the same flags: both must answer alike, but no more than one message may be
    // shown.
    for (int call = 0; call < 2; ++call) {
      double eff = 0, ratio = 0;
      EXPECT_EQ(InterpolateCompressorMap(c.path, folder.path(), 30000, 300, eff, ratio, run),
                c.runs);
      if (c.runs) {
        EXPECT_EQ(eff, wantEff);
        EXPECT_EQ(ratio, wantRatio);
      }
    }
    if (c.why.empty()) {
      EXPECT_TRUE(prompter.shown.empty()) << prompter.shown[0].text;
      continue;
    }
    ASSERT_EQ(prompter.shown.size(), 1u);
    const std::string& text = prompter.shown[0].text;
    // The message breaks its lines with a bare carriage return, so this finds the path alone on a
    // line.
    EXPECT_NE(text.find("\r" + c.path + "\r"), std::string::npos) << text;
    EXPECT_NE(text.find(c.why), std::string::npos) << text;
    if (c.runs) {
      EXPECT_NE(text.find("is not read where it points"), std::string::npos) << text;
      EXPECT_NE(text.find("This run uses the map of the same name in this program's CENTMAP "
                          "folder:\r" + ours),
                std::string::npos)
          << text;
    } else {
      EXPECT_NE(text.find(folder.Resolve("CENTMAP/BIG.CMP").string() +
                          "\rcan not be used either: the file could not be found or opened"),
                std::string::npos)
          << text;
      EXPECT_NE(text.find("The calculation stops at this RPM point"), std::string::npos);
    }
  }
}

// Stands in for a view of the map and keeps the marks in the order they come, each as ratio, then
// CFM.
class Marker : public CompressorMapView {
 public:
  void MarkOperatingPoint(double ratio, double cfm) override { marks.push_back({ratio, cfm}); }
  std::vector<std::pair<double, double>> marks;
};

TEST_F(CompressorMapTest, MarksThePointOnlyWhileTheMapIsViewed) {
  double eff = 0, ratio = 0;
  ASSERT_TRUE(InterpolateCompressorMap(mapPath, folder.path(), 30000, 300, eff, ratio, flags));
  Marker marker;
  // The flags hold only a pointer, so the view must outlive the calls made with it. The lookup
  // above ran without one, so the single mark below is the second lookup's.
  flags.View = &marker;
  ASSERT_TRUE(InterpolateCompressorMap(mapPath, folder.path(), 30000, 300, eff, ratio, flags));
  ASSERT_EQ(marker.marks.size(), 1u);
  EXPECT_EQ(marker.marks[0].first, ratio);
  EXPECT_EQ(marker.marks[0].second, 300);
}

}  // namespace
}  // namespace vm
