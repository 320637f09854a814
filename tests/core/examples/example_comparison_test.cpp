/*
 * Follows a picked example from the catalogue into the engine data: choosing the library, the kind
 * and the category, comparing the example with the current specs, loading it into the engine and
 * showing its notes. The steps hand their results on through the example state, so a test must
 * load an example before it compares or loads the specs. The row arithmetic for picking,
 * highlighting and deleting is tested apart, without files or state.
 */
#include "examples/example_comparison.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"
#include "example_fixture.h"
#include "examples/example_categories.h"
#include "examples/example_pick.h"
#include "examples/example_rows.h"
#include "platform/program_folder.h"

namespace vm::testing {
namespace {

// Adds an engine to the example library, along with the two sets of lists a comparison needs:
// those of the library turn the example's values into text, those of the program the current
// values.
class ComparisonTest : public ExampleLibraryTest {
 protected:
  ComparisonTest() {
    ShipChoiceLists();
    // The program's own lists, for the current values.
    std::filesystem::copy(ShippedDataDir() / "COMBO", folder.path() / "COMBO");
  }

  // Picks example 1 of a head category holding `values`.
  void PickHead(const std::vector<std::string>& values) {
    // Leaves the state as a finished pick would. `Load(1)` fills the chosen values and the
    // summaries, and the lines after it record which example was taken.
    UseCategory("hed", "SBCVhed.NEW", HeadHeader() + Lines(values));
    state.ExampleNoteKind = "hed";
    // A failed ASSERT here returns from this helper only; the calling test goes on.
    ASSERT_TRUE(Load(1));
    state.ChosenExampleIndex = 1;
    // The name and the notes travel in one string, parted by "~@~": "Blower Oval
    // 2.19-1.88~@~Aluminum oval port head".
    state.ChosenExample = values[0] + "~@~" + values.back();
  }

  EngineData engine;
};

// The lines follow the columns of `HeadHeader`, with the name before and the notes after them.
// Both table flags are "1", so the flow tables win over the coefficients 54 and 46.
std::vector<std::string> BlownHead() {
  return {"Blower Oval 2.19-1.88",
          "0",
          "8.5",
          "0",
          "2.19",
          "1.95",
          "290",
          "6.0",
          "54",
          "0",
          "1.88",
          "46",
          "1",
          "1",
          kIntakeTable,
          kExhaustTable,
          "Aluminum oval port head"};
}

// Pins the whole text, blanks included. Names are cut to 27 characters, so "Diameter, Inches" ends
// in "Inch", and the current values start at 28. An ampersand in a value is doubled.
TEST_F(ComparisonTest, HeadComparisonText) {
  folder.Write("vmexmp/text/help2.txt", [] {
    std::vector<std::string> lines;
    for (const char* name :
         {"Casting", "Chamber Shape & Plugs", "Compression Ratio", "Intake Valves/Ports",
          "Intake Valve Diameter, Inches", "Intake Port Diameter", "Intake Port Volume",
          "Intake Port Length", "Intake Flow Coefficient", "Exhaust Valves/Ports",
          "Exhaust Valve Diameter", "Exhaust Flow Coefficient", "Intake Flow Table",
          "Exhaust Flow Table", "Intake Flow at 28", "Exhaust Flow at 28"}) {
      // A spec takes four lines in this file. The item numbers in the header count from 0 here, so
      // item 1 is "Chamber Shape & Plugs" and "Casting" never reaches the text.
      lines.insert(lines.end(), {name, "help", "1", "0"});
    }
    return Lines(lines);
  }());
  PickHead(BlownHead());
  auto item = [&](int i) -> std::string& { return engine.Item(kHead, i); };
  item(0) = "1";
  item(1) = "2.02";
  item(2) = "1.70";
  item(3) = "5.5 R&D";
  item(4) = ".52";
  item(6) = "10.0";
  item(7) = "1";
  item(8) = "0";
  item(9) = "1.60";
  item(12) = ".45";
  item(16) = "1";  // the intake uses its single coefficient
  // "0" means that the exhaust uses its table: the comparison then shows "Table" and not the .45
  // of item 12, and its summary comes from the points filled in below.
  item(17) = "0";
  item(19) = "28";
  const char* lifts[] = {".1", ".2", ".3", ".4", ".45", ".5", ".55", ".6"};
  const char* flows[] = {"56", "106", "142", "164", "171", "176", "180", "183"};
  for (int r = 0; r < 8; ++r) {
    // The first index is the valve, 0 for intake and 1 for exhaust; the second is 0 for lifts and
    // 1 for flows; the third is the point.
    engine.FlowTable[1][0][r] = lifts[r];
    engine.FlowTable[1][1][r] = flows[r];
  }
  const std::string golden =
      "Spec Name                   Current Specs        New Example Specs\r"
      "\r"
      "Chamber Shape & Plugs        Wedge, Closed Chamb  Wedge Open\r"
      "Compression Ratio           10.0                 8.5\r"
      "Intake Valves/Ports         2 Valves, 1 Port     1V 1P\r"
      "Intake Valve Diameter, Inch 2.02                 2.19\r"
      "Intake Port Diameter        1.70                 1.95\r"
      "Intake Port Volume          na                   290\r"
      "Intake Port Length          5.5 R&& D             6.0\r"
      "Intake Flow Coefficient     .52                  Table\r"
      "Exhaust Valves/Ports        1 Valve, 1 Port      1V 1P\r"
      "Exhaust Valve Diameter      1.60                 1.88\r"
      "Exhaust Flow Coefficient    Table                Table\r"
      "Intake Flow Table           No                   Yes\r"
      "Exhaust Flow Table          Yes                  Yes\r"
      "Intake Flow at 28                                MxIn: 320cfm/28\"\r"
      "Exhaust Flow at 28          MxEx: 183cfm/28\"     MxEx: 243cfm/28\"\r";
  EXPECT_EQ(
      BuildExampleComparison(state, folder.path(), engine, kHead, intakeSummary, exhaustSummary),
      golden);
  EXPECT_TRUE(prompter.shown.empty());
  state.Columns.nameWidth = 26;
  EXPECT_EQ(ComparisonCaption(state), "Compare Current specs with: Blower Oval 2.19-1.88");
}

// The names are looked up for many lines, but the absent file is reported once. A line without a
// name starts with "na", padded to the same 28 characters.
TEST_F(ComparisonTest, MissingSpecNamesShowNaWithOneMessage) {
  std::filesystem::remove(folder.path() / "vmexmp" / "text" / "help2.txt");
  PickHead(BlownHead());
  const std::string text = BuildExampleComparison(state, folder.path(), engine, kHead, "", "");
  EXPECT_EQ(prompter.shown.size(), 1u);
  EXPECT_NE(text.find("\rna                          "), std::string::npos);
}

// The example's order differs from the engine's: the compression ratio is value 2 in the file and
// lands in item 6, and the valve diameter, value 4, lands in item 1.
TEST_F(ComparisonTest, LoadInSetsTheHeadAndItsFlowTable) {
  PickHead(BlownHead());
  engine.ComponentComments[kHead] = "old";
  EXPECT_TRUE(LoadExampleSpecs(state, engine, kHead, false));
  EXPECT_EQ(engine.Item(kHead, 1), "2.19");
  EXPECT_EQ(engine.Item(kHead, 3), "6.0");
  EXPECT_EQ(engine.Item(kHead, 4), ".54");  // per cent to a fraction
  EXPECT_EQ(engine.Item(kHead, 6), "8.5");
  EXPECT_EQ(engine.Item(kHead, 2), "1.95");
  // The port volume has no counterpart: it lands nowhere.
  for (int i = 0; i < 30; ++i) EXPECT_NE(engine.Item(kHead, i), "290") << i;
  // The flag turns round on the way: "1" in the example says that a table is there, while "0" in
  // the engine says to use it.
  EXPECT_EQ(engine.Item(kHead, 16), "0");  // use the table
  EXPECT_EQ(engine.Item(kHead, 18), "28");
  EXPECT_EQ(engine.FlowTable[0][0][7], ".7");
  EXPECT_EQ(engine.FlowTable[0][1][7], "320");
  EXPECT_EQ(engine.FlowTable[1][1][0], "60");
  // The old comment gives way to a heading, the name and the notes, each on its own line.
  EXPECT_EQ(engine.ComponentComments[kHead],
            "Standard Velmora Example: \r\nBlower Oval 2.19-1.88\r\nAluminum oval port head");
  EXPECT_EQ(engine.Item(kHead, 14), "2");  // aluminium, from the comment
  EXPECT_EQ(engine.ComponentFileNames[kHead], "Blower Oval 2.19-1.88");
  // Element 0 is set together with the component's own flag, and the other components stay
  // unmarked.
  EXPECT_EQ(engine.ChangedFlags[kHead], 1);
  EXPECT_EQ(engine.ChangedFlags[0], 1);
  EXPECT_EQ(engine.ChangedFlags[kIntake], 0);
}

TEST_F(ComparisonTest, NaValuesAreNeverLoaded) {
  auto values = BlownHead();
  // The blanks around "na" show that the value is trimmed before it is compared. The engine then
  // keeps the 10.5 it had.
  values[2] = " na ";
  PickHead(values);
  engine.Item(kHead, 6) = "10.5";
  LoadExampleSpecs(state, engine, kHead, false);
  EXPECT_EQ(engine.Item(kHead, 6), "10.5");
}

// The secondaries are translated, not copied: 0 becomes 3, while 1 and 2 both become 0. In the
// comment only the heading line of the earlier example is replaced, by the new name and notes; the
// lines below it stay.
TEST_F(ComparisonTest, IntakeSecondariesAndCommentLine) {
  struct Case {
    const char* secondaries;
    const char* loaded;
  };
  for (const Case c : {Case{"0", "3"}, Case{"1", "0"}, Case{"2", "0"}}) {
    // A fresh engine for each case, since the comment left by one load would otherwise change what
    // the next one finds.
    EngineData e;
    e.ComponentComments[kIntake] = "Std VM Carb/TB Exmpl: Earlier\r\nnotes\r\nmine";
    UseCategory("cfm", "HOLLcfm.NEW",
                CarbHeader() + Lines({"Holley 750 4bbl Vac Sec", "750", c.secondaries, "Street"}));
    state.ExampleNoteKind = "cfm";
    ASSERT_TRUE(Load(1));
    state.ChosenExample = "Holley 750 4bbl Vac Sec~@~Street";
    LoadExampleSpecs(state, e, kIntake, false);
    EXPECT_EQ(e.Item(kIntake, 7), "750");
    EXPECT_EQ(e.Item(kIntake, 8), c.loaded) << c.secondaries;
    EXPECT_EQ(e.ComponentComments[kIntake],
              "Std VM Carb/TB Exmpl: Holley 750 4bbl Vac Sec\r\nStreet\r\nnotes\r\nmine");
  }
}

// The short form of the maker at the start of the name is written out in the comment, while the
// component's file name keeps the name as the library lists it.
TEST_F(ComparisonTest, CamLoadSpellsOutTheMaker) {
  UseCategory("cam", "CCSBcam.NEW",
              CamHeader() + Lines({"CC XE268H 224-230", "0", "2", "1", "106.0", "224", ".333", "0",
                                   "1.50", "114.0", "230", ".342", "0", "1.50", "Hot street"}));
  state.ExampleNoteKind = "cam";
  ASSERT_TRUE(Load(1));
  state.ChosenExample = "CC XE268H 224-230~@~Hot street";
  LoadExampleSpecs(state, engine, kCamValveTrain, false);
  EXPECT_TRUE(engine.ComponentComments[kCamValveTrain].starts_with(
      "Standard Velmora Example: Competition Cams "));
  EXPECT_NE(engine.ComponentComments[kCamValveTrain].find("XE268H 224-230\r\nHot street"),
            std::string::npos);
  EXPECT_EQ(engine.Item(kCamValveTrain, 1), "224");
  EXPECT_EQ(engine.Item(kCamValveTrain, 8), "2");
  EXPECT_EQ(engine.Item(kCamValveTrain, 14), "230");
  EXPECT_EQ(engine.Item(kCamValveTrain, 28), "0");
  EXPECT_EQ(engine.ComponentFileNames[kCamValveTrain], "CC XE268H 224-230");
}

// `LoadExampleSpecs` returns whether notes are still due, and `ShowExampleNotes` marks the kind as
// done by adding it to `ExampleNotesShown`. The kind comes from `ExampleNoteKind` and not from the
// component, so changing it to "cam" makes notes due again for the same head.
TEST_F(ComparisonTest, NotesAreDueOncePerKind) {
  folder.Write("vmexmp/NOTEhed", Lines({"Line one", "Line two"}));
  PickHead(BlownHead());
  EXPECT_TRUE(LoadExampleSpecs(state, engine, kHead, false));
  ShowExampleNotes(state, folder.path());
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(prompter.shown[0].text.starts_with("\rLine one\rLine two\r\rSince many VM Pro"));
  EXPECT_EQ(prompter.shown[0].title, "Notes on Example Data from Standard Velmora");
  EXPECT_EQ(state.ExampleNotesShown, " hed");
  PickHead(BlownHead());
  EXPECT_FALSE(LoadExampleSpecs(state, engine, kHead, false));
  state.ExampleNoteKind = "cam";
  EXPECT_TRUE(LoadExampleSpecs(state, engine, kHead, false));
}

TEST_F(ComparisonTest, PickStepsNameTheChosenFile) {
  PrepareExampleKind(state, kHead);
  std::string caption;
  const auto names = ListBuiltInCategories(state, caption);
  EXPECT_EQ(caption, "Catagories of Cylinder Head Examples for Picking");
  EXPECT_EQ(names.size(), 15u);
  // Index 6 is a built-in entry, whose code is completed to a file name. Index 15 lies just past
  // the 15 built-in ones, and its name is used as it stands. A negative index means that nothing
  // was chosen.
  state.ChosenCategoryIndex = 6;
  ASSERT_TRUE(TakeChosenCategory(state));
  EXPECT_EQ(state.ExampleCategory, "SBCVhed.NEW");
  state.ChosenCategoryIndex = 15;
  state.ExampleCategoryCodes[15] = "userhed.003";
  ASSERT_TRUE(TakeChosenCategory(state));
  EXPECT_EQ(state.ExampleCategory, "userhed.003");
  state.ChosenCategoryIndex = -1;
  EXPECT_FALSE(TakeChosenCategory(state));

  PrepareExampleKind(state, kCamValveTrain);
  const auto cams = ListBuiltInCategories(state, caption);
  ASSERT_EQ(cams.size(), 28u);
  EXPECT_EQ(cams[21], "390/427/428 FE Ford");
  EXPECT_EQ(BuiltInCategoryFile(state.ExampleCategoryCodes[21], "cam"), "FEcam.NEW");
}

// The first two calls are alike and nothing is set between them, yet Cancel stops the first and
// the second goes on. Yes closes the browser instead of starting the pick.
TEST_F(ComparisonTest, SaveQuestionIsAskedOncePerRun) {
  engine.ChangedFlags[kHead] = 1;
  prompter.answers = {Answer::Cancel};
  EXPECT_EQ(AskSaveBeforePick(state, engine, kHead), PickStart::Stop);
  EXPECT_EQ(AskSaveBeforePick(state, engine, kHead), PickStart::Go);
  prompter.answers = {Answer::Yes};
  EXPECT_EQ(AskSaveBeforePick(state, engine, kCamValveTrain), PickStart::CloseBrowser);
  EXPECT_EQ(prompter.shown.size(), 3u);
  EXPECT_EQ(prompter.shown[0].title, "Stop from Picking an Example ?");
  EXPECT_EQ(AskSaveBeforePick(state, engine, kIntake), PickStart::Go);
}

// By default the library lies in the program folder; with the source set to 1 it is sought under
// the path of the standard edition.
TEST_F(ComparisonTest, LibraryFolderFromThePreferences) {
  ShellState shell;
  Preferences prefs;
  ASSERT_TRUE(LocateExampleLibrary(state, shell, prefs, folder.path()));
  EXPECT_EQ(shell.ExampleComboFolder, state.ExampleComboFolder);
  EXPECT_TRUE(state.ExampleFolder.ends_with("vmexmp/"));
  prefs.Prefs[kPrefExampleSource] = 1;
  prefs.StdEditionPath = (folder.path() / "std").string() + "\\";
  EXPECT_FALSE(LocateExampleLibrary(state, shell, prefs, folder.path()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(prompter.shown[0].text.starts_with("Your Velmora Examples were not found"));
  // This one file decides whether the folder is accepted. It lies in "combo" directly under the
  // edition's folder, not under its "vmexmp".
  folder.Write("std/combo/CMB1-5.S", "x");
  EXPECT_TRUE(LocateExampleLibrary(state, shell, prefs, folder.path()));
  EXPECT_EQ(state.ExampleFolder, (folder.path() / "std").string() + "/vmexmp/");
}

}  // namespace
}  // namespace vm::testing

namespace vm::testing {
namespace {

// Example k takes rows 3k - 2 to 3k below the title row. For k = 2 these are 4, 5 and 6: rows 4
// and 5 pick example 2, and the separator 6 picks example 3, whose highlight starts at row 7.
TEST(ExampleRows, ThreeRowExamplesPickHighlightAndDeleteAlike) {
  for (int k = 1; k <= 300; ++k) {
    const int name = 3 * k - 2, exhaust = 3 * k - 1, separator = 3 * k;
    EXPECT_EQ(PickedExampleNumber(true, name), k);
    EXPECT_EQ(PickedExampleNumber(true, exhaust), k);
    EXPECT_EQ(PickedExampleNumber(true, separator), k + 1);
    EXPECT_EQ(HighlightedExampleRows(true, name).first, name) << k;
    EXPECT_EQ(HighlightedExampleRows(true, exhaust).first, name) << k;
    EXPECT_EQ(HighlightedExampleRows(true, exhaust).last, exhaust) << k;
    // Also from the 168th example on, a separator marks the next example.
    EXPECT_EQ(HighlightedExampleRows(true, separator).first, separator + 1) << k;
    EXPECT_EQ(DeleteExampleNumber(true, exhaust), k);
    EXPECT_EQ(DeleteExampleFirstRow(true, exhaust), name);
  }
  // The title row counts as the first example, so rows 1 and 2 are highlighted. With one row to an
  // example, row and number are the same.
  EXPECT_EQ(HighlightedExampleRows(true, 0).first, 1);
  EXPECT_EQ(HighlightedExampleRows(true, 0).last, 2);
  EXPECT_EQ(HighlightedExampleRows(false, 5).first, 5);
  EXPECT_EQ(PickedExampleNumber(false, 5), 5);
  EXPECT_EQ(DeleteExampleNumber(false, 5), 5);
}

}  // namespace
}  // namespace vm::testing

namespace vm::testing {
namespace {

TEST_F(ComparisonTest, ShippedExamplesCompareWithoutAMessage) {
  std::filesystem::copy(
      ShippedDataDir() / "vmexmp", folder.path() / "vmexmp",
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  struct Case {
    int component;
    const char* file;
  };
  for (const Case c : {Case{kHead, "Typs4hed.NEW"}, Case{kIntake, "HOLLcfm.NEW"},
                       Case{kCamValveTrain, "BBCVcam.NEW"}}) {
    PrepareExampleKind(state, c.component);
    state.ExampleCategory = c.file;
    ASSERT_TRUE(Load(1));
    const std::string text = BuildExampleComparison(state, folder.path(), engine, c.component,
                                                    intakeSummary, exhaustSummary);
    // A line starting with "na" is one whose spec name was not found. The leading CR keeps an "na"
    // in a value column from matching.
    EXPECT_EQ(text.find("\rna "), std::string::npos) << text;
  }
  for (const auto& m : prompter.shown) ADD_FAILURE() << m.text;
}

}  // namespace
}  // namespace vm::testing
