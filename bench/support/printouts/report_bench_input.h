/*
 * Builds a filled results grid and the settings that go with it, then prints them to a canvas the
 * caller gives, with a prompter that answers at once so that no print waits for a user.
 */
#pragma once
// A long chain table as the results window shows it (111 rows by 20 RPM
// points), with every report option on, for the printed-report benchmarks.
#include <string>

#include "platform/prompter.h"
#include "printouts/results_report.h"
#include "sim/table/results_grid.h"

namespace vm::bench {

class NoQuestions final : public Prompter {
 public:
  Answer Show(const Message&) override { return Answer::No; }
  std::optional<std::string> InputBox(const std::string&, const std::string&,
                                      const std::string&) override {
    return std::string("bench run");
  }
  std::optional<std::string> AskOpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const FileRequest&) override { return std::nullopt; }
};

struct ReportBenchInput {
  // Column 0 holds the row titles, so 20 points need 21 columns.
  ResultsGrid grid{111, 21};
  ReportResults results;
  ReportOptions options{false, true, true, true, false};
  ReportSources sources;
  ReportFrameSettings settings;
  NoQuestions prompter;

  ReportBenchInput() {
    for (int r = 0; r < 111; ++r) {
      grid.SetText(r, 0, r == 0 ? std::string("Engine RPM") : "Step " + std::to_string(r));
      // Each row gets the same figures, from 2250 at c = 1 to 7000 at c = 20.
      for (int c = 1; c <= 20; ++c) grid.SetText(r, c, std::to_string(2000 + 250 * c));
    }
    // Points into this object, so the results of a copy would still read the first object's grid,
    // which must outlive them.
    results.Grid = &grid;
    results.RpmPointCount = 20;
    results.ResultRowCount = 111;
    results.RowHeights.assign(111, 255);
    results.ChainFlag = 5;
    sources.EngineComment = std::string(300, 'c');
    settings.Date = "04-20-2006";
    settings.Time = "2:05:09 pm";
    settings.EngineFileName = "Chain Test.QRV";
  }

  PrintOutcome Print(PageCanvas& canvas) {
    return PrintReport(canvas, PrintoutKind::Report, results, options, sources, settings, prompter);
  }
};

}  // namespace vm::bench
