/*
 * Turns the stored manifold type into one usable fuel group, injection or carburetor, never both.
 */
#include "editors/fuel_rules.h"

#include "engine/manifold_types.h"
#include "platform/number_forms.h"

namespace vm {

const EditorSpec& FuelEditorSpec() { return *FindSpecEditor("frmFuel"); }

FuelGroups FuelSystemType(const std::string& manifoldType, const std::string& secondaryCount) {
  FuelGroups groups;
  if (IsInjectedManifold(static_cast<int>(RoundHalfEven(LeadingNumber(manifoldType))))) {
    groups.typeLabel = "Electronic Fuel Injection";
    groups.injection = true;
    // Returning here leaves secondaryDiameter false for injection, whatever the venturi count box
    // still holds.
    return groups;
  }
  groups.typeLabel = "Carburetor(s)";
  groups.carburetor = true;
  groups.secondaryDiameter = LeadingNumber(secondaryCount) != 0;
  return groups;
}

}  // namespace vm
