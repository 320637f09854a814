/*
 * Builds the facts and entries that SelectParagraphs turns into paragraph requests, starting from
 * one complete set of values that a test then overwrites in part. The setters return the case
 * itself, so changes can be chained. Requests() and Keywords() run the rules afresh on each call,
 * which lets a test alter a case and ask again. Points are numbered from 1, and the setters leave
 * RpmPointCount alone.
 */
#pragma once
// A small engine's results for the analysis tests: a naturally aspirated
// Street/Strip V8 tested at 3000..7000 RPM whose figures set off none of
// the graded findings, so each test changes only what its rule looks at.
#include <initializer_list>
#include <string>
#include <vector>

#include "results/analysis_facts.h"
#include "results/analysis_rules.h"
#include "sim/table/result_rows.h"

namespace vm::testing {

struct AnalysisCase {
  AnalysisFacts facts;
  AnalysisEntries entries;

  AnalysisCase() {
    Row(row::RpmRow, {3000, 4000, 5000, 6000, 7000});
    Row(row::TorqueRow, {330, 370, 380, 360, 320});
    Row(row::PowerRow, {190, 280, 360, 410, 400});
    Row(row::ExhaustBackPressureRow, {0.6, 0.7, 0.8, 0.9, 1.0});
    Row(row::IntakeVacuumRow, {0.1, 0.2, 0.3, 0.4, 0.5});
    Row(row::VolEffRow, {88, 93, 95, 92, 87});
    Row(row::FuelFlowRow, {90, 130, 170, 200, 195});
    Row(row::MixtureQualityRow, {95, 95, 95, 95, 95});
    Row(row::MechanicalEfficiencyRow, {92, 90, 88, 85, 82});
    Row(row::ShortCircuitRow, {1, 1, 1, 1, 1});
    Row(row::PistonSpeedRow, {1157, 1543, 1929, 2314, 2700});
    Row(row::PortDepressionRow, {2, 3, 3.5, 4, 4});
    Row(row::IntakeVelocityRow, {150, 200, 250, 300, 350});
    Row(row::ExhaustVelocityRow, {150, 200, 250, 300, 350});
    Row(row::MachIndexRow, {0.25, 0.33, 0.41, 0.5, 0.58});
    Row(row::KnockIndexRow, {0.8, 0.8, 0.8, 0.8, 0.8});
    for (int p = 1; p <= 5; ++p) facts.ValveTossTexts[p] = "None    ";
    // Must agree with the number of values in the rows above; a case with more points has to set
    // it again.
    facts.RpmPointCount = 5;
    facts.CylinderCount = 8;
    facts.RootsLeakage = 3;
    facts.NitrousOff = 1;
    facts.TargetIntakeVelocity = 300;
    facts.HelmholtzRpm = 5000;
    facts.OverlapTimeArea = 0.5;
    facts.ExhaustToIntakeAreaPercent = 75;
    facts.DynamicCompressionRatio = 8;
    facts.EngineDisplacement = 350;
    facts.IdleVacuumInHg = 12;
    entries.RpmEntry = "6000";
    entries.ApplicationIndex = 1;
    entries.ApplicationText = "Street/Strip";
  }

  // Values of `row` at points 1, 2, ...
  AnalysisCase& Row(int row, std::initializer_list<double> values) {
    // Column 0 is left as it was, and so are the points beyond the values given.
    int p = 1;
    for (double v : values) facts.Rows[row][p++] = v;
    return *this;
  }
  // The same value at every point tested.
  AnalysisCase& Flat(int row, double value) {
    // Fills points 1 to 5 whatever RpmPointCount says.
    for (int p = 1; p <= 5; ++p) facts.Rows[row][p] = value;
    return *this;
  }
  AnalysisCase& App(int index) {
    static const char* const names[] = {"Mild Street", "Street/Strip", "Full Race"};
    entries.ApplicationIndex = index;
    // An index outside 0 to 2, such as -1 for nothing chosen, gives an empty text instead of
    // reading outside the array.
    entries.ApplicationText = index >= 0 && index < 3 ? names[index] : "";
    return *this;
  }

  std::vector<ParagraphRequest> Requests() const { return SelectParagraphs(facts, entries); }
  std::vector<std::string> Keywords() const {
    std::vector<std::string> out;
    for (const ParagraphRequest& r : Requests()) out.push_back(r.Keyword);
    return out;
  }
};

}  // namespace vm::testing
