// Every spark-ignition fuel of the fuel list on the shipped street V8: best
// power and the fuel it takes, against petrol's. The table is printed so a
// run shows each fuel's standing; the textbook ratios are asserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/spec_slots.h"
#include "sim/table/result_rows.h"
#include "core/sim/run/whole_run_fixture.h"

namespace vm::testing {
namespace {

struct FuelRun {
  double bestPower = 0;  // HP
  double fuelAtBest = 0;  // lb/hr
  double airAtBest = 0;   // CFM
};

class FuelChoiceTest : public WholeRunTest {
 protected:
  FuelRun RunFuel(int choice) {
    Load("CURENGPR.QRV", "4500", "3", "1000");
    calc->engine.SpecStore[slot::FuelType] = std::to_string(choice);
    FuelRun r;
    if (!calc->Run()) {
      ADD_FAILURE() << "fuel " << choice << " did not run";
      return r;
    }
    for (int c = 1; c <= calc->results->RpmPointCount; ++c) {
      if (Cell(c, row::PowerRow) > r.bestPower) {
        r.bestPower = Cell(c, row::PowerRow);
        r.fuelAtBest = Cell(c, row::FuelFlowRow);
        r.airAtBest = Cell(c, row::AirFlowRow);
      }
    }
    return r;
  }
};

TEST_F(FuelChoiceTest, FuelsStandAgainstPetrolAsTextbooksGiveThem) {
  const char* names[] = {"petrol",          "methanol",         "race gas",
                         "petrol rich",     "methanol rich",    "race gas rich",
                         "petrol v. rich",  "methanol v. rich", "race gas v. rich",
                         "propane gas",     "propane liquid",   "natural gas"};
  std::vector<FuelRun> runs;
  for (int choice = 0; choice < 12; ++choice) runs.push_back(RunFuel(choice));
  const FuelRun& petrol = runs[0];
  std::printf("%-18s %8s %8s %9s %9s %8s\n", "fuel", "best HP", "vs %", "fuel lb/h", "x petrol",
              "air CFM");
  for (size_t i = 0; i < runs.size(); ++i)
    std::printf("%-18s %8.1f %+8.1f %9.1f %9.2f %8.0f\n", names[i], runs[i].bestPower,
                100 * (runs[i].bestPower / petrol.bestPower - 1), runs[i].fuelAtBest,
                runs[i].fuelAtBest / petrol.fuelAtBest, runs[i].airAtBest);
  ASSERT_GT(petrol.bestPower, 0);
  auto versusPetrol = [&](int choice) { return runs[choice].bestPower / petrol.bestPower - 1; };
  // Methanol: a few per cent more power on over twice the fuel.
  EXPECT_GT(versusPetrol(1), 0);
  EXPECT_LT(versusPetrol(1), 0.10);
  EXPECT_GT(runs[1].fuelAtBest / petrol.fuelAtBest, 2);
  // Richer than best power costs a little power, never gains much.
  for (int choice : {3, 6}) EXPECT_LT(versusPetrol(choice), 0.01) << names[choice];
  // A gas fuel takes room from the air: propane and natural gas give 5 to
  // 15 % less than petrol (natural gas, the least heat per charge, a little
  // more); liquid propane keeps the air.
  for (int choice : {9, 11}) {
    EXPECT_LT(versusPetrol(choice), -0.05) << names[choice];
    EXPECT_GT(versusPetrol(choice), -0.20) << names[choice];
  }
  EXPECT_NEAR(versusPetrol(10), 0, 0.05);
}

}  // namespace
}  // namespace vm::testing
