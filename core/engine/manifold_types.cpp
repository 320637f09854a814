/*
 * Tells injected manifolds from carburetted ones: 4 is injected, 5 is not.
 */
#include "engine/manifold_types.h"

namespace vm {

bool IsInjectedManifold(int index) { return index >= 3 && index != 5; }

}  // namespace vm
