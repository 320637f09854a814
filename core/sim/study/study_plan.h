#pragma once
// What a single-change study runs: changes to the engine every run shares,
// and the variants, each the shared engine with its own changes, read from
// a command line of `--set NAME=VALUE`, `--vary NAME=VALUE`,
// `--sweep NAME=v1,v2,...` and `--csv`, where NAME is a spec slot's name.
// A `--set` or `--vary` may join several changes with commas
// ("IntakeDuration=254,ExhaustDuration=264" is one variant).
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_data.h"

namespace vm {

struct SpecChange {
  int slot = -1;
  std::string value;
};

struct StudyVariant {
  std::string label;  // "NAME=VALUE" as the user wrote it
  std::vector<SpecChange> changes;
};

struct StudyPlan {
  std::vector<std::string> engineFiles;
  std::vector<SpecChange> shared;  // applied to the base and every variant
  std::vector<StudyVariant> variants;
  bool csv = false;
};

// Reads "NAME=VALUE". False, with `problem` in words, for a text without
// "=", an unknown slot name or an empty value.
bool ParseSpecChange(std::string_view text, SpecChange& change, std::string& problem);

// Reads the command line's words (without the program name) into `plan`;
// a word that is not an option names an engine file. False, with
// `problem` in words, at the first word it cannot use.
bool ParseStudyArgs(const std::vector<std::string>& args, StudyPlan& plan, std::string& problem);

// Writes each change's value into its slot.
void ApplyChanges(EngineData& engine, const std::vector<SpecChange>& changes);

}  // namespace vm
