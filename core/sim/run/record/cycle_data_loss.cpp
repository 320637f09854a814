/*
 * Words the notice for a run whose cycle data did not all reach the disk, from the failure's
 * reason and the count of points saved.
 */
#include "sim/run/record/cycle_data_loss.h"

namespace vm {

std::string CycleDataLossMessage(const std::string& reason, int pointsOnDisk, int points,
                                 int lastRpmOnDisk) {
  // With no point on disk the counts and last RPM are left out; 3 of 10 reads "the first 3 of 10".
  const std::string which = pointsOnDisk <= 0
                                ? "have no cycles of this run"
                                : "have the cycles of the first " + std::to_string(pointsOnDisk) +
                                      " of " + std::to_string(points) + " RPM points only (up to " +
                                      std::to_string(lastRpmOnDisk) + " RPM)";
  return "The cycle data of this run could not be written to PLOTDATA\\PLOTDATA.TMP: " + reason +
         ".\r\rThe cycle graphs, See-Engine and a test saved from these results " + which +
         ".  The results table is complete.";
}

}  // namespace vm
