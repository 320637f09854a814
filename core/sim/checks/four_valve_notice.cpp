#include "sim/checks/four_valve_notice.h"

#include <cmath>

#include "engine/notice_codes.h"
#include "engine/spec_slots.h"
#include "engine/valve_counts.h"

namespace vm {
namespace {

int ValvesPerCylinder(const EngineData& engine, int slot) {
  const double code = engine.Number(slot);
  // A damaged file may hold any number there; it names no head.
  if (!(std::abs(code) < 10)) return 0;
  int valves = 0;
  int ports = 0;
  GetValveCounts(static_cast<int>(std::lround(code)), valves, ports);
  return valves;
}

}  // namespace

int DueFourValveNotice(const EngineData& engine, const AcceptedWarnings& memory) {
  const std::string& file = engine.ComponentFileNames[kTotalEngine];
  for (auto [slot, notice] : {std::pair{slot::IntakeValvesPorts, kNoticeFourValveIntake},
                              std::pair{slot::ExhaustValvesPorts, kNoticeFourValveExhaust}}) {
    if (ValvesPerCylinder(engine, slot) != 2) continue;
    if (!memory.NoticesShown.contains({file, notice})) return notice;
  }
  return 0;
}

void OfferFourValveNotice(const InputCheckContext& context) {
  if (!context.openNotice) return;
  const int notice = DueFourValveNotice(context.engine, context.accepted);
  if (notice == 0) return;
  // Named by the file it was shown for, whatever is open when it is closed.
  context.openNotice(notice, [&shown = context.accepted.NoticesShown,
                              key = std::pair{context.engine.ComponentFileNames[kTotalEngine],
                                              notice}] { shown.insert(key); });
}

}  // namespace vm
