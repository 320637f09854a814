// The graph scales window's rules: the spans applied as it opens, a box
// left with a number out of its range, OK's checks of the frame on the
// screen, the zoom window it gives, and the saved sets: reading (short and
// damaged files), saving under names that must stay in their folder,
// replacing only when agreed, and every shipped set opening.
#include "graphs/graph_scales.h"

#include <gtest/gtest.h>

#include "platform/scripted_prompter.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "support/every_choice_taken.h"
#include "support/locked_folder.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// Checks the path of the scale limits from the stored numbers to the text boxes, through the entry
// and OK checks, into the graph's zoom window, and to and from the saved set files. The boxes form
// one flat array with four per frame, in the order X max, X min, Y max, Y min, so frame 1 owns
// boxes 4 to 7. The file tests work in a temporary home folder and script the user's input and
// answers beforehand. The spans applied on opening are far smaller than those OK demands, so boxes
// that open without complaint can still be refused.
TEST(GraphScales, OpeningRaisesUpperLimitsToTheirMinimumSpan) {
  std::array<double, kScaleBoxCount> scales{};
  scales[0] = 1000;
  scales[1] = 2000;
  scales[4] = 100;
  scales[5] = 100;
  scales[6] = 5;
  scales[7] = 10;
  scales[12] = .02;
  scales[13] = .05;
  const ScaleTexts texts = OpenScaleBoxes(scales);
  EXPECT_EQ(texts[0], "2000.1");
  EXPECT_EQ(texts[4], "100.5");
  EXPECT_EQ(texts[6], "5");  // the cycle Y limits get no span
  EXPECT_EQ(texts[12], ".06");
  EXPECT_EQ(scales[0], 2000.1);
}

// One typed entry and its outcome. An empty warning means the entry was accepted; with a warning,
// the box gets back the text it had before.
struct EntryCase {
  int box;
  const char* typed;
  const char* text;
  const char* warning;
};

class ScaleEntryCheck : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ScaleEntryCheck, NormalisesOrRestoresWithTheWarning) {
  const EntryCase& c = GetParam();
  // The third argument is the box's earlier text, so "before" in the result shows that the entry
  // was rejected.
  const ScaleEntry entry = CheckScaleEntry(c.box, c.typed, "before");
  EXPECT_EQ(entry.text, c.text);
  EXPECT_EQ(entry.warning, c.warning);
}

// Covers both ends of the ranges and the odd inputs: letters count as 0, an empty box stays empty,
// and 7e3 is written out as 7000. 1e308 still fits a double and is shown as 1E+308, while 1e400
// does not fit and keeps the typed form without its leading blank.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleEntryCheck,
    ::testing::Values(
        EntryCase{0, "40000", "before",
                  "Max RPM you entered = 40000.  Value must be between  0 and  30000 ."},
        EntryCase{4, "-5", "before",
                  "Max Degrees you entered = -5.  Value must be between  0 and  1000 ."},
        EntryCase{4, "abc", "0", ""}, EntryCase{0, "7e3", "7000", ""}, EntryCase{1, "", "", ""},
        EntryCase{2, "-101", "before",
                  "Max Recorded (Y) Data you entered = -101.  Value must be between -100 and  "
                  "10000 ."},
        // Too large to hold, a number is refused by the range as 1e308 is,
        // named as typed.
        EntryCase{0, "1e308", "before",
                  "Max RPM you entered = 1E+308.  Value must be between  0 and  30000 ."},
        EntryCase{0, " 1e400", "before",
                  "Max RPM you entered = 1e400.  Value must be between  0 and  30000 ."},
        EntryCase{2, "-1E400", "before",
                  "Max Recorded (Y) Data you entered = -1E400.  Value must be between -100 and  "
                  "10000 ."}));

// Puts a set into the four boxes of one frame and "0" into the rest. For frame 3 the set lands in
// boxes 12 to 15.
ScaleTexts WithFrame(int frame, ScaleSet set) {
  ScaleTexts texts;
  texts.fill("0");
  for (int i = 0; i < 4; ++i) texts[static_cast<std::size_t>(4 * frame + i)] = set[i];
  return texts;
}

TEST(GraphScales, OkChecksTheFrameOnTheScreenOnly) {
  // The gap is 6000 - 5600 = 400, below the 500 needed; the next check has exactly 500 and passes,
  // so the limit itself is allowed.
  EXPECT_EQ(ScaleFrameProblem(0, WithFrame(0, {"6000", "5600", "500", "0"})),
            "Max RPM = 6000\rMin RPM = 5600\r\rMax RPM must be at least 500 RPM greater than "
            "Min RPM");
  EXPECT_EQ(ScaleFrameProblem(0, WithFrame(0, {"6100", "5600", "500", "0"})), "");
  // The RPM pair is good here, so the check goes on to the Y pair, where .4 - 0 falls short of .5.
  EXPECT_EQ(ScaleFrameProblem(0, WithFrame(0, {"6100", "5600", ".4", "0"})),
            "Max Recorded (Y) Data = .4\rMin Recorded (Y) Data = 0\r\rMax Recorded (Y) Data must "
            "be at least .5 units of Y data greater than Min Recorded (Y) Data");
  // A cycle graph never looks at the RPM frame, whatever it holds.
  ScaleTexts time = WithFrame(3, {".04", "0", "1400", "0"});
  // The RPM boxes hold 0 and 0, a gap that would break the 500 RPM rule if frame 0 were checked
  // too.
  EXPECT_EQ(ScaleFrameProblem(3, time), "");
  time[12] = ".02";
  time[13] = ".05";
  EXPECT_NE(ScaleFrameProblem(3, time), "");
  ScaleTexts degrees = WithFrame(1, {"450", "270", "40", "40"});
  EXPECT_EQ(ScaleFrameProblem(1, degrees),
            "Max Y Data = 40\rMin Y Data = 40\r\rMax Y Data must be greater than Min Y Data");
  // The Y limits are still equal at 40, yet the message is about the degrees: the range check is
  // reported before the gap check.
  degrees[4] = "1200";
  EXPECT_EQ(ScaleFrameProblem(1, degrees),
            "Max Degrees you entered = 1200.  Value must be between  0 and  1000 .");
}

TEST(GraphScales, OkGivesTheZoomWindowOfTheFrameOnce) {
  GraphState state;
  state.GraphViewMode = 0;
  state.ScaleShiftStep = 4;
  // The empty fourth box becomes 0 in the window. Taking the scales also sets view mode 2 and
  // clears the pending shift step.
  ApplyScaleBoxes(state, 1, WithFrame(1, {"480", "300", "1400", ""}));
  EXPECT_EQ(state.GraphViewMode, 2);
  EXPECT_EQ(state.ZoomWindow, (std::array<double, 4>{480, 300, 1400, 0}));
  EXPECT_EQ(state.ScaleShiftStep, 0);
  // With autoscaling on the scales come from the data.
  state.GraphViewMode = 1;
  ApplyScaleBoxes(state, 0, WithFrame(0, {"6500", "2500", "500", "0"}));
  EXPECT_EQ(state.GraphViewMode, 1);
}

// A pair of limits still at zero counts as never typed and takes the axis maximum and minimum; the
// steps are not used. The value axis starts at -150, but its box accepts nothing below -100, so it
// is raised to that.
TEST(GraphScales, LimitsNeverTypedStartFromTheAxesShown) {
  std::array<double, kScaleBoxCount> scales{};
  scales[5] = 90;  // another frame's remembered value stays
  const AxisPlanAxis x{6500, 2000, 500, "####0", {}};
  const AxisPlanAxis value{450, -150, 50, "####0", {}};
  TakeScreenScales(scales, 0, x, value);
  const ScaleTexts texts = OpenScaleBoxes(scales);
  EXPECT_EQ(texts[0], "6500");
  EXPECT_EQ(texts[1], "2000");
  EXPECT_EQ(texts[2], "450");
  EXPECT_EQ(texts[3], "-100");  // within the box's range
  EXPECT_EQ(texts[5], "90");
  // Limits the user typed stay; so does an axis not drawn yet.
  scales[0] = 7000;
  scales[1] = 3000;
  TakeScreenScales(scales, 0, AxisPlanAxis{5000, 1000, 500, "####0", {}}, value);
  EXPECT_EQ(scales[0], 7000);
  EXPECT_EQ(scales[1], 3000);
  // Read back instead of written as a number, because OpenScaleBoxes changes the array it is given
  // and may have raised this limit above the 90 in box 5.
  const double degrees = scales[4];
  // The X axis is empty, so boxes 4 and 5 stay, while the drawn value axis still fills box 6: the
  // two axes are judged separately.
  TakeScreenScales(scales, 1, AxisPlanAxis{}, AxisPlanAxis{720, 0, 90, "####0", {}});
  EXPECT_EQ(scales[4], degrees);
  EXPECT_EQ(scales[5], 90);
  EXPECT_EQ(scales[6], 720);
}

TEST(GraphScales, TheFrameFollowsTheCycleGraphDrawn) {
  GraphState state;
  EXPECT_EQ(ScaleFrameOf(state), 0);
  state.CycleGraphFlag = 1;
  state.CycleXAxis = 0;
  state.ActiveCycleXAxis = 1;
  // Frame 2 follows from ActiveCycleXAxis being 1; CycleXAxis, left at 0, does not decide it.
  EXPECT_EQ(ScaleFrameOf(state), 2);
  EXPECT_EQ(ScaleFolderName(2), "Scales-Cyc-1");
  EXPECT_EQ(ScaleFolderName(0), "Scales-RPM");
}

// The member order matters: scoped is built from prompter, so it must be declared after it, which
// also makes it go first on destruction.
class ScaleSets : public ::testing::Test {
 protected:
  testing::TempFolder home;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
};

TEST_F(ScaleSets, AShortFileRepeatsItsLastLineAndADamagedOneIsRefused) {
  home.Write("Scales-RPM/TWO", "7000\r\n2000\r\n");
  // Boxes 3 and 4 have no line of their own and repeat 2000. An empty file is not an error but
  // gives four empty texts.
  EXPECT_EQ(ReadScaleSet(0, "TWO", home.path()), (ScaleSet{"7000", "2000", "2000", "2000"}));
  home.Write("Scales-RPM/EMPTY", "");
  EXPECT_EQ(ReadScaleSet(0, "EMPTY", home.path()), (ScaleSet{"", "", "", ""}));
  home.Write("Scales-RPM/WORDS", "7000\r\nfast\r\n500\r\n0\r\n");
  EXPECT_FALSE(ReadScaleSet(0, "WORDS", home.path()));
  // 70000 is a number but exceeds the 30000 allowed for RPM, so the whole set is refused.
  home.Write("Scales-RPM/HIGH", "70000\r\n2000\r\n500\r\n0\r\n");
  EXPECT_FALSE(ReadScaleSet(0, "HIGH", home.path()));
  EXPECT_FALSE(ReadScaleSet(0, "MISSING", home.path()));
  // The path leads to the good file written first, so the refusal is due to the name and not to a
  // missing file.
  EXPECT_FALSE(ReadScaleSet(0, "../Scales-RPM/TWO", home.path()));
}

TEST_F(ScaleSets, SavedUnderAPlainNameAndReplacedOnlyWhenAgreed) {
  // The blanks around the name are dropped before it becomes the file name.
  prompter.inputs = {std::string("  MYSET ")};
  EXPECT_TRUE(SaveScaleSetAsked(0, {"6500", "2500", "500", "0"}, home.path()));
  EXPECT_EQ(home.Read("Scales-RPM/MYSET"), "6500\r\n2500\r\n500\r\n0\r\n");
  EXPECT_EQ(ListScaleSets(0, home.path()), std::vector<std::string>{"MYSET"});

  // No to replacing asks again; Yes replaces.
  prompter.inputs = {std::string("MYSET"), std::string("MYSET")};
  prompter.answers = {Answer::No, Answer::OK, Answer::Yes};
  EXPECT_TRUE(SaveScaleSetAsked(0, {"7000", "2500", "500", "0"}, home.path()));
  // The prompter still counts the first save, so one prompt there and two here make three.
  EXPECT_EQ(prompter.inputPrompts.size(), 3u);
  EXPECT_EQ(home.Read("Scales-RPM/MYSET"), "7000\r\n2500\r\n500\r\n0\r\n");
}

TEST_F(ScaleSets, NamesThatLeaveTheFolderAreRefusedAndNothingIsWritten) {
  // Tries both kinds of slash, a blank name, a colon, the parent folder and a control character.
  // With one scripted input per name, the refusal must be the second message shown.
  for (const char* name : {"..\\x", "../x", "a/b", " ", "c:x", "..", "bad\tname"}) {
    prompter.inputs = {std::string(name)};
    prompter.shown.clear();
    EXPECT_FALSE(SaveScaleSetAsked(0, {"6500", "2500", "500", "0"}, home.path())) << name;
    ASSERT_EQ(prompter.shown.size(), 2u) << name;
    EXPECT_EQ(prompter.shown[1].text,
              "The program can not use this name.  Try again, using just letters and numbers (not "
              "special characters).");
  }
  EXPECT_TRUE(ListScaleSets(0, home.path()).empty());
  // From Scales-RPM, "../x" would lead to x in the home folder, so a file there would mean the
  // name was used.
  EXPECT_FALSE(fs::exists(home.path() / "x"));
  EXPECT_FALSE(fs::exists(home.path() / "a"));
}

TEST_F(ScaleSets, CancelWritesNothingAndDeleteRemovesTheSet) {
  // A null input stands for Cancel, unlike an empty name.
  prompter.inputs = {std::nullopt};
  EXPECT_FALSE(SaveScaleSetAsked(1, {"450", "270", "40", "-10"}, home.path()));
  EXPECT_TRUE(ListScaleSets(1, home.path()).empty());
  home.Write("Scales-Cyc-0/OLD", "450\r\n270\r\n40\r\n-10\r\n");
  prompter.shown.clear();
  EXPECT_TRUE(DeleteScaleSet(1, "OLD", home.path()));
  EXPECT_TRUE(prompter.shown.empty());
  // The set is already gone, so the same call now fails and must say why.
  EXPECT_FALSE(DeleteScaleSet(1, "OLD", home.path()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "The scales saved under the name OLD could not be deleted: It is no longer there.");
}

TEST_F(ScaleSets, SetInAReadOnlyFolderIsNotDeletedAndTheUserIsTold) {
  home.Write("Scales-RPM/KEEP", "6500\r\n2500\r\n500\r\n0\r\n");
  // Created after the set is written, as a locked folder would take no new file. Where locking
  // fails, the test is skipped, because the delete would then succeed.
  testing::LockedFolder locked(home.path() / "Scales-RPM");
  if (!locked.locked()) GTEST_SKIP() << "this file system can not make a folder read-only";
  EXPECT_FALSE(DeleteScaleSet(0, "KEEP", home.path()));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text,
            "The scales saved under the name KEEP could not be deleted: there is no permission to "
            "write there");
  EXPECT_TRUE(fs::exists(home.path() / "Scales-RPM" / "KEEP"));
}

TEST_F(ScaleSets, SetThatCanNotBeWrittenSaysWhyAndKeepsTheOldOne) {
  home.Write("Scales-RPM/MYSET", "6500\r\n2500\r\n500\r\n0\r\n");
  // Folders stand under every name the new file could be staged under.
  testing::TakeEveryChoice(home.path() / "Scales-RPM" / "MYSET", kStagingSuffix);
  prompter.inputs = {std::string("MYSET")};
  prompter.answers = {Answer::Yes};
  EXPECT_FALSE(SaveScaleSetAsked(0, {"7000", "2500", "500", "0"}, home.path()));
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back().text.rfind(
                "The Scale Settings could not be saved under the name MYSET.\r\rCan not write the "
                "file ",
                0),
            0u)
      << prompter.shown.back().text;
  // A failed write ends the save; the user is not asked for another name.
  EXPECT_EQ(prompter.inputPrompts.size(), 1u);
  EXPECT_EQ(home.Read("Scales-RPM/MYSET"), "6500\r\n2500\r\n500\r\n0\r\n");
}

TEST(ShippedScaleSets, EveryOneOpensInItsFrame) {
  const fs::path shipped = testing::ShippedDataDir();
  testing::TempFolder home;
  int sets = 0;
  for (int frame = 0; frame < kScaleFrameCount; ++frame) {
    // Works on copies in a temporary home, so the shipped folders are not touched.
    fs::copy(shipped / ScaleFolderName(frame), home.path() / ScaleFolderName(frame));
    for (const std::string& name : ListScaleSets(frame, home.path())) {
      const auto set = ReadScaleSet(frame, name, home.path());
      ASSERT_TRUE(set) << ScaleFolderName(frame) << "/" << name;
      ScaleTexts texts = WithFrame(frame, *set);
      EXPECT_EQ(ScaleFrameProblem(frame, texts), "") << name;
      ++sets;
    }
  }
  // Without this count the test would pass on empty folders. It has to change when a shipped set
  // is added or removed.
  EXPECT_EQ(sets, 6);
}

}  // namespace
}  // namespace vm
