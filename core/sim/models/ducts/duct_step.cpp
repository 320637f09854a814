#include "sim/models/ducts/duct_step.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/guarded.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "sim/models/ducts/cell_loops.h"
#include "sim/models/ducts/duct_flux.h"
#include "sim/models/ducts/duct_flux_bodies.h"
#include "sim/models/ducts/duct_step_ops.h"
#include "sim/models/ducts/duct_step_snapshot.h"
#include "sim/models/model_math.h"

namespace vm {

namespace {

template <class Ops>
void FillViscousPressure(DuctMeshes& s, int d, Ops& ops) {
  const int n = s.DuctCellCount[d];
  const float* a = s.DuctCellSoundSpeed.Duct(d);
  const float* rho = s.DuctCellDensity.Duct(d);
  const float* u = s.DuctNodeVelocity.Duct(d);
  float* viscous = s.work.DuctViscousPressure.data();
  for (int i = 1; i <= n; ++i) {
    viscous[i] = ops.Single(-double{s.ViscosityCoeff} * a[i] * rho[i] * (double{u[i + 1]} - u[i]));
  }
  viscous[n + 1] = 0;
}

}  // namespace

void CalcDuctViscousPressure(DuctMeshes& s, int Duct) {
  CheckedDuctOps ops;
  FillViscousPressure(s, Duct, ops);
}

namespace {

// Runs the numbered steps of one duct and reports the first failed one of
// the call.
class DuctStepRunner : public CheckedDuctOps {
 public:
  static constexpr bool kAnyOrder = false;  // the first failed step is the one reported

  DuctStepRunner(DuctMeshes& ducts, int duct, int writeErrorLog, CalcErrorLog& log)
      : s_(ducts), duct_(duct), writeErrorLog_(writeErrorLog), log_(log) {}

  template <class F>
  void operator()(int number, F&& step) {
    try {
      step();
    } catch (const ArithmeticFault& fault) {
      Report(number, fault.code);
    }
  }

  void Report(int number, int code) {
    if (s_.StepDuctsErrorReported != 0) return;
    s_.StepDuctsErrorReported = 1;
    const std::string text = "Error for Duct " + SignedText(duct_) +
                             "   Error: " + std::string(ErrorDescription(code)) +
                             "   Error Line: " + SignedText(number);
    if (writeErrorLog_ == 1) {
      if (s_.DuctErrorLinesLogged >= kMaxDuctErrorLines) return;
      if (log_.WriteLine(text)) {
        ++s_.DuctErrorLinesLogged;
        return;
      }
    }
    // A log that cannot be written falls back to the message box.
    if (s_.DuctErrorMessageShown) return;
    s_.DuctErrorMessageShown = true;
    ShowMessage(text);
  }

 private:
  DuctMeshes& s_;
  int duct_;
  int writeErrorLog_;
  CalcErrorLog& log_;
};

// Runs the numbered steps of one duct straight through, noting faults.
class PlainDuctSteps : public PlainDuctOps {
 public:
  // No step number is reported, so steps that do not feed each other may
  // run in any order.
  static constexpr bool kAnyOrder = true;

  template <class F>
  void operator()(int, F&& step) {
    step();
  }
  void Report(int, int) { Fault(); }
};

// The arithmetic of a way of running the steps, for the routines they call.
CheckedDuctOps& OpsOf(DuctStepRunner& steps) { return steps; }
PlainDuctOps& OpsOf(PlainDuctSteps& steps) { return steps; }

// The sign of `value` carried by `magnitude`.
double WithSignOf(double value, double magnitude) { return value < 0 ? -magnitude : magnitude; }

// One duct's sub-step in its physical phases, each a method over the same
// state: set-up and wall friction, node forces, mass, momentum, the new node
// velocities within the sound speed, wall heat, and the new cell state.
// `Steps` runs each numbered step: straight through, or one by one with the
// first failure reported.
template <class Steps>
class DuctStep {
 public:
  DuctStep(DuctMeshes& ducts, int duct, const DuctStepInputs& in, Steps& steps)
      : s(ducts),
        d(duct),
        in(in),
        step(steps),
        n(s.DuctCellCount[d]),
        dt(in.TimeStep),
        exhaust(d == kExhaustDuct),
        quarterRoot(s.DuctFrictionExponent == -0.25f),
        volume(s.DuctCellVolume.Duct(d)),
        area(s.DuctNodeArea.Duct(d)),
        wallArea(s.DuctCellWallArea.Duct(d)),
        diameter(s.DuctCellDiameter.Duct(d)),
        gamma(s.DuctCellGamma.Duct(d)),
        a(s.DuctCellSoundSpeed.Duct(d)),
        mass(s.DuctCellMass.Duct(d)),
        energy(s.DuctCellEnergy.Duct(d)),
        rho(s.DuctCellDensity.Duct(d)),
        specEnergy(s.DuctCellSpecEnergy.Duct(d)),
        p(s.DuctCellPressure.Duct(d)),
        temp(s.DuctCellTemp.Duct(d)),
        u(s.DuctNodeVelocity.Duct(d)),
        momentum(s.DuctNodeMomentumRate.Duct(d)),
        viscosity(s.DuctCellViscosity.Duct(d)),
        reynolds(s.DuctCellReynolds.Duct(d)),
        shear(s.DuctCellWallShear.Duct(d)),
        flux(s.DuctNodeMassFlux.Duct(d)),
        strain(s.work.DuctCellStrain.data()),
        halfP(s.work.DuctHalfStepPressure.data()),
        viscousP(s.work.DuctViscousPressure.data()),
        newMass(s.work.DuctNewCellMass.data()),
        newU(s.work.DuctNewNodeVelocity.data()) {
    // The mean velocity of each cell: the node velocities hold still until
    // the new ones are stored at the end of the sub-step.
    for (int i = 1; i <= n; ++i) meanU[i] = (double{u[i]} + u[i + 1]) / 2;
  }

  void Run(double& ExhaustPortHeat) {
    SetUpAndFriction();
    NodeForces();
    Mass();
    Momentum();
    NewVelocities();
    WallHeat(ExhaustPortHeat);
    NewState();
  }

 private:
  // The valve node's momentum from the valve flow, the viscous pressure,
  // and each cell's viscosity, half-step pressure, Reynolds number and
  // wall shear.
  void SetUpAndFriction() {
    // Locals keep their last value when the step that forms them fails.
    double valveLength = 0, gS = 0, friction = 0;
    step(6, [&] { valveLength = step.Div(volume[1], area[1]); });
    step(7, [&] { momentum[1] = step.Single(step.Div(in.ValveMassFlow[d] * valveLength, dt)); });
    step(8, [&] { FillViscousPressure(s, d, OpsOf(step)); });

    // The friction coefficient of each cell: reverse flow through the
    // exhaust's anti-reversion cells meets their extra friction. Chosen
    // before the cell loop, which then vectorises.
    double frictionCoeff[kDuctArraySize];
    int frictionStep[kDuctArraySize];
    for (int i = 1; i <= n; ++i) {
      const bool reversed =
          meanU[i] < 0 && exhaust && (i == s.AntiReversionCell1 || i == s.AntiReversionCell2);
      frictionCoeff[i] = reversed ? double{s.AntiReversionFriction} + s.DuctFrictionCoeff[d]
                                  : double{s.DuctFrictionCoeff[d]};
      frictionStep[i] = reversed ? 17 : 19;
    }
    // Two loops, one for each way of forming the friction power, so that
    // the compiler can vectorise the plain one of the set-up's exponent.
    const auto frictionCells = [&](auto quarterRootExponent) {
#pragma GCC ivdep
      for (int i = 1; i <= n; ++i) {
        step(10, [&] {  // Sutherland's law
          const double ti = temp[i];
          viscosity[i] = step.Single(step.Div(1.473876e-5 * step.PowThreeHalves(ti), ti + 120));
        });
        step(11, [&] {
          strain[i] = step.Single(step.Div(
              (double{u[i + 1]} * area[i + 1] - double{u[i]} * area[i]) * dt, 4.0 * volume[i]));
        });
        step(12, [&] { gS = double{gamma[i]} * strain[i]; });
        step(13, [&] { halfP[i] = step.Single(step.Div(p[i] * (1 - gS), 1 + gS)); });
        step(14, [&] { ubar = meanU[i]; });
        step(15, [&] {
          reynolds[i] =
              step.Single(step.Div(rho[i] * (std::fabs(ubar) + 1e-8) * diameter[i], viscosity[i]));
        });
        // The friction factor raises the Reynolds number to a power unless its
        // exponent is the set-up's -0.25, a reciprocal fourth root.
        const auto frictionPower = [&] {
          if constexpr (decltype(quarterRootExponent)::value) {
            return step.Div(1, std::sqrt(std::sqrt(double{reynolds[i]})));
          } else {
            logReynolds[i] = LogOfPositive(reynolds[i]);
            return step.PowOfLog(reynolds[i], logReynolds[i], s.DuctFrictionExponent);
          }
        };
        step(frictionStep[i], [&] { friction = frictionCoeff[i] * frictionPower(); });
        step(21, [&] { shear[i] = step.Single(friction * rho[i] * ubar * std::fabs(ubar)); });
      }
    };
    if (quarterRoot) {
      frictionCells(std::true_type{});
    } else {
      frictionCells(std::false_type{});
    }
    // The exhaust's heat transfer raises the Reynolds number to a power
    // too, whatever the friction exponent.
    if (exhaust && quarterRoot) {
      for (int i = 1; i <= n; ++i) logReynolds[i] = LogOfPositive(reynolds[i]);
    }
    // The runner's loss lumped at the port end: the port cell's wall shear
    // form with its own coefficient, over the wall area it stands for,
    // linearised about the open valve's mean flow. Before a cycle has given
    // that flow the square law stands in.
    if (s.DuctPortEndLossCoeff[d] != 0) {
      step(21, [&] {
        const double open = s.DuctPortOpenSpeed[d];
        const double speed = open > 0 ? open : std::fabs(meanU[1]);
        const double re =
            open > 0 ? step.Div(rho[1] * open * diameter[1], viscosity[1]) : double{reynolds[1]};
        const double power = quarterRoot
                                 ? step.Div(1, std::sqrt(std::sqrt(re)))
                                 : step.PowOfLog(re, LogOfPositive(re), s.DuctFrictionExponent);
        portEndForce = step.Fin(double{s.DuctPortEndLossCoeff[d]} * power * rho[1] * meanU[1] *
                                speed * s.DuctPortEndLossArea[d]);
      });
    }
  }

  // Pressure and wall forces on the nodes; the open end's pressure acts at
  // the end node.
  void NodeForces() {
    end = OpenEndState(s, d);
    step(23, [&] { halfP[n + 1] = step.Single(end.Pressure); });
    // Only the stores can fail here, so each node forms its own pressures
    // and the inner nodes' loop vectorises; the open end takes half the wall
    // force.
    const auto nodeForce = [&](int i, double wallShare) {
      const double pPrev = double{halfP[i - 1]} + viscousP[i - 1];
      const double pNode = double{halfP[i]} + viscousP[i];
      const double wallForceArea = (double{wallArea[i - 1]} + wallArea[i]) / 4;
      double wallForce = wallForceArea * (double{shear[i]} + shear[i - 1]);
      if (wallShare != 1) wallForce *= wallShare;
      step(33, [&] {
        momentum[i] = step.Single(momentum[i] - ((pNode - pPrev) * area[i] + wallForce));
      });
    };
#pragma GCC ivdep
    for (int i = 2; i <= n; ++i) nodeForce(i, 1);
    nodeForce(n + 1, 0.5);
    if (portEndForce != 0 && n > 1)
      step(33, [&] { momentum[2] = step.Single(momentum[2] - portEndForce); });
  }

  // The node mass fluxes and each cell's new mass.
  void Mass() {
    step(37, [&] { CalcDuctMassFluxes(s, dt, d, in.ValveMassFlow[d], end, OpsOf(step)); });
#pragma GCC ivdep
    for (int i = 1; i <= n; ++i) {
      step(41, [&] { newMass[i] = step.Single(mass[i] + dt * (double{flux[i]} - flux[i + 1])); });
    }
  }

  // Momentum fluxes: each cell carries half the sum of its two node mass
  // fluxes times the velocity of its upstream node.
  void Momentum() {
    double mIn = 0, mOut = 0, m1 = 0;
    // Only the stores can fail, so the products come first, in a loop of
    // their own.
    double carried[kDuctArraySize];  // the sum of a cell's node fluxes times that velocity
    for (int i = 1; i <= n; ++i) {
      const double upstream = meanU[i] < 0 ? u[i + 1] : u[i];
      carried[i] = (double{flux[i]} + flux[i + 1]) * upstream;
    }
#pragma GCC ivdep
    for (int i = 2; i <= n; ++i) {
      step(56,
           [&] { momentum[i] = step.Single(momentum[i] + 0.5 * (carried[i - 1] - carried[i])); });
    }
    // The end cells use their mean velocity for the flux at their end node.
    step(61, [&] { ubar = meanU[n]; });
    step(62, [&] { mIn = ubar * (double{flux[n + 1]} + flux[n]) / 2; });
    step(63, [&] { mOut = double{u[n + 1]} * flux[n + 1]; });
    step(65, [&] { momentum[n + 1] = step.Single(momentum[n + 1] + mIn - mOut); });
    step(68, [&] { ubar = meanU[1]; });
    step(69, [&] { m1 = ubar * (double{flux[1]} + flux[2]) / 2; });
    if (flux[1] != 0) step(71, [&] { momentum[1] = step.Single(momentum[1] - m1); });
  }

  // New node velocities, limited to the sound speed of a neighbouring cell.
  // A limited velocity limits the momentum it came from as well, or the
  // excess would come back in the next sub-step.
  void NewVelocities() {
    double nodeMass = 0;
    auto limitToSoundSpeed = [&](int node, double soundSpeed, double massOfNode) {
      if (std::fabs(newU[node]) > soundSpeed) {
        step.Noted(newU[node]);  // replaced before the plain run's scan could see them
        step.Noted(momentum[node]);
        newU[node] = step.Single(WithSignOf(newU[node], soundSpeed));
        momentum[node] = step.Single(step.Div(double{newU[node]} * massOfNode, dt));
      }
    };
    step(73, [&] { newU[1] = step.Single(step.Div(dt * momentum[1], newMass[1])); });
    step(74, [&] { limitToSoundSpeed(1, a[1], newMass[1]); });
    for (int i = 2; i <= n; ++i) {
      step(82, [&] { nodeMass = (double{newMass[i]} + newMass[i - 1]) / 2; });
      step(83, [&] { newU[i] = step.Single(step.Div(dt * momentum[i], nodeMass)); });
      step(84, [&] { limitToSoundSpeed(i, a[i], nodeMass); });
    }
    // The open end's node carries the gas between the last cell's centre and
    // the end, half the cell. With the whole cell's mass the pipe rang as if it
    // were about a cell longer than it is, and every tuned speed sat too low.
    const double endNodeMass = 0.5 * newMass[n];
    step(92, [&] { newU[n + 1] = step.Single(step.Div(dt * momentum[n + 1], endNodeMass)); });
    step(93, [&] { limitToSoundSpeed(n + 1, a[n], endNodeMass); });
  }

  // Cell energy: pressure work, wall heat and friction heating. The wall
  // heat transfer coefficient of a cell: the intake uses a fixed
  // Nusselt-like number, the exhaust Dittus-Boelter, Re^0.8 Pr^0.3 in one
  // exponential. ExhaustPortHeat (erg) grows by the exhaust port cell's
  // wall heat.
  void WallHeat(double& ExhaustPortHeat) {
    double h = 0, heat = 0;
    // The gas's Prandtl number and conductivity at each cell's temperature,
    // which holds until the new cell state: fits that cannot fault, so they
    // run in loops of their own that the compiler can vectorise.
    double wallPrandtl[kDuctArraySize], wallConductivity[kDuctArraySize];
    double logPrandtl[kDuctArraySize];
    for (int i = 1; i <= n; ++i) {
      const double t = temp[i];
      const double fit = 0.831966 - 6.835e-4 * t + 1.09188e-6 * t * t - 7.40387e-10 * t * t * t +
                         2.220145e-13 * t * t * t * t - 2.377147e-17 * t * t * t * t * t;
      wallPrandtl[i] = fit < 1e-6 ? 1e-6 : fit;
      wallConductivity[i] = -204.1329 + 11.91202 * t - 0.0101364 * t * t + 7.937402e-6 * t * t * t -
                            3.2397e-9 * t * t * t * t + 5.50724e-13 * t * t * t * t * t;
    }
    for (int i = 1; i <= n; ++i) logPrandtl[i] = LogOfPositive(wallPrandtl[i]);

    const auto heatCoefficient = [&](int i) {
      const double prandtl = wallPrandtl[i];
      const double conduction = step.Div(wallConductivity[i], diameter[i]);
      if (!exhaust) return 0.069 * 10000 * step.PowOfLog(prandtl, logPrandtl[i], 0.3) * conduction;
      if (reynolds[i] > 0 && prandtl > 0) {
        return 0.023 * step.Exp(0.8 * logReynolds[i] + 0.3 * logPrandtl[i]) * conduction;
      }
      return 0.023 * step.PowOfLog(reynolds[i], logReynolds[i], 0.8) *
             step.PowOfLog(prandtl, logPrandtl[i], 0.3) * conduction;
    };
    // A plain run forms them all first, in loops without a choice between
    // formulas, so that they and the energy loop below vectorise; step by
    // step, each cell forms its own in turn, keeping the last one when that
    // fails. The exhaust's other formula serves a base that is not positive,
    // which a plain run leaves to the checked one.
    double cellHeat[kDuctArraySize];
    if constexpr (Steps::kAnyOrder) {
      if (exhaust) {
        for (int i = 1; i <= n; ++i) {
          const double conduction = step.Div(wallConductivity[i], diameter[i]);
          cellHeat[i] = 0.023 * step.Exp(0.8 * logReynolds[i] + 0.3 * logPrandtl[i]) * conduction;
        }
      } else {
        for (int i = 1; i <= n; ++i) {
          const double conduction = step.Div(wallConductivity[i], diameter[i]);
          cellHeat[i] = 0.069 * 10000 * step.Exp(0.3 * logPrandtl[i]) * conduction;
        }
      }
      for (int i = 1; i <= n; ++i) {
        if (!(wallPrandtl[i] > 0) || (exhaust && !(reynolds[i] > 0))) step.Fault();
      }
    }
    const auto heatOf = [&](int i) {
      if constexpr (Steps::kAnyOrder) return cellHeat[i];
      step(exhaust ? (i == 1 ? 125 : 135) : (i == 1 ? 122 : 132), [&] { h = heatCoefficient(i); });
      return h;
    };
    const double wallTemp = exhaust ? s.ExhaustWallTemp : s.IntakeWallTemp;
    // What the energy of cell i takes besides its heat transfer coefficient.
    struct CellTerms {
      double work;   // twice the mean volume inflow
      double pWork;  // the pressure doing it
      double dT;     // gas above wall temperature
      double ubar, wall, tau;
    };
    const auto termsOf = [&](int i) {
      const double sOut = double{u[i + 1]} + newU[i + 1];
      const double sIn = double{u[i]} + newU[i];
      return CellTerms{area[i] * sIn - area[i + 1] * sOut,
                       double{halfP[i]} + viscousP[i],
                       temp[i] - wallTemp,
                       meanU[i],
                       wallArea[i],
                       shear[i]};
    };
    const auto storeEnergy = [&](int number, int i, double hOfCell, double heatFactor) {
      const CellTerms c = termsOf(i);
      step(number, [&] {
        energy[i] =
            step.Single(energy[i] + dt * (0.5 * c.work * c.pWork +
                                          c.wall * (c.tau * c.ubar - heatFactor * hOfCell * c.dT)));
      });
    };
    // The exhaust port cell's wall heat is kept apart as well.
    if (exhaust) {
      const double hOfPort = heatOf(1);
      const CellTerms c = termsOf(1);
      step(126, [&] { heat = dt * c.wall * c.dT * hOfPort * s.PortHeatFactor[d]; });
      step(127, [&] {
        energy[1] =
            step.Single(energy[1] + dt * (c.wall * c.tau * c.ubar + 0.5 * c.work * c.pWork) - heat);
      });
      step(128, [&] { ExhaustPortHeat = step.Fin(ExhaustPortHeat + heat); });
    } else {
      storeEnergy(123, 1, heatOf(1), s.PortHeatFactor[d]);
    }
#pragma GCC ivdep
    for (int i = 2; i <= n; ++i) storeEnergy(exhaust ? 136 : 133, i, heatOf(i), 1.0);
    // What the port end's loss takes from the flow heats the port's gas.
    if (portEndForce != 0) {
      step(exhaust ? 127 : 123,
           [&] { energy[1] = step.Single(energy[1] + dt * portEndForce * meanU[1]); });
    }
  }

  // Energy transport and the new cell state from the gas fits.
  void NewState() {
    step(141, [&] { TransportDuctEnergy(s, d, dt, in.CylSpecEnergy, end, OpsOf(step)); });
    const double burnedFraction = d - 1;
    for (int i = 1; i <= n; ++i) {
      step(144, [&] { mass[i] = newMass[i]; });
      if (mass[i] < 0) step(146, [&] { mass[i] = 0.0001f; });
      step(148, [&] { rho[i] = step.Single(step.Div(mass[i], volume[i])); });
      // Noted: the gas fits raise a low specific energy to their floor.
      step(149, [&] { specEnergy[i] = step.Noted(step.Div(energy[i], mass[i])); });
      step(150, [&] { u[i] = newU[i]; });
      step(151, [&] {
        const GasProperty gas =
            CalcGasProperty(rho[i], specEnergy[i], burnedFraction, s.DuctGasConstant);
        const float newP = step.Single(gas.Pressure);
        temp[i] = step.Single(gas.Temperature);
        p[i] = newP;
      });
    }
    step(153, [&] { u[n + 1] = newU[n + 1]; });
  }

  DuctMeshes& s;
  const int d;
  const DuctStepInputs& in;
  Steps& step;
  const int n;
  const double dt;
  const bool exhaust;
  const bool quarterRoot;

  const float* volume;
  const float* area;
  const float* wallArea;
  const float* diameter;
  const float* gamma;
  const float* a;
  float* mass;
  float* energy;
  float* rho;
  float* specEnergy;
  float* p;
  float* temp;
  float* u;
  float* momentum;
  float* viscosity;
  float* reynolds;
  float* shear;
  const float* flux;
  float* strain;
  float* halfP;
  const float* viscousP;
  float* newMass;
  float* newU;

  // What the phases hand on: each cell's mean velocity as the sub-step
  // began, the log of its Reynolds number, the open end's gas, and the mean
  // velocity last formed, which a failed step leaves as it was.
  double meanU[kDuctArraySize];
  double logReynolds[kDuctArraySize];
  OpenEndGas end;
  double ubar = 0;
  double portEndForce = 0;  // dyn, the runner's loss lumped on node 2
};

template <class Steps>
void StepDuct(DuctMeshes& s, int d, const DuctStepInputs& in, double& ExhaustPortHeat,
              Steps& step) {
  const int n = s.DuctCellCount[d];
  if (n < 1 || n > kMaxDuctCells) {
    step.Report(5, kErrSubscriptOutOfRange);
    return;
  }
  DuctStep<Steps>(s, d, in, step).Run(ExhaustPortHeat);
}

// The momentum rates hold momentum / sub-step length; a new sub-step length
// rescales them so the momentum itself carries over.
void RescaleMomentum(DuctMeshes& s, double dt) {
  const double previous = s.MomentumTimeStep;
  if (previous > 0 && dt > 0 && previous != dt) {
    const double ratio = previous / dt;
    for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
      float* momentum = s.DuctNodeMomentumRate.Duct(d);
      const int nodes = std::min<int>(s.DuctCellCount[d] + 1, kDuctArraySize - 1);
      for (int i = 2; i <= nodes; ++i) momentum[i] = static_cast<float>(momentum[i] * ratio);
    }
  }
  s.MomentumTimeStep = dt;
}

// One duct's sub-step run plainly; false, with the duct as it was, when it
// must be run step by step.
VM_CELL_LOOPS bool StepDuctPlain(DuctMeshes& s, int d, const DuctStepInputs& in,
                                 double& ExhaustPortHeat) {
  const int n = s.DuctCellCount[d];
  if (n < 1 || n > kMaxDuctCells) return false;
  const DuctStepSnapshot before(s, d);
  double portHeat = ExhaustPortHeat;
  PlainDuctSteps plain;
  try {
    StepDuct(s, d, in, portHeat, plain);
  } catch (const ArithmeticFault&) {
    plain.Fault();
  }
  if (plain.Faulted() || !before.WrittenInRange() || !std::isfinite(portHeat)) {
    before.Restore();
    return false;
  }
  ExhaustPortHeat = portHeat;
  return true;
}

}  // namespace

void StepDucts(DuctMeshes& ducts, const DuctStepInputs& inputs, double& ExhaustPortHeat,
               CalcErrorLog& log) {
  ducts.StepDuctsErrorReported = 0;
  RescaleMomentum(ducts, inputs.TimeStep);
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    if (!AlwaysStatementByStatement() && StepDuctPlain(ducts, d, inputs, ExhaustPortHeat)) continue;
    DuctStepRunner runner(ducts, d, inputs.WriteErrorLog, log);
    StepDuct(ducts, d, inputs, ExhaustPortHeat, runner);
  }
}

}  // namespace vm
