#pragma once
// The spark-advance curve of the spark specs: up to four break points of RPM
// and advance (crank degrees before top dead centre), joined by straight lines
// and flat beyond the ends.
#include <array>

#include "engine/engine_data.h"

namespace vm {

struct SparkCurveTables {
  // Entries 1..4 hold the break points; the curve uses 1..CurveSegments + 1.
  std::array<double, 7> SparkRpmTable{};
  std::array<double, 7> SparkAdvanceTable{};
};

// Mode 0 loads the curve from the specs (Rpm and SparkAdvance unused); any
// other mode interpolates it at Rpm with the CurveSegments that mode 0 set
// (the first two outputs untouched). A curve type other than 0, 1 and 2
// loads all four break points. Break points out of rising order or equal
// never divide by zero: the first pair that holds the RPM between them is
// used. A segment count the tables cannot hold raises the subscript fault
// (error 9).
void LookupSparkCurve(const EngineData& engine, SparkCurveTables& curve,
                      int& SparkSetsBurnRateOut, int& UseSparkCurve, int& CurveSegments,
                      int Mode, double Rpm, double& SparkAdvance);

}  // namespace vm
