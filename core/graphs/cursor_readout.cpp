// The cursor's readout, step and legend band; see cursor_readout.h.
#include "graphs/cursor_readout.h"

#include <cmath>

#include "graphs/plot_layout.h"
#include "platform/number_forms.h"

namespace vm {

namespace {

// Finds points on the graph's lines by X, by visibility or by the place of a press, and formats
// the values the cursor shows. ForEachLine gives the searches one common line order, which also
// settles their ties. ReadCursorValues fills the point indices and texts for cursor.x; StepCursor
// starts from those indices but moves only cursor.x, so the readout has to be filled again after a
// step. Set and point numbers count from 1, the vectors behind them from 0.
constexpr double kLegendBandY = 950;
constexpr double kNoBest = 10000;  // a step never goes this far or farther

// Calls f(setNumber) for every line in line order: tests, then types.
template <typename F>
void ForEachLine(const GraphPlot& plot, const GraphState& state, F f) {
  for (int t = 0; t < state.GraphTestCount; ++t) {
    for (int j = 1; j <= state.TypesPerTest; ++j) {
      // With 3 types per test, the second type of the second test is set 1 * 3 + 2 = 5. Numbers
      // beyond the plot's sets or the set table are skipped, which keeps m within the cursor's
      // per-set arrays.
      const int m = t * state.TypesPerTest + j;
      if (m < 1 || m > static_cast<int>(plot.sets.size()) || m > kSetTableSize) continue;
      f(m);
    }
  }
}

// The mask a readout uses for multiplier m and the value axis's format.
std::string_view ReadoutMask(double m, std::string_view yFormat) {
  static constexpr std::string_view kMasks[4][4] = {
      {".000000000", ".0000000", "#####.000", ".00000"},
      {".0000000", ".00000", "#####.0", ".000"},
      {".000", "#####.0", "#####.0", "####0"},
      {"#####.0", "####0", "####00000", "####000"},
  };
  // The multiplier picks the row and the axis format the column, any unlisted format taking the
  // last. A multiplier of 100 is not above 100, so with ".000" it gets row 1, column 1: ".00000".
  const int row = m > 100 ? 0 : m > 1 ? 1 : m > 0.001 ? 2 : 3;
  const int column = yFormat == ".00000" ? 0 : yFormat == ".000" ? 1 : yFormat == "####0" ? 2 : 3;
  return kMasks[row][column];
}

// Value between points a and b (1-based) at x; when both lie at the same
// X, the nearer one's value, a's when equally near.
double Interpolate(const std::vector<GraphPoint>& p, int a, int b, double x) {
  const GraphPoint& pa = p[a - 1];
  const GraphPoint& pb = p[b - 1];
  const float dx = pb.x - pa.x;
  if (dx == 0) return std::fabs(pb.x - x) < std::fabs(pa.x - x) ? pb.value : pa.value;
  // Between (10, 2) and (20, 4), X 15 gives 2 + 2 * 5 / 10 = 3.
  return pa.value + static_cast<double>(pb.value - pa.value) * (x - pa.x) / dx;
}

}  // namespace

std::string CursorReadoutText(double plottedValue, std::string_view lineName,
                              std::string_view yLabelFormat) {
  double m = 0;
  // Without " x " in the name m stays 0, which selects the plain axis format and avoids a division
  // by zero. A plotted 5 on a line named with " x .01" reads 5 / .01 = 500.
  const size_t p = lineName.find(" x ");
  if (p != std::string_view::npos) {
    std::string_view factor = lineName.substr(p + 3);
    const size_t blank = factor.find(' ');
    if (blank != std::string_view::npos) factor = factor.substr(0, blank + 1);
    m = LeadingNumber(factor);
  }
  const std::string number = m == 0 || !std::isfinite(m)
                                 ? FormatMask(plottedValue, yLabelFormat)
                                 : FormatMask(plottedValue / m, ReadoutMask(m, yLabelFormat));
  return number + "   ";
}

void ReadCursorValues(const GraphPlot& plot, const GraphState& state, std::string_view yLabelFormat,
                      GraphCursor& cursor, int& start) {
  if (start < 1) start = 1;
  if (start > plot.pointsPerSet) start = plot.pointsPerSet;
  const double c = cursor.x;
  ForEachLine(plot, state, [&](int m) {
    const std::vector<GraphPoint>& p = plot.sets[m - 1].points;
    const int n = static_cast<int>(p.size());
    std::string& text = cursor.valueTexts[m];
    if (start > n) start = n;
    if (n == 0) {
      text = "@";
      return;
    }
    while (start >= 2 && p[start - 1].missing) --start;
    const auto X = [&](int i) { return static_cast<double>(p[i - 1].x); };
    const auto found = [&](int index, double value) {
      cursor.pointIndex[m] = index;
      text = CursorReadoutText(value, state.LineTypeNames[m - 1], yLabelFormat);
    };
    const int k = start;
    if (X(k) == c) return found(k, p[k - 1].value);
    // The search moves away from the start until two neighbours enclose the cursor, which relies
    // on X rising with the index.
    if (X(k) > c) {
      for (int i = k - 1; i >= 1; --i) {
        if (X(i) == c) return found(i, p[i - 1].value);
        if (X(i) < c) {
          // At equal distance the index closer to the start of the search is kept, here i + 1 and
          // in the search to the right i - 1.
          const int nearer = std::fabs(X(i) - c) < std::fabs(X(i + 1) - c) ? i : i + 1;
          return found(nearer, Interpolate(p, i, i + 1, c));
        }
      }
      text = "@";
      return;
    }
    // A missing point ends this search, so a cursor beyond it reads "@" instead of a value
    // interpolated across the gap.
    for (int i = k + 1; i <= n && !p[i - 1].missing; ++i) {
      if (X(i) == c) return found(i, p[i - 1].value);
      if (X(i) > c) {
        const int nearer = std::fabs(X(i) - c) < std::fabs(X(i - 1) - c) ? i : i - 1;
        return found(nearer, Interpolate(p, i - 1, i, c));
      }
    }
    text = "@";
  });
}

std::optional<int> StepCursor(const GraphPlot& plot, const GraphState& state, double xMin,
                              double xMax, CursorDirection direction, bool fast,
                              GraphCursor& cursor) {
  const bool left = direction == CursorDirection::Left;
  const double before = cursor.x;
  // The stored index is the nearest point, which may lie on either side of the cursor, so the
  // search begins w - 1 points back on the side away from the step. From index 30 a step left
  // begins at 31, a fast one at 49.
  int w = 2;
  if (fast) {
    w = 20;
    // With 0 to 100 shown the jump is 20: from 50, a fast step left looks for the nearest point
    // below 30.
    const double jump = 0.2 * (xMax - xMin);
    if (left) {
      cursor.x -= jump;
      if (cursor.x < xMin) cursor.x = xMin;
      if (cursor.x < state.window.DataXMin) cursor.x = state.window.DataXMin;
    } else {
      cursor.x += jump;
      if (cursor.x > xMax) cursor.x = xMax;
      if (cursor.x > state.window.DataXMax) cursor.x = state.window.DataXMax;
    }
  }
  double best = kNoBest;
  std::optional<int> winner;
  double winnerX = 0;
  ForEachLine(plot, state, [&](int m) {
    const std::vector<GraphPoint>& p = plot.sets[m - 1].points;
    const int n = static_cast<int>(p.size());
    const auto consider = [&](int k) {
      const GraphPoint& q = p[k - 1];
      if (q.missing || q.x < xMin || q.x > xMax) return;
      // Only points strictly beyond the cursor count; otherwise the point it stands on would win
      // at distance 0 and the cursor would stay put.
      if (left ? !(q.x < cursor.x) : !(q.x > cursor.x)) return;
      const double d = std::fabs(q.x - cursor.x);
      if (d < best) {
        best = d;
        winner = k;
        winnerX = q.x;
      }
    };
    if (left) {
      for (int k = std::min(cursor.pointIndex[m] + w - 1, n); k >= 1; --k) consider(k);
    } else {
      for (int k = std::max(cursor.pointIndex[m] - w + 1, 1); k <= n; ++k) consider(k);
    }
  });
  if (!winner) {
    // A fast step has already moved the cursor by its jump, so a failed search must put it back.
    cursor.x = before;
    return std::nullopt;
  }
  cursor.x = winnerX;
  return winner;
}

bool PlaceCursorOnPoint(const GraphPlot& plot, const GraphState& state,
                        std::string_view yLabelFormat, int set, int point, GraphCursor& cursor) {
  // Both numbers are checked before the cursor is touched, so a false answer leaves it unchanged.
  if (set < 1 || set > static_cast<int>(plot.sets.size())) return false;
  const std::vector<GraphPoint>& p = plot.sets[set - 1].points;
  if (point < 1 || point > static_cast<int>(p.size())) return false;
  cursor.x = p[point - 1].x;
  int start = point;
  ReadCursorValues(plot, state, yLabelFormat, cursor, start);
  return true;
}

std::optional<GraphPointRef> FirstVisiblePoint(const GraphPlot& plot, const GraphState& state,
                                               double xMin, double xMax, double valueMin,
                                               double valueMax) {
  std::optional<GraphPointRef> first;
  ForEachLine(plot, state, [&](int m) {
    // ForEachLine cannot be stopped early, so the lines after a hit return at once.
    if (first) return;
    const std::vector<GraphPoint>& p = plot.sets[m - 1].points;
    for (int k = 1; k <= static_cast<int>(p.size()); ++k) {
      const GraphPoint& q = p[k - 1];
      if (!q.missing && q.x > xMin && q.x < xMax && q.value > valueMin && q.value < valueMax) {
        first = GraphPointRef{m, k};
        return;
      }
    }
  });
  return first;
}

std::optional<GraphPointRef> PointAtPress(const GraphPlot& plot, const GraphState& state,
                                          const PlotLayout& layout, double viewX, double viewY,
                                          double xReach, double valueReach) {
  std::optional<GraphPointRef> hit;
  double best = 0;
  ForEachLine(plot, state, [&](int m) {
    const std::vector<GraphPoint>& p = plot.sets[m - 1].points;
    for (int k = 1; k <= static_cast<int>(p.size()); ++k) {
      const GraphPoint& q = p[k - 1];
      if (q.missing || q.x < layout.xMin || q.x > layout.xMax || q.value < layout.valueMin ||
          q.value > layout.valueMax)
        continue;
      // Offsets are measured in reaches, so both directions weigh alike. With reaches of 10 and 5,
      // a point 5 across and 4 up has offsets .5 and .8 and d = .25 + .64 = .89.
      const double dx = (layout.ViewX(q.x) - viewX) / xReach;
      const double dy = (layout.ViewY(q.value) - viewY) / valueReach;
      if (!(std::fabs(dx) <= 1 && std::fabs(dy) <= 1)) continue;
      const double d = dx * dx + dy * dy;
      if (!hit || d < best) {
        hit = GraphPointRef{m, k};
        best = d;
      }
    }
  });
  return hit;
}

LegendBandAction LegendBandActionAt(double x, double y, bool cursorOn) {
  if (!cursorOn || !(y > kLegendBandY)) return LegendBandAction::NotBand;
  // An x of 50 still steps left and 100 already turns the cursor off. From 150 on the answer is
  // Nothing, which the caller can tell from a press outside the band.
  if (x <= 50) return LegendBandAction::StepLeft;
  if (x < 100) return LegendBandAction::StepRight;
  if (x < 150) return LegendBandAction::CursorOff;
  return LegendBandAction::Nothing;
}

}  // namespace vm
