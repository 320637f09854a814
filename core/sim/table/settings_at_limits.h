#pragma once
// The settings of the current engine that stand exactly at one end of the
// range their editor allows, in the menus the run uses. A value an editor
// accepts can still lie where the models can not follow an engine; when a
// run fails or shows figures no engine can give, these are the settings
// most likely responsible, and the messages name them.
#include <string>
#include <vector>

#include "engine/engine_data.h"

namespace vm {

struct SettingAtLimit {
  int slot = 0;
  std::string caption;   // as its editor and its help file name it
  std::string menuName;  // "Cam/Valve Train"
  std::string text;      // the value as it stands in the spec store
};

// Numbers typed into a box (not lists, switches or file names) of the menus
// the run reads, equal to their help file's lower or upper limit other than
// 0, in menu order; `metric` picks the millimetre help files.
std::vector<SettingAtLimit> SettingsAtTheirLimits(const EngineData& engine, bool metric);

// "Intake Duration (400) in the Cam/Valve Train Menu", joined by "; ";
// empty when `settings` is.
std::string NameSettings(const std::vector<SettingAtLimit>& settings);

}  // namespace vm
