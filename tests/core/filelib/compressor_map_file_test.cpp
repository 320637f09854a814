#include "filelib/compressor_map_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "support/names_leading_out.h"
#include "support/temp_folder.h"

namespace vm {
namespace {
namespace fs = std::filesystem;
using testing::ShippedDataDir;
using testing::TempFolder;

CompressorMapData SampleMap() {
  CompressorMapData map;
  map.RangeFields = {"3", ".2", "600", "50"};
  for (int j = 1; j <= kMapTableColumns; ++j)
    for (int r = 1; r <= kMapTableRows; ++r)
      map.MapTable[r][j] =
          (r % 2 == 1) ? std::to_string(10000 + 100 * r + j) : std::to_string(40 + j);
  map.MapTable[40][12].clear();  // a cell never filled
  return map;
}

TEST(CompressorMapFile, WrittenThenReadBackIsIdentical) {
  TempFolder folder;
  CompressorMapData map = SampleMap();
  fs::path target = CompressorMapWriteTarget("X:\\OLD\\CENTMAP\\TEST.CMP", folder.path());
  ASSERT_TRUE(WriteCompressorMapFile(target, map));
  EXPECT_EQ(target.parent_path().filename(), "CENTMAP");

  CompressorMapData back;
  ASSERT_TRUE(ReadCompressorMapFile(target, back));
  EXPECT_EQ(back.RangeFields, map.RangeFields);
  EXPECT_EQ(back.MapTable, map.MapTable);
  EXPECT_EQ(CompressorMapFileBytes(back), *ReadFileBytes(target));
}

TEST(CompressorMapFile, LayoutIsFourRangeLinesThenCellsColumnByColumn) {
  std::string bytes = CompressorMapFileBytes(SampleMap());
  TextReader reader(bytes);
  std::vector<std::string> lines;
  for (std::string line; reader.ReadLine(line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 484u);
  // Pressure ratio .4 is line 2; 100 CFM column 2: speed on line 47, efficiency on 48.
  EXPECT_EQ(lines[47 - 1], "10302");
  EXPECT_EQ(lines[48 - 1], "42");
  EXPECT_EQ(lines[484 - 1], "");
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
}

TEST(CompressorMapFile, ShippedMapsRoundTripByteForByte) {
  for (const char* name : {"SMALLCEN.CMP", "LARGECEN.CMP"}) {
    fs::path file = ShippedDataDir() / "CENTMAP" / name;
    CompressorMapData map;
    ASSERT_TRUE(ReadCompressorMapFile(file, map)) << name;
    EXPECT_EQ(CompressorMapFileBytes(map), *ReadFileBytes(file)) << name;
  }
}

TEST(CompressorMapFile, ShortFileFillsWhatItHolds) {
  TempFolder folder;
  fs::path file = folder.Write("CENTMAP/SHORT.CMP", "2\r\n.1\r\n600\r\n50\r\n");
  CompressorMapData map = SampleMap();
  ASSERT_TRUE(ReadCompressorMapFile(file, map));
  EXPECT_EQ(map.RangeFields[0], "2");
  EXPECT_EQ(map.MapTable, SampleMap().MapTable);

  CompressorMapData untouched = SampleMap();
  EXPECT_FALSE(ReadCompressorMapFile(folder.path() / "CENTMAP" / "NONE.CMP", untouched));
  EXPECT_EQ(untouched.RangeFields, SampleMap().RangeFields);
}

TEST(CompressorMapFile, AStrayQuoteIsADamagedItemNamedByItsLine) {
  TempFolder folder;
  std::string bytes = CompressorMapFileBytes(SampleMap());
  bytes.replace(bytes.find("10302"), 5, "\"10302");  // line 47
  fs::path file = folder.Write("CENTMAP/QUOTE.CMP", bytes);
  CompressorMapData map;
  std::string problem;
  EXPECT_FALSE(ReadCompressorMapFile(file, map, &problem));
  EXPECT_EQ(problem, "line 47 holds a double quote that is not closed on that line");
  // What came before the damage is kept.
  EXPECT_EQ(map.RangeFields, SampleMap().RangeFields);
  EXPECT_EQ(map.MapTable[40][1], SampleMap().MapTable[40][1]);
  EXPECT_EQ(map.MapTable[1][2], SampleMap().MapTable[1][2]);
  EXPECT_EQ(map.MapTable[3][2], "");
}

// A decimal comma typed into a range field would shift every later item.
TEST(CompressorMapFile, TextWithACommaSurvivesTheRoundTrip) {
  TempFolder folder;
  CompressorMapData map = SampleMap();
  map.RangeFields[0] = "3,5";
  fs::path target = CompressorMapWriteTarget("@COMMA.CMP", folder.path());
  ASSERT_TRUE(WriteCompressorMapFile(target, map));
  CompressorMapData back;
  ASSERT_TRUE(ReadCompressorMapFile(target, back));
  EXPECT_EQ(back.RangeFields, map.RangeFields);
  EXPECT_EQ(back.MapTable, map.MapTable);
}

TEST(CompressorMapFile, ExtentsOfTheRanges) {
  struct Case {
    double highest, step, count;
  };
  const Case cases[] = {{3, .2, 15}, {3.6, .2, 20}, {2.5, .1, 20}, {600, 50, 12},
                        {3, 0, 0},   {0.4, .1, 0},  {3, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CompressorMapExtent(c.highest, c.step), c.count) << c.highest << " / " << c.step;
}

TEST(CompressorMapFile, SpecPathAndCaption) {
  EXPECT_EQ(MapPathOfSpec("@C:\\VMPRO\\CENTMAP\\BIG.CMP"), "C:\\VMPRO\\CENTMAP\\BIG.CMP");
  EXPECT_EQ(MapPathOfSpec("C:\\BIG.CMP"), "");
  EXPECT_EQ(CompressorMapCaption("@C:\\VMPRO\\CENTMAP\\BIG.CMP"), "S/C Map  [ BIG.CMP ]");
  EXPECT_EQ(CompressorMapCaption(""), "S/C Map  [  ]");
}

// An engine file from elsewhere must not decide where a map is written, nor
// lead a name out of CENTMAP.
TEST(CompressorMapFile, PathsStayInCentMap) {
  TempFolder folder;
  fs::path centmap = folder.Resolve("CENTMAP");
  EXPECT_EQ(CompressorMapWriteTarget("/home/user/.bashrc", folder.path()), centmap / ".bashrc");
  EXPECT_EQ(CompressorMapWriteTarget("C:\\WINDOWS\\WIN.INI", folder.path()), centmap / "WIN.INI");
  EXPECT_TRUE(CompressorMapWriteTarget("..", folder.path()).empty());
  EXPECT_TRUE(CompressorMapWriteTarget("C:\\MAPS\\", folder.path()).empty());
  EXPECT_TRUE(ResolveCompressorMapForReading("../..", folder.path()).empty());

  // Reading: an absolute path to an existing file is read where it is;
  // otherwise the file name is looked for in CENTMAP, whatever its case.
  fs::path elsewhere = folder.Write("elsewhere/MINE.CMP", "2\r\n");
  EXPECT_EQ(ResolveCompressorMapForReading(elsewhere.string(), folder.path()), elsewhere);
  folder.Write("CENTMAP/SMALLCEN.CMP", "2\r\n");
  EXPECT_EQ(ResolveCompressorMapForReading("C:\\VMPRO\\CENTMAP\\smallcen.cmp", folder.path()),
            centmap / "SMALLCEN.CMP");
  EXPECT_EQ(ResolveCompressorMapForReading("smallcen.cmp", folder.path()),
            centmap / "SMALLCEN.CMP");
}

// No dialog picks a map file: a map path comes from an engine file alone,
// so none, however it is built, reads or writes outside CENTMAP, but for the
// full path of a map the program wrote in another program folder (below);
// any other file is looked for by its name in CENTMAP. A link the user made
// in CENTMAP is followed.
TEST(CompressorMapFile, NamesBuiltToLeadOutStayInCentMap) {
  TempFolder folder;
  testing::TempFolder outside;
  const fs::path centmap = folder.Resolve("CENTMAP");
  testing::PlantLinksOut(centmap, outside.path());
  for (const std::string& name : testing::NamesLeadingOut(outside.path())) {
    for (const fs::path& path : {ResolveCompressorMapForReading(name, folder.path()),
                                 CompressorMapWriteTarget(name, folder.path())}) {
      EXPECT_TRUE(path.empty() || path.parent_path() == centmap) << name << " gave " << path;
    }
  }
  EXPECT_EQ(ResolveCompressorMapForReading((outside.path() / "x").string(), folder.path()),
            centmap / "x");
  EXPECT_EQ(ResolveCompressorMapForReading("OUTFILE", folder.path()), centmap / "OUTFILE");
  EXPECT_EQ(CompressorMapWriteTarget("C:\\MAPS\\OUTFILE", folder.path()), centmap / "OUTFILE");
}

// CENTMAP itself a link the user made to a folder elsewhere: maps are read
// and written there.
TEST(CompressorMapFile, ACentMapLinkedElsewhereIsReadAndWrittenThrough) {
  TempFolder folder;
  testing::TempFolder away;
  away.Write("MINE.CMP", CompressorMapFileBytes(SampleMap()));
  fs::create_directory_symlink(away.path(), folder.path() / "CENTMAP");
  const fs::path read =
      ResolveCompressorMapForReading("C:\\VMPRO\\CENTMAP\\mine.cmp", folder.path());
  CompressorMapData map;
  ASSERT_TRUE(ReadCompressorMapFile(read, map));
  EXPECT_EQ(CompressorMapFileBytes(map), CompressorMapFileBytes(SampleMap()));
  const fs::path target = CompressorMapWriteTarget("NEW.CMP", folder.path());
  ASSERT_TRUE(WriteCompressorMapFile(target, SampleMap()));
  EXPECT_TRUE(fs::is_regular_file(away.path() / "NEW.CMP"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "CENTMAP"));
}

// An engine saved in another program folder names its map by the full path
// the program wrote there: the run and the editor read that map; where it is
// gone, the map of that name in this CENTMAP. Only a map file in a CENTMAP
// folder is read where a full path points; the map written goes into this
// CENTMAP.
TEST(CompressorMapFile, AMapOfAnotherProgramFolderIsReadWhereItsPathPoints) {
  TempFolder folder;
  testing::TempFolder other;
  const fs::path centmap = folder.Resolve("CENTMAP");
  other.Write("CENTMAP/MINE.CMP", "map");
  other.Write("CENTMAP/MINE.TXT", "text");
  other.Write("maps/MINE.CMP", "map");
  const std::string mine = (other.path() / "CENTMAP" / "MINE.CMP").string();
  EXPECT_EQ(ResolveCompressorMapForReading(mine, folder.path()), other.path() / "CENTMAP/MINE.CMP");
  EXPECT_EQ(ResolveCompressorMapForReading((other.path() / "centmap/../CENTMAP/mine.cmp").string(),
                                           folder.path()),
            centmap / "mine.cmp");
  EXPECT_EQ(CompressorMapWriteTarget(mine, folder.path()), centmap / "MINE.CMP");
  const struct {
    std::string path;
    fs::path read;
  } elsewhere[] = {
      {(other.path() / "CENTMAP" / "MINE.TXT").string(), centmap / "MINE.TXT"},
      {(other.path() / "maps" / "MINE.CMP").string(), centmap / "MINE.CMP"},
      {(other.path() / "CENTMAP" / "GONE.CMP").string(), centmap / "GONE.CMP"},
      {"/etc/CENTMAP", centmap / "CENTMAP"},
  };
  for (const auto& c : elsewhere)
    EXPECT_EQ(ResolveCompressorMapForReading(c.path, folder.path()), c.read) << c.path;
}

TEST(CompressorMapFile, WriteCreatesTheFolderOnceAndReportsAFailure) {
  TempFolder folder;
  fs::path target = CompressorMapWriteTarget("@NEW.CMP", folder.path());
  ASSERT_FALSE(fs::exists(target.parent_path()));
  EXPECT_TRUE(WriteCompressorMapFile(target, SampleMap()));
  EXPECT_TRUE(fs::is_regular_file(target));

  // A folder that cannot be made ends the write with a reason, no retry loop.
  folder.Write("blocker", "a file, not a folder");
  std::string error;
  EXPECT_FALSE(WriteCompressorMapFile(folder.path() / "blocker" / "X.CMP", SampleMap(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vm
