#pragma once
// One component's two-column table of the engine input specs printout: the
// section's layout (title, column header, item counts, page room), the way
// each item of either column prints (name and value, short label and choice
// text, short label and value), the headings on rows of their own, and the
// machinery that prints the rows in the fixed font by character columns.
// The blank worksheet prints the same tables with underscores as values.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "printouts/report_frame.h"

namespace vm {

enum class SpecsPrintKind {
  NameValue,   // the help-file name and the value
  Choice,      // the short label and the item's choice text
  LabelValue,  // the short label and the value text
  NameWhole,   // the name, not cut, and the value ("na")
};

// How one item prints when its column's counter reaches it.
struct SpecsItemRule {
  int item = 0;
  SpecsPrintKind kind = SpecsPrintKind::NameValue;
  // The short label of a choice or label-value item; " " for none.
  std::string label = " ";
  // The value printed in place of the stored one (report mode only); for a
  // label-value item the text printed after the label.
  std::optional<std::string> value;
  // Printed on a row of its own before the item.
  std::string heading;
  // The counter moves past the item (after its heading, if it has one).
  bool skip = false;
};

// The rules the section tables are made of.
inline SpecsItemRule PlainRule(int item) {
  return {item, SpecsPrintKind::NameValue, " ", std::nullopt, {}, false};
}
inline SpecsItemRule ChoiceRule(int item, std::string label) {
  return {item, SpecsPrintKind::Choice, std::move(label), std::nullopt, {}, false};
}
inline SpecsItemRule ValueRule(int item, std::string value) {
  return {item, SpecsPrintKind::NameValue, " ", std::move(value), {}, false};
}
inline SpecsItemRule SkipRule(int item) {
  return {item, SpecsPrintKind::NameValue, " ", std::nullopt, {}, true};
}

class SpecsTablePrinter;

struct SpecsSection {
  int component = 0;      // help file, choice lists and comment
  int fileComponent = 0;  // whose file name the title carries
  std::string name;
  std::string columnHeader;
  bool headerInWorksheet = true;  // the worksheet may print its own lines instead
  // Worksheet lines printed at the table's left edge before the header.
  std::vector<std::string> worksheetLines;
  bool ifNeeded = false;  // " (if needed)" on the worksheet title
  bool comments = false;  // the component's comment may follow the title
  int leftCount = 0;      // left items, and the first right item
  int rowLimit = 0;       // the rows end when the left counter reaches it
  // The right column prints while its counter is below the names read plus
  // this, but never stops before one past `lastRightItem`.
  int rightEndAdjust = 0;
  int lastRightItem = 0;
  // Rows go on until the right column is done too.
  bool rowsUntilRightDone = false;
  // The page-room check before the section; 0 for none.
  double pageFill = 0;
  // Cam events rated at .040 (1) or at the seat (2) rename the ".050" names.
  int timingReference = 0;
  std::vector<SpecsItemRule> left, right;
  // Prints the right part of a row once the right counter has passed the
  // section's last item (the counter then moves on by one each row); unset,
  // the row ends with a blank.
  std::function<void(SpecsTablePrinter& printer, int item)> pastRightEnd;
};

// A section with its layout; its rules and flags are set by the caller.
SpecsSection MakeSpecsSection(int component, int fileComponent, std::string name,
                              std::string columnHeader, int leftCount, int rowLimit,
                              int lastRightItem, double pageFill);

// Everything one specs printout shares between its sections.
struct SpecsPrintSettings {
  bool worksheet = false;
  bool dotMatrix = false;
  bool includeComments = false;
  // The program folder, whose help files name the specs and whose lists
  // name the choices.
  std::filesystem::path folder;
  int TabBase() const { return dotMatrix ? 2 : 8; }
};

// Makes the fixed font, chosen at its full size, small enough that the
// table's character columns, the right column's values included, end inside
// the frame of the page it prints on.
void FitSpecsTableFont(ReportFrame& frame, const SpecsPrintSettings& settings);

class SpecsTablePrinter {
 public:
  SpecsTablePrinter(ReportFrame& frame, const EngineData& engine, SpecsPrintSettings settings);

  // The title, the comment, the column header and the rows of `section`.
  void Print(const SpecsSection& section);

  // Printing at a column of the table (`offset` from its left edge). A
  // text is printed whole: one that runs past the right column's start
  // sends the tab to it onto the next line, and one that reaches the
  // frame goes on at its first letter on the lines below.
  void Tab(int offset);
  void Text(const std::string& text);
  void EndLine(const std::string& text = {});

  ReportFrame& Frame() { return frame_; }
  const SpecsPrintSettings& Settings() const { return settings_; }
  // The names read for the section being printed.
  const std::array<std::string, 51>& Names() const { return names_; }

 private:
  struct Column {
    int item = 0;
    std::string heading;
    int headingDoneFor = -1;
  };

  int ReadNames(const SpecsSection& section);
  // `text` from the position, broken at blanks where the frame ends it.
  void PrintWhole(const std::string& text, bool endLine);
  // A line of text at table column `tab` with a rule (`style` 1 single, 2
  // double) under it.
  void PrintRuledLine(int tab, const std::string& text, int style);
  void PrintTitle(const SpecsSection& section);
  void Advance(Column& column, const std::vector<SpecsItemRule>& rules);
  void PrintLeft(const SpecsSection& section);
  void PrintRight(const SpecsSection& section, int rightEnd);
  std::string ValueText(const SpecsSection& section, const SpecsItemRule* rule, int item) const;
  std::string ChoiceText(const SpecsSection& section, int item);
  std::string LabelText(const SpecsSection& section, const SpecsItemRule& rule, int item,
                        bool choice);

  ReportFrame& frame_;
  const EngineData& engine_;
  SpecsPrintSettings settings_;
  std::array<std::string, 51> names_;
  // The choice list just read, and the count every read shares.
  std::array<std::string, 42> combo_;
  int comboCount_ = 0;
  Column left_, right_;
};

// The rule of `item` in `rules`; nothing when it prints as name and value.
const SpecsItemRule* FindSpecsRule(const std::vector<SpecsItemRule>& rules, int item);

}  // namespace vm
