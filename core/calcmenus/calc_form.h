#pragma once
// The calculation window without its widgets: the rows, outputs and note
// the window shows, the state a calculation keeps while the window is
// open, and where everything stands, in twips, as the description file
// places it. The window only shows this and hands its edits back.
#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "calcmenus/calc_description.h"
#include "platform/prompter.h"

namespace vm {

inline constexpr int kCalcWindowWidth = 3945;  // twips

struct CalcRow {
  bool used = false;    // described by the file
  bool choice = false;  // a choice list, else a text box
  bool enabled = true;
  bool visible = true;  // a row a computation hides keeps its text
  int group = 1;
  std::string label;
  std::string text;  // a text row's box
  std::vector<std::string> entries;
  int listIndex = -1;          // a choice row's selection
  std::optional<double> high;  // limits; a limit not read is never checked
  std::optional<double> low;
  // Placement, twips.
  int top = 0;
  int labelWidth = 2550;
  int listLeft = 1920;
  int listWidth = 1815;
  // Some windows set a list a little higher than its label, which stays on
  // the row's line.
  int listRaise = 0;

  int ListTop() const { return top - listRaise; }
};

struct CalcOutput {
  bool shown = false;
  std::string name;
  std::string text;
};

// The window's placement and sizes, twips.
struct CalcLayout {
  int left = 0;
  int top = 320;
  int height = 0;
  int frame1Top = 0;
  int frame1Height = 0;
  bool frame2Shown = false;
  int frame2Top = 0;
  int frame2Height = 0;
  int noteTop = 0;
  int noteHeight = 0;
  int noteLabelHeight = 0;
  int buttonTop = 0;
};

struct CalcForm {
  int CalcMenuNumber = 0;
  int CalcMenuSide = 0;  // 0 intake, 1 exhaust (or turbo stage 2)
  std::string caption;
  std::string QuantityName;
  std::optional<double> NormalHigh;  // not read: no question
  std::optional<double> NormalLow;
  int GroupCount = 1;
  std::array<std::string, 2> groupTitles;
  std::array<CalcRow, kCalcRowCount + 1> rows;  // row 0 is never used
  std::array<CalcOutput, 3> outputs;
  bool noteShown = false;
  bool noteEnabled = true;  // a disabled note is greyed
  std::string noteTitle;
  std::string noteText;
  int NoteLines = 0;
  int BottomRowIndex = 0;
  CalcLayout layout;
  std::string useCaption = "Use Calc Value";  // the button that stores the result

  std::string SavedRowText;  // the text row's text when it got the focus
  int LastChangedRow = 0;
  int RowCheckSuppressed = 0;
  double TaperImpliedDiameter = 0;
  std::string SavedNoteText;
  std::string SpecsNoteSuffix;
  std::string SideWord;
  // Set once a message about a missing shipped table was shown, so the
  // window tells of it once.
  bool tableFailureShown = false;

  // A row's text, its value (0 for an empty or non-numeric text) and a
  // choice row's position.
  bool RowEmpty(int k) const { return Row(k).text.empty(); }
  double RowValue(int k) const;
  int RowChoice(int k) const { return Row(k).listIndex; }
  void EnableRow(int k, bool enabled) { Row(k).enabled = enabled; }
  void SetOutput(int j, std::string text) {
    outputs[static_cast<std::size_t>(j)].text = std::move(text);
  }
  const std::string& Output(int j) const { return outputs[static_cast<std::size_t>(j)].text; }
  CalcRow& Row(int k) { return rows[static_cast<std::size_t>(k)]; }
  const CalcRow& Row(int k) const { return rows[static_cast<std::size_t>(k)]; }
};

// Builds the window of calculator `number` on `side` from its description:
// texts, lists, limits and the placement of every part. `extraHeight` is
// added to the window's height.
CalcForm BuildCalcForm(const CalcDescription& description, int number, int side,
                       int extraHeight = 0);

// What leaving text row `k` does.
struct CalcRowCheck {
  bool recompute = false;
  // Shown when the value is outside the row's limits; the row then has its
  // text from when it got the focus back and keeps the focus.
  std::optional<Message> warning;
};

// Leaving text row `k`: an empty row, or one an estimator is writing, is
// left alone; otherwise the text takes its number's plain form and is held
// against the row's limits (both ends allowed). A number too large to hold
// ("1e400") is beyond them, named as typed; in a row without limits it is
// told as too large.
CalcRowCheck CheckCalcInput(CalcForm& form, int k);

// The prompt of the comment printed below the window.
inline const std::string kCalcPrintPrompt =
    "Enter a comment which will be printed at the bottom of this menu.\r\r"
    "Just press <Enter> or click on OK to enter no comment.  Click on Cancel to cancel printing.";

// The printed footer's three lines: the program, the engine file's name
// (without its folder) with the date and time, and the comment.
std::string CalcPrintFooter(const std::string& engineFile, const std::tm& when,
                            const std::string& comment);

}  // namespace vm
