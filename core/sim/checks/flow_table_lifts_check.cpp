// The lifts of a flow table the run uses, held to the range the flow table
// editor takes: a flow bench reads no lift below a hundredth of an inch,
// and a lift such as 1e-320, from a file edited by hand, divides the flow
// by next to nothing and stops the run with errors that name no setting.
#include "engine/engine_data.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "sim/checks/input_check_steps.h"

namespace vm {
namespace {

constexpr double kLeastBenchLift = 0.01;  // in
constexpr double kMostBenchLift = 3;      // in

}  // namespace

bool FlowTableLiftsMeasurable(const InputCheckContext& context, int side,
                              const std::string& place) {
  const EngineData& engine = context.engine;
  for (int row = 0; row <= 7; ++row) {
    // The run reads the rows with a flow; the others are left empty.
    if (LeadingNumber(engine.FlowTable[side][1][row]) == 0) continue;
    const std::string& text = engine.FlowTable[side][0][row];
    const double lift = LeadingNumber(text);
    if (lift >= kLeastBenchLift && lift <= kMostBenchLift) continue;
    return StopCheck(context.shell,
                     OutsideLimitsText("Valve Lift, in of row " + std::to_string(row + 1), place,
                                       TrimBlanks(text), kLeastBenchLift, kMostBenchLift));
  }
  return true;
}

}  // namespace vm
