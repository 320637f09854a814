#pragma once
// A results table as the results window would show it, and a report
// printed from it to the recording canvas, for the report tests.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scripted_prompter.h"
#include "printouts/recording_canvas.h"
#include "printouts/results_report.h"
#include "sim/table/results_grid.h"

namespace vm::testing {

struct ReportFixture {
  ResultsGrid grid;
  ReportResults results;
  ReportOptions options;
  ReportSources sources;
  ReportFrameSettings settings;
  ScriptedPrompter prompter;
  RecordingCanvas canvas;

  // `rows` results rows titled "RPM", "R01".. by `points` RPM points.
  ReportFixture(int rows = 30, int points = 9) : grid(std::max(rows, 50), points + 1) {
    for (int r = 0; r < grid.Rows(); ++r) {
      grid.SetText(r, 0, r == 0 ? std::string("RPM") : "R" + std::to_string(100 + r).substr(1));
      for (int c = 1; c <= points; ++c) grid.SetText(r, c, std::to_string(1000 + 500 * c));
    }
    results.Grid = &grid;
    results.RpmPointCount = points;
    results.ResultRowCount = rows;
    results.RowHeights.assign(grid.Rows(), 255);
    results.PeakLabel = "Peak Torque 400 at 4500\rPeak HP 450 at 6000";
    for (int i = 1; i <= 40; ++i) {
      std::string line = "L" + std::to_string(100 + i).substr(1);
      line.resize(75, ' ');
      results.SpecialCalcText += line + "\r\n";
    }
    settings.Date = "04-20-2006";
    settings.Time = "2:05:09 pm";
    settings.EngineFileName = "Small Block 350.QRV";
  }

  PrintOutcome Print(PrintoutKind kind = PrintoutKind::Report) {
    return PrintReport(canvas, kind, results, options, sources, settings, prompter);
  }

  bool Printed(const std::string& text) const {
    const auto texts = canvas.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

}  // namespace vm::testing
