/*
 * Ties a calculator's number to its description file, manual page, result slots and follow-up
 * offer, and answers lookups by number. The table is built on the first call of CalcCatalogue and
 * then kept, so the entry pointers FindCalcEntry hands out stay valid. CalcSideFor goes through
 * the same lookup. IntercoolerSlotOf stands apart from the table, because the intercooler's slot
 * depends on the supercharger component and entry 47 therefore carries none.
 */
#include "calcmenus/calc_catalogue.h"

#include "engine/spec_slots.h"

namespace vm {

namespace {

// Slots of the exhaust column of the valve-train dynamics and of the second
// turbo stage, which follow their first column item by item.
constexpr int kDynamicsExhaust = slot::ExhaustValveTrainType - slot::IntakeValveTrainType;
// Distance from a first-stage slot to its second-stage partner; entries 45 and 46 rely on the
// turbo slots keeping this spacing.
constexpr int kTurboStage2 = 6;

// An exhaust slot left at -1 repeats the intake slot, so a spec with a single slot has the same
// target on both sides: entry 9 gets CarbCfmRating twice. Entry 47 passes -1 for both and keeps
// {-1, -1}.
CalcCatalogueEntry Entry(int number, const char* file, const char* reference, int intake,
                         int exhaust = -1, CalcWrite write = CalcWrite::Output,
                         CalcFollowUp followUp = CalcFollowUp::None) {
  CalcCatalogueEntry e;
  e.number = number;
  e.file = file;
  e.reference = reference;
  e.slots = {intake, exhaust < 0 ? intake : exhaust};
  e.write = write;
  e.followUp = followUp;
  return e;
}

// The number identifies a calculator, not the file name: 3, 7 and 14 share RDIA but write
// different slots. Numbers must stay unique, because the lookup stops at the first match.
std::vector<CalcCatalogueEntry> BuildCatalogue() {
  using W = CalcWrite;
  using F = CalcFollowUp;
  std::vector<CalcCatalogueEntry> c = {
      Entry(1, "BRNGCOEF", "98", slot::BearingSize, -1, W::OutputCalculated),
      Entry(2, "INERTIA", "99", slot::RotatingInertia, -1, W::OutputCalculated),
      Entry(3, "RDIA", "100", slot::IntakePortDiameter, slot::ExhaustPortDiameter, W::Output,
            F::PortLength),
      Entry(4, "VLVCOEF", "102", slot::IntakeFlowCoef, slot::ExhaustFlowCoef),
      Entry(5, "ANTIRV", "103", slot::IntakeAntiReversion, slot::ExhaustAntiReversion),
      Entry(6, "COMPRT", "104", slot::CompressionRatio),
      Entry(7, "RDIA", "100", slot::IntakeRunnerDiameter, -1, W::Output, F::RunnerLength),
      Entry(8, "RUNCOEF", "105", slot::IntakeRunnerFlowCoef),
      Entry(9, "CRBCFM", "109", slot::CarbCfmRating),
      Entry(10, "AIRCLR", "111", slot::AirCleanerCfm),
      Entry(11, "VENTCD", "115", slot::VenturiDischargeCoef),
      Entry(12, "PLENVOL", "113", slot::PlenumVolume),
      Entry(14, "RDIA", "100", slot::HeaderPrimaryDiameter),
      Entry(15, "RUNCOEF", "105", slot::ExhaustRunnerFlowCoef),
      Entry(16, "EXHCFM", "116", slot::ExhaustSystemCfm),
      Entry(17, "COLDIA", "116", slot::CollectorDiameter),
      Entry(22, "CRBFLW", "111", slot::CarbCfmRating),
      Entry(24, "TAPER", "107", slot::IntakeRunnerTaper, slot::CollectorTaper, W::Output,
            F::TaperDiameter),
      Entry(29, "SECAREA", "114", slot::CarbArea),
      Entry(30, "VLVMSS", "117", slot::IntakeValveMass, slot::IntakeValveMass + kDynamicsExhaust),
      Entry(31, "RASTFN", "118", slot::IntakeRockerStiffness,
            slot::IntakeRockerStiffness + kDynamicsExhaust),
      Entry(32, "LFTMSS", "119", slot::IntakeLifterMass, slot::IntakeLifterMass + kDynamicsExhaust),
      Entry(34, "SPRGRT", "119", slot::IntakeSpringRate, slot::IntakeSpringRate + kDynamicsExhaust,
            W::SpringPair),
      Entry(35, "VlvAngle", "119", slot::ValveAnglesMarker, -1, W::ValveAngles),
      Entry(40, "BLTRTO", "120", slot::RootsBeltRatio),
      Entry(41, "BLTRTO", "120", slot::CentBeltRatio),
      Entry(42, "AirMeter", "120", slot::AirMeterCfm),
      Entry(43, "Restrictor", "120", slot::RestrictorCfm),
      Entry(45, "CMPCFM", "121", slot::TurboIslandCfm, slot::TurboIslandCfm + kTurboStage2),
      Entry(46, "TURDIA", "121", slot::TurboNozzleDiameter,
            slot::TurboNozzleDiameter + kTurboStage2),
      // The intercooler shares the supercharger pages of 45 and 46.
      Entry(47, "Intrcolr", "121", -1, -1, W::ByComponent),
      Entry(50, "DEWPNT", "123", slot::DewPoint),
      Entry(61, "BORE", "93", slot::Bore, -1, W::Output, F::StrokeAndCylinders),
      Entry(62, "STROKE", "93", slot::Stroke, -1, W::Output, F::BoreAndCylinders),
  };
  // Calculators 8 and 15 share the file RUNCOEF and have one slot each, so neither file nor slots
  // tell the sides apart; the side is fixed here.
  for (CalcCatalogueEntry& e : c) {
    if (e.number == 8) e.side = 0;
    if (e.number == 15) e.side = 1;
  }
  return c;
}

}  // namespace

const std::vector<CalcCatalogueEntry>& CalcCatalogue() {
  static const std::vector<CalcCatalogueEntry> catalogue = BuildCatalogue();
  return catalogue;
}

const CalcCatalogueEntry* FindCalcEntry(int number) {
  for (const CalcCatalogueEntry& e : CalcCatalogue()) {
    if (e.number == number) return &e;
  }
  return nullptr;
}

int CalcSideFor(int number, int openerSide) {
  const CalcCatalogueEntry* e = FindCalcEntry(number);
  // Tests whether a side is set, not its value, so that intake, which is 0, still overrides the
  // opener: CalcSideFor(8, 1) gives 0, while CalcSideFor(9, 1) gives 1.
  return e && e->side ? *e->side : openerSide;
}

int IntercoolerSlotOf(int component) {
  switch (component) {
    case 9:
      return slot::RootsIntercoolerCfm;
    case 10:
      return slot::CentIntercoolerCfm;
    case 11:
      return slot::TurboIntercoolerCfm;
    default:
      return -1;
  }
}

}  // namespace vm
