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
  // The chamber's burn efficiency over the best chamber's, before the fuel
  // class's trim.
  double ChamberBurnShare = 0;
  double ChamberBaseCompression = 0;
  double ChamberCompressionPenalty = 0;
  double ChamberAreaRatio = 0;  // chamber heat area over the bore area
  // From the head material: 1 for an aluminium head, which runs its chamber
  // cooler; and 1 for a thermal barrier coating that keeps the burn's heat
  // in the gas (0.01 for a thin chamber coating). Each lowers the chamber's
  // heat transfer and sets its surface temperatures.
  double HeadCoolingFactor = 0;
  double BurnHeatFactor = 0;
  double SwirlFactor = 0;
};

// Also sets the port wall heat factors the duct step reads
// (ducts.PortHeatFactor). A swirl rating above 24 is written back into the
// engine's specs as "24".
BurnParams SetBurnParams(EngineData& engine, int FuelKind, int FuelClass,
                         const Preferences& prefs, DuctMeshes& ducts);

}  // namespace vm
