#pragma once
// The spec menus (components 1..14) as the run and its messages see them:
// which of them the run reads for this engine, and how a message names
// each.
#include <string>

#include "engine/engine_data.h"

namespace vm {

// The menu as the messages name it ("Heads", "Cam/Valve Train"); empty for
// the alternate cam, which owns no settings, and for numbers outside 1..14.
std::string SpecMenuName(int menu);

// The window of `menu`'s settings named as the user opens it, from the
// windows' own table of which button opens which: the main window's button
// ("Head Specs", "Calculate Performance"), and for a window opened from
// another, the button there and the road to that one ("Valve Train Dynamics
// Specs, from See Specs for Dynamics in Cam/Valve Train Specs"; "Turbocharger
// Specs, from View Specs in Type of Supercharger, from Turbo/Supercharger
// Specs"); empty where no window shows the menu.
std::string SpecWindowOpened(int menu);

// Where the user finds setting `slot` of `engine`: its window as
// SpecWindowOpened names it, and where that window, or the way to it,
// holds another box of the same caption, what tells them apart: the side's
// frame of the valve-train dynamics ("Exhaust Valve Train Specs in Valve
// Train Dynamics Specs, from See Specs for Dynamics in Cam/Valve Train Specs"), the
// button of the supercharger when two are fitted ("Roots Supercharger
// Specs, from View Roots in Type of Supercharger, from Turbo/Supercharger
// Specs").
std::string SettingPlaceOpened(const EngineData& engine, int slot);

// True when the run reads the settings of `menu` for `engine`: the fuel
// delivery unless its calculation is off, the valve-train dynamics when
// they are calculated, the supercharger menus of the type fitted, nitrous
// when it is on and the spark curve when it sets the timing. A menu the
// run does not use keeps whatever its settings hold.
bool MenuUsedByRun(const EngineData& engine, int menu);

}  // namespace vm
