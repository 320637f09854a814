#pragma once
// The start of a run's gas dynamics: the two duct meshes laid out along the
// intake path (port and runner) and the exhaust path (port, header sections,
// collector), filled with gas at rest, and the constants the duct step and
// the driver read later. Geometry comes in inches; the meshes are in
// centimetres.
#include "sim/models/ducts/duct_state.h"

namespace vm {

struct GasStateInputs {
  double ExhaustPortDiameter = 0;
  double ExhaustPortLength = 0;
  double HeaderDiameter = 0;  // the last (or only) header section
  double HeaderLength = 0;    // all sections together
  double IntakePortDiameter = 0;
  double IntakePortLength = 0;
  double IntakeRunnerDiameter = 0;
  double IntakeRunnerLength = 0;
  double HeaderStep1Length = 0;  // first extra header block, 0 when there is none
  double HeaderStep1Diameter = 0;
  double HeaderStep2Length = 0;  // second extra header block, 0 when there is none
  double HeaderStep2Diameter = 0;
  double CollectorLength = 0;  // 0 when there is no collector
  double CollectorDiameter = 0;
  int ExhaustPortCount = 1;  // ports per cylinder
  int IntakePortCount = 1;
  double IntakeRunnerTaper = 0;    // degrees
  double ExhaustMeanDiameter = 0;  // 2 sqrt(volume / (pi length)) of port and header
  double ExhaustPathLength = 0;    // port + header
  double IntakeMeanDiameter = 0;   // likewise of port and runner
  double IntakePathLength = 0;     // runner + port
  double HeaderTaper = 0;          // radians, 0 = straight
  double CollectorTaper = 0;       // degrees
  // Preferences: kPrefIntakePortAreaReduction, 0..5 tenths of the port
  // area taken at its throat; kPrefHeaderAntiReversion, 0..4.
  int IntakePortAreaReduction = 0;
  int HeaderAntiReversion = 0;
};

// Factors from the gas velocity at the valve end of each mesh (cm/s,
// positive away from the valve) to the port velocity the cycle data records
// (ft/s; positive toward the cylinder for the intake, away from it for the
// exhaust).
struct PortVelocityScales {
  double IntakeVelocityScale = 0;
  double ExhaustVelocityScale = 0;
};

// Lays out both meshes and fills them with the start state: 300 K intake
// and 750 K exhaust gas at 1e6 dyn/cm2, at rest; sets the gas constants,
// wall temperatures, reservoirs (through SetDuctEndState), the scheme's
// constants and the anti-reversion cells. Leaves the once-per-run error
// report counters alone. A zero mean or port diameter raises an
// ArithmeticFault for the driver's handler.
PortVelocityScales InitGasState(DuctMeshes& ducts, const GasStateInputs& in);

}  // namespace vm
