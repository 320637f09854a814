#pragma once
// The exhaust system editor's own logic beside the shared frame: which
// header sections the design uses, the collector model's options and how
// it is stored, and the menus of its calculation buttons.
#include <optional>
#include <string>

#include "editors/editor_table.h"

namespace vm {

const EditorSpec& ExhaustEditorSpec();

inline constexpr int kExhaustDesignItem = 0;
inline constexpr int kExhaustCfmItem = 8;
inline constexpr int kCollectorLengthItem = 9;

// Item `item` (3..6, the second and third header sections) is used by
// the header design at list position `design` (-1 none: all sections).
bool HeaderSectionEnabled(int item, int design);

// The collector option a stored CollectorModel chooses: 0 for an empty
// text, 0..2 by its number, nothing for any other value.
std::optional<int> CollectorOption(const std::string& stored);
// The text stored for collector option 0..2: "", "1", "2".
std::string CollectorModelText(int option);
// Item 9..11 is used with collector option `option` (nothing chosen: as
// the stored text left them, so not decided here).
bool CollectorItemEnabled(int item, int option);

// Open headers have no muffler system to rate.
bool ExhaustCfmEnabled(bool openHeaders);

// The calculation menu behind item `item`'s "Clc" button; all of them
// work on the exhaust side.
int ExhaustCalcMenu(int item);

}  // namespace vm
