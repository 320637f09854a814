/*
 * Numbers the quantities of the results table from 0 to 49 without gaps, as compile-time
 * constants. Each number fits the second subscript of ResultsTable, after the column, and stays
 * below its capacity of 111 rows. Three of the rows change meaning with the engine, and
 * EngineDependentRowTitle picks their titles by these same constants.
 */
#pragma once
// Which quantity each results row holds. Every reader of the results table
// (display, notes, peak summary, saved tests, printouts, graphs) relies on
// these numbers.

namespace vm::row {

inline constexpr int RpmRow = 0;
inline constexpr int TorqueRow = 1;
inline constexpr int PowerRow = 2;
inline constexpr int ExhaustBackPressureRow = 3;
// Boost in PSI on a supercharged engine, vacuum in inches of mercury on others, so a figure read
// from here needs the engine's kind beside it.
inline constexpr int IntakeVacuumRow = 4;
inline constexpr int VolEffRow = 5;
inline constexpr int AirFlowRow = 6;
inline constexpr int FuelFlowRow = 7;
inline constexpr int NitrousFlowRow = 8;
inline constexpr int NitrousFuelRow = 9;
inline constexpr int BmepRow = 10;
inline constexpr int MixtureQualityRow = 11;
inline constexpr int BsfcRow = 12;
inline constexpr int ThermalEfficiencyRow = 13;
inline constexpr int ImepRow = 14;
inline constexpr int FrictionTorqueRow = 15;
inline constexpr int FrictionPowerRow = 16;
inline constexpr int FmepRow = 17;
inline constexpr int MechanicalEfficiencyRow = 18;
inline constexpr int TotalLossPowerRow = 19;
inline constexpr int PumpingPowerRow = 20;
inline constexpr int ResidualFractionRow = 21;
inline constexpr int ShortCircuitRow = 22;
inline constexpr int ExhaustTempRow = 23;
inline constexpr int PeakPressureRow = 24;
inline constexpr int PeakTempRow = 25;
inline constexpr int IntakeTempRow = 26;
inline constexpr int PistonSpeedRow = 27;
inline constexpr int PistonAccelRow = 28;
inline constexpr int CoolantHeatRow = 29;
inline constexpr int BlowbyRow = 30;
inline constexpr int PortDepressionRow = 31;
inline constexpr int IntakeVelocityRow = 32;
inline constexpr int ExhaustVelocityRow = 33;
inline constexpr int MachIndexRow = 34;
inline constexpr int IntakeValveFigureRow = 35;
inline constexpr int ExhaustValveFigureRow = 36;
inline constexpr int ValveTossRow = 37;
inline constexpr int KnockIndexRow = 38;
inline constexpr int SparkTimingRow = 39;
inline constexpr int InjectorDutyRow = 40;   // primary jet when carburetted
inline constexpr int InjectorPulseRow = 41;  // secondary jet when carburetted
inline constexpr int CalcErrorRow = 42;
inline constexpr int ScEfficiencyRow = 43;
inline constexpr int ScPressureRatioRow = 44;
inline constexpr int ScPowerRow = 45;
inline constexpr int ImpellerRpmRow = 46;
inline constexpr int RootsFlowRatioRow = 47;
inline constexpr int WastegateRow = 48;
// The last quantity row: kSingleRunResultRows is this number plus one, 50, so a row added after it
// must raise that count too or it falls outside the rows a single run has in use.
inline constexpr int SurgePercentRow = 49;

}  // namespace vm::row
