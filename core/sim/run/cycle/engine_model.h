#pragma once
// The engine as the cycle simulation works on it: every number the set-up
// of a pass derives from the specs (inches, square inches, cubic inches,
// psi, degrees Rankine unless a line says otherwise), the set-up results of
// the models, the state the models carry from step to step, and the values
// of the current RPM point. One instance lives for the whole calculation;
// the run reset starts it afresh.
#include <array>
#include <cstdint>
#include <string>

#include "sim/models/atmosphere.h"
#include "sim/models/burn/burn_params.h"
#include "sim/models/valves/cam_flow_setup.h"
#include "sim/models/induction/centrifugal_supercharger.h"
#include "sim/models/induction/compressor_map.h"
#include "sim/models/cylinder/cylinder_state.h"
#include "sim/models/ducts/duct_mesh.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/models/induction/intake_restriction.h"
#include "sim/models/induction/intake_tuning.h"
#include "sim/models/induction/nitrous_tables.h"
#include "sim/models/induction/roots_supercharger.h"
#include "sim/models/burn/spark_curve.h"
#include "sim/models/induction/turbocharger.h"
#include "sim/models/valves/valve_flow.h"
#include "sim/models/valves/valve_tables.h"
#include "sim/models/valves/valve_train_dynamics.h"
#include "sim/run/cycle/cycle_state.h"
#include "sim/run/cycle/valve_event_walk.h"

namespace vm {

// Entries of the crank-geometry tables: whole degrees 0..180 after TDC.
inline constexpr int kCrankTableSize = 181;

// The exhaust side from the head and the exhaust specs.
struct ExhaustGeometry {
  int ExhaustValves = 1;  // per cylinder
  int ExhaustPorts = 1;
  double ExhaustValveDiameter = 0;
  double ExhaustPortDiameter = 0;
  double ExhaustPortLength = 0;
  double ExhaustSingleFlowCoef = 0;  // 0: the head's flow table is used
  // Header: the first section, then the second and third of the stepped
  // designs (lengths 0 when the design has none).
  double HeaderPrimaryDiameter = 0;  // d1
  double HeaderPrimaryLength = 0;    // L1
  double HeaderSection2Length = 0;   // L2
  double HeaderSection2Diameter = 0;
  double HeaderSection3Length = 0;  // L3
  double HeaderDiameter = 0;        // of the last section
  double HeaderLength = 0;          // all sections
  double HeaderTaper = 0;           // radians, tapered design only
  double ExhaustRunnerFlowCoef = 0;
  int CollectorModel = 0;
  double CollectorLen = 0;  // 0 unless the detailed collector
  double CollectorDia = 1;
  double CollectorTaper = 0;  // degrees
  double ExhaustPathLength = 0;
  double ExhaustMeanArea = 0;
  double ExhaustEquivDiameter = 0;
  double ExhaustRestriction = 0;  // 15115 / exhaust system CFM squared
};

// The intake side from the head and the intake specs.
struct IntakeGeometry {
  int IntakeValves = 1;  // per cylinder
  int IntakePorts = 1;
  double IntakeValveDiameter = 0;
  double IntakePortDiameter = 0;
  double IntakePortArea = 0;
  double IntakePortLength = 0;
  double IntakeSingleFlowCoef = 0;  // 0: the head's flow table is used
  double RunnerDiameter = 0;
  int RunnerDesign = 0;  // 1 tapered
  double RunnerLength = 0;
  double RunnerFlowValue = 0;  // the runner flow coefficient by length, at most 3
  double RunnerTaper = 0;      // degrees, tapered design only
  double MeanRunnerDiameter = 0;
  double RunnerPortEndDia = 0;
  double IntakeLength = 0;  // port + runner
  double MeanIntakeArea = 0;
  double IntakeEquivDiameter = 0;
};

// Carburettor (or throttle body) and plenum, as the set-up leaves them.
struct InductionValues {
  int IntakeHeatCode = 1;
  double CarbCfm = 0;
  double PlenumVolume = 0;
  double CarbLength = 0;
  double CarbArea = 0;
  int EstimatePlenum = 0;
  // 1..7 after the supercharger remap; 8 is folded into 3.
  int ManifoldCode = 1;
  int16_t FuelInjected = 0;       // 1 for the injected manifold kinds
  int16_t CarbModelValue = 0;     // cylinders per plenum of the carb sizing
  double CylindersPerPlenum = 1;  // of the manifold kind (or n behind the throttle)
  double PlenumPulseInterval = 0;
  double PlenumGroups = 1;  // g: plenums of the engine
};

// Cam events, lashes and lobes as the specs give them.
struct CamValues {
  double IntakeLash = 0;  // 0.006 for hydraulic profiles
  double ExhaustLash = 0;
  double IntakeLobeLift = 0;
  double ExhaustLobeLift = 0;
  int IntakeProfileType = 0;
  int ExhaustProfileType = 0;
  double IntakeOpening = 0;  // before TDC
  double IntakeClosing = 0;  // after BDC
  double ExhaustOpening = 0;
  double ExhaustClosing = 0;
  double IntakeRockerRatio = 0;
  double ExhaustRockerRatio = 0;
  // Each side as handed to the cam and flow tables and as they returned it
  // (events at 0.050 in, lash raised for a cam file, lobe centres).
  CamSideSpecs IntakeCam;
  CamSideSpecs ExhaustCam;
  double IntakeValveLiftAt200 = 0;
  double ExhaustValveLiftAt200 = 0;
  double AdvertisedLiftThreshold = 0.003;
  double OverlapFactor = 0;
  int CalcValveTrainDynamics = 0;
};

// The short block and the crank geometry.
struct CrankGeometry {
  double Bore = 0;
  double Stroke = 0;
  double CylinderCount = 0;     // n (w10)
  double CompressionRatio = 0;  // CR (w12)
  double RodLength = 0;
  double PistonTopFactor = 0;
  double LeakArea = 0;
  double PistonArea = 0;
  double SweptVolume = 0;  // Vd (w11), one cylinder
  double CrankRodRatio = 0;
  double RodCrankRatio = 0;
  double BlowByConstant = 0;
  double CrankRadius = 0;
  double ClearanceHeight = 0;
  double ClearanceVolume = 0;
  std::array<double, kCrankTableSize> CylinderVolumeTable{};  // in3, even indexes
  std::array<double, kCrankTableSize> WallAreaTable{};        // cm2, even indexes
};

// Wall and chamber temperatures and the burn constants of the pass.
struct HeatValues {
  float CylWallTemp = 0;  // K
  double WallTempStart = 0;
  double ChamberSurfaceTemp = 0;  // K
  double ChamberSurfaceTempStart = 0;
  double SurfaceTempSwing = 0;  // K
  double CoolantTempStart = 0;  // F
  float ChamberHeatArea = 0;    // cm2
  float CylWallArea = 0;        // the bore area here; the crank step reuses it
  double BurnEfficiency = 0;    // the chamber's, corrected for compression
};

// The valve-train dynamics as the crank steps call it.
struct ValveTrainValues {
  ValveTrainSetup Inputs;
  double DampingCoef = 0.1;
  double IntakeFrictionForce = 0;  // each side's own seated force / 10
  double ExhaustFrictionForce = 0;
  ValveTrainState IntakeState;
  ValveTrainState ExhaustState;
  int16_t ValveTossReported = 0;
  double IntakeLiftAtTdc = 0;
  double ExhaustLiftAtTdc = 0;
  int PumpUpActive = 0;
  double PumpUpBaseRpm = 0;
  double PumpUpRpm = 0;
};

// The cylinder at the start of the first cycle of a pass, and the values
// the cycle steps go on updating from there.
struct CycleStartValues {
  int CompressionStartOffset = 0;
  double StartVolume = 0;
  double FreshChargeTempR = 0;
  double FreshChargeFraction = 0;
  double FreshChargeMass = 0;
  double ResidualMass = 0;
  double ResidualTempR = 0;
  double ChargeMass = 0;
  double MixTempR = 0;
  double CompressedTempR = 0;
  double BurnedTempR = 0;
  double StartTempR = 0;
  double StartPressurePsi = 0;
  double CylPressurePsi = 0;
  double CylTempR = 0;
  double CylMassLb = 0;
  double AirMassPerCycle = 0;
  double PrevAirMass = -1;
  double PrevAirMass2 = -1;
  float BurnStartAngle = 0;
  double BurnDuration = 0;
  double TempIntegral = 0;
  double PressureIntegral = 0;
  double HeatReleaseSum = 0;
  double IntakeLifterCollapse = 0;
  double ExhaustLifterCollapse = 0;
  double ExpansionExponent = 0;
  double FreshChargeTotal = 0;  // g, gathered by the cylinder step
  // The seven start pressures.
  double CarbOutletPressure = 0;
  double CarbInletPressure = 0;
  double IntakeMeanPressure = 0;
  double ManifoldPressure = 0;
  double ExhaustPressure = 0;
  double ExhaustBackPressure = 0;
  double PlenumPressureStart = 0;
  int CollectorPulseInterval = 0;  // crank degrees
  double CollectorWaveTime = 0;    // s
};

// The supercharger of the pass; kind "N" none, "R", "C", "CR", "T".
struct SuperchargerValues {
  std::string SuperchargerKind = "N";
  std::string ThrottleLocationCode = "B";  // "D" draw-through
  int ScSection = 0;
  int ScBaseSlot = 0;
  int ScCfmSlotExtra = 0;
  double MaxBoostPsi = 0;
  double SuperchargerCount = 0;
  double IntercoolerEffect = 0;
  double IntercoolerCfm = 100000;
  double TurboRefTemp = 0;
  std::string ScMapPath;
  double ScEfficiency = 0;
  double ScMechFactor = 0;
  double ScDriveRatio = 0;
  double CentIslandFlow = 0;
  double CentIslandPr = 0;
  double CentIslandSpeed = 0;
  double RootsLeakageValue = 0;
  double RootsTotalDisplacement = 0;
  double TurboIslandFlow = 0;
  double TurboIslandEff = 0;
  double TurboIslandPr = 0;
  double TurboSurgeFlow = 0;
  double TurbineEfficiency = 0;
  double TurbineNozzleArea = 0;
  int TurbineGroup = 0;
  double BoostRatio = 1;
  double ChargeTempR = 0;
  // The same values as the supercharger models take them.
  RootsInputs Roots;  // "R"; for "CR" the cycle fills RootsStage2
  RootsInputs RootsStage2;
  CentrifugalInputs Centrifugal;
  CompressorMapRunFlags MapFlags;
  TurboInputs Turbo;
  TurbineInputs Turbine;
};

// Runner friction and the intake tuning estimates.
struct RunnerValues {
  std::array<double, 3> RunnerLossCoef{};  // [1] intake, [2] exhaust
  std::array<double, 3> RunnerLossCoefAlt{};
  double IntakeLossBase = 0;
  double IntakeLossBase2 = 0;
  double IntakeLossDivisor = 0;
  double SoundSpeedFps = 0;
  double TuningFactor = 0;
  double HelmholtzConstant = 0;
  double TargetIntakeVelocity = 0;
  double HelmholtzRpm = 0;
};

// Carburettor metering.
struct CarbMetering {
  double PrimaryVenturis = 1;
  double VenturiCd = 0;
  double PrimaryVenturiDia = 0;
  double SecondaryVenturiRatio = 0;
  double SecondaryVenturiDia = 0;
  double AirBleedFactor = 0;
  std::string PowerValveText;  // kept from pass to pass when none is chosen
  double PowerValveValue = 0;
  double PowerValveSecondary = 0;
  double SecondaryOpenRpm = 0;  // 0: the secondaries are always open
  double RestrictionFlow = 0;   // 100000: no restriction
  double FuelStartSignal = 0;
  double MainJetSignal = 0;
  double JetDiameter = 0;
  double PrimaryJetArea = 0;
  double SecondaryJetArea = 0;
  double PrimaryVenturiArea = 0;  // per plenum group
  double SecondaryVenturiArea = 0;
  double TotalVenturiArea = 0;
  double CarbFlowArea = 0;
  double VenturiFlowCoef = 0;
  double SignalFactor = 1;
  double LastCarbArea = 0;
};

// The sums, maxima, counters and flags the cycle and RPM-point steps
// gather over the points of a pass (for the Special Calculations and the
// points' figures). The set-up of every pass starts them all at 0; the
// steps that gather them declare them here.
struct PassTotals {
  // The valve-event figures of the Special Calculations, taken from the
  // first cycle of the pass's first RPM point.
  bool ValveFiguresTaken = false;
  ValveEventWalk IntakeFirstCycle;
  ValveEventWalk ExhaustFirstCycle;
  double OverlapFlowSum = 0;
  // The port flow figure of the last point over its RPM.
  double MachIndexPerRpm = 0;
};

// The values of the RPM point in progress.
struct PointValues {
  double NitrousHp = 0;
  double NitrousPerCycle = 0;  // lb per cylinder and cycle
  double ActiveCarbCfm = 0;
  double ActiveCarbArea = 0;
  double ActiveVenturiArea = 0;
  double ActiveJetArea = 0;
  IntakeTuning PlenumTuning;  // kept until the carb area in use changes
  double SparkAdvance = 0;
  std::string CycleProgressText;
};

struct EngineModel {
  // Set-up results of the models.
  Atmosphere atmosphere;
  NitrousTables nitrous;
  FuelProps fuel;
  BurnParams burn;
  SparkCurveTables sparkCurve;
  int SparkSetsBurnRateOut = 0;  // the two SparkCurveFlags
  int UseSparkCurve = 0;
  int SparkCurveSegments = 0;
  ValveFlowFactors flowFactors;  // ExhaustFlowExponent is the exhaust orifice factor
  ValveTables valveTables;
  PortVelocityScales velocityScales;

  // Derived in the set-up.
  ExhaustGeometry exhaust;
  IntakeGeometry intake;
  InductionValues induction;
  CamValues cam;
  CrankGeometry crank;
  HeatValues heat;
  ValveTrainValues valveTrain;
  CycleStartValues start;
  SuperchargerValues supercharger;
  RunnerValues runners;
  CarbMetering carb;
  PassTotals totals;

  // State the cycle carries from step to step.
  CylinderState cyl;
  CycleState cycle;

  PointValues point;
};

}  // namespace vm
