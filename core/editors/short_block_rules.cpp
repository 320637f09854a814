/*
 * Builds the short block editor's displacement table and decides which calculation menu an item
 * opens and when it is refused. The table is four text columns whose rows match only by their line
 * breaks, so a row added to one must be added to all.
 */
#include "editors/short_block_rules.h"

#include "engine/engine_volumes.h"
#include "platform/number_forms.h"
#include "platform/unit_factors.h"

namespace vm {

const EditorSpec& ShortBlockEditorSpec() { return *FindSpecEditor("frmShortBlock"); }

DisplacementSummary BuildDisplacementSummary(const std::string& bore, const std::string& stroke,
                                             const std::string& cylinders, const std::string& rod,
                                             double compressionRatio, bool millimetres) {
  const double b = LeadingNumber(bore);
  const double s = LeadingNumber(stroke);
  const EngineVolumes v =
      ComputeEngineVolumes(b, s, LeadingNumber(cylinders), compressionRatio, millimetres);
  // Below a ratio of 1 the chamber would come out negative.
  const std::optional<double> chamber = compressionRatio > 1 ? v.chamber : std::optional<double>();
  const std::string ratio = FormatMask(compressionRatio, "###0.00");
  // Volumes are in cubic inches, and k converts them to the column's unit. Without a chamber
  // volume the last row stays blank while the rows above keep their places.
  auto in = [&](double k, const char* mask, const char* chamberMask) {
    return FormatMask(k * v.cylinder, mask) + "\r" + FormatMask(k * v.engine, mask) + "\r" + ratio +
           "\r" + (chamber ? FormatMask(k * *chamber, chamberMask) : std::string());
  };
  DisplacementSummary summary;
  summary.columns[0] = "\r\rCylinder Volume\rEngine Volume\rCurrent C.R.\rChamber Volume";
  summary.columns[1] = "Cu In\r\r" + in(1, "###0.00", "###0.00");
  summary.columns[2] = "CCs\r\r" + in(units::kCm3PerIn3, "###0.0", "###0.0");
  summary.columns[3] = "Liters\r\r" + in(units::kCm3PerIn3 / 1000, "###0.000", "##0.000");
  // A stroke of 0 would divide by zero, so the ratios stay empty then. Bore 4, stroke 3.5 and rod
  // 5.7 give 1.143 and 1.629.
  if (s > 0) {
    summary.ratios = "Bore/Stroke: " + FormatMask(b / s, "###0.000") +
                     "     Rod/Stroke: " + FormatMask(LeadingNumber(rod) / s, "###0.000");
  }
  return summary;
}

bool AirCooled(const EngineData& engine) { return engine.Number(slot::CoolingSystem) > 0; }

int ShortBlockCalcMenu(int item) {
  switch (item) {
    case 0:
      return 61;
    case 1:
      return 62;
    case 6:
      return 1;
    case 11:
      return 2;
    default:
      return 0;
  }
}

std::optional<std::string> ShortBlockCalcRefusal(int item, const std::string& bore,
                                                 const std::string& cylinders) {
  // Item 11 needs neither box. For the others only an empty text counts as not entered, so "0"
  // passes.
  if (item == 11 || (!bore.empty() && !cylinders.empty())) return std::nullopt;
  return "Bore and # Of Cylinders must be entered before you can use this Calculation Menu.";
}

// A list index below 0 means no list row is chosen, so there is no chosen text to keep.
bool KeepsChosenText(int item, int listIndex) { return item == 11 && listIndex >= 0; }

}  // namespace vm
