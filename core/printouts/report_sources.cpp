/*
 * Fills the four structs a printout reads from one ResultsContext, copying small values and texts
 * but only pointing at the grid, the engine and the run's specs. The context therefore has to
 * outlive the printing.
 */
#include "printouts/report_sources.h"

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "results/not_physical_marks.h"
#include "results/results_display.h"

namespace vm {

// The result is filled by position, so the order of the stored values has to match the order of
// the fields in ReportOptions. A value other than 1 counts as off.
ReportOptions OptionsFromStored(const std::array<int, 5>& stored) {
  return {stored[0] == 1, stored[1] == 1, stored[2] == 1, stored[3] == 1, stored[4] == 1};
}

ReportInputs GatherReportInputs(const ResultsContext& context) {
  ReportInputs in;
  ReportResults& r = in.results;
  r.Grid = &context.grid;
  r.RpmPointCount = context.results.RpmPointCount;
  r.ResultRowCount = ListedRowCount(context.results);
  r.RowHeights = context.view.RowHeights;
  r.HiddenDataFlags.assign(context.prefs.HiddenDataFlags.begin(),
                           context.prefs.HiddenDataFlags.end());
  r.PeakLabel = context.view.PeakLabel;
  r.NotPhysicalNote = NotPhysicalPrintedNote(context.grid, context.view);
  r.SpecialCalcText = context.view.SpecialCalcText;
  r.ChainFlag = context.shell.ChainFlag;
  r.ResultsState = context.shell.ResultsState;
  r.StaleResultsFlag = context.shell.StaleResultsFlag;

  in.options = OptionsFromStored(context.config.PrintOptions);

  ReportSources& s = in.sources;
  s.PrinterFontChoice = context.prefs.Prefs[kPrefPrinterFontChoice];
  s.FixedFontChoice = context.prefs.Prefs[kPrefFixedFontChoice];
  s.EstimateStartingPoints = context.prefs.Prefs[kPrefEstimateStartingPoints];
  s.AllowChassisDynoLoss = context.prefs.Prefs[kPrefAllowChassisDynoLoss];
  s.Engine = &context.engine;
  // A plain pointer that owns nothing; when it is null, the report falls back to the current
  // engine.
  s.RunSpecs = context.results.Specs.get();
  // Left unset when the run kept no preferences, and PrintReport then uses the current one.
  if (const auto& kept = context.results.NotesPrefs)
    s.RunAllowChassisDynoLoss = kept->allowChassisDynoLoss;
  // The comment and the name in the header are those of the engine whose
  // run made the results, which for a test put back is not the one in front.
  s.EngineComment = ShownEngineComment(context);
  s.OutputHelpPath = ResolvePath("OLDTEXT\\OUTHELP.TXT", context.folder).string();
  s.SpecialCalcTemplatePath = ResolvePath("TEXT\\SPCLCTTL.TXT", context.folder).string();
  s.Folder = context.folder;

  ReportFrameSettings& f = in.settings;
  f.EngineFileName = ShownEngineFileName(context);
  f.TitleComments = {context.prefs.TitleComments[0], context.prefs.TitleComments[1]};
  // Read once, so that the date and the time belong to the same moment even around midnight.
  const std::tm now = context.Now();
  f.Date = FormatDateTime(now, "mm-dd-yyyy");
  f.Time = FormatDateTime(now, "h:mm:ss am/pm");
  return in;
}

}  // namespace vm
