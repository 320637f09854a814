#pragma once
// The fuel delivery editor's own logic beside the shared frame: which of
// its two groups, fuel injection (items 0..5) or carburetor (items
// 6..12), the intake's manifold type leaves usable.
#include <string>

#include "editors/editor_table.h"

namespace vm {

const EditorSpec& FuelEditorSpec();

inline constexpr int kSecondaryVenturiCountItem = 7;
inline constexpr int kSecondaryVenturiDiameterItem = 9;

struct FuelGroups {
  std::string typeLabel;  // " Type of Fuel Delivery System "'s text
  bool injection = false;
  bool carburetor = false;
  // The secondary venturi diameter, which needs secondary venturis.
  bool secondaryDiameter = false;
};
// From the stored ManifoldType and the text in the secondary venturi
// count box.
FuelGroups FuelSystemType(const std::string& manifoldType, const std::string& secondaryCount);

}  // namespace vm
