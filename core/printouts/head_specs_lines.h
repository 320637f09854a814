#pragma once
// The lines that follow the head's table in the engine input specs
// printout: the valve geometry, once it has been set, and the head flow
// table of both sides with each point's L/D and flow coefficient.
#include "engine/engine_data.h"
#include "printouts/specs_table.h"

namespace vm {

// `flowTableShown`: per side (0 intake, 1 exhaust), whether that side's
// flow table is in use; the worksheet prints both with blanks to fill in.
void PrintHeadExtraLines(SpecsTablePrinter& printer, const EngineData& engine,
                         const bool flowTableShown[2]);

}  // namespace vm
