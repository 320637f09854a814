// The See-Engine's costs: loading one RPM's cycle (records, cycle table,
// outlines, clearances) from a 20-point cycle-data file, and building one
// frame and painting it into a 600 x 450 image, as continuous play does for
// every frame.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <string>

#include "platform/program_folder.h"
#include "seeengine/draw_list_painter.h"
#include "seeengine/watch_data.h"
#include "seeengine/watch_frame.h"
#include "seeengine/watch_table_file.h"
#include "sim/run/record/cycle_data_file.h"
#include "sim/table/results_grid.h"
#include "support/scratch_program_folder.h"

namespace {

constexpr int kPoints = 20;

// Made at the first call and kept until the process ends, so the cycle file and both benchmarks
// share one folder.
vm::bench::ScratchProgramFolder& Folder() {
  static vm::bench::ScratchProgramFolder folder;
  return folder;
}

// A cycle-data file of 20 RPM points with believable lifts, depths and
// pressures, and the results grid that names their RPMs.
struct TwentyPoints {
  // One column more than there are points: point p fills column p + 1, and column 0 stays without
  // an RPM.
  vm::ResultsGrid grid{60, kPoints + 1};
  vm::WatchInputs inputs;

  TwentyPoints() {
    vm::CycleDataFile file;
    file.Create(vm::CycleDataPath(Folder().path()));
    vm::CycleRecord r{};
    vm::WriteRpmList(file, r, 2000, 250, kPoints);
    for (int point = 0; point < kPoints; ++point) {
      grid.SetText(0, point + 1, std::to_string(2000 + 250 * point));
      grid.SetText(39, point + 1, "32");
      for (int s = 0; s < vm::kWatchSteps; ++s) {
        // The record is reused, so it is cleared for each step; the fields not set below are then
        // zero in the file.
        r.fill(0);
        const double a = 4.0 * s + 92;
        const double rad = a * vm::kWatchDegree;
        r[1] = static_cast<float>(a);
        r[2] = static_cast<float>(200 + 150 * std::cos(rad));
        r[3] = 1200;
        r[4] = static_cast<float>(300 * std::sin(rad));
        r[5] = static_cast<float>(-400 * std::sin(rad));
        // These two pairs swing between 0 and 0.5 against each other and add up to 0.5 at each
        // step: at step 0, 92 degrees, they are about 0.4998 and 0.0002.
        r[6] = r[9] = static_cast<float>(0.25 * (1 + std::sin(rad)));
        r[12] = r[15] = static_cast<float>(0.25 * (1 - std::sin(rad)));
        r[18] = 14;
        r[19] = 17;
        r[24] = static_cast<float>(1.74 * (1 - std::cos(rad)));
        file.Write(vm::CycleRecordNumber(point, s), r);
      }
    }
    // Points into this same object, so it must not be copied or moved; Cycle() keeps the one
    // instance in place.
    inputs.grid = &grid;
    inputs.rpmPointCount = kPoints;
    // The last point's RPM, 2000 + 250 * 19 = 6750, the same number as the grid's text in column
    // 20.
    inputs.cycleRpm = 2000 + 250 * (kPoints - 1);
    inputs.cycleFile = vm::CycleDataPath(Folder().path());
    inputs.folder = Folder().path();
    inputs.tableFile = vm::WatchTablePath(inputs.folder);
    inputs.boxes = {"", ".04", ".025", "20", ".12", "23", ".1", "", ""};
    inputs.specs.bore = 4;
    inputs.specs.intakeValveDiameter = 2.02;
    inputs.specs.exhaustValveDiameter = 1.6;
  }
};

// The first call writes the cycle file, so callers check Folder().ok() before it.
TwentyPoints& Cycle() {
  static TwentyPoints cycle;
  return cycle;
}

void LoadWatchData(benchmark::State& state) {
  if (!Folder().ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  vm::WatchData data;
  std::string message;
  for (auto _ : state) {
    if (!vm::LoadWatchData(Cycle().inputs, data, message)) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(LoadWatchData)->Unit(benchmark::kMillisecond);

void FrameBuiltAndPainted(benchmark::State& state) {
  if (!Folder().ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  // Qt reads the platform's name when the application is constructed, so it has to be set before;
  // a value from the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QGuiApplication keeps references to argc and argv, and only one may exist while the library
  // can call this function several times, so all of them are static.
  static int argc = 1;
  static char name[] = "see_engine_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  vm::WatchData data;
  std::string message;
  if (!vm::LoadWatchData(Cycle().inputs, data, message)) {
    state.SkipWithError(message.c_str());
    return;
  }
  int step = 1;
  for (auto _ : state) {
    const vm::WatchFrame frame = vm::DrawWatchFrame(data, step, vm::WatchFrameOptions{});
    const QImage image = vm::RenderDrawList(frame.drawing, QSize(600, 450));
    benchmark::DoNotOptimize(image.constBits());
    // Goes through steps 1 to 179 and back to 1 (179 % 179 + 1 = 1); step 0 is not drawn.
    step = step % 179 + 1;
  }
}
BENCHMARK(FrameBuiltAndPainted)->Unit(benchmark::kMillisecond);

}  // namespace
