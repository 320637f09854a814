#pragma once
// How a carburettor meters fuel: the venturi's flow capacity, the metering
// signal its air flow raises, and the fuel the jets pass for a signal.
// Pressures psi, temperatures degrees Rankine, flows lb/s, areas in2.
namespace vm {

// The air flow the venturis pass when choked, with `EffectiveArea` the
// venturi area in use times its flow coefficient and the air ahead of them
// at `Pressure` and `Temp`: the carburettor's reference flow.
double ChokedVenturiFlow(double EffectiveArea, double Pressure, double Temp);

// The metering signal at a flow `Ratio` of the reference flow, for air
// entering at `InletPressure`. `LowFlowOnly` keeps to the subsonic formula
// at every ratio.
double MeteringSignal(double Ratio, double InletPressure, bool LowFlowOnly);

// The fuel the jets (total area `JetArea`) pass at `Signal`: none below the
// idle head, the main circuit above it, and above the main head the power
// circuit scaled by `PowerFactor`. `NoFlow` is what passes below the idle
// head.
double JetFuelFlow(double Signal, double JetArea, double PowerFactor, double NoFlow);

}  // namespace vm
