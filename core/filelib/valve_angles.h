#pragma once
// Head valve angles written in a file's comment ("INTAKE VALVE ANGLE: 14 + 4")
// moved into the head specs, once.
#include "engine/engine_data.h"

namespace vm {

inline constexpr const char* kAnglesSetMarker = "Angles set";

// Reads the angles from ComponentComments(component) (the engine comment
// after a total engine load, the head comment after a head load) unless the
// head is already marked "Angles set".
void SetValveAnglesFromComments(EngineData& engine, int component);

}  // namespace vm
