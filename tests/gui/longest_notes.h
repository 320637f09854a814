#pragma once
// The longest notes summaries the results window's notes panel can be given:
// the table of a run made over again so that every check of the notes fires
// with its longest words (the dyno losses, the strongest degree of each
// finding, a turbocharger that stopped the run) and the RPMs without power
// lie in as many stretches of five-figure RPMs as twenty points allow. The
// supercharger's note and the carburettor's exclude each other, so there is
// one of each kind; each kind's longest over the patterns of powerless RPMs
// is kept.
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "results/result_notes.h"
#include "settings/preferences.h"
#include "sim/table/result_rows.h"
#include "sim/table/results_table.h"

namespace vm::testing {

inline std::vector<ResultNotes> LongestNotes(const RunResults& ran, const EngineData& engine) {
  constexpr int kPoints = 20;
  if (ran.RpmPointCount < 1) return {};
  Preferences prefs;
  prefs.Prefs[kPrefAllowChassisDynoLoss] = 1;
  prefs.Prefs[kPrefCalcRepeatability] = 2;
  std::vector<ResultNotes> longest;
  for (const char* supercharger : {"0", "2"}) {
    EngineData specs = engine;
    specs.SpecStore[slot::ChassisDynoLoss] = "12.5";
    specs.SpecStore[slot::SuperchargerType] = supercharger;
    specs.SpecStore[slot::MaxSafeImpellerRpm] = "40000";
    ResultNotes kept;
    // Powerless points in stretches of `run`, one point with power between.
    for (int run = 1; run <= 3; ++run) {
      for (int offset = 0; offset <= run; ++offset) {
        RunResults results = ran;
        results.RpmPointCount = kPoints;
        results.Status = RunStatus::TurbochargerFailedAt(kPoints);
        for (int p = 1; p <= kPoints; ++p) {
          // Points the run did not reach take the cells of one it did.
          const int from = (p - 1) % ran.RpmPointCount + 1;
          for (int row = 0; row < kResultRowCapacity; ++row)
            results.ResultsTable[p][row] = ran.ResultsTable[from][row];
          const bool powerless = (p - 1 + offset) % (run + 1) < run;
          SetResultCell(results, p, row::RpmRow, std::to_string(10000 + 500 * (p - 1)));
          SetResultCell(results, p, row::TorqueRow, powerless ? "-12.5" : "120.5");
          SetResultCell(results, p, row::IntakeVacuumRow, "5.5");
          SetResultCell(results, p, row::KnockIndexRow, "4.5");
          SetResultCell(results, p, row::MixtureQualityRow, "70");
          SetResultCell(results, p, row::ValveTossRow, "In&Ex");
          SetResultCell(results, p, row::CalcErrorRow, "1");
          SetResultCell(results, p, row::PistonSpeedRow, "6500");
          SetResultCell(results, p, row::ImpellerRpmRow, "60000");
          SetResultCell(results, p, row::InjectorDutyRow, "160");
        }
        ResultNotes notes = BuildResultNotes(results, specs, prefs, 0, 1);
        if (notes.Caption.size() > kept.Caption.size()) kept = notes;
      }
    }
    longest.push_back(kept);
  }
  return longest;
}

}  // namespace vm::testing
