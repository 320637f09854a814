#pragma once
// The induction path upstream of the runners: the combined flow rating of
// air cleaner, air meter and restrictor, the speed at which secondary
// throttles open, and the plenum and carburettor (throttle-body) sizes.
#include <cstdint>

namespace vm {

struct EngineData;

struct IntakeRestriction {
  double SecondaryOpenRpm = 0;  // 0: no secondaries (always fully open)
  double RestrictionCfm = 0;    // 100000 stands for no restriction
};

// From the intake specs (section 3). ManifoldCode is 1 + the ManifoldType
// choice; FuelInjected 1 for an injected manifold. A rating that cannot be
// used (0) is passed over, as is a tick box that does not read as a number.
void SetupIntakeRestriction(const EngineData& engine, int ManifoldCode, int16_t FuelInjected,
                            IntakeRestriction& out);

struct CarbSizing {
  double PlenumVolume = 0;  // in3
  double CarbLength = 0;    // in
  double CarbFlowArea = 0;  // in2
  double CarbCfm = 0;       // the carburettor rating, corrected in mode 0
  int16_t CylindersPerPlenum = 0;
};

// Mode 1 estimates only (plenum and carburettor sizes when EstimatePlenum
// is 1); mode 0 also corrects CarbCfm for the plenum size. Manifold codes
// above 5 have no carburettor sizing and leave `io` untouched.
void SetupCarbFlowArea(int ManifoldCode, double CylinderCount, int EstimatePlenum,
                       double CylinderDisplacement, double MeanRunnerDiameter, int Mode,
                       CarbSizing& io);

}  // namespace vm
