#pragma once
// Titles of the results rows that depend on the engine: the manifold row
// reads boost on a supercharged engine and vacuum otherwise, and the two
// fuel-metering rows hold injector figures on a fuel-injected engine and
// carburettor jets otherwise.
#include <string>

namespace vm {

// The title of row `row` for such an engine, or an empty text for a row
// whose title does not depend on the engine.
std::string EngineDependentRowTitle(int row, bool supercharged, bool fuelInjected);

}  // namespace vm
