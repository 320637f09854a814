/*
 * Reduces a port, runner or pipe section to the diameter of a circle of equal area.
 * PrefillPortDiameter adapts the shared form to one of three calculators and saves the note text
 * that ComputePortDiameter later builds on. ComputePortDiameter enables the rows of the chosen
 * method, finds an area or an inside diameter from them and formats it, leaving the result blank
 * where there is none.
 */
#include "calcmenus/port_diameter.h"

#include <cmath>
#include <initializer_list>
#include <optional>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"

namespace vm {
namespace {

constexpr int kMethodRow = 1;
constexpr int kCornerRow = 6;
constexpr int kLastRow = 9;

enum Method { kByVolume = 0, kByDimensions = 1, kByArea = 2 };

// The method list's label gives room to its list.
constexpr int kMethodLabelNarrow = 500;  // twips
constexpr int kMethodListRaise = 50;     // twips
// Rows below the corner shape's list, so it does not cover them.
constexpr int kLowerRowsDrop = 60;  // twips

// Enables the method's own rows among rows 2..9 and disables the others.
void EnableOnly(CalcForm& form, std::initializer_list<int> rows) {
  for (int k = 2; k <= kLastRow; ++k) form.EnableRow(k, false);
  for (int k : rows) form.EnableRow(k, true);
}

// The diameter of a circle of `area`; nothing for a negative area.
std::optional<double> CircleDiameter(double area) {
  if (area < 0) return std::nullopt;
  return 2 * std::sqrt(area / 3.1416);
}

// A missing diameter is blank. Zero is blank too unless the caller asks for it; only the volume
// method does, so a missing length shows there as a zero diameter.
std::string DiameterText(std::optional<double> diameter, bool zeroShown) {
  if (!diameter || (*diameter == 0 && !zeroShown)) return "";
  return FormatMask(*diameter, "##.00");
}

}  // namespace

void PrefillPortDiameter(EstimateContext& context) {
  CalcForm& form = context.form;
  const int number = form.CalcMenuNumber;
  const std::string prefix = number == kPortDiameterCalculator ? "Port " : "Runner ";
  // The prefix is added to the labels already on the form, so this must run once per form.
  for (int k = 2; k <= kLastRow; ++k) form.Row(k).label = prefix + form.Row(k).label;
  // The untouched note is kept because ComputePortDiameter replaces noteText as the method
  // changes.
  if (number != kPortDiameterCalculator) form.SavedNoteText = form.noteText;
  form.caption += " - " + form.SideWord;
  CalcRow& method = form.Row(kMethodRow);
  // The list grows by what the label loses and moves left by the same amount, so its right edge
  // stays where it was.
  method.labelWidth -= kMethodLabelNarrow;
  method.listWidth += kMethodLabelNarrow;
  method.listLeft -= kMethodLabelNarrow;
  method.listRaise = kMethodListRaise;
  for (int k = 7; k <= kLastRow; ++k) form.Row(k).top += kLowerRowsDrop;
  const EngineData& engine = context.engine;
  if (number == kPortDiameterCalculator) {
    form.Row(2).text =
        engine.SpecStore[form.CalcMenuSide == 1 ? slot::ExhaustPortLength : slot::IntakePortLength];
  } else if (number == kRunnerDiameterCalculator) {
    form.Row(2).text = engine.SpecStore[slot::IntakeRunnerLength];
  } else {
    form.noteText =
        "For exhaust headers, it is usually easier and more accurate to simply estimate the "
        "average inside diameter by subtracting .1'' from the tubing O.D.";
  }
}

void ComputePortDiameter(EstimateContext& context) {
  CalcForm& form = context.form;
  const int number = form.CalcMenuNumber;
  const PortArea area = RoundedPortArea(form.RowValue(4), form.RowValue(5));
  const double length = form.RowValue(2);
  // Turns cubic centimetres into cubic millimetres or cubic inches to match the length's unit. In
  // inches, 200 cc over a length of 5 gives 12.20 / 5 = 2.44 square inches, a diameter of 1.76.
  const double volume =
      context.units.LengthToInches != 1 ? form.RowValue(3) * 1000 : form.RowValue(3) / 16.39;
  const double volumeArea = length > 0 ? volume / length : 0;
  switch (form.RowChoice(kMethodRow)) {
    case -1:
      EnableOnly(form, {});
      form.SetOutput(0, "");
      if (number != kHeaderDiameterCalculator) form.noteEnabled = false;
      return;
    case kByVolume:
      EnableOnly(form, {2, 3});
      form.SetOutput(0, DiameterText(CircleDiameter(volumeArea), true));
      if (number == kRunnerDiameterCalculator) {
        // Built from the saved note each time, so repeated computations do not pile up the
        // warning.
        form.noteText =
            "Important!  Only use Runner CCs if this intake runner has very little taper.  "
            "Otherwise select No, for 'Know Runner CCs'.\r\r" +
            form.SavedNoteText;
      }
      form.noteEnabled = true;
      return;
    case kByDimensions: {
      EnableOnly(form, {4, 5, 6});
      // With no corner shape chosen the diameter stays 0, which is shown as blank.
      std::optional<double> diameter = 0.0;
      switch (form.RowChoice(kCornerRow)) {
        case -1:
          break;
        case 0:
          diameter = CircleDiameter(area.rectangle);
          break;
        case 1:
          diameter = CircleDiameter((area.rectangle + area.roundedEnds) / 2);
          break;
        default:
          diameter = CircleDiameter(area.roundedEnds);
      }
      form.SetOutput(0, DiameterText(diameter, false));
      if (number == kRunnerDiameterCalculator) {
        form.noteText =
            "Use dimensions and shape for this intake runner at the end by the head.  Then use "
            "the Taper Clc button to estimate Taper degrees.";
        form.noteEnabled = true;
      } else if (number == kPortDiameterCalculator) {
        form.noteEnabled = false;
      }
      return;
    }
    // This method and the tube method below leave the note as the previous choice set it.
    case kByArea:
      EnableOnly(form, {7});
      form.SetOutput(0, DiameterText(CircleDiameter(form.RowValue(7)), false));
      return;
    default: {
      EnableOnly(form, {8, 9});
      // A wall thicker than half the tube leaves no bore: no result.
      const double inside = form.RowValue(8) - 2 * form.RowValue(9);
      form.SetOutput(0, DiameterText(inside > 0 ? inside : 0, false));
    }
  }
}

}  // namespace vm
