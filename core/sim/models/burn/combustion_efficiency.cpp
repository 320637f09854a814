#include "sim/models/burn/combustion_efficiency.h"

#include <algorithm>

namespace vm {

// A warm spark-ignition engine releases 95-98 % of its fuel's energy on
// lean and stoichiometric mixtures; the rest leaves as hydrocarbons and CO
// from the crevices and the quenched layers at the walls (Heywood, Internal
// Combustion Engine Fundamentals, 1988, sec. 4.9.4 and fig. 3-9). A lean
// charge has oxygen to spare, so it releases that share of the fuel it
// holds. Rich of stoichiometric the fuel beyond what the oxygen burns leaves
// as CO and H2; measured against the energy the oxygen can release, the
// efficiency then falls only slowly, about one per cent for every 0.2 of
// equivalence ratio, as more of the carbon burns no further than CO.
double CombustionEfficiency(double equivalenceRatio) {
  constexpr double kReleasedShare = 0.97;
  constexpr double kRichLossPerUnit = 0.05;
  const double phi = std::max(equivalenceRatio, 0.0);
  if (phi <= 1) return kReleasedShare * phi;
  return std::max(kReleasedShare - kRichLossPerUnit * (phi - 1), 0.0);
}

}  // namespace vm
