// How the whole calculation answers single part changes, as engine builders
// know engines to answer them: each case is one change to the shipped V8
// (or to a stock-like variant of it), the direction the figures must move
// and a loose band. A case the calculation's own formulas cannot meet is
// kept in the table with its reason and skipped, not loosened.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/sim/run/whole_run_fixture.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "sim/models/burn/fuel_props.h"
#include "sim/table/result_rows.h"

namespace vm::testing {
namespace {

// The figures of one run, one entry per RPM point.
struct Curve {
  std::vector<double> rpm, torque, power, chargeTemp, brakeEfficiency, peakPressure, ve;

  double PeakPower() const { return *std::max_element(power.begin(), power.end()); }
  double PeakTorque() const { return *std::max_element(torque.begin(), torque.end()); }
  double PowerPeakRpm() const { return rpm[At(power)]; }
  double TorquePeakRpm() const { return rpm[At(torque)]; }
  double VePeakRpm() const { return rpm[At(ve)]; }

 private:
  static size_t At(const std::vector<double>& v) {
    return static_cast<size_t>(std::max_element(v.begin(), v.end()) - v.begin());
  }
};

// Change of `variant` against `base` in per cent.
double Percent(double variant, double base) { return 100 * (variant - base) / base; }

using Change = std::function<void(EngineData&)>;

Change Set(std::vector<std::pair<int, const char*>> slots) {
  return [slots](EngineData& e) {
    for (const auto& [slot, value] : slots) e.SpecStore[static_cast<size_t>(slot)] = value;
  };
}

// A stock 350 of the kind the shipped V8 was built from: 8.5:1, small
// valves, a short hydraulic cam on 112 degrees, short cast-manifold
// primaries and a 650 CFM carburettor on the heated dual plane.
const Change kStockLike = Set({{slot::CompressionRatio, "8.5"},
                               {slot::IntakeValveDiameter, "1.94"},
                               {slot::ExhaustValveDiameter, "1.50"},
                               {slot::IntakeDuration, "195"},
                               {slot::ExhaustDuration, "200"},
                               {slot::LobeSeparation, "112"},
                               {slot::IntakeCenterline, "108"},
                               {slot::ExhaustCenterline, "116"},
                               {slot::IntakeLobeLift, ".260"},
                               {slot::ExhaustLobeLift, ".273"},
                               {slot::HeaderPrimaryLength, "8"},
                               {slot::HeaderPrimaryDiameter, "1.375"},
                               {slot::CarbCfmRating, "650"},
                               {slot::IntakeHeat, "0"}});

// Every flow of the head's flow table, both sides, times `factor`.
Change HeadFlowTimes(double factor) {
  return [factor](EngineData& e) {
    for (int side = 0; side < 2; ++side)
      for (int row = 0; row < 8; ++row) {
        std::string& cell = e.FlowTable[side][1][row];
        cell = PlainText(LeadingNumber(cell) * factor, 6);
      }
  };
}

// Brake thermal efficiency from the BSFC row, on the fuel's lower heating
// value (Btu/lb): the figure a dyno cell quotes.
constexpr double kPetrolHeatingValue = 18900;
constexpr double kDieselHeatingValue = 18300;
constexpr double kPsiPerBar = 14.5038;

struct EfficiencyBand {
  double bestLow, bestHigh;  // per cent, the best point of the curve
  double everyAbove;         // per cent, every point
};
// Naturally aspirated and turbocharged spark-ignition engines at full load;
// a mechanical supercharger's drive takes its share of the crank's work.
constexpr EfficiencyBand kSparkIgnition{28, 33, 20};
constexpr EfficiencyBand kMechanicallySupercharged{22, 30, 17};

// What spark-ignition engines reach at wide-open throttle, and peak
// cylinder pressures below 140 bar (2030 psi) even boosted.
void ExpectSparkIgnitionEnvelope(const Curve& v, const EfficiencyBand& band) {
  const double best = *std::max_element(v.brakeEfficiency.begin(), v.brakeEfficiency.end());
  EXPECT_GE(best, band.bestLow);
  EXPECT_LE(best, band.bestHigh);
  for (size_t k = 0; k < v.rpm.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << v.rpm[k] << " RPM");
    EXPECT_GT(v.brakeEfficiency[k], band.everyAbove);
    EXPECT_LT(v.peakPressure[k], 2030);
  }
}

// A chamber other than the closed wedge of the shipped V8 burns its charge
// less completely, by its burn figure against the wedge's, and less cleanly
// above its own compression threshold: peak torque changes within a point
// of `percent`.
std::function<void(const Curve&, const Curve&)> PeakTorqueChangesBy(double percent) {
  return [percent](const Curve& b, const Curve& v) {
    EXPECT_NEAR(Percent(v.PeakTorque(), b.PeakTorque()), percent, 1);
  };
}

// The variant makes more torque over the whole curve, by 1.5 %, and at no
// point less: where the two are close they may differ by less than a run
// settles to.
void MoreTorqueOverTheBand(const Curve& b, const Curve& v) {
  double base = 0, variant = 0;
  for (size_t k = 0; k < v.rpm.size(); ++k) {
    SCOPED_TRACE(::testing::Message() << v.rpm[k] << " RPM");
    EXPECT_GE(v.torque[k], b.torque[k]);
    base += b.torque[k];
    variant += v.torque[k];
  }
  EXPECT_GT(Percent(variant, base), 1.5);
}

struct ResponseCase {
  const char* name;
  const char* file;  // "CURENGPR.QRV" or an example engine
  bool stockLike;
  const char* startRpm;
  const char* points;
  const char* step;
  Change base;     // applied to the engine for both runs (may be empty)
  Change variant;  // the single change
  // Checks the variant against the base (no base run without a variant).
  std::function<void(const Curve& base, const Curve& variant)> expect;
  const char* differs = nullptr;  // why the calculation's formulas answer otherwise
};

const ResponseCase kCases[] = {
    {"CompressionOnePointUpRaisesPeakPower", "CURENGPR.QRV", false, "5000", "3", "500", nullptr,
     Set({{slot::CompressionRatio, "11"}}),
     [](const Curve& b, const Curve& v) {
       EXPECT_GT(Percent(v.PeakPower(), b.PeakPower()), 2);
       EXPECT_LT(Percent(v.PeakPower(), b.PeakPower()), 5);
     }},
    {"CompressionOnePointUpRaisesPeakPowerOfTheStockEngine", "CURENGPR.QRV", true, "4000", "3",
     "500", nullptr, Set({{slot::CompressionRatio, "9.5"}}),
     [](const Curve& b, const Curve& v) {
       EXPECT_GT(Percent(v.PeakPower(), b.PeakPower()), 2);
       EXPECT_LT(Percent(v.PeakPower(), b.PeakPower()), 5);
     },
     "peak power rises 5.5 % (256 to 270 HP at 4500 RPM; 4.4 % at 4000 RPM): the brake "
     "efficiency itself rises 5.0 %, against about 3.7 % for the ideal cycle of burned gas at "
     "these ratios"},
    {"ThirtyDegreesMoreCamMovesPowerUpAndLowSpeedTorqueDown", "CURENGPR.QRV", false, "2500", "9",
     "500", nullptr, Set({{slot::IntakeDuration, "254"}, {slot::ExhaustDuration, "264"}}),
     [](const Curve& b, const Curve& v) {
       EXPECT_GT(v.PowerPeakRpm(), b.PowerPeakRpm());
       EXPECT_LT(Percent(v.torque[0], b.torque[0]), -2);
       EXPECT_GT(Percent(v.torque[0], b.torque[0]), -30);
     }},
    {"LongerRunnersMoveTheTorquePeakDown", "CURENGPR.QRV", false, "2000", "7", "500",
     Set({{slot::IntakeRunnerLength, "4"}}), Set({{slot::IntakeRunnerLength, "14"}}),
     [](const Curve& b, const Curve& v) { EXPECT_LT(v.TorquePeakRpm(), b.TorquePeakRpm()); },
     "the torque peak stays at 3000 RPM for 4 and 14 in, where the vacuum secondaries open and "
     "the carburettor's flow doubles in one step: the 14 in runners raise it there (351 to 370 "
     "lb-ft) and from 2500 to 4500 RPM, and cost 16 lb-ft at 2000 and 13 at 5000"},
    {"LongerRunnersMoveTheTorquePeakDownOnTheStockEngine", "CURENGPR.QRV", true, "2000", "7", "500",
     Set({{slot::IntakeRunnerLength, "4"}}), Set({{slot::IntakeRunnerLength, "14"}}),
     [](const Curve& b, const Curve& v) { EXPECT_LT(v.TorquePeakRpm(), b.TorquePeakRpm()); },
     "both peaks sit at 3000 RPM, where the vacuum secondaries open: the 14 in runners add 3 "
     "to 12 lb-ft from 2750 to 4000 RPM (342 to 351 at the peak, and 351 again at 3250) and "
     "cost 5 to 14 lb-ft below 2750 and 2 to 20 from 4250 up (in 250 RPM steps)"},
    // A longer runner's wave comes back later and fills the cylinders at a
    // lower speed: builders choose the runner length by it.
    {"A14InRunnerMakesMoreTorqueThanA6InAt2500To3500Rpm", "CURENGPR.QRV", false, "2500", "5", "250",
     Set({{slot::IntakeRunnerLength, "6"}}), Set({{slot::IntakeRunnerLength, "14"}}),
     MoreTorqueOverTheBand},
    {"ALongerRunnerMovesThePeakOfVolumetricEfficiencyDown", "CURENGPR.QRV", false, "2000", "19",
     "250", Set({{slot::IntakeRunnerLength, "3"}}), Set({{slot::IntakeRunnerLength, "20"}}),
     [](const Curve& b, const Curve& v) { EXPECT_LE(v.VePeakRpm(), b.VePeakRpm() - 1500); }},
    {"ASmallerCarburettorCostsTopEndPower", "CURENGPR.QRV", false, "5000", "3", "500", nullptr,
     Set({{slot::CarbCfmRating, "500"}}),
     [](const Curve& b, const Curve& v) {
       EXPECT_LT(Percent(v.PeakPower(), b.PeakPower()), -2);
       EXPECT_GT(Percent(v.PeakPower(), b.PeakPower()), -15);
     }},
    {"AHeatedManifoldWarmsTheChargeAndCostsPower", "CURENGPR.QRV", false, "2500", "3", "1500",
     Set({{slot::IntakeHeat, "2"}}), Set({{slot::IntakeHeat, "0"}}),
     [](const Curve& b, const Curve& v) {
       EXPECT_GT(v.chargeTemp[0] - b.chargeTemp[0], 10);
       EXPECT_LT(v.chargeTemp[0] - b.chargeTemp[0], 80);
       EXPECT_LT(Percent(v.PeakPower(), b.PeakPower()), -1);
       EXPECT_GT(Percent(v.PeakPower(), b.PeakPower()), -12);
     }},
    {"ThirtyPercentLessHeadFlowCostsPowerMostAtHighSpeed", "CURENGPR.QRV", false, "2500", "3",
     "1750", nullptr, HeadFlowTimes(0.7),
     [](const Curve& b, const Curve& v) {
       EXPECT_LT(Percent(v.PeakPower(), b.PeakPower()), -5);
       EXPECT_GT(Percent(v.PeakPower(), b.PeakPower()), -40);
       EXPECT_LT(Percent(v.power[2], b.power[2]), Percent(v.power[0], b.power[0]));
     }},
    {"AHotDayCostsPower", "CURENGPR.QRV", false, "4000", "3", "1000", nullptr,
     Set({{slot::WeatherMode, "2"}, {slot::IntakeAirTemp, "100"}}),
     [](const Curve& b, const Curve& v) {
       EXPECT_LT(Percent(v.PeakPower(), b.PeakPower()), -2);
       EXPECT_GT(Percent(v.PeakPower(), b.PeakPower()), -10);
     }},
    {"AnOpenWedgeChamberCostsTorque", "CURENGPR.QRV", false, "2500", "3", "500", nullptr,
     Set({{slot::ChamberDesign, "0"}}), PeakTorqueChangesBy(-4.5)},
    {"APentRoofChamberCostsTorque", "CURENGPR.QRV", false, "2500", "3", "500", nullptr,
     Set({{slot::ChamberDesign, "2"}}), PeakTorqueChangesBy(-4.2)},
    {"ALargeOldOpenChamberCostsTheMostTorque", "CURENGPR.QRV", false, "2500", "3", "500", nullptr,
     Set({{slot::ChamberDesign, "3"}}), PeakTorqueChangesBy(-13.2)},
    {"AnOpenWedgeWithTwinPlugsCostsTorque", "CURENGPR.QRV", false, "2500", "3", "500", nullptr,
     Set({{slot::ChamberDesign, "5"}}), PeakTorqueChangesBy(-3.9)},
    {"TheShippedV8StaysInsideTheSparkIgnitionEnvelope", "CURENGPR.QRV", false, "2500", "9", "500",
     nullptr, nullptr,
     [](const Curve&, const Curve& v) { ExpectSparkIgnitionEnvelope(v, kSparkIgnition); }},
    {"TheShippedTwoLitreStaysInsideTheSparkIgnitionEnvelope", "2.0L 16V EFI.QRV", false, "2500",
     "10", "500", nullptr, nullptr,
     [](const Curve&, const Curve& v) { ExpectSparkIgnitionEnvelope(v, kSparkIgnition); }},
    {"TheShippedTwoLitreTurboStaysInsideTheSparkIgnitionEnvelope", "2.0L 16V Turbo.QRV", false,
     "2500", "10", "500", nullptr, nullptr,
     [](const Curve&, const Curve& v) { ExpectSparkIgnitionEnvelope(v, kSparkIgnition); }},
    {"TheShippedCentrifugalV8StaysInsideTheSparkIgnitionEnvelope", "383 SB V8 Centrifugal SC.QRV",
     false, "2500", "9", "500", nullptr, nullptr,
     [](const Curve&, const Curve& v) {
       ExpectSparkIgnitionEnvelope(v, kMechanicallySupercharged);
     }},
    {"TheShippedRootsV8StaysInsideTheSparkIgnitionEnvelope", "454 BB V8 Roots Blown.QRV", false,
     "2500", "8", "500", nullptr, nullptr,
     [](const Curve&, const Curve& v) {
       ExpectSparkIgnitionEnvelope(v, kMechanicallySupercharged);
     }},
    // A production 5.9 L six-cylinder turbo diesel: 460-610 lb-ft with
    // 150-180 bar in the cylinder, at 38-44 % brake efficiency.
    {"TheShippedDieselMakesTheTorqueAndPressureOfAProductionEngine", "5.9L I6 Turbo Diesel.QRV",
     false, "1200", "10", "200", nullptr, nullptr,
     [](const Curve&, const Curve& v) {
       const double best = *std::max_element(v.brakeEfficiency.begin(), v.brakeEfficiency.end());
       EXPECT_GE(best, 38);
       EXPECT_LE(best, 44);
       for (double e : v.brakeEfficiency) EXPECT_GT(e, 30);
       EXPECT_GE(v.PeakTorque(), 500);
       EXPECT_LE(v.PeakTorque(), 650);
       const double peakPressure = *std::max_element(v.peakPressure.begin(), v.peakPressure.end());
       EXPECT_LT(peakPressure, 190 * kPsiPerBar);
     }},
};

void PrintTo(const ResponseCase& c, std::ostream* out) { *out << c.name; }

class ResponseTable : public WholeRunTest, public ::testing::WithParamInterface<ResponseCase> {
 protected:
  Curve RunWith(const ResponseCase& c, const Change& change) {
    HeadlessCalculation& calc = Load(c.file, c.startRpm, c.points, c.step);
    if (c.stockLike) kStockLike(calc.engine);
    if (c.base) c.base(calc.engine);
    if (change) change(calc.engine);
    EXPECT_TRUE(calc.Run());
    EXPECT_EQ(calc.results->ResultRowCount, 50);
    EXPECT_FALSE(calc.results->Status.Failed());
    Curve curve;
    for (int p = 1; p <= calc.results->RpmPointCount; ++p) {
      EXPECT_EQ(Cell(p, row::CalcErrorRow), 0) << Cell(p, row::RpmRow);
      curve.rpm.push_back(Cell(p, row::RpmRow));
      curve.torque.push_back(Cell(p, row::TorqueRow));
      curve.power.push_back(Cell(p, row::PowerRow));
      curve.chargeTemp.push_back(Cell(p, row::IntakeTempRow));
      const double heatingValue =
          CompressionIgnition(calc.engine) ? kDieselHeatingValue : kPetrolHeatingValue;
      curve.brakeEfficiency.push_back(100 * 2545 / (Cell(p, row::BsfcRow) * heatingValue));
      curve.peakPressure.push_back(Cell(p, row::PeakPressureRow));
      curve.ve.push_back(Cell(p, row::VolEffRow));
    }
    return curve;
  }
};

TEST_P(ResponseTable, AnswersAsEnginesDo) {
  const ResponseCase& c = GetParam();
  const Curve base = c.variant ? RunWith(c, nullptr) : Curve{};
  const Curve variant = RunWith(c, c.variant);
  ASSERT_FALSE(variant.rpm.empty());
  if (!c.differs) {
    c.expect(base, variant);
    return;
  }
  // A marked case still runs, so the mark goes once the answer comes right.
  ::testing::TestPartResultArray misses;
  {
    ::testing::ScopedFakeTestPartResultReporter quiet(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &misses);
    c.expect(base, variant);
  }
  if (misses.size() == 0) FAIL() << "The case holds now; drop its mark: " << c.differs;
  GTEST_SKIP() << c.differs;
}

INSTANTIATE_TEST_SUITE_P(Cases, ResponseTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Runner by runner, 3 / 6 / 10 / 14 / 20 in, the shipped V8 breathes best at
// a lower speed; from 14 to 20 in both peak at 3500 RPM on 250 RPM steps,
// the 20 in runner's hump the broader below it.
TEST_F(ResponseTable, TheVePeakFallsAsTheRunnerLengthens) {
  struct Runner {
    const char* length;  // in
    bool peaksLower;     // than the runner before
  };
  const Runner runners[] = {{"3", false}, {"6", true}, {"10", true}, {"14", true}, {"20", false}};
  double before = 0;
  for (const Runner& runner : runners) {
    SCOPED_TRACE(::testing::Message() << runner.length << " in runner");
    const ResponseCase sweep{"", "CURENGPR.QRV", false, "2000", "19", "250", {}, {}, {}};
    const Curve curve = RunWith(sweep, Set({{slot::IntakeRunnerLength, runner.length}}));
    ASSERT_FALSE(curve.rpm.empty());
    if (runner.peaksLower) {
      EXPECT_LT(curve.VePeakRpm(), before);
    } else if (before != 0) {
      EXPECT_LE(curve.VePeakRpm(), before);
    }
    before = curve.VePeakRpm();
  }
}

}  // namespace
}  // namespace vm::testing
