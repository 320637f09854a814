#pragma once
// The supercharger editors' own logic beside the shared frame: the type
// chooser's reading and writing of SuperchargerType and its buttons, the
// intercooler rule the roots, centrifugal and turbo editors share, the
// centrifugal editor's choice between its island specs and a compressor
// map, and the turbo editor's stage rule and calculation buttons.
#include <optional>
#include <string>
#include <string_view>

#include "editors/editor_table.h"
#include "engine/engine_data.h"
#include "engine/spec_help_file.h"

namespace vm {

// ---- Type chooser ----

inline constexpr int kSuperchargerTypes = 5;  // 0 none .. 4 centrifugal into roots

// The option captions, by type code.
inline constexpr const char* kSuperchargerTypeCaptions[kSuperchargerTypes] = {
    "None (naturally asperated)", "Roots Supercharger", "Centrifugal Supercharger", "Turbocharger",
    "Centrifugal into Roots S/C"};

// The type a stored SuperchargerType stands for: its leading number
// rounded, halves to the even neighbour ("2.5" is 2, "3.5" is 4); an empty
// or non-numeric text, and a number outside the types (above 4, or
// negative), is none (0).
int SuperchargerCode(std::string_view stored);

// Choosing type `code`: writes " code" into SuperchargerType and sets the
// engine's changed flag only when the number differs from what was stored.
void ChooseSuperchargerType(EngineData& engine, int code);

struct ChooserButtons {
  bool viewSpecs = false;  // Command1(0)
  std::string viewSpecsCaption;
  bool viewCent = false;  // Command1(2)
};
ChooserButtons ChooserButtonsFor(int code);

// The editor "View Specs" opens for type `code` ("frmRoots", "frmCent",
// "frmTurbo"); empty for none.
std::string ViewSpecsEditor(int code);

// ---- Shared by the three editors ----

const EditorSpec& RootsEditorSpec();
const EditorSpec& CentEditorSpec();
const EditorSpec& TurboEditorSpec();

// The intercooler efficiency list and the rating it governs, per editor.
struct IntercoolerItems {
  int efficiencyList = 0;
  int rating = 0;
};
inline constexpr IntercoolerItems kRootsIntercooler{8, 9};
inline constexpr IntercoolerItems kCentIntercooler{11, 14};
inline constexpr IntercoolerItems kTurboIntercooler{15, 16};

// The rating, its caption and its "Clc" button are live once an
// intercooler efficiency is chosen (position 1 or more).
bool IntercoolerRatingEnabled(int efficiencyIndex);

// The menu behind each "Clc" button (0 for an item without one).
int RootsCalcMenu(int item);
int CentCalcMenu(int item);

// ---- Centrifugal: island specs or compressor map ----

inline constexpr int kMapChoiceItem = 12;
inline constexpr int kMapFileItem = 13;
inline constexpr int kLastIslandItem = 3;

// What the editor shows for a CompressorMapPath: "Yes" (1) when it starts
// with "@", else "No" (0); the file box holds the text after its first
// character (empty for a blank text), a path to a map on this computer
// spelt as the disk spells it, so that it names the file.
struct MapChoiceShown {
  int listIndex = 0;
  std::string fileBox;
};
MapChoiceShown ShowCompressorMapChoice(std::string_view compressorMapPath);

// The CompressorMapPath the choice `listIndex` stores. "No" turns "@NAME"
// into "#NAME", so the name is kept for a later "Yes" while the run and the
// map editor take it as no map; "Yes" gives any other text its "@" back
// ("@" alone for a blank one). A text already in the chosen form is kept.
std::string StoreCompressorMapChoice(std::string_view compressorMapPath, int listIndex);

// The help of items 12, 13 and 14, fixed in the editor whatever the help
// file holds; nothing for the other items.
std::optional<SpecHelp> CentFixedHelp(int item);

// The message of the map file box, which is never typed into.
inline const std::string kMapFileBoxNote = "Click on the View button to change this File Name.";

// ---- Turbo: stages and calculation buttons ----

inline constexpr int kTurboStagesItem = 14;
inline constexpr int kFirstSecondStageItem = 6;
inline constexpr int kLastSecondStageItem = 11;

// The second stage is live from the third "# Turbos/Stages" choice on.
bool SecondStageEnabled(int stagesIndex);

struct TurboCalc {
  int menu = 0;
  int side = 0;  // the stage the result goes to; also passed for the intercooler
};
// Item `item`'s "Clc" button; menu 0 for an item without one.
TurboCalc TurboCalcOf(int item);

}  // namespace vm
