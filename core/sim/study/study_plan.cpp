/*
 * Turns command-line words into a StudyPlan and later writes the planned changes into an engine's
 * spec store. ParseStudyArgs walks the words once, handing a sweep to ParseSweep and each
 * comma-separated part of the other two options to ParseSpecChange; both resolve the name to a
 * slot before they look at the value. The first failure ends the parse, and what earlier words
 * added stays in the plan.
 */
#include "sim/study/study_plan.h"

#include "engine/spec_slot_names.h"

namespace vm {
namespace {

// Splits "NAME=REST" at the first "=".
bool SplitAssignment(std::string_view text, std::string_view& name, std::string_view& rest,
                     std::string& problem) {
  const auto eq = text.find('=');
  if (eq == std::string_view::npos) {
    problem = "\"" + std::string(text) + "\" is not NAME=VALUE";
    return false;
  }
  name = text.substr(0, eq);
  rest = text.substr(eq + 1);
  return true;
}

// On failure slot is left negative, so a caller must not use it as an index.
bool KnownSlot(std::string_view name, int& slot, std::string& problem) {
  slot = SpecSlotByName(name);
  if (slot >= 0) return true;
  problem = "no spec is named \"" + std::string(name) + "\"";
  return false;
}

bool ParseSweep(std::string_view text, std::vector<StudyVariant>& variants, std::string& problem) {
  std::string_view name, rest;
  int slot = -1;
  if (!SplitAssignment(text, name, rest, problem) || !KnownSlot(name, slot, problem)) return false;
  // Variants gather here and join the plan only once the whole list has parsed, so a bad sweep
  // adds none. "IntakeDuration=254,264" gives two, labelled "IntakeDuration=254" and
  // "IntakeDuration=264".
  std::vector<StudyVariant> found;
  while (true) {
    const auto comma = rest.find(',');
    // Without a further comma the count is npos and substr takes all that remains. A trailing
    // comma leaves an empty remainder, which the next round refuses.
    const std::string_view value = rest.substr(0, comma);
    if (value.empty()) {
      problem = "the sweep \"" + std::string(text) + "\" has an empty value";
      return false;
    }
    found.push_back({std::string(name) + "=" + std::string(value), {{slot, std::string(value)}}});
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  variants.insert(variants.end(), found.begin(), found.end());
  return true;
}

}  // namespace

bool ParseSpecChange(std::string_view text, SpecChange& change, std::string& problem) {
  std::string_view name, value;
  if (!SplitAssignment(text, name, value, problem) || !KnownSlot(name, change.slot, problem))
    return false;
  if (value.empty()) {
    problem = "\"" + std::string(text) + "\" has no value";
    return false;
  }
  change.value = std::string(value);
  return true;
}

bool ParseStudyArgs(const std::vector<std::string>& args, StudyPlan& plan, std::string& problem) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--csv") {
      plan.csv = true;
      continue;
    }
    if (word != "--set" && word != "--vary" && word != "--sweep") {
      if (word.rfind("--", 0) == 0) {
        problem = "unknown option \"" + word + "\"";
        return false;
      }
      plan.engineFiles.push_back(word);
      continue;
    }
    if (i + 1 >= args.size()) {
      problem = word + " needs NAME=VALUE after it";
      return false;
    }
    const std::string& text = args[++i];
    if (word == "--sweep") {
      if (!ParseSweep(text, plan.variants, problem)) return false;
      continue;
    }
    // Several changes of one variant (or of the base) are joined by commas.
    std::vector<SpecChange> changes;
    // Commas split the text before "=" is looked for, so each part needs its own name and a value
    // here cannot contain a comma.
    std::string_view rest = text;
    while (true) {
      const auto comma = rest.find(',');
      SpecChange change;
      if (!ParseSpecChange(rest.substr(0, comma), change, problem)) return false;
      changes.push_back(change);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    // Repeated --set options add up in the order given, while each --vary makes one variant
    // labelled with its whole text.
    if (word == "--set")
      plan.shared.insert(plan.shared.end(), changes.begin(), changes.end());
    else
      plan.variants.push_back({text, changes});
  }
  return true;
}

// Changes go in list order, so the later of two for one slot wins. Each slot must come from a
// successful parse, as a negative one would turn into a huge index.
void ApplyChanges(EngineData& engine, const std::vector<SpecChange>& changes) {
  for (const SpecChange& c : changes) engine.SpecStore[static_cast<size_t>(c.slot)] = c.value;
}

}  // namespace vm
