#pragma once
// The crank step's geometry and stability rules: where in the cylinder
// tables a crank angle of the 720-degree cycle falls, and how much the
// duct time step is shortened during the valve overlap and around firing.
namespace vm {

// The whole degrees after the nearer top dead centre (0..180) at which the
// cylinder volume and wall-area tables are read for `CrankAngle`.
int TableAngle(double CrankAngle);

// The factor on the stable duct time step at `CrankAngle`: inside the
// overlap (IntakeOpenAngle < angle < ExhaustCloseAngle) down to
// 1 - OverlapFactor at the overlap top dead centre; between 640 and 800
// degrees down to 0.28 at the firing top dead centre; 1 elsewhere.
double StepTimeFactor(double CrankAngle, int IntakeOpenAngle, int ExhaustCloseAngle,
                      double OverlapFactor);

// The sub-steps that bring the simulated time of the cycle up to the crank
// time: the whole part of (nominal - simulated) / step + 1.
int SubStepsToCatchUp(double NominalTimeInCycle, double SimTimeInCycle, double TimeStep);

}  // namespace vm
