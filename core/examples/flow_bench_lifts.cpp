// The lift table of one side of a flow-bench test and its unusual readings.
#include "examples/flow_bench_lifts.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {
namespace {

std::string Ordinal(int cylinder) {
  switch (cylinder) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    default:
      return SignedText(cylinder) + "th";
  }
}

// A valve lifts from its seat, at 0, up to kFlowBenchHighestLift.
bool LiftPossible(double lift) { return lift >= 0 && lift <= kFlowBenchHighestLift; }

std::string UnusualLine(int port, int side, double lift, double flow) {
  const double shown = std::floor(flow * 10 + 0.5) / 10;
  const bool high = !(flow <= kFlowBenchHighestFlow);
  std::string what;
  if (lift < 0) {
    what = "\" Lift, below the seat of a closed valve.\r";
  } else if (!LiftPossible(lift)) {
    what = "\" Lift, more than any valve lifts.\r";
  } else if (high) {
    what = "\" Lift has " + SignedText(shown, 7) + " CFM Flow, more than any port flows.\r";
  } else {
    what = "\" Lift has only " + SignedText(shown) + " CFM Flow.\r";
  }
  return "   " + Ordinal(port / 2 + 1) + " cyl " +
         (side == kFlowBenchIntake ? " Intake" : " Exhaust") + " at " + SignedText(lift) + what;
}

// Puts one reading into the rows, kept in ascending order of lift. A reading
// left out of the averages still gives its lift a row, with no count.
void Merge(FlowBenchSide& side, double lift, double flow, bool included) {
  std::size_t at = 0;
  while (at < side.rows.size() && side.rows[at].lift < lift) ++at;
  if (at < side.rows.size() && side.rows[at].lift == lift) {
    if (included) {
      ++side.rows[at].count;
      side.rows[at].flow += flow;
    }
    return;
  }
  if (side.rows.size() >= static_cast<std::size_t>(kFlowBenchMaxLifts)) {
    side.tooManyLifts = true;
    return;
  }
  LiftRow row;
  row.lift = lift;
  if (included) {
    row.count = 1;
    row.flow = flow;
  }
  side.rows.insert(side.rows.begin() + static_cast<std::ptrdiff_t>(at), row);
}

}  // namespace

FlowBenchSide CheckUnusualFlowData(const FlowBenchTest& test, int side) {
  FlowBenchSide out;
  for (int p = side; p < static_cast<int>(test.ports.size()); p += 2) {
    const FlowBenchPort& port = test.ports[static_cast<std::size_t>(p)];
    const double offset = LeadingNumber(port.offset);
    for (const auto& block : port.points) {
      const double lift = LeadingNumber(block[kFlowPointLiftLine]);
      const double flow = LeadingNumber(block[kFlowPointFlowLine]) - offset;
      if (flow == -999) continue;  // no reading taken
      // A reading beyond any port or valve (a slip of the keyboard, a
      // damaged file) would become the peak or the last row of the table
      // and push every true reading out of it.
      const bool possible = LiftPossible(lift) && flow <= kFlowBenchHighestFlow;
      const bool normal =
          possible && ((lift > 0 && flow > 0.5) || (lift < 0.002 && flow < 0.5));
      // Flow through a closed valve is unusual but measured all the same.
      const bool included = normal || (possible && lift < 0.002 && flow > 0.5);
      if (!normal && out.unusualCount < kFlowBenchListedUnusual) {
        out.list += UnusualLine(p, side, lift, flow);
        ++out.unusualCount;
      }
      // A lift no valve reaches gives no row either: the table's lifts
      // are the valve's own.
      if (LiftPossible(lift)) Merge(out, lift, flow, included);
    }
  }
  if (out.unusualCount > 0) out.countText = SignedText(out.unusualCount);
  if (out.unusualCount >= kFlowBenchListedUnusual) {
    out.list += "   more....";
    out.countText = " 10 or more";
  }
  return out;
}

std::string UnusualDataQuestion(const FlowBenchSide& side) {
  return "Unusual or unexpected readings were found at" + side.countText +
         " data points.  These results when omitted from the averages.\r\r" + side.list +
         "\r\rDo you want to use this Sorvel file anyway?";
}

}  // namespace vm
