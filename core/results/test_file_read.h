#pragma once
// The one reader of a saved test's results file (.DAT or .CHN): its head,
// its grid cell by cell and its Special Calculations lines, read whole and
// checked before anyone uses them. Opening a test and the graphs both read
// tests through it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace vm {

// The whole test as read from its file.
struct TestFileContents {
  int16_t rows = 0;
  int16_t points = 0;
  // The head's two RPMs: point k (0-based) ran at first + k x (second - first).
  int16_t firstRpm = 0;
  int16_t secondRpm = 0;
  // The description given when the test was saved (the head's line 6).
  std::string description;
  // cells[r][c] for rows 0..rows-1 and columns 0..points; row 0 holds the
  // RPMs, column 0 the row titles.
  std::vector<std::vector<std::string>> cells;
  // The first cell of the spare row after the rows in use: where a single
  // run's findings are kept (run_findings_record.h); no cell of the table.
  std::string spareFirstCell;
  std::vector<std::string> boxLines;
};

enum class ReadOutcome {
  Read,
  Missing,       // the file can not be opened
  NotATestFile,  // line 1 is not the signature of the kind asked for
  BadFormat,     // counts or grid that no test of this program has
};

// Reads a test file of `extension` ("DAT" or "CHN") from `in`.
ReadOutcome ReadTestFile(TextReader& in, const std::string& extension, TestFileContents& test);
// The same from the file at `path`.
ReadOutcome ReadTestFile(const std::filesystem::path& path, const std::string& extension,
                         TestFileContents& test);

}  // namespace vm
