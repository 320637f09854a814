// The supercharger editors' rules: the type chooser's reading, writing and
// buttons, the shared intercooler rule, the centrifugal map choice and its
// fixed help, and the turbo editor's stages and calculation buttons.
#include "editors/supercharger_rules.h"

#include <gtest/gtest.h>

#include <utility>

#include "editors/editor_help.h"
#include "editors/spec_values.h"
#include "engine/spec_slots.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

// The stored text is first read as a code, and the buttons and the editor to open both follow from
// that code alone. Text without a number reads as 0, the same as an empty slot: no editor name and
// View Specs disabled, though its caption stays. Codes 1 and 4 open the same editor and differ in
// the caption and in viewCent.
TEST(SuperchargerChooser, StoredTextChoosesTypeAndButtons) {
  struct Case {
    const char* stored;
    int code;
    bool viewSpecs;
    const char* caption;
    bool viewCent;
    const char* editor;
  };
  const Case cases[] = {
      {" 4", 4, true, "View Roots", true, "frmRoots"},
      {"3", 3, true, "View Specs", false, "frmTurbo"},
      {"3.0", 3, true, "View Specs", false, "frmTurbo"},
      {" 1", 1, true, "View Specs", false, "frmRoots"},
      {"", 0, false, "View Specs", false, ""},
      {"turbo", 0, false, "View Specs", false, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    const int code = SuperchargerCode(k.stored);
    // Stops here on a wrong code, since the checks below are all worked out from it.
    ASSERT_EQ(code, k.code);
    const ChooserButtons b = ChooserButtonsFor(code);
    EXPECT_EQ(b.viewSpecs, k.viewSpecs);
    EXPECT_EQ(b.viewSpecsCaption, k.caption);
    EXPECT_EQ(b.viewCent, k.viewCent);
    EXPECT_EQ(ViewSpecsEditor(code), k.editor);
  }
}

// A fraction is the nearer type, a half the even neighbour; a code no
// option shows (above the last type, or negative) is none.
TEST(SuperchargerChooser, AFractionRoundsAndACodeWithoutAnOptionIsNone) {
  // Rounding comes before the check for an option: 4.5 goes to the even 4 and is kept, while 4.51
  // goes to 5, which has no option, and gives 0. 1e999 is too large for a double and must still
  // give 0.
  const std::pair<const char*, int> cases[] = {
      {"2.5", 2}, {"3.5", 4}, {"1.4", 1}, {"0.5", 0}, {"4.49", 4}, {"4.5", 4},
      {"4.51", 0}, {"7", 0},  {"1e9", 0}, {"-1", 0},  {"-0.5", 0}, {"1e999", 0},
  };
  for (const auto& [stored, code] : cases) EXPECT_EQ(SuperchargerCode(stored), code) << stored;
}

// The text is rewritten on each choice, but the flag compares numbers: "3.0" becomes " 3" without
// raising it. The comparison uses the stored number, not the option shown for it, so going from
// "7" to 0 raises the flag even though SuperchargerCode reads "7" as 0 too.
TEST(SuperchargerChooser, ChoosingWritesBlankLedCodeAndFlagsOnlyANumericChange) {
  struct Case {
    const char* stored;
    int chosen;
    int flagAfter;
  };
  const Case cases[] = {{"3", 3, 0}, {" 3", 3, 0}, {"3.0", 3, 0}, {" 3", 2, 1},
                        {"7", 0, 1}, {"", 0, 0},   {"", 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.stored) + " -> " + std::to_string(k.chosen));
    EngineData engine;
    engine.SpecStore[slot::SuperchargerType] = k.stored;
    // Cleared by hand so that the sum checked below shows only what ChooseSuperchargerType did.
    engine.ChangedFlags[9] = engine.ChangedFlags[10] = engine.ChangedFlags[11] = 0;
    ChooseSuperchargerType(engine, k.chosen);
    EXPECT_EQ(engine.SpecStore[slot::SuperchargerType], " " + std::to_string(k.chosen));
    EXPECT_EQ(engine.ChangedFlags[0], k.flagAfter);
    // Only the engine's flag: no component changed.
    EXPECT_EQ(engine.ChangedFlags[9] + engine.ChangedFlags[10] + engine.ChangedFlags[11], 0);
  }
}

// Both no choice (-1) and the first entry of the list (0) leave the rating disabled; it takes an
// index of 1 or more.
TEST(SuperchargerEditors, IntercoolerRatingLiveOnceAnEfficiencyIsChosen) {
  EXPECT_FALSE(IntercoolerRatingEnabled(-1));
  EXPECT_FALSE(IntercoolerRatingEnabled(0));
  EXPECT_TRUE(IntercoolerRatingEnabled(1));
  EXPECT_TRUE(IntercoolerRatingEnabled(5));
  // The rating of each editor is its intercooler's calculation menu 47.
  EXPECT_EQ(RootsCalcMenu(kRootsIntercooler.rating), 47);
  EXPECT_EQ(CentCalcMenu(kCentIntercooler.rating), 47);
  EXPECT_EQ(TurboCalcOf(kTurboIntercooler.rating).menu, 47);
  EXPECT_EQ(RootsCalcMenu(3), 40);
  EXPECT_EQ(CentCalcMenu(5), 41);
  // A menu of 0 means the item has no calculation.
  EXPECT_EQ(RootsCalcMenu(0), 0);
}

// The first character holds the choice and the rest is the file name: '@' shows index 1, '#' shows
// index 0 with the name still in the box. An empty or blank path counts as index 0, while a lone
// '@' is index 1 with no file named yet.
TEST(CentMapChoice, ShownFromThePath) {
  struct Case {
    const char* path;
    int index;
    const char* box;
  };
  const Case cases[] = {
      {"@C:\\QRV\\CENTMAP\\MYMAP.CMP", 1, "C:\\QRV\\CENTMAP\\MYMAP.CMP"},
      {"@LARGECEN.CMP", 1, "LARGECEN.CMP"},
      {"@", 1, ""},
      {"", 0, ""},
      {"   ", 0, ""},
      {"#LARGECEN.CMP", 0, "LARGECEN.CMP"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    const MapChoiceShown shown = ShowCompressorMapChoice(k.path);
    EXPECT_EQ(shown.listIndex, k.index);
    EXPECT_EQ(shown.fileBox, k.box);
  }
}

TEST(CentMapChoice, AMapOnThisComputerIsShownAsTheDiskSpellsIt) {
  testing::TempFolder home;
  const std::filesystem::path map = home.Write("CENTMAP/SMALLCEN.CMP", "1\r\n");
  // Asked for in lower case, so the file has to be found whatever the case of its folder and name,
  // and the answer has to come from the disk, not from the text passed in.
  const std::string asked = (home.path() / "centmap" / "smallcen.cmp").string();
  EXPECT_EQ(ShowCompressorMapChoice("@" + asked).fileBox, map.string());
  EXPECT_EQ(ShowCompressorMapChoice("#" + asked).fileBox, map.string());
  // A map that is not there is shown as stored.
  const std::string gone = (home.path() / "CENTMAP" / "Gone.cmp").string();
  EXPECT_EQ(ShowCompressorMapChoice("@" + gone).fileBox, gone);
}

// Storing swaps only the leading mark, so turning the map off and on again brings back the same
// file. Without a name the results differ: "" with index 0 stays "", but "@" with index 0 becomes
// "#". A path of blanks is treated as empty, so index 1 stores "@" and drops the blanks.
TEST(CentMapChoice, NoKeepsTheNameAndYesGivesItBack) {
  struct Case {
    const char* path;
    int index;
    const char* stored;
  };
  const Case cases[] = {
      {"@LARGECEN.CMP", 0, "#LARGECEN.CMP"},
      {"#LARGECEN.CMP", 1, "@LARGECEN.CMP"},
      {"@LARGECEN.CMP", 1, "@LARGECEN.CMP"},
      {"#LARGECEN.CMP", 0, "#LARGECEN.CMP"},
      {"", 1, "@"},
      {"", 0, ""},
      {"@", 0, "#"},
      {"  ", 1, "@"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.path) + " " + std::to_string(k.index));
    const std::string stored = StoreCompressorMapChoice(k.path, k.index);
    EXPECT_EQ(stored, k.stored);
    // What is stored shows the same choice when the editor comes back.
    EXPECT_EQ(ShowCompressorMapChoice(stored).listIndex, k.index);
  }
}

TEST(CentMapChoice, IntercoolerRatingHasItsOwnLimits) {
  const std::optional<SpecHelp> help = CentFixedHelp(kCentIntercooler.rating);
  ASSERT_TRUE(help);
  // SpecLimits takes the maximum first, then the minimum. Both ends are inclusive here: 5 and
  // 100000 pass, 4 and 100001 do not.
  const SpecLimits limits{help->max, help->min, help->wholeNumbers};
  EXPECT_FALSE(WithinSpecLimits("4", limits));
  EXPECT_TRUE(WithinSpecLimits("5", limits));
  EXPECT_TRUE(WithinSpecLimits("100000", limits));
  EXPECT_FALSE(WithinSpecLimits("100001", limits));
  EXPECT_EQ(CentFixedHelp(kMapChoiceItem)->caption, "Use Compressor Map");
  EXPECT_EQ(CentFixedHelp(kMapFileItem)->caption, "File");
  // Items without fixed help return nothing, so a caller has to test the result before using it.
  EXPECT_FALSE(CentFixedHelp(0));
  EXPECT_FALSE(CentFixedHelp(11));
}

// The second stage needs a list index of 2 or more. The items of the two sides lie six apart: 0
// and 6 share menu 45, 5 and 11 share menu 46, and side tells which of the two asked.
TEST(TurboRules, StagesAndCalculationButtons) {
  EXPECT_FALSE(SecondStageEnabled(-1));
  EXPECT_FALSE(SecondStageEnabled(0));
  EXPECT_FALSE(SecondStageEnabled(1));
  EXPECT_TRUE(SecondStageEnabled(2));
  EXPECT_TRUE(SecondStageEnabled(3));
  const std::tuple<int, int, int> cases[] = {{0, 45, 0},  {5, 46, 0},  {6, 45, 1},
                                             {11, 46, 1}, {16, 47, 1}, {3, 0, 0}};
  for (const auto& [item, menu, side] : cases) {
    SCOPED_TRACE(item);
    EXPECT_EQ(TurboCalcOf(item).menu, menu);
    // Item 3 has no calculation, so its side carries no meaning and is not compared.
    if (menu != 0) {
      EXPECT_EQ(TurboCalcOf(item).side, side);
    }
  }
}

// The folder is left empty, so fileName has to come from the editor's spec and the millimetre
// flag, whether or not the file exists. For the Roots and centrifugal editors the flag is passed
// as true and must change nothing.
TEST(SuperchargerEditors, OnlyTheTurboHasMillimetreHelp) {
  testing::TempFolder home;
  EXPECT_EQ(ReadEditorHelp(TurboEditorSpec(), true, home.path()).fileName, "help\\help11-m.txt");
  EXPECT_EQ(ReadEditorHelp(TurboEditorSpec(), false, home.path()).fileName, "help\\help11.txt");
  EXPECT_EQ(ReadEditorHelp(RootsEditorSpec(), true, home.path()).fileName, "help\\help9.txt");
  EXPECT_EQ(ReadEditorHelp(CentEditorSpec(), true, home.path()).fileName, "help\\help10.txt");
}

}  // namespace
}  // namespace vm
