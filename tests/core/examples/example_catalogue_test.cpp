/*
 * Loads example category files and checks the grid, the messages and the chosen values that come
 * out. A typical test builds the bytes of a file from a header and some examples, names it as the
 * category in the state, calls `Load` and reads the results from the fixture's members; the last
 * two run over the shipped library instead. Messages pile up in the scripted prompter, so tests
 * that count them in a loop clear it between cases. A refused file must leave the grid as it was,
 * which the label "untouched" shows.
 */
#include "examples/example_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/engine_data.h"
#include "example_fixture.h"
#include "examples/example_categories.h"
#include "examples/example_pick.h"
#include "platform/number_forms.h"
#include "platform/text_file.h"
#include "support/hang_guard.h"
#include "support/names_leading_out.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {

namespace fs = std::filesystem;

// Stands alone when the signature is wrong; when an error has a name, two blanks and that name
// follow it. The blanks are part of the compared text.
constexpr const char* kCorrupted =
    "Example Data File seems to be corrupted.  You may need to reinstall this program.";

// One head example as 17 lines: the name, 15 values in the order of the columns in `HeadHeader`,
// and the notes. The index in this list is thus the value's number, so 7 is the port length and 12
// and 13 are the flow table flags.
std::vector<std::string> HeadExample(const std::string& name, const std::string& intakeFlag,
                                     const std::string& exhaustFlag,
                                     const std::string& intakeTable = kIntakeTable,
                                     const std::string& exhaustTable = kExhaustTable) {
  return {name,       "0",         "8.5",       "0",          "2.19",           "1.95",
          "290",      "6.0",       "54",        "0",          "1.88",           "46",
          intakeFlag, exhaustFlag, intakeTable, exhaustTable, "Oval port notes"};
}

// The bytes carry a count of columns but none of examples, so the loader finds the end of the list
// from the data itself.
std::string HeadFile(const std::vector<std::vector<std::string>>& examples) {
  std::string bytes = HeadHeader();
  for (const auto& e : examples) bytes += Lines(e);
  return bytes;
}

// The category a user keeps is named in the library's own list file: a
// name that leads out of the example library reads nothing, the grid stays
// as it was and the user is told which file. A link the user made in the
// library is followed.
TEST_F(ExampleLibraryTest, ACategoryLeadingOutOfTheLibraryIsNotRead) {
  TempFolder outside;
  PlantLinksOut(folder.path() / "vmexmp", outside.path());
  // The outside file is a well-formed one with a single example, so a refusal comes from where it
  // lies and not from what it holds.
  outside.Write("x", CarbHeader() + Lines({"Two barrel", "350", "2", "notes"}));
  ShipChoiceLists();
  state.ExampleKindCode = "cfm";
  PrepareExampleKind(state, 3);
  for (const std::string& name : NamesLeadingOut(outside.path())) {
    SCOPED_TRACE(name);
    prompter.shown.clear();
    grid = ExampleGrid{};
    grid.label1 = "untouched";
    state.ExampleCategory = name;
    EXPECT_FALSE(Load());
    EXPECT_EQ(grid.label1, "untouched");
    ASSERT_EQ(prompter.shown.size(), 1u);
  }
  prompter.shown.clear();
  // The name is quoted in the message just as it was given, backslashes included, while the
  // library folder is written as a full path.
  state.ExampleCategory = "..\\OUTFILE";
  EXPECT_FALSE(Load());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "The example category file ..\\OUTFILE leads outside the example "
            "library " +
                (folder.path() / "vmexmp").string() + " and can not be read.");
  for (const std::string& name : NamesThroughLinks()) {
    SCOPED_TRACE(name);
    prompter.shown.clear();
    grid = ExampleGrid{};
    state.ExampleCategory = name;
    EXPECT_TRUE(Load());
    EXPECT_EQ(grid.cells[1][0], "Two barrel");
    EXPECT_TRUE(prompter.shown.empty());
  }
}

// Only the start of the first line counts: "VM-QRV*3.20xyz" still loads. Letter case matters, and
// the 3.00 signature gets a message of its own instead of the general one.
TEST_F(ExampleLibraryTest, SignatureDecidesWhetherTheFileIsRead) {
  struct Case {
    const char* line1;
    bool loads;
    const char* message;
  };
  const Case cases[] = {
      {"VM-QRV*3.20xyz", true, nullptr},
      {"vm-qrv*3.20", false, kCorrupted},
      {"VM-QRV*3.00", false,
       "These files are in Velmora V 3.0 format, not v3.2 format.  You need to update your "
       "Velmora to v3.2 to convert these example files."},
  };
  for (const Case& c : cases) {
    prompter.shown.clear();
    grid = ExampleGrid{};
    grid.label1 = "untouched";
    std::string bytes = CarbHeader();
    // Swaps just the text before the first CR, so the line end and the rest of the file stay valid
    // and the signature is the one difference between the cases.
    bytes.replace(0, bytes.find('\r'), c.line1);
    UseCategory("cfm", "HOLLcfm.NEW", bytes);
    EXPECT_EQ(Load(), c.loads) << c.line1;
    if (c.loads) {
      EXPECT_TRUE(prompter.shown.empty());
    } else {
      ASSERT_EQ(prompter.shown.size(), 1u) << c.line1;
      EXPECT_EQ(prompter.shown[0].text, c.message);
      EXPECT_EQ(grid.label1, "untouched");
    }
  }
}

TEST_F(ExampleLibraryTest, ColumnStartFarBeyondAnyLineIsRefusedAtOnce) {
  const std::string damaged =
      ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "column-start-1e9-cam.NEW")
          .value();
  for (const char* start : {"1e9", "-1e9", "1e30", "99999"}) {
    SCOPED_TRACE(start);
    std::string bytes = damaged;
    // Searching with the line ends on both sides finds a whole line, and the 2 steps over the
    // leading CR LF. The 3 is the length of "1e9"; the new start may be longer or shorter.
    bytes.replace(bytes.find("\r\n1e9\r\n") + 2, 3, start);
    prompter.shown.clear();
    grid = ExampleGrid{};
    grid.label1 = "untouched";
    UseCategory("cam", "AMC-cam.NEW", bytes);
    // Refused at the header: not after laying out a billion blank columns.
    EXPECT_FALSE(EndsBeforeHangGuard("loading the catalogue", [&] { return Load(); }));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, std::string(kCorrupted) + "  Subscript out of range");
    EXPECT_EQ(grid.label1, "untouched");
  }
}

// The first message names the error and the second is the general one, so both come from a single
// failed load.
TEST_F(ExampleLibraryTest, MissingFileGivesTwoMessages) {
  state.ExampleKindCode = "hed";
  state.ExampleCategory = "NONEhed.NEW";
  EXPECT_FALSE(Load());
  ASSERT_EQ(prompter.shown.size(), 2u);
  EXPECT_EQ(prompter.shown[0].text, std::string(kCorrupted) + "  File not found");
  EXPECT_EQ(prompter.shown[1].text, kCorrupted);
}

// A file without examples is valid: it loads and gives the title row and no printed lines. The cam
// header has 13 columns but the grid shows 8 values across, since the last five reuse the
// positions of earlier ones for the exhaust.
TEST_F(ExampleLibraryTest, HeaderOnlyGivesTheTitleRowOfItsKind) {
  UseCategory("cam", "TESTcam.NEW", CamHeader());
  ASSERT_TRUE(Load());
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_TRUE(grid.printLines.empty());
  // Values 1..8 in columns 1..8 and the notes column.
  EXPECT_EQ(grid.Cols(), 10);
  EXPECT_EQ(grid.cells[0][0], "Cam Grind");
  EXPECT_EQ(grid.cells[0][1], "Rated Lift");
  EXPECT_EQ(grid.cells[0][5], "Duration");
  EXPECT_EQ(grid.cells[0][8], "Rocker Ratio");
  EXPECT_EQ(grid.rowHeights[0], kExampleTitleRowHeight);
  EXPECT_EQ(grid.columnWidths[9], kExampleNotesColumnWidth);
  EXPECT_EQ(grid.columnWidths[8], measures.designColumnWidth);
  EXPECT_EQ(grid.label3,
            std::string(30, ' ') + "Rated   Lifter    Valve     Cntr        Lobe  Valve Rocker");
  // The name title is padded to the first column's start: 9 characters and 21 blanks make 30,
  // where "Lift" begins. The 34 compared characters end with that word.
  EXPECT_EQ(grid.label1.substr(0, 34), "Cam Grind" + std::string(21, ' ') + "Lift");
  EXPECT_TRUE(grid.note.starts_with("Abreviations:  BlR=Blue Racer"));
  EXPECT_EQ(state.Columns.count, 13);
  EXPECT_EQ(state.Columns.nameWidth, 30);
}

// With a single value column, 800 is taken from the name column and given to the value column. The
// sum stays 32 * scale, half the window width, before rounding.
TEST_F(ExampleLibraryTest, OneColumnMovesTheAllowanceToTheValueColumn) {
  UseCategory("cfm", "ONEcfm.NEW",
              Lines({"VM-QRV*3.20", "Carb", "1", "20", "Rating", "3", "7", "Big", "750", "n"}));
  ASSERT_TRUE(Load());
  // Scale: window width / (20 + 12) characters, halved for carburettors.
  const double scale = measures.windowWidth / 32.0 * 0.5;
  EXPECT_EQ(grid.columnWidths[0], static_cast<int>(RoundHalfEven(20 * scale - 800)));
  EXPECT_EQ(grid.columnWidths[1], static_cast<int>(RoundHalfEven(12 * scale + 800)));
  EXPECT_EQ(grid.cells[1][1], "750");
}

// The end mark is read where the first value of "Second" would stand. That example is dropped
// although its name was already read, so the grid holds the title row and "First" alone.
TEST_F(ExampleLibraryTest, ALineBelowMinus98EndsTheList) {
  UseCategory("cfm", "HOLLcfm.NEW",
              CarbHeader() + Lines({"First", "600", "0", "kept", "Second", "-999", "0", "x",
                                    "Third", "700", "1", "never read"}));
  ShipChoiceLists();
  ASSERT_TRUE(Load());
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.cells[1][0], "First");
  EXPECT_EQ(grid.cells[1][3], "kept");
  ASSERT_EQ(grid.printLines.size(), 1u);
}

// A length is multiplied by 25.4, so "1.5" shows as "38.1" and ".5" as "12.7". Zero and text that
// is no number both show as a single point.
TEST_F(ExampleLibraryTest, MillimetresConvertOnlyLengths) {
  struct Case {
    const char* value;
    const char* shown;
  };
  // Column 7 is the port length (a length); column 6 the port volume.
  const Case cases[] = {{"1.5", "38.1"}, {".5", "12.7"}, {"0", "."}, {"abc", "."}};
  metric = true;
  for (const Case& c : cases) {
    auto example = HeadExample("Head", "0", "0", "0", "0");
    example[7] = c.value;
    UseCategory("hed", "SBCVhed.NEW", HeadFile({example}));
    ShipChoiceLists();
    ASSERT_TRUE(Load());
    EXPECT_EQ(grid.cells[1][7], c.shown) << c.value;
    EXPECT_EQ(grid.cells[1][6], "290") << "the volume has no length";
  }
}

// A choice value counts from 0: the stored "2" picks the third line of the list. `ShipChoiceLists`
// has to run before `Load`, which needs the list to find the text.
TEST_F(ExampleLibraryTest, ChoiceValueShowsItsListLine) {
  ShipChoiceLists();
  UseCategory("cfm", "HOLLcfm.NEW", CarbHeader() + Lines({"Two barrel", "350", "2", "notes"}));
  ASSERT_TRUE(Load());
  EXPECT_EQ(grid.cells[1][2], "None");  // the third line of CMB3-8.S
  EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ExampleLibraryTest, HeadFlowTablesMarkTheirRowsAndSummarise) {
  ShipChoiceLists();
  UseCategory("hed", "SBCVhed.NEW",
              HeadFile({HeadExample("Intake only", "1", "0"), HeadExample("Both", "1", "1")}));
  ASSERT_TRUE(Load(2));
  // The title row and three rows for each of the two examples: 1 + 2 * 3.
  ASSERT_EQ(grid.Rows(), 7);
  const int last = grid.Cols() - 1;
  // Intake table only: "Table" in the first row, value 11 in the second.
  EXPECT_EQ(grid.cells[1][8], "Table");
  EXPECT_EQ(grid.cells[2][8], "46");
  EXPECT_EQ(grid.cells[2][0], kExhaustRowName);
  // The two trailing blanks part the intake text from the exhaust text and stay even when there is
  // no exhaust table to follow.
  EXPECT_EQ(grid.cells[2][last], "MxIn: 320cfm/28\"  ");
  EXPECT_EQ(grid.cells[1][last], "Oval port notes");
  EXPECT_EQ(grid.rowHeights[3], kExampleSeparatorRowHeight);
  // Both tables.
  EXPECT_EQ(grid.cells[5][8], "Table");
  EXPECT_EQ(grid.cells[5][last], "MxIn: 320cfm/28\"  MxEx: 243cfm/28\"");
  // The summaries belong to the example asked for, here the second: the first has no exhaust table
  // and could not give the 243. The chosen values leave out the name, so index 3 holds value 4,
  // the valve diameter.
  EXPECT_EQ(intakeSummary, "MxIn: 320cfm/28\"");
  EXPECT_EQ(exhaustSummary, "MxEx: 243cfm/28\"");
  EXPECT_EQ(state.ExampleChosenValues[0], "0");
  EXPECT_EQ(state.ExampleChosenValues[3], "2.19");
  // The printed lines: first row, "(exh)" row, an empty separator.
  ASSERT_EQ(grid.printLines.size(), 6u);
  // The name column is 26 characters wide. The exhaust line repeats the first 21 and fills the
  // last 5 with "(exh)"; the values begin at 26.
  EXPECT_EQ(grid.printLines[1].substr(0, 26), grid.printLines[0].substr(0, 21) + "(exh)");
  EXPECT_EQ(grid.printLines[0].substr(26, 10), "Wedge Open");
  EXPECT_TRUE(grid.printLines[2].empty());
}

// A list is the test pressure, eight lifts and then the flows. In the first one the lift .1 has a
// flow of 0, so nothing is left to report.
TEST_F(ExampleLibraryTest, FlowSummaryIsEmptyWithoutAUsablePoint) {
  EXPECT_EQ(
      FlowSummary(0, "28 ~ .1 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ 0 ~ "), "");
  // Blank fields are skipped without losing their places: after .2, .1 and six blanks, 90 is the
  // flow at .2 lift, and the pressure 10 goes into the text.
  EXPECT_EQ(FlowSummary(1, "10 ~ .2 ~ .1 ~  ~  ~  ~  ~  ~  ~ 90 ~ 50 ~ "), "MxEx: 90cfm/10\"");
}

TEST_F(ExampleLibraryTest, CategoryNotes) {
  EXPECT_TRUE(ExampleCategoryNote("hed", "typs2hed.NEW").starts_with("Abreviations:\rPrdt"));
  EXPECT_TRUE(ExampleCategoryNote("hed", "SBCVhed.NEW").starts_with("Note:  If your head"));
  EXPECT_TRUE(ExampleCategoryNote("cfm", "THRBcfm.NEW").starts_with("Note:  'w AC'"));
  EXPECT_TRUE(ExampleCategoryNote("cfm", "RCRBcfm.NEW").starts_with("Note:  It is most"));
  EXPECT_EQ(ExampleCategoryNote("cfm", "HOLLcfm.NEW"), "");
}

// Asking for example 5 of 1 is no failure. The grid is filled and the summaries are emptied, but
// the chosen values keep what an earlier pick left there.
TEST_F(ExampleLibraryTest, ExampleBeyondTheEndLeavesTheChosenValues) {
  ShipChoiceLists();
  UseCategory("hed", "SBCVhed.NEW", HeadFile({HeadExample("Only", "1", "1")}));
  state.ExampleChosenValues[0] = "earlier";
  intakeSummary = exhaustSummary = "earlier";
  ASSERT_TRUE(Load(5));
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(state.ExampleChosenValues[0], "earlier");
  EXPECT_EQ(intakeSummary, "");
  EXPECT_EQ(exhaustSummary, "");
}

// Guards the shipped data as well as the loader. Adding or removing a category or examples there
// can call for new totals at the end of this test.
TEST_F(ExampleLibraryTest, EveryShippedCategoryLoadsWithoutAMessage) {
  const std::filesystem::path shipped = ShippedDataDir() / "vmexmp";
  std::filesystem::copy(
      shipped, folder.path() / "vmexmp",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  int examples = 0;
  int files = 0;
  for (const char* kindCode : {"hed", "cfm", "cam"}) {
    const ExampleKind* kind = FindExampleKind(kindCode);
    ASSERT_NE(kind, nullptr);
    for (const ExampleCategoryEntry& category : kind->categories) {
      state.ExampleKindCode = kindCode;
      PrepareExampleKind(state, kind->component);
      state.ExampleCategory = BuiltInCategoryFile(category.code, kindCode);
      const std::string file = state.ExampleCategory;
      ASSERT_TRUE(Load()) << file;
      ++files;
      // Heads and cams take a first row, an exhaust row and a separator; carburettors take one
      // row. Dividing by the wrong number would miscount the examples.
      const int perExample = kind->component == kHead || kind->component == kCamValveTrain ? 3 : 1;
      const int count = (grid.Rows() - 1) / perExample;
      EXPECT_GE(count, 2) << file;
      examples += count;
      // Every flagged flow table has a point to summarise.
      for (int k = 1; kind->component == kHead && k <= count; ++k) {
        // For example 2 this is row 5, with the intake in row 4. Either row may carry "Table", but
        // the summary stands in the exhaust row alone.
        const int exhaustRow = 3 * k - 1;
        const bool flagged = grid.cells[static_cast<std::size_t>(exhaustRow) - 1][8] == "Table" ||
                             grid.cells[static_cast<std::size_t>(exhaustRow)][8] == "Table";
        if (flagged) {
          EXPECT_TRUE(grid.cells[static_cast<std::size_t>(exhaustRow)].back().starts_with("Mx"))
              << file << " example " << k;
        }
      }
    }
  }
  EXPECT_EQ(files, 47);
  EXPECT_GE(examples, 150);
  // Messages are gathered over the whole run and each becomes a failure with its text, so one bad
  // file does not hide the messages of the others.
  for (const auto& m : prompter.shown) ADD_FAILURE() << m.text;
}

// A port that serves one valve is 0.80 to 0.95 of its valve wide, as the
// two-valve heads of the library have it. With two valves to one port the
// head's port diameter is that of the common port before it divides toward
// them (the four-valve notice): the area of two such ports, so about
// 1.41 times as wide.
TEST_F(ExampleLibraryTest, EveryShippedHeadsPortIsSizedForItsValves) {
  std::filesystem::copy(
      ShippedDataDir() / "vmexmp", folder.path() / "vmexmp",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  const ExampleKind* kind = FindExampleKind("hed");
  ASSERT_NE(kind, nullptr);
  int sharedPorts = 0;
  for (const ExampleCategoryEntry& category : kind->categories) {
    state.ExampleKindCode = "hed";
    PrepareExampleKind(state, kind->component);
    state.ExampleCategory = BuiltInCategoryFile(category.code, "hed");
    ASSERT_TRUE(Load()) << state.ExampleCategory;
    const int count = (grid.Rows() - 1) / 3;
    for (int k = 1; k <= count; ++k) {
      // `Load` fills the chosen values for one example at a time, so the file is read again for
      // each; the load before the loop only serves to count them.
      ASSERT_TRUE(Load(k));
      const auto& v = state.ExampleChosenValues;
      SCOPED_TRACE(state.ExampleCategory + ": " +
                   grid.cells[static_cast<std::size_t>(3 * k - 2)][0]);
      const double valvesPorts = LeadingNumber(v[2]);
      ASSERT_TRUE(valvesPorts == 0 || valvesPorts == 1) << v[2];
      // Two ports of diameter d have the area of one port of diameter d * sqrt(2). Dividing by
      // that brings a common port back to a single valve's share, so the same limits fit both
      // layouts.
      const double perValve = valvesPorts == 1 ? std::sqrt(2.0) : 1.0;
      // A 2.19 valve with a 1.95 port and one valve to the port gives 0.89, inside the limits.
      const double ratio = LeadingNumber(v[4]) / LeadingNumber(v[3]) / perValve;
      EXPECT_GE(ratio, 0.80) << "valve " << v[3] << ", port " << v[4];
      EXPECT_LE(ratio, 0.95) << "valve " << v[3] << ", port " << v[4];
      if (valvesPorts == 1) ++sharedPorts;
    }
  }
  // Keeps the shared port branch from going untested: if no shipped head had two valves to a port,
  // the limits above would still pass.
  EXPECT_EQ(sharedPorts, 10);
}

}  // namespace
}  // namespace vm::testing
