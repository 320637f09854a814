#pragma once
// What a click on a result explains: the row's title, the value clicked
// with its RPM and the definition from the output definitions file
// OLDTEXT\OUTHELP.TXT; for an entry of the Special Calculations box its
// label from TEXT\SPCLCTTL.TXT and its definition; for chain results the
// chain condition and the torque or power clicked.
//
// The definitions file is read item by item. Item 0 defines the RPM row,
// items 1..39 rows 1..39, items 40 and 41 rows 40 and 41 when they show
// carburettor jets, items 42 and 43 the same rows when they show fuel
// injection, and item k + 2 row k from 42 on: results rows 42..49 and the
// Special Calculations entries, numbered as rows 52..117. A blank item
// marks an entry without a definition.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/prompter.h"
#include "sim/table/results_grid.h"

namespace vm {

// Positions a line of the Special Calculations box takes, line end included.
inline constexpr int kSpecialCalcBoxLineWidth = 77;

// The entry under the caret at `caretPosition` (counted from 0) of the box:
// line b (from 1) holds entry 50 + 2b on its left (offsets 0..36) and
// 51 + 2b on its right. Beyond line 50 the row stays `selectedRow`.
int SpecialCalcEntryRow(int caretPosition, int selectedRow);

// The number (from 1) among the template's short items of the label of the
// entry numbered as row `row`; below 1 the entry has no label.
int SpecialCalcLabelNumber(int row);

// The message that explains the cell (`row`, `column`) of `grid`, or of the
// Special Calculations entry numbered as `row`; nothing when there is none
// to show. `chainFlag` is not 0 for chain results. The definitions and
// labels are read from the program folder `folder`.
std::optional<Message> ResultDefinition(const ResultsGrid& grid, int chainFlag, int row, int column,
                                        const std::filesystem::path& folder);

// Shows that message, with an OK button only.
void ShowResultDefinition(const ResultsGrid& grid, int chainFlag, int row, int column,
                          const std::filesystem::path& folder);

// Shows the definition of a clicked cell of the results grid: any cell of
// chain results; of a single run only the rows above its Special
// Calculations, whose entries are explained from their box instead.
void ShowGridCellDefinition(const ResultsGrid& grid, int chainFlag, int row, int column,
                            const std::filesystem::path& folder);

}  // namespace vm
