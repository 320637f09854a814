// What Calc HP costs after the run on the trials it makes for the notes:
// the whole use case (check, run, trials, results shown) over the rows of
// the cures' matrix (support/cure_matrix.h), each timed from the run's end
// (its progress window closed) to the results shown. A run with a point
// that failed (no power, figures no engine gives, or a run cut short) is
// where the trials run; the median and the worst of that time over those
// runs are printed, with the run's own time beside them, and how many of
// those runs made no trial run, one, two and so on.
//
//   velmora_calc_hp_trials [row options] [--samples]
// The row options are cure_matrix.h's (the whole matrix when none is
// given); --samples also prints one line a row, "sample <failed 0|1>
// <run ms> <after ms> <row>", for bench/calc_hp_trials/compare_trial_cost.sh,
// which builds this source against the old main too and compares the two
// in one sitting.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sim/table/brake_power_points.h"
#include "sim/table/impossible_points.h"
#include "support/cure_matrix.h"
#include "support/scratch_program_folder.h"
#include "support/user_calc_hp.h"

namespace {

using namespace vm::bench;

// Whether a point of the run failed: the trials after it then run.
bool PointFailed(const vm::RunResults& r, const vm::EngineData& engine, int planned) {
  if (r.Status.Failed() || r.RpmPointCount < planned) return true;
  const vm::FigureBounds bounds = vm::BoundsOf(engine);
  const vm::BrakePowerPoints power = vm::CountBrakePower(r, bounds);
  if (power.powerless > 0) return true;
  for (int p = 1; p <= std::min<int>(r.RpmPointCount, vm::kResultColumnCount - 1); ++p)
    if (vm::PointImpossible(r, bounds, p)) return true;
  return false;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  RowChoice choice;
  bool samples = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--samples") == 0) {
      samples = true;
    } else if (!ReadRowOption(argc, argv, i, choice)) {
      std::fprintf(stderr, "usage: velmora_calc_hp_trials %s [--samples]\n", kRowOptions);
      return 1;
    }
  }
  ScratchProgramFolder folder;
  if (!folder.ok()) {
    std::fprintf(stderr, "The scratch program folder cannot be made.\n");
    return 1;
  }
  std::vector<double> after, run;
  // Failing runs by the number of trial runs made after them.
  std::vector<int> byTrials(6, 0);
  double worst = 0;
  std::string worstRow;
  int rows = 0;
  for (const MatrixRow& row : ChosenRows(choice, folder.path())) {
    std::unique_ptr<UserCalcHp> calc = LoadRow(row, folder.path());
    if (!calc) continue;
    RunCalcHpAsUser(*calc);
    ++rows;
    if (calc->outcome != vm::CalcHpOutcome::Shown) continue;
    const bool failed = PointFailed(*calc->results, calc->engine, row.range.steps);
    if (samples)
      std::printf("sample %d %.1f %.1f %s\n", failed ? 1 : 0, calc->runMs, calc->afterMs,
                  row.Label().c_str());
    if (!failed) continue;
    after.push_back(calc->afterMs);
    run.push_back(calc->runMs);
    ++byTrials[static_cast<std::size_t>(std::clamp(calc->trialRuns, 0, 5))];
    if (calc->afterMs > worst) {
      worst = calc->afterMs;
      worstRow = row.Label();
    }
  }
  std::printf(
      "%d runs, %zu with a point that failed\n"
      "after a failed run: median %.1f ms, worst %.1f ms (%s); the run itself: median %.1f ms\n",
      rows, after.size(), Median(after), worst, worstRow.c_str(), Median(run));
  std::printf(
      "failing runs by trial runs after them: 0: %d, 1: %d, 2: %d, 3: %d, 4: %d, more: %d\n",
      byTrials[0], byTrials[1], byTrials[2], byTrials[3], byTrials[4], byTrials[5]);
  return 0;
}
