#pragma once
// The configuration file "VMPCNFG.QRV" in the program folder: the changed
// flags of the current engine and everything in ConfigData, read at start-up
// and written at exit and whenever a run joins the history log.
#include <filesystem>
#include <string>

#include "engine/engine_data.h"
#include "settings/config_data.h"

namespace vm {

inline constexpr const char* kConfigFileName = "VMPCNFG.QRV";

// A mode of 1 or more reads the file from the program folder `folder`, 0 or
// less writes it there (the staged write carrying that folder's key).
// Reading puts the stored changed flags into engine.SavedChangedFlags; writing
// stores engine.ChangedFlags. Items a shorter file lacks keep their values.
// False when the file is missing, breaks off or holds a line of the wrong
// kind within its fixed head (what was read before stays), or cannot be
// saved (the earlier file then stays whole), or is left as it was in this
// run (ConfigData::LeftAsItWas); `error` says which.
bool ReadWriteConfig(int mode, ConfigData& config, EngineData& engine,
                     const std::filesystem::path& folder, std::string* error = nullptr);

// The bytes ReadWriteConfig writes, for a save that puts them in place
// itself.
std::string ConfigFileBytes(const ConfigData& config, const EngineData& engine);

}  // namespace vm
