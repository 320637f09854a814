// The model values of one RPM point, after the driver fixed its RPM and
// number: whether hydraulic lifters pump up from here on, the nitrous power,
// which carburettor barrels are open, the plenum tuning and the spark.
#include <cmath>

#include "sim/models/model_math.h"
#include "sim/run/cycle/engine_setup.h"

namespace vm {
namespace {

// The notice that explains lifter pump-up, shown beside the question.
constexpr int kPumpUpNotice = 34;

// Once the RPM passes the pump-up speed, pump-up is simulated: always, or
// when the user agrees. A chain run never stops to ask; a No is asked again
// at the next point above the speed.
void DecidePumpUp(ValveTrainValues& vt, RunState& run) {
  if (!(run.PointRpm > vt.PumpUpRpm) || vt.PumpUpActive != 0) return;
  if (run.prefs.Prefs[kPrefPumpUpLossMode] == 0 || run.ChainRun()) {
    vt.PumpUpActive = 1;
    return;
  }
  run.host.OpenNotice(kPumpUpNotice, SignedText(std::floor(vt.PumpUpRpm)));
  const Message question{"Simulate lifter 'pump-up' at" + SignedText(run.PointRpm) + " RPM.",
                         "Velmora Pro v3.3", Icon::Question, Buttons::YesNo};
  if (run.host.RunPrompter().Show(question) == Answer::Yes) vt.PumpUpActive = 1;
}

// The barrels open at this speed, and the plenum tuning that goes with
// them, worked out again only when the open area changed.
void SetUpCarbInUse(EngineModel& m, RunState& run) {
  PointValues& p = m.point;
  const CarbMetering& c = m.carb;
  const InductionValues& ind = m.induction;
  p.ActiveVenturiArea = c.PrimaryVenturiArea;
  p.ActiveJetArea = c.PrimaryJetArea;
  if (run.PointRpm >= c.SecondaryOpenRpm) {
    p.ActiveCarbCfm = ind.CarbCfm;
    p.ActiveVenturiArea += c.SecondaryVenturiArea;
    p.ActiveJetArea += c.SecondaryJetArea;
    p.ActiveCarbArea = ind.CarbArea;
  } else {
    p.ActiveCarbArea = 0.5 * ind.CarbArea;
    p.ActiveCarbCfm = ind.CarbCfm * 0.5;
  }
}

void SetUpPlenumTuning(EngineModel& m) {
  PointValues& p = m.point;
  if (p.ActiveCarbArea == m.carb.LastCarbArea) return;
  IntakeTuningInputs in;
  in.CylinderCount = m.crank.CylinderCount;
  in.ManifoldCode = m.induction.ManifoldCode;
  in.CylinderDisplacement = m.crank.SweptVolume;
  in.IntakeCloseAngle = m.valveTables.IntakeCloseAngle;
  in.PlenumVolume = m.induction.PlenumVolume;
  in.CarbLength = m.induction.CarbLength;
  in.CarbFlowArea = p.ActiveCarbArea;
  in.RunnerFlowCoef = m.intake.RunnerFlowValue;
  in.InductionCode = m.supercharger.SuperchargerKind;
  EstimateIntakeTuning(in, p.PlenumTuning);
  m.carb.LastCarbArea = p.ActiveCarbArea;
}

}  // namespace

double NitrousHpAt(const NitrousTables& nitrous, double rpm) {
  const auto& R = nitrous.NitrousRpmTable;
  const auto& H = nitrous.NitrousHpTable;
  const int option = nitrous.NitrousOption;
  if (option == 0) return 0;
  if (option == -1) {
    if (rpm < R[0]) return 0;
    if (rpm >= R[1]) return H[1];
    return H[0] + (H[1] - H[0]) * CheckedDiv(rpm - R[0], R[1] - R[0]);
  }
  // Stages: the last one whose starting RPM is reached gives the power.
  double hp = 0;
  for (int i = 1; i <= option; ++i) {
    const auto at = static_cast<size_t>(CheckedIndex(i - 1, static_cast<int>(R.size())));
    if (rpm >= R[at]) hp = H[at];
  }
  return hp;
}

void SetUpRpmPointModel(EngineModel& m, RunState& run) {
  PointValues& p = m.point;
  run.Block = kBlockRpmPoint;
  DecidePumpUp(m.valveTrain, run);

  run.Block = kBlockPointValues;
  run.Guard([&] { p.NitrousHp = NitrousHpAt(m.nitrous, run.PointRpm); });
  run.Guard([&] {
    p.NitrousPerCycle =
        CheckedDiv(CheckedDiv(p.NitrousHp * 0.067 * 2, run.PointRpm), m.crank.CylinderCount) * 0.8;
  });
  SetUpCarbInUse(m, run);
  run.Guard([&] { SetUpPlenumTuning(m); });
  run.Guard([&] {
    LookupSparkCurve(run.engine, m.sparkCurve, m.SparkSetsBurnRateOut, m.UseSparkCurve,
                     m.SparkCurveSegments, 1, run.PointRpm, p.SparkAdvance);
  });
  p.CycleProgressText.clear();
}

}  // namespace vm
