/*
 * Reads and writes the stored nitrous type and turns the ten field values into the points of a
 * horsepower graph. Fields 0 to 3 serve the progressive system, 4 to 9 hold a horsepower and RPM
 * pair for each of up to three stages.
 */
#include "editors/nitrous_editor.h"

#include <algorithm>

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"

namespace vm {

const EditorSpec& NitrousEditorSpec() { return *FindSpecEditor("frmNOX"); }

NitrousTypeFill FillNitrousType(EngineData& engine) {
  NitrousTypeFill fill;
  const double value = engine.Number(slot::NitrousSystemType);
  if (value < 0 || value > 3) {
    engine.SpecStore[slot::NitrousSystemType] = std::string("0");
    // The option keeps its default, progressive, which matches the "0" just stored.
    fill.rewritten = true;
    return fill;
  }
  // Between two types is none of them, as the check before a run reads it:
  // no option is on and the text stays until the user picks one.
  fill.option = ChoicePositionValid(value, 3) ? static_cast<int>(value) : -1;
  return fill;
}

void StoreNitrousType(int option, EngineData& engine) {
  if (option >= 0) engine.SpecStore[slot::NitrousSystemType] = SignedText(option);
}

NitrousSchedule NitrousSchedulePoints(int type, const std::array<double, kNitrousFields>& fields) {
  auto p = [&](int k) { return fields[static_cast<std::size_t>(k)]; };
  NitrousSchedule schedule;
  auto add = [&](double x, double y) {
    schedule.points.push_back({static_cast<float>(x), static_cast<float>(y)});
  };
  add(0, 0);
  if (type == kNitrousProgressive) {
    schedule.progressiveFrameEnabled = true;
    for (int k = 0; k < 4; ++k) schedule.fieldEnabled[static_cast<std::size_t>(k)] = true;
    // Two points at one RPM draw the upright jump. Fields 50, 3000, 100 and 4000 give (3000, 0),
    // (3000, 50), (4000, 100) and a flat end at 7200.
    add(p(1), 0);
    add(p(1), p(0) * 0.01 * p(2));
    add(p(3), p(2));
    add(std::max(p(3) * 1.8, 6000.0), p(2));
    return schedule;
  }
  schedule.stagedFrameEnabled = true;
  const int stages = type == 2 || type == 3 ? type : 1;
  double sum = 0, lastRpm = 0;
  for (int s = 0; s < stages; ++s) {
    const int hp = 4 + 2 * s;
    schedule.fieldEnabled[static_cast<std::size_t>(hp)] = true;
    schedule.fieldEnabled[static_cast<std::size_t>(hp + 1)] = true;
    lastRpm = p(hp + 1);
    // The running sum makes stages add up: 100 at 3000 and 50 at 4500 step to 100, then 150, and
    // the line ends at 9000.
    add(lastRpm, sum);
    add(lastRpm, sum + p(hp));
    sum += p(hp);
  }
  add(2 * std::max(lastRpm, 4000.0), sum);
  return schedule;
}

std::optional<Message> NitrousHelpFailure(const EditorHelp& help) {
  if (help.missingNote.empty()) return std::nullopt;
  return Message{help.missingNote, "Nitrous Oxide Specs", Icon::Exclamation, Buttons::OK, 1};
}

}  // namespace vm
