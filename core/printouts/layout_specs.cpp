/*
 * Copies one side's dimensions out of the spec slots into a flat struct and derives the scale the
 * drawing needs from it. ReadLayoutSide fills the head values both sides share, then passes the
 * same struct to the intake reader, or to the header reader and after it the collector reader.
 * That order matters, because a simple collector takes its diameter from what ReadHeader stored.
 * Lengths of absent parts stay 0, so LayoutScaleFactor can add them all up without asking which
 * exist.
 */
#include "printouts/layout_specs.h"

#include <cmath>
#include <cstdint>

#include "engine/spec_slots.h"
#include "engine/valve_counts.h"

namespace vm {
namespace {

// The side's valves/ports choice as a whole number; -1 (no choice) when the
// text is no whole number in range.
int ChoiceCode(const EngineData& engine, int slot) {
  int16_t code = -1;
  ToInt16(engine.Number(slot), code);
  return code;
}

void ReadIntakeRunner(const EngineData& engine, LayoutSideSpecs& side) {
  side.runnerDiameter = engine.Number(slot::IntakeRunnerDiameter);
  side.runnerLength = engine.Number(slot::IntakeRunnerLength);
  const double design = engine.Number(slot::IntakeRunnerDesign);
  if (design == 1) {
    side.runnerShape = RunnerShape::kTapered;
    side.taper = engine.Number(slot::IntakeRunnerTaper);
  } else {
    if (design == 2) side.runnerShape = RunnerShape::kEntryTransition;
    // A straight runner gets this length too, so runnerShape, not a nonzero length, tells whether
    // there is a transition.
    side.transitionLength = 0.2 * side.runnerLength;
  }
}

void ReadHeader(const EngineData& engine, LayoutSideSpecs& side) {
  side.runnerDiameter = engine.Number(slot::HeaderPrimaryDiameter);
  side.runnerLength = engine.Number(slot::HeaderPrimaryLength);
  const double design = engine.Number(slot::ExhaustDesign);
  side.furtherSections = design == 3 ? 2 : design > 1 ? 1 : 0;
  // Design 1 has no second section, but its exit diameter sits in the same slot and the taper
  // below needs it.
  if (side.furtherSections >= 1 || design == 1) {
    side.section2Diameter = engine.Number(slot::HeaderSection2Diameter);
  }
  if (side.furtherSections >= 1) side.section2Length = engine.Number(slot::HeaderSection2Length);
  if (side.furtherSections == 2) {
    side.section3Diameter = engine.Number(slot::HeaderSection3Diameter);
    side.section3Length = engine.Number(slot::HeaderSection3Length);
  }
  // A tapered first section's angle comes from its growth over its length,
  // to hundredths of a degree; without a length there is no taper to form.
  if (design == 1 && side.runnerLength > 0) {
    // Growing from 1.5 to 2 over a length of 10 gives 0.05, whose arctangent comes to 2.8629
    // degrees and is kept as 2.86.
    const double growth = (side.section2Diameter - side.runnerDiameter) / side.runnerLength;
    side.taper = std::floor(std::atan(growth) / kLayoutRadiansPerDegree * 100 + 0.5) * 0.01;
  }
}

void ReadCollector(const EngineData& engine, LayoutSideSpecs& side) {
  const double model = engine.Number(slot::CollectorModel);
  if (model == 0) return;
  side.collector = true;
  side.collectorLength = engine.Number(slot::CollectorLength);
  side.collectorDiameter = engine.Number(slot::CollectorDiameter);
  side.collectorHalfAngle = engine.Number(slot::CollectorTaper) / 2;
  if (model == 1) {  // a simple collector: twice the pipe that feeds it, no taper
    side.collectorDiameter =
        2 * (side.furtherSections == 1 ? side.section2Diameter : side.runnerDiameter);
    side.collectorHalfAngle = 0;
  }
}

}  // namespace

double LayoutTan(double degrees) { return std::tan(degrees * kLayoutRadiansPerDegree); }

LayoutSideSpecs ReadLayoutSide(const EngineData& engine, bool exhaust) {
  LayoutSideSpecs side;
  side.exhaust = exhaust;
  side.bore = engine.Number(slot::Bore);
  // This slot also anchors the offsets below, so the diameters and the port length must stay in
  // the three slots right after it, on both sides.
  const int first = exhaust ? slot::ExhaustValvesPorts : slot::IntakeValvesPorts;
  GetValveCounts(ChoiceCode(engine, first), side.valves, side.ports);
  // The four head items of a side follow its valves/ports choice.
  side.valveDiameter = engine.Number(first + 1);
  side.portDiameter = engine.Number(first + 2);
  side.portLength = engine.Number(first + 3);
  if (exhaust) {
    ReadHeader(engine, side);
    ReadCollector(engine, side);
  } else {
    ReadIntakeRunner(engine, side);
  }
  return side;
}

double LayoutScaleFactor(const LayoutSideSpecs& side) {
  const double total = side.bore + side.portLength + side.runnerLength + side.section2Length +
                       side.section3Length + side.collectorLength;
  double s = total > 18 ? total / 18 : 1;
  // Each port takes the runner's diameter, a gap of 0.3 valve diameters and the width its taper
  // adds along the runner.
  double width = side.ports * (side.runnerDiameter + 0.3 * side.valveDiameter +
                               side.runnerLength * LayoutTan(side.taper));
  if (width < side.bore) width = side.bore;
  // The larger demand wins: a total of 27 asks for 1.5 and a width of 12 for 2, so s becomes 2.
  if (width / 6 > s) s = width / 6;
  return s;
}

}  // namespace vm
