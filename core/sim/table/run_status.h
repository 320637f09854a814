#pragma once
// How the last calculation ended, kept apart from the rows it left in the
// results table. The driver and the engine model's set-up write it; the
// results readers ask it whether there are results to list.
//
// Results files (and the run's printed status) hold the row count and the
// status in one number: the row count of a run that did not fail, else the
// failure's code. StoredRowCount gives that number. A single run that failed
// after showing points is saved with its rows and its failure kept apart
// (results/run_findings_record.h), so that its test opens again.
#include <cstdint>

namespace vm {

enum class RunFailure {
  None,  // running, or ended with its results
  // A fuel the models do not handle, a chain list that cannot be read, or
  // an error the user chose not to go on from; the user has been told.
  StoppedOnError,
  // A cam file missing or unusable, or a head flow table in use that is
  // empty; the user has been told.
  UnusableCamOrFlowTable,
  Abandoned,           // stopped by the user, the results dropped
  TurbochargerFailed,  // no operating point at RPM point `failedPoint`
};

struct RunStatus {
  RunFailure failure = RunFailure::None;
  int failedPoint = 0;  // TurbochargerFailed: the RPM point (from 1) that found none

  bool Failed() const { return failure != RunFailure::None; }
  static RunStatus TurbochargerFailedAt(int point) {
    return {RunFailure::TurbochargerFailed, point};
  }
  friend bool operator==(const RunStatus&, const RunStatus&) = default;
};

// The number a results file keeps in its row-count field: `rowCount` when
// the run did not fail, else -1 (stopped on an error), -20 (cam file or
// flow table), -40 (abandoned) or minus the RPM point the turbocharger
// failed at.
int16_t StoredRowCount(int16_t rowCount, RunStatus status);

}  // namespace vm
