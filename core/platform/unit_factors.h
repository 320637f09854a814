#pragma once
// The program's own unit factors, each once. They are rounded as the
// program has always rounded them, and the answers it gives were made with
// these values, so they are not to be made exact. The specs and the results
// are inch-pound (in, in2, in3, lb, psi, deg R or F); the duct and cylinder
// models work in CGS (cm, g, s, erg, dyn/cm2, K). Callers name them with
// their namespace, units::kCm3PerIn3, so that the unit stays in sight.
namespace vm::units {

// Lengths, areas and volumes.
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kCmPerInch = 2.54;
inline constexpr double kCm2PerIn2 = 6.45;
inline constexpr double kCm3PerIn3 = 16.39;
inline constexpr double kInchesPerFoot = 12;
inline constexpr double kIn3PerFt3 = 1728;
inline constexpr double kMetresPerInch = 0.0254;
inline constexpr double kFeetPerMetre = 3.281;

// Mass.
inline constexpr double kPoundsPerGram = 0.002205;
inline constexpr double kGramsPerPound = 453.6;

// Pressure.
inline constexpr double kPsiPerDyn = 1.4505e-5;  // psi per dyn/cm2
inline constexpr double kInHgPerPsi = 2.036;

// Temperature differences: a kelvin per degree Rankine (or Fahrenheit).
inline constexpr double kKelvinPerRankine = 0.55555;

// Energy and power.
inline constexpr double kBtuPerErg = 9.48e-11;
inline constexpr double kHpPerErgPerSecond = 1.341e-10;
inline constexpr double kBtuPerHourPerHp = 2545;

// Angles, as the engine and duct set-up round them.
inline constexpr double kRadiansPerDegree = 0.01743;

}  // namespace vm::units
