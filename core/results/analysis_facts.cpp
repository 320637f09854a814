/*
 * Turns a finished run, whose table cells and Special Calculations lines are text, into one
 * AnalysisFacts of numbers. Both GatherAnalysisFacts overloads end in Gather and differ only in
 * where the specs come from: those kept with the results, which may be absent, or the engine
 * passed in. FindPeaks and RowMax then work on the gathered facts alone and never go back to the
 * run.
 */
#include "results/analysis_facts.h"

#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/table/result_rows.h"

namespace vm {

double SpecialCalcFigure(const std::string& line, std::size_t from, std::size_t count) {
  // Both tests must come before substr: `from` is unsigned, so 0 - 1 would wrap, and substr throws
  // when its start lies past the end. With 25 and 8 the figure is offsets 24 to 31; a line of 28
  // characters still gives its last four.
  if (from == 0 || from > line.size()) return 0;
  return LeadingNumber(std::string_view(line).substr(from - 1, count));
}

namespace {

double LastColumns(const std::string& line, std::size_t count) {
  // A shorter line is read whole, since size() - count would wrap. A line of 40 characters with a
  // count of 12 is read from offset 28.
  if (line.size() < count) return LeadingNumber(line);
  return LeadingNumber(std::string_view(line).substr(line.size() - count));
}

void ReadSpecs(const EngineData& engine, AnalysisFacts& f) {
  f.EngineFileName = engine.ComponentFileNames[kTotalEngine];
  f.CylinderCount = engine.Number(slot::CylinderCount);
  f.SuperchargerType = engine.Number(slot::SuperchargerType);
  f.RootsLeakage = engine.Number(slot::RootsLeakage);
  f.RootsMaxBoost = engine.Number(slot::RootsMaxBoost);
  f.CentMaxBoost = engine.Number(slot::CentMaxBoost);
  f.WastegateLimit = engine.Number(slot::WastegateLimit);
  f.NitrousOff = SwitchOn(engine, slot::NitrousOff) ? 1 : 0;
  f.ManifoldType = engine.Number(slot::ManifoldType);
  f.FuelType = engine.Number(slot::FuelType);
  f.CompressionIgnition = CompressionIgnition(engine);
  f.RecommendationRpm = engine.Number(slot::RecommendationRpm);
  f.MaxSafeImpellerRpm = engine.Number(slot::MaxSafeImpellerRpm);
  f.MaxSafeImpellerRpmText = engine.SpecStore[slot::MaxSafeImpellerRpm];
}

// `engine` null: specs not read.
AnalysisFacts Gather(const RunResults& results, const EngineData* engine, const Preferences& prefs,
                     int fuelInjectedFlag) {
  AnalysisFacts f;
  for (int point = 1; point <= kAnalysisPoints; ++point) {
    const auto& column = results.ResultsTable[point];
    // The table is indexed point first, the facts row first, so the indices swap here.
    for (int r = 0; r < kAnalysisRows; ++r) f.Rows[r][point] = LeadingNumber(column[r]);
    f.ValveTossTexts[point] = column[row::ValveTossRow];
  }
  f.RpmPointCount = results.RpmPointCount;

  // Set on both paths, because the field starts as true.
  f.SpecsRead = engine != nullptr;
  // The table's boost row is titled so only for a supercharged engine.
  f.TableShowsBoost = results.ResultRowTitles[row::IntakeVacuumRow].rfind("Boo", 0) == 0;
  if (engine) ReadSpecs(*engine, f);

  f.EstimateStartingPoints = prefs.Prefs[kPrefEstimateStartingPoints];
  f.FuelInjectedFlag = fuelInjectedFlag;
  f.TargetIntakeVelocity = results.AnalysisRefs.TargetIntakeVelocity;
  f.HelmholtzRpm = results.AnalysisRefs.HelmholtzRpm;

  const auto& lines = results.SpecialCalcLines;
  f.OverlapTimeArea = SpecialCalcFigure(lines[3], 25, 8);
  f.ExhaustToIntakeAreaPercent = SpecialCalcFigure(lines[4], 25, 8);
  f.DynamicCompressionRatio = SpecialCalcFigure(lines[17], 25, 8);
  f.EngineDisplacement = LastColumns(lines[16], 12);
  f.IdleVacuumInHg = LastColumns(lines[19], 12);
  return f;
}

}  // namespace

AnalysisFacts GatherAnalysisFacts(const RunResults& results, const Preferences& prefs,
                                  int fuelInjectedFlag) {
  // The pointer is null when the results keep no specs; Gather then leaves the spec fields at
  // their starting values.
  return Gather(results, results.Specs.get(), prefs, fuelInjectedFlag);
}

AnalysisFacts GatherAnalysisFacts(const RunResults& results, const EngineData& engine,
                                  const Preferences& prefs, int fuelInjectedFlag) {
  return Gather(results, &engine, prefs, fuelInjectedFlag);
}

double RowMax(const AnalysisFacts& facts, int row, int* point) {
  double best = 0;
  int at = 0;
  // Values 0, 310, 325, 325 at points 1 to 4 give 325 and point 3.
  for (int p = 1; p <= kAnalysisPoints; ++p) {
    if (facts.Rows[row][p] > best) {
      best = facts.Rows[row][p];
      at = p;
    }
  }
  if (point) *point = at;
  return best;
}

AnalysisPeaks FindPeaks(const AnalysisFacts& facts) {
  AnalysisPeaks peaks;
  int at = 0;
  peaks.PeakTorque = RowMax(facts, row::TorqueRow, &at);
  // Point 0 means no value was above 0, so the RPM stays 0 instead of being read from the unused
  // element. RowMax writes `at` on every call, so the power search can't inherit the torque point.
  if (at) peaks.PeakTorqueRpm = facts.Rows[row::RpmRow][at];
  peaks.PeakPower = RowMax(facts, row::PowerRow, &at);
  if (at) peaks.PeakPowerRpm = facts.Rows[row::RpmRow][at];
  peaks.HighestRpm = RowMax(facts, row::RpmRow, &peaks.TopPoint);
  // This is the RPM at point 1, whether or not it is the lowest.
  peaks.FirstRpm = facts.Rows[row::RpmRow][1];
  return peaks;
}

}  // namespace vm
