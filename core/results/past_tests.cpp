/*
 * Makes sure there are results before the window opens: PreparePastTests accepts those in memory
 * or loads history entry 0, the newest. When it fails, ShowPastTests leaves the window closed and
 * the flag untouched.
 */
#include "results/past_tests.h"

#include <filesystem>
#include <system_error>

#include "platform/prompter.h"
#include "results/results_display.h"
#include "results/test_location.h"
#include "results/test_results_file.h"

namespace vm {
namespace {

bool PreparePastTests(const ResultsContext& ctx) {
  if (ctx.results.RpmPointCount > 0) return true;
  const std::string& number = ctx.config.History.HistoryFileNumbers[0];
  if (ValidHistoryNumber(number)) {
    const TestLocation newest{TestPlace::History, "", number};
    std::error_code ec;
    // With the error code, a failed check does not throw; it counts as no file and leads to the
    // message below.
    if (auto path = TestFilePath(newest, "DAT", ctx.folder);
        path && std::filesystem::exists(*path, ec)) {
      ctx.shell.HistoryRowIndex = 0;
      // A test that can not be read is reported by the loader itself.
      return LoadTestFile(ctx, newest, "DAT");
    }
  }
  ShowMessage(
      "There are no test results to show yet.\r\rClick on 'Calc HP' to calculate the current "
      "engine; its results are then kept and shown here.",
      "Past Tests", Icon::Information);
  return false;
}

}  // namespace

bool ShowPastTests(const ResultsContext& ctx, const std::function<void()>& openWindow) {
  if (!PreparePastTests(ctx)) return false;
  // Set before openWindow and ShowCalcResults, so both run with the flag in place.
  ctx.shell.PastTestsFlag = 1;
  if (openWindow) openWindow();
  ShowCalcResults(ctx);
  return true;
}

}  // namespace vm
