#pragma once
// How the charge of the next cycle burns and how well its fuel is mixed.
// Spark-ignition fuels take their burn duration from a laminar flame-speed
// correlation and a turbulence estimate; diesels take fixed durations and set
// up the Wiebe law of the cylinder. Inch-pound units: in, in2, in3, lb, R,
// psi, crank degrees, RPM.
#include <span>
#include <string>

#include "sim/models/burn/wiebe_law.h"

namespace vm {

struct CombustionInputs {
  int UseSparkCurve = 0;      // 1: the spark curve of the specs sets the spark
  int SparkSetsBurnRate = 0;  // 1: the spark curve sets the burn rate too
  double SparkAdvance = 0;    // advance of the curve at this RPM
  double CycleResidualFraction = 0;
  double BurnPressureSum = 0;  // cylinder pressure summed over the last burn's degrees, psi
  double BurnTempSum = 0;      // the same for the temperature, R
  std::span<const float> IntakeFlowAreaTable;  // effective intake area per lift-table entry
  int IntakeOpenDuration = 0;                  // crank degrees
  int CrankDegreesPerEntry = 2;
  double TrappedCharge = 0;  // cylinder gas mass, lb
  double ClearanceVolume = 0;
  double Bore = 0;
  double Stroke = 0;
  double CompressionRatio = 0;
  double Rpm = 0;
  double NitrousAirRatio = 0;  // nitrous mass over intake air mass per cycle
  double PlenumVolume = 0;
  int CylinderCount = 0;
  double IntakePathVolume = 0;    // one cylinder's runner and port(s)
  double IntakeTempEstimate = 0;  // charge temperature in the intake, R
  double IntakePortArea = 0;      // one intake port
  int FuelInjected = 0;
  double SwirlFactor = 0;
  double ChamberBurnAdjust = 0;
  double CylinderDisplacement = 0;
  double CarbCfmInUse = 0;
  int ManifoldCode = 0;
  int IntakePortCount = 0;
  double IntakeSupplyPressure = 0;  // air entering the intake, psi
  double IntakeSupplyTemp = 0;      // R
  int FuelKind = 0;
  double FuelOctaneInUse = 0;
  std::string ThrottleLocationCode = "B";  // "D" draw-through, else "B"
  std::string InductionCode = "N";         // "N", "R", "C", "CR" or "T"
  int EvaluationMode = 0;                  // 0 per cycle, 1 after the last RPM point
  int ChamberKind = 0;
  int FuelClass = 0;
};

// BurnDuration (in/out, crank degrees) enters as the previous cycle's value;
// BurnStartAdvance is degrees before firing top dead centre. Evaluation mode
// 1 writes only MixtureQuality. `wiebe` is written for diesel kinds only.
// Raises an ArithmeticFault for a zero duration, trapped charge, bore, RPM or
// carburettor rating.
void CalcCombustionModel(const CombustionInputs& in, double& BurnDuration,
                         double& BurnStartAdvance, double& MixtureQuality, WiebeLaw& wiebe);

}  // namespace vm
