/*
 * Works out the intake editor's captions, enabled boxes, notices and calculation menus from the
 * manifold type and a few other specs. The functions keep no state: each takes plain values and
 * returns a fresh result for the caller to apply. A calculation button uses two of them in order,
 * IntakeCalcQuestion for the question its item may have, then IntakeCalcMenu with the answer.
 */
#include "editors/intake_rules.h"

#include "engine/manifold_types.h"

namespace vm {

namespace {

// What the calculations assume of a supercharged engine's manifold, the
// tail both notices share.
const std::string kAssumedManifolds =
    "When calculations are performed, the program will assume:\r\r"
    "      Single Plane-carbs if you have chosen a\r"
    "      carbureted Manifold Type\r\r"
    "      Single Plenum-EFI if you have chosen a fuel\r"
    "      injected Manifold Type";

}  // namespace

const EditorSpec& IntakeEditorSpec() { return *FindSpecEditor("frmIntake"); }

ManifoldCaptions ManifoldTypeCaptions(int manifold, bool millimetres) {
  const std::string length = millimetres ? "Length, mm" : "Length, in";
  const std::string area = millimetres ? "Area, sq CM" : "Area, sq in";
  if (IsInjectedManifold(manifold)) {
    return {"Calculate injector requirements, like duty cycle/pulse width", "Throttle Body(s)",
            "Effective Throttle Body " + length, "Total Throttle Body " + area};
  }
  return {"Calculate carburetor requirements, like jet size", "Carburetor(s)",
          "Effective Carb " + length, "Total Carb " + area};
}

bool TaperEnabled(int runnerDesign) { return runnerDesign == 1; }

PlenumState PlenumSpecsState(bool estimate, double superchargerType, int manifold, int heat,
                             double cylinders) {
  PlenumState state;
  bool use = !estimate;
  // Manifold positions 5 and 6 shut the whole group as a supercharger does, but only the
  // supercharger replaces the caption.
  if (superchargerType != 0 || manifold == 5 || manifold == 6) {
    use = false;
    state.optionsEnabled = false;
    if (superchargerType != 0) state.caption = "Plenum Specs (disabled-Turbo/Supercharged)";
  }
  // Set before the cylinder limit is applied, so too many cylinders never take the plenum volume
  // away. With manifold 1, heat 1 and 6 cylinders the limit is 4: volume stays on, length and area
  // go off.
  state.itemsEnabled[0] = use;
  const int limit = manifold == 4 || heat == 0 ? 8 : 4;
  if (use && cylinders > limit) use = false;
  state.itemsEnabled[1] = use;
  state.itemsEnabled[2] = use;
  return state;
}

CheckedSpecs CheckedSpecsState(const std::string& manifoldText, const std::array<bool, 4>& ticked) {
  // The search is case-sensitive and reads the shown text, not the list position the other
  // functions take.
  const bool injected = manifoldText.find("EFI") != std::string::npos;
  CheckedSpecs state;
  state.ticked = ticked;
  for (std::size_t i = 0; i < 4; ++i) {
    // The first two boxes are usable with any manifold. The tick is cleared before the row copies
    // it, so a row can't stay enabled behind a disabled box.
    state.boxEnabled[i] = i < 2 || injected;
    if (!state.boxEnabled[i]) state.ticked[i] = false;
    state.rowEnabled[i] = state.ticked[i];
  }
  return state;
}

std::string CarburetorFlagText(int manifold) { return IsInjectedManifold(manifold) ? "0" : "1"; }

// Only exactly 3 reads "Turbo"; any other value, 0 included, reads "Super", so the caller must
// first know the engine is supercharged.
Message SuperchargedActivationNotice(double superchargerType) {
  const std::string kind = superchargerType == 3 ? "Turbo" : "Super";
  Message m;
  m.title = "Engine is " + kind + "charged";
  m.text = "Because the engine is currently " + kind +
           "charged, the spec 'Manifold Type' is only used to determine if the engine is "
           "carbureted or fuel injected, and plenum specs are disabled.  " +
           kAssumedManifolds;
  return m;
}

Message SuperchargedManifoldNotice() {
  Message m;
  m.title = "Engine is Turbo or Supercharged";
  m.text =
      "Remember, since this engine is turbocharged or supercharged this spec only affects fuel "
      "delivery.\r\r" +
      kAssumedManifolds;
  return m;
}

std::optional<Message> IntakeCalcQuestion(int item) {
  Message m;
  m.icon = Icon::Question;
  m.buttons = Buttons::YesNoCancel;
  if (item == kIntakeTaperItem) {
    m.title = "Other Runner Specs Accurate ?";
    m.text =
        "This calculation is most accurate if you have first set Runner Dia @ Head and Runner "
        "Length specs.  Are these specs accurate for this runner?";
    return m;
  }
  if (item == 7) {
    m.title = "Type of Calc Menu to Use";
    m.text =
        "Do you have flow bench data for estimating CFM rating ?\r\r(If you answer No, the "
        "Calculation Menu will use carb/throttle body dimensions to estimate the CFM rating.)";
    // The second button, No, is the default, which leads to the menu that needs no flow bench
    // data.
    m.defaultButton = 2;
    return m;
  }
  return std::nullopt;
}

int IntakeCalcMenu(int item, Answer answer) {
  switch (item) {
    case 0:
      return 7;
    case 3:
      return 8;
    // No opens nothing, as Cancel does, so the user can set the runner specs first.
    case kIntakeTaperItem:
      return answer == Answer::Yes ? 24 : 0;
    case 7:
      return answer == Answer::Yes ? 22 : answer == Answer::No ? 9 : 0;
    case 9:
      return 10;
    case 10:
      return 42;
    case 11:
      return 43;
    case kPlenumVolumeItem:
      return 12;
    case 14:
      return 29;
    default:
      return 0;
  }
}

}  // namespace vm
