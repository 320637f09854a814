// The run status beside the rows in use: the one number results files keep
// for both, and the rows a report lists.
#include "sim/table/run_status.h"

#include <gtest/gtest.h>

#include "sim/table/results_table.h"

namespace vm {
namespace {

TEST(RunStatus, ResultsFilesKeepTheRowsOfARunAndTheCodeOfAFailure) {
  struct Case {
    RunStatus status;
    int16_t stored;
  } cases[] = {
      {{}, 50},
      {{RunFailure::StoppedOnError}, -1},
      {{RunFailure::UnusableCamOrFlowTable}, -20},
      {{RunFailure::Abandoned}, -40},
      {RunStatus::TurbochargerFailedAt(1), -1},
      {RunStatus::TurbochargerFailedAt(7), -7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredRowCount(50, c.status), c.stored) << static_cast<int>(c.status.failure);
  }
}

TEST(RunStatus, AFailedRunListsNoRowsWhateverTheTableHolds) {
  RunResults results;
  results.ResultRowCount = 50;
  EXPECT_EQ(ListedRowCount(results), 50);
  for (RunStatus failed : {RunStatus{RunFailure::StoppedOnError}, RunStatus{RunFailure::Abandoned},
                           RunStatus::TurbochargerFailedAt(3)}) {
    results.Status = failed;
    EXPECT_TRUE(results.Status.Failed());
    EXPECT_EQ(ListedRowCount(results), 0);
  }
}

}  // namespace
}  // namespace vm
