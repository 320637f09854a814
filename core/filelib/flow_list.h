#pragma once
// Head flow data kept as one text per side, items each followed by " ~ ":
// the test pressure (inches of water), the lifts of rows 0..7 (inches),
// the flows of rows 0..7 (CFM) and three spare items. Turning such a list
// into flow-table rows, sorted by lift, and optionally into one flow
// coefficient for the head.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

inline constexpr int kFlowListItems = 20;
inline constexpr int kFlowListRows = 8;

struct FlowList {
  // Item n at position n (1..20); position 0 is unused. Items beyond the
  // twentieth are dropped.
  std::array<std::string, kFlowListItems + 1> items;
  // The last row whose lift and flow both read above 0; 4 when none does.
  int lastRow = 4;
  // Per cent; only when a fit was asked for (0.05 when nothing fits).
  std::optional<double> coefficient;

  const std::string& TestPressure() const { return items[1]; }
  const std::string& Lift(int row) const { return items[static_cast<std::size_t>(row) + 2]; }
  const std::string& Flow(int row) const { return items[static_cast<std::size_t>(row) + 10]; }
};

// What the fit needs to know of the valves.
struct FlowListValves {
  double diameter = 0;  // inches
  int count = 1;        // valves sharing the port, 1 or 2
};

// Splits `text` at " ~ " (text after the last separator is dropped; a text
// without any separator stays whole as item 1) and rewrites the rows in
// ascending lift order, rows without a lift dropped; of equal lifts the
// later row comes first. With `fit`, the up to three highest-lift rows give
// the coefficient.
FlowList ConvertFlowTable(std::string_view text, std::optional<FlowListValves> fit = {});

}  // namespace vm
