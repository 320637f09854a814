#pragma once
// The calculator description files (CALC\<name>.CLC, the millimetre set in
// CALC-m): what one calculation window shows, read item by item from the
// top. The program only reads them; they ship with it.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace vm {

// The window has controls for input rows 1..10.
inline constexpr int kCalcRowCount = 10;

struct CalcRowDescription {
  int group = 1;      // 1 or 2
  std::string label;  // without the "cmb" that marks a choice row
  bool choice = false;
  std::vector<std::string> entries;  // a choice row's list
  std::optional<double> high;        // a text row's limits, when read
  std::optional<double> low;
};

struct CalcDescription {
  std::string caption;
  std::string quantityName;
  std::optional<double> normalHigh;
  std::optional<double> normalLow;
  std::optional<int> left;  // twips
  bool hasNote = false;
  std::string noteTitle;
  int noteLines = 0;
  std::string noteText;
  int outputCount = 0;  // 0..3
  std::vector<std::string> outputNames;
  int bottomRow = 0;
  int groupCount = 1;
  std::array<int, 2> groupRows{};
  std::array<std::string, 2> groupTitles;
  std::vector<CalcRowDescription> rows;  // rows 1.. in order
};

// The first step of a load that failed: "Error = <number>  <description>".
struct CalcLoadFailure {
  int number = 0;
  std::string description;
};

// Keeps the first failure of one load; later ones pass unreported.
class CalcLoadFailures {
 public:
  void Fail(int number, std::string description);
  const std::optional<CalcLoadFailure>& First() const { return first_; }

 private:
  std::optional<CalcLoadFailure> first_;
};

// Error numbers of the load, as the message shows them.
inline constexpr int kCalcErrorInvalidArgument = 5;  // limits admitting no value, a negative note
inline constexpr int kCalcErrorOverflow = 6;
inline constexpr int kCalcErrorRowBeyondWindow = 9;
inline constexpr int kCalcErrorFileNotFound = 53;
inline constexpr int kCalcErrorPastEnd = 62;

// CALC\<name>.CLC below the program folder `folder`, or CALC-m\<name>.CLC.
std::filesystem::path CalcDescriptionPath(const std::string& fileName, bool metric,
                                          const std::filesystem::path& folder);

// Reads a description as far as it goes; what could not be read stays
// unset. The first problem goes to `failures`.
CalcDescription ReadCalcDescription(TextReader& reader, CalcLoadFailures& failures);
// Opens and reads the file; a missing file is error 53.
CalcDescription LoadCalcDescription(const std::filesystem::path& path, CalcLoadFailures& failures);

// The title of calculation menu `number` as its window shows it, the first
// line of its description file in the program folder `folder`; empty for a
// number no editor opens and for a file that can not be read.
std::string CalcMenuTitle(int number, bool metric, const std::filesystem::path& folder);

// What an editor's "Clc" button opens, in words: "Calculation Menu: " and
// the title of each menu it may open, on one line, joined by " or " (a
// button that asks which opens one of them); empty when none is known. The
// titles are those of the program folder `folder`.
std::string CalcButtonDescription(const std::vector<int>& menus, bool metric,
                                  const std::filesystem::path& folder);

}  // namespace vm
