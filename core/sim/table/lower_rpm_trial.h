#pragma once
// What one RPM point tried after a run, below every RPM the run reached,
// found: whether the engine makes brake power there. A run where no RPM
// gives power an engine can give, or that the user stopped at an error, is
// either above what the engine can run or an engine that makes none at
// all; the notes tell the user which, and only the engine run lower can
// say.
namespace vm {

enum class LowerRpmPower {
  NotTried,     // no trial, or one that ended before its point
  Power,        // a torque above 0 with figures an engine can give
  NoPower,      // a torque of 0 or below with figures an engine can give
  NotPhysical,  // figures missing or no engine gives them (impossible_points.h)
};

struct LowerRpmTrial {
  int Rpm = 0;  // the RPM tried
  LowerRpmPower Found = LowerRpmPower::NotTried;
};

}  // namespace vm
