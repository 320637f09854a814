/*
 * Fills one fixed set of figures: the old results are erased, a small helper writes each row's
 * text cells for five engine speeds, and the counts, calculation lines, engine entries and
 * analysis references follow. The erase has to come first, as it would wipe whatever was set
 * before it. The figures agree with one another: 371 of torque at 3000 rpm gives 371 x 3000 / 5252
 * = 211.9 of power, so a changed speed or torque needs its power changed too.
 */
#pragma once
// Results of a 350 cubic inch street V8 put into `results` and the
// program's engine, as a finished run leaves them, for the analysis windows.
#include <initializer_list>
#include <string>

#include "engine/engine_data.h"
#include "sim/table/result_rows.h"
#include "sim/table/results_table.h"

namespace vm::testing {

inline void FillStreetV8Results(RunResults& results, EngineData& engine) {
  EraseResults(results);
  auto row = [&](int r, std::initializer_list<const char*> cells) {
    // Cells start at column 1, so the five speeds land in columns 1 to 5 and column 0 is left
    // alone.
    int column = 1;
    for (const char* cell : cells) SetResultCell(results, column++, r, cell);
  };
  row(row::RpmRow, {"3000", "4000", "5000", "6000", "6500"});
  row(row::TorqueRow, {"371", "401", "398", "356", "322"});
  row(row::PowerRow, {"211.9", "305.4", "378.9", "406.7", "398.5"});
  row(row::ExhaustBackPressureRow, {"1.1", "2.0", "3.1", "4.3", "4.9"});
  row(row::VolEffRow, {"85.6", "90.8", "90.2", "83.4", "78.2"});
  row(row::FuelFlowRow, {"110.3", "156.7", "192.5", "210.1", "211.8"});
  row(row::MixtureQualityRow, {"92.0", "93.0", "94.8", "95.5", "95.6"});
  row(row::MechanicalEfficiencyRow, {"90.1", "87.8", "85.1", "82.0", "80.3"});
  row(row::PistonSpeedRow, {"1740", "2320", "2900", "3480", "3770"});
  row(row::PortDepressionRow, {"1.2", "2.1", "3.2", "4.5", "5.2"});
  row(row::IntakeVelocityRow, {"151", "201", "251", "301", "326"});
  row(row::ExhaustVelocityRow, {"180", "240", "300", "360", "390"});
  row(row::MachIndexRow, {".279", ".371", ".464", ".520", ".540"});
  row(row::ValveTossRow, {"None", "None", "None", "None", "None"});
  row(row::KnockIndexRow, {"0.9", "0.9", "0.9", "0.8", "0.8"});
  // Must equal the number of cells given to each row above.
  results.RpmPointCount = 5;
  results.ResultRowCount = 50;
  // The padding places the value: 24 blanks and 7 characters end it at 31, while 63 blanks and 12
  // characters make a line of 75.
  SetSpecialCalcLine(results, 3, std::string(24, ' ') + "    1.6");
  SetSpecialCalcLine(results, 4, std::string(24, ' ') + "   76.4");
  SetSpecialCalcLine(results, 16, std::string(63, ' ') + "  350.00    ");
  SetSpecialCalcLine(results, 17, std::string(24, ' ') + "   8.13");
  SetSpecialCalcLine(results, 19, std::string(63, ' ') + "    14.2    ");
  engine.SpecStore[slot::CylinderCount] = "8";
  engine.ComponentFileNames[0] = "350 SB V8 Street.QRV";
  results.AnalysisRefs = {232, 4380};
}

}  // namespace vm::testing
