// Painting graphs: a cycle graph of 28 sets by 180 points with its legend
// into a 1600 x 1000 picture, and a whole activation (load, plan, paint)
// of the mixed RPM graph of the current results of 20 RPM points.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "app/program_state.h"
#include "engine/name_tables.h"
#include "graphs/axis_plan.h"
#include "graphs/graph_data_loader.h"
#include "graphs/graph_painter.h"
#include "graphs/plot_layout.h"
#include "platform/number_forms.h"
#include "settings/config_data.h"
#include "support/scratch_program_folder.h"

namespace {

// Times Draw(), which plans the axes, lays out the legend and paints both side by side, in two
// settings. The cycle benchmark builds its graph state and sets by hand once and repeats only the
// drawing. The RPM benchmark fills a results grid in a scratch program folder and repeats the load
// as well, so that each picture is drawn from freshly loaded data. The plan and the image are made
// once per benchmark and used again in every iteration.
constexpr int kImageWidth = 1600;
constexpr int kImageHeight = 1000;
constexpr int kLegendWidth = 350;

// Plans and paints `plot` with its legend into `image`.
void Draw(const vm::GraphState& state, vm::ConfigData& config, const vm::GraphPlot& plot,
          vm::AxisPlan& plan, QImage& image) {
  std::string error;
  // The same plan is passed twice, so from the second iteration on the call is given the object
  // the previous one left.
  vm::MakeAxisPlan(state, config, plan, plan, error);
  vm::LegendInput in;
  in.state = &state;
  for (const vm::GraphSet& set : plot.sets) in.setColors.push_back(set.color);
  const vm::LegendDrawing legend = vm::MakeLegendLayout(in, vm::QtLegendMeasure(0));
  // The painter ends with the function, which frees the image for the next call: a QImage takes
  // one active painter at a time.
  QPainter painter(&image);
  // The plot gets 1600 - 350 = 1250 pixels of width, and the legend starts at x = 1250.
  vm::PaintPlot(painter, QRectF(0, 0, kImageWidth - kLegendWidth, kImageHeight), plot, plan, 0);
  vm::PaintLegend(painter, QRectF(kImageWidth - kLegendWidth, 0, kLegendWidth, kImageHeight),
                  legend, 0);
}

void BM_CycleGraphOf28SetsBy180PointsWithLegend(benchmark::State& bench) {
  vm::GraphState state;
  vm::ConfigData config;
  vm::GraphPlot plot;
  plot.pointsPerSet = vm::kCyclePointsPerSet;
  // The counts have to agree with each other and with the sets added below: 7 tests of 4 types are
  // 28 lines.
  state.GraphTestCount = 7;
  state.GraphLineCount = 28;
  state.TypesPerTest = 4;
  state.XAxisTitle = "Crank Degrees";
  state.window.CrankDegreeAxisFlag = 1;
  for (int t = 0; t < 7; ++t) state.SetNames[t] = "Test " + std::to_string(t + 1) + "  3500";
  for (int m = 0; m < 28; ++m) {
    state.LineTypeNames[m] = "Cyl Pres, psi x .1";
    vm::GraphSet set;
    set.color = m + 9;
    for (int s = 0; s < vm::kCyclePointsPerSet; ++s) {
      const float x = 4.0f * s;
      // The value comes first and the crank degree second. Dividing by 57.3 turns degrees into
      // radians, and m shifts each curve so that the sets do not coincide.
      set.points.push_back({float(50 + 40 * std::sin(x / 57.3 + m)), x});
    }
    plot.sets.push_back(set);
  }
  // No loader runs here, so the data range is set by hand: the last of 180 points is at 4 * 179 =
  // 716, and 50 +- 40 spans 10 to 90.
  state.window.DataXMin = 0;
  state.window.DataXMax = 716;
  state.window.DataYMin = 10;
  state.window.DataYMax = 90;
  vm::AxisPlan plan;
  QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
  for (auto _ : bench) Draw(state, config, plot, plan, image);
}
BENCHMARK(BM_CycleGraphOf28SetsBy180PointsWithLegend)->Unit(benchmark::kMillisecond);

void BM_ActivationOfTheMixedRpmGraph(benchmark::State& bench) {
  vm::bench::ScratchProgramFolder folder;
  vm::ProgramState program;
  program.folder = folder.path();
  vm::ResultsContext ctx = vm::ProgramResultsContext(program);
  vm::ReadNameFiles(ctx.folder, ctx.names);
  constexpr int kRows = 50, kPoints = 20;
  ctx.grid.SetShape(60, kPoints + 1);
  for (int r = 0; r < kRows; ++r) {
    ctx.grid.SetText(r, 0, r == 0 ? "Engine RPM" : ctx.names.OutputLabels[r]);
    // The RPM row runs from 1800 at k = 1 to 7500 at k = 20; row 2 at k = 3 holds 2 * 9.5 + 3 =
    // 22.0.
    for (int k = 1; k <= kPoints; ++k)
      ctx.grid.SetText(
          r, k, r == 0 ? std::to_string(1500 + 300 * k) : vm::FormatWithDecimals(r * 9.5 + k, 1));
  }
  ctx.results.RpmPointCount = kPoints;
  ctx.results.ResultRowCount = kRows;
  ctx.shell.ResultsState = vm::kResultsCurrent;
  vm::GraphState state;
  vm::GraphPlot plot;
  vm::AxisPlan plan;
  QImage image(kImageWidth, kImageHeight, QImage::Format_RGB32);
  for (auto _ : bench) {
    if (vm::LoadGraphData(ctx, state, plot) != vm::GraphLoadOutcome::Loaded) {
      bench.SkipWithError("the mixed RPM graph did not load");
      // SkipWithError does not leave the loop by itself; without the break a plot that failed to
      // load would be painted.
      break;
    }
    Draw(state, ctx.config, plot, plan, image);
  }
}
BENCHMARK(BM_ActivationOfTheMixedRpmGraph)->Unit(benchmark::kMillisecond);

}  // namespace
