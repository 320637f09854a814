#pragma once
// How much of its fuel's energy a spark-ignition charge releases, by its
// equivalence ratio (fuel-air ratio over the stoichiometric ratio of the
// fuel). The burn energy of a cycle counts the fuel the charge's oxygen can
// burn; this is the share of that energy the flame really releases, so a
// rich mixture's unburnable excess is not cut a second time.
namespace vm {

// A fraction of the oxygen-limited fuel energy; 0 for no fuel.
double CombustionEfficiency(double equivalenceRatio);

}  // namespace vm
