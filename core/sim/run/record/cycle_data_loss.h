#pragma once
// What the user is told after a run whose recorded cycles did not all reach
// the cycle-data file (a full disk, a folder without write permission): the
// results table is whole, but the cycle graphs, See-Engine and a test saved
// from the results read their cycles from that file.
#include <string>

namespace vm {

// `reason`: why the write failed, in the words of WriteFailureReason.
// `pointsOnDisk` of the run's `points` RPM points have their whole cycle in
// the file, the last of them at `lastRpmOnDisk`.
std::string CycleDataLossMessage(const std::string& reason, int pointsOnDisk, int points,
                                 int lastRpmOnDisk);

}  // namespace vm
