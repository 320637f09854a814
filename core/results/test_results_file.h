#pragma once
// Saved tests: the test results file (.DAT after a single run, .CHN after a
// chain run) beside the engine specs that produced it (.SPC) and, for a
// single run, a copy of its cycle-data file (.PLT).
//
// The results file is text, one item a line, CR LF:
//   "VMPRO-QRV-DAT*3.30" (or CHN), the rows in use R, the RPM points N, the
//   first and second RPM, the description, then the grid cell by cell,
//   rows 0..R (row R a spare that readers drop) and columns 0..N, row 0
//   titled "Engine RPM"; then the Special Calculations box, "-99999", the
//   notes, "-99999", the notes summary, "-99999", the notes panel's flag
//   "0"/"1" and its colour.
#include <filesystem>
#include <optional>
#include <string>

#include "results/results_context.h"
#include "results/test_location.h"
#include "saving/file_set.h"
#include "saving/opened_folder.h"

namespace vm {

inline constexpr const char* kTestFileVersion = "3.30";
inline constexpr const char* kTextBlockEnd = "-99999";

// The grid rows each kind of test file may use: a single run's grid has 60
// rows, a chain run's 111; row R itself is the spare.
inline constexpr int kSingleRunGridRows = 60;
inline constexpr int kChainGridRows = 111;

// Writes the results shown as the test `location`: its engine specs, its
// results file and (single runs) its cycle data, each to a file beside its
// final name first; then the three replace the test of that name as one set
// (ReplaceFileSet), so a failure at any point leaves all of the old test as
// it was. A failure is reported with its reason; with `cause` given, it is
// not, and `cause` says why instead, for the caller to tell in its own
// words ("the disk is full"; empty when the specs' save has told it).
// Afterwards shell.ChosenPath names the results file and
// shell.CurrentComponent is the total engine (0). True when saved.
// `mover` is for tests that fail a move on purpose. With `commit`, the test
// and that change elsewhere are made as one (FileSetCommit): `committed`
// and `commitError` say whether the change was made. With `opened`, the
// test's folder as the caller opened it: the save works through that
// opening, as the caller's own steps do (its commit's marker too).
bool SaveTestResults(const ResultsContext& context, const TestLocation& location,
                     const std::string& description, FileMover* mover = nullptr,
                     std::string* cause = nullptr, const FileSetCommit* commit = nullptr,
                     bool* committed = nullptr, std::string* commitError = nullptr,
                     const OpenedFolder* opened = nullptr);

// What the head of a test results file says.
struct TestFileDescription {
  std::string date;  // the file's last change; "-1" when it is not a test file
  int16_t rows = 0;
  int16_t rpmCount = 0;
  int16_t firstRpm = 0;
  int16_t secondRpm = 0;
  std::string description;
  // "Test saved on <date> consisting of 9 RPMs, 2500 - 6500"
  std::string summary;
  // The summary, two line breaks and the description.
  std::string fullText;
};

// Describes the test results file `path` (with its extension). Nothing when
// the file can not be reached. A file that is not a test file is reported
// with a message and described with the date "-1".
std::optional<TestFileDescription> DescribeTestFile(const std::filesystem::path& path);

// Puts the saved test `location` ("DAT" or "CHN") on the results window:
// the table, the grid, the Special Calculations, the peaks and the notes,
// the title and, for "DAT", its cycle data. The whole file is read and
// checked first: a file that is not a test file of that kind, or whose
// counts or grid do not fit, is refused with a message and the results
// shown stay as they were. The notes of a single run's test are built from
// the test's own specs (its .SPC, read apart: the engine in front is never
// read nor changed) and the preferences its run kept; where its specs can
// not be read the notes tell only what its table shows, and the user is
// told so. True when loaded.
bool LoadTestFile(const ResultsContext& context, const TestLocation& location,
                  const std::string& extension);

}  // namespace vm
