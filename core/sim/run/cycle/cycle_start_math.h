#pragma once
// The per-cycle inputs of the cylinder and duct models that each cycle
// start derives from the cycle before: the wall heat-transfer coefficient,
// the extra friction of fast port flow, the burn's heat-release scale and
// what valve toss or lifter pump-up costs it. Inch-pound units unless a
// line says otherwise.
namespace vm {

// The wall heat-transfer coefficient of the cylinder gas (CGS), rising with
// the RPM and with the charge motion of the chamber.
double CylinderHeatCoeff(double Rpm, double SwirlFactor, bool OldCalcMatch);

// The exhaust duct's extra friction for the cycle. `VelocityIndex` is the
// cycle's index (RPM x exhaust mass / port diameter squared), `GasSpeed` the
// mean exhaust gas speed (ft/s): fast exhaust loses more, and slow exhaust
// too.
double ExhaustLossIncrement(double VelocityIndex, double GasSpeed);

// The intake duct's extra friction for the cycle, from the intake velocity
// index (air mass / equivalent diameter squared x 4000), the mean intake gas
// speed (ft/s) and, when boosted above 1.1e6 dyn/cm2, the intake end
// pressure; `OpenLossBase` the open-valve intake friction coefficient.
double IntakeLossIncrement(double VelocityIndex, double GasSpeed, double IntakeEndPressure,
                           double OpenLossBase);

// The heat released per gram of intake charge per second of burn (erg/(g s))
// before the mixture and valve-train factors.
struct BurnEnergyInputs {
  double BurnEfficiency = 0;
  double FuelHeatValue = 0;  // erg per g of fuel at a fuel-air ratio of 0.068
  double Rpm = 0;
  double BurnDuration = 0;  // crank degrees
  double FuelAirDisplacement = 1;
  double OxidiserRatio = 0;  // nitrous over air
  double FuelAirRatio = 0;
};
double BurnEnergyRate(const BurnEnergyInputs& in);

// What the valve train lets the burn keep: valve toss (with the dynamics)
// or lifter pump-up above its RPM (without) costs power.
struct ValveTrainLossInputs {
  bool Dynamics = false;
  int IntakeProfileType = 0;  // 0..3 hydraulic lifters
  double ExhaustToss = 0;     // largest valve height above the cam last cycle, in
  double IntakeToss = 0;
  double ExhaustLobeLift = 0;
  double ExhaustRockerRatio = 1;
  double IntakeLobeLift = 0;
  double IntakeRockerRatio = 1;
  bool PumpUpActive = false;
  double Rpm = 0;
  double PumpUpRpm = 0;
  bool IgnoreTossOfSolidLifters = false;  // the preference "Valve Toss Loss"
};
double ValveTrainLossFactor(const ValveTrainLossInputs& in);

// The cycle's approximate volumetric efficiency (%) from the air it took in.
double ApproxVolumetricEff(double CycleAirMass, double CylinderDisplacement, double BaroPressurePsi,
                           double InletAirTemp, double OxidiserRatio, double FuelAirRatio);

}  // namespace vm
