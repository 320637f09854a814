#pragma once
// The on/off switches and the choices of the spec store, read one way by the
// run, the printouts, the analysis, the editors and the check before a run.
//
// An editor stores a switch as "1" or "0" (a check box also as " 1" or
// " 0", the number text with its blank) and a choice as its position
// (" 3"). Every reader takes a spec's leading number, so a switch is on at
// the value 1 alone and off at every other value, a blank one included.
// A text its editor does not write (" 1" for an option, "1.0", "5") is none
// of its choices: the check before a run refuses it, an editor shows none
// of the choices and keeps the text until the user picks one, and each
// reader of the run, the printouts and the analysis still takes it the
// same way.
#include <cmath>
#include <optional>
#include <string>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"

namespace vm {

inline bool SwitchOn(const EngineData& engine, int slot) { return engine.Number(slot) == 1; }

// A switch also written as its number text, " 1" or " 0": the check boxes,
// and the chain switch, which earlier builds wrote so.
inline bool SwitchTakesNumberText(int slot) {
  return (slot >= slot::HasSecondaryThrottles && slot <= slot::HasRestrictor) ||
         slot == slot::IntakeUseCamFile || slot == slot::ExhaustUseCamFile ||
         slot == slot::ChainOff;
}

// True when the switch holds a text its editor writes, or is blank (not
// given, off). The check before a run refuses any other text, and an
// editor shows none of the two choices for it.
inline bool SwitchValueValid(const EngineData& engine, int slot) {
  const std::string& text = engine.SpecStore[slot];
  return text.empty() || text == "0" || text == "1" ||
         (SwitchTakesNumberText(slot) && (text == " 0" || text == " 1"));
}

// The switch as an editor shows it: on or off as the run reads it, nothing
// for a text the check refuses, which the editor shows as neither choice
// and keeps until the user picks one. (The chain switch is on at "0" alone:
// ChainCalculationsOn.)
inline std::optional<bool> SwitchShown(const EngineData& engine, int slot) {
  if (!SwitchValueValid(engine, slot)) return std::nullopt;
  return SwitchOn(engine, slot);
}

// True when `value` is the whole position of one of the choices 0..`last`.
inline bool ChoicePositionValid(double value, double last) {
  return value >= 0 && value <= last && value == std::floor(value);
}

}  // namespace vm
