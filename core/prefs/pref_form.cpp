// The Preferences window's logic: loading, the checks, OK and the buttons.
#include "prefs/pref_form.h"

#include <algorithm>

#include "engine/flow_coef.h"
#include "filelib/file_names.h"
#include "filelib/unit_conversion.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"
#include "prefs/file_seek.h"
#include "settings/pref_file.h"

namespace vm {

namespace {

// First-use tips the window turns on and off: 0..39.
constexpr int kWindowTips = 40;
// Start-up offers of copying the previous version's files stop here.
constexpr int kNoMoreImportOffers = 100;

const char* UnitsName(bool inches) { return inches ? "Inches" : "Millimeters"; }

// The question before the engine and the files opened later are converted.
bool UnitsChangeAgreed(bool toInches) {
  // With two units the old one is simply the opposite of the new: for a switch to inches, `from`
  // reads "Millimeters" and `to` reads "Inches".
  const std::string from = UnitsName(!toInches);
  const std::string to = UnitsName(toInches);
  const std::string text =
      "Are you sure you want to switch engine dimensions from " + from + " to " + to +
      "?\r\rThis will cause all the dimensions for the current Engine , and all files you "
      "'Open' from the Library that were saved in " +
      from + " units, to be converted to " + to +
      " units.\r\rIf you are not sure, click on 'No' now.";
  // Any answer other than Yes counts as a refusal.
  return Ask(text, "Switch from " + from + " to " + to + " Dimensions?", Buttons::YesNo, Icon::None,
             2) == Answer::Yes;
}

std::size_t BoxIndex(int box) { return static_cast<std::size_t>(box); }

}  // namespace

// -1 marks a list with nothing chosen; the zeros of the member's own initialiser would read as the
// first item. The context is copied, but its members are references, so what they refer to must
// outlive the form and is changed directly by it.
PrefForm::PrefForm(const PrefFormContext& ctx) : ctx_(ctx) { choices_.fill(-1); }

// The order matters: Choose checks a position against the list's items, so the lists are filled
// first, and the file is read before any setting is copied into the boxes and choices.
void PrefForm::Load() {
  // The clearance lists follow the units held before the file is read.
  for (int list = 0; list < kPrefListCount; ++list) {
    items_[Index(list)] = PrefItems(list, ctx_.prefs.MetricUnits());
  }
  std::string error;
  // Mode 0 reads and mode 1, in Ok, writes. A failed read is reported and loading goes on with
  // what the settings then hold.
  if (!ReadWritePref(0, ctx_.prefs, ctx_.folder, &error))
    ShowMessage(error, "Velmora Pro", Icon::Exclamation);
  // Kept as the reference for Ok, which compares the chosen units with it to decide whether to ask
  // and whether to convert.
  unitsAtLoad_ = ctx_.prefs.Prefs[kPrefMetricUnits];
  boxes_[kPrefBoxTitle1] = ctx_.prefs.TitleComments[0];
  boxes_[kPrefBoxTitle2] = ctx_.prefs.TitleComments[1];
  boxes_[kPrefBoxStdEditionPath] = ctx_.prefs.StdEditionPath;
  boxes_[kPrefBoxFlowBenchFolder] = ctx_.prefs.FlowBenchFolder;
  boxes_[kPrefBoxTestPressure] = ctx_.prefs.DefaultTestPressure;
  for (int list = 0; list < kPrefListCount; ++list) Choose(list, ctx_.prefs.Prefs[Index(list)]);
  // OutputLabels must hold at least kPrefHiddenDataCount names, as the range is copied without a
  // check.
  hiddenNames_.assign(ctx_.names.OutputLabels.begin(),
                      ctx_.names.OutputLabels.begin() + kPrefHiddenDataCount);
  for (int i = 0; i < kPrefHiddenDataCount; ++i) {
    hidden_[Index(i)] = ctx_.prefs.HiddenDataFlags[Index(i)] == 1;
  }
}

void PrefForm::Activated() { ctx_.shell.ChildWindowFlag = 0; }

void PrefForm::Choose(int list, int position) {
  // at() throws for a list number outside the array, which also guards the unchecked access on the
  // next line. Before Load the lists are empty, so every position ends as -1.
  const auto count = static_cast<int>(items_.at(Index(list)).size());
  choices_[Index(list)] = position >= 0 && position < count ? position : -1;
}

// Boxes are stored under the window's own numbers. The array has 13 places so that number 12 fits;
// a number beyond that throws.
const std::string& PrefForm::Box(int box) const { return boxes_.at(BoxIndex(box)); }

void PrefForm::SetBox(int box, const std::string& text) { boxes_.at(BoxIndex(box)) = text; }

void PrefForm::SetHiddenChosen(int item, bool chosen) { hidden_.at(Index(item)) = chosen; }

// Gaining the focus starts a new round: the refusal mark is cleared and the present text becomes
// the one TestPressureLeft restores.
void PrefForm::BoxFocused(int box) {
  rangeWarningFlag_ = 0;
  focusValue_ = Box(box);
}

std::optional<Message> PrefForm::TestPressureLeft(bool decimalComma) {
  const std::string text = Box(kPrefBoxTestPressure);
  // An empty box is accepted. After a refusal the mark stays at -1 until a box gains the focus, so
  // losing the focus again in between brings no second warning.
  if (text.empty() || rangeWarningFlag_ == -1) return std::nullopt;
  const std::optional<double> typed = TypedNumber(text, decimalComma);
  if (typed && TestPressureInRange(*typed)) {
    SetBox(kPrefBoxTestPressure, WithDecimalPoint(text, decimalComma));
    return std::nullopt;
  }
  rangeWarningFlag_ = -1;
  // The old text is back in the box before the caller gets the warning to show.
  SetBox(kPrefBoxTestPressure, focusValue_);
  return Message{TestPressureWarning(), "Warning", Icon::Exclamation, Buttons::OK};
}

// Runs in a fixed order: ask about the units, fill a copy, write the file, take the copy over,
// convert the engine. Each early return comes before the live settings are touched. unitsAtLoad_
// is not updated at the end, so Load has to run again before another Ok.
PrefOkResult PrefForm::Ok() {
  const int units = Choice(kPrefMetricUnits);
  // Position 0 of the units list is inches, so `units == 0` tells the question which way the
  // switch goes.
  if (units != unitsAtLoad_ && !UnitsChangeAgreed(units == 0)) {
    Choose(kPrefMetricUnits, unitsAtLoad_);
    return PrefOkResult::KeptOpen;
  }
  // Stored into a copy first: a file that cannot be written leaves the
  // settings and the engine as they were.
  Preferences stored = ctx_.prefs;
  stored.TitleComments[0] = Box(kPrefBoxTitle1);
  stored.TitleComments[1] = Box(kPrefBoxTitle2);
  stored.DefaultTestPressure = Box(kPrefBoxTestPressure);
  stored.StdEditionPath = Box(kPrefBoxStdEditionPath);
  stored.FlowBenchFolder = Box(kPrefBoxFlowBenchFolder);
  for (int list = 0; list < kPrefListCount; ++list) stored.Prefs[Index(list)] = Choice(list);
  // "Not Used" names no program.
  if (stored.Prefs[kPrefAutoLinkProgram] == 5) stored.Prefs[kPrefAutoLinkProgram] = 0;
  for (int i = 0; i < kPrefHiddenDataCount; ++i) {
    // The first three items are stored as shown even when they are ticked in the window: ticking
    // items 2 and 3 stores 0 and 1.
    stored.HiddenDataFlags[Index(i)] = hidden_[Index(i)] && i >= kPrefAlwaysShownData ? 1 : 0;
  }
  std::string why;
  if (!ReadWritePref(1, stored, ctx_.folder, &why)) {
    ShowMessage("The preferences could not be saved in " + std::string(kPrefFileName) + ":\r\r" +
                    why + ".\r\rThe settings and the engine are as they were.",
                "Velmora Pro", Icon::Exclamation);
    return PrefOkResult::WriteFailed;
  }
  // Taken over after the write has succeeded, so the settings in memory and the file agree.
  ctx_.prefs = stored;
  // Only millimetres (1) are metric; any other value reads as inches.
  if ((stored.Prefs[kPrefMetricUnits] == 1) != (unitsAtLoad_ == 1)) {
    ConvertFileDimensions(stored.Prefs[kPrefMetricUnits], 0, ctx_.engine.ComponentFileNames[0], 0,
                          ctx_.engine);
    // The opened copy is optional. Where there is one it must change units along with the engine,
    // or unchanged lengths would compare as edited.
    if (ctx_.asOpened) ConvertDimensions(stored.Prefs[kPrefMetricUnits], 0, *ctx_.asOpened);
  }
  return PrefOkResult::Stored;
}

void PrefForm::RestartTips() {
  // Sets the first 40 states and leaves later ones alone; HelpTipStates must have at least that
  // many.
  std::fill_n(ctx_.config.HelpTipStates.begin(), kWindowTips, 0);
  ShowMessage(TipsRestartedNotice());
}

void PrefForm::TurnOffTips() {
  // 2 is "never again": it outlasts this run, as the message promises.
  std::fill_n(ctx_.config.HelpTipStates.begin(), kWindowTips, 2);
  ShowMessage(TipsTurnedOffNotice());
}

void PrefForm::DontAskAboutUpdating() {
  ctx_.config.ImportOfferCount = kNoMoreImportOffers;
  ShowMessage(UpdateOfferStoppedNotice());
}

void PrefForm::FindVehicleProgram(const PrefSeek& seek) {
  const int link = Choice(kPrefAutoLinkProgram);
  // Covers both "None" at position 0 and -1 for nothing chosen, and returns before any state is
  // changed.
  if (link <= 0) {
    ShowMessage(
        "You must choose one of the vehicle programs for Auto-Linking before choosing to 'Find' "
        "the program.");
    return;
  }
  // Set while the search has the user's attention and cleared once a folder is stored. When
  // nothing is found it stays at 1 until Activated clears it.
  ctx_.shell.ChildWindowFlag = 1;
  // List position 0 is "None", so programs count from position 1: "Auto-Link to Mileon" at
  // position 6 is program 5. The index is kept even if the search then fails.
  const int index = link - 1;
  ctx_.config.VehicleProgramIndex = index;
  const std::string fileName = VehicleProgramFileName(index, ctx_.config);
  // Without a file name no search is run; the empty result fails the full-path test and ends in
  // the same message as a failed search.
  const std::string found = fileName.empty() ? std::string() : seek(fileName);
  if (!FoundFullPath(found)) {
    ShowMessage("Unable to locate this Vehicle Program on your system.");
    return;
  }
  std::string folder, name;
  // SplitPath gives the folder without its separator, so one more character of the found path is
  // kept below: "/opt/x/T.EXE" gives "/opt/x" and stores "/opt/x/".
  SplitPath(folder, found, name);
  // The folder keeps the separator it was found with.
  ctx_.config.VehicleProgramFolders[Index(index)] = found.substr(0, folder.size() + 1);
  ctx_.shell.ChildWindowFlag = 0;
}

void PrefForm::FindFlowBenchProgram(const PrefSeek& seek) {
  FindIntoBox(seek, "SVL.EXE", "Unable to locate the Sorvel v3.0 on your system.",
              kPrefBoxFlowBenchFolder);
}

void PrefForm::FindStdEdition(const PrefSeek& seek) {
  FindIntoBox(seek, "VM32.EXE", "Unable to locate the Velmora v3.2 on your system.",
              kPrefBoxStdEditionPath);
}

// Shared by the two path boxes. The folder goes into the box alone, so it reaches the settings
// through Ok; when nothing is found the box keeps its text.
void PrefForm::FindIntoBox(const PrefSeek& seek, const char* fileName, const char* notFound,
                           int box) {
  ctx_.shell.ChildWindowFlag = 1;
  const std::string found = seek(fileName);
  if (!FoundFullPath(found)) {
    ShowMessage(notFound);
    return;
  }
  std::string folder, name;
  SplitPath(folder, found, name);
  SetBox(box, folder);
  ctx_.shell.ChildWindowFlag = 0;
}

std::string TipsRestartedNotice() { return "Info Tips will start being displayed again."; }
std::string TipsTurnedOffNotice() { return "Info Tips will NOT be display any more."; }
std::string UpdateOfferStoppedNotice() {
  return "You will no longer be asked about Copying Files from Previous Versions of this program.";
}
std::string TestPressureWarning() {
  // The limits come from the constants, so the message follows if they change.
  return "Default Test Pressure must be between " + PlainText(kLowestTestPressure) + " and " +
         PlainText(kHighestTestPressure) + ".";
}

// `index` is the Auto-Link list position less one. Index 3, the user defined program, has no case
// and takes its stored name, so " my.exe " is sought as "MY.EXE"; the fixed names are returned as
// written.
std::string VehicleProgramFileName(int index, const ConfigData& config) {
  switch (index) {
    case 0:
      return "DVK32.EXE";
    case 1:
      return "DVP20.EXE";
    case 2:
      return "TRN32.EXE";
    case 4:
      return "CogRat.EXE";
    case 5:
      return "MileonX.EXE";
    default:
      break;
  }
  // An index outside the stored names gives an empty name, which FindVehicleProgram treats as not
  // found.
  if (index < 0 || index >= static_cast<int>(config.VehicleProgramFiles.size())) return {};
  return UpperCase(TrimBlanks(config.VehicleProgramFiles[static_cast<std::size_t>(index)]));
}

}  // namespace vm
