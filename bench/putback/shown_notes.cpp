#include "putback/shown_notes.h"

#include <algorithm>
#include <optional>

#include "platform/scripted_prompter.h"
#include "printouts/recording_canvas.h"
#include "printouts/report_sources.h"
#include "printouts/results_report.h"
#include "results/analysis_print.h"
#include "results/analysis_report.h"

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

}  // namespace

ShownNotes ShownNotesOf(const ResultsContext& ctx) {
  const ResultsView& view = ctx.view;
  return {view.Notes,        view.NotPhysicalPoints,    view.Peaks,         view.PeakLabel,
          RowNames(ctx),     PrintoutHeading(ctx),      AnalysisHeading(ctx)};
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
  return out;
}

}  // namespace vm::bench
