/*
 * Checks how ConvertSpecLayout moves one section's specs from the old slot order to the current
 * one, recoding some on the way. Tests fill old items by section and position, convert that
 * section into a store filled with \"keep\", and read the result by slot, so a slot that still
 * says \"keep\" was not written. Many items hold marker texts such as \"c13\", which name the old
 * position a value came from. The last test checks that converting an array onto itself gives the
 * same values as converting into another.
 */
#include "filelib/spec_layout.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"

namespace vm {
namespace {

using Old = std::array<std::string, 301>;
using Store = std::array<std::string, kSpecSlotCount>;

std::string& OldItem(Old& old, int section, int item) {
  return old[static_cast<std::size_t>(OldSectionStart[static_cast<std::size_t>(section)] + item)];
}

// Takes the old array by value, so a test can change one item and convert again from otherwise the
// same input, whatever the conversion does to its source.
Store Convert(Old old, int section) {
  Store store;
  store.fill("keep");
  ConvertSpecLayout(section, section, old, store, 0);
  return store;
}

TEST(ConvertSpecLayout, IntakeRecodesRunnerDesignAndSecondaryThrottles) {
  struct Case { const char* taper; const char* throttles; const char* design; const char* secondary; const char* has; };
  // Taper 0 gives design 0, while 0.5 and -1 both give 1. Throttles 4 and 2 give 2 and 0 with the
  // secondary flag set; a single throttle gives 1 with the flag clear. The leading space is part
  // of the stored text, so the comparison needs it.
  const Case cases[] = {
      {"0", "4", "0", " 2", "1"},
      {"0.5", "1", "1", "1", "0"},
      {"-1", "2", "1", " 0", "1"},
  };
  for (const auto& c : cases) {
    Old old;
    OldItem(old, 3, 0) = "1.75";
    OldItem(old, 3, 3) = c.taper;
    OldItem(old, 3, 7) = c.throttles;
    OldItem(old, 3, 9) = "100";
    OldItem(old, 3, 14) = "9";
    Store s = Convert(old, 3);
    EXPECT_EQ(s[slot::IntakeRunnerDiameter], "1.75");
    EXPECT_EQ(s[slot::IntakeRunnerTaper], c.taper);
    EXPECT_EQ(s[slot::IntakeRunnerDesign], c.design) << c.taper;
    EXPECT_EQ(s[slot::SecondaryThrottles], c.secondary) << c.throttles;
    EXPECT_EQ(s[slot::HasSecondaryThrottles], c.has) << c.throttles;
    EXPECT_EQ(s[slot::AirMeterCfm], "0");
    EXPECT_EQ(s[slot::RestrictorCfm], "0");
    EXPECT_EQ(s[slot::PlenumVolume], "100");
    EXPECT_EQ(s[slot::IntakeRunnerDiameter + 21], "keep");
  }
}

// Design 3 becomes 2 and the one header length is divided 40 to 60: 10 gives \"4.\" and \"6.\",
// with the point kept in the text. Design 1 stays 1 and keeps the whole length, leaving the second
// length empty.
TEST(ConvertSpecLayout, ExhaustSplitsTheHeaderLength) {
  Old old;
  OldItem(old, 5, 0) = "3";
  OldItem(old, 5, 1) = "1.625";
  OldItem(old, 5, 2) = "10";
  OldItem(old, 5, 3) = "0.9";
  OldItem(old, 5, 4) = "1.875";
  OldItem(old, 5, 5) = "600";
  Store s = Convert(old, 5);
  EXPECT_EQ(s[slot::ExhaustDesign], "2");
  EXPECT_EQ(s[slot::HeaderPrimaryDiameter], "1.625");
  EXPECT_EQ(s[slot::HeaderPrimaryLength], "4.");
  EXPECT_EQ(s[113], "1.875");
  EXPECT_EQ(s[114], "6.");
  EXPECT_EQ(s[115], "");
  EXPECT_EQ(s[116], "");
  EXPECT_EQ(s[slot::ExhaustRunnerFlowCoef], "0.9");
  EXPECT_EQ(s[slot::ExhaustSystemCfm], "600");

  OldItem(old, 5, 0) = "1";
  s = Convert(old, 5);
  EXPECT_EQ(s[slot::ExhaustDesign], "1");
  EXPECT_EQ(s[slot::HeaderPrimaryLength], "10");
  EXPECT_EQ(s[114], "");
}

// The old choice becomes an efficiency of five times its number: 3 gives 15, 2 gives 10 and 1
// gives 5. The old layout has no intercooler flow here, so each type gets 100000.
TEST(ConvertSpecLayout, SuperchargersGetIntercoolerValues) {
  Old old;
  OldItem(old, 9, 8) = "3";
  Store s = Convert(old, 9);
  EXPECT_EQ(s[slot::RootsIntercoolerEff], "15");
  EXPECT_EQ(s[slot::RootsIntercoolerCfm], "100000");
  OldItem(old, 10, 11) = "2";
  OldItem(old, 10, 12) = "@map";
  s = Convert(old, 10);
  EXPECT_EQ(s[slot::CentIntercoolerEff], "10");
  EXPECT_EQ(s[slot::CompressorMapPath], "@map");
  EXPECT_EQ(s[slot::CentIntercoolerCfm], "100000");
  EXPECT_EQ(s[218], "keep");
  OldItem(old, 11, 15) = "1";
  s = Convert(old, 11);
  EXPECT_EQ(s[slot::TurboIntercoolerEff], "5");
  EXPECT_EQ(s[slot::TurboIntercoolerCfm], "100000");
}

TEST(ConvertSpecLayout, ConditionsRecodeTheSparkChoice) {
  Old old;
  for (int j = 0; j < 18; ++j) OldItem(old, 12, j) = "e" + std::to_string(j);
  // Replaces the marker text, since this item is recoded by its value: 1 gives spark mode 0, and 2
  // gives 1.
  OldItem(old, 12, 14) = "1";
  Store s = Convert(old, 12);
  EXPECT_EQ(s[slot::SparkMode], "0");
  EXPECT_EQ(s[267], "1");
  EXPECT_EQ(s[slot::CoolingSystem], "0");
  EXPECT_EQ(s[slot::ChassisDynoLoss], "0");
  EXPECT_EQ(s[slot::CoolantTemp], "e5");
  EXPECT_EQ(s[slot::AccelRate], "e6");
  EXPECT_EQ(s[slot::StartRpm], "e7");
  EXPECT_EQ(s[slot::FuelOctane], "e11");
  EXPECT_EQ(s[slot::RecommendationRpm], "e12");
  OldItem(old, 12, 14) = "2";
  EXPECT_EQ(Convert(old, 12)[slot::SparkMode], "1");
}

// The old curve has two points, the new one four. Points past the second repeat it, so p3 turns up
// as both the second and the fourth RPM, and p4 is no longer a point but the burn rate setting.
TEST(ConvertSpecLayout, SparkCurveRepeatsItsSecondPoint) {
  Old old;
  for (int j = 0; j < 6; ++j) OldItem(old, 14, j) = "p" + std::to_string(j);
  Store s = Convert(old, 14);
  EXPECT_EQ(s[slot::SparkCurveType], "1");
  EXPECT_EQ(s[slot::SparkAdvance1], "p0");
  EXPECT_EQ(s[slot::SparkRpm2], "p3");
  EXPECT_EQ(s[slot::SparkAdvance3], "p2");
  EXPECT_EQ(s[slot::SparkRpm4], "p3");
  EXPECT_EQ(s[slot::SparkSetsBurnRate], "p4");
}

// Converting section 6 also brings over old section 8, hence the \"d\" markers. One old lash, c13,
// and one old profile type, c14, each serve both intake and exhaust. Items without an old
// counterpart are emptied or set to 0.
TEST(ConvertSpecLayout, CamTakesItsFixedListAndLeavesTheSuperchargerType) {
  Old old;
  for (int j = 0; j < 20; ++j) OldItem(old, 6, j) = "c" + std::to_string(j);
  for (int j = 0; j < 16; ++j) OldItem(old, 8, j) = "d" + std::to_string(j);
  Store s = Convert(old, 6);
  EXPECT_EQ(s[slot::IntakeCenterline], "c0");
  EXPECT_EQ(s[slot::IntakeOpenPoint], "");
  EXPECT_EQ(s[slot::IntakeLobeLift], "c2");
  EXPECT_EQ(s[slot::IntakeDesignLash], "c13");
  EXPECT_EQ(s[slot::ExhaustDesignLash], "c13");
  EXPECT_EQ(s[slot::IntakeProfileType], "c14");
  EXPECT_EQ(s[slot::ExhaustProfileType], "c14");
  EXPECT_EQ(s[slot::IntakeDwellOverNose], "0");
  EXPECT_EQ(s[slot::CamAdvance], "c12");
  EXPECT_EQ(s[slot::LobeSeparation], "");
  EXPECT_EQ(s[slot::CamTimingReference], "0");
  EXPECT_EQ(s[slot::CalcValveTrainDynamics], "c17");
  EXPECT_EQ(s[160], "keep");
  EXPECT_EQ(s[slot::IntakeValveTrainType], "d0");
  EXPECT_EQ(s[183], "d13");
  EXPECT_EQ(s[184], "keep");
  EXPECT_EQ(s[slot::SuperchargerType], "keep");
}

// In place, writing a slot can destroy an old item that is still to be read. Comparing with a run
// into a separate array shows whether the order of the moves prevents that.
TEST(ConvertSpecLayout, InPlaceEqualsIntoASeparateArray) {
  std::array<std::string, 361> source;
  for (int i = 0; i < 361; ++i) source[static_cast<std::size_t>(i)] = std::to_string(i * 7 % 13);
  // Sections 7 and 8 are left out because section 6 converts them too, which is why its range
  // below runs up to the start of section 9. Each pass starts from a fresh source, so the sections
  // do not affect one another.
  for (int section : {15, 14, 13, 12, 11, 10, 9, 6, 5, 4, 3, 2, 1}) {
    std::array<std::string, 361> separate;
    separate.fill("keep");
    std::array<std::string, 361> inPlace = source;
    auto copy = source;
    ConvertSpecLayout(section, section, copy, separate, 0);
    ConvertSpecLayout(section, section, inPlace, inPlace, 0);
    const int first = SectionStart[static_cast<std::size_t>(section)];
    const int last = section == 6 ? SectionStart[9] - 1 : SectionStart[static_cast<std::size_t>(section) + 1] - 1;
    for (int k = first; k <= last; ++k) {
      // A slot the conversion did not write still holds its source text in the in-place array, so
      // it can not be compared with \"keep\".
      if (separate[static_cast<std::size_t>(k)] == "keep") continue;
      EXPECT_EQ(inPlace[static_cast<std::size_t>(k)], separate[static_cast<std::size_t>(k)])
          << "section " << section << " slot " << k;
    }
  }
}

}  // namespace
}  // namespace vm
