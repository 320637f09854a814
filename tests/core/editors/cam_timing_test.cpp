// The cam editor's timing arithmetic: events and duration/centerline, the
// lobe separation, the advance text both ways, the row captions and the
// gross valve lift.
#include "editors/cam_timing.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using namespace cam_item;

// Only the listed items are written; the others stay as a new CamBoxes has them. The key is an int
// so that sums such as Exhaust + Duration can be listed directly.
CamBoxes Boxes(std::initializer_list<std::pair<int, const char*>> texts) {
  CamBoxes boxes;
  for (const auto& [item, text] : texts) boxes[static_cast<std::size_t>(item)] = text;
  return boxes;
}

// Duration is open + close + 180, so the intake gives 24 + 56 + 180 = 260. The intake centerline
// is half the duration less the opening, 130 - 24 = 106; the exhaust one is half less the closing,
// 130 - 20 = 110. Separation is their mean, 108, and advance is half of exhaust less intake, 2.
TEST(CamTiming, EventsGiveDurationsCenterlinesSeparationAndAdvance) {
  CamBoxes b = Boxes({{OpenPoint, "24"},
                      {ClosePoint, "56"},
                      {Exhaust + OpenPoint, "60"},
                      {Exhaust + ClosePoint, "20"},
                      {LobeLift, ".4"},
                      {RockerRatio, "1.5"},
                      {Exhaust + LobeLift, ".408"},
                      {Exhaust + RockerRatio, "1.5"}});
  ConvertCamTiming(b, true);
  EXPECT_EQ(b[Duration], "260");
  EXPECT_EQ(b[Centerline], "106");
  EXPECT_EQ(b[Exhaust + Duration], "260");
  EXPECT_EQ(b[Exhaust + Centerline], "110");
  EXPECT_EQ(b[Separation], "108.0");
  EXPECT_EQ(b[Advance], "2.0 Advance");
  EXPECT_EQ(b[ValveLift], ".6");
  EXPECT_EQ(b[Exhaust + ValveLift], ".612");
}

// The reverse of the conversion above. The intake opens at 130 - 106 = 24 and closes at 130 + 106
// - 180 = 56. The exhaust mirrors it, opening at 130 + 110 - 180 = 60 and closing at 130 - 110 =
// 20.
TEST(CamTiming, DurationsAndCenterlinesGiveEvents) {
  CamBoxes b = Boxes({{Duration, "260"},
                      {Centerline, "106"},
                      {Exhaust + Duration, "260"},
                      {Exhaust + Centerline, "110"},
                      {LobeLift, ".4"},
                      {RockerRatio, "0"}});
  ConvertCamTiming(b, false);
  EXPECT_EQ(b[OpenPoint], "24");
  EXPECT_EQ(b[ClosePoint], "56");
  EXPECT_EQ(b[Exhaust + OpenPoint], "60");
  EXPECT_EQ(b[Exhaust + ClosePoint], "20");
  // A rocker ratio of 0 gives no valve lift.
  EXPECT_EQ(b[ValveLift], "0");

  // Only the intake events are given, so the conversion also has to cope with an exhaust side that
  // was never filled in.
  b = Boxes({{OpenPoint, "20"}, {ClosePoint, "60"}});
  ConvertCamTiming(b, true);
  EXPECT_EQ(b[Duration], "260");
  EXPECT_EQ(b[Centerline], "110");
}

TEST(CamTiming, EqualCenterlinesAreStraightUpAndSeparationKeepsOneDecimal) {
  CamBoxes b = Boxes({{Centerline, "110"}, {Exhaust + Centerline, "110"}});
  ConvertCamTiming(b, false);
  EXPECT_EQ(b[Advance], "0 Straight Up");
  EXPECT_EQ(b[Separation], "110.0");
  // Emptied so that the next check sees what DeriveCamAdvance writes itself, not what the
  // conversion left.
  b[Advance] = "";
  DeriveCamAdvance(b);
  EXPECT_EQ(b[Advance], "0 Straight Up");
  // Half of 104 - 112 is -4. The sign is shown by the word Retard, not by a minus.
  b = Boxes({{Centerline, "112"}, {Exhaust + Centerline, "104"}});
  DeriveCamAdvance(b);
  EXPECT_EQ(b[Advance], "4.0 Retard");
}

// Whole numbers lose their decimals, and a value that rounds to nothing is a bare 0. The
// three-decimal form also drops the zero before the point, so .6 and 1.05 are both as expected.
TEST(CamTiming, PlainForms) {
  EXPECT_EQ(PlainOneDecimal(284), "284");
  EXPECT_EQ(PlainOneDecimal(108.5), "108.5");
  EXPECT_EQ(PlainOneDecimal(-2), "-2");
  EXPECT_EQ(PlainOneDecimal(0.04), "0");
  EXPECT_EQ(PlainThreeDecimals(0.6), ".6");
  EXPECT_EQ(PlainThreeDecimals(0.6124), ".612");
  EXPECT_EQ(PlainThreeDecimals(1.05), "1.05");
}

// The separation is held while the lobes move opposite ways: intake = 108 - advance, exhaust = 108
// + advance. A minus sign and the word Retard each turn the direction, so "-4 Retard" is an
// advance of 4 and gives 104 and 112. The limits of 10 and -10 are themselves accepted.
TEST(CamAdvance, TypedTextsAboutASeparationOf108) {
  const struct {
    const char* typed;
    const char* intake;
    const char* exhaust;
    const char* text;
  } cases[] = {
      {"4 Retard", "112", "104", "4.0 Retard"},
      {"-4", "112", "104", "4.0 Retard"},
      {"-4 Advance", "112", "104", "4.0 Retard"},
      {"-4 Retard", "104", "112", "4.0 Advance"},
      {"4", "104", "112", "4.0 Advance"},
      {"10", "98", "118", "10.0 Advance"},
      {"-10", "118", "98", "10.0 Retard"},
      {"0", "108", "108", "0 Straight Up"},
      {".0 Straight Up", "108", "108", "0 Straight Up"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The starting centerlines of 106 and 110 fix the separation at 108; the typed advance
    // replaces their own advance of 2 and is not added to it.
    CamBoxes b = Boxes({{Centerline, "106"}, {Exhaust + Centerline, "110"}, {Advance, c.typed}});
    EXPECT_FALSE(ApplyCamAdvance(b));
    EXPECT_EQ(b[Centerline], c.intake);
    EXPECT_EQ(b[Exhaust + Centerline], c.exhaust);
    EXPECT_EQ(b[Advance], c.text);
  }
}

TEST(CamAdvance, BeyondTenIsRefusedAndNothingMoves) {
  CamBoxes b = Boxes({{Centerline, "106"}, {Exhaust + Centerline, "110"}, {Advance, "10.5"}});
  const CamBoxes before = b;
  const auto refusal = ApplyCamAdvance(b);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->text, "You must enter a value between -10 and 10 for Cam Advance.");
  // The whole set is compared, so the refused text also stays in the advance box as typed.
  EXPECT_EQ(b, before);
  EXPECT_DOUBLE_EQ(CamAdvanceDegrees("4.0 Retard"), -4);
  EXPECT_DOUBLE_EQ(CamAdvanceDegrees("2.0 Advance"), 2);
}

// A typed advance is one number before its word, or it is refused naming
// what was typed: "4,5" on a point desktop is not 4 degrees.
TEST(CamAdvance, ATextThatIsNotOneNumberIsRefusedAndNothingMoves) {
  // A comma is refused or accepted according to decimalComma. The refusal suggests the point
  // spelling only if that reading is in range: "4,5" suggests 4.5, but 12.5 is beyond 10, so
  // "12,5" gets the range instead. With the comma allowed, "4,5 Retard" puts the intake at 108 +
  // 4.5 = 112.5.
  const struct {
    const char* typed;
    bool decimalComma;
    const char* refusal;  // nullptr: taken, as the intake centerline
    // Left empty in the refused rows, where the boxes are compared with their earlier state
    // instead.
    const char* intake;
  } cases[] = {
      {"4,5", false,
       "Cam Advance:  '4,5' is not a number: use a point for the decimals, as 4.5", ""},
      // No reading is an advance the window takes: its range is named.
      {"12,5", false,
       "Cam Advance:  '12,5' is not a number: type a number between -10 and 10", ""},
      {"1,000", false,
       "Cam Advance:  '1,000' is not a number: use a point for the decimals, as 1.000", ""},
      {"4..0 Advance", false,
       "Cam Advance:  '4..0 Advance' is not a number", ""},
      {"4 Advance 2", false,
       "Cam Advance:  '4 Advance 2' is not a number", ""},
      {"abc", false, "Cam Advance:  'abc' is not a number", ""},
      {"4,5 Retard", true, nullptr, "112.5"},
      {" 4 advance ", false, nullptr, "104"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CamBoxes b = Boxes({{Centerline, "106"}, {Exhaust + Centerline, "110"}, {Advance, c.typed}});
    const CamBoxes before = b;
    const auto refusal = ApplyCamAdvance(b, c.decimalComma);
    if (c.refusal) {
      ASSERT_TRUE(refusal);
      EXPECT_EQ(refusal->text, c.refusal);
      EXPECT_EQ(b, before);
    } else {
      EXPECT_FALSE(refusal);
      EXPECT_EQ(b[Centerline], c.intake);
    }
  }
}

// References 0 and 1 name a checking lift, each with its own inch and millimetre wording. The
// others tried, 2 and -1, give the seat captions, and the unit then makes no difference.
TEST(CamTiming, CaptionsByCheckingLiftInInchesAndMillimetres) {
  const struct {
    int reference;
    bool mm;
    const char* duration;
    const char* open;
    const char* close;
  } cases[] = {
      {0, false, "Duration @ .050 \"", "Open @ .050 \", BTDC", "Close @ .050 \", ABDC"},
      {1, false, "Duration @ .040 \"", "Open @ .040 \", BTDC", "Close @ .040 \", ABDC"},
      {0, true, "Duration @ 1.25 mm", "Open @ 1.25 mm, BTDC", "Close @ 1.25 mm, ABDC"},
      {1, true, "Duration @ 1 mm", "Open @ 1 mm, BTDC", "Close @ 1 mm, ABDC"},
      {2, false, "Advertised Duration", "Open @ seat , BTDC", "Close @ seat , ABDC"},
      {2, true, "Advertised Duration", "Open @ seat , BTDC", "Close @ seat , ABDC"},
      {-1, false, "Advertised Duration", "Open @ seat , BTDC", "Close @ seat , ABDC"},
  };
  for (const auto& c : cases) {
    // The trace shows the reference alone, so an inch row and its millimetre row look alike in a
    // failure report.
    SCOPED_TRACE(c.reference);
    const CamTimingCaptions captions = TimingCaptions(c.reference, c.mm);
    EXPECT_EQ(captions.duration, c.duration);
    EXPECT_EQ(captions.open, c.open);
    EXPECT_EQ(captions.close, c.close);
  }
}

// The lobe lift is the valve lift divided by the rocker ratio, .6 / 1.5 = .4. A ratio of 0 or an
// empty one would leave nothing to divide by, so the valve lift comes back as it is. The result
// can need four decimals, as .5 / 1.6 = .3125 does.
TEST(CamTiming, ValveLiftGivesLobeLiftThroughTheRocker) {
  EXPECT_EQ(LobeLiftForValveLift(".6", "1.5"), ".4");
  EXPECT_EQ(LobeLiftForValveLift(".6", "0"), ".6");
  EXPECT_EQ(LobeLiftForValveLift(".6", ""), ".6");
  EXPECT_EQ(LobeLiftForValveLift(".5", "1.6"), ".3125");
  // Back through the conversion, the valve lift reads as typed again, or
  // 0 without a rocker ratio.
  CamBoxes b = Boxes({{LobeLift, ".4"}, {RockerRatio, "1.5"}});
  ConvertCamTiming(b, false);
  EXPECT_EQ(b[ValveLift], ".6");
}

}  // namespace
}  // namespace vm
