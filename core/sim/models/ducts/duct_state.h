#pragma once
// The state of the two gas ducts of the simulated cylinder: duct 1 the
// intake (port and runner), duct 2 the exhaust (port, header, collector).
// Each duct is a staggered mesh: mass, energy, density, pressure and
// temperature live in cells 1..N, velocity and momentum at nodes 1..N + 1
// between them. Node 1 is at the valve, node N + 1 at the open end; cell i
// lies between nodes i and i + 1. Values are CGS and single precision.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/models/gas_properties.h"

namespace vm {

inline constexpr int kIntakeDuct = 1;
inline constexpr int kExhaustDuct = 2;
// Entries 1..100 of a cell or node array; a duct's last node N + 1 must fit.
inline constexpr int kDuctArraySize = 101;
inline constexpr int kMaxDuctCells = kDuctArraySize - 2;

// One quantity of every cell or node of both ducts, indexed (i, d) with i
// counted from 1 at the valve and d the duct. A duct's entries lie side by
// side, so Duct(d) gives them as a plain array indexed by i.
class DuctField {
 public:
  float& operator()(int i, int d) { return values_[d][i]; }
  float operator()(int i, int d) const { return values_[d][i]; }
  float* Duct(int d) { return values_[d].data(); }
  const float* Duct(int d) const { return values_[d].data(); }

 private:
  std::array<std::array<float, kDuctArraySize>, 3> values_{};
};

// Work array of the duct being stepped, entries 1..N + 1; reused for both.
using DuctWorkArray = std::array<float, kDuctArraySize>;

struct DuctWork {
  DuctWorkArray DuctCellStrain{};        // volume strain of the cell over the sub-step
  DuctWorkArray DuctHalfStepPressure{};  // dyn/cm2; entry N + 1 the reservoir
  DuctWorkArray DuctViscousPressure{};   // artificial viscous pressure, dyn/cm2
  DuctWorkArray DuctNewCellMass{};       // g, after the mass fluxes
  DuctWorkArray DuctNewNodeVelocity{};   // cm/s
  DuctWorkArray DuctBoundDensity{};      // density reached by the volume strain alone
  DuctWorkArray DuctNodeLimitFlag{};     // 1 where the mass flux falls back to donor cell
  DuctWorkArray DuctTrialSpecEnergy{};   // bounds of the energy limiter, erg/g
  DuctWorkArray DuctEnergyFlux{};        // erg/s
};

struct DuctMeshes {
  std::array<int16_t, 3> DuctCellCount{};
  std::array<int16_t, 3> DuctNodeCount{};

  // Geometry, laid out at the start of the run.
  DuctField DuctCellLength;    // cm
  DuctField DuctCellWallArea;  // cm2
  DuctField DuctCellVolume;    // cm3
  DuctField DuctCellDiameter;  // mean diameter, cm
  DuctField DuctNodeArea;      // flow cross-section, cm2

  // Gas state.
  DuctField DuctCellMass;          // g
  DuctField DuctCellEnergy;        // erg
  DuctField DuctCellDensity;       // g/cm3
  DuctField DuctCellSpecEnergy;    // erg/g
  DuctField DuctCellPressure;      // dyn/cm2
  DuctField DuctCellTemp;          // K
  DuctField DuctNodeVelocity;      // cm/s, positive away from the valve
  DuctField DuctNodeMomentumRate;  // momentum around the node / MomentumTimeStep, g cm/s2
  DuctField DuctNodeMassFlux;      // g/s through the node in the last sub-step

  // Refreshed once per crank step; the sound speed's entry N + 1 repeats N.
  DuctField DuctCellGamma;
  DuctField DuctCellSoundSpeed;  // cm/s

  // Formed in each sub-step.
  DuctField DuctCellViscosity;  // g/(cm s)
  DuctField DuctCellReynolds;
  DuctField DuctCellWallShear;  // dyn/cm2

  // The reservoir beyond each duct's open end: the plenum or atmosphere of
  // the intake, the back pressure of the exhaust.
  std::array<float, 3> DuctStartPressure{};  // dyn/cm2
  std::array<float, 3> DuctStartTemp{};      // K
  GasConstantTable DuctGasConstant{};        // erg/(g K)
  std::array<double, 3> DuctStartGamma{};
  std::array<float, 3> DuctStartDensity{};  // g/cm3
  std::array<float, 3> DuctStartEnergy{};   // erg/g

  // Walls, friction and the scheme's constants.
  float IntakeWallTemp = 0;   // K
  float ExhaustWallTemp = 0;  // K
  std::array<float, 3> DuctFrictionCoeff{};
  float DuctFrictionExponent = 0;  // Reynolds exponent of the friction factor
  // A runner's loss besides its wall friction, lumped at the port end on
  // node 2 (sim/models/ducts/runner_loss.h): its coefficient, of the wall
  // friction's form, and the wall area it stands for, cm2.
  std::array<float, 3> DuctPortEndLossCoeff{};
  std::array<float, 3> DuctPortEndLossArea{};
  // The mean speed of the port cell's gas while the valve was open in the
  // cycle before, about which that loss is linearised (cm/s, 0 until a
  // cycle has given one), and the travel (cm) and time (s) of the cycle
  // under way that form the next.
  std::array<float, 3> DuctPortOpenSpeed{};
  std::array<double, 3> DuctPortOpenTravel{};
  std::array<double, 3> DuctPortOpenTime{};
  float AntiReversionFriction = 0;
  int16_t AntiReversionCell1 = 0;  // exhaust cells with extra friction on reverse flow
  int16_t AntiReversionCell2 = 0;
  float ViscosityCoeff = 0;
  float CourantFactor = 0;                // 0 or less: no stable-step limit
  std::array<float, 3> PortHeatFactor{};  // multiplier of the port cell's wall heat
  float Pi = 0;
  float HeatBoreExponent = 0;  // the cylinder heat-transfer correlation's bore exponent

  // The sub-step length the momentum rates were formed with: when the
  // driver changes the step, the rates are rescaled so the momentum itself
  // carries over and the velocities do not jump with the step ratio.
  double MomentumTimeStep = 0;

  DuctWork work;

  // Error reports: one per call of the duct step, at most kMaxDuctErrorLines
  // log lines and one message box per run.
  int16_t StepDuctsErrorReported = 0;
  int DuctErrorLinesLogged = 0;
  bool DuctErrorMessageShown = false;
};

inline constexpr int kMaxDuctErrorLines = 100;

// Every array a duct's sub-step writes, of which it writes entries
// 1..N + 1 of duct `d` (never entry 0): a plain run takes its snapshot of
// these, so that a run that faulted can be undone before it is run again
// step by step, and scans the first kDuctScannedArrays of them for values
// out of range. The rest need no scan: the masses and velocities are copies
// of the new ones (or the masses' floor), the specific energies are noted as
// they are formed, and the limit flags are 0 or 1. An array a new step
// writes belongs here.
inline constexpr size_t kDuctWrittenArrays = 21;
inline constexpr size_t kDuctScannedArrays = 17;
inline std::array<float*, kDuctWrittenArrays> DuctStepWrittenArrays(DuctMeshes& s, int d) {
  DuctWork& w = s.work;
  return {s.DuctNodeMomentumRate.Duct(d), s.DuctCellViscosity.Duct(d), s.DuctCellReynolds.Duct(d),
          s.DuctCellWallShear.Duct(d), s.DuctNodeMassFlux.Duct(d), s.DuctCellEnergy.Duct(d),
          s.DuctCellDensity.Duct(d), s.DuctCellPressure.Duct(d), s.DuctCellTemp.Duct(d),
          w.DuctCellStrain.data(), w.DuctHalfStepPressure.data(), w.DuctViscousPressure.data(),
          w.DuctNewCellMass.data(), w.DuctNewNodeVelocity.data(), w.DuctBoundDensity.data(),
          w.DuctTrialSpecEnergy.data(), w.DuctEnergyFlux.data(),
          // Not scanned.
          s.DuctCellMass.Duct(d), s.DuctNodeVelocity.Duct(d), s.DuctCellSpecEnergy.Duct(d),
          w.DuctNodeLimitFlag.data()};
}

}  // namespace vm
