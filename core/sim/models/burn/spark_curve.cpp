/*
 * Loads the spark curve from the specs in one mode and reads an advance off it in the other. The
 * tables and segment count live with the caller, so a load must come before the first lookup and
 * again after the specs change.
 */
#include "sim/models/burn/spark_curve.h"

#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "sim/models/checked_int.h"
#include "sim/models/model_math.h"

namespace vm {

namespace {

// Entry 0 is a filler that lets index i mean break point i, as in the curve tables.
constexpr int kRpmSlots[5] = {0, slot::SparkRpm1, slot::SparkRpm2, slot::SparkRpm3,
                              slot::SparkRpm4};
constexpr int kAdvanceSlots[5] = {0, slot::SparkAdvance1, slot::SparkAdvance2,
                                  slot::SparkAdvance3, slot::SparkAdvance4};

void LoadCurve(const EngineData& engine, SparkCurveTables& curve, int& sparkSetsBurnRate,
               int& useSparkCurve, int& segments) {
  sparkSetsBurnRate = SwitchOn(engine, slot::SparkSetsBurnRate) ? 1 : 0;
  // Types 0, 1 and 2 use one, two and three break points; any other type,
  // no choice (empty or -1) too, uses all four, as the editor draws it.
  const bool noChoice =
      engine.SpecStore[slot::SparkCurveType].find_first_not_of(' ') == std::string::npos;
  const double type = RoundHalfEven(engine.Number(slot::SparkCurveType));
  // A segment joins two break points, so type 1 gives one segment over points 1 and 2, and the
  // fallback of 3 uses all four. Blank text is tested separately, so the outcome does not depend
  // on the number it reads as.
  segments = !noChoice && type >= 0 && type <= 2 ? static_cast<int>(type) : 3;
  useSparkCurve = engine.Number(slot::SparkMode) == 1 ? 1 : 0;
  for (int i = 1; i <= 4; ++i) {
    curve.SparkRpmTable[i] = engine.Number(kRpmSlots[i]);
    curve.SparkAdvanceTable[i] = engine.Number(kAdvanceSlots[i]);
  }
  // A flat curve: the first break point holds up to any RPM.
  if (segments == 0) curve.SparkRpmTable[1] = 100000;
}

void Interpolate(const SparkCurveTables& curve, int n, double rpm, double& advance) {
  const auto& r = curve.SparkRpmTable;
  const auto& a = curve.SparkAdvanceTable;
  int last = n + 1;
  // Called only for the fault it raises, before the tables are read at this index.
  CheckedIndex(last, static_cast<int>(r.size()));
  if (rpm <= r[1]) {
    advance = a[1];
  } else if (rpm >= r[last]) {
    advance = a[last];
  } else {
    for (int i = 1; i <= n; ++i) {
      // The strict upper bound means r[i + 1] is greater than r[i] whenever a pair is accepted, so
      // the division below has a positive divisor. With points 1000/10 and 3000/30, 1500 RPM gives
      // 10 + 20 * 500 / 2000 = 15.
      if (r[i] <= rpm && rpm < r[i + 1]) {
        advance = Finite(a[i] + (a[i + 1] - a[i]) * (rpm - r[i]) / (r[i + 1] - r[i]));
        return;
      }
    }
  }
}

}  // namespace

void LookupSparkCurve(const EngineData& engine, SparkCurveTables& curve,
                      int& SparkSetsBurnRateOut, int& UseSparkCurve, int& CurveSegments,
                      int Mode, double Rpm, double& SparkAdvance) {
  if (Mode == 0) {
    LoadCurve(engine, curve, SparkSetsBurnRateOut, UseSparkCurve, CurveSegments);
  } else {
    Interpolate(curve, CurveSegments, Rpm, SparkAdvance);
  }
}

}  // namespace vm
