/*
 * Folds a run's row count and its ending into one number: a run that did not fail keeps its count,
 * while a turbocharger failure at point 7 gives -7.
 */
#include "sim/table/run_status.h"

namespace vm {
namespace {

constexpr int16_t kStoppedOnErrorCode = -1;
constexpr int16_t kUnusableCamOrFlowTableCode = -20;
constexpr int16_t kAbandonedCode = -40;

}  // namespace

int16_t StoredRowCount(int16_t rowCount, RunStatus status) {
  switch (status.failure) {
    case RunFailure::None:
      return rowCount;
    case RunFailure::StoppedOnError:
      return kStoppedOnErrorCode;
    case RunFailure::UnusableCamOrFlowTable:
      return kUnusableCamOrFlowTableCode;
    case RunFailure::Abandoned:
      return kAbandonedCode;
    case RunFailure::TurbochargerFailed:
      return static_cast<int16_t>(-status.failedPoint);
  }
  // Reached only if failure holds a value outside its enumerators.
  return rowCount;
}

}  // namespace vm
