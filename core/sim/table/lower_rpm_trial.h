#pragma once
// What one RPM point tried after a run, below every RPM the run showed,
// found: whether the engine makes brake power there. A run where no RPM
// shown gives power is either above what the engine can run or an engine
// that makes none at all; the notes tell the user which, and only the
// engine run lower can say.
namespace vm {

enum class LowerRpmPower {
  NotTried,  // no trial, or one that gave no figures to judge by
  Power,     // a torque above 0 with figures an engine can give
  NoPower,   // a torque of 0 or below
};

struct LowerRpmTrial {
  int Rpm = 0;  // the RPM tried
  LowerRpmPower Found = LowerRpmPower::NotTried;
};

}  // namespace vm
