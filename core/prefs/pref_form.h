#pragma once
// The Preferences window's logic without its widgets: the choices and texts
// it shows, read from the preferences file when it opens; which path
// controls take input; the test-pressure check; OK, which asks about a
// change of units, stores, writes the file and converts the current engine;
// the help-tip and update-offer buttons; and the three "Find" buttons,
// which hand a program's file name to File Seek and keep the folder found.
// Stored paths are only kept as text here: nothing is ever started by them.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "engine/name_tables.h"
#include "engine/shell_state.h"
#include "platform/prompter.h"
#include "prefs/pref_catalogue.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {

// What the window works on: the program's own settings, or a test's.
struct PrefFormContext {
  Preferences& prefs;
  ConfigData& config;
  ShellState& shell;
  EngineData& engine;
  const NameTables& names;
  // The program folder.
  const std::filesystem::path& folder;
  // The engine as the user last opened or saved it, converted with the
  // engine when the units change, so that no length reads as changed.
  EngineData* asOpened = nullptr;
};

// File Seek: looks for a bare file name and answers the full path of the
// copy chosen, or nothing.
using PrefSeek = std::function<std::string(const std::string& wantedName)>;

enum class PrefOkResult {
  Stored,       // stored, written, converted where needed: the window closes
  KeptOpen,     // the units change was refused: nothing stored
  WriteFailed,  // the file could not be written: reported, nothing stored
};

class PrefForm {
 public:
  explicit PrefForm(const PrefFormContext& ctx);

  // Fills the lists (the clearance lists in the units held before the
  // file is read), reads the preferences file and shows what it holds.
  void Load();
  // Every activation: the window is in front again.
  void Activated();

  const std::vector<std::string>& Items(int list) const { return items_.at(Index(list)); }
  // The position chosen in `list`, -1 when nothing is.
  int Choice(int list) const { return choices_.at(Index(list)); }
  // Chooses `position`; one outside the list leaves nothing chosen.
  void Choose(int list, int position);

  const std::string& Box(int box) const;
  void SetBox(int box, const std::string& text);

  // The names of the data the window can hide, and which are chosen.
  const std::vector<std::string>& HiddenDataNames() const { return hiddenNames_; }
  bool HiddenChosen(int item) const { return hidden_.at(static_cast<std::size_t>(item)); }
  void SetHiddenChosen(int item, bool chosen);
  // "Restore All": nothing is chosen.
  void RestoreAll() { hidden_.fill(false); }

  int UnitsAtLoad() const { return unitsAtLoad_; }
  // The standard edition's path box and its "Find" take input unless the
  // supplied examples are used; the flow-bench folder's unless its heads
  // are not offered.
  bool StdEditionPathEnabled() const { return Choice(kPrefExampleSource) != 0; }
  bool FlowBenchPathEnabled() const { return Choice(kPrefHideFlowBenchHeads) != 1; }

  // A text box took the focus: its text is what a refused entry goes back to.
  void BoxFocused(int box);
  // The test-pressure box lost the focus. The warning to tell when its
  // text is not one number within the bench's range, the text back as it
  // was. A number taken is kept with its decimals after a point
  // (`decimalComma`: the desktop writes them with a comma).
  std::optional<Message> TestPressureLeft(bool decimalComma);

  // OK: asks about a change of units (No resets the units list), stores
  // every choice and text, writes the file, and converts the current
  // engine when the units changed.
  PrefOkResult Ok();

  void RestartTips();
  void TurnOffTips();
  void DontAskAboutUpdating();

  // The three "Find" buttons. The vehicle program's folder is stored at
  // once, with its trailing separator; the other two go into their boxes
  // without one and are stored by OK.
  void FindVehicleProgram(const PrefSeek& seek);
  void FindFlowBenchProgram(const PrefSeek& seek);
  void FindStdEdition(const PrefSeek& seek);

 private:
  static std::size_t Index(int list) { return static_cast<std::size_t>(list); }
  void FindIntoBox(const PrefSeek& seek, const char* fileName, const char* notFound, int box);

  PrefFormContext ctx_;
  std::array<std::vector<std::string>, kPrefListCount> items_;
  std::array<int, kPrefListCount> choices_{};
  std::array<std::string, 13> boxes_;
  std::vector<std::string> hiddenNames_;
  std::array<bool, kPrefHiddenDataCount> hidden_{};
  int unitsAtLoad_ = 0;
  std::string focusValue_;
  int rangeWarningFlag_ = 0;  // -1 while the refused entry's message is out
};

// The messages of the buttons.
std::string TipsRestartedNotice();
std::string TipsTurnedOffNotice();
std::string UpdateOfferStoppedNotice();
std::string TestPressureWarning();

// The file name "Find" looks for, for vehicle program `index`; the user's
// own program (and any other index) takes its stored file name, trimmed and
// in capitals.
std::string VehicleProgramFileName(int index, const ConfigData& config);

}  // namespace vm
