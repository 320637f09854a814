/*
 * Turns the row number of the fuel choice into a kind and a class, and those into gas constants,
 * mixture ratios and heat values. Both public functions classify through the same helper, so they
 * agree on what counts as a diesel. SetFuelProps must classify first because the later steps read
 * the kind and class, and it rejects unusable kinds before the fuel values are filled in.
 */
#include "sim/models/burn/fuel_props.h"

#include "engine/spec_slots.h"
#include "platform/prompter.h"
#include "sim/models/checked_int.h"
#include "sim/models/burn/wiebe_law.h"

namespace vm {

namespace {

constexpr int kLastDieselFuelKind = 10;

// Kind, class, octane and air displacement of one fuel choice row.
void ClassifyFuel(int h, double octane, FuelProps& f) {
  // The octane passed in survives only for choices 0 to 8; the other branches replace it with a
  // fixed figure.
  f.FuelOctaneInUse = octane;
  f.FuelAirDisplacement = 1;
  if (h >= 0 && h <= 8) {  // three base fuels in three classes
    // Each class is a run of three rows, so row 7 is kind 1 (7 % 3) in class 2 (7 / 3).
    f.FuelKind = h % 3;
    f.FuelClass = h / 3;
  } else if (h == 9 || h == 10 || h == 11) {  // propane gas, propane liquid, natural gas
    // Rows 9, 10 and 11 become kinds 4, 5 and 6. No row yields kind 3.
    f.FuelKind = h - 5;
    f.FuelClass = 0;
    f.FuelOctaneInUse = (h == 11) ? 125 : 112;
    if (h != 10) f.FuelAirDisplacement = 0.92;
  } else if (h >= 12) {  // diesels, then the choices not handled
    // Rows 12 to 15 become kinds 7 to 10. Row 16 would become kind 11, past the last diesel, which
    // is how SetFuelProps recognizes it as unusable.
    f.FuelKind = h - 5;
    f.FuelClass = (h == 14) ? 1 : (h == 15) ? 2 : 0;
    f.FuelOctaneInUse = 60 + 10 * f.FuelClass;
  } else {  // nothing chosen
    f.FuelKind = -1;
    f.FuelClass = 0;
    f.FuelOctaneInUse = 60;
  }
}

void SetGasConstants(double vaporMassFraction, FuelProps& f) {
  int k = f.FuelKind;
  double q = f.FuelClass;
  // Computed before the branches because the no-fuel case copies it, which makes the rise 0. A
  // vapor fraction of 0.05 gives 639.6 * 1.046, about 669.
  f.FreshGasConstant = 639.6 * (1 + 0.92 * vaporMassFraction);
  if (k == 0 || k == 2) {
    f.BurnedGasConstant = 678 + 4.75 * q;
  } else if (k == 1) {
    f.BurnedGasConstant = 678 + 38 * (1 + 0.125 * q);
  } else if (k >= 4 && k <= 6) {
    f.BurnedGasConstant = 678;
  } else if (k >= kFirstDieselFuelKind) {
    f.BurnedGasConstant = 670 + 4.75 * q;
  } else {  // no fuel: the products are the charge
    f.BurnedGasConstant = f.FreshGasConstant;
  }
  f.GasConstantRise = f.BurnedGasConstant - f.FreshGasConstant;
}

// The default case takes every kind without a case of its own, so the caller must already have
// turned away kinds that are not fuels. Class scales the first three kinds only: kind 0 in class 2
// gets a fuel-air ratio of 0.08 * 1.24 = 0.0992.
void SetFuelValues(FuelProps& f) {
  double q = f.FuelClass;
  switch (f.FuelKind) {
    case 0:
      f.FuelEnergyFactor = 1 - 0.01 * q;
      f.FuelAirRatio = 0.08 * (1 + 0.12 * q);
      f.FuelConstantD = 1290;
      f.FuelHeatValue = 4.42e11 * (1 - 0.01 * q);
      f.StoichFuelAir = 0.068;
      break;
    case 1:
      f.FuelEnergyFactor = 1 - 0.03 * q;
      f.FuelAirRatio = 0.2 * (1 + 0.12 * q);
      f.FuelConstantD = 1370;
      f.FuelHeatValue = 4.59e11 * (1 - 0.03 * q);
      f.StoichFuelAir = 0.155;
      break;
    case 2:
      f.FuelEnergyFactor = 1 - 0.01 * q;
      f.FuelAirRatio = 0.08 * (1 + 0.12 * q);
      f.FuelConstantD = 1305;
      f.FuelHeatValue = 4.47e11 * (1 - 0.01 * q);
      f.StoichFuelAir = 0.068;
      break;
    case 4:
      f.FuelEnergyFactor = 0.955;
      f.FuelAirRatio = 0.066;
      f.FuelConstantD = 1231.95;
      f.FuelHeatValue = 4.2211e11;
      f.StoichFuelAir = 0.064;  // propane
      break;
    case 5:
      f.FuelEnergyFactor = 0.995;
      f.FuelAirRatio = 0.074;
      f.FuelConstantD = 1283.55;
      f.FuelHeatValue = 4.3979e11;
      f.StoichFuelAir = 0.064;
      break;
    case 6:
      f.FuelEnergyFactor = 0.94;
      f.FuelAirRatio = 0.06;
      f.FuelConstantD = 1212.6;
      f.FuelHeatValue = 4.1548e11;
      f.StoichFuelAir = 0.058;  // methane
      break;
    default: {  // diesels 7..10: the stoichiometric ratio falls with the grade
      // n is the air-fuel ratio the engine is run at, so a larger n lowers both the fuel-air ratio
      // and the heat value. Kind 7 gets 1 / 23, about 0.043; StoichFuelAir is the same for all
      // diesels.
      double n = (f.FuelKind == 7) ? 23 : (f.FuelKind == 8) ? 20 : 15;
      f.FuelEnergyFactor = 1;
      f.FuelAirRatio = 1 / n;
      f.FuelConstantD = 1419;
      f.FuelHeatValue = 4.42e11 * 16.17 / n;
      f.StoichFuelAir = 1 / 14.5;
      break;
    }
  }
}

}  // namespace

bool CompressionIgnition(const EngineData& engine) {
  int16_t h = 0;
  // A choice that does not convert to an integer answers false here, without raising a fault.
  if (ToInt16(engine.Number(slot::FuelType), h) != kNoError) return false;
  FuelProps f;
  ClassifyFuel(h, 0, f);
  // The upper bound matters because unhandled choices are numbered on from the diesels.
  return f.FuelKind >= kFirstDieselFuelKind && f.FuelKind <= kLastDieselFuelKind;
}

FuelProps SetFuelProps(const EngineData& engine, double VaporMassFraction, int& runStatus) {
  runStatus = 0;
  FuelProps f;
  int h = CheckedInt16(engine.Number(slot::FuelType));
  ClassifyFuel(h, engine.Number(slot::FuelOctane), f);
  SetGasConstants(VaporMassFraction, f);
  // A choice beyond the last diesel, or none at all, cannot be run.
  if (f.FuelKind < 0 || f.FuelKind > kLastDieselFuelKind) {
    ShowMessage("A Fuel was specified which the program does not yet handle.");
    runStatus = -1;
    return f;
  }
  SetFuelValues(f);
  return f;
}

}  // namespace vm
