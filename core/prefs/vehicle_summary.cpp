// The vehicle program's result summary: labels by kind of result.
#include "prefs/vehicle_summary.h"

#include <cstddef>

#include "platform/number_forms.h"
#include "platform/text_case.h"
#include "results/results_window_actions.h"

namespace vm {
namespace {

// Turns the raw lines of a result file into what the results window shows. The program's file name
// picks a kind, and the kind picks the slots to use. SummariseVehicleResults builds the three
// labels from them, then rewrites the slots in place with captions and joined errors, which
// VehicleProgramSummaryText later prints. Lines may therefore be summarised only once after they
// are read, or the captions would double.
constexpr char kCr = '\r';

struct KindRule {
  const char* contains;
  VehicleResultKind kind;
  const char* label;
};

// Searched from the top in an upper-cased file name, so the texts to find must be upper case.
constexpr KindRule kKindRules[] = {
    {"DVK", VehicleResultKind::DragRacing, "DVK"},
    {"DVP", VehicleResultKind::DragRacing, "DVP"},
    {"TRN", VehicleResultKind::CircleTrack, "TRN"},
    {"MILEONX", VehicleResultKind::FuelEconomy, "M.L."},
};

// The position is the slot number. Slot 8 has no caption because its number is replaced by a
// transmission text.
constexpr std::array<const char*, 10> kDragLabels = {"ET:  ",
                                                     "MPH:  ",
                                                     "60 ft:  ",
                                                     "Density Altitude:  ",
                                                     "Dry Density Altitude:  ",
                                                     "Distance:  ",
                                                     "Vehicle Weight:  ",
                                                     "Trans Gear at Finish:  ",
                                                     nullptr,
                                                     "File:  "};
constexpr std::array<const char*, 8> kCircleLabels = {
    "Highest RPM:  ",       "Lowest RPM:  ",   "Lap Time:  ",    "Lap Distance, ft:  ",
    "Infield Width, ft:  ", "Banking, deg:  ", "Average MPH:  ", "Vehicle File:  "};

struct KindLayout {
  int headline;    // slot of the headline value
  int errorSlot;   // slot that receives the joined error lines
  int errorFirst;  // first slot of the error lines
  const char* caption;
  bool lowerIsBetter;
};

KindLayout LayoutOf(VehicleResultKind kind) {
  switch (kind) {
    case VehicleResultKind::CircleTrack:
      return {2, 8, 8, "LapTime", true};
    case VehicleResultKind::FuelEconomy:
      // The errors are gathered from slot 14 on but joined into slot 12, the last one
      // VehicleProgramSummaryText prints for index 5.
      return {0, 12, 14, "MPG", false};
    default:
      return {0, 10, 10, "ET", true};
  }
}

}  // namespace

VehicleResultKind VehicleResultKindOf(const std::string& programFile, std::string* label) {
  const std::string upper = UpperCase(programFile);
  for (const KindRule& rule : kKindRules) {
    if (upper.find(rule.contains) == std::string::npos) continue;
    if (label) *label = rule.label;
    return rule.kind;
  }
  if (label) label->clear();
  return VehicleResultKind::None;
}

void SummariseVehicleResults(const std::string& programFile, VehicleLinkMemory& memory,
                             VehicleSummaryLabels& labels) {
  std::string programLabel;
  const VehicleResultKind kind = VehicleResultKindOf(programFile, &programLabel);
  if (kind == VehicleResultKind::None) return;
  const KindLayout layout = LayoutOf(kind);
  auto& slots = memory.SummaryLines;
  // A reference into the memory: the old value must be used for the labels before the new one is
  // assigned below.
  std::string& last = memory.LastResults[static_cast<std::size_t>(kind)];
  // Copied before the captions go in, since the headline slot of a drag or circle result would
  // then begin with its caption instead of the number.
  const std::string headline = slots[static_cast<std::size_t>(layout.headline)];

  labels.Program = programLabel + kCr + "New" + kCr + "Last";
  labels.Headline = std::string(layout.caption) + kCr + headline + kCr + last;
  const double now = LeadingNumber(headline);
  const double before = LeadingNumber(last);
  // A zero on either side counts as nothing to compare with, as on the first link of a kind, when
  // no last value is stored.
  if (now == 0 || before == 0) {
    labels.Improvement.clear();
  } else {
    // A positive gain is the better result either way: a lap time going from 15.5 to 15.25 gives
    // 0.25, and a mileage going from 20 to 21 gives 1.
    const double gain = layout.lowerIsBetter ? before - now : now - before;
    labels.Improvement = std::string("Imprv") + kCr + FormatMask(gain, "#####.0##");
  }
  // Stored even when it reads as 0, in which case the next link of this kind shows no improvement.
  last = headline;

  if (kind == VehicleResultKind::DragRacing) {
    for (std::size_t i = 0; i < kDragLabels.size(); ++i)
      if (kDragLabels[i]) slots[i] = kDragLabels[i] + slots[i];
    // The test needs the raw number, which is still there because the loop above skips the null
    // caption.
    slots[8] = LeadingNumber(slots[8]) > 0 ? "Automatic Transmission" : "Manual Transmission";
  } else if (kind == VehicleResultKind::CircleTrack) {
    for (std::size_t i = 0; i < kCircleLabels.size(); ++i) slots[i] = kCircleLabels[i] + slots[i];
  }

  // Joined in a separate string because the receiving slot can itself be the first error line, as
  // slot 10 is for drag results; it is overwritten only after it has been read.
  std::string errors;
  for (int i = layout.errorFirst; i < kVehicleSummarySlots; ++i) {
    const std::string& line = slots[static_cast<std::size_t>(i)];
    if (!line.empty()) errors += line + kCr;
  }
  slots[static_cast<std::size_t>(layout.errorSlot)] =
      errors.empty() ? std::string("Errors:  None reported.")
                     : std::string("Error Messages:  ") + kCr + errors;
}

std::string VehicleProgramSummaryText(int autoLinkProgram, int programIndex,
                                      const VehicleLinkMemory& memory) {
  if (autoLinkProgram < 1 || autoLinkProgram > 6) return AutoLinkHint();
  std::string text = std::string("Summary of Results from Vehicle Program:") + kCr + kCr;
  // For index 5, slot 0 holds the bare headline value, which gets no caption, and the text starts
  // after it.
  const int first = programIndex == 5 ? 1 : 0;
  const int lastSlot = programIndex == 5 ? 12 : 10;
  for (int i = first; i <= lastSlot; ++i)
    text += memory.SummaryLines[static_cast<std::size_t>(i)] + kCr;
  return text;
}

}  // namespace vm
