#pragma once
// What a head flow table row may hold, one rule for the flow table's editor
// and for the readers of engine files: a reading at a lift gives a flow
// coefficient some port gives. The editor refuses a row outside it; the
// signs of a moved line read the same words where the reading is also one
// of the table's lifts, a lift moved among the readings.
#include <optional>
#include <string>

namespace vm {

// The best ports reach a flow coefficient of about .7, poor ones at high
// lift about .3. A tenth of that, as the table shows it to the thousandth,
// is no port: a reading typed short or a lift read as a reading.
inline constexpr double kLowestPortFlowCoef = 0.05;

// The words for a row whose reading (CFM) at its lift (in; 0 for none)
// gives the coefficient `coef`, when no port gives it: "a reading of .6 CFM
// at 2.930 in lift is a Flow Coef of .001, far below any port's", or "a
// reading of 1 CFM with no lift is a Flow Coef of .013, far below any
// port's" (the coefficient of a row without a lift comes from a fixed
// area). Nothing for a row a port can give or one without a reading.
std::optional<std::string> ReadingBelowAnyPort(double reading, double lift, double coef);

}  // namespace vm
