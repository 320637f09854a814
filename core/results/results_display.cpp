#include "results/results_display.h"

#include <exception>
#include <memory>

#include "filelib/calc_error_log.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "results/history_log.h"
#include "results/not_physical_marks.h"
#include "results/peak_summary.h"
#include "results/result_notes.h"
#include "results/results_grid_fill.h"
#include "results/retrieve_specs.h"
#include "sim/table/impossible_points.h"

namespace vm {
namespace {

constexpr int kFirstBoxLine = 2;
constexpr int kLastBoxLine = 34;

bool VehicleProgramLinked(const Preferences& prefs) {
  const int program = prefs.Prefs[kPrefAutoLinkProgram];
  return program >= 1 && program <= 6;
}

// Runs one step of the display; a failure costs only that step.
template <class F>
void Step(int number, F&& step) {
  try {
    step();
  } catch (const std::exception&) {
    ShowMessage(SignedText(number), "");
  }
}

std::string SpecialCalcBoxText(const RunResults& results) {
  std::string text;
  for (int i = kFirstBoxLine; i <= kLastBoxLine; ++i) {
    text += results.SpecialCalcLines[static_cast<std::size_t>(i)] + "\r\n";
  }
  return text;
}

void FillCompareLabels(const ResultsContext& ctx) {
  const HistoryIndex& h = ctx.config.History;
  ResultsView& view = ctx.view;
  view.CompareLabels[0] = "\rNew\rLast";
  view.CompareLabels[1] = "Pk Tq\r" + h.HistoryPeakTorques[0] + "\r" + h.HistoryPeakTorques[1];
  view.CompareLabels[2] = "Avg\r" + h.HistoryAvgTorques[0] + "\r" + h.HistoryAvgTorques[1];
  view.CompareLabels[3] = "Pk HP\r" + h.HistoryPeakPowers[0] + "\r" + h.HistoryPeakPowers[1];
  view.CompareLabels[4] = "Avg\r" + h.HistoryAvgPowers[0] + "\r" + h.HistoryAvgPowers[1];
}

}  // namespace

void ResultsWindowLoaded(const ResultsContext& ctx) {
  ctx.view.BackEnabled = !(VehicleProgramLinked(ctx.prefs) && ctx.shell.PastTestsFlag == 0);
}

void BeginNewResults(ResultsView& view) {
  view.ShownTest.reset();
  view.HistoryRetrievedFlag = 0;
  view.PeakLabel.clear();
  view.UntoldUnkept.clear();
}

void ShowCalcResults(const ResultsContext& ctx) {
  ResultsView& view = ctx.view;
  ShellState& shell = ctx.shell;
  const bool chain = shell.ChainFlag != 0;
  int step = 0;
  view.ResultsShownFlag = 0;
  Step(++step, [&] {
    if (ctx.hooks.LoadWindow) ctx.hooks.LoadWindow();
    ctx.grid.SetEnabled(true);
  });
  Step(++step, [&] { FillResultsGrid(ctx); });
  Step(++step, [&] {
    view.BackSaveVisible =
        ctx.prefs.Prefs[kPrefAskSaveLatestResults] == 2 && shell.ResultsState == kResultsCurrent;
    view.BackSaveRequested = 0;
    if (chain && shell.ResultsState == kResultsCurrent) view.BackEnabled = true;
  });
  Step(++step, [&] {
    // A run's results keep the specs and the preferences they were made
    // with as they are first shown, so that shown again (Past Tests) after
    // another engine was loaded, or saved and put back under other
    // preferences, they tell what the run told. A test put back keeps those
    // it was saved with. The marks read the specs' weather.
    if (!view.ShownTest) {
      if (!ctx.results.Specs) ctx.results.Specs = std::make_shared<const EngineData>(ctx.engine);
      if (!chain && !ctx.results.NotesPrefs) ctx.results.NotesPrefs = NotesPreferencesOf(ctx.prefs);
    }
    MarkNotPhysical(ctx.results, BoundsOfSpecsRead(ctx.results.Specs.get()), chain, view);
    ShowPeakSummary(ctx.grid, shell.ChainFlag, view.NotPhysicalPoints, view.Peaks, view.PeakLabel);
    view.Notes = BuildResultNotes(ctx.results, NotesSourcesOf(ctx.results, ctx.prefs),
                                  shell.ChainFlag, shell.FuelInjectedFlag);
  });
  Step(++step, [&] {
    view.ResultsShownFlag = 1;
    view.CurrentRow = 0;
    view.CurrentColumn = 0;
    view.SpecialCalcText = SpecialCalcBoxText(ctx.results);
  });
  Step(++step, [&] {
    LayoutResultsGrid(ctx);
    if (ctx.hooks.Refresh) ctx.hooks.Refresh();
    OfferSpecsOfShownTest(ctx);
  });
  // The run goes into the History log as its results appear: what the log
  // could not keep is told with them, before a first-use tip, which would
  // otherwise hold the message back until the user has closed the tip and
  // turned to a command of the results, and take that command's click.
  Step(++step, [&] {
    if (shell.HistoryPendingFlag != 1) return;
    shell.HistoryPendingFlag = 0;
    AddToHistoryLog(ctx);
  });
  // First-use tips, once the results are there to be explained.
  Step(++step, [&] {
    if (view.PeakLabel.empty() || !ctx.hooks.ShowTip) return;
    auto& tips = ctx.config.HelpTipStates;
    auto tip = [&](int number) {
      tips[static_cast<std::size_t>(number)] = 1;
      shell.IntroAltTextFlag = 0;
      shell.ChildWindowFlag = 1;
      shell.TipNumber = number;
      ctx.hooks.ShowTip(number);
      shell.ChildWindowFlag = 0;
    };
    if (tips[5] == 0) tip(5);
    if (tips[9] == 0 && shell.CalcCount >= 3) tip(9);
  });
  Step(++step, [&] {
    if (VehicleProgramLinked(ctx.prefs)) {
      const bool link = shell.AutoLinkPendingFlag == 1 && ctx.hooks.AutoLinkVehicleProgram;
      if (link) {
        ctx.config.VehicleProgramIndex = ctx.prefs.Prefs[kPrefAutoLinkProgram] - 1;
        ctx.hooks.AutoLinkVehicleProgram(1);
        view.VehicleLabelTwips = kVehicleColumnTwips;
      }
      shell.AutoLinkPendingFlag = 0;
      // Without a link to wait for (none set up, or no single run just
      // finished), Back is offered at once: nothing else would enable it.
      if (!link) view.BackEnabled = true;
    } else {
      view.VehicleLabel = "You can 'Auto-Link' to Vehicle Programs. Click here to see how.";
      view.VehicleDetailShown = false;
      view.VehicleLabelTwips = kVehicleHintTwips;
    }
  });
  Step(++step, [&] {
    view.CompareShown = ctx.prefs.Prefs[kPrefResultsSummaryMode] == 1 && !chain;
    if (view.CompareShown) FillCompareLabels(ctx);
  });
  Step(++step, [&] {
    if (ctx.errorLog.Opened() && ctx.hooks.ShowTextDocument) {
      ctx.hooks.ShowTextDocument(CalcErrorLog::Path(ctx.folder).string(), "Calc Error Log.txt");
    }
  });
  if (ctx.hooks.Refresh) ctx.hooks.Refresh();
}

void LayoutResultsGrid(const ResultsContext& ctx) {
  auto& labels = ctx.names.OutputLabels;
  // The torque and power rows are named as the run that made the shown
  // results applied the chassis dyno loss: a test put back, or a run shown
  // again after another engine was loaded, keeps its own specs and
  // preferences.
  const EngineData& specs = ctx.results.Specs ? *ctx.results.Specs : ctx.engine;
  const int allowLoss = ctx.results.NotesPrefs ? ctx.results.NotesPrefs->allowChassisDynoLoss
                                               : ctx.prefs.Prefs[kPrefAllowChassisDynoLoss];
  const bool road = specs.Number(slot::ChassisDynoLoss) != 0 && allowLoss != 0;
  labels[1] = road ? "Road Tq, ft lb" : "Brk Tq, ft lb";
  labels[2] = road ? "Road HP" : "Brake HP";

  ResultsLayout& layout = ctx.view.Layout;
  if (ctx.shell.ChainFlag != 0) {
    layout.GridHeight = 0.88;
    layout.BoxShown = false;
  } else {
    const int size = ctx.prefs.Prefs[kPrefSpecialCalcsSize];
    const double boundary = size == 1 ? 0.75 : size == 2 ? 0.95 : 0.59;
    layout.BoxShown = true;
    layout.GridTop = 0.085;
    layout.GridHeight = boundary - 0.09;
    layout.BoxTop = boundary;
    layout.BoxHeight = 1 - boundary;
  }
  CaptionShownResults(ctx);
}

void CaptionShownResults(const ResultsContext& ctx) {
  ctx.shell.CurrentComponent = kSavedTestShown;
  if (ctx.hooks.UpdateMainCaption) ctx.hooks.UpdateMainCaption();
}

void OfferSpecsOfShownTest(const ResultsContext& ctx) {
  if (ctx.view.AskRetrieveSpecsFlag != 1 || ctx.view.ResultsShownFlag != 1) return;
  // Cleared first: the questions below may bring the window back to the
  // front, which lays it out again.
  ctx.view.AskRetrieveSpecsFlag = 0;
  RetrieveSpecsForShownTest(ctx);
}

const EngineData* ShownResultsEngine(const ResultsContext& ctx) {
  if (ctx.results.Specs) return ctx.results.Specs.get();
  return ctx.view.ShownTest ? nullptr : &ctx.engine;
}

std::string ShownEngineFileName(const ResultsContext& ctx) {
  const EngineData* engine = ShownResultsEngine(ctx);
  return engine ? engine->ComponentFileNames[kTotalEngine] : std::string();
}

std::string ShownEngineComment(const ResultsContext& ctx) {
  const EngineData* engine = ShownResultsEngine(ctx);
  return engine ? engine->ComponentComments[kTotalEngine] : std::string();
}

}  // namespace vm
