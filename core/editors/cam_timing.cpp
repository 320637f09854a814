/*
 * Reads the numbers out of the editor's box texts, does the cam geometry on them and writes
 * rounded texts back into the same array. The boxes are the only state, so a later call works from
 * the rounded texts an earlier one left. Conversion, derivation and a typed advance share one
 * relation: the separation is the mean of the two centerlines, and the advance is that mean less
 * the intake centerline.
 */
#include "editors/cam_timing.h"

#include <cctype>
#include <cmath>

#include "editors/spec_values.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm {

namespace {

// The index is not checked, so `item` must stay within 0 .. 27; the timing reference (28) and
// dynamics (29) have no box here.
double Num(const CamBoxes& boxes, int item) {
  return LeadingNumber(boxes[static_cast<std::size_t>(item)]);
}
void Put(CamBoxes& boxes, int item, std::string text) {
  boxes[static_cast<std::size_t>(item)] = std::move(text);
}

std::string GrossValveLift(double rocker, double lobeLift) {
  return PlainThreeDecimals(rocker == 0 ? 0 : rocker * lobeLift);
}

std::string Upper(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string MaskedText(double value, const char* mask) {
  std::string text = FormatMask(value, mask);
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string PlainOneDecimal(double value) {
  return PlainText(LeadingNumber(FormatMask(value, "####.0")));
}

std::string PlainThreeDecimals(double value) {
  return PlainText(LeadingNumber(FormatMask(value, "#.000")));
}

void ConvertCamTiming(CamBoxes& boxes, bool fromEvents) {
  using namespace cam_item;
  double centerline[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    // The offset is 0 for the intake and 13 for the exhaust, so one body serves both lobes and
    // only the `side` tests differ.
    const int b = side * Exhaust;
    const double rocker = Num(boxes, b + RockerRatio);
    const double lobeLift = Num(boxes, b + LobeLift);
    if (fromEvents) {
      const double open = Num(boxes, b + OpenPoint);
      const double close = Num(boxes, b + ClosePoint);
      // The 180 is the crank travel between the dead centers. An intake opening at 40 and closing
      // at 80 lasts 300, with its centerline at 150 - 40 = 110.
      const double duration = open + close + 180;
      // Intake events are taken from TDC, exhaust events from BDC.
      centerline[side] = duration / 2 - (side == 0 ? open : close);
      Put(boxes, b + Duration, PlainOneDecimal(duration));
      Put(boxes, b + Centerline, PlainOneDecimal(centerline[side]));
      Put(boxes, b + ValveLift, PlainThreeDecimals(rocker * lobeLift));
    } else {
      const double duration = Num(boxes, b + Duration);
      centerline[side] = Num(boxes, b + Centerline);
      // The inverse of the branch above: duration 300 and centerline 110 give 40 near TDC and 80
      // near BDC. The intake opens near TDC and closes near BDC, the exhaust the other way round,
      // hence the swapped choices below.
      const double nearTdc = duration / 2 - centerline[side];
      const double nearBdc = duration / 2 + centerline[side] - 180;
      Put(boxes, b + OpenPoint, PlainOneDecimal(side == 0 ? nearTdc : nearBdc));
      Put(boxes, b + ClosePoint, PlainOneDecimal(side == 0 ? nearBdc : nearTdc));
      Put(boxes, b + ValveLift, GrossValveLift(rocker, lobeLift));
    }
  }
  // Uses the centerlines kept as numbers, not the rounded box texts. Intake 106 and exhaust 110
  // give separation 108 and an advance of 2.
  Put(boxes, Separation, MaskedText((centerline[1] + centerline[0]) / 2, "####.0"));
  const double advance = (centerline[1] - centerline[0]) / 2;
  if (advance == 0) {
    Put(boxes, Advance, "0 Straight Up");
  } else if (advance < 0) {
    Put(boxes, Advance, MaskedText(-advance, "###.0") + " Retard");
  } else {
    Put(boxes, Advance, MaskedText(advance, "###.0") + " Advance");
  }
}

void DeriveCamAdvance(CamBoxes& boxes) {
  using namespace cam_item;
  const double intake = Num(boxes, Centerline);
  const double advance = (intake + Num(boxes, Exhaust + Centerline)) * 0.5 - intake;
  // A zero advance is written as the conversion writes it, so that opening
  // the editor does not make the cam look changed.
  if (advance == 0) {
    Put(boxes, Advance, "0 Straight Up");
    return;
  }
  Put(boxes, Advance,
      MaskedText(std::fabs(advance), "##.0") + (advance > 0 ? " Advance" : " Retard"));
}

double CamAdvanceDegrees(const std::string& text) {
  // The word turns the sign of the number, so "4 Retard" is -4 and "-4 Retard" is 4.
  const double v = LeadingNumber(text);
  return Upper(text).find("RET") != std::string::npos ? -v : v;
}

namespace {

// The number of an advance text, before the word the editor writes after
// it ("4.0 Retard", "0 Straight Up"): none when the rest is not one number,
// so that "4,5 Advance" on a point desktop is not taken as 4.
std::optional<double> AdvanceNumber(const std::string& typed, bool decimalComma) {
  std::string number = TrimBlanks(typed);
  for (const char* word : {"STRAIGHT UP", "ADVANCE", "RETARD"}) {
    const std::string upper = Upper(number);
    const std::size_t at = upper.rfind(word);
    // The word must end the text, and at most one is cut. Upper-casing keeps the length, so the
    // position found also fits `number`.
    if (at != std::string::npos && at + std::string(word).size() == upper.size()) {
      number = number.substr(0, at);
      break;
    }
  }
  return TypedNumber(number, decimalComma);
}

}  // namespace

std::optional<Message> ApplyCamAdvance(CamBoxes& boxes, bool decimalComma) {
  using namespace cam_item;
  const std::string typed = boxes[Advance];
  const std::optional<double> number = AdvanceNumber(typed, decimalComma);
  // The advice after a comma-typed number names only an advance taken.
  constexpr float kMostAdvance = 10;
  if (!number)
    return NotANumberWarning("Cam Advance", TrimBlanks(typed), decimalComma,
                             SpecLimits{kMostAdvance, -kMostAdvance, false});
  double v = *number;
  if (std::fabs(v) > kMostAdvance) {
    Message refusal;
    refusal.text = "You must enter a value between -10 and 10 for Cam Advance.";
    return refusal;
  }
  const double separation = (Num(boxes, Centerline) + Num(boxes, Exhaust + Centerline)) * 0.5;
  const std::string r = MaskedText(std::fabs(v), "###.0");
  std::string text;
  // The text is chosen from the sign as typed, before `v` is turned round. "-4 Retard" becomes
  // "4.0 Advance" with `v` at 4, since the two negatives cancel.
  if (v == 0) {
    text = "0 Straight Up";
  } else if (Upper(typed).find("RET") != std::string::npos) {
    text = r + (v >= 0 ? " Retard" : " Advance");
    v = -v;
  } else {
    text = r + (v >= 0 ? " Advance" : " Retard");
  }
  // With centerlines 106 and 110 and "4" typed, the separation is 108, so the intake goes to 104
  // and the exhaust to 216 - 104 = 112.
  const double intake = separation - v;
  Put(boxes, Centerline, PlainOneDecimal(intake));
  Put(boxes, Exhaust + Centerline, PlainOneDecimal(2 * separation - intake));
  Put(boxes, Advance, text);
  return std::nullopt;
}

CamTimingCaptions TimingCaptions(int referenceIndex, bool millimetres) {
  std::string ref;
  // Any index other than 0 or 1, including -1, takes the seat wording; the duration caption below
  // recognizes it by comparing this text, trailing blank included.
  if (referenceIndex == 0) {
    ref = millimetres ? "1.25 mm" : ".050 \"";
  } else if (referenceIndex == 1) {
    ref = millimetres ? "1 mm" : ".040 \"";
  } else {
    ref = "seat ";
  }
  CamTimingCaptions captions;
  captions.open = "Open @ " + ref + ", BTDC";
  captions.close = "Close @ " + ref + ", ABDC";
  captions.duration = ref == "seat " ? "Advertised Duration" : "Duration @ " + ref;
  return captions;
}

std::string LobeLiftForValveLift(const std::string& valveLift, const std::string& rockerRatio) {
  double r = LeadingNumber(rockerRatio);
  // Keeps the division below defined for a blank or zero ratio. A valve lift of 0.6 over a ratio
  // of 1.5 gives 0.4.
  if (r <= 0) r = 1;
  return MaskedText(LeadingNumber(valveLift) / r, "##.####");
}

}  // namespace vm
