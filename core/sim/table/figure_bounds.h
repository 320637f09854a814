#pragma once
// The bounds the rule of impossible_points.h reads a table by: what this
// engine, fed by the specs that made the table, can reach. They are made
// from those specs, so that no reader judges a table without them (the
// run, the runs trying a cure, a test put back, the History window, the
// printouts); a test whose specs could not be read is judged by the bounds
// any specs the editors accept can reach, and says so by asking for them.
#include <optional>

#include "engine/engine_data.h"

namespace vm {

struct FigureBounds {
  // The station pressure of the specs' weather, psi.
  double baroPsi = 0;
  // Whether the specs' engine is supercharged, so that its intake row reads
  // a boost in psi; nothing where the specs were not read (the row's title
  // then tells).
  std::optional<bool> boosted;
};

// What the engine of `specs` can reach.
FigureBounds BoundsOf(const EngineData& specs);

// For a test put back whose specs could not be read: what any specs the
// editors accept can reach.
FigureBounds BoundsOfUnreadSpecs();

// The bounds of specs kept with a table: `specs`, or for a test whose specs
// could not be read (nullptr), those of BoundsOfUnreadSpecs.
FigureBounds BoundsOfSpecsRead(const EngineData* specs);

}  // namespace vm
