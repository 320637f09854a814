#pragma once
// The vehicle program's result summary: what kind of result a program
// writes back, the three small labels of the results window (program, New
// against Last, improvement), the labelled result lines, and the text shown
// when the user clicks those labels.
#include <array>
#include <string>

namespace vm {

inline constexpr int kVehicleSummarySlots = 30;

enum class VehicleResultKind { None, DragRacing, CircleTrack, FuelEconomy };

// The kind of result a program writes, from its file name (containment,
// case ignored, first match wins), and the label shown for the program.
VehicleResultKind VehicleResultKindOf(const std::string& programFile, std::string* label = nullptr);

// What the links of one program run keep in memory.
struct VehicleLinkMemory {
  // The lines read back by the last automatic link; labelled once summarised.
  std::array<std::string, kVehicleSummarySlots> SummaryLines;
  // The headline value of the previous automatic link, kept per kind of
  // result so that a lap time is never compared with an elapsed time.
  std::array<std::string, 4> LastResults;
};

// Label1 items 10, 11 and 12 of the results window; lines broken by lone
// carriage returns.
struct VehicleSummaryLabels {
  std::string Program;
  std::string Headline;
  std::string Improvement;
};

// Labels the lines just read back for the program `programFile` and updates
// the three labels and the Last value of its kind. A program whose kind is
// unknown changes nothing.
void SummariseVehicleResults(const std::string& programFile, VehicleLinkMemory& memory,
                             VehicleSummaryLabels& labels);

// The message shown on a click on the labels: the hint how to link a
// program while `autoLinkProgram` names none, else the summary lines (slots
// 1 to 12 for the fuel economy program, 0 to 10 for the others).
std::string VehicleProgramSummaryText(int autoLinkProgram, int programIndex,
                                      const VehicleLinkMemory& memory);

}  // namespace vm
