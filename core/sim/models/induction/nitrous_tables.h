#pragma once
// The nitrous oxide specs as an RPM/power table: the stages of a staged
// system with their powers added up, or the start and full-on points of a
// progressive one.
#include <array>

#include "engine/engine_data.h"

namespace vm {

struct NitrousTables {
  int NitrousOption = 0;  // 0 none, -1 progressive, 1..3 stages
  std::array<double, 4> NitrousRpmTable{};
  std::array<double, 4> NitrousHpTable{};
};

// With the nitrous switched off only NitrousOption changes (to 0).
void SetupNitrous(const EngineData& engine, NitrousTables& nitrous);

}  // namespace vm
