/*
 * Keeps the marks of figures that are not physical and turns them into words. MarkNotPhysical
 * fills the view's points and cells, and the printed note reads them back, so it has to run first.
 * The peak marks come separately, in a PeakSummary: MarkedPeakLabel spreads them over the pieces
 * of the label, and the spoken text and the sentences are built from those pieces.
 */
#include "results/not_physical_marks.h"

#include "platform/number_forms.h"
#include "platform/trim_blanks.h"
#include "sim/table/result_rows.h"

namespace vm {
namespace {

// The two leading blanks belong to the search text; AddLine skips them with its "+ 2", so the two
// must change together.
constexpr const char* kAverageStart = "  Avg=";

// One line of the label, "PkTq=1675@3000  Avg=651", cut at its average.
void AddLine(const std::string& line, const PeakSummary& peaks, std::vector<PeakLabelPart>& parts) {
  // The start of the line decides which pair of flags applies, torque's or power's. A line with
  // neither start, or without an average, stays one unmarked piece.
  const bool torque = line.rfind("PkTq=", 0) == 0;
  const bool power = line.rfind("PkHP=", 0) == 0;
  const std::size_t average = line.find(kAverageStart);
  if ((!torque && !power) || average == std::string::npos) {
    parts.push_back({line, false});
    return;
  }
  // "PkTq=1675@3000  Avg=651" gives "PkTq=1675@3000", "  " and "Avg=651". The blanks are a piece
  // of their own so that no mark covers them and the joined pieces still equal the label.
  parts.push_back(
      {line.substr(0, average), torque ? peaks.PeakTorqueNotPhysical : peaks.PeakPowerNotPhysical});
  parts.push_back({"  ", false});
  parts.push_back(
      {line.substr(average + 2), torque ? peaks.AvgTorqueNotPhysical : peaks.AvgPowerNotPhysical});
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last item gets " and " in place of a comma, so two items read "a and b"; a single item
    // gets neither.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

std::string NotPhysicalCellSpoken(const std::string& cell) {
  // Trimmed so that the words follow the figure directly: " 651 " is read as "651, not physical".
  return TrimBlanks(cell) + ", not physical";
}

std::string PeakLabelSpoken(const std::vector<PeakLabelPart>& parts) {
  std::string spoken;
  for (const PeakLabelPart& part : parts) {
    // The break between the label's two lines becomes a blank, so they are read as one line.
    spoken += part.text == "\r" ? std::string(" ") : part.text;
    if (part.notPhysical) spoken += ", not physical";
  }
  // One blank between words, as the line is read.
  std::string single;
  for (const char c : TrimBlanks(spoken)) {
    if (c != ' ' || single.empty() || single.back() != ' ') single += c;
  }
  return single;
}

std::string NotPhysicalCellTip() {
  return "Not physical: no engine can give this figure, and it is no result (see the Notes).";
}

std::string NotPhysicalRpmTip() {
  return "The figures at this RPM are not physical: no engine can give them, and they are no "
         "results (see the Notes).";
}

std::vector<PeakLabelPart> MarkedPeakLabel(const std::string& label, const PeakSummary& peaks) {
  std::vector<PeakLabelPart> parts;
  std::size_t start = 0;
  for (;;) {
    // Each turn takes one line and adds the "\r" as an unmarked piece. Without a further "\r",
    // npos makes substr take the rest and ends the loop; an empty label gives one empty piece.
    const std::size_t end = label.find('\r', start);
    AddLine(label.substr(start, end == std::string::npos ? end : end - start), peaks, parts);
    if (end == std::string::npos) break;
    parts.push_back({"\r", false});
    start = end + 1;
  }
  return parts;
}

std::string NotPhysicalPeaksSentence(const std::vector<PeakLabelPart>& parts) {
  std::vector<std::string> marked;
  for (const PeakLabelPart& part : parts)
    if (part.notPhysical) marked.push_back(part.text);
  if (marked.empty()) return {};
  // The verb follows the number of marked pieces: one "is", two or more "are".
  return Listed(marked) + (marked.size() == 1 ? " is" : " are") +
         " drawn from figures that are not physical: no engine can give them, and they are no "
         "results (see the Notes).";
}

std::string NotPhysicalRpms(const ResultsGrid& grid,
                            const std::bitset<kResultColumnCount>& notPhysical) {
  std::vector<std::string> rpms;
  // Column 0 holds the row titles, so points start at 1. Both limits are needed: the bitset's
  // test() throws past its size, and the grid may have fewer columns.
  for (int c = 1; c < kResultColumnCount && c < grid.Columns(); ++c) {
    if (!notPhysical.test(static_cast<std::size_t>(c))) continue;
    const std::string rpm = TrimBlanks(grid.Text(row::RpmRow, c));
    // A marked point with a blank RPM cell is still named, by its column: SignedText brings the
    // blank, so column 4 gives "point 4".
    rpms.push_back(rpm.empty() ? "point" + SignedText(c) : rpm);
  }
  if (rpms.empty()) return {};
  return Listed(rpms);
}

// Builds the note in two passes: first the points marked as a whole, with the label's marked
// peaks, then the cells marked alone, sorted by reason into one line for each reason that occurs.
std::string NotPhysicalPrintedNote(const ResultsGrid& grid, const ResultsView& view) {
  std::string note;
  const std::string rpms = NotPhysicalRpms(grid, view.NotPhysicalPoints);
  // Marked peaks are named within the sentence about marked points, so they are listed when at
  // least one such point exists.
  if (!rpms.empty()) {
    std::vector<std::string> peaks;
    for (const PeakLabelPart& part : MarkedPeakLabel(view.PeakLabel, view.Peaks))
      if (part.notPhysical) peaks.push_back(part.text);
    note = "Not physical, no results (see the Notes): the figures at " + rpms + " RPM" +
           (peaks.empty() ? std::string() : "; " + Listed(peaks)) + ".";
  }
  // Figures marked alone, at points whose others stand, each row's RPMs
  // under what makes it no result: a figure formed from brake power or
  // indicated work the point does not make, a knock index no charge and
  // air give, a jet or injector figure below 0, an intake or exhaust
  // temperature that gas flowing back weighed below any gas, a share of
  // the charge outside 0-100 %.
  std::vector<std::string> noBrake, noIndicated, knock, metering, backFlow, shares;
  for (int r = row::RpmRow + 1; r < kResultRowCapacity && r < grid.Rows(); ++r) {
    std::bitset<kResultColumnCount> columns;
    // A column marked as a whole is left out, since the first sentence has named its RPM already.
    for (int c = 1; c < kResultColumnCount && c < grid.Columns(); ++c)
      if (!view.NotPhysicalPoints.test(static_cast<std::size_t>(c)) && NotPhysicalCell(view, r, c))
        columns.set(static_cast<std::size_t>(c));
    if (columns.none()) continue;
    const std::string title = TrimBlanks(grid.Text(r, 0));
    // A reference to the list this row belongs to, so the push_back below fills that list. A row
    // not named here falls to the brake power list, so a newly marked row with another reason
    // needs a branch.
    std::vector<std::string>& kind =
        r == row::InjectorDutyRow || r == row::InjectorPulseRow      ? metering
        : r == row::KnockIndexRow                                    ? knock
        : r == row::ThermalEfficiencyRow                             ? noIndicated
        : r == row::IntakeTempRow || r == row::ExhaustTempRow        ? backFlow
        : r == row::ResidualFractionRow || r == row::ShortCircuitRow ? shares
                                                                     : noBrake;
    kind.push_back((title.empty() ? "row" + SignedText(r) : title) + " at " +
                   NotPhysicalRpms(grid, columns) + " RPM");
  }
  // Puts "\r" between lines but not before the first, so a note without marked points does not
  // begin with an empty line.
  const auto add = [&](const std::string& line) { note += (note.empty() ? "" : "\r") + line; };
  if (!noBrake.empty())
    add("Not physical, not defined without brake power (see the Notes): " + Listed(noBrake) + ".");
  if (!noIndicated.empty())
    add("Not physical, not defined without indicated work (see the Notes): " + Listed(noIndicated) +
        ".");
  if (!knock.empty())
    add("Not physical, a knock index that no charge and air give: " + Listed(knock) + ".");
  if (!metering.empty())
    add("Not physical, a jet or injector figure below 0: " + Listed(metering) + ".");
  if (!backFlow.empty())
    add("Not physical, a temperature that gas flowing back weighed below any gas present: " +
        Listed(backFlow) + ".");
  if (!shares.empty())
    add("Not physical, a share of the charge outside 0-100 %: " + Listed(shares) + ".");
  return note;
}

std::string NotPhysicalUnmarkedFileNote(const ResultsGrid& grid, const ResultsView& view) {
  const std::string note = NotPhysicalPrintedNote(grid, view);
  // Without marks there is nothing to warn of, and the introduction must not stand alone.
  if (note.empty()) return {};
  return "The file is written with the figures as the results show them, but its format has no "
         "room for their marks:\r\r" +
         note;
}

std::string NotPhysicalGraphCaption() {
  return "x in a ring, dotted line: not physical, no result (see the Notes)";
}

void MarkNotPhysical(const RunResults& results, const FigureBounds& bounds, bool chain,
                     ResultsView& view) {
  // Both sets are assigned for a chain run too, as empty ones, so that marks of a table shown
  // before do not stay in the view.
  view.NotPhysicalPoints =
      chain ? std::bitset<kResultColumnCount>() : ImpossiblePoints(results, bounds);
  view.NotPhysicalCells = chain ? NotPhysicalCellMarks{} : NotPhysicalCells(results, bounds);
}

bool NotPhysicalCell(const ResultsView& view, int row, int column) {
  // The marks are stored by column first, then row. The range is checked before indexing, so a
  // position outside the table, or a title in column 0, counts as unmarked.
  return column > 0 && column < kResultColumnCount && row >= 0 && row < kResultRowCapacity &&
         view.NotPhysicalCells[static_cast<std::size_t>(column)].test(
             static_cast<std::size_t>(row));
}

}  // namespace vm
