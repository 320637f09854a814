#pragma once
// What the valve set-up of a run hands to the crank-angle simulation: for
// each valve the lift at every crank step of its event, the effective flow
// area of the same steps, where in the 720-degree cycle the event lies, and
// the few sizes the driver, the valve-train dynamics and the reports read.
#include <array>
#include <cstdint>

namespace vm {

// Last entry of a valve-lift table and of a flow-area table.
inline constexpr int kLiftTableLast = 362;
inline constexpr int kFlowAreaTableLast = 400;

using LiftTable = std::array<float, kLiftTableLast + 1>;
using FlowAreaTable = std::array<float, kFlowAreaTableLast + 1>;

struct ValveTables {
  // Valve lift (in) per crank step; entry 1 is the first step at or after
  // the side's open angle.
  LiftTable ExhaustLiftTable{};
  LiftTable IntakeLiftTable{};
  // Effective flow area (in2) of the same entries.
  FlowAreaTable ExhaustFlowAreaTable{};
  FlowAreaTable IntakeFlowAreaTable{};

  // Crank angles (0..720 from the firing TDC) between which the driver walks
  // each table, one entry per crank step.
  int16_t ExhaustOpenAngle = 0;
  int16_t ExhaustCloseAngle = 0;
  int16_t IntakeOpenAngle = 0;
  int16_t IntakeCloseAngle = 0;
  // Crank-degree span of the intake table.
  int16_t IntakeOpenDuration = 0;

  // Valves per cylinder x the area of one valve head (in2).
  double ExhaustValveTotalArea = 0;
  double IntakeValveTotalArea = 0;
  // Largest entry of each flow-area table.
  double ExhaustMaxFlowArea = 0;
  double IntakeMaxFlowArea = 0;
  // The lobe (tappet) lift the tables were built from: the spec, or the
  // measured lift of a cam file.
  double ExhaustLobeLiftInUse = 0;
  double IntakeLobeLiftInUse = 0;
  // Flow coefficient of the exhaust valve at a lift of a quarter of its
  // diameter.
  double ExhaustQuarterLiftFlowCoef = 0;
  // Durations at 0.200 in tappet lift of generated lobes (0 below 0.201 in
  // of lobe lift), for the cam editor.
  double IntakeDurationAt200 = 0;
  double ExhaustDurationAt200 = 0;
};

}  // namespace vm
