/*
 * Moves valve angles from a comment's text into spec slots, until a marker says it has been done.
 * The comment is put in upper case so that the tags match however it was typed, and each side
 * fills its primary and canted slots and blanks its deck slot. A side without its tag has all
 * three blanked.
 */
#include "filelib/valve_angles.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"

namespace vm {

namespace {

// An angle is taken only when it is a believable valve angle.
std::string AngleText(double angle) {
  return angle > 0 && angle < 35 ? FormatMask(angle, "###.#") : std::string();
}

// Returns true when the primary angle was taken.
bool ReadSide(const std::string& comment, const std::string& word, int base, EngineData& engine) {
  std::string& primary = engine.SpecStore[static_cast<std::size_t>(base)];
  std::string& canted = engine.SpecStore[static_cast<std::size_t>(base + 1)];
  std::string& deck = engine.SpecStore[static_cast<std::size_t>(base + 2)];
  const std::string tag = word + " VALVE ANGLE: ";
  std::size_t at = comment.find(tag);
  if (at == std::string::npos) {
    primary.clear();
    canted.clear();
    deck.clear();
    return false;
  }
  std::string rest = TrimBlanks(comment.substr(at + tag.size()));
  primary = AngleText(LeadingNumber(rest));
  deck.clear();
  std::string cantText = rest;
  // "14 + 4" gives 14 and 4. A plus sign beyond the first ten characters is taken as other text;
  // with none found, the whole rest is read again and the canted angle repeats the primary one.
  std::size_t plus = rest.substr(0, 10).find('+');
  if (plus != std::string::npos) {
    // A blank is expected after the plus sign.
    cantText = plus + 2 < rest.size() ? TrimBlanks(rest.substr(plus + 2)) : std::string();
  }
  canted = AngleText(LeadingNumber(cantText));
  return !primary.empty();
}

}  // namespace

void SetValveAnglesFromComments(EngineData& engine, int component) {
  if (engine.SpecStore[slot::ValveAnglesMarker] == kAnglesSetMarker) return;
  if (component < 0 || component >= static_cast<int>(engine.ComponentComments.size())) return;
  const std::string comment =
      UpperCase(engine.ComponentComments[static_cast<std::size_t>(component)]);
  // Both sides are read before the test because reading also clears slots. When neither gives a
  // primary angle the marker stays unset, and a later call reads again.
  bool intake = ReadSide(comment, "INTAKE", slot::IntakeValveAngle, engine);
  bool exhaust = ReadSide(comment, "EXHAUST", slot::ExhaustValveAngle, engine);
  if (intake || exhaust) engine.SpecStore[slot::ValveAnglesMarker] = kAnglesSetMarker;
}

}  // namespace vm
