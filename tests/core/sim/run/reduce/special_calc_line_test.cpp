/*
 * Checks the fixed-column text lines of the special calculations, and the iterations that find a
 * cam size and an intake runner. A line has a left half of 39 characters and a right half after
 * it, and the decimal counts double as codes that hide a value or change the layout. The cam
 * iteration returns a state beside its sizes, and that state decides the mark put into a finished
 * line. The runner iteration reports by a flag whether it settled.
 */
#include "sim/run/reduce/special_calc_line.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

// Resizing also cuts, so a text longer than the width would lose its end.
std::string Pad(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The third value is printed on the left, after label A; the first and second follow label B. A d2
// or d3 of -99 hides its value, -199 gives label A the whole left half, and -198 puts the extra
// value before the third.
SpecialCalcLine Line(const char* a, const char* b, double first, double second, double third,
                     int d1, int d2, int d3, double extra = 0, int dx = 0) {
  SpecialCalcLine l;
  l.LabelA = a;
  l.LabelB = b;
  l.First = first;
  l.Second = second;
  l.Third = third;
  l.Extra = extra;
  l.D1 = d1;
  l.D2 = d2;
  l.D3 = d3;
  l.Dx = dx;
  return l;
}

TEST(SpecialCalcLineLayout, ThreeValues) {
  std::string line = BuildSpecialCalcLine(Line("Overlap", "Time Area", 25.04, 21, 1.234, 1, 1, 1));
  EXPECT_EQ(line,
            Pad("Overlap", 26) + Pad("1.2", 13) + Pad("Time Area", 22) + Pad("25.0", 8) + "21.0");
  EXPECT_EQ(line.size(), 39u + 22 + 8 + 4);
}

TEST(SpecialCalcLineLayout, ALabelFillingItsFieldIsFollowedDirectlyByItsValue) {
  std::string a(26, 'A');
  std::string line = BuildSpecialCalcLine(Line(a.c_str(), "B", 1, 2, 3.5, 0, 0, 1));
  EXPECT_EQ(line.substr(0, 39), a + Pad("3.5", 13));
  // The shipped label on the right fills its 22 characters.
  line = BuildSpecialCalcLine(Line("A", "Adv Opening, BTDC/BBDC", 37, 82, 0, 0, 0, 0));
  EXPECT_EQ(line.substr(39), "Adv Opening, BTDC/BBDC37      82");
  EXPECT_EQ(line.size(), 39u + 22 + 8 + 2);
  // And a label before an extra value.
  line =
      BuildSpecialCalcLine(Line(std::string(23, 'G').c_str(), "C", 1, 2, 0.5, 1, 1, -198, 0.51, 3));
  // Here the left half is split 23 + 8 + 8, still 39 characters, so the right half does not move.
  EXPECT_EQ(line.substr(0, 39), std::string(23, 'G') + "0.510   0.500   ");
}

TEST(SpecialCalcLineLayout, AHiddenSecondValueWidensLabelB) {
  std::string line = BuildSpecialCalcLine(
      Line("Displacement, cc", "Displacement, cu in", 350.1, 0, 5738.1, 2, -99, 1));
  // Label B grows from 22 to 27 characters and one blank stands for the hidden value: 39 + 27 + 8
  // + 1 = 75.
  EXPECT_EQ(line, Pad("Displacement, cc", 26) + Pad("5738.1", 13) + Pad("Displacement, cu in", 27) +
                      "350.10  " + " ");
  EXPECT_EQ(line.size(), 75u);
}

TEST(SpecialCalcLineLayout, HiddenThirdValueLeavesABlank) {
  std::string line = BuildSpecialCalcLine(Line("A", "B", 61, 20, 0, 0, 0, -99));
  EXPECT_EQ(line, Pad("A", 26) + Pad(" ", 13) + Pad("B", 22) + Pad("61", 8) + "20");
}

TEST(SpecialCalcLineLayout, LabelAAlone) {
  std::string line = BuildSpecialCalcLine(
      Line("Events at the Timing Reference", "Duration", 224, 264, 0, 0, 0, -199));
  EXPECT_EQ(line, Pad("Events at the Timing Reference", 39) + Pad("Duration", 22) + Pad("224", 8) +
                      "264");
}

TEST(SpecialCalcLineLayout, ExtraAndThirdValueOnTheLeft) {
  std::string line = BuildSpecialCalcLine(
      Line("Gross Lift In/Ex", "Center", 108, 112, 0.495, 1, 1, -198, 0.51, 3));
  EXPECT_EQ(line, Pad(Pad("Gross Lift In/Ex", 23) + "0.510", 31) + Pad("0.495", 8) +
                      Pad("Center", 22) + Pad("108.0", 8) + "112.0");
}

TEST(SpecialCalcLineLayout, NotAvailableThirdValue) {
  std::string line = BuildSpecialCalcLine(Line("Tuning Peak", "Idle", 14.2, 0, -9999, 1, -99, 0));
  // The value -9999 means not available, whatever number of decimals is asked for.
  EXPECT_EQ(line.substr(26, 13), Pad("na", 13));
}

TEST(SpecialCalcLineLayout, ALabelLongerThanItsFieldIsCutSoValuesKeepTheirColumns) {
  std::string line = BuildSpecialCalcLine(
      Line(std::string(30, 'A').c_str(), std::string(25, 'B').c_str(), 1, 2, 3, 0, 0, 0));
  EXPECT_EQ(line, std::string(26, 'A') + Pad("3", 13) + std::string(22, 'B') + Pad("1", 8) + "2");
}

TEST(CamSizeIteration, ADurationAboveTheLimitAfterTenPassesIsHeld) {
  CamSize cam = CamSizeIteration(-2, 260, 0.3);
  EXPECT_EQ(cam.Duration, 320);
  // A held size takes fixed numbers for both fields. The lift formula checked further down would
  // give about 0.545 at a duration of 320, not 0.55.
  EXPECT_EQ(cam.Lift, 0.55);
  EXPECT_EQ(cam.MarkState, -1);
}

TEST(CamSizeIteration, ADurationBelowTheLimitAfterTenPassesIsHeld) {
  CamSize cam = CamSizeIteration(0.6, 160, 0.3);
  EXPECT_EQ(cam.Duration, 120);
  EXPECT_EQ(cam.Lift, 0.13);
  EXPECT_EQ(cam.MarkState, -2);
}

TEST(CamSizeIteration, ASmallChangeSettlesWithoutAMark) {
  CamSize cam = CamSizeIteration(0.02, 260, 0.45);
  // States 0 to 50 leave a line unmarked; 51 and above bring a question mark.
  EXPECT_GE(cam.MarkState, 0);
  EXPECT_LT(cam.MarkState, 51);
  EXPECT_GT(cam.Duration, 200);
  EXPECT_LT(cam.Duration, 300);
  // The lift follows from the final duration, not from the 0.45 passed in.
  EXPECT_NEAR(cam.Lift, 0.000698 * cam.Duration + 0.00000314 * cam.Duration * cam.Duration, 1e-12);
}

TEST(CamMark, ReplacesCharacters31And71) {
  std::string line = Pad(std::string(30, 'a') + "b" + std::string(39, 'c') + "d", 75);
  // Text after character 71 shows that marking blanks the rest of the line, while an unmarked line
  // keeps it.
  line.replace(71, 4, "eeee");
  struct Case {
    int state;
    char mark;
  } cases[] = {{-1, '+'}, {-2, '-'}, {51, '?'}, {151, '?'}};
  for (const Case& c : cases) {
    std::string marked = MarkCamLine(line, c.state);
    EXPECT_EQ(marked, std::string(30, 'a') + c.mark + std::string(39, 'c') + c.mark + "    ");
  }
  EXPECT_EQ(MarkCamLine(line, 0), line);
  EXPECT_EQ(MarkCamLine(line, 50), line);
}

TEST(RunnerVelocityIteration, SettlesForAUsualTuningConstant) {
  RunnerSize runner = RunnerVelocityIteration(12.566, 3.5, 5000, 43.98, 75000, 1);
  ASSERT_TRUE(runner.Settled);
  // Piston area times mean piston speed, 48.6 ft/s, over the port area is the velocity, which must
  // meet the length's own velocity within 3 percent. By the formula in the next test, k is only
  // about 0.18 here, so the passes converge.
  double v = 12.566 * (2 * 3.5 * 5000 / 12 / 60) / runner.PortArea;
  EXPECT_NEAR(v / (200 + 563 / runner.Length), 1, 0.03);
}

TEST(RunnerVelocityIteration, StopsAtItsPassLimitWhereItCannotSettle) {
  // k = 202680 x 5000 / 20000^2 is about 2.5: the velocity grows without end.
  RunnerSize runner = RunnerVelocityIteration(12.566, 3.5, 5000, 43.98, 20000, 1);
  // Ending at all is part of the check: without a pass limit this input would loop forever.
  EXPECT_FALSE(runner.Settled);
}

}  // namespace
}  // namespace vm
