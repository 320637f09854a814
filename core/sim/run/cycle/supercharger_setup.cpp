// The supercharger of a pass: its kind from the supercharger choice, the
// values its specs share (throttle place, boost limit, count, intercooler),
// and the constants of each kind's model.
#include <filesystem>

#include "sim/models/model_math.h"
#include "sim/run/cycle/engine_setup.h"
#include "sim/run/cycle/spec_values.h"

namespace vm {
namespace {

// Where the shared specs of each kind begin: throttle location, then boost
// limit, count and intercooler effectiveness; the intercooler rating
// follows (two items further on for the centrifugal).
struct KindSlots {
  int section;
  int base;
  int cfmSlotExtra;
};

constexpr KindSlots kRootsSlots{kRootsSupercharger, 5, 0};
constexpr KindSlots kCentrifugalSlots{kCentrifugalSupercharger, 8, 2};
constexpr KindSlots kTurboSlots{kTurbocharger, 12, 0};

void SetUpShared(SuperchargerValues& sc, const EngineData& engine, const KindSlots& k) {
  auto item = [&](int offset) { return LeadingNumber(engine.Item(k.section, k.base + offset)); };
  sc.ScSection = k.section;
  sc.ScBaseSlot = k.base;
  sc.ScCfmSlotExtra = k.cfmSlotExtra;
  sc.ThrottleLocationCode = item(0) == 0 ? "D" : "B";
  sc.MaxBoostPsi = item(1);
  sc.SuperchargerCount = ToInt16Checked(item(2) + 1);
  sc.TurboRefTemp = 545;
  sc.IntercoolerEffect = item(3) * 0.05;
  sc.IntercoolerCfm = sc.IntercoolerEffect > 0 ? item(4 + k.cfmSlotExtra) : 100000;
}

void SetUpCentrifugal(SuperchargerValues& sc, const SpecValues& s,
                      const std::filesystem::path& folder) {
  sc.ScEfficiency = s.Value(slot::CentIslandEfficiency) / 100;
  sc.CentIslandFlow = s.Value(slot::CentIslandCfm) * sc.SuperchargerCount;
  sc.ScDriveRatio = s.Value(slot::CentGearRatio) * s.Value(slot::CentBeltRatio);
  sc.ScMechFactor = 1 - s.Value(slot::CentMechEfficiency) * 0.5;
  sc.CentIslandPr = s.Value(slot::CentIslandPressureRatio);
  sc.CentIslandSpeed = s.Value(slot::CentIslandRpm);
  CentrifugalInputs& c = sc.Centrifugal;
  c.IslandPressureRatio = sc.CentIslandPr;
  c.IslandRpm = sc.CentIslandSpeed;
  c.IslandEff = sc.ScEfficiency;
  c.IslandCfm = sc.CentIslandFlow;
  c.MechFactor = sc.ScMechFactor;
  c.MaxBoost = sc.MaxBoostPsi;
  c.DriveRatio = sc.ScDriveRatio;
  c.MapPath = sc.ScMapPath;
  c.Folder = folder;
  c.IntercoolerCfm = sc.IntercoolerCfm;
}

void SetUpRoots(SuperchargerValues& sc, const EngineData& engine) {
  SetupRootsSupercharger(engine, sc.Roots);
  sc.ScEfficiency = sc.Roots.ThermalEff;
  sc.RootsLeakageValue = sc.Roots.Leakage;
  sc.ScMechFactor = sc.Roots.Friction;
  sc.RootsTotalDisplacement = sc.Roots.Displacement;
  sc.SuperchargerCount = sc.Roots.BlowerCount;
  sc.ScDriveRatio = sc.Roots.BeltRatio;
  sc.IntercoolerEffect = sc.Roots.IntercoolerEffect;
}

void SetUpTurbo(SuperchargerValues& sc, const SpecValues& s, int OldCalcMatch) {
  sc.TurboIslandFlow = s.Value(slot::TurboIslandCfm) * sc.SuperchargerCount;
  sc.TurboIslandEff = s.Value(slot::TurboIslandEfficiency) / 100;
  sc.TurboIslandPr = s.Value(slot::TurboIslandPressureRatio);
  sc.TurboSurgeFlow = s.Value(slot::TurboSurgeCfm) * sc.SuperchargerCount;
  // The turbine choices come in three groups of three: a plain nozzle, and
  // two kinds whose flow area grows with the pressure ratio, smaller at
  // rest.
  int e = s.Whole(slot::TurboTurbineEff);
  const double diameter = s.Length(slot::TurboNozzleDiameter);
  double area = 0.7854 * diameter * diameter;
  if (e > 5) {
    sc.TurbineGroup = 2;
    e -= 6;
    area *= 0.5;
  } else if (e > 2) {
    sc.TurbineGroup = 1;
    e -= 3;
    area *= 0.75;
  } else {
    sc.TurbineGroup = 0;
  }
  sc.TurbineNozzleArea = area;
  if (e == 0)
    sc.TurbineEfficiency = OldCalcMatch == 1 ? 0.7 : 0.65;
  else if (e == 1)
    sc.TurbineEfficiency = OldCalcMatch == 1 ? 0.8 : 0.7;
  else
    sc.TurbineEfficiency = 0.55;

  sc.Turbo.IslandCfm = sc.TurboIslandFlow;
  sc.Turbo.IslandEff = sc.TurboIslandEff;
  sc.Turbo.IslandPressureRatio = sc.TurboIslandPr;
  sc.Turbo.SurgeCfm = sc.TurboSurgeFlow;
  sc.Turbo.WastegateLimit = sc.MaxBoostPsi;
  sc.Turbo.IntercoolerCfm = sc.IntercoolerCfm;
  sc.Turbine.NozzleArea = sc.TurbineNozzleArea;
  sc.Turbine.TurbineEff = sc.TurbineEfficiency;
  sc.Turbine.NozzleMode = static_cast<int16_t>(sc.TurbineGroup);
}

}  // namespace

void SetUpSupercharger(EngineModel& m, RunState& run) {
  const SpecValues s(run.engine, run.units);
  SuperchargerValues& sc = m.supercharger;
  sc.ScMapPath.clear();
  sc.ScCfmSlotExtra = 0;
  const double t = s.Value(slot::SuperchargerType);
  if (t == 0) {
    sc.SuperchargerKind = "N";
    sc.ThrottleLocationCode = "B";
    return;
  }
  if (t == 1) {
    sc.SuperchargerKind = "R";
    run.Guard([&] { SetUpShared(sc, run.engine, kRootsSlots); });
    run.Guard([&] { SetUpRoots(sc, run.engine); });
  } else if (t == 2 || t == 4) {
    sc.SuperchargerKind = "C";
    // A map path marked with "@" makes the run use the compressor map,
    // which the progress window can then show.
    const std::string& path = s.Text(slot::CompressorMapPath);
    if (!path.empty() && path[0] == '@') {
      sc.ScMapPath = path.substr(1);
      sc.MapFlags.View = run.host.MapView();
      run.host.ShowCompressorMapButton();
    }
    if (t == 4) sc.SuperchargerKind = "CR";
    run.Guard([&] { SetUpShared(sc, run.engine, kCentrifugalSlots); });
    run.Guard([&] { SetUpCentrifugal(sc, s, run.folder); });
  } else {
    sc.SuperchargerKind = "T";
    run.Guard([&] { SetUpShared(sc, run.engine, kTurboSlots); });
    run.Guard([&] { SetUpTurbo(sc, s, run.prefs.Prefs[kPrefOldCalcMatch]); });
  }
}

}  // namespace vm
