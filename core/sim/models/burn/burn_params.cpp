/*
 * Works out the burn constants of one engine from its head specs: the chamber choice and fuel kind
 * pick a row of constants, the fuel class trims the row's efficiency, and head material and swirl
 * add factors of their own. The call does more than return a result, since it also writes the port
 * heat factors into the caller's duct state and may rewrite the swirl spec.
 */
#include "sim/models/burn/burn_params.h"

#include "engine/spec_slots.h"
#include "sim/models/checked_int.h"
#include "sim/models/burn/wiebe_law.h"

namespace vm {

namespace {

struct ChamberRow {
  double burnAdjust, burnEfficiency, baseCompression, compressionPenalty, areaRatio;
};

// The closed wedge with its good quench burns the most completely of the
// chambers.
constexpr double kBestChamberBurnEfficiency = 0.93;

// The tests run in order, so a diesel takes the first row even when its kind matches a later one.
// Kind 3 and any kind not named here fall through to the last row.
ChamberRow ChamberConstants(int kind, int fuelKind) {
  // A diesel burns by injection whatever the chamber shape.
  if (kind == 0 || fuelKind >= kFirstDieselFuelKind) return {0.7, 0.9, 6, 0.01, 2.2};
  if (kind == 1) return {0.55, kBestChamberBurnEfficiency, 8, 0.01, 2};
  if (kind == 2 || kind == 4) return {0, 0.9, 5, 0.01, 2.4};
  return {1, 0.87, 4, 0.02, 3};
}

}  // namespace

BurnParams SetBurnParams(EngineData& engine, int FuelKind, int FuelClass,
                         const Preferences& prefs, DuctMeshes& ducts) {
  BurnParams b;
  int c = CheckedInt16(engine.Number(slot::ChamberDesign));
  // Choice 7, for example, becomes kind 2 with variant 1.
  b.ChamberKind = (c <= 4) ? c : c - 5;
  b.ChamberVariant = (c <= 4) ? 0 : 1;

  ChamberRow row = ChamberConstants(b.ChamberKind, FuelKind);
  // Choice 6 is kind 1 of the second family, so it gets 0.55 - 0.4 = 0.15. The result can go below
  // zero, as kind 2 of that family gives -0.4.
  b.ChamberBurnAdjust = row.burnAdjust - 0.4 * b.ChamberVariant;
  b.ChamberBurnEfficiency = row.burnEfficiency;
  b.ChamberBurnShare = row.burnEfficiency / kBestChamberBurnEfficiency;
  if (FuelClass > 1) b.ChamberBurnEfficiency *= 0.98;
  if (FuelClass == 1) b.ChamberBurnEfficiency *= 0.99;
  b.ChamberBaseCompression = row.baseCompression;
  b.ChamberCompressionPenalty = row.compressionPenalty;
  b.ChamberAreaRatio = row.areaRatio;

  double m = engine.Number(slot::HeadMaterial);
  if (m == 0) {
    b.HeadCoolingFactor = 0, b.BurnHeatFactor = 0;
  } else if (m == 1) {
    b.HeadCoolingFactor = 0, b.BurnHeatFactor = 1;
  } else if (m == 2) {
    b.HeadCoolingFactor = 1, b.BurnHeatFactor = 0;
  } else if (m == 3) {
    b.HeadCoolingFactor = 1, b.BurnHeatFactor = 1;
  } else if (m == 4) {
    b.HeadCoolingFactor = 0, b.BurnHeatFactor = 0.01;
  } else {
    b.HeadCoolingFactor = 1, b.BurnHeatFactor = 0.01;
  }

  bool oldCalc = prefs.Prefs[kPrefOldCalcMatch] == 1;
  ducts.PortHeatFactor[kIntakeDuct] = oldCalc ? 2 : 2.5;
  ducts.PortHeatFactor[kExhaustDuct] = oldCalc ? 1 : 5;

  double s = engine.Number(slot::SwirlRating);
  if (s < 3) {
    b.SwirlFactor = 0.25 + 0.375 * s;
  } else {
    // The rating scale ends at 24; the user's spec is brought onto it.
    if (s > 24) {
      // The rating was read before this write, so the local copy has to be lowered as well or the
      // factor below would still use the old value.
      engine.SpecStore[slot::SwirlRating] = "24";
      s = 24;
    }
    b.SwirlFactor = (s > 14) ? 0.25 - 0.1 * (s - 14) : 0.25 + 0.1 * (s - 2);
  }
  return b;
}

}  // namespace vm
