#pragma once
// The losses of the intake runner's flow besides its wave: the wall
// friction of a smooth pipe along the whole duct, and the rest of the loss
// the runner's flow coefficient and port factors stand for (its entry,
// bends and steps) lumped at the duct's port end. Spread over the walls as
// a friction up to seventeen times a pipe's, that loss damped the runner's
// standing wave along its whole length, and the runner's length tuned
// nothing; lumped at the port end it costs the flow what it did.
//
// The lumped loss is linearised about the flow the runner carries while
// the valve is open, as a restriction with a through-flow resists the
// waves that cross it: the force is
//   coefficient x Re(U)^-0.25 x rho u U x area,   U = that mean speed,
// which costs a steady flow (u = U) exactly the square law's loss, but
// resists the wave's swings in proportion to the mean flow, not to their
// own size. On the square law the intake wave's swings, up to three times
// the mean flow, were damped as hard as the friction had damped them, and
// the header's tune set the V8's breathing whatever its runners.
#include "sim/models/ducts/duct_state.h"

namespace vm {

// The wall shear of a smooth pipe, Blasius' correlation: Fanning friction
// factor f = 0.079 Re^-0.25 for turbulent flow (Re 4e3 to 1e5, and within
// 5 % of the smooth-pipe law up to 3e5), so
//   tau = f rho u^2 / 2 = 0.0395 Re^-0.25 rho u|u|    (dyn/cm2),
// rho in g/cm3, u in cm/s, Re = rho |u| D / mu on the cell's own diameter
// D (cm) and viscosity mu (g/(cm s)): the duct step's wall friction
// coefficient in the form it uses, tau = coefficient x Re^-0.25 rho u|u|.
inline constexpr float kSmoothPipeFriction = 0.0395f;

// The wall area (cm2) over which a shear of the port cell's form,
//   tau_1 = C Re_1^e rho_1 u_1|u_1|    (e = DuctFrictionExponent),
// acting on node 2 at the port end, loses the flow what the same shear
// C Re_i^e rho u_i|u_i| on the walls of every cell does:
//   W = k x A_2 x sum over nodes j = 2..N + 1 of
//         w_j (Aw_j-1 + Aw_j) / 4 x (g_j-1 + g_j) / A_j,
//   g_i = (u_i / u_1)^(2 + e) x (D_i / D_1)^e,  g_N+1 = 0, Aw_N+1 = 0,
// the node balance of the duct step in steady incompressible flow (u at a
// node = Q / A, u_i the cell's mean of its two nodes), with w_j = 1 but
// 1/2 at the open end; Aw the cell's wall area, A the node area, D the
// cell's diameter, all cm. Two measured factors make k:
// - a duct longer than kLossDiameters of its mean diameter counts that
//   many only: the loss is its entry's, bends' and steps', which a longer
//   straight runner does not add to (the shipped engines' ports and
//   runners are 5.6 to 11 diameters long);
// - kLumpedLossFactor: lumped at the port end on the square law, the loss
//   cost a running engine's pulsing flow about a fifth less than spread
//   over the walls (a factor of 1.25); linearised about the open valve's
//   mean flow, which no longer weighs the flow's peaks by their square,
//   1.3 times less again. With the factor every shipped engine makes its
//   peak power within 1.5 % of what it made on the square law.
inline constexpr double kLossDiameters = 12;
inline constexpr double kLumpedLossFactor = 1.25 * 1.3;
double PortEndLossArea(const DuctMeshes& ducts, int duct);

// Adds a sub-step of length `dt` (s) to the port cell's travel while the
// duct's valve is open.
void NotePortFlow(DuctMeshes& ducts, int duct, double dt);

// At a cycle's start: the port's mean speed while the valve was open in the
// cycle just ended becomes the one the loss is linearised about, and the
// new cycle's sums start empty. A cycle in which the valve never opened
// leaves the speed as it was.
void StartPortFlowCycle(DuctMeshes& ducts, int duct);

// Splits a runner's loss coefficient C (in the wall friction's form, as the
// set-up forms it from the runner's flow coefficient and port factors,
// with the cycle's increments) into a smooth pipe's wall friction and the
// rest, C - 0.0395 and never below 0, lumped at the port end.
void SetRunnerLoss(DuctMeshes& ducts, int duct, double LossCoeff);

}  // namespace vm
