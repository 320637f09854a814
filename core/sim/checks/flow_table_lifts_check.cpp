// The lifts of a flow table the run uses, held to what the flow table
// editor makes. A typed lift lies between a hundredth of an inch and 3 in;
// a lift entered as an L/D is that share of the valve's diameter, written
// to the thousandth, so from .001 in up to the diameter itself (4.000 for a
// 4 in valve at an L/D of 1). A row with a reading and no lift is a point
// the editor keeps and gives a coefficient over a fixed area, and the run
// takes it so, beside rows with lifts. A lift such as 1e-320, from a file
// edited by hand, divides the flow by next to nothing and stops the run
// with errors that name no setting.
#include "engine/engine_data.h"
#include "engine/flow_table_lifts.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "sim/checks/input_check_steps.h"

namespace vm {
namespace {

constexpr double kLeastLift = 0.001;  // in: the L/D road's least, at .001

}  // namespace

bool FlowTableLiftsMeasurable(const InputCheckContext& context, int side,
                              const std::string& place) {
  const EngineData& engine = context.engine;
  const double most = HighestFlowTableLift(engine, side, context.metricUnits);
  // The run reads the rows with a flow; the others are left empty.
  auto flowing = [&](int row) { return LeadingNumber(engine.FlowTable[side][1][row]) != 0; };
  bool anyLift = false;
  for (int row = 0; row <= 7; ++row)
    anyLift = anyLift || (flowing(row) && LeadingNumber(engine.FlowTable[side][0][row]) != 0);
  for (int row = 0; row <= 7; ++row) {
    if (!flowing(row)) continue;
    const std::string& text = engine.FlowTable[side][0][row];
    const double lift = LeadingNumber(text);
    // Without a lift anywhere the table holds no valve opening at all.
    if (lift == 0 && anyLift) continue;
    if (lift >= kLeastLift && lift <= most) continue;
    return StopCheck(context.shell,
                     OutsideLimitsText("Valve Lift, in of row " + std::to_string(row + 1), place,
                                       TrimBlanks(text), kLeastLift, most));
  }
  return true;
}

}  // namespace vm
