/*
 * Turns a calculator's description into the state of its window, checks a text row when it is left
 * and composes the printed footer. BuildCalcForm copies texts, lists and limits into the form and
 * derives positions from the output count, row numbers and groups. CheckCalcInput later tests an
 * edit against those copied limits. It needs SavedRowText to hold the row's earlier text, and
 * leaves the number of an accepted row in LastChangedRow for the computation that follows.
 */
#include "calcmenus/calc_form.h"

#include <cmath>

#include "editors/spec_values.h"
#include "filelib/file_names.h"
#include "platform/number_forms.h"
#include "platform/trim_blanks.h"

namespace vm {

double CalcForm::RowValue(int k) const { return LeadingNumber(Row(k).text); }

namespace {

constexpr int kRowPitch = 300;
constexpr int kTextBoxHeight = 285;

bool Among(int number, std::initializer_list<int> numbers) {
  for (int n : numbers) {
    if (n == number) return true;
  }
  return false;
}

// Calculators that stand beside the editor column they serve rather than
// where their file puts them.
std::optional<int> FixedLeft(int number, int side) {
  // The side counts too: calculator 24 stands at 600 for the exhaust but keeps its file's position
  // for the intake.
  if (side == 1 && Among(number, {4, 24, 30, 31, 32, 34})) return 600;
  if (side == 1 && number == 14) return 5100;
  if (side == 0 && Among(number, {3, 5, 7})) return 5100;
  return std::nullopt;
}

// Rows are numbered through both groups, so the second group adds only the 540 twips between the
// frames' rows. With one output, row 3 stands at 300 + 200 + 900 = 1400 in group 1 and at 1940 in
// group 2.
int RowTop(int outputs, int k, int group) {
  return kRowPitch * outputs + 200 + kRowPitch * k + 540 * (group - 1);
}

// The first widths serve an ordinary list and are overwritten for two special cases. A list
// starting with "Yes" is tested first, so it gets the narrow placement even in calculator 24.
void PlaceChoiceRow(CalcRow& row, int k, int number) {
  row.labelWidth = 1575;
  row.listLeft = (k == 3 || k == 6 || k == 7) ? 1890 : 1920;
  row.listWidth = 1815;
  // A yes/no list lines up with the text boxes.
  if (!row.entries.empty() && row.entries.front() == "Yes") {
    row.labelWidth = 2550;
    row.listLeft = 2900;
    row.listWidth = 800;
  } else if (number == 24) {
    row.labelWidth = 600;
    row.listLeft = 950;
    row.listWidth = 2750;
  }
}

}  // namespace

CalcForm BuildCalcForm(const CalcDescription& d, int number, int side, int extraHeight) {
  CalcForm form;
  form.CalcMenuNumber = number;
  form.CalcMenuSide = side;
  form.caption = d.caption;
  form.QuantityName = d.quantityName;
  form.NormalHigh = d.normalHigh;
  form.NormalLow = d.normalLow;
  CalcLayout& at = form.layout;
  at.left = FixedLeft(number, side).value_or(d.left.value_or(0));
  at.top = (number == 1 || number == 24) ? 120 : 320;

  form.noteShown = d.hasNote;
  form.noteTitle = d.noteTitle;
  form.noteText = d.noteText;
  form.NoteLines = d.noteLines + (d.hasNote && number == 7 ? 3 : 0);

  const int n = d.outputCount;
  for (int j = 0; j < n && j < 3; ++j) {
    CalcOutput& out = form.outputs[static_cast<std::size_t>(j)];
    out.shown = true;
    out.name = j < static_cast<int>(d.outputNames.size())
                   ? d.outputNames[static_cast<std::size_t>(j)]
                   : "";
  }
  form.BottomRowIndex = d.bottomRow;
  form.GroupCount = d.groupCount;
  form.groupTitles = d.groupTitles;
  const int r1 = d.groupRows[0];
  const int r2 = d.groupRows[1];
  at.frame1Top = kRowPitch * n + 200;
  at.frame1Height = kRowPitch * r1 + 420;
  at.frame2Shown = d.groupCount == 2;
  if (at.frame2Shown) {
    // Leaves 130 twips between the frames, as the first one ends at 300 * (r1 + n) + 620.
    at.frame2Top = kRowPitch * r1 + kRowPitch * n + 750;
    at.frame2Height = kRowPitch * r2 + 420;
  }

  int k = 0;
  for (const CalcRowDescription& described : d.rows) {
    CalcRow& row = form.Row(++k);
    row.used = true;
    row.group = described.group;
    row.label = described.label;
    row.choice = described.choice;
    row.entries = described.entries;
    row.high = described.high;
    row.low = described.low;
    row.top = RowTop(n, k, described.group);
    if (row.choice) {
      PlaceChoiceRow(row, k, number);
    } else {
      row.labelWidth = 2550;
    }
  }

  // The bottom row need not be one the file describes: it is placed where
  // a row of that number would stand.
  const int bottom = d.bottomRow;
  // The group is worked out from the row count, since there may be no described row to take it
  // from.
  const int bottomGroup = (d.groupCount == 2 && bottom > r1) ? 2 : 1;
  const int bottomTop = RowTop(n, bottom, bottomGroup);
  double height = bottomTop + 1400 + (d.hasNote ? 1000 : 0) + extraHeight;
  int buttonLine = bottomTop + kTextBoxHeight + 100;
  if (d.hasNote) {
    // Works back from the provisional height, so it must come before the additions below. With
    // bottomTop 2000, no extra height and three note lines, height is 4400, the note runs from
    // 2500 to 3590, and height then grows to 4700.
    at.noteTop = static_cast<int>(height) - 1900;
    at.noteHeight = 240 * form.NoteLines + 370;
    at.noteLabelHeight = 240 * form.NoteLines + 70;
    buttonLine = at.noteTop + at.noteHeight;
    height += (form.NoteLines - 1.5) * 200;
  }
  if (n > 1) height += 100;
  at.buttonTop = buttonLine + 140;
  at.height = static_cast<int>(std::lround(height));

  form.SpecsNoteSuffix = "  If this is incorrect, change these specs before using this menu.";
  form.SideWord = side == 1 ? "Exhaust" : "Intake";
  return form;
}

CalcRowCheck CheckCalcInput(CalcForm& form, int k) {
  CalcRowCheck check;
  CalcRow& row = form.Row(k);
  // Suppression keeps a partner row written by a computation, as in WriteBoreRow, from becoming
  // LastChangedRow; the typed bore would then be recalculated from its rounded partner.
  if (row.text.empty() || form.RowCheckSuppressed == 1) return check;
  // A number too large to hold lies beyond the row's limits, and is named
  // as typed, having no shorter form.
  const bool tooLarge = TooLargeNumber(row.text, false);
  double value = 0;
  if (tooLarge) {
    row.text = TrimBlanks(row.text);
    // An infinity fails a limit on its own side without a special case. With no limit there it
    // passes the comparison and is caught by the tooLarge test below.
    value = row.text.starts_with('-') ? -HUGE_VAL : HUGE_VAL;
  } else {
    value = LeadingNumber(row.text);
    row.text = PlainText(value);
  }
  const bool above = row.high && value > *row.high;
  const bool below = row.low && value < *row.low;
  if (above || below) {
    Message warning;
    warning.title = "Warning";
    warning.icon = Icon::Exclamation;
    // Composed before the old text is put back, so that it names the refused value.
    warning.text = row.label + " = " + row.text + ".  Value must be between " +
                   SignedText(row.low.value_or(0)) + " and " + SignedText(row.high.value_or(0));
    check.warning = warning;
    row.text = form.SavedRowText;
    return check;
  }
  if (tooLarge) {
    // A row without limits can only call it too large.
    check.warning = NotANumberWarning(row.label, row.text, false);
    row.text = form.SavedRowText;
    return check;
  }
  form.LastChangedRow = k;
  check.recompute = true;
  return check;
}

std::string CalcPrintFooter(const std::string& engineFile, const std::tm& when,
                            const std::string& comment) {
  std::string folder;
  std::string name;
  SplitPath(folder, engineFile, name);
  return "Velmora Pro\rFile: " + name + std::string(10, ' ') +
         FormatDateTime(when, "m/d/yy h:mm am/pm") + "\r" + comment;
}

}  // namespace vm
