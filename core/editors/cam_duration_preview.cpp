/*
 * Computes the two duration labels by running the simulation's own cam set-up on what the editor
 * holds. The boxes are turned into one set of specs for each side, the list positions and cam file
 * choices go into a separate record, and the resulting tables supply the durations. Tables and
 * status are local, so they vanish with the call.
 */
#include "editors/cam_duration_preview.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine_data.h"
#include "platform/number_forms.h"
#include "sim/models/valves/cam_flow_setup.h"
#include "sim/models/valves/valve_tables.h"

namespace vm {

namespace {

// The crank step of a run unless the user chose another.
constexpr int16_t kPreviewCrankStep = 2;

// Clamping to -1..999 first keeps the cast to 16 bits from changing the value.
int16_t Small(int value) {
  return static_cast<int16_t>(value < -1 ? -1 : value > 999 ? 999 : value);
}

}  // namespace

CamPreviewLabels CamDurationPreview(const CamBoxes& boxes, const CamPreviewChoices& choices,
                                    const Preferences& prefs, const std::filesystem::path& folder) {
  using namespace cam_item;
  // Factor from box units to inches: a lobe lift of 8.89 mm becomes 0.350 in.
  const double s = prefs.MetricUnits() ? 1 / 25.4 : 1;
  auto num = [&](int item) { return LeadingNumber(boxes[static_cast<std::size_t>(item)]); };
  // A family whose lash is not entered runs the lash of a hydraulic lifter.
  const bool lashEntered = choices.profileType[0] >= 4;
  CamSideSpecs side[2];
  for (int k = 0; k < 2; ++k) {
    const int b = k * Exhaust;
    side[k].Opening = num(b + OpenPoint);
    side[k].Closing = num(b + ClosePoint);
    side[k].Centre = num(b + Centerline);
    side[k].LobeLift = num(b + LobeLift) * s;
    side[k].RockerRatio = num(b + RockerRatio);
    side[k].Lash = lashEntered ? num(b + ActualLash) * s : 0.006;
    // A list without a selection (-1) counts as its first position.
    side[k].ProfileType = Small(std::max(0, choices.profileType[static_cast<std::size_t>(k)]));
  }
  CamEditorInputs editor;
  editor.IntakeDwellIndex = Small(std::max(0, choices.dwellIndex[0]));
  editor.ExhaustDwellIndex = Small(std::max(0, choices.dwellIndex[1]));
  editor.IntakeDesignLash = num(DesignLash);
  editor.ExhaustDesignLash = num(Exhaust + DesignLash);
  editor.TimingReferenceIndex = Small(choices.timingReference);
  editor.IntakeUseCamFile = choices.useCamFile[0];
  editor.ExhaustUseCamFile = choices.useCamFile[1];
  editor.IntakeCamFile = boxes[CamFile];
  editor.ExhaustCamFile = boxes[Exhaust + CamFile];

  static const EngineData unused;
  ValveTables tables;
  int16_t status = 0;
  // The exhaust side is passed before the intake, the reverse of the array's order.
  PrepareCamAndFlowTables(side[1], side[0], unused, prefs, folder, kPreviewCrankStep, tables,
                          status, &editor);
  CamPreviewLabels labels;
  if (status < 0) {
    labels.failed = true;
    return labels;
  }
  if (!choices.useCamFile[0]) labels.intake = MaskedText(tables.IntakeDurationAt200, "###.0");
  if (!choices.useCamFile[1]) labels.exhaust = MaskedText(tables.ExhaustDurationAt200, "###.0");
  return labels;
}

}  // namespace vm
