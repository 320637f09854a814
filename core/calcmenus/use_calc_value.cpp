/*
 * Copies a finished calculation into the engine's spec store, once it has passed the checks.
 * UseCalcValue turns away an empty result, asks about one outside the normal limits, and then
 * looks the calculator up in the catalogue, whose entry says how the result is written and which
 * follow-up runs. The follow-ups compare a second value from the form with the stored spec and ask
 * before replacing it. The main write comes first, then the follow-ups, and last the engine's
 * changed flag.
 */
#include "calcmenus/use_calc_value.h"

#include <cmath>

#include "calcmenus/calc_catalogue.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"

namespace vm {

namespace {

// An index into ChangedFlags, where element 0 stands for the engine as a whole.
constexpr int kHeadComponent = 2;
constexpr int kValveAngleRows = 8;

bool AskYesNo(Prompter& prompter, const std::string& title, const std::string& text) {
  Message question;
  question.title = title;
  question.text = text;
  question.buttons = Buttons::YesNo;
  question.defaultButton = 2;
  // Any answer other than Yes counts as a refusal, so the callers replace a spec only on an
  // explicit Yes.
  return prompter.Show(question) == Answer::Yes;
}

// Offers row `k`'s text for `slotIndex` when its value differs from the
// slot's; `unit` follows both texts in the question.
void OfferRow(const CalcForm& form, EngineData& engine, Prompter& prompter, int k, int slotIndex,
              const std::string& title, const std::string& what, const std::string& unit = "") {
  const std::string& row = form.Row(k).text;
  std::string& current = engine.SpecStore[static_cast<std::size_t>(slotIndex)];
  // The numbers are compared, not the texts: a row of "3.50" against a stored "3.5" raises no
  // question and leaves the stored text as it is.
  if (LeadingNumber(row) == LeadingNumber(current)) return;
  if (AskYesNo(prompter, title,
               "Do you want to change the " + what + " (currently set to " + current + unit +
                   ") to the new value you entered here of " + row + unit + " ?")) {
    current = row;
  }
}

void OfferTaperDiameter(const CalcForm& form, EngineData& engine, Prompter& prompter) {
  const double implied = form.TaperImpliedDiameter;
  // Without an implied diameter there is nothing to compare or offer.
  if (implied == 0) return;
  const bool exhaust = form.CalcMenuSide == 1;
  const int slotIndex = exhaust ? slot::CollectorDiameter : slot::IntakeRunnerDiameter;
  std::string& current = engine.SpecStore[static_cast<std::size_t>(slotIndex)];
  // The question comes only when the stored diameter is more than 1 percent off the implied one.
  // With 1.75 implied, a stored 1.74 gives 0.006 and is left alone, while 1.70 gives 0.029 and is
  // asked about. A stored 0 gives 1, so it is asked about too. The division relies on the zero
  // test above.
  if (std::fabs(1 - LeadingNumber(current) / implied) <= 0.01) return;
  const std::string d = FormatMask(implied, "####.##");
  const std::string text =
      exhaust ? "Your entries for Collector Inlet show a Diameter of approximately " + d +
                    ".  Do you want to change the Collector Diameter (currently set to " + current +
                    ") to the new value you entered here of " + d + " ?"
              : "Your entries for Runner Diameter at Head show a Diameter of approximately " + d +
                    ".  Do you want to change the Runner Dia @ Head (currently set to " + current +
                    ") to the new value you entered here of " + d + " ?";
  if (AskYesNo(prompter,
               exhaust ? "Change Collector Diameter Also?" : "Change Runner Diameter Also?",
               text)) {
    // The slot takes the rounded text that the question showed, not the full value.
    current = d;
  }
}

void RunFollowUp(const CalcCatalogueEntry& entry, const CalcForm& form, EngineData& engine,
                 Prompter& prompter) {
  const bool exhaust = form.CalcMenuSide == 1;
  switch (entry.followUp) {
    case CalcFollowUp::PortLength:
      // Row 2 is offered only while it is enabled; the stroke and bore cases below offer their
      // rows without this test.
      if (form.Row(2).enabled) {
        OfferRow(form, engine, prompter, 2,
                 exhaust ? slot::ExhaustPortLength : slot::IntakePortLength,
                 "Change Port Length Also?", "Port Length");
      }
      break;
    case CalcFollowUp::RunnerLength:
      if (form.Row(2).enabled) {
        OfferRow(form, engine, prompter, 2, slot::IntakeRunnerLength, "Change Runner Length Also?",
                 "Runner Length");
      }
      break;
    case CalcFollowUp::StrokeAndCylinders:
      // The two questions are independent: refusing the new stroke still leaves the cylinder count
      // to be offered.
      OfferRow(form, engine, prompter, 2, slot::Stroke, "Change Stroke Also?", "Stroke", "\"");
      OfferRow(form, engine, prompter, 3, slot::CylinderCount, "Change # Cylinders Also?",
               "# Cylinders");
      break;
    case CalcFollowUp::BoreAndCylinders:
      OfferRow(form, engine, prompter, 2, slot::Bore, "Change Bore Also?", "Bore", "\"");
      OfferRow(form, engine, prompter, 3, slot::CylinderCount, "Change # Cylinders Also?",
               "# Cylinders");
      break;
    case CalcFollowUp::TaperDiameter:
      OfferTaperDiameter(form, engine, prompter);
      break;
    case CalcFollowUp::None:
      break;
  }
}

void WriteValveAngles(const CalcForm& form, EngineData& engine) {
  // PrefillValveAngles looks for exactly this text before it loads the rows, so the two strings
  // must stay the same.
  engine.SpecStore[slot::ValveAnglesMarker] = "Angles set";
  bool changed = false;
  for (int i = 1; i <= kValveAngleRows; ++i) {
    std::string& target = engine.SpecStore[static_cast<std::size_t>(slot::ValveAnglesMarker + i)];
    const std::string& row = form.Row(i).text;
    // The comparison has to come before the assignment, because `target` refers to the slot itself
    // and would otherwise already hold the row's text.
    if (LeadingNumber(row) != LeadingNumber(target)) changed = true;
    target = row;
  }
  // The head is marked once if at least one of the eight numbers differs; a mere change of wording
  // is stored without marking it.
  if (changed) engine.ChangedFlags[kHeadComponent] = 1;
}

}  // namespace

CalcUseResult UseCalcValue(const CalcForm& form, EngineData& engine, int currentComponent,
                           Prompter& prompter) {
  const std::string& result = form.Output(0);
  const std::string& q = form.QuantityName;
  if (result.empty()) {
    prompter.Show(Message{"No " + q + " has been calculated.  No " + q + " can be used.", " "});
    return {};
  }
  const double v = LeadingNumber(result);
  // The limits count only when both are set, and a value equal to either one is accepted.
  if (form.NormalHigh && form.NormalLow && (v > *form.NormalHigh || v < *form.NormalLow)) {
    Message question;
    question.title = " ";
    question.icon = Icon::Question;
    question.buttons = Buttons::YesNoCancel;
    question.defaultButton = 2;
    question.text = "Calculated " + q + " is outside normal limit of " +
                    SignedText(*form.NormalLow) + " to " + SignedText(*form.NormalHigh) +
                    ".  Check your inputs as this combination seems quite unusual.\r\r"
                    "Do you still want to close this menu?  (If you answer Yes, you will have "
                    "to re-enter these numbers again.)";
    // No and Cancel act alike: the window stays open and nothing is written.
    if (prompter.Show(question) != Answer::Yes) return {};
    // Closing on an unusual value writes nothing, so nothing has changed.
    return {true, false};
  }

  const CalcCatalogueEntry* entry = FindCalcEntry(form.CalcMenuNumber);
  if (!entry) return {true, false};
  // Picks the element of the entry's slot pair: 1 for side 1, and 0 for every other value.
  const auto side = static_cast<std::size_t>(form.CalcMenuSide == 1 ? 1 : 0);
  auto& store = engine.SpecStore;
  switch (entry->write) {
    case CalcWrite::Output:
      store[static_cast<std::size_t>(entry->slots[side])] = result;
      break;
    case CalcWrite::OutputCalculated:
      store[static_cast<std::size_t>(entry->slots[side])] = result + " Calculated";
      break;
    case CalcWrite::SpringPair:
      store[static_cast<std::size_t>(entry->slots[side])] = result;
      // The second output goes into the slot right after the first, so the two specs must stay
      // neighbours in the store.
      store[static_cast<std::size_t>(entry->slots[side] + 1)] = form.Output(1);
      break;
    case CalcWrite::ValveAngles:
      WriteValveAngles(form, engine);
      break;
    case CalcWrite::ByComponent: {
      const int target = IntercoolerSlotOf(currentComponent);
      // Opened from no supercharger editor: there is no intercooler to set.
      if (target < 0) return {true, false};
      store[static_cast<std::size_t>(target)] = result;
      break;
    }
  }
  // Refusing the follow-ups does not undo the main write, so the engine is marked changed whatever
  // the answers are.
  RunFollowUp(*entry, form, engine, prompter);
  engine.ChangedFlags[0] = 1;
  return {true, true};
}

}  // namespace vm
