#pragma once
// What the analysis report looks at, gathered once before its rules run:
// the rows of the results table it grades, the specs that say what kind of
// engine it is, a few figures of the Special Calculations lines and the
// run's intake references.
#include <array>
#include <string>

#include "engine/engine_data.h"
#include "settings/preferences.h"
#include "sim/table/results_table.h"

namespace vm {

inline constexpr int kAnalysisPoints = 20;
inline constexpr int kAnalysisRows = 50;

struct AnalysisFacts {
  // Rows[row][point]: each results cell read as a number, points 1..20
  // (element 0 unused; a cell the run never wrote reads 0).
  std::array<std::array<double, kAnalysisPoints + 1>, kAnalysisRows> Rows{};
  // The valve-toss row as text, points 1..20.
  std::array<std::string, kAnalysisPoints + 1> ValveTossTexts;
  int RpmPointCount = 0;

  // False for a test whose specs could not be read: the specs below are
  // then unknown (left as they start), and the report tells only what the
  // table shows. Whether the engine is supercharged is then read from the
  // table's boost row.
  bool SpecsRead = true;
  bool TableShowsBoost = false;

  // The file name of the engine the specs are of.
  std::string EngineFileName;
  // Specs, each text read as its number.
  double CylinderCount = 0;
  double SuperchargerType = 0;
  double RootsLeakage = 0;
  double RootsMaxBoost = 0;
  double CentMaxBoost = 0;
  double WastegateLimit = 0;
  double NitrousOff = 1;
  double ManifoldType = 0;
  double FuelType = 0;
  double RecommendationRpm = 0;
  double MaxSafeImpellerRpm = 0;
  std::string MaxSafeImpellerRpmText;  // as stored

  // A diesel: no spark knock, no idle vacuum, no octane to ask for.
  bool CompressionIgnition = false;
  int EstimateStartingPoints = 0;
  int FuelInjectedFlag = 0;
  double TargetIntakeVelocity = 0;
  double HelmholtzRpm = 0;

  // Read back from the Special Calculations lines, which a saved test keeps
  // only as text: columns 25..32 of lines 3, 4 and 17, the last 12 columns
  // of lines 16 and 19.
  double OverlapTimeArea = 0;             // sq in deg
  double ExhaustToIntakeAreaPercent = 0;  // exhaust over intake time area, %
  double DynamicCompressionRatio = 0;     // from where the intake valve closes
  double EngineDisplacement = 0;          // in3
  double IdleVacuumInHg = 0;              // the idle vacuum estimate
};

// The facts of `results` with the specs they keep (RunResults::Specs).
AnalysisFacts GatherAnalysisFacts(const RunResults& results, const Preferences& prefs,
                                  int fuelInjectedFlag);
// The facts of results just made by `engine`.
AnalysisFacts GatherAnalysisFacts(const RunResults& results, const EngineData& engine,
                                  const Preferences& prefs, int fuelInjectedFlag);

// The number in `count` columns of a Special Calculations line from the
// 1-based column `from`, blanks trimmed; 0 when the line is shorter.
double SpecialCalcFigure(const std::string& line, std::size_t from, std::size_t count);

// The peaks of the results the heading and the rules share. Each maximum
// starts at 0 and is replaced only by a strictly larger value, so the first
// point that reaches it holds it.
struct AnalysisPeaks {
  double PeakTorque = 0, PeakTorqueRpm = 0;
  double PeakPower = 0, PeakPowerRpm = 0;
  double HighestRpm = 0;
  int TopPoint = 0;  // first point at the highest RPM; 0 when none
  double FirstRpm = 0;
};

// The largest value of `row` over points 1..20 and the first point that
// holds it (0 when no value is above 0).
double RowMax(const AnalysisFacts& facts, int row, int* point = nullptr);
AnalysisPeaks FindPeaks(const AnalysisFacts& facts);

}  // namespace vm
