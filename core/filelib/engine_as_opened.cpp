#include "filelib/engine_as_opened.h"

#include "engine/spec_slots.h"

namespace vm {

void KeepAsOpened(EngineData* asOpened, const EngineData& engine, int component,
                  const EngineData* before) {
  if (!asOpened) return;
  if (component == kTotalEngine || component <= 0 || component >= kChainSettings) {
    *asOpened = engine;
    return;
  }
  // An intake's file holds its fuel delivery, a cam's its valve train's
  // dynamics, but not the type of supercharger kept after them.
  const int last = component == kIntake          ? kFuelDelivery
                   : component == kCamValveTrain ? kValveTrainDynamics
                                                 : component;
  for (int slot = SectionStart[component]; slot < SectionStart[last + 1]; ++slot)
    if (slot != slot::SuperchargerType) asOpened->SpecStore[slot] = engine.SpecStore[slot];
  if (!before) return;
  for (int slot = 0; slot < kSpecSlotCount; ++slot)
    if (engine.SpecStore[slot] != before->SpecStore[slot])
      asOpened->SpecStore[slot] = engine.SpecStore[slot];
}

}  // namespace vm
