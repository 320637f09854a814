/*
 * Checks how InitGasState turns an engine's port, runner and header sizes in inches into the cells
 * and nodes of two ducts, 1 for the intake and 2 for the exhaust, in centimetres. Cells and nodes
 * count from 1, and cell i lies between nodes i and i + 1, so a duct of N cells has N + 1 nodes. A
 * table of layouts drives the geometry test; the others cover cell count limits, the gas at rest,
 * the anti-reversion cells, reuse of the same meshes and a faulty input.
 */
#include "sim/models/ducts/duct_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "sim/models/model_math.h"

namespace vm {
namespace {

// A single-port engine with a straight header (inches).
GasStateInputs BaseEngine() {
  // The path lengths and mean diameters are inputs of their own, not worked out from the parts: 13
  // is 5 + 8 and 34 is 4 + 30 only because they are set so. A test that changes a part has to
  // change the path as well if the two should agree.
  GasStateInputs in;
  in.IntakePortDiameter = 2.0;
  in.IntakePortLength = 5.0;
  in.IntakeRunnerDiameter = 1.9;
  in.IntakeRunnerLength = 8.0;
  in.IntakeMeanDiameter = 1.95;
  in.IntakePathLength = 13;
  in.ExhaustPortDiameter = 1.6;
  in.ExhaustPortLength = 4.0;
  in.HeaderDiameter = 1.75;
  in.HeaderLength = 30;
  in.ExhaustMeanDiameter = 1.7;
  in.ExhaustPathLength = 34;
  return in;
}

// The same with a header of three sections: two blocks and the last one.
GasStateInputs TwoBlockEngine() {
  // The steps are part of the header's 30 in, which leaves 30 - 10 - 8 = 12 in for the last
  // section.
  GasStateInputs in = BaseEngine();
  in.HeaderDiameter = 1.875;
  in.HeaderStep1Length = 10;
  in.HeaderStep1Diameter = 1.625;
  in.HeaderStep2Length = 8;
  in.HeaderStep2Diameter = 1.75;
  return in;
}

// One expected cell in cm: its length and the diameters at its two nodes. The end of one cell is
// the start of the next, and the first cell of a new section takes up the change of diameter.
struct CellShape {
  double length, start, end;
};

struct MeshCase {
  const char* name;
  GasStateInputs in;
  int duct;
  int cells;
  // Expected cells, from cell 1 on; cells past the list repeat the last one.
  std::vector<CellShape> shapes;
  double openEndDiameter;
};

std::vector<MeshCase> MeshCases() {
  std::vector<MeshCase> cases;
  {
    // Both diameters come out 0.4359 cm narrower than the inputs: 5.08 to 4.6441 and 4.826 to
    // 4.3901. The port's 12.7 cm make three cells of 4.2333. The runner's 20.32 cm gain half the
    // open-end diameter, 2.195, and make three of 7.5050.
    MeshCase c{"intake, short path", BaseEngine(), 1, 6, {}, 4.3901};
    c.shapes = {{4.2333, 4.6441, 4.6441},
                {4.2333, 4.6441, 4.6441},
                {4.2333, 4.6441, 4.6441},
                {7.5050, 4.6441, 4.3901},
                {7.5050, 4.3901, 4.3901}};
    cases.push_back(c);
  }
  {
    // The runner widens towards its open end; the intake cells stay straight.
    MeshCase c{"intake, tapered runner", BaseEngine(), 1, 6, {}, 4.7445};
    // The end correction follows the widened end: 20.32 + 4.7445 / 2 = 22.692, or 7.5641 for each
    // of three cells.
    c.in.IntakeRunnerTaper = 2;
    c.shapes = {{4.2333, 4.6441, 4.6441},
                {4.2333, 4.6441, 4.6441},
                {4.2333, 4.6441, 4.6441},
                {7.5641, 4.6441, 4.7445},
                {7.5641, 4.7445, 4.7445}};
    cases.push_back(c);
  }
  {
    // Exhaust diameters come out 0.17 in wider than the inputs: 1.6 becomes 1.77 in, or 4.4958 cm,
    // and 1.75 becomes 1.92 in, or 4.8768 cm.
    MeshCase c{"exhaust, no header blocks", BaseEngine(), 2, 12, {}, 4.8768};
    c.shapes = {{5.08, 4.4958, 4.4958},
                {5.08, 4.4958, 4.4958},
                {7.8638, 4.4958, 4.8768},
                {7.8638, 4.8768, 4.8768}};
    cases.push_back(c);
  }
  {
    MeshCase c{"exhaust, two header blocks", BaseEngine(), 2, 16, {}, 5.1943};
    c.in = TwoBlockEngine();
    // Two port cells, four of the first block, three of the second, seven of the last section.
    c.shapes = {{5.08, 4.4958, 4.4958},   {5.08, 4.4958, 4.4958},   {6.35, 4.4958, 4.5593},
                {6.35, 4.5593, 4.5593},   {6.35, 4.5593, 4.5593},   {6.35, 4.5593, 4.5593},
                {6.7733, 4.5593, 4.8768}, {6.7733, 4.8768, 4.8768}, {6.7733, 4.8768, 4.8768},
                {4.7253, 4.8768, 5.1943}, {4.7253, 5.1943, 5.1943}};
    cases.push_back(c);
  }
  {
    // Each duct's cells follow its own path: header blocks leave the intake alone.
    MeshCase c = cases[0];
    c.name = "intake beside two header blocks";
    c.in = TwoBlockEngine();
    cases.push_back(c);
  }
  {
    MeshCase c{"exhaust with a collector", BaseEngine(), 2, 15, {}, 8.0518};
    c.in.CollectorLength = 12;
    c.in.CollectorDiameter = 3.0;
    // No end correction on the header; the collector takes half its diameter.
    c.shapes = {{5.08, 4.4958, 4.4958}, {5.08, 4.4958, 4.4958}, {7.62, 4.4958, 4.8768}};
    for (int i = 4; i <= 12; ++i) c.shapes.push_back({7.62, 4.8768, 4.8768});
    // A short cell of 2.54 cm takes the jump to the collector's diameter. The two after it share
    // the rest: 30.48 - 2.54 + 8.0518 / 2 = 31.966, or 15.983 each.
    c.shapes.push_back({2.54, 4.8768, 8.0518});
    c.shapes.push_back({15.9829, 8.0518, 8.0518});
    cases.push_back(c);
  }
  {
    MeshCase c{"exhaust, tapered header", BaseEngine(), 2, 12, {}, 6.4010};
    // The diameter grows by 0.02 of the length: 76.2 cm add 1.524 cm, or 0.1524 in each of the ten
    // header cells.
    c.in.HeaderTaper = 0.02;
    c.shapes = {{5.08, 4.4958, 4.4958},   {5.08, 4.4958, 4.4958},   {7.9401, 4.4958, 5.0292},
                {7.9401, 5.0292, 5.1816}, {7.9401, 5.1816, 5.3341}, {7.9401, 5.3341, 5.4865},
                {7.9401, 5.4865, 5.6389}, {7.9401, 5.6389, 5.7913}, {7.9401, 5.7913, 5.9437},
                {7.9401, 5.9437, 6.0962}, {7.9401, 6.0962, 6.2486}, {7.9401, 6.2486, 6.4010}};
    cases.push_back(c);
  }
  {
    MeshCase c{"intake, port area reduction 3", BaseEngine(), 1, 6, {}, 4.3901};
    // The port now has two cells instead of three, so that its throat falls on the node between
    // them; the runner gets the fourth cell and the total stays 6.
    c.in.IntakePortAreaReduction = 3;
    c.shapes = {{6.35, 4.6441, 3.8856},
                {6.35, 3.8856, 4.6441},
                {5.6288, 4.6441, 4.3901},
                {5.6288, 4.3901, 4.3901}};
    cases.push_back(c);
  }
  {
    // A cell per diameter of the path: 18 cells, three of them the port's.
    MeshCase c{"intake path of 36 in: no narrowing", BaseEngine(), 1, 18, {}, 4.826};
    c.in.IntakePortLength = 6;
    c.in.IntakeRunnerLength = 30;
    c.in.IntakePathLength = 36;
    c.shapes = {{5.08, 5.08, 5.08},
                {5.08, 5.08, 5.08},
                {5.08, 5.08, 5.08},
                {5.2409, 5.08, 4.826},
                {5.2409, 4.826, 4.826}};
    cases.push_back(c);
  }
  return cases;
}

TEST(DuctMesh, CellCountsLengthsAndDiameters) {
  auto s = std::make_unique<DuctMeshes>();
  for (const MeshCase& c : MeshCases()) {
    SCOPED_TRACE(c.name);
    InitGasState(*s, c.in);
    const int d = c.duct;
    // The count has to match before the cells are compared, since a wrong one would set them
    // against the wrong shapes.
    ASSERT_EQ(s->DuctCellCount[d], c.cells);
    EXPECT_EQ(s->DuctNodeCount[d], c.cells + 1);
    for (int i = 1; i <= c.cells; ++i) {
      // Cell i reads entry i - 1, and cells past the list read its last entry: with 5 shapes, cell
      // 6 reads index 4.
      const CellShape& e = c.shapes[std::min<size_t>(i, c.shapes.size()) - 1];
      const double mean = (e.start + e.end) / 2;
      EXPECT_NEAR(s->DuctCellLength(i, d), e.length, 1e-3) << "cell " << i;
      EXPECT_NEAR(s->DuctCellDiameter(i, d), mean, 1e-3) << "cell " << i;
      EXPECT_NEAR(s->DuctNodeArea(i, d), 0.7854 * e.start * e.start, 2e-3) << "node " << i;
      EXPECT_NEAR(s->DuctCellVolume(i, d), 0.7854 * mean * mean * e.length, 0.02) << "cell " << i;
      EXPECT_NEAR(s->DuctCellWallArea(i, d), 3.1415927 * mean * e.length, 0.02) << "cell " << i;
    }
    // The loop checks the node at the start of each cell, which leaves the open end's node to be
    // checked here.
    EXPECT_NEAR(s->DuctNodeArea(c.cells + 1, d), 0.7854 * c.openEndDiameter * c.openEndDiameter,
                2e-3);
  }
}

TEST(DuctMesh, ThroatOfTheReducedPortHasSeventyPercentOfTheArea) {
  auto s = std::make_unique<DuctMeshes>();
  GasStateInputs in = BaseEngine();
  in.IntakePortAreaReduction = 3;
  InitGasState(*s, in);
  // Node 2 is the throat: (3.8856 / 4.6441) squared is 0.7.
  EXPECT_NEAR(s->DuctNodeArea(2, 1) / s->DuctNodeArea(1, 1), 0.7, 1e-5);
}

TEST(DuctMesh, CellCountLimits) {
  struct Case {
    double intakePath, exhaustPath;
    int intakeCells, exhaustCells;
  };
  auto s = std::make_unique<DuctMeshes>();
  // A long intake keeps a cell per diameter up to 30 cells; the exhaust
  // stops at 12.
  for (const Case c :
       {Case{3, 4, 6, 6}, Case{100, 200, 30, 12}, Case{40, 40, 20, 12}, Case{16, 28.5, 8, 11}}) {
    // Only the path changes, so the count must come from it and the mean diameter: 16 / 1.95 = 8.2
    // gives 8 cells. The exhaust gets fewer than one per diameter: 28.5 / 1.7 = 16.8 gives 11.
    GasStateInputs in = BaseEngine();
    in.IntakePathLength = c.intakePath;
    in.ExhaustPathLength = c.exhaustPath;
    InitGasState(*s, in);
    EXPECT_EQ(s->DuctCellCount[1], c.intakeCells) << c.intakePath;
    EXPECT_EQ(s->DuctCellCount[2], c.exhaustCells) << c.exhaustPath;
  }
  // Two ports share the path: the cell count falls by sqrt(2).
  GasStateInputs in = BaseEngine();
  in.IntakePathLength = 16;
  in.IntakePortCount = 2;
  InitGasState(*s, in);
  // 8.2 / 1.414 = 5.8, and the count is 6, also the lowest in the table above.
  EXPECT_EQ(s->DuctCellCount[1], 6);
}

TEST(DuctMesh, StartStateAtRestAndConstants) {
  auto s = std::make_unique<DuctMeshes>();
  s->DuctNodeMomentumRate(3, 1) = 5;  // left by an earlier run
  s->PortHeatFactor = {0, 1.2f, 0.9f};
  const PortVelocityScales scales = InitGasState(*s, BaseEngine());
  EXPECT_NEAR(scales.IntakeVelocityScale, -0.027413, 1e-6);
  EXPECT_NEAR(scales.ExhaustVelocityScale, 0.040140, 1e-6);
  EXPECT_EQ(s->DuctNodeMomentumRate(3, 1), 0);
  EXPECT_EQ(s->PortHeatFactor[1], 1.2f);  // the burn set-up's, set before
  EXPECT_EQ(s->IntakeWallTemp, 300);
  // The exhaust wall starts cooler than its gas, which is at 750.
  EXPECT_EQ(s->ExhaustWallTemp, 600);
  EXPECT_EQ(s->CourantFactor, 0.4f);
  EXPECT_EQ(s->ViscosityCoeff, 0.2f);
  EXPECT_EQ(s->DuctFrictionExponent, -0.25f);
  EXPECT_EQ(s->HeatBoreExponent, -0.2f);
  for (int d = 1; d <= 2; ++d) {
    EXPECT_EQ(s->DuctStartPressure[d], 1e6f);
    for (int i = 1; i <= s->DuctCellCount[d]; ++i) {
      EXPECT_EQ(s->DuctCellPressure(i, d), 1e6f);
      EXPECT_EQ(s->DuctCellTemp(i, d), d == 1 ? 300 : 750);
      EXPECT_EQ(s->DuctCellDensity(i, d), s->DuctStartDensity[d]);
      EXPECT_FLOAT_EQ(s->DuctCellMass(i, d), s->DuctCellVolume(i, d) * s->DuctStartDensity[d]);
      EXPECT_FLOAT_EQ(s->DuctCellEnergy(i, d), s->DuctCellMass(i, d) * s->DuctStartEnergy[d]);
      EXPECT_EQ(s->DuctCellViscosity(i, d), d == 1 ? 0.000178f : 0.00046f);
      EXPECT_EQ(s->DuctNodeVelocity(i, d), 0);
    }
  }
}

TEST(DuctMesh, AntiReversionCells) {
  struct Case {
    int antiReversion;
    double collector;
    float friction;
    int cell1, cell2;
  };
  auto s = std::make_unique<DuctMeshes>();
  // 1000 lies past the last cell of these meshes, so it marks no cell. Otherwise the first mark is
  // the header's last cell, 12, and the second the collector's last, 15.
  for (const Case c : {Case{0, 0, 0, 1000, 1000}, Case{0, 12, 0, 1000, 1000},
                       Case{2, 0, 40, 12, 1000}, Case{3, 12, 60, 12, 15}}) {
    GasStateInputs in = BaseEngine();
    in.HeaderAntiReversion = c.antiReversion;
    in.CollectorLength = c.collector;
    in.CollectorDiameter = 3;
    InitGasState(*s, in);
    EXPECT_EQ(s->AntiReversionFriction, c.friction);
    EXPECT_EQ(s->AntiReversionCell1, c.cell1);
    EXPECT_EQ(s->AntiReversionCell2, c.cell2);
  }
}

TEST(DuctMesh, AShorterLayoutLeavesNothingBeyondItsLastCell) {
  auto s = std::make_unique<DuctMeshes>();
  GasStateInputs in = BaseEngine();
  in.CollectorLength = 12;
  in.CollectorDiameter = 3;
  InitGasState(*s, in);
  ASSERT_EQ(s->DuctCellCount[2], 15);
  InitGasState(*s, BaseEngine());  // the next chain step drops the collector
  ASSERT_EQ(s->DuctCellCount[2], 12);
  // The duct step takes the wall area of cell N + 1 as zero.
  EXPECT_EQ(s->DuctCellWallArea(13, 2), 0);
  EXPECT_EQ(s->DuctCellMass(13, 2), 0);
}

TEST(DuctMesh, ZeroMeanDiameterGoesToTheDriver) {
  auto s = std::make_unique<DuctMeshes>();
  GasStateInputs in = BaseEngine();
  in.IntakeMeanDiameter = 0;
  // The cell count divides by the mean diameter, and InitGasState lets the resulting fault out to
  // its caller.
  EXPECT_THROW(InitGasState(*s, in), ArithmeticFault);
}

}  // namespace
}  // namespace vm
