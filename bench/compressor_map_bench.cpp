// The compressor map's costs: a full map of 20 pressure-ratio lines by 12
// CFM columns (83,600 boxes) drawn and painted into the picture in each
// plot mode, as the map window does on every "Update Graph"; and 10,000
// operating points marked on the shown picture, as a long run does, each
// painting one dot.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "editors/compressor_map_drawing.h"
#include "editors/compressor_map_picture.h"
#include "graphs/graph_state.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "compressor_map_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

// Speeds rising along each line and up the lines, efficiencies forming an
// island in the middle, so every band is painted.
vm::MapGrid FullMap() {
  vm::CompressorMapData map;
  map.RangeFields = {"3", ".1", "1200", "100"};
  for (int line = 1; line <= vm::kMapPressureLines; ++line) {
    for (int c = 1; c <= vm::kMapTableColumns; ++c) {
      map.MapTable[2 * line - 1][c] = std::to_string(20000 + 2500 * line + 800 * c);
      const int off = (line - 10) * (line - 10) + 3 * (c - 6) * (c - 6);
      map.MapTable[2 * line][c] = std::to_string(78 - off / 3);
    }
  }
  return vm::BuildMapGrid(map);
}

void FullMapDrawn(benchmark::State& state) {
  App();
  const vm::MapGrid grid = FullMap();
  vm::GraphState graphs;
  vm::CompressorMapPicture picture(graphs);
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    picture.Draw(grid, mode);
    benchmark::DoNotOptimize(picture.Image().constBits());
  }
  state.SetLabel(mode == vm::kMapEfficiencyMode ? "efficiency" : "speed");
}
BENCHMARK(FullMapDrawn)
    ->Arg(vm::kMapEfficiencyMode)
    ->Arg(vm::kMapSpeedMode)
    ->Unit(benchmark::kMillisecond);

void TenThousandMarks(benchmark::State& state) {
  App();
  const vm::MapGrid grid = FullMap();
  vm::GraphState graphs;
  vm::CompressorMapPicture picture(graphs);
  picture.Draw(grid, vm::kMapEfficiencyMode);
  picture.show();
  for (auto _ : state) {
    for (int k = 0; k < 10000; ++k) {
      picture.MarkOperatingPoint(1.2 + 0.0002 * k, 150 + 0.1 * k);
    }
    QApplication::processEvents();
  }
}
BENCHMARK(TenThousandMarks)->Unit(benchmark::kMillisecond);

}  // namespace
