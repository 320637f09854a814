#include "sim/models/ducts/duct_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/unit_factors.h"
#include "sim/models/checked_int.h"
#include "sim/models/ducts/duct_start_state.h"
#include "sim/models/ducts/runner_loss.h"
#include "sim/models/model_math.h"

namespace vm {
namespace {

constexpr double kQuarterPi = 0.7854;

// One duct's path in centimetres, as the cells are laid along it.
struct DuctPath {
  int cells = 0;
  double portLength = 0;    // R
  double tubeLength = 0;    // Q: runner, or the whole header
  double portDiameter = 0;  // Dp
  double tubeDiameter = 0;  // U
  double taper = 0;         // radians of a tapered header, 0 when straight
  // Header blocks ahead of the last section (exhaust): count and sizes.
  int blocks = 0;
  double blockLength[2] = {0, 0};
  double blockDiameter[2] = {0, 0};
  // Collector (exhaust): length 0 when there is none.
  double collectorLength = 0;
  double collectorDiameter = 0;
  double collectorTaper = 0;  // degrees
  // Intake throat: diameter factor of node 2 when the port area is reduced, else 0.
  double throatFactor = 0;
};

// About a cell per `cellScale` of the path, at least 6 and at most
// `maxCells`.
int CellCount(double pathLength, double cellScale, int portCount, double maxCells) {
  const double cells = std::floor(CheckedDiv(pathLength, cellScale * std::sqrt(double(portCount))));
  return CheckedWhole(std::clamp(cells, 6.0, maxCells));
}

// A long intake keeps a cell per diameter: coarser cells damped the wave of
// a long runner, so that its length tuned the engine less than it does.
constexpr double kMaxIntakeCells = 30;
constexpr double kMaxExhaustCells = 12;

struct Cell {
  double length, startDiameter, endDiameter;
};

// Lays out the cells of duct `d` along `path` and fills them with the duct's
// start state; `viscosity` is the gas's start viscosity.
// Returns the number of collector cells.
int LayOutDuct(DuctMeshes& s, int d, const DuctPath& path, double viscosity) {
  const int n = path.cells;
  const double R = path.portLength;
  const double Q = path.tubeLength;
  const double Gc = path.collectorLength;
  const bool collector = Gc > 0;

  // The port takes its share of the cells by length; each duct counts its
  // own path, all in centimetres.
  const double meanCell = (R + Q + Gc) / n;
  int portCells = CheckedWhole(std::floor(0.75 + CheckedDiv(std::min(R, Q + Gc), meanCell)));
  if (path.throatFactor > 0) portCells = 2;

  double tubeEnd = path.tubeDiameter;  // Ye
  if (path.taper != 0) tubeEnd = path.tubeDiameter + Q * std::tan(path.taper);
  double endCorrection = tubeEnd / 2;  // Ze: the open end acts half a diameter further out

  int blockCells[2] = {0, 0};
  double blockCellLength[2] = {0, 0};
  for (int b = 0; b < path.blocks; ++b) {
    blockCells[b] = std::max(
        1, CheckedWhole(std::floor(0.5 + (n - portCells) * path.blockLength[b] / (R + Q + Gc))));
    blockCellLength[b] = path.blockLength[b] / blockCells[b];
  }

  int collectorCells = 0;
  double collectorCellLength = 0, firstCollectorCell = 0, collectorEnd = 0;
  const double Dc = path.collectorDiameter;
  if (collector) {
    collectorCells = std::max(2, CheckedWhole(std::floor((n - portCells) * Gc / (Gc + Q))));
    const double mean = (Gc + Dc / 2) / collectorCells;
    firstCollectorCell = std::max(0.16 * mean, units::kCmPerInch);
    collectorCellLength = (collectorCells * mean - firstCollectorCell) / (collectorCells - 1);
    collectorEnd = Dc + std::tan(units::kRadiansPerDegree * path.collectorTaper) * (Gc + Dc / 2);
    endCorrection = 0;  // the collector carries the end correction instead
  }

  const int tubeCells = n - portCells - blockCells[0] - blockCells[1] - collectorCells;
  const double tubeCellLength =
      CheckedDiv(Q - path.blockLength[0] - path.blockLength[1] + endCorrection, tubeCells);
  const double U = path.tubeDiameter;
  const double Dp = path.portDiameter;

  auto cellAt = [&](int i) -> Cell {
    if (i <= portCells) {
      const double length = R / portCells;
      if (path.throatFactor > 0 && i == 1) return {length, Dp, path.throatFactor * Dp};
      if (path.throatFactor > 0 && i == 2) return {length, path.throatFactor * Dp, Dp};
      return {length, Dp, Dp};
    }
    if (collector && i > n - collectorCells) {
      const int j = i - (n - collectorCells);
      const double end = Dc + (collectorEnd - Dc) * j / collectorCells;
      if (j == 1) return {firstCollectorCell, tubeEnd, end};
      return {collectorCellLength, Dc + (collectorEnd - Dc) * (j - 1) / collectorCells, end};
    }
    // Header blocks, then the last section of the tube.
    int first = portCells + 1;
    double before = Dp;
    for (int b = 0; b < path.blocks; ++b) {
      if (i < first + blockCells[b]) {
        return {blockCellLength[b], i == first ? before : path.blockDiameter[b],
                path.blockDiameter[b]};
      }
      first += blockCells[b];
      before = path.blockDiameter[b];
    }
    if (path.blocks == 0 && path.taper != 0) {
      const int k = i - portCells;
      const double start = k == 1 ? Dp : U + (tubeEnd - U) * (k - 1) / tubeCells;
      return {tubeCellLength, start, U + (tubeEnd - U) * k / tubeCells};
    }
    return {tubeCellLength, i == first ? before : U, U};
  };

  const float gamma = static_cast<float>(s.DuctStartGamma[d]);
  for (int i = 1; i <= n; ++i) {
    const Cell cell = cellAt(i);
    const double mean = (cell.startDiameter + cell.endDiameter) / 2;
    s.DuctCellLength(i, d) = ToSingle(cell.length);
    s.DuctCellWallArea(i, d) = ToSingle(s.Pi * mean * cell.length);
    s.DuctCellVolume(i, d) = ToSingle(kQuarterPi * mean * mean * cell.length);
    s.DuctCellDiameter(i, d) = ToSingle(mean);
    s.DuctCellGamma(i, d) = gamma;
    s.DuctCellDensity(i, d) = s.DuctStartDensity[d];
    s.DuctCellPressure(i, d) = s.DuctStartPressure[d];
    s.DuctCellTemp(i, d) = s.DuctStartTemp[d];
    s.DuctCellSpecEnergy(i, d) = s.DuctStartEnergy[d];
    s.DuctCellMass(i, d) = ToSingle(double{s.DuctCellVolume(i, d)} * s.DuctStartDensity[d]);
    s.DuctCellEnergy(i, d) = ToSingle(double{s.DuctStartEnergy[d]} * s.DuctCellMass(i, d));
    s.DuctCellViscosity(i, d) = ToSingle(viscosity);
    s.DuctNodeArea(i, d) = ToSingle(kQuarterPi * cell.startDiameter * cell.startDiameter);
  }
  const double openEnd = collector ? collectorEnd : tubeEnd;
  s.DuctNodeArea(n + 1, d) = ToSingle(kQuarterPi * openEnd * openEnd);
  s.DuctCellCount[d] = static_cast<int16_t>(n);
  s.DuctNodeCount[d] = static_cast<int16_t>(n + 1);
  return collectorCells;
}

// A new layout starts from empty meshes, so nothing of an earlier chain
// step's longer mesh lingers past the last cell.
void ClearMeshes(DuctMeshes& s) {
  for (DuctField* field :
       {&s.DuctCellLength, &s.DuctCellWallArea, &s.DuctCellVolume, &s.DuctCellDiameter,
        &s.DuctNodeArea, &s.DuctCellMass, &s.DuctCellEnergy, &s.DuctCellDensity,
        &s.DuctCellSpecEnergy, &s.DuctCellPressure, &s.DuctCellTemp, &s.DuctNodeVelocity,
        &s.DuctNodeMomentumRate, &s.DuctNodeMassFlux, &s.DuctCellGamma, &s.DuctCellSoundSpeed,
        &s.DuctCellViscosity, &s.DuctCellReynolds, &s.DuctCellWallShear}) {
    *field = DuctField{};
  }
  s.work = DuctWork{};
  s.MomentumTimeStep = 0;
}

}  // namespace

PortVelocityScales InitGasState(DuctMeshes& s, const GasStateInputs& in) {
  ClearMeshes(s);
  s.DuctGasConstant = {0, 2.872e6f, 2.872e6f};
  s.Pi = 3.1415927f;
  s.IntakeWallTemp = 300;
  s.ExhaustWallTemp = 600;
  s.DuctStartTemp = {0, 300, 750};
  s.DuctStartPressure = {0, 1.0e6f, 1.0e6f};
  SetDuctEndState(s);

  PortVelocityScales scales;
  const double intakePorts = std::sqrt(double(in.IntakePortCount));
  const double exhaustPorts = std::sqrt(double(in.ExhaustPortCount));

  // Intake: the port and runner are narrowed a little, less so on a long
  // path and not at all from 35 in on.
  DuctPath intake;
  intake.cells =
      CellCount(in.IntakePathLength, in.IntakeMeanDiameter, in.IntakePortCount, kMaxIntakeCells);
  double narrowing = 0.1 * in.IntakeMeanDiameter;
  if (in.IntakePathLength > 10) narrowing *= std::max(0.0, 1 - (in.IntakePathLength - 10) / 25);
  const double intakeRatio = CheckedDiv(in.IntakePortDiameter - narrowing, in.IntakePortDiameter);
  scales.IntakeVelocityScale = -0.0328 * intakeRatio * intakeRatio;
  intake.portLength = units::kCmPerInch * in.IntakePortLength;
  intake.portDiameter = units::kCmPerInch * intakePorts * (in.IntakePortDiameter - narrowing);
  intake.tubeLength = units::kCmPerInch * in.IntakeRunnerLength;
  const double runnerEnd =
      in.IntakeRunnerDiameter +
      in.IntakeRunnerLength * std::tan(units::kRadiansPerDegree * in.IntakeRunnerTaper) / 2;
  intake.tubeDiameter = units::kCmPerInch * intakePorts * (runnerEnd - narrowing);
  if (in.IntakePortAreaReduction > 0)
    intake.throatFactor = std::sqrt(1 - 0.1 * in.IntakePortAreaReduction);
  LayOutDuct(s, kIntakeDuct, intake, 0.000178);

  // Exhaust: the port and header are widened a little.
  DuctPath exhaust;
  int cells = CellCount(in.ExhaustPathLength, 1.5 * in.ExhaustMeanDiameter, in.ExhaustPortCount,
                        kMaxExhaustCells);
  const double widening = 0.1 * in.ExhaustMeanDiameter;
  const double exhaustRatio = CheckedDiv(in.ExhaustPortDiameter + widening, in.ExhaustPortDiameter);
  scales.ExhaustVelocityScale = 0.0328 * exhaustRatio * exhaustRatio;
  exhaust.portLength = units::kCmPerInch * in.ExhaustPortLength;
  exhaust.portDiameter = units::kCmPerInch * exhaustPorts * (in.ExhaustPortDiameter + widening);
  exhaust.tubeLength = units::kCmPerInch * in.HeaderLength;
  exhaust.tubeDiameter = units::kCmPerInch * exhaustPorts * (in.HeaderDiameter + widening);
  exhaust.taper = in.HeaderTaper;
  const double blockLength[2] = {in.HeaderStep1Length, in.HeaderStep2Length};
  const double blockDiameter[2] = {in.HeaderStep1Diameter, in.HeaderStep2Diameter};
  for (int b = 0; b < 2; ++b) {
    if (blockLength[b] <= 0) continue;
    cells += 2;
    exhaust.blocks = b + 1;
    exhaust.blockLength[b] = units::kCmPerInch * blockLength[b];
    exhaust.blockDiameter[b] = units::kCmPerInch * exhaustPorts * (blockDiameter[b] + widening);
  }
  if (in.CollectorLength > 0) {
    cells += 3;
    exhaust.collectorLength = units::kCmPerInch * in.CollectorLength;
    exhaust.collectorDiameter = units::kCmPerInch * (in.CollectorDiameter + widening);
    exhaust.collectorTaper = in.CollectorTaper;
  }
  exhaust.cells = cells;
  const int collectorCells = LayOutDuct(s, kExhaustDuct, exhaust, 0.00046);

  s.HeatBoreExponent = -0.2f;
  s.DuctFrictionExponent = -0.25f;
  s.ViscosityCoeff = 0.2f;
  s.CourantFactor = 0.4f;
  for (int d = kIntakeDuct; d <= kExhaustDuct; ++d) {
    s.DuctPortEndLossCoeff[d] = 0;
    s.DuctPortEndLossArea[d] = ToSingle(PortEndLossArea(s, d));
    s.DuctPortOpenSpeed[d] = 0;
    s.DuctPortOpenTravel[d] = 0;
    s.DuctPortOpenTime[d] = 0;
  }

  // Anti-reversion friction acts on reverse flow in the last header cell
  // and, with a collector, in the last cell; cell 1000 is no cell.
  s.AntiReversionFriction = 0;
  s.AntiReversionCell1 = 1000;
  s.AntiReversionCell2 = 1000;
  if (in.HeaderAntiReversion > 0) {
    s.AntiReversionFriction = 20.0f * in.HeaderAntiReversion;
    if (collectorCells > 0) {
      s.AntiReversionCell1 = static_cast<int16_t>(cells - collectorCells);
      s.AntiReversionCell2 = static_cast<int16_t>(cells);
    } else {
      s.AntiReversionCell1 = static_cast<int16_t>(cells);
    }
  }
  return scales;
}

}  // namespace vm
