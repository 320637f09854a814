#pragma once
// What the intake manifold type says about fuel delivery: the positions of
// the manifold choice list that feed the engine through injectors.

namespace vm {

// Manifold list position `index` (ManifoldType) is fuel injected: 3 and
// above, except 5 (individual runners with carburetors). No choice (-1)
// is carburetted.
bool IsInjectedManifold(int index);

}  // namespace vm
