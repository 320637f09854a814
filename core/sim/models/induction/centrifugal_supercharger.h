#pragma once
// The belt- or gear-driven centrifugal supercharger, solved once per
// engine cycle at the engine's air demand, from its peak-efficiency
// "island" or from a detailed compressor map.
#include <filesystem>
#include <string>

#include "sim/models/induction/compressor_map.h"

namespace vm {

// What the driver sets up once per run from the centrifugal specs.
struct CentrifugalInputs {
  double IslandPressureRatio = 0;  // CentIslandPressureRatio
  double IslandRpm = 0;            // CentIslandRpm
  double IslandEff = 0;            // CentIslandEfficiency / 100
  double IslandCfm = 0;            // CentIslandCfm x number of superchargers
  double MechFactor = 0;           // 1 - 0.5 x the CentMechEfficiency choice
  double MaxBoost = 0;             // CentMaxBoost, psi
  double DriveRatio = 0;           // CentGearRatio x CentBeltRatio
  std::string MapPath;             // CompressorMapPath after its "@"; empty: the island
  std::filesystem::path Folder;    // the program folder, whose CENTMAP holds bare map names
  double IntercoolerCfm = 100000;  // the intercooler rating, 100000 without one
};

// The operating point of one cycle. PressureRatio is kept from cycle to
// cycle by the driver; the rest are results.
struct CentrifugalPoint {
  double PressureRatio = 0;
  double OutletTemp = 0;    // degrees Rankine, after friction heating
  double DrivePower = 0;    // hp taken from the crank
  double AdiabaticEff = 0;  // fraction
};

// Pressures psia, temperatures degrees Rankine, ChargePerCylinder lb of
// air per cylinder per cycle. False when the compressor map cannot be used
// (said once per run): the RPM point fails and `point` is left as it was.
bool CalcCentrifugalSupercharger(const CentrifugalInputs& in, double BaroPressurePsi,
                                 double ChargePerCylinder, double CylinderCount, double RPM,
                                 double InletPressure, double InletTemp, CentrifugalPoint& point,
                                 CompressorMapRunFlags& mapFlags);

}  // namespace vm
