#pragma once
// The settings of the current engine that stand at or near one end of the
// range their editor allows, in the menus the run uses. A value an editor
// accepts can still lie where the models can not follow an engine; when a
// run fails or shows figures no engine can give, these are the settings to
// try moved in, and the notes name one only where the whole run with it
// moved mended the run (cure_trial.h).
//
// Nearness is measured relative to the range: 7 % of it or less is near. A range that spans orders
// of magnitude (a rating from 10 to 100,000 cfm) is measured in ratios, where an engine's usual
// value lies well inside; a narrower one (a bore from 1.5 to 8 in) straight.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "engine/spec_help_file.h"

namespace vm {

struct SettingAtLimit {
  int slot = 0;
  std::string caption;   // as its editor and its help file name it
  std::string text;      // the value as it stands in the spec store
  double nearness = 0;   // 0 at the end, 0.07 that share of the range inside
  std::string movedIn;   // the value a trial moves it in to
  std::string middle;    // further in, where that is not far enough: the middle of the range
};

// How far `value` lies from the nearer end of the range `help` gives, as a
// share of that range (0 at or beyond an end, 0.5 in the middle).
double EndNearness(double value, const SpecHelp& help);

// `value`, near an end of the range `help` gives, moved in from that end to
// `share` of the range (a quarter unless told; measured as EndNearness
// measures), in three significant digits, a whole number for a
// whole-number spec.
double MovedIn(double value, const SpecHelp& help, double share = 0.25);

// Whether the run of `engine` reads `slot` at all: its menu is one the run
// uses, and no switch or choice of the engine leaves it unread (an
// intercooler's rating without an intercooler, a straight runner's taper,
// the cam's opening and closing points, which only show its timing, and
// the gross valve lifts, which only show lobe lift times rocker ratio).
bool SettingReadByRun(const EngineData& engine, int slot);

// Calls `visit` with each number typed into a box (not a list, a switch,
// a file name, a setting that picks the RPMs tested or one only Analyze
// reads) of the menus the run reads, with its entry in the help files of
// the program folder `folder`; `metric` picks the millimetre help files.
void ForEachNumberSettingOfTheRun(const EngineData& engine, bool metric,
                                  const std::filesystem::path& folder,
                                  const std::function<void(int slot, const SpecHelp&)>& visit);

// Numbers typed into a box (not lists, switches, file names, the settings
// that pick the RPMs tested or one only Analyze reads) that the run reads,
// other than 0, whose value lies near an end of their help file's range in
// the program folder `folder`: nearest first, every one; `metric` picks
// the millimetre help files.
std::vector<SettingAtLimit> SettingsNearTheirEnds(const EngineData& engine, bool metric,
                                                  const std::filesystem::path& folder);

// The settings the run of `engine` reads (or the run of `opened` does) whose
// value differs from `opened`, the engine as the user last opened or saved
// it: every kind of setting but those that pick the RPMs tested, one only
// Analyze reads and the chain's, compared as the run reads them: numbers
// as their editors compare them, in single precision (".340" is ".34", an
// empty box 0), and a list that chooses nothing alike whether its text is
// empty or -1. So an editor's OK with nothing typed changes none of them.
std::vector<int> ChangedSettingsOfTheRun(const EngineData& engine, const EngineData& opened);

// Of those, the numbers typed into a box with a range, as SettingAtLimit
// tells them: `text` the value now, `movedIn` the value as opened.
std::vector<SettingAtLimit> ChangedNumbersOfTheRun(const EngineData& engine,
                                                   const EngineData& opened, bool metric,
                                                   const std::filesystem::path& folder);

// Each setting of ChangedSettingsOfTheRun as the user finds it: its
// caption from the help files of `folder` in quotes and the window it is
// in, as its caption reads ("'Exh System CFM Rating' (Exhaust System
// Specs)"); the window alone where the help names no caption.
std::vector<std::string> ChangedSettingsNamed(const EngineData& engine, const EngineData& opened,
                                              bool metric, const std::filesystem::path& folder);

// The first three of SettingsNearTheirEnds.
std::vector<SettingAtLimit> SettingsAtTheirLimits(const EngineData& engine, bool metric,
                                                  const std::filesystem::path& folder);

}  // namespace vm
