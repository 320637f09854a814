/*
 * Turns what is typed into the compressor map's cells and range fields into checked text, a grid
 * with previews, and a map file on disk. The functions share a MapEditorState: loading fills its
 * map and takes a byte image of it, and each later save or close compares or renews that image.
 * Saving writes the file first, then points the engine's spec and the state's path at it. Opening
 * another map settles unsaved changes, sets the engine's path, and then loads through that path.
 */
#include "editors/compressor_map_editor.h"

#include <cmath>
#include <system_error>

#include "engine/name_tables.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_case.h"
#include "platform/trim_blanks.h"

namespace vm {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxCapPasses = 3;

// Field `highest` capped to `most` steps of field `step`; a step whose
// capped value still rounds past the largest map stops after a few passes
// (the grid is cut to the largest map anyway).
void CapRange(CompressorMapData& map, int highest, int step, int most, const char* mask) {
  // For a step of .20 and a highest ratio of 5.00, the field is rewritten to 20 × .20, "4.00". The
  // mask can round the product, as 12 CFM steps of 12.3 (147.6) become "148", so the extent is
  // worked out again from the rewritten text on the next pass.
  for (int pass = 0; pass < kMaxCapPasses; ++pass) {
    const double stepValue = LeadingNumber(map.RangeFields[step]);
    if (CompressorMapExtent(LeadingNumber(map.RangeFields[highest]), stepValue) <= most) return;
    map.RangeFields[highest] = FormatMask(stepValue * most, mask);
  }
}

// "Preview:  " then the first three values each with ", ", and the last
// after " ... " when there are more than four.
std::string Preview(int count, double step, const char* mask) {
  std::string text = "Preview:  ";
  // The loop ends each value with ", ", so a count of 2 keeps a trailing comma. The fourth value
  // is added below without one, and for larger counts the gap before the last value is " ... "
  // even when only the fourth is skipped.
  for (int k = 1; k <= count && k < 4; ++k) text += FormatMask(k * step, mask) + ", ";
  if (count == 4) text += FormatMask(4 * step, mask);
  if (count > 4) text += " ... " + FormatMask(count * step, mask);
  return text;
}

int Extent(const CompressorMapData& map, int highest, int step, int most) {
  const double extent = CompressorMapExtent(LeadingNumber(map.RangeFields[highest]),
                                            LeadingNumber(map.RangeFields[step]));
  // The limit is applied while the extent is still a double, so a huge quotient from a tiny step
  // can't overflow the conversion to int. There is no lower limit here: callers test for less than
  // 1.
  return static_cast<int>(std::min<double>(extent, most));
}

Answer Question(Prompter& prompter, const std::string& text, const char* title, Buttons buttons) {
  Message ask;
  ask.text = text;
  ask.title = title;
  ask.icon = Icon::Question;
  ask.buttons = buttons;
  return prompter.Show(ask);
}

Message Warning(const std::string& text) {
  Message warning;
  warning.title = "Warning";
  warning.icon = Icon::Exclamation;
  warning.text = text;
  return warning;
}

void SetMapPath(EngineData& engine, const fs::path& file) {
  std::string& path = engine.SpecStore[slot::CompressorMapPath];
  const std::string chosen = "@" + file.string();
  // Saving again under the same path returns here, so the engine isn't marked changed when its
  // spec stays the same.
  if (path == chosen) return;
  path = chosen;
  engine.ChangedFlags[kCentrifugalSupercharger] = 1;
  engine.ChangedFlags[0] = 1;
}

}  // namespace

bool LoadMapForEditing(MapEditorState& state, const EngineData& engine, const fs::path& folder,
                       std::string* problem) {
  state.cancelFlag = 0;
  if (state.plotMode == 0) state.plotMode = kMapEfficiencyMode;
  // The ranges are emptied before the path is looked at, so a spec without a usable file shows
  // blank ranges instead of the previous map's. The table is not emptied here.
  state.map.RangeFields = {};
  bool whole = true;
  state.mapPath = engine.SpecStore[slot::CompressorMapPath];
  const std::string path = MapPathOfSpec(state.mapPath);
  if (!path.empty()) {
    const fs::path file = ResolveCompressorMapForReading(path, folder);
    std::error_code ec;
    // The error_code form doesn't throw: a path that can't be examined counts as missing, and the
    // function still returns true.
    if (!file.empty() && fs::exists(file, ec))
      whole = ReadCompressorMapFile(file, state.map, problem);
  }
  // Taken after the read, even a damaged one, so that whatever is now in the map counts as
  // unchanged until the user edits it.
  state.savedBytes = CompressorMapFileBytes(state.map);
  return whole;
}

MapEditorGrid BuildMapEditorGrid(CompressorMapData& map) {
  // Capping comes first because the extents, previews and grid below are read from the same range
  // fields. It rewrites the caller's map, so the capped text is also what a later save of that map
  // writes.
  CapRange(map, 0, 1, kMapPressureLines, "###.00");
  CapRange(map, 2, 3, kMapTableColumns, "####0");
  MapEditorGrid out;
  const int n = Extent(map, 0, 1, kMapPressureLines);
  const int m = Extent(map, 2, 3, kMapTableColumns);
  out.pressurePreview =
      n >= 1 ? Preview(n, LeadingNumber(map.RangeFields[1]), "###.00") : std::string("Preview:  ");
  out.cfmPreview =
      m >= 1 ? Preview(m, LeadingNumber(map.RangeFields[3]), "####0") : std::string("Preview:  ");
  out.usedColumns = m >= 1 ? m : 0;
  out.grid = BuildMapGrid(map);
  // An empty grid has no corner title either.
  if (n < 1 || m < 1) out.grid.Cells[0][0].clear();
  return out;
}

// An emptied cell is accepted as empty text. With a warning, the text still holds the refused
// number, so the caller must look at the warning before keeping the text.
MapCellCheck CheckMapCell(int row, const std::string& typed) {
  MapCellCheck out;
  if (typed.empty()) return out;
  const bool efficiency = row % 2 == 0;
  const double min = efficiency ? 10 : 1000;
  const double max = efficiency ? 90 : 200000.001;
  double value = LeadingNumber(typed);
  // Speeds are rounded to a whole number before the range test: 999.5 becomes 1000 and passes,
  // while 999.4 becomes 999 and is refused. Efficiencies keep their decimals, so 90.5 is refused.
  if (!efficiency) value = std::floor(value + 0.5);
  out.text = PlainText(value);
  if (value > max || value < min) {
    // The speed limit carries a small fraction above 200000, which is floored away for the
    // message.
    const double shownMax = efficiency ? max : std::floor(max);
    out.warning = Warning("Cell = " + out.text + ".  Value must be between " + SignedText(min) +
                          " and " + SignedText(shownMax) + " .");
  }
  return out;
}

MapCellCheck CheckMapRange(const std::string& caption, const std::string& typed) {
  MapCellCheck out;
  if (typed.empty()) return out;
  const double value = LeadingNumber(typed);
  out.text = PlainText(value);
  // Zero is accepted; only a number below it is refused.
  if (value < 0)
    out.warning = Warning(caption + " = " + out.text + ".  Value can not be negative.");
  return out;
}

MapCell NextMapCell(MapCell at, char move, int rows, int usedColumns) {
  const int lastRow = rows - 1;
  if (move == 'R') {
    ++at.column;
    if (at.column <= usedColumns) return at;
    at.column = 1;
    // Passing the last used column becomes a move down, handled by the 'D' test below. With 7 rows
    // and 5 used columns, 'R' from row 6, column 5 gives column 1, then row 7 is past the last row
    // 6, so the edit lands on row 1. Row 0 holds the headers and is skipped in both directions.
    move = 'D';
  }
  if (move == 'U') at.row = at.row - 1 < 1 ? lastRow : at.row - 1;
  if (move == 'D') at.row = at.row + 1 > lastRow ? 1 : at.row + 1;
  return at;
}

std::optional<fs::path> AskMapFileName(Prompter& prompter, const fs::path& folder) {
  for (;;) {
    const std::optional<std::string> answer =
        prompter.InputBox("Enter a file name for this Compressor Map, 8 characters max, no spaces.",
                          "Enter Map File Name", " ");
    // The blank the box offers, left as it is, is no name either.
    if (!answer || TrimBlanks(*answer).empty()) return std::nullopt;
    // The answer is trimmed only for the blank test above; the name itself keeps its blanks, and
    // they count towards the 8 characters.
    const std::string name = UpperCase(*answer);
    std::string refusal;
    if (name.size() > 8) refusal = "Name must be less than 9 characters.";
    // The first refusal found is the one shown: the later checks run only while the text is still
    // empty. After its message the loop asks again.
    for (int k = 0; refusal.empty() && k < 16; ++k) {
      const std::string& c = ForbiddenNameChars[static_cast<std::size_t>(k)];
      if (name.find(c) != std::string::npos) {
        refusal = "Name can not contain " + (c == " " ? std::string("spaces") : c) + " .";
      }
    }
    if (refusal.empty() && name.find('.') != std::string::npos) {
      refusal = "Name can not contain periods (.) .";
    }
    // A control character would make a name no one can type again.
    for (unsigned char c : name) {
      // Reading the name as unsigned char keeps bytes above 127 from turning negative and being
      // taken for control characters.
      if (refusal.empty() && (c < 32 || c == 127))
        refusal = "Name can not contain control characters .";
    }
    if (refusal.empty()) return ResolvePath("CENTMAP\\" + name + ".CMP", folder);
    Message message;
    message.text = refusal;
    prompter.Show(message);
  }
}

bool SaveMapTo(MapEditorState& state, EngineData& engine, const fs::path& file,
               Prompter& prompter) {
  std::string error;
  // Nothing in the state or engine is touched until the write succeeds, so after a failure the map
  // still counts as changed and keeps its old path.
  if (!WriteCompressorMapFile(file, state.map, &error)) {
    Message message;
    message.title = "Compressor Map Not Saved";
    message.icon = Icon::Exclamation;
    message.text = "The map could not be written to " + file.string() + ": " + error;
    prompter.Show(message);
    return false;
  }
  state.savedBytes = CompressorMapFileBytes(state.map);
  SetMapPath(engine, file);
  state.mapPath = "@" + file.string();
  return true;
}

bool SaveMapAs(MapEditorState& state, EngineData& engine, Prompter& prompter,
               const fs::path& folder) {
  const std::optional<fs::path> file = AskMapFileName(prompter, folder);
  if (!file) return false;
  std::error_code ec;
  if (fs::exists(*file, ec)) {
    const Answer answer = Question(prompter,
                                   "This file already exists.  Do you want to Overwrite this "
                                   "file with this latest Compressor Map?",
                                   "Overwrite Existing File?", Buttons::YesNo);
    // Declining the overwrite ends the save with false, as cancelling the name does; no second
    // name is asked for.
    if (answer != Answer::Yes) return false;
  }
  return SaveMapTo(state, engine, *file, prompter);
}

void StoreMapOnClose(MapEditorState& state, EngineData& engine, Prompter& prompter,
                     const fs::path& folder) {
  if (state.cancelFlag != 0 || !state.Changed()) return;
  // The target comes from the state's own path, not the engine's spec, which may by now belong to
  // another engine.
  const fs::path target = CompressorMapWriteTarget(MapPathOfSpec(state.mapPath), folder);
  if (target.empty()) {
    SaveMapAs(state, engine, prompter, folder);
    return;
  }
  SaveMapTo(state, engine, target, prompter);
}

bool BlankOutMap(MapEditorState& state, Prompter& prompter) {
  const Answer answer = Question(prompter,
                                 "Blank out all entries, including Pressure Ratio and CFM "
                                 "Ranges?\r\rAnswer 'No' to just blank out the Table entries.  "
                                 "Click on 'Cancel' to change nothing.",
                                 "Blank Out All Data?", Buttons::YesNoCancel);
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::Yes) state.map.RangeFields = {};
  // The saved bytes are left alone, so entries blanked here show up as a change that closing or
  // opening another map will act on.
  for (auto& row : state.map.MapTable) row.fill(std::string());
  return true;
}

bool OpenMapFile(MapEditorState& state, EngineData& engine, const fs::path& file,
                 Prompter& prompter, const fs::path& folder) {
  if (state.Changed()) {
    const Answer answer =
        Question(prompter, "Save the changes to this Compressor Map before opening another one?",
                 "Save Changes?", Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) {
      // The save has to come before the path change and load below, which replace the map on
      // screen. Answering No goes straight on and drops the edits.
      const fs::path target = CompressorMapWriteTarget(MapPathOfSpec(state.mapPath), folder);
      const bool saved = target.empty() ? SaveMapAs(state, engine, prompter, folder)
                                        : SaveMapTo(state, engine, target, prompter);
      if (!saved) return false;
    }
  }
  // Must precede the load, which takes its file from the engine's spec and not from a parameter.
  SetMapPath(engine, file);
  std::string problem;
  if (!LoadMapForEditing(state, engine, folder, &problem)) {
    Message message;
    message.title = "Compressor Map";
    message.icon = Icon::Exclamation;
    message.text = "The map file " + file.string() + " is damaged: " + problem +
                   ".  The values before that line were read.";
    prompter.Show(message);
  }
  // True even after the damage message, since the new map has replaced the old one.
  return true;
}

}  // namespace vm
