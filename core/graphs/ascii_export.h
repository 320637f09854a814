#pragma once
// The ASCII data export: the current results written as a text file other
// programs can read, one line per chosen data type, CR LF:
//   RPM data     a results row's cell texts over the RPM points
//   cycle data   a cycle channel's values over the crank degree steps of
//                one RPM, after a "Crank Deg" line of the steps' angles
//   chain data   the torque and power rows of every chain step
// With headings each line starts with the data type's name; values are run
// together in fixed widths or joined by commas. Nothing in the program
// reads such a file back.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/name_tables.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "sim/table/results_grid.h"

namespace vm {

enum class AsciiDataMode { Rpm = 0, Cycle = 1, Chain = 2 };

// The export window's check boxes, by index (their states are stored in
// the configuration's AsciiExportChecks). "Rows (vs Columns)" is kept but
// changes nothing: the file always has one line per data type.
inline constexpr int kAsciiIncludeHeadings = 0;
inline constexpr int kAsciiCommaSeparated = 1;
inline constexpr int kAsciiCycleData = 2;
inline constexpr int kAsciiRowsNotColumns = 3;
inline constexpr int kAsciiOutputAll = 4;

// Preview: the first lines of the file, each cut to this many characters.
inline constexpr std::size_t kAsciiPreviewWidth = 34;
inline constexpr int kAsciiPreviewDataLines = 9;
// Cycle values of a line: recorded steps 1..179 (step 0 is left out).
inline constexpr int kAsciiCycleValues = 179;

extern const char* const kAsciiExportTips;

// What the export reads: the results grid, its counts, chain results and
// the cycle-data file.
struct AsciiExportSource {
  const ResultsGrid& grid;
  int rpmPointCount = 0;
  int resultRowCount = 0;
  int chainFlag = 0;
  const NameTables& names;
  std::filesystem::path cycleFile;
};

struct AsciiLists {
  AsciiDataMode mode = AsciiDataMode::Rpm;
  std::vector<std::string> dataTypes;
  std::vector<std::string> rpms;  // cycle data only
};

// The data-type list (and for cycle data the RPM list) for the results
// shown; cycle data when asked for and the results are not a chain run's.
AsciiLists FillAsciiLists(const AsciiExportSource& source, bool cycleData);

// " 3 Data Types Selected", for cycle data with " (plus Crank Deg)".
std::string AsciiCountCaption(int selected, AsciiDataMode mode);

struct AsciiExportChoice {
  AsciiDataMode mode = AsciiDataMode::Rpm;
  bool headings = false;
  bool commas = false;
  std::vector<std::string> dataTypes;
  std::vector<bool> selected;  // per data type
  int rpmIndex = 0;            // cycle data: the RPM list's chosen position
};

// The heading of a line for `listText` (row -1 of cycle data: "Crank Deg").
std::string AsciiHeading(const std::string& listText, const AsciiExportChoice& choice);

// The file's lines, or for the preview only the first nine data types'
// lines (cycle data: with the crank degree line). Nothing when the cycle
// data of the chosen RPM can not be read.
std::optional<std::vector<std::string>> AsciiExportLines(const AsciiExportSource& source,
                                                         const AsciiExportChoice& choice,
                                                         bool previewOnly = false);

// The preview text: the lines cut to 34 characters, each ended by a
// carriage return; empty when no data type is chosen.
std::string AsciiPreview(const AsciiExportSource& source, const AsciiExportChoice& choice);

// For RPM and chain data without the RPM row chosen: asks whether to go on
// ("RPM Was NOT Chosen"); true when the file may be written.
bool ConfirmWithoutRpm(const AsciiExportChoice& choice);

// Writes the file at `path` whole or not at all (an existing file is kept
// when the writing fails), staged beside it; a failure is reported with the file's name. True when
// written.
bool WriteAsciiExport(const std::filesystem::path& path, const AsciiExportSource& source,
                      const AsciiExportChoice& choice, ByteSink* sink = nullptr);

}  // namespace vm
