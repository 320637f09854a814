#pragma once
// The turbocharger, balanced once per engine cycle: the exhaust turbine's
// power against the compressor's need, with the wastegate opening at the
// boost limit.
#include <cstdint>

namespace vm {

// The pressure ratio (upstream / downstream) at which a nozzle passes
// `MassFlow` (lb/s) of a gas at `Temperature` (R); `NozzleMode` 1 and 2 let
// the area grow with the ratio. Never fails: it stops at a ratio of 7,
// after 300 passes, or at a ratio of 1.
double SolveNozzlePressureRatio(double Gamma, double GasConstant, double MassFlow,
                                double Temperature, double DownstreamPressure, double DischargeCoef,
                                double NozzleArea, int16_t NozzleMode);

struct TurbineInputs {
  double NozzleArea = 0;  // in2
  double TurbineEff = 0;  // fraction
  int16_t NozzleMode = 0;
};

struct TurbinePoint {
  double TurbineInletPressure = 0;  // psia: the engine's exhaust back pressure
  double TurbineExitTemp = 0;       // R; kept from cycle to cycle
  double TurbinePower = 0;          // hp
  // In: 0 for the full exhaust flow, 1 to find the share that gives
  // PowerDemand. Out in that case: the percentage bypassing the turbine.
  double WastegateState = 0;
  int16_t Failure = 0;  // -1 when the solve failed
};

// Turbine inlet pressure and power for an exhaust flow (lb/s) through the
// nozzle, or with the wastegate open the exhaust share that supplies
// PowerDemand (hp). On failure sets Failure to -1 and writes nothing else:
// the caller ends the RPM point.
void CalcTurbineFlow(const TurbineInputs& in, double ExhaustTemp, double TurbineOutletPressure,
                     double ExhaustFlow, double PowerDemand, TurbinePoint& point);

struct TurboInputs {
  double IslandCfm = 0;            // TurboIslandCfm x number of turbos
  double IslandEff = 0;            // TurboIslandEfficiency / 100
  double IslandPressureRatio = 0;  // TurboIslandPressureRatio
  double SurgeCfm = 0;             // TurboSurgeCfm x number of turbos
  double WastegateLimit = 0;       // psi
  double IntercoolerCfm = 100000;  // 100000 without an intercooler
};

struct TurboPoint {
  double PressureRatio = 0;    // kept from cycle to cycle; -99 = no operating point
  double CompressorEff = 0;    // kept from cycle to cycle; 0 starts from 0.68
  double CompressorPower = 0;  // hp, set when the wastegate opens
  double SurgePercent = 0;
  double OutletTemp = 0;  // R
};

// The compressor driven by `TurbinePower` (hp). Opens the wastegate
// (WastegateState = 1) when the ratio would pass the boost limit, the ratio
// then held at the limit. PressureRatio = -99 when the efficiency does not
// settle in 100 passes: the RPM point fails.
void CalcTurbocharger(const TurboInputs& in, double& WastegateState, double EngineFlow,
                      double InletTemp, double InletPressure, double TurbinePower,
                      double BaroPressurePsi, TurboPoint& point);

}  // namespace vm
