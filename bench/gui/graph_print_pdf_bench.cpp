// The printed graph written as a PDF file through the Qt page canvas: a
// comparison of 20 tests, each with its test and engine comments, which
// makes a three-page job of the plot, the legend and the comment blocks.
#include <benchmark/benchmark.h>

#include <QPrinter>
#include <QTemporaryDir>
#include <cmath>

#include "graphs/axis_plan.h"
#include "graphs/graph_painter.h"
#include "graphs/graph_print_pictures.h"
#include "printouts/graph_printout.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace {

// Times the printing of a finished graph alone. The sets, the axis plan, the legend layout and the
// two pictures are made once before the loop. Each iteration then sets up a new printer and canvas
// and prints the same pages to the same file name in a temporary folder, which is removed when the
// benchmark function returns.
constexpr int kTests = 20;

void BM_ThreePageGraphPrintToPdf(benchmark::State& bench) {
  vm::GraphState state;
  // With one type per test, the number of lines equals the number of tests.
  state.GraphTestCount = kTests;
  state.GraphLineCount = kTests;
  state.TypesPerTest = 1;
  state.YAxisTitle = "Brk Tq, ft lb";
  vm::GraphPlot plot;
  plot.pointsPerSet = vm::kRpmPointsPerSet;
  for (int t = 0; t < kTests; ++t) {
    state.SetNames[t] = "Dyno test " + std::to_string(t + 1);
    state.LineTypeNames[t] = "Brk Tq, ft lb";
    state.SetDescriptions[t] = "Jetting changed one size richer on the primaries, timing " +
                               std::to_string(30 + t) + " degrees total, 93 octane fuel.";
    state.SetEngineComments[t] =
        "350 cu in small-block street engine with ported iron heads and long tube headers.";
    vm::GraphSet set;
    set.color = t + 1;
    for (int k = 0; k < vm::kRpmPointsPerSet; ++k) {
      const float rpm = 2000.0f + 250.0f * k;
      // The value comes first and the RPM second; t shifts the phase so that each test has its own
      // curve.
      set.points.push_back({float(380 + 40 * std::sin(rpm / 1500.0 + t)), rpm});
    }
    plot.sets.push_back(set);
  }
  // Set by hand to fit the points above: k = 19 is at 2000 + 250 * 19 = 6750 RPM, and 380 +- 40
  // spans 340 to 420.
  state.window.DataXMin = 2000;
  state.window.DataXMax = 6750;
  state.window.DataYMin = 340;
  state.window.DataYMax = 420;
  vm::ConfigData config;
  config.GraphBackColor = 15;
  vm::AxisPlan plan;
  std::string error;
  vm::MakeAxisPlan(state, config, plan, plan, error);
  vm::LegendInput in;
  in.state = &state;
  // The same background colour as in config, so that plot and legend are prepared for one
  // background.
  in.backColor = 15;
  for (const vm::GraphSet& set : plot.sets) in.setColors.push_back(set.color);
  const vm::LegendDrawing legend = vm::MakeLegendLayout(in, vm::QtLegendMeasure(0));
  const vm::PlotPicture plotPicture(plot, plan, 0, std::nullopt);
  const vm::LegendPicture legendPicture(legend, 0);
  vm::GraphPrintSettings settings;
  settings.TestCommentsFlag = 1;
  settings.EngineCommentsFlag = 1;
  settings.Date = "04-20-06";
  settings.Time = "2:05 pm";

  QTemporaryDir dir;
  for (auto _ : bench) {
    // The printer and canvas live for one iteration, so their set-up and the closing of the file
    // are part of the time. The format and file name are set before printing begins, as QPrinter
    // does not change them during a job.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("graph.pdf")));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    vm::PainterCanvas canvas(printer);
    benchmark::DoNotOptimize(
        vm::PrintGraphPages(canvas, state, settings, plotPicture, legendPicture));
  }
}
BENCHMARK(BM_ThreePageGraphPrintToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
