#pragma once
// The engine curve file handed to a vehicle program: the displacement (and,
// for the fuel economy program, fifteen lines of engine details), the
// weather, and the RPM, torque and power of the twenty result columns.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/table/results_grid.h"

namespace vm {

struct EngineCurveSource {
  const EngineData& engine;
  const Preferences& prefs;
  const ResultsGrid& grid;
  double vehicleLinkValue = 0;  // from the Special Calculations
};

// The file's lines for the program `programIndex`: 81 for the fuel economy
// program, 66 for every other.
std::vector<std::string> EngineCurveLines(const EngineCurveSource& source, int programIndex);

// Writes the engine curve file into `folder`, which must already exist (it
// is never created): through a temporary file, staged beside it, and a
// rename, since the other program may
// be reading the old one. False, with `error` saying why, when it could not
// be written.
bool WriteEngineCurveFile(const std::string& folder, const std::vector<std::string>& lines,
                          std::string* error = nullptr);

}  // namespace vm
