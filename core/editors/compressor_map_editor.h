#pragma once
// The compressor map editor's logic without its window: the map and plot
// mode it keeps from one opening to the next, the grid with its previews
// built from the range fields (capping ranges past the largest map), the
// check and moves of an edited cell, the asking for a map name, and what
// its buttons and its closing do to the map file and the engine's
// CompressorMapPath.
#include <filesystem>
#include <optional>
#include <string>

#include "editors/compressor_map_drawing.h"
#include "engine/engine_data.h"
#include "platform/prompter.h"

namespace vm {

// What the map window keeps while the program runs: its map (the range
// fields are refilled from the file at each opening), the plot mode (0
// until the first opening) and the cancel flag of "Cancel Changes".
struct MapEditorState {
  CompressorMapData map;
  int plotMode = 0;
  int cancelFlag = 0;
  // The file's bytes as last loaded or saved: the map has changed when
  // they differ from the map's.
  std::string savedBytes;
  // The CompressorMapPath the map was loaded from or last saved as: closing
  // writes there, even when another engine has been opened meanwhile.
  std::string mapPath;

  bool Changed() const { return CompressorMapFileBytes(map) != savedBytes; }
};

// Reads the map CompressorMapPath names into `state` (a path without "@"
// or a missing file leaves the ranges empty and the table as it was) and
// clears the cancel flag. A bare name is looked for in CENTMAP of the
// program folder `folder`. False with `problem` when the file is damaged.
bool LoadMapForEditing(MapEditorState& state, const EngineData& engine,
                       const std::filesystem::path& folder, std::string* problem);

// The grid as the editor shows it, with the previews under the range
// fields and the number of CFM columns in use.
struct MapEditorGrid {
  MapGrid grid;
  std::string pressurePreview;  // "Preview:  .20, .40, .60,  ... 3.00"
  std::string cfmPreview;
  int usedColumns = 0;
};
// Rewrites a range past 20 lines or 12 columns to the largest map's
// (field 0 to 20 steps, field 2 to 12 steps), then builds the grid.
MapEditorGrid BuildMapEditorGrid(CompressorMapData& map);

// A cell of the grid: row 1..2n (odd rows speeds, even rows efficiencies),
// column 1..m.
struct MapCell {
  int row = 1;
  int column = 1;
  friend bool operator==(const MapCell&, const MapCell&) = default;
};

// What leaving an edited cell does: the text to keep (rewritten as its
// number, empty when emptied) or the warning that refuses it.
struct MapCellCheck {
  std::string text;
  std::optional<Message> warning;
};
MapCellCheck CheckMapCell(int row, const std::string& typed);

// A range field left with `typed`: its plain number ("4.0" -> "4"), or
// the warning for a negative one; `caption` names the field.
MapCellCheck CheckMapRange(const std::string& caption, const std::string& typed);

// Where the edit moves on: 'U' up and 'D' down (wrapping between the first
// and the last row), 'R' (Enter) to the next column, past the last used one
// to column 1 of the next row; any other key stays.
MapCell NextMapCell(MapCell at, char move, int rows, int usedColumns);

// Asks for a new map name until one is valid; the map file of that name in
// CENTMAP of the program folder `folder`, or nothing when the user cancels
// or leaves the box blank.
std::optional<std::filesystem::path> AskMapFileName(Prompter& prompter,
                                                    const std::filesystem::path& folder);

// Writes the map to `file` and points CompressorMapPath at it (marking the
// engine changed when the path changes). False, after the writer's
// message, when the file can not be written; the old file stays whole.
bool SaveMapTo(MapEditorState& state, EngineData& engine, const std::filesystem::path& file,
               Prompter& prompter);

// "Save As (new name)": asks a name, asks before replacing a file, writes.
// New maps go to the program folder `folder`, as in the functions below.
bool SaveMapAs(MapEditorState& state, EngineData& engine, Prompter& prompter,
               const std::filesystem::path& folder);

// Closing the full editor: writes a changed map unless "Cancel Changes"
// was pressed, into the file the map came from (inside CENTMAP) or, with
// none, under a name the user gives.
void StoreMapOnClose(MapEditorState& state, EngineData& engine, Prompter& prompter,
                     const std::filesystem::path& folder);

// "New (blank out)": true when something was blanked (Yes also empties
// the four ranges, No only the table, Cancel nothing).
bool BlankOutMap(MapEditorState& state, Prompter& prompter);

// "Open This File": offers to save unsaved changes first; false when the
// user keeps the map on screen (or the save failed). Otherwise reads `file`
// and points CompressorMapPath at it.
bool OpenMapFile(MapEditorState& state, EngineData& engine, const std::filesystem::path& file,
                 Prompter& prompter, const std::filesystem::path& folder);

}  // namespace vm
