#pragma once
// One chain run of a chain calculation: the chained specs take the values
// of this run in the spec store, so the engine set-up reads them like any
// other spec; when the chain is over their texts are put back.
#include <string>

#include "engine/engine_data.h"
#include "sim/run/chain/chain_plan.h"
#include "sim/run/driver/run_host.h"
#include "sim/table/result_cell_writer.h"

namespace vm {

// Writes the values of chain run `ChainFlag` (1-based; the first chained
// spec changes fastest) into `engine`, shows them in the progress window
// and composes `labels`: "Chain #  3", "IRL=6.5", "HL=30" (blanks six
// longer than the second text when one spec is chained). A chained cam
// advance moves both centerlines about their mean, so the cam's advance is
// the chained value and its lobe separation stays as entered.
void ApplyChainStep(const ChainPlan& plan, int ChainFlag, EngineData& engine, RunHost& host,
                    ChainRunLabels& labels);

// Puts back the texts the chained specs (and, for a chained cam advance,
// both centerlines) held before the chain started.
void RestoreChainedSpecs(const ChainPlan& plan, EngineData& engine);

// The end-of-chain message on the points that did not converge, from the
// list the convergence test kept; empty when there are none.
std::string UnreliableRpmMessage(const std::string& RpmFailureList);

}  // namespace vm
