#pragma once
// Runs a single-change study: each engine file as it is, then once per
// variant, one run after the other through a headless calculation. The
// program folder must be set first.
#include <filesystem>
#include <string>
#include <vector>

#include "sim/study/study_figures.h"
#include "sim/study/study_plan.h"

namespace vm {

// The base line and one line per variant of the plan for `file`. False,
// with `problem` in words, when the file is not a total engine. The runs
// read and write the program folder `folder`.
bool RunStudy(const std::filesystem::path& file, const std::filesystem::path& folder,
              const StudyPlan& plan, std::vector<StudyLine>& lines, std::string& problem);

}  // namespace vm
