/*
 * Rescales the stored texts of length, area and volume slots in place, writing each product back
 * through a number mask. The component number picks an inclusive slot range, and the unit kind of
 * each slot in it decides whether and by which factor it changes. Nothing here records the unit
 * reached, so a second call in the same direction multiplies the values again.
 */
#include "filelib/unit_conversion.h"

#include <algorithm>
#include <utility>

#include "engine/spec_kinds.h"
#include "filelib/file_names.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"

namespace vm {

namespace {

// First and last slot a component's file holds; an empty range is {0, -1}.
std::pair<int, int> SlotRange(int component) {
  switch (component) {
    case 0:
      return {0, 300};
    case 3:
      // Component 3 takes in section 4 as well; component 4 asked for alone gets just its own
      // section.
      return {SectionStart[3], SectionStart[5] - 1};
    case 6:
      // The supercharger type at the end of the cam file is never loaded.
      return {SectionStart[6], SectionStart[9] - 2};
    case 7:
      return {0, -1};
    default:
      if (component < 1 || component > 15) return {0, -1};
      return {SectionStart[static_cast<std::size_t>(component)],
              SectionStart[static_cast<std::size_t>(component) + 1] - 1};
  }
}

}  // namespace

void ConvertDimensions(int toMetric, int component, EngineData& engine) {
  const bool metric = toMetric == 1;
  const double length = metric ? 25.4 : 1.0 / 25.4;
  const double area = metric ? 6.45 : 1.0 / 6.45;
  const double volume = metric ? 16.39 : 1.0 / 16.39;
  const char* mask = metric ? "####.##" : "####.###";
  auto [first, last] = SlotRange(component);
  // Cutting the end keeps the lookup inside the unit kind table. The empty range {0, -1} runs no
  // pass.
  last = std::min(last, kSpecKindSlotCount - 1);
  for (int slot = first; slot <= last; ++slot) {
    double factor = 0;
    switch (SpecUnitKinds[static_cast<std::size_t>(slot)]) {
      case kUnitLength: factor = length; break;
      case kUnitArea: factor = area; break;
      case kUnitVolume: factor = volume; break;
      default: continue;
    }
    std::string& text = engine.SpecStore[static_cast<std::size_t>(slot)];
    // A slot of a converted kind is rewritten even when it was blank. A length of 2 inches becomes
    // 50.8, held to two decimals, and goes back to 2, held to three.
    text = FormatMask(LeadingNumber(text) * factor, mask);
  }
}

void ConvertFileDimensions(int toMetric, int /*unused*/, const std::string& fileName, int component,
                           EngineData& engine) {
  const bool metric = toMetric == 1;
  const std::string fileWord = metric ? "Inches" : "Millimeters";
  const std::string programWord = metric ? "Millimeters" : "Inches";

  std::string folder, name;
  SplitPath(folder, fileName, name);
  ShowMessage("This file:\r\r    " + name + "\r\rWas saved with " + fileWord +
                  " dimensions but the program is set to " + programWord +
                  " dimensions in the Preferences menu.  All the dimensions in this file will be "
                  "converted to " + programWord + ".",
              "");
  ConvertDimensions(toMetric, component, engine);
}

}  // namespace vm
