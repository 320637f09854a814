#include "putback/shown_notes.h"

#include <algorithm>
#include <optional>

#include "graphs/graph_data_loader.h"
#include "graphs/graph_plot.h"
#include "graphs/graph_state.h"
#include "platform/number_forms.h"
#include "platform/scripted_prompter.h"
#include "platform/trim_blanks.h"
#include "printouts/recording_canvas.h"
#include "printouts/report_sources.h"
#include "printouts/results_report.h"
#include "results/analysis_print.h"
#include "results/analysis_report.h"
#include "results/not_physical_marks.h"
#include "sim/table/impossible_points.h"
#include "sim/table/result_rows.h"

namespace vm::bench {
namespace {

// The notes break their lines with lone carriage returns; one line here.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '/');
  return "\"" + text + "\"";
}

std::string Points(const std::bitset<kResultColumnCount>& points) {
  std::string text;
  for (std::size_t p = 0; p < points.size(); ++p)
    if (points.test(p)) text += (text.empty() ? "" : ",") + std::to_string(p);
  return text.empty() ? "none" : text;
}

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

std::string RowNames(const ResultsContext& ctx) {
  std::string text;
  for (int r = 1; r <= 2; ++r)
    text += (r > 1 ? " | " : "") + ctx.grid.Text(r, 0) + " / " +
            ctx.names.OutputLabels[static_cast<std::size_t>(r)];
  return text;
}

// The first page's header of the printed results report, as the results
// window's Print prints it with no option ticked.
std::string PrintoutHeading(const ResultsContext& ctx) {
  ReportInputs in = GatherReportInputs(ctx);
  RecordingCanvas canvas;
  ScriptedPrompter user;
  user.answers.assign(4, Answer::No);
  if (PrintReport(canvas, PrintoutKind::Report, in.results, ReportOptions{}, in.sources,
                  in.settings, user) != PrintOutcome::Printed)
    return "none";
  std::string heading;
  for (const std::string& text : canvas.Texts(1)) {
    if (StartsWith(text, "Date:") || StartsWith(text, "Time:")) continue;
    heading += (heading.empty() ? "" : " | ") + text;
    if (StartsWith(text, "Page:")) break;
  }
  return heading;
}

// The analysis report's printed header, as Analyze's report window prints
// it, the date, the time and the page count left out.
std::string AnalysisHeading(const ResultsContext& ctx) {
  ScriptedPrompter user;
  ScopedPrompter scope(user);
  AnalysisEntries entries;
  entries.RpmEntry = "6000";
  entries.ApplicationText = "Street/Strip";
  const std::optional<AnalysisReport> report = BuildAnalysisReport(
      entries, GatherAnalysisFacts(ctx.results, ctx.prefs, ctx.shell.FuelInjectedFlag), ctx.folder);
  if (!report) return "none";
  ReportHeaderFields fields;
  fields.EngineFileName = report->EngineFileName;
  fields.TitleComments = {ctx.prefs.TitleComments[0], ctx.prefs.TitleComments[1]};
  std::string heading;
  // Page 1 of 1: the page count follows the report's body, which for a
  // test put back lacks the intake-tuning figures only a run knows.
  for (const std::string& line : ReportPageHeader(fields, 1, 1))
    heading += (heading.empty() ? "" : " | ") + line;
  return heading;
}

// Every line of the printed results report, as the results window's
// Print prints it with no option ticked.
std::vector<std::string> PrintoutLines(const ResultsContext& ctx) {
  ReportInputs in = GatherReportInputs(ctx);
  RecordingCanvas canvas;
  ScriptedPrompter user;
  user.answers.assign(4, Answer::No);
  std::vector<std::string> lines;
  if (PrintReport(canvas, PrintoutKind::Report, in.results, ReportOptions{}, in.sources,
                  in.settings, user) != PrintOutcome::Printed)
    return lines;
  for (int page = 1; page <= canvas.Pages(); ++page)
    for (const std::string& text : canvas.Texts(page)) lines.push_back(text);
  return lines;
}

// The printout's sentences that tell the marks, each from its "Not
// physical" to its full stop across the lines it is wrapped over.
std::string PrintedMarks(const ResultsContext& ctx) {
  std::string text;
  bool within = false;
  for (const std::string& line : PrintoutLines(ctx)) {
    within = within || line.find("Not physical") != std::string::npos;
    if (!within) continue;
    text += (text.empty() ? "" : " / ") + line;
    const std::string end = TrimBlanks(line);
    within = end.empty() || end.back() != '.';
  }
  return text.empty() ? "none" : text;
}

// The rows with a mark in any cell.
std::vector<int> MarkedRows(const ResultsView& view) {
  std::vector<int> rows;
  for (int r = 1; r < kResultRowCapacity; ++r)
    for (int c = 1; c < kResultColumnCount; ++c)
      if (NotPhysicalCell(view, r, c)) {
        rows.push_back(r);
        break;
      }
  return rows;
}

std::string CellMarks(const ResultsView& view) {
  std::string text;
  for (int c = 1; c < kResultColumnCount; ++c)
    for (int r = 1; r < kResultRowCapacity; ++r)
      if (NotPhysicalCell(view, r, c))
        text += (text.empty() ? "" : " ") + std::to_string(r) + "@" + std::to_string(c);
  return text.empty() ? "none" : text;
}

// The graph of row `row` of the results shown, one data type, no other
// test: its points by column, crossed or not.
std::optional<std::bitset<kResultColumnCount>> GraphCrosses(const ResultsContext& ctx, int row) {
  ScriptedPrompter user;
  ScopedPrompter scope(user);
  GraphState state;
  state.SingleGraphFlag = 1;
  state.CycleGraphFlag = 0;
  state.ComparisonFlag = 0;
  state.SingleRpmType = row - 1;
  GraphPlot plot;
  if (LoadGraphData(ctx, state, plot) != GraphLoadOutcome::Loaded || plot.sets.empty())
    return std::nullopt;
  std::bitset<kResultColumnCount> crossed;
  const auto& points = plot.sets.front().points;
  for (std::size_t k = 1; k <= points.size() && k < kResultColumnCount; ++k)
    if (!points[k - 1].missing && points[k - 1].notPhysical) crossed.set(k);
  return crossed;
}

std::string GraphMarks(const ResultsContext& ctx) {
  std::string text;
  for (const int row : MarkedRows(ctx.view)) {
    const auto crossed = GraphCrosses(ctx, row);
    text += (text.empty() ? "" : " ") + std::to_string(row) + ":" +
            (crossed ? Points(*crossed) : std::string("no graph"));
  }
  return text.empty() ? "none" : text;
}

}  // namespace

ShownNotes ShownNotesOf(const ResultsContext& ctx) {
  const ResultsView& view = ctx.view;
  return {view.Notes,        view.NotPhysicalPoints, view.Peaks,           view.PeakLabel,
          RowNames(ctx),     PrintoutHeading(ctx),   AnalysisHeading(ctx), CellMarks(view),
          PrintedMarks(ctx), GraphMarks(ctx)};
}

std::vector<std::string> UnmarkedFigures(const ResultsContext& ctx) {
  std::vector<std::string> out;
  const ResultsView& view = ctx.view;
  const RunResults& results = ctx.results;
  const int points = std::clamp(static_cast<int>(results.RpmPointCount), 0, kResultColumnCount - 1);
  const auto at = [&](int row, int column) {
    return ctx.grid.Text(row, 0) + " at " + ctx.grid.Text(row::RpmRow, column) + " RPM (" +
           ctx.grid.Text(row, column) + ")";
  };
  const FigureBounds bounds = BoundsOfSpecsRead(results.Specs.get());
  for (int c = 1; c <= points; ++c) {
    // A point the run reached but wrote nothing at shows nothing to mark.
    bool shown = false;
    for (int r = 0; r < kResultRowCapacity && !shown; ++r) shown = ResultCellWritten(results, c, r);
    if (!shown) continue;
    // The grid: each figure out of its row's bounds, and every figure of
    // a point the rule voids.
    for (const NotPhysicalFigure& f : NotPhysicalFigures(results, bounds, c))
      if (!NotPhysicalCell(view, f.row, c)) out.push_back("grid: " + at(f.row, c) + ", " + f.what);
    if (PointImpossible(results, bounds, c))
      for (int r = 1; r < kResultRowCapacity; ++r)
        if (ResultCellWritten(results, c, r) && !NotPhysicalCell(view, r, c))
          out.push_back("grid: " + at(r, c) + " of a point not physical");
  }
  // The peaks: one standing at a marked point is marked.
  const auto peakAt = [&](const std::string& rpm) {
    for (int c = 1; c <= points; ++c)
      if (TrimBlanks(ctx.grid.Text(row::RpmRow, c)) == TrimBlanks(rpm))
        return view.NotPhysicalPoints.test(static_cast<std::size_t>(c));
    return false;
  };
  if (peakAt(view.Peaks.PeakTorqueRpm) && !view.Peaks.PeakTorqueNotPhysical)
    out.push_back("peak torque at " + view.Peaks.PeakTorqueRpm);
  if (peakAt(view.Peaks.PeakPowerRpm) && !view.Peaks.PeakPowerNotPhysical)
    out.push_back("peak power at " + view.Peaks.PeakPowerRpm);
  // An average counts every point with a figure other than 0.
  const auto averaged = [&](int row) {
    for (int c = 1; c <= points; ++c)
      if (view.NotPhysicalPoints.test(static_cast<std::size_t>(c)) &&
          LeadingNumber(ctx.grid.Text(row, c)) != 0)
        return true;
    return false;
  };
  if (averaged(row::TorqueRow) && !view.Peaks.AvgTorqueNotPhysical) out.push_back("average torque");
  if (averaged(row::PowerRow) && !view.Peaks.AvgPowerNotPhysical) out.push_back("average power");
  // The graph: the crossed points of each row are its marked cells.
  for (const int row : MarkedRows(view)) {
    std::bitset<kResultColumnCount> cells;
    for (int c = 1; c <= points; ++c)
      if (NotPhysicalCell(view, row, c)) cells.set(static_cast<std::size_t>(c));
    const auto crossed = GraphCrosses(ctx, row);
    if (!crossed || *crossed != cells)
      out.push_back("graph of " + ctx.grid.Text(row, 0) + ": crossed " +
                    (crossed ? Points(*crossed) : std::string("no graph")) + ", marked " +
                    Points(cells));
  }
  // The printout: each marked point's RPM and each figure marked alone
  // named in its words.
  const std::string printed = PrintedMarks(ctx);
  for (int c = 1; c <= points; ++c) {
    const std::string rpm = TrimBlanks(ctx.grid.Text(row::RpmRow, c));
    if (view.NotPhysicalPoints.test(static_cast<std::size_t>(c)) &&
        printed.find(rpm) == std::string::npos)
      out.push_back("printout: the figures at " + rpm + " RPM");
    for (int r = 1; r < kResultRowCapacity; ++r)
      if (!view.NotPhysicalPoints.test(static_cast<std::size_t>(c)) &&
          NotPhysicalCell(view, r, c) &&
          printed.find(TrimBlanks(ctx.grid.Text(r, 0))) == std::string::npos)
        out.push_back("printout: " + at(r, c));
  }
  return out;
}

std::string PeakMarks(const PeakSummary& peaks) {
  std::string text;
  const std::pair<bool, const char*> marks[] = {{peaks.PeakTorqueNotPhysical, "PkTq"},
                                                {peaks.AvgTorqueNotPhysical, "AvgTq"},
                                                {peaks.PeakPowerNotPhysical, "PkHP"},
                                                {peaks.AvgPowerNotPhysical, "AvgHP"}};
  for (const auto& [marked, name] : marks)
    if (marked) text += (text.empty() ? "" : " ") + std::string(name);
  return text.empty() ? "none" : text;
}

std::vector<std::string> NotesDifferences(const ShownNotes& atRun, const ShownNotes& back) {
  std::vector<std::string> out;
  auto compare = [&](const char* what, const std::string& run, const std::string& now) {
    if (run != now) out.push_back(std::string(what) + ": at the run " + run + ", put back " + now);
  };
  compare("notes", OneLine(atRun.notes.NotesText), OneLine(back.notes.NotesText));
  compare("summary", OneLine(atRun.notes.NotesSummary), OneLine(back.notes.NotesSummary));
  compare("caption", OneLine(atRun.notes.Caption), OneLine(back.notes.Caption));
  compare("colour", std::to_string(atRun.notes.Color), std::to_string(back.notes.Color));
  compare("points not physical", Points(atRun.notPhysicalPoints), Points(back.notPhysicalPoints));
  compare("peaks not physical", PeakMarks(atRun.peaks), PeakMarks(back.peaks));
  compare("peak label", OneLine(atRun.peakLabel), OneLine(back.peakLabel));
  compare("row names", OneLine(atRun.rowNames), OneLine(back.rowNames));
  compare("printout heading", OneLine(atRun.printoutHeading), OneLine(back.printoutHeading));
  compare("analysis heading", OneLine(atRun.analysisHeading), OneLine(back.analysisHeading));
  compare("cells not physical", atRun.cellMarks, back.cellMarks);
  compare("printed marks", OneLine(atRun.printedMarks), OneLine(back.printedMarks));
  compare("graph's crosses", atRun.graphMarks, back.graphMarks);
  return out;
}

}  // namespace vm::bench
