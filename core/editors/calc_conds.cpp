/*
 * Carries the calculation conditions from the engine's spec store to the window's controls and
 * back, and derives from the list positions which controls are usable. Writing back goes through
 * StoreSlot, the one place here that sets changed flags. The two switches are held as optional
 * values, so a text that matches neither option survives a fill and a store unchanged.
 */
#include "editors/calc_conds.h"

#include "editors/rpm_list_preview.h"
#include "engine/spec_kinds.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "sim/checks/input_check.h"
#include "sim/run/chain/chain_spec_list.h"

namespace vm {

namespace {

// Both switches lie past items 0 to 15, so the loops over kCalcCondsItems do not reach them and
// they are handled by name.
constexpr int kNitrousItem = 16;
constexpr int kChainItem = 18;

int SlotOf(int item) { return SectionStart[kCalcCondsSection] + item; }

bool ChoiceItem(int item) { return SpecKinds[SlotOf(item)] > kKindTextBox; }

// One slot written back: only a different number marks a change, so a
// choice rewritten with its leading blank is not a change.
void StoreSlot(EngineData& engine, int item, const std::string& text) {
  std::string& stored = engine.SpecStore[SlotOf(item)];
  if (stored == text) return;
  // Worked out before the assignment, since `stored` refers to the slot that is about to be
  // overwritten.
  const bool numberChanged = LeadingNumber(stored) != LeadingNumber(text);
  stored = text;
  if (numberChanged) {
    engine.ChangedFlags[kCalcCondsSection] = 1;
    engine.ChangedFlags[0] = 1;
  }
}

}  // namespace

CalcCondsControls FillCalcConds(const EngineData& engine,
                                const std::array<int, kCalcCondsItems>& choiceCounts) {
  CalcCondsControls controls;
  for (int i = 0; i < kCalcCondsItems; ++i) {
    const std::string& stored = engine.SpecStore[SlotOf(i)];
    if (ChoiceItem(i)) {
      controls.items[i] = FillChoiceList(SlotOf(i), stored, choiceCounts[i]);
      // Set after the fill, which replaces the whole item.
      controls.items[i].kind = SpecKinds[SlotOf(i)];
    } else {
      controls.items[i].text = stored;
    }
  }
  const int nitrous = SlotOf(kNitrousItem);
  // An invalid text gives nothing instead of false, which is what makes StoreCalcConds leave the
  // slot alone.
  controls.noNitrous = SwitchValueValid(engine, nitrous)
                           ? std::optional<bool>(SwitchOn(engine, nitrous))
                           : std::nullopt;
  // Only "0" itself is a chain run.
  controls.noChain = SwitchValueValid(engine, SlotOf(kChainItem))
                         ? std::optional<bool>(!ChainCalculationsOn(engine))
                         : std::nullopt;
  return controls;
}

std::vector<HeldText> CalcCondsSwitchesWithoutChoice(const EngineData& engine) {
  std::vector<HeldText> held;
  for (int item : {kNitrousItem, kChainItem}) {
    const int slot = SlotOf(item);
    // The same test as in FillCalcConds, so the list names just those switches that were filled
    // with neither option.
    if (!SwitchValueValid(engine, slot))
      held.push_back({SwitchCaption(slot), engine.SpecStore[slot]});
  }
  return held;
}

void StoreCalcConds(const CalcCondsControls& controls,
                    const std::array<bool, kCalcCondsItems>& listReadable, EngineData& engine) {
  for (int i = 0; i < kCalcCondsItems; ++i) {
    if (!ChoiceItem(i)) {
      StoreSlot(engine, i, controls.items[i].text);
    } else if (listReadable[i]) {
      // An empty list would store "-1" and erase the engine's choice.
      StoreSlot(engine, i, StoreChoiceList(controls.items[i]));
    }
  }
  // A switch the user has not chosen keeps its text.
  if (controls.noNitrous) StoreSlot(engine, kNitrousItem, *controls.noNitrous ? "1" : "0");
  if (controls.noChain) StoreSlot(engine, kChainItem, *controls.noChain ? "1" : "0");
}

CalcCondsRules ApplyCalcCondsRules(int weather, int cooling, int fuel, const std::string& fuelLine,
                                   int spark, const CoolantTexts& liquidCooled) {
  CalcCondsRules rules;
  rules.ownWeather = weather >= 2;
  // With no fuel chosen the position is -1, which also keeps the octane item visible.
  rules.octaneVisible = fuel <= 8;
  // Only position 0 takes the liquid-cooled texts; the others, and -1 for no choice, ask for a
  // head temperature.
  if (cooling != 0) {
    rules.coolant.caption = "Head Temp at 3000 RPM, Deg F";
    rules.coolant.help =
        "Enter the head temperature (typically measured at the spark plug) when the engine is "
        "running at 3000 RPM.  If you don't know, use 250 deg F.";
  } else {
    rules.coolant = liquidCooled;
  }
  // Upper case makes the search ignore how the fuel line is written; an empty line keeps the spark
  // frame.
  rules.sparkFrame = UpperCase(fuelLine).find("DIESEL") == std::string::npos;
  rules.seeSparkSpecs = rules.sparkFrame && spark == 1;
  return rules;
}

std::string UpdateRpmPreview(const std::string& startRpm, const std::string& stepCount,
                             const std::string& step) {
  // Held to 16 bits so that a pasted giant number can not overflow the count.
  int16_t count = 0;
  // A nonzero return means the number did not fit: a step count of 40000 is taken as 0 and does
  // not wrap to a negative count.
  if (ToInt16(LeadingNumber(stepCount), count) != 0) count = 0;
  return "RPM Preview:" + FormatRpmList(count, LeadingNumber(startRpm), LeadingNumber(step));
}

Message BaroNotesMessage(const std::filesystem::path& folder) {
  Message message;
  // Blanks around the title would only make a window manager cut it short.
  message.title = "Notes on Baro Pres and Elevation Specs";
  auto reader = TextReader::Open(ResolvePath("calc\\baroelev", folder));
  if (!reader) {
    message.text =
        "Notes on barometric pressure and elevation (calc\\baroelev) are not readable.  You may "
        "need to reinstall this program.";
    return message;
  }
  std::string line;
  // Takes at most 17 lines; a shorter file simply ends the loop early.
  for (int i = 0; i < 17 && reader->ReadLine(line); ++i) message.text += line + "\r";
  return message;
}

}  // namespace vm
