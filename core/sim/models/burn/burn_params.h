#pragma once
// The burn and heat constants of the combustion chamber, the head material
// and the swirl, from the head specs.
#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/models/ducts/duct_state.h"

namespace vm {

struct BurnParams {
  int ChamberKind = 0;     // 0..4, both chamber families folded together
  int ChamberVariant = 0;  // 1 for the second family (choices 5..9)
  double ChamberBurnAdjust = 0;
  double ChamberBurnEfficiency = 0;
  double ChamberBaseCompression = 0;
  double ChamberCompressionPenalty = 0;
  double ChamberAreaRatio = 0;  // chamber heat area over the bore area
  double HeadMaterialFlagA = 0;
  double HeadMaterialFlagB = 0;
  double SwirlFactor = 0;
};

// Also sets the port wall heat factors the duct step reads
// (ducts.PortHeatFactor). A swirl rating above 24 is written back into the
// engine's specs as "24".
BurnParams SetBurnParams(EngineData& engine, int FuelKind, int FuelClass,
                         const Preferences& prefs, DuctMeshes& ducts);

}  // namespace vm
