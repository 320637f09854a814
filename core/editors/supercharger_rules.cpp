/*
 * Turns a stored supercharger type into a code and derives from it which editor opens and how the
 * chooser's buttons look; the rest decides which items of those editors are enabled, calculated or
 * explained. The type lives in the engine's spec store, where ChooseSuperchargerType writes it and
 * flags a change. The compressor map setting is one text whose first character tells whether the
 * map is used, so ShowCompressorMapChoice and StoreCompressorMapChoice must agree on that marker.
 */
#include "editors/supercharger_rules.h"

#include <filesystem>
#include <system_error>

#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"

namespace vm {

int SuperchargerCode(std::string_view stored) {
  // Halves go to the even number, so "2.5" reads as 2 and "3.5" as 4; a result outside the known
  // types falls back to 0.
  const double type = RoundHalfEven(LeadingNumber(stored));
  if (!(type >= 0 && type < kSuperchargerTypes)) return 0;
  return static_cast<int>(type);
}

void ChooseSuperchargerType(EngineData& engine, int code) {
  std::string& stored = engine.SpecStore[slot::SuperchargerType];
  // Compare before the assignment below, since `stored` refers to the slot itself. The old number
  // is not rounded here: code 2 over "2.5" counts as a change.
  if (static_cast<double>(code) != LeadingNumber(stored)) engine.ChangedFlags[0] = 1;
  stored = SignedText(code);
}

ChooserButtons ChooserButtonsFor(int code) {
  ChooserButtons buttons;
  buttons.viewSpecs = code != 0;
  // Code 4 uses two editors: ViewSpecsEditor gives it frmRoots, hence the caption, and a second
  // button is turned on beside it.
  buttons.viewSpecsCaption = code == 4 ? "View Roots" : "View Specs";
  buttons.viewCent = code == 4;
  return buttons;
}

std::string ViewSpecsEditor(int code) {
  switch (code) {
    case 1:
    case 4:
      return "frmRoots";
    case 2:
      return "frmCent";
    case 3:
      return "frmTurbo";
    default:
      return {};
  }
}

// The lookup is dereferenced directly, so the editor table must keep an entry under each of these
// three names.
const EditorSpec& RootsEditorSpec() { return *FindSpecEditor("frmRoots"); }
const EditorSpec& CentEditorSpec() { return *FindSpecEditor("frmCent"); }
const EditorSpec& TurboEditorSpec() { return *FindSpecEditor("frmTurbo"); }

bool IntercoolerRatingEnabled(int efficiencyIndex) { return efficiencyIndex >= 1; }

int RootsCalcMenu(int item) {
  if (item == 3) return 40;
  return item == kRootsIntercooler.rating ? 47 : 0;
}

int CentCalcMenu(int item) {
  if (item == 5) return 41;
  return item == kCentIntercooler.rating ? 47 : 0;
}

MapChoiceShown ShowCompressorMapChoice(std::string_view compressorMapPath) {
  MapChoiceShown shown;
  shown.listIndex = !compressorMapPath.empty() && compressorMapPath.front() == '@' ? 1 : 0;
  // A blank setting leaves before the marker is cut off, as substr(1) on an empty text would
  // throw.
  if (TrimBlanks(compressorMapPath).empty()) return shown;
  shown.fileBox = std::string(compressorMapPath.substr(1));
  if (!shown.fileBox.empty() && shown.fileBox.front() == '/') {
    std::error_code error;
    const std::filesystem::path onDisk = ResolvePath(shown.fileBox, "/");
    // With the error code overload a failed lookup does not throw, and the box keeps the name as
    // stored.
    if (std::filesystem::is_regular_file(onDisk, error)) shown.fileBox = onDisk.string();
  }
  return shown;
}

std::string StoreCompressorMapChoice(std::string_view compressorMapPath, int listIndex) {
  const std::string text(compressorMapPath);
  const bool withMap = !text.empty() && text.front() == '@';
  if (listIndex == 0) return withMap ? "#" + text.substr(1) : text;
  if (withMap) return text;
  if (TrimBlanks(text).empty()) return "@";
  // Only the marker is swapped, so the file name survives switching back and forth: "@x" becomes
  // "#x" and then "@x" again.
  return "@" + text.substr(1);
}

std::optional<SpecHelp> CentFixedHelp(int item) {
  SpecHelp help;
  switch (item) {
    case kMapChoiceItem:
      help.caption = "Use Compressor Map";
      help.help =
          "Click on the down arrow button to select whether you want to use a detailed "
          "compressor map to describe the compressor, or the simpler specs in the section "
          "above.";
      help.max = 1;
      return help;
    case kMapFileItem:
      help.caption = "File";
      help.help =
          "The name of file which contains the compressor map.  Click on the Pick button to "
          "pick a different map.";
      return help;
    case kCentIntercooler.rating:
      help.caption = "Intercooler CFM Rating";
      help.help =
          "The air flow restriction rating of the Intercooler, measured as the CFM flow which "
          "produces a 10'' water pressure drop.  Click on Clc button to calculate from air "
          "flows at different pressure drops than 10''.";
      help.max = 100000;
      help.min = 5;
      return help;
    default:
      return std::nullopt;
  }
}

bool SecondStageEnabled(int stagesIndex) { return stagesIndex >= 2; }

TurboCalc TurboCalcOf(int item) {
  TurboCalc calc;
  // Items 6 and 11 repeat the menus of 0 and 5 for side 1.
  calc.side = item > 5 ? 1 : 0;
  switch (item) {
    case 0:
    case 6:
      calc.menu = 45;
      break;
    case 5:
    case 11:
      calc.menu = 46;
      break;
    case kTurboIntercooler.rating:
      calc.menu = 47;
      break;
    default:
      break;
  }
  return calc;
}

}  // namespace vm
