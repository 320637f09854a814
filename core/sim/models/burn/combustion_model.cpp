#include "sim/models/burn/combustion_model.h"

#include <algorithm>
#include <cmath>

#include "sim/models/checked_int.h"
#include "sim/models/model_math.h"

namespace vm {

namespace {

// The intake flow area half way through the intake event.
double MidEventIntakeArea(const CombustionInputs& in) {
  int index = CheckedInt16(CheckedDiv(in.IntakeOpenDuration, 2.0 * in.CrankDegreesPerEntry));
  return in.IntakeFlowAreaTable[CheckedIndex(index, static_cast<int>(in.IntakeFlowAreaTable.size()))];
}

// Octane above 95 speeds the burn and eases mixing; alcohol has its own
// margin by class. It fades out at high piston speed.
double OctaneMargin(const CombustionInputs& in, double pistonSpeed) {
  double m = (in.FuelOctaneInUse - 95) / 95;
  if (in.FuelKind == 1) m = 0.25 + 0.15 * in.FuelClass;
  m *= 0.33;
  if (pistonSpeed > 500) m *= 1 - (pistonSpeed - 500) / 1500;
  return std::max(m, 0.0);
}

// The spark-ignition burn: duration from flame speed and turbulence, start
// from the spark setting.
void SparkIgnitionBurn(const CombustionInputs& in, double aInt, double margin,
                       double& duration, double& startAdvance) {
  if (in.SparkSetsBurnRate == 1 && in.UseSparkCurve == 1) {
    duration = in.SparkAdvance * 10 / 6;
    startAdvance = in.SparkAdvance * 5 / 6;
    return;
  }
  double db = (in.ChamberKind == 1) ? 0.85 * in.Bore : in.Bore;
  double hc = CheckedDiv(in.Stroke, in.CompressionRatio - 1);

  // Laminar flame speed: diluted by residual gas, slowed by pressure, quickened
  // by temperature, over the previous burn's mean state.
  double x = in.CycleResidualFraction;
  double s = (x < 0) ? 1 : 1 - CheckedPow(2.06 * x, 0.77);
  double pm = CheckedDiv(in.BurnPressureSum, duration);
  double tm = CheckedDiv(in.BurnTempSum, duration);
  s = s * CheckedPow(pm / 14.7, -0.217) * 13.8 * CheckedPow(tm / 540, 1.13);
  if (s < 1) s = 1;

  double u = CheckedDiv(CheckedPow(CheckedDiv(aInt, db * db), 0.333) *
                            (0.8 + 0.2 * in.ChamberBurnAdjust),
                        0.7 + 0.3 * in.SwirlFactor);
  double nu = CheckedDiv((0.012 + 1.7e-5 * tm) * in.ClearanceVolume, in.TrappedCharge);
  double lc = (in.ChamberKind == 1) ? 0.33 * (hc + in.Stroke / 5)
                                    : 0.33 * (2 * hc + in.Stroke / 10);
  double vs = 2 * in.Rpm * in.Stroke / 60;
  duration = Finite(2 * CheckedPow(lc / s, 0.333) * u * CheckedDiv(db, CheckedPow(lc, 1.15)) *
                    CheckedPow(nu * vs, 0.2333));

  if ((in.FuelKind == 0 || in.FuelKind == 2) && in.FuelOctaneInUse > 95) duration *= 1 + margin;
  duration = CheckedDiv(duration, 0.9 + 0.1 * in.SwirlFactor);
  if (duration > 55) duration = 55 + 0.3 * (duration - 55);  // long burns level off
  duration *= std::exp(-in.NitrousAirRatio);
  duration *= 1.4;
  if (in.FuelKind == 6) duration *= 1.2;  // natural gas burns slowly

  startAdvance = (in.UseSparkCurve == 0) ? duration / 2 - 8 : in.SparkAdvance - 0.1 * duration;
}

// Diesels: a fixed duration that grows above a threshold speed, and a Wiebe
// law scaled so that its sum over 2-degree steps matches the sin-squared law.
void DieselBurn(const CombustionInputs& in, double& duration, double& startAdvance,
                WiebeLaw& wiebe) {
  double base = 70, threshold = 2000;
  if (in.FuelKind == 9) base = 80, threshold = 3000;
  if (in.FuelKind >= 10) base = 80, threshold = 4000;
  duration = (in.Rpm > threshold) ? base + 0.003 * in.Rpm : base;
  wiebe.WiebeEfficiency = 8;
  wiebe.WiebeExponent = 1;

  startAdvance = duration / 4;
  wiebe.WiebeScale = 1;
  int n = CheckedInt16(duration);
  int lastEven = n - n % 2;
  double q = 1 - std::exp(-wiebe.WiebeEfficiency *
                          CheckedPow(lastEven / duration, wiebe.WiebeExponent + 1));
  wiebe.WiebeScale = CheckedDiv(duration, 4 * q);
}

// Time the fuel spends in a shared intake before it reaches the cylinder, s.
double ResidenceTime(const CombustionInputs& in) {
  double tr = 0;
  if (in.CylinderCount > 1 && in.ManifoldCode < 6 && in.FuelInjected == 0 && in.FuelKind < 4) {
    tr = CheckedDiv(120 * (in.PlenumVolume + in.CylinderCount * in.IntakePathVolume),
                    in.Rpm * in.CylinderCount * in.CylinderDisplacement);
  }
  if (in.ThrottleLocationCode == "D") {
    if (in.InductionCode == "T") {
      tr = 0;
    } else if (in.InductionCode == "C") {
      tr *= 0.3;
    } else {
      tr *= 0.6;
    }
  }
  return tr;
}

// The air flow the carburettor meters, CFM.
double AirDemand(const CombustionInputs& in) {
  if (in.FuelInjected != 0) return 1000000;
  double k = in.CylinderCount;  // cylinders drawing on one plenum
  if (in.ManifoldCode == 1) k = in.CylinderCount / 2.0;
  if (in.ManifoldCode == 6) k = 1;
  k = std::clamp(k, 1.0, 5.5);
  double kPrime = 5.5 / k;
  double da = 0.0764 * (in.IntakeSupplyPressure / 14.7) * CheckedDiv(520, in.IntakeSupplyTemp);
  double q = CheckedDiv(in.Rpm * in.CylinderCount * in.TrappedCharge * kPrime / 2, da);
  if (in.ManifoldCode != 6)
    q *= 1 - CheckedDiv(0.2 * in.PlenumVolume, in.CylinderCount * in.CylinderDisplacement);
  if (in.FuelKind == 4 || in.FuelKind == 6) q *= 0.5;
  return q;
}

double DrawThroughFactor(const CombustionInputs& in) {
  if (in.ThrottleLocationCode != "D" || in.FuelKind >= 4) return 1;
  if (in.InductionCode == "T") return 2;
  if (in.InductionCode == "C") return 1.75;
  return 1.5;
}

}  // namespace

void CalcCombustionModel(const CombustionInputs& in, double& BurnDuration,
                         double& BurnStartAdvance, double& MixtureQuality, WiebeLaw& wiebe) {
  bool diesel = in.FuelKind >= kFirstDieselFuelKind;
  double aInt = MidEventIntakeArea(in);
  double pistonSpeed = 2 * in.Stroke * in.Rpm / 12;  // ft/min
  double margin = 0, tr = 0, q = 0;

  if (!diesel) {
    margin = OctaneMargin(in, pistonSpeed);
    if (in.EvaluationMode == 0)
      SparkIgnitionBurn(in, aInt, margin, BurnDuration, BurnStartAdvance);
    tr = ResidenceTime(in);
    q = AirDemand(in);
  } else if (in.EvaluationMode == 0) {
    DieselBurn(in, BurnDuration, BurnStartAdvance, wiebe);
  }

  // Mixture quality: gas velocities and charge heat prepare the mixture,
  // a long wet residence in the intake spoils it, a weak carburettor signal
  // spoils it too.
  double vv = CheckedDiv(2 * in.Rpm * in.CylinderDisplacement, 720 * aInt);
  double vpt = CheckedDiv(2 * in.Rpm * in.CylinderDisplacement,
                          720 * in.IntakePortCount * in.IntakePortArea);
  // Past 0.55 s the fuel has had all the time it can use: no evaporation
  // credit is left, and the root stays defined.
  double e = std::sqrt(std::max(1.1 - 2 * tr, 0.0));
  if (in.EvaluationMode == 1 && in.ManifoldCode == 3 && in.FuelInjected == 0 && in.FuelKind < 4)
    e *= 0.7;
  double v = vpt + vv + 20 * in.SwirlFactor + (in.IntakeTempEstimate - 520);
  if (in.FuelKind == 1 || in.FuelKind == 2) v -= 30;
  if (in.FuelKind < 4 && in.FuelOctaneInUse > 95) {
    v -= 400 * margin;
    if (in.FuelInjected == 0 && in.ManifoldCode != 6) e *= 1 - margin;
  }

  if (diesel) {
    v = in.IntakeSupplyTemp * v / 520;
    v *= (2 + in.CompressionRatio / 8) / 3;
    v = CheckedSqrt(v / 700);
    MixtureQuality = (v > 1) ? 1 : std::sqrt(v);
    return;
  }

  v *= (2 + in.CompressionRatio / 8) / 3;
  v = CheckedSqrt(v / 350);
  double c1 = std::min(CheckedSqrt(CheckedDiv(4 * q, in.CarbCfmInUse)), 1.0);
  double c2 = CheckedPow(CheckedDiv(2 * q, in.CarbCfmInUse), 0.1);
  double f = DrawThroughFactor(in);
  c2 *= f;
  v *= f;
  e *= f;
  if (in.CylinderCount == 1) e = 1;
  c2 = std::min(c2, 1.0);
  v = std::min(v, 1.0);
  e = std::min(e, 1.0);
  if (in.FuelKind > 3) v = 1;
  MixtureQuality = (in.EvaluationMode == 0) ? e * v * c1 * c2 : e * v;
  if (MixtureQuality < 0.05) MixtureQuality = 0.05;
}

}  // namespace vm
