#pragma once
// Two figures of the last run that the analysis report grades the intake
// against: the runner velocity the intake length calls for and the RPM the
// intake's Helmholtz resonance tunes to. The run's set-up computes them and
// keeps them with its results; retrieving the specs of a shown test sets
// both to 0, since they no longer belong to the results then.
namespace vm {

struct AnalysisReferences {
  double TargetIntakeVelocity = 0;  // ft/s; 0 = none
  double HelmholtzRpm = 0;          // 0 = none
};

}  // namespace vm
