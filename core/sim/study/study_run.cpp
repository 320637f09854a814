/*
 * Runs the base and then each variant in plan order, collecting one line of figures for each; a
 * file that fails to load ends the study, leaving the line just added without figures.
 */
#include "sim/study/study_run.h"

#include "sim/run/driver/headless_calculation.h"

namespace vm {
namespace {

// One run of `file` with `shared`, then `own`, written over its specs.
bool RunStudyVariant(const std::filesystem::path& file, const std::filesystem::path& folder,
                     const std::vector<SpecChange>& shared, const std::vector<SpecChange>& own,
                     VariantFigures& figures, std::string& problem) {
  // Each run loads the file afresh, so one variant's spec changes do not carry over to the next.
  HeadlessCalculation calc(folder);
  if (!calc.LoadEngine(file, problem)) return false;
  ApplyChanges(calc.engine, shared);
  // Applied second so that a variant overrides a shared change to the same slot.
  ApplyChanges(calc.engine, own);
  calc.Run();
  figures = PickFigures(*calc.results);
  return true;
}

}  // namespace

bool RunStudy(const std::filesystem::path& file, const std::filesystem::path& folder,
              const StudyPlan& plan, std::vector<StudyLine>& lines, std::string& problem) {
  lines.clear();
  lines.push_back({"base", {}});
  if (!RunStudyVariant(file, folder, plan.shared, {}, lines.back().figures, problem)) return false;
  for (const StudyVariant& v : plan.variants) {
    lines.push_back({v.label, {}});
    if (!RunStudyVariant(file, folder, plan.shared, v.changes, lines.back().figures, problem))
      return false;
  }
  return true;
}

}  // namespace vm
