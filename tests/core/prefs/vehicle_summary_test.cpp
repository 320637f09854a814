// The vehicle program's result summary: labels, New/Last/improvement per
// kind of result, error lines, and the message shown on a label click.
#include "prefs/vehicle_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace vm {
namespace {

// SummariseVehicleResults is fed raw result lines here, and its output is checked in three places:
// the labels, the slots it rewrites in place, and the last value it remembers for each kind of
// result. The program's file name selects the kind, and with it the headline slot, the slot for
// errors and which direction counts as better. Since one memory object carries the last value from
// call to call, the order of calls within a test matters. The text shown on a label click is built
// from the same slots.
VehicleLinkMemory WithLines(std::initializer_list<std::pair<int, std::string>> lines) {
  VehicleLinkMemory memory;
  for (const auto& [slot, text] : lines) memory.SummaryLines[static_cast<std::size_t>(slot)] = text;
  return memory;
}

TEST(VehicleResultKind, FollowsTheProgramFileName) {
  struct Case {
    const char* file;
    VehicleResultKind kind;
    const char* label;
  };
  const Case cases[] = {
      {"DVK32.EXE", VehicleResultKind::DragRacing, "DVK"},
      {"dvp20.exe", VehicleResultKind::DragRacing, "DVP"},
      {"TRN32.EXE", VehicleResultKind::CircleTrack, "TRN"},
      {"MileonX.EXE", VehicleResultKind::FuelEconomy, "M.L."},
      {"CogRat.EXE", VehicleResultKind::None, ""},
      {"MYPROG.EXE", VehicleResultKind::None, ""},
  };
  for (const Case& c : cases) {
    // Starts with a wrong text to show that the label is also emptied for programs without a
    // summary.
    std::string label = "x";
    EXPECT_EQ(VehicleResultKindOf(c.file, &label), c.kind) << c.file;
    EXPECT_EQ(label, c.label) << c.file;
  }
}

TEST(SummariseVehicleResults, DragRacingComparesWithTheLastElapsedTime) {
  VehicleLinkMemory memory = WithLines({{0, "10.7"}});
  VehicleSummaryLabels labels;
  SummariseVehicleResults("DVK32.EXE", memory, labels);
  EXPECT_EQ(labels.Program, "DVK\rNew\rLast");
  // Nothing follows the last break because no earlier result exists, and for the same reason there
  // is no improvement.
  EXPECT_EQ(labels.Headline, "ET\r10.7\r");
  EXPECT_EQ(labels.Improvement, "");

  // The call before left labelled text in the slots, such as "ET:  10.7", so they must be emptied
  // before new raw lines go in. LastResults is left alone and still holds 10.7.
  memory.SummaryLines = {};
  memory.SummaryLines[0] = "10.5";
  memory.SummaryLines[8] = "1";
  SummariseVehicleResults("DVK32.EXE", memory, labels);
  EXPECT_EQ(labels.Headline, "ET\r10.5\r10.7");
  // A lower time is better, so the gain is last minus new: 10.7 - 10.5 = .2, written without a
  // leading zero.
  EXPECT_EQ(labels.Improvement, "Imprv\r.2");
  EXPECT_EQ(memory.SummaryLines[0], "ET:  10.5");
  EXPECT_EQ(memory.SummaryLines[7], "Trans Gear at Finish:  ");
  EXPECT_EQ(memory.SummaryLines[8], "Automatic Transmission");
  EXPECT_EQ(memory.SummaryLines[9], "File:  ");
  EXPECT_EQ(memory.SummaryLines[10], "Errors:  None reported.");

  memory.SummaryLines = {};
  memory.SummaryLines[0] = "10.8";
  memory.SummaryLines[8] = "no";
  SummariseVehicleResults("DVK32.EXE", memory, labels);
  // The comparison is with the run just before and not with the first one: 10.5 - 10.8 = -.3.
  EXPECT_EQ(labels.Improvement, "Imprv\r-.3");
  EXPECT_EQ(memory.SummaryLines[8], "Manual Transmission");
}

TEST(SummariseVehicleResults, JoinsErrorLinesIntoTheErrorSlot) {
  // Slot 12 is left empty between the two messages; the joined text skips it without leaving a
  // blank line.
  VehicleLinkMemory drag = WithLines({{0, "9.9"}, {11, "Too light"}, {13, "No chute"}});
  VehicleSummaryLabels labels;
  SummariseVehicleResults("DVK32.EXE", drag, labels);
  EXPECT_EQ(drag.SummaryLines[10], "Error Messages:  \rToo light\rNo chute\r");

  VehicleLinkMemory fuel = WithLines({{0, "25"}, {12, "a"}, {13, "b"}});
  SummariseVehicleResults("MileonX.EXE", fuel, labels);
  EXPECT_EQ(fuel.SummaryLines[12], "Errors:  None reported.");
  EXPECT_EQ(fuel.SummaryLines[0], "25");  // the program writes its lines ready to show
}

TEST(SummariseVehicleResults, FuelEconomyCountsMoreMilesAsBetter) {
  VehicleLinkMemory memory = WithLines({{0, "24.2"}});
  VehicleSummaryLabels labels;
  SummariseVehicleResults("MileonX.EXE", memory, labels);
  memory.SummaryLines = {};
  memory.SummaryLines[0] = "25";
  SummariseVehicleResults("MileonX.EXE", memory, labels);
  EXPECT_EQ(labels.Program, "M.L.\rNew\rLast");
  EXPECT_EQ(labels.Headline, "MPG\r25\r24.2");
  // More miles are better, so the subtraction is turned round: 25 - 24.2 = .8.
  EXPECT_EQ(labels.Improvement, "Imprv\r.8");
}

TEST(SummariseVehicleResults, KeepsTheLastValuePerKindOfResult) {
  VehicleLinkMemory memory = WithLines({{0, "10.7"}});
  VehicleSummaryLabels labels;
  SummariseVehicleResults("DVK32.EXE", memory, labels);
  memory.SummaryLines = {};
  // Circle track results carry their headline value in slot 2, not in slot 0 as the other two
  // kinds do.
  memory.SummaryLines[2] = "18.4";
  SummariseVehicleResults("TRN32.EXE", memory, labels);
  EXPECT_EQ(labels.Headline, "LapTime\r18.4\r");
  // The 10.7 from the drag run is not used here, since a lap time must not be compared with an
  // elapsed time.
  EXPECT_EQ(labels.Improvement, "");
  EXPECT_EQ(memory.SummaryLines[2], "Lap Time:  18.4");
  EXPECT_EQ(memory.SummaryLines[7], "Vehicle File:  ");
  EXPECT_EQ(memory.SummaryLines[8], "Errors:  None reported.");
  EXPECT_EQ(memory.LastResults[static_cast<std::size_t>(VehicleResultKind::DragRacing)], "10.7");
}

TEST(SummariseVehicleResults, MissingFileStillLabelsAndEmptiesTheLastValue) {
  VehicleLinkMemory memory = WithLines({{0, "10.7"}});
  VehicleSummaryLabels labels;
  SummariseVehicleResults("DVK32.EXE", memory, labels);
  memory.SummaryLines = {};
  SummariseVehicleResults("DVK32.EXE", memory, labels);
  EXPECT_EQ(labels.Headline, "ET\r\r10.7");
  EXPECT_EQ(labels.Improvement, "");
  EXPECT_EQ(memory.SummaryLines[1], "MPH:  ");
  EXPECT_EQ(memory.SummaryLines[10], "Errors:  None reported.");
  // The empty result replaces 10.7 as the last value, so the next run has nothing to compare with.
  EXPECT_EQ(memory.LastResults[static_cast<std::size_t>(VehicleResultKind::DragRacing)], "");
}

TEST(SummariseVehicleResults, UnknownProgramChangesNothing) {
  VehicleLinkMemory memory = WithLines({{0, "3.73"}, {10, "x"}});
  // A full copy taken before the call, so that a change in any slot or remembered value shows up.
  const VehicleLinkMemory before = memory;
  VehicleSummaryLabels labels{"a", "b", "c"};
  SummariseVehicleResults("CogRat.EXE", memory, labels);
  EXPECT_EQ(memory.SummaryLines, before.SummaryLines);
  EXPECT_EQ(memory.LastResults, before.LastResults);
  EXPECT_EQ(labels.Program, "a");
  EXPECT_EQ(labels.Improvement, "c");
}

TEST(VehicleProgramSummaryText, HintWithoutALinkElseTheSlotsOfTheProgram) {
  VehicleLinkMemory memory;
  // Each slot holds its own index, so the text below spells out which slots were used and in what
  // order.
  for (int i = 0; i < kVehicleSummarySlots; ++i)
    memory.SummaryLines[static_cast<std::size_t>(i)] = std::to_string(i);
  // A first argument of 0 gives the hint, whatever the slots hold.
  EXPECT_EQ(VehicleProgramSummaryText(0, 0, memory).rfind("Click on Preferences at the top", 0),
            0u);
  EXPECT_EQ(VehicleProgramSummaryText(1, 0, memory),
            "Summary of Results from Vehicle Program:\r\r0\r1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r");
  // Program 5 shows slots 1 to 12 where program 0 shows 0 to 10. Each list ends at the slot that
  // holds that program's errors.
  EXPECT_EQ(VehicleProgramSummaryText(6, 5, memory),
            "Summary of Results from Vehicle Program:\r\r1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r");
}

}  // namespace
}  // namespace vm
