#pragma once
// The short block editor's own logic beside the shared frame: its
// displacement summary, the cooling accessories of an air-cooled engine,
// the conditions of its calculation buttons and its help-panel hints.
#include <array>
#include <optional>
#include <string>

#include "editors/editor_table.h"
#include "engine/engine_data.h"

namespace vm {

// The short block's entry in the editor table.
const EditorSpec& ShortBlockEditorSpec();

// The four columns of the " Calculated Specs " panel (row names, cubic
// inches, cubic centimetres, litres), six lines each joined by carriage
// returns, and the bore/stroke and rod/stroke line.
struct DisplacementSummary {
  std::array<std::string, 4> columns;
  // None when the stroke is 0 or empty: the line keeps what it showed.
  std::optional<std::string> ratios;
};

// From the texts of the bore, stroke, cylinder and rod boxes (millimetres
// when `millimetres`) and the head's compression ratio. A ratio of 1 or
// less leaves the chamber volume empty.
DisplacementSummary BuildDisplacementSummary(const std::string& bore, const std::string& stroke,
                                             const std::string& cylinders, const std::string& rod,
                                             double compressionRatio, bool millimetres);

// The calculation conditions choose an air-cooled engine: the fan and
// water pump do not apply.
bool AirCooled(const EngineData& engine);

// The calculation menu behind item `item`'s "Clc" button.
int ShortBlockCalcMenu(int item);
// Why that button can not open its menu with these bore and cylinder
// texts, or nothing when it can.
std::optional<std::string> ShortBlockCalcRefusal(int item, const std::string& bore,
                                                 const std::string& cylinders);

// An editable combo's text that is one of its list's choices (position
// `listIndex`) is kept as it is, without rewriting or range check.
bool KeepsChosenText(int item, int listIndex);

inline const std::string kShortBlockCommentHint =
    "Click on this text box and edit the comments for this file.  Click on scroll bars to view "
    "all comments.";

}  // namespace vm
