/*
 * Reads a head's flow text into numbered items, sorts its rows by lift and, when valves are given,
 * fits one coefficient to the highest lifts. The order of the steps matters: FitCoefficient counts
 * on SortRows having packed the filled rows from row 0 upward in ascending lift.
 */
#include "filelib/flow_list.h"

#include <algorithm>
#include <vector>

#include "filelib/flow_curve_fit.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm {
namespace {

constexpr std::string_view kSeparator = " ~ ";
constexpr double kNoFitCoefficient = 0.05;

struct Row {
  std::string lift;
  std::string flow;
};

void SplitItems(std::string_view text, FlowList& list) {
  // Stands only when no separator follows; otherwise the first item found replaces it.
  list.items[1] = std::string(text);
  std::size_t position = 1;
  for (auto at = text.find(kSeparator); at != std::string_view::npos; at = text.find(kSeparator)) {
    // Empty items still take up a position, so later ones keep their meaning: "28 ~  ~ 50 ~ " puts
    // 50 in item 3.
    if (position <= kFlowListItems) list.items[position++] = TrimBlanks(text.substr(0, at));
    text.remove_prefix(at + kSeparator.size());
  }
}

void SortRows(FlowList& list) {
  std::vector<Row> rows;
  for (int r = 0; r < kFlowListRows; ++r) rows.push_back({list.Lift(r), list.Flow(r)});
  // Largest lift first, equal lifts in their input order; read back from
  // the end, that is ascending with the later of equal lifts first.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return LeadingNumber(a.lift) > LeadingNumber(b.lift);
  });
  // Clears items 2 to 17 only, so the test pressure and the spare items survive. The rows were
  // copied out beforehand.
  for (std::size_t p = 2; p < 2 + 2 * kFlowListRows; ++p) list.items[p].clear();
  std::size_t next = 0;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->lift.empty()) continue;
    list.items[next + 2] = it->lift;
    list.items[next + 10] = it->flow;
    ++next;
  }
}

double FitCoefficient(const FlowList& list, const FlowListValves& valves) {
  std::vector<FlowPoint> points;
  for (int r = 0; r < kFlowListRows; ++r) {
    if (list.Lift(r).empty()) break;
    points.push_back({LeadingNumber(list.Lift(r)), LeadingNumber(list.Flow(r))});
  }
  // Lifts ascend, so dropping from the front keeps the three highest: of five rows, the first two
  // go.
  if (points.size() > 3) points.erase(points.begin(), points.end() - 3);
  if (points.empty()) return kNoFitCoefficient;
  const double pressure = FlowBenchPressure(LeadingNumber(list.TestPressure()));
  if (EvaluateFlowPoint(points.front(), pressure, valves.diameter, valves.count).area == 0) {
    return kNoFitCoefficient;
  }
  const FlowCurveFit fit = FitCurve(points, pressure, valves.diameter, valves.count);
  // Reading the text back gives the per cent as it is shown: scale 0.532 becomes "53.2" and then
  // 53.2.
  return fit.fitted ? LeadingNumber(fit.coefficientText) : kNoFitCoefficient;
}

}  // namespace

FlowList ConvertFlowTable(std::string_view text, std::optional<FlowListValves> fit) {
  FlowList list;
  SplitItems(text, list);
  SortRows(list);
  for (int r = 0; r < kFlowListRows; ++r) {
    // Later hits overwrite earlier ones, so a row without flow in between does not end the count.
    if (LeadingNumber(list.Lift(r)) > 0 && LeadingNumber(list.Flow(r)) > 0) list.lastRow = r;
  }
  if (fit) list.coefficient = FitCoefficient(list, *fit);
  return list;
}

}  // namespace vm
