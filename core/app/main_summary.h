#pragma once
// What the main window shows of the current engine: its displacement and
// chamber volume beside the title comments, each component's file name and
// comment with the supercharger in use, and the window caption. Built here
// as texts so the window only places them.
#include <array>
#include <optional>
#include <string>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "settings/preferences.h"

namespace vm {

// The two lines of the engine volume panel, joined by a carriage return:
// "Eng CID :  349.8" (or cubic centimetres / litres in millimetres) and
// "Chmbr ccs:  79.6", each number as its mask writes it (a whole number
// keeps its point: "350."). A compression ratio of exactly 1 leaves the
// chamber volume out instead of dividing by zero.
std::string EngineVolumesText(const EngineData& engine, const Preferences& prefs);
// The title comment panel: the two title comment lines.
std::string TitleCommentsText(const Preferences& prefs);

// The component frame: Label1(0..6) file names (5 and 6 name the
// supercharger), Label2(0..5) comments.
struct ComponentLabels {
  std::array<std::string, 7> Label1;
  std::array<std::string, 6> Label2;
};
ComponentLabels UpdateComponentLabels(const EngineData& engine);

// The caption text for the component in front (empty from component 12
// on), and the caption the main window takes: only while the engine
// (component 0) or a saved test (20) is in front.
struct MainCaption {
  std::string text;
  std::optional<std::string> windowCaption;
};
MainCaption UpdateMainCaption(const EngineData& engine, const ShellState& shell);

}  // namespace vm
