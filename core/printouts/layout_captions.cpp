/*
 * Turns one side's dimensions into caption texts, stored in the drawing under separate entries for
 * intake and exhaust, so both sides can be written into the same drawing. Valves, ports, runners
 * and taper are handled for either side; sections and collector follow for the exhaust alone. An
 * entry that doesn't apply is left as it was.
 */
#include "printouts/layout_captions.h"

#include <string>

#include "platform/number_forms.h"

namespace vm {
namespace {

const std::string kInch = "\"";

// A value as the captions write it: a blank (or the minus sign) before it,
// at most seven significant digits.
std::string Num(double value) { return SignedText(value, 7); }

// " 2 " before the things counted, nothing for one of them.
std::string CountPart(int count) { return count == 1 ? "" : Num(count) + " "; }
std::string Plural(int count) { return count == 1 ? "" : "s"; }

// The number brings its own leading blank, hence "x" without one: 1.5 and 4 give 1.5" dia x 4"
// long. A plural ending is added by the caller.
std::string DiaLong(double diameter, double length, const char* what) {
  return Num(diameter) + kInch + " dia x" + Num(length) + kInch + " long " + what;
}

}  // namespace

void WriteLayoutCaptions(const LayoutSideSpecs& side, LayoutDrawing& drawing) {
  if (side.ports == 0) return;
  auto& captions = drawing.captions;
  const bool exhaust = side.exhaust;
  const int ports = side.ports;
  captions[exhaust ? kExhaustValvesCaption : kIntakeValvesCaption] =
      CountPart(side.valves) + Num(side.valveDiameter) + kInch + " valve" + Plural(side.valves);
  captions[exhaust ? kExhaustPortsCaption : kIntakePortsCaption] =
      CountPart(ports) + DiaLong(side.portDiameter, side.portLength, "port") + Plural(ports);
  captions[exhaust ? kExhaustRunnersCaption : kIntakeRunnersCaption] =
      DiaLong(side.runnerDiameter, side.runnerLength, "runner") + Plural(ports);
  // The taper is the full angle between the walls, so its tangent is applied once: diameter 1.5,
  // length 10 and tangent 0.1 end at 2.5.
  if (side.taper != 0) {
    const double end = side.runnerDiameter + side.runnerLength * LayoutTan(side.taper);
    captions[exhaust ? kExhaustTaperOrSectionCaption : kIntakeTaperCaption] =
        Num(side.taper) + " deg Taper, " + FormatMask(end, "##.##") + kInch +
        (exhaust ? " dia exit" : " dia entrance");
  }
  if (!exhaust) return;

  // Shares its entry with the exhaust's taper caption and replaces it, so this must run after the
  // taper step.
  if (side.furtherSections >= 1) {
    captions[kExhaustTaperOrSectionCaption] =
        DiaLong(side.section2Diameter, side.section2Length, "step");
  }
  if (side.furtherSections == 2) {
    captions[kThirdSectionCaption] = DiaLong(side.section3Diameter, side.section3Length, "step");
  }
  const double h = side.collectorHalfAngle;
  if (side.collector) {
    captions[kCollectorCaption] =
        DiaLong(side.collectorDiameter, side.collectorLength, "collector");
    // Here the angle is per wall, so the tangent counts twice and the caption shows 2 * h:
    // diameter 3, length 10 and tangent 0.1 end at 5.
    if (h != 0) {
      const double exit = side.collectorDiameter + side.collectorLength * 2 * LayoutTan(h);
      captions[kCollectorTaperCaption] = FormatMask(2 * h, "##0.00") + " deg Taper, " +
                                         FormatMask(exit, "##.##") + kInch + " dia exit";
    } else {
      drawing.collectorTaperCaptionTop = kRaisedCollectorTaperCaptionTop;
    }
  }
  // Without a tapered collector's caption below it, a tapered first
  // section's caption moves up into the room.
  if (side.taper != 0 && h == 0) drawing.sectionCaptionTop = kRaisedSectionCaptionTop;
}

}  // namespace vm
