#pragma once
// The stop the check before a calculation will give an engine, found
// without a word to the user. The opener's notice of a damaged file says
// it, so that what it promises of the check is what the check then does.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/engine_data.h"

namespace vm {

// The text of the stop the check gives `engine` (its specs in millimetres
// when `metricUnits`) before it asks anything; nothing where it asks a
// question first or lets the run go. `engine` stays as it is, and the
// check remembers nothing of it. The check reads the program folder
// `folder`.
std::optional<std::string> ForeseeCheckStop(const EngineData& engine, bool metricUnits,
                                            const std::filesystem::path& folder);

}  // namespace vm
