// The compressor map editor without its window: the grid, previews and
// capped ranges, the check and moves of an edited cell, the name prompt,
// and saving, closing, blanking and opening as they reach the map file and
// the engine's CompressorMapPath.
#include "editors/compressor_map_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/spec_slots.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Drives the map editor's functions directly, with a scripted prompter standing in for the user
// and a temporary folder for the program's home. The grid tests pass in range fields and read back
// titles, previews and any range the build has cut down; the cell tests cover limits and cursor
// moves. The file tests follow a map through loading, editing, saving or closing, and compare the
// file's raw bytes with CompressorMapFileBytes. They also watch the engine's CompressorMapPath
// slot and state.Changed(), which decides whether closing writes and whether opening another map
// asks first.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Sets only the four range fields; the table stays blank unless a test fills a cell.
CompressorMapData Ranges(const char* pr, const char* prStep, const char* cfm, const char* cfmStep) {
  CompressorMapData map;
  map.RangeFields = {pr, prStep, cfm, cfmStep};
  return map;
}

TEST(CompressorMapEditorGrid, TitlesPreviewsAndCaps) {
  CompressorMapData map = Ranges("3.4", ".2", "600", "50");
  MapEditorGrid g = BuildMapEditorGrid(map);
  // The highest ratio is rounded to a whole number before it is divided: 3.4 counts as 3, and 3 /
  // .2 is 15 lines, so 1 + 2 * 15 rows. The last line is therefore 3.00, not 3.40.
  EXPECT_EQ(g.grid.Rows, 31);
  EXPECT_EQ(g.grid.Text(1, 0), ".20 RPM");
  EXPECT_EQ(g.grid.Text(30, 0), "3.00 Eff%");
  EXPECT_EQ(g.pressurePreview, "Preview:  .20, .40, .60,  ... 3.00");
  EXPECT_EQ(g.cfmPreview, "Preview:  50, 100, 150,  ... 600");
  EXPECT_EQ(g.usedColumns, 12);

  // 5 / .2 asks for 25 lines and 2000 / 100 for 20 columns.
  map = Ranges("5", ".2", "2000", "100");
  g = BuildMapEditorGrid(map);
  // The build changes the map it is given: the cut range is written back as 20 steps of .2. The
  // CFM range likewise becomes 12 steps of 100.
  EXPECT_EQ(map.RangeFields[0], "4.00");
  EXPECT_EQ(g.grid.Rows, 41);
  EXPECT_EQ(map.RangeFields[2], "1200");
  EXPECT_EQ(g.grid.Cols, 13);

  map = Ranges("3", "1", "400", "100");
  g = BuildMapEditorGrid(map);
  // Up to three lines are listed in full and keep the trailing comma. Four columns are listed
  // without one, and longer ranges put dots before the last value.
  EXPECT_EQ(g.pressurePreview, "Preview:  1.00, 2.00, 3.00, ");
  EXPECT_EQ(g.cfmPreview, "Preview:  100, 200, 300, 400");

  // A zero or blank step in one range drops the titles of both, even though the CFM fields are
  // usable, and gives the 21 by 13 fallback grid.
  for (const char* step : {"0", ""}) {
    map = Ranges("3", step, "400", "100");
    g = BuildMapEditorGrid(map);
    EXPECT_EQ(g.grid.Rows, 21);
    EXPECT_EQ(g.grid.Cols, 13);
    EXPECT_EQ(g.grid.Text(0, 0), "");
    EXPECT_EQ(g.grid.Text(0, 1), "");
    EXPECT_EQ(g.pressurePreview, "Preview:  ");
  }
}

TEST(CompressorMapEditorGrid, AStepThatNeverCapsEvenlyStillEnds) {
  // 20 steps of .33 write 6.60, which counts as 7 and so 21 lines again.
  CompressorMapData map = Ranges("30", ".33", "600", "50");
  const MapEditorGrid g = BuildMapEditorGrid(map);
  // Cutting again until the count fits would write 6.60 each time and never finish, so the build
  // must settle for 20 lines, 1 + 2 * 20 rows.
  EXPECT_EQ(g.grid.Rows, 41);
}

TEST(CompressorMapEditorCell, LimitsAndRewriting) {
  struct Case {
    int row;
    const char* typed;
    const char* text;
    bool refused;
  };
  // Odd rows are speeds, 1000 to 200000, and even rows efficiencies, 10 to 90, with both ends
  // allowed. Speeds are rounded before the check, so 999.6 passes as 1000 and 200000.6 fails as
  // 200001. A blank cell is accepted.
  const Case cases[] = {{2, "95", "95", true},           {2, "90", "90", false},
                        {2, "9.5", "9.5", true},         {1, "999.6", "1000", false},
                        {1, "999.4", "999", true},       {1, "200000", "200000", false},
                        {1, "200000.6", "200001", true}, {3, "", "", false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.row) + " " + k.typed);
    const MapCellCheck check = CheckMapCell(k.row, k.typed);
    EXPECT_EQ(check.text, k.text);
    EXPECT_EQ(check.warning.has_value(), k.refused);
  }
  EXPECT_EQ(CheckMapCell(2, "95").warning->text, "Cell = 95.  Value must be between  10 and  90 .");
  // The message quotes the rounded value, not the 999.4 that was typed.
  EXPECT_EQ(CheckMapCell(1, "999.4").warning->text,
            "Cell = 999.  Value must be between  1000 and  200000 .");
  EXPECT_EQ(CheckMapCell(1, "999.4").warning->title, "Warning");
  // A range is rewritten too: the CFM loses its decimals.
  EXPECT_EQ(CheckMapRange("Highest CFM", "600.0").text, "600");
  EXPECT_TRUE(CheckMapRange("Highest CFM", "-5").warning);
}

TEST(CompressorMapEditorCell, MovesWrap) {
  // 3 lines (rows 1..6), 4 columns in use.
  EXPECT_EQ(NextMapCell({2, 4}, 'R', 7, 4), (MapCell{3, 1}));
  // Wrapping from the last row lands on row 1, never on the header row 0.
  EXPECT_EQ(NextMapCell({6, 4}, 'R', 7, 4), (MapCell{1, 1}));
  EXPECT_EQ(NextMapCell({2, 2}, 'R', 7, 4), (MapCell{2, 3}));
  // Moves up and down wrap within their own column.
  EXPECT_EQ(NextMapCell({6, 2}, 'D', 7, 4), (MapCell{1, 2}));
  EXPECT_EQ(NextMapCell({1, 2}, 'U', 7, 4), (MapCell{6, 2}));
  // An unknown direction leaves the cell where it is.
  EXPECT_EQ(NextMapCell({3, 2}, 'X', 7, 4), (MapCell{3, 2}));
}

// GoogleTest builds a new fixture for each test, so the folder, engine and editor state start
// fresh every time.
class MapFiles : public ::testing::Test {
 protected:
  testing::TempFolder home;
  ScriptedPrompter prompter;
  EngineData engine;
  MapEditorState state;

  fs::path CentMap(const char* name) { return home.Resolve(std::string("CENTMAP\\") + name); }
  void SeedSmallMap() {
    // The folder has to exist first, because copy_file does not create it.
    fs::create_directories(home.path() / "CENTMAP");
    fs::copy_file(testing::ShippedDataDir() / "CENTMAP" / "SMALLCEN.CMP",
                  home.path() / "CENTMAP" / "SMALLCEN.CMP");
  }
};

TEST_F(MapFiles, TheNamePromptRefusesBadNamesAndAsksAgain) {
  // Each name breaks a different rule, in the order of the refusals checked below; NINECHARS is
  // one character too long.
  for (const char* bad : {"NINECHARS", "A B", "A.B", "A/B", "A\tB"}) {
    prompter.inputs.push_back(std::string(bad));
  }
  prompter.inputs.push_back(std::string("small"));
  const std::optional<fs::path> file = AskMapFileName(prompter, home.path());
  ASSERT_TRUE(file);
  // The accepted name is put in capitals and given its extension.
  EXPECT_EQ(*file, CentMap("SMALL.CMP"));
  std::vector<std::string> refusals;
  for (const Message& m : prompter.shown) {
    // The prompter also records the name prompt itself, so that title is filtered out to leave
    // just the refusals.
    if (m.title != "Enter Map File Name") refusals.push_back(m.text);
  }
  ASSERT_EQ(refusals.size(), 5u);
  EXPECT_EQ(refusals[0], "Name must be less than 9 characters.");
  EXPECT_EQ(refusals[1], "Name can not contain spaces .");
  EXPECT_EQ(refusals[2], "Name can not contain periods (.) .");
  EXPECT_EQ(refusals[3], "Name can not contain / .");
  EXPECT_EQ(refusals[4], "Name can not contain control characters .");
  // Five refused names and the accepted one.
  EXPECT_EQ(prompter.inputPrompts.size(), 6u);
  prompter.inputs.push_back(std::nullopt);
  EXPECT_FALSE(AskMapFileName(prompter, home.path()));
  // The offered blank left as it is names nothing.
  prompter.inputs.push_back(std::string(" "));
  EXPECT_FALSE(AskMapFileName(prompter, home.path()));
}

TEST_F(MapFiles, SaveAsWritesTheWholeFileAndPointsTheEngineAtIt) {
  state.map = Ranges("2", ".5", "300", "100");
  state.map.MapTable[1][1] = "30000";
  prompter.inputs.push_back(std::string("small"));
  ASSERT_TRUE(SaveMapAs(state, engine, prompter, home.path()));
  const fs::path file = CentMap("SMALL.CMP");
  EXPECT_EQ(Bytes(file), CompressorMapFileBytes(state.map));
  EXPECT_EQ(engine.SpecStore[slot::CompressorMapPath], "@" + file.string());
  EXPECT_EQ(engine.ChangedFlags[10], 1);
  // A successful save makes the written map the new baseline for Changed().
  EXPECT_FALSE(state.Changed());

  // The same name again asks first; No writes nothing.
  state.map.MapTable[1][1] = "31000";
  // Names are capitalised, so this means the same file as "small" did.
  prompter.inputs.push_back(std::string("SMALL"));
  prompter.answers.push_back(Answer::No);
  EXPECT_FALSE(SaveMapAs(state, engine, prompter, home.path()));
  EXPECT_EQ(prompter.shown.back().title, "Overwrite Existing File?");
  // The file still holds 30000 while the map on screen holds 31000.
  EXPECT_NE(Bytes(file), CompressorMapFileBytes(state.map));
}

TEST_F(MapFiles, ClosingWritesOnlyAChangedMapAndNeverOutsideCentMap) {
  SeedSmallMap();
  // A map read from elsewhere is saved into CENTMAP under its name.
  testing::TempFolder elsewhere;
  fs::copy_file(home.path() / "CENTMAP" / "SMALLCEN.CMP", elsewhere.path() / "OUTSIDE.CMP");
  const std::string outside = (elsewhere.path() / "OUTSIDE.CMP").string();
  const std::string before = Bytes(outside);
  // The slot holds "@" followed by the path, and loading reads the map from there.
  engine.SpecStore[slot::CompressorMapPath] = "@" + outside;
  ASSERT_TRUE(LoadMapForEditing(state, engine, home.path(), nullptr));
  EXPECT_FALSE(state.Changed());
  StoreMapOnClose(state, engine, prompter, home.path());
  EXPECT_FALSE(fs::exists(CentMap("OUTSIDE.CMP"))) << "an unchanged map is not written";

  state.map.MapTable[1][1] = "4500";
  StoreMapOnClose(state, engine, prompter, home.path());
  // The edit went into a copy under CENTMAP; the file it was read from is untouched and the slot
  // now names the copy.
  EXPECT_EQ(Bytes(outside), before);
  ASSERT_TRUE(fs::exists(CentMap("OUTSIDE.CMP")));
  EXPECT_EQ(engine.SpecStore[slot::CompressorMapPath], "@" + CentMap("OUTSIDE.CMP").string());

  // "Cancel Changes" writes nothing; the next opening clears it.
  state.map.MapTable[1][1] = "4600";
  state.cancelFlag = 1;
  StoreMapOnClose(state, engine, prompter, home.path());
  // The reload reads the CENTMAP copy, which still has 4500 because the cancelled close did not
  // write 4600.
  ASSERT_TRUE(LoadMapForEditing(state, engine, home.path(), nullptr));
  EXPECT_EQ(state.cancelFlag, 0);
  EXPECT_EQ(state.map.MapTable[1][1], "4500");
  // Edited after that opening, the map is stored by the next close.
  state.map.MapTable[1][1] = "4700";
  // Had the cancel flag survived the reload, this edit would be dropped as well.
  StoreMapOnClose(state, engine, prompter, home.path());
  EXPECT_EQ(Bytes(CentMap("OUTSIDE.CMP")), CompressorMapFileBytes(state.map));
}

TEST_F(MapFiles, AFailedWriteSaysSoAndChangesNothing) {
  state.map = Ranges("2", ".5", "300", "100");
  // The folder the map would go into is a file.
  const fs::path blocker = home.Write("BLOCKER", "not a folder");
  engine.SpecStore[slot::CompressorMapPath] = "@OLD.CMP";
  // Nothing can be created beneath a plain file, so the write is bound to fail.
  EXPECT_FALSE(SaveMapTo(state, engine, blocker / "NEW.CMP", prompter));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Compressor Map Not Saved");
  EXPECT_EQ(Bytes(blocker), "not a folder");
  EXPECT_EQ(engine.SpecStore[slot::CompressorMapPath], "@OLD.CMP");
  // The map still counts as changed, so the user's work can be saved elsewhere.
  EXPECT_TRUE(state.Changed());
}

TEST_F(MapFiles, BlankingAndOpeningAnotherMap) {
  SeedSmallMap();
  // A bare file name is looked up in CENTMAP under the home folder.
  engine.SpecStore[slot::CompressorMapPath] = "@SMALLCEN.CMP";
  ASSERT_TRUE(LoadMapForEditing(state, engine, home.path(), nullptr));
  prompter.answers.push_back(Answer::No);
  ASSERT_TRUE(BlankOutMap(state, prompter));
  EXPECT_EQ(state.map.RangeFields[0], "2");
  EXPECT_EQ(state.map.MapTable[1][1], "");
  prompter.answers.push_back(Answer::Cancel);
  EXPECT_FALSE(BlankOutMap(state, prompter));

  // Unsaved changes: Cancel keeps the map on screen.
  prompter.answers.push_back(Answer::Cancel);
  // Blanking the cells above left unsaved changes, which is why opening a file asks.
  EXPECT_FALSE(OpenMapFile(state, engine, CentMap("SMALLCEN.CMP"), prompter, home.path()));
  EXPECT_EQ(prompter.shown.back().title, "Save Changes?");
  EXPECT_EQ(state.map.MapTable[1][1], "");
  // No discards them and reads the file.
  prompter.answers.push_back(Answer::No);
  EXPECT_TRUE(OpenMapFile(state, engine, CentMap("SMALLCEN.CMP"), prompter, home.path()));
  EXPECT_EQ(state.map.MapTable[1][1], "4436");
  EXPECT_FALSE(state.Changed());
}

}  // namespace
}  // namespace vm
