#pragma once
// The common list PLOTDATA\CMMNLIST.: the user's list of commonly used
// saved tests, two lines a test, CR LF:
//   entry line  "<folder>\<name> @ <rpm> <date>" (the test of SAVEDDTA, the
//               RPM its cycle data is graphed at, a date without blanks)
//   mark        "1" chosen for overlay graphs, "0" not (readers: any
//               leading number but 0 is chosen, an empty line is not)
// Readers take at most 1000 tests; entry lines are whole lines, split at
// their last " @ ". An entry whose test is not a test of the library, or
// whose .DAT, .PLT or .SPC file is missing, is left out of the lists but
// kept in the file by the append and delete until a rewrite from a list.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphs/graph_file_lines.h"
#include "results/test_location.h"
#include "saving/save_file.h"

namespace vm {

inline constexpr int kMaxCommonEntries = 1000;
// The loader's line table holds this many chosen entry lines.
inline constexpr int kCommonLineTable = 361;

// The windows (and the loader) UpdateCommonList fills.
inline constexpr int kCommonListFormatWindow = 0;  // all tests, and the chosen ones apart
inline constexpr int kCommonListEditor = 1;
inline constexpr int kCommonListRetrieve = 2;  // single choice, nothing preselected
inline constexpr int kCommonListOverlay = 3;
inline constexpr int kCommonListLoader = 10;  // any other value too

// One record as stored.
struct CommonRecord {
  std::string entry;
  std::optional<std::string> mark;  // nothing when the file ends after the entry
  bool Chosen() const { return mark && LineInteger(*mark) != 0; }
};

// The list's file in the program folder `folder`; the functions below read
// and write the list of the folder they are given.
std::filesystem::path CommonListPath(const std::filesystem::path& folder);

// The records of the file in file order, at most `limit` (none when the
// file is missing).
std::vector<CommonRecord> ReadCommonListRecords(const std::filesystem::path& folder,
                                                std::size_t limit = kMaxCommonEntries);

// The test an entry line names: the text before its last " @ " as
// "<folder>\<name>" or "<name>" of the library. Nothing for any other text.
std::optional<TestLocation> CommonEntryTest(std::string_view entry);
// True when the test's .DAT, .PLT and .SPC files are all there, in the
// program folder `folder`.
bool CommonTestFilesPresent(const TestLocation& test, const std::filesystem::path& folder);

struct CommonListFill {
  std::vector<std::string> items;  // the list box's entries (none for the loader)
  std::vector<bool> selected;      // per item
  // Format window: the chosen entries' second list; loader: the line table.
  std::vector<std::string> chosenLines;
  // Chosen entries whose test files are all there.
  int count = 0;
  // The window's captions: the list's (" 3 tests in list") and the chosen
  // count's (" 2 tests selected"); empty where the target has none.
  std::string listCaption;
  std::string countCaption;
};

// Reads the common list for `target` (kCommonList...).
CommonListFill UpdateCommonList(int target, const std::filesystem::path& folder);

// A date as entries carry it: the described date up to its first blank.
std::string CommonListDate(std::string_view describedDate);
// "<folder>\<name> @ <rpm> <date>".
std::string CommonEntryLine(const TestLocation& test, int rpm, std::string_view date);

// Adds one test after the others (a test may be listed more than once).
// Refused with a message for a test that is not one of the library or when
// the list holds 1000 tests already. False when nothing was added.
bool AppendCommonEntry(const TestLocation& test, int rpm, std::string_view date, bool chosen,
                       const std::filesystem::path& folder, ByteSink* sink = nullptr);
// Writes the list from a window's list box: each item's text and its
// selection as the mark.
bool RewriteCommonList(const std::vector<std::string>& items, const std::vector<bool>& selected,
                       const std::filesystem::path& folder, ByteSink* sink = nullptr);
// Removes the records whose item is selected (item k is record k + 1);
// every other record is kept as it was.
bool DeleteCommonEntries(const std::vector<bool>& selected, const std::filesystem::path& folder,
                         ByteSink* sink = nullptr);

}  // namespace vm
