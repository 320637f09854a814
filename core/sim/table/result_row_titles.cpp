/*
 * Tests the row against three row numbers and lets one flag choose between two titles; row 5, for
 * example, falls through to an empty text.
 */
#include "sim/table/result_row_titles.h"

#include "sim/table/result_rows.h"

namespace vm {

std::string EngineDependentRowTitle(int row, bool supercharged, bool fuelInjected) {
  if (row == row::IntakeVacuumRow) return supercharged ? "Boost, PSI" : "Int Vac, \"Hg";
  if (row == row::InjectorDutyRow) return fuelInjected ? "Injctr Dty Cyc, %" : "Primary Jet";
  if (row == row::InjectorPulseRow) return fuelInjected ? "Inj Plse Wdth, ms" : "Secondary Jet";
  return {};
}

}  // namespace vm
