#pragma once
// The last run's results as the rest of the program reads them: one
// 8-character text per RPM point and quantity row, the row titles, the
// filled extent, how the run ended and the Special Calculations lines.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_data.h"
#include "sim/models/gas_readings.h"
#include "sim/table/analysis_references.h"
#include "sim/table/cure_trial.h"
#include "sim/table/run_status.h"

namespace vm {

inline constexpr int kResultColumnCount = 21;  // column 0 titles, 1..20 the RPM points
inline constexpr int kResultRowCapacity = 111;
inline constexpr std::size_t kResultCellWidth = 8;
inline constexpr int kSpecialCalcLineCount = 46;
inline constexpr std::size_t kSpecialCalcLineWidth = 75;
// The quantity rows a single run's table has in use once its run ends.
inline constexpr int16_t kSingleRunResultRows = 50;

// The preferences a run's notes read beside its table and its engine's
// specs, as they stood when its results were shown.
struct NotesPreferences {
  int allowChassisDynoLoss = 0;  // preference element 37: 1 tells the dyno losses
  int calcRepeatability = 0;     // preference element 2: 2 ("Highest") adds the hint
};

struct RunResults {
  // ResultsTable[column][row]; every cell is exactly kResultCellWidth characters.
  std::array<std::array<std::string, kResultRowCapacity>, kResultColumnCount> ResultsTable;
  std::array<std::string, kResultRowCapacity> ResultRowTitles;
  // During a run the 1-based number of the RPM point being worked on; after
  // it the number of points done.
  int16_t RpmPointCount = 0;
  // The rows in use: after each reduced RPM point the last row written + 1
  // (0 while a pass has reduced none), after a single run its 50 quantity
  // rows.
  int16_t ResultRowCount = 0;
  RunStatus Status;
  // Every line exactly kSpecialCalcLineWidth characters.
  std::array<std::string, kSpecialCalcLineCount> SpecialCalcLines;
  // The estimate handed to the vehicle programs, from the Special Calculations.
  double VehicleLinkValue = 0;
  // The intake-tuning figures of the run, for the analysis report.
  AnalysisReferences AnalysisRefs;
  // The points (by column) at which the run said it can not follow the engine: a
  // value of its cycle left what a number can hold there. Whatever their
  // figures read, no engine gives them. A test put back from its file has
  // none marked.
  std::bitset<kResultColumnCount> SaidCanNotRun;
  // What the run could not hold at each point so marked ("the end gas's
  // ignition delay: ..."); empty where it did not say.
  std::array<std::string, kResultColumnCount> CouldNotHold;
  // The points (by column) at which a step of the calculation failed and
  // the run went on, told so or logging it: whatever their figures read,
  // the run itself did not make them whole.
  std::bitset<kResultColumnCount> StepFailed;
  // The gas behind each point's temperature rows, as the run read it step
  // by step (gas_readings.h); none for a test put back whose file does not
  // keep it.
  std::array<std::optional<GasReadings>, kResultColumnCount> Gas;
  // After a run with RPMs that failed: the cure tried for them, as the user
  // would follow it (cure_trial.h). A test put back from its file was not
  // tried.
  CureTrials Cures;
  // The preferences the notes of the run read; a test put back whose file
  // does not keep them has none, and its notes read the current ones.
  std::optional<NotesPreferences> NotesPrefs;
  // The specs of the engine that made these results, which all the program
  // says of them reads (the notes, the analysis report): the engine in front
  // as a run's results are first shown, whatever engine is loaded after; for
  // a test put back, the specs saved beside it. None for a test whose specs
  // could not be read: what is said of it then tells only what its table
  // shows.
  std::shared_ptr<const EngineData> Specs;

  RunResults();
};

// Before a run: every cell becomes eight NUL characters, so a cell the run
// never writes can be told from one written blank; titles become empty, the
// Special Calculations lines blank, the intake-tuning figures 0, the
// cures not tried, no point marked as one the engine can not run at, no gas read and
// no preferences of the notes or specs kept.
void EraseResults(RunResults& results);

// Stores `text` left-justified in a cell, padded with blanks or cut to 8
// characters. False (and nothing stored) outside columns 0..20, rows 0..110.
bool SetResultCell(RunResults& results, int column, int row, std::string_view text);

// True when the cell was written since the table was erased: an erased
// cell has a NUL as its second character, a written one never has.
bool ResultCellWritten(const RunResults& results, int column, int row);

// The number a cell reads as (its leading number); a cell never written
// reads 0.
double ResultCellNumber(const RunResults& results, int column, int row);

// Stores a Special Calculations line left-justified, padded or cut to 75
// characters. False outside lines 0..45.
bool SetSpecialCalcLine(RunResults& results, int index, std::string_view text);

// The rows a report or an export lists: none after a failed run.
int ListedRowCount(const RunResults& results);

}  // namespace vm
