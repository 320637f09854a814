// The cam editor works out both lobes' durations at .200 in after each box
// the user leaves; it has to stay well under a keystroke's time, with
// generated lobes and with a lobe read from the program's own 402-line
// cam file.
#include <benchmark/benchmark.h>

#include "editors/cam_duration_preview.h"
#include "support/scratch_program_folder.h"

namespace {

using namespace vm::cam_item;

vm::CamBoxes StreetCam() {
  vm::CamBoxes b;
  b[Centerline] = "106";
  b[Duration] = "224";
  b[LobeLift] = ".32";
  b[RockerRatio] = "1.5";
  b[Exhaust + Centerline] = "114";
  b[Exhaust + Duration] = "234";
  b[Exhaust + LobeLift] = ".33";
  b[Exhaust + RockerRatio] = "1.5";
  b[CamFile] = "SB224INT.CAM";
  vm::ConvertCamTiming(b, false);
  return b;
}

void BM_CamPreviewGenerated(benchmark::State& state) {
  const vm::CamBoxes boxes = StreetCam();
  const vm::Preferences prefs;
  for (auto _ : state) benchmark::DoNotOptimize(vm::CamDurationPreview(boxes, {}, prefs, {}));
}
BENCHMARK(BM_CamPreviewGenerated)->Unit(benchmark::kMillisecond);

void BM_CamPreviewCamFile(benchmark::State& state) {
  vm::bench::ScratchProgramFolder folder;
  if (!folder.ok()) {
    state.SkipWithError("no scratch program folder");
    return;
  }
  const vm::CamBoxes boxes = StreetCam();
  vm::CamPreviewChoices choices;
  choices.useCamFile = {true, false};
  const vm::Preferences prefs;
  for (auto _ : state) {
    const vm::CamPreviewLabels labels =
        vm::CamDurationPreview(boxes, choices, prefs, folder.path());
    if (labels.failed) state.SkipWithError("the cam file could not be read");
    benchmark::DoNotOptimize(labels);
  }
}
BENCHMARK(BM_CamPreviewCamFile)->Unit(benchmark::kMillisecond);

}  // namespace
