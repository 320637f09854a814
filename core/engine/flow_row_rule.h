#pragma once
// A head flow table row whose reading gives a flow coefficient far below
// any port's, in words. A bench may read such a row, a trickle at a low
// lift, and the flow table's editor takes it; the signs of a moved line
// read it as a lift only where the file shows a line moved too, the last
// reading pushed out of the table into the comment after it.
#include <optional>
#include <string>

namespace vm {

// The best ports reach a flow coefficient of about .7, poor ones at high
// lift about .3. A tenth of that, as the table shows it to the thousandth,
// is no port at the lifts that matter: a reading typed short, a trickle at
// a low lift, or a lift read as a reading.
inline constexpr double kLowestPortFlowCoef = 0.05;

// The words for a row whose reading (CFM) at its lift (in; 0 for none)
// gives the coefficient `coef`, when no port gives it: "a reading of .6 CFM
// at 2.930 in lift is a Flow Coef of .001, far below any port's", or "a
// reading of 1 CFM with no lift is a Flow Coef of .013, far below any
// port's" (the coefficient of a row without a lift comes from a fixed
// area). Nothing for a row above it or one without a reading.
std::optional<std::string> ReadingBelowAnyPort(double reading, double lift, double coef);

}  // namespace vm
