/*
 * Checks that valve angles written as tagged lines in a component's comment reach the spec slots.
 * The call clears the old angles, fills in what it can read and sets a marker, which makes a later
 * call leave the slots alone.
 */
#include "filelib/valve_angles.h"

#include <gtest/gtest.h>

#include "engine/spec_slots.h"

namespace vm {
namespace {

struct AngleCase {
  const char* comment;
  const char* intake;
  const char* intakeCant;
  const char* exhaust;
  const char* exhaustCant;
  const char* marker;
};

TEST(SetValveAnglesFromComments, ReadsTheTaggedLines) {
  // Tags match in either case and values round to one decimal, so 23.04 gives 23. and 7.35 gives
  // 7.4. A lone 12.5 serves as both angle and cant. An angle of 35 or 0 is left blank, and a cant
  // alone does not set the marker.
  const AngleCase cases[] = {
      {"Ported\r\nIntake valve angle: 14 + 4\r\n", "14.", "4.", "", "", "Angles set"},
      {"EXHAUST VALVE ANGLE: 12.5\r\n", "", "", "12.5", "12.5", "Angles set"},
      {"INTAKE VALVE ANGLE: 14+4", "14.", "", "", "", "Angles set"},
      {"INTAKE VALVE ANGLE: 35 + 4\r\nEXHAUST VALVE ANGLE: 0", "", "4.", "", "", "old"},
      {"no angles here", "", "", "", "", "old"},
      {"INTAKE VALVE ANGLE: ", "", "", "", "", "old"},
      {"intake valve angle: 23.04 + 11\r\nexhaust valve angle: 21 + 7.35", "23.", "11.", "21.",
       "7.4", "Angles set"},
  };
  for (const auto& c : cases) {
    EngineData e;
    // Starting from 9 shows that slots are blanked even when the comment has no tag.
    for (int s = slot::IntakeValveAngle; s <= slot::ExhaustValveDeckDistance; ++s) {
      e.SpecStore[static_cast<std::size_t>(s)] = "9";
    }
    e.SpecStore[slot::ValveAnglesMarker] = "old";
    e.ComponentComments[2] = c.comment;
    SetValveAnglesFromComments(e, 2);
    EXPECT_EQ(e.SpecStore[slot::IntakeValveAngle], c.intake) << c.comment;
    EXPECT_EQ(e.SpecStore[slot::IntakeValveCantAngle], c.intakeCant) << c.comment;
    EXPECT_EQ(e.SpecStore[slot::IntakeValveDeckDistance], "") << c.comment;
    EXPECT_EQ(e.SpecStore[slot::ExhaustValveAngle], c.exhaust) << c.comment;
    EXPECT_EQ(e.SpecStore[slot::ExhaustValveCantAngle], c.exhaustCant) << c.comment;
    EXPECT_EQ(e.SpecStore[slot::ExhaustValveDeckDistance], "") << c.comment;
    EXPECT_EQ(e.SpecStore[slot::ValveAnglesMarker], c.marker) << c.comment;
  }
}

TEST(SetValveAnglesFromComments, MarkedHeadAndOtherComponentsComment) {
  EngineData e;
  e.SpecStore[slot::ValveAnglesMarker] = "Angles set";
  e.SpecStore[slot::IntakeValveAngle] = "20";
  e.ComponentComments[0] = "INTAKE VALVE ANGLE: 14";
  SetValveAnglesFromComments(e, 0);
  EXPECT_EQ(e.SpecStore[slot::IntakeValveAngle], "20");

  // Clearing the marker lets the call read again; 11 here would mean the head's comment was used.
  e.SpecStore[slot::ValveAnglesMarker] = "";
  e.ComponentComments[2] = "INTAKE VALVE ANGLE: 11";
  SetValveAnglesFromComments(e, 0);  // a total engine load reads the engine comment
  EXPECT_EQ(e.SpecStore[slot::IntakeValveAngle], "14.");
}

}  // namespace
}  // namespace vm
