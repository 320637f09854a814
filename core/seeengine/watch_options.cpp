/*
 * Supplies the lists of the options window and applies what the user picked. WatchRpmChoices and
 * ReadHeadAngleFile return lists whose positions come back in WatchOptionChoices, so
 * ApplyWatchOptions must be given the same grid and head list the user chose from. It takes the
 * chosen head line apart before changing anything, then writes to the shell, the configuration
 * and, when a head was chosen, the engine's head items.
 */
#include "seeengine/watch_options.h"

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "platform/unit_factors.h"
#include "seeengine/watch_boxes.h"
#include "settings/config_data.h"
#include "sim/table/results_grid.h"

namespace vm {

namespace {

constexpr int kHeadFileLines = 100;
// Head lines must begin with a number above this to be listed.
constexpr double kNotAHead = -100;

int WholeRpm(const std::string& text) {
  int32_t rpm = 0;
  ToInt32(LeadingNumber(text), rpm);
  return rpm;
}

// A distance in inches as the head items hold it in the units of the specs.
std::string Distance(const std::string& inches, bool metric) {
  // Inches keep the file's own text, so ".05" is stored as written; metric specs get 1.27 for it.
  return metric ? PlainText(LeadingNumber(inches) * units::kMmPerInch) : inches;
}

}  // namespace

WatchRpmList WatchRpmChoices(const ResultsGrid& grid, int rpmPointCount,
                             const std::string& rpmWatched) {
  WatchRpmList list;
  const double watched = LeadingNumber(rpmWatched);
  for (int i = 1; i <= rpmPointCount; ++i) {
    const std::string& text = grid.Text(0, i);
    list.rpms.push_back(text);
    // Compared as numbers, so blanks around an RPM do not matter. The search runs on after a
    // match, so with equal RPMs the last one is selected.
    if (LeadingNumber(text) == watched) list.selected = i - 1;
  }
  return list;
}

namespace {

constexpr double kMostValveAngle = 90;    // degrees from the bore's axis
constexpr double kMostDeckDistance = 10;  // inches

}  // namespace

std::filesystem::path HeadAngleFilePath(const std::filesystem::path& folder) {
  return ResolvePath("COMBO\\headangl", folder);
}

std::vector<std::string> ReadHeadAngleFile(const std::filesystem::path& path) {
  std::vector<std::string> heads;
  auto file = TextReader::Open(path);
  if (!file) return heads;
  std::string line;
  // The limit counts lines read, including those left out of the list. A line at or below
  // kNotAHead is skipped without ending the read.
  for (int n = 0; n < kHeadFileLines && file->ReadLine(line); ++n) {
    if (LeadingNumber(line) > kNotAHead) heads.push_back(line);
  }
  return heads;
}

bool SplitHeadLine(const std::string& line, TypicalHead& head) {
  // Each search starts after the previous mark, so "Stock (23/.05 16/.08)" yields 23, .05, 16 and
  // .08. The first "(" counts, so a name with its own brackets spoils the intake angle and the
  // line is refused.
  const size_t open = line.find('(');
  if (open == std::string::npos) return false;
  const size_t slash1 = line.find('/', open + 1);
  if (slash1 == std::string::npos) return false;
  const size_t blank = line.find(' ', slash1 + 1);
  if (blank == std::string::npos) return false;
  const size_t slash2 = line.find('/', blank + 1);
  if (slash2 == std::string::npos) return false;
  const size_t close = line.find(')', slash2 + 1);
  if (close == std::string::npos) return false;
  auto between = [&](size_t from, size_t to) { return line.substr(from + 1, to - from - 1); };
  TypicalHead read;
  read.intakeAngle = between(open, slash1);
  read.intakeDistance = between(slash1, blank);
  read.exhaustAngle = between(blank, slash2);
  read.exhaustDistance = between(slash2, close);
  // The parts go into the head's settings: each must be a number a head
  // can have, not a word, "nan" or a value beyond any head.
  auto usable = [](const std::string& text, double most) {
    // Blank parts are refused before being read as numbers. Both limits are included, and a NaN
    // fails the range comparisons.
    double value = 0;
    return text.find_first_not_of(' ') != std::string::npos && ReadsAsNumber(text, value) &&
           value >= 0 && value <= most;
  };
  if (!usable(read.intakeAngle, kMostValveAngle) || !usable(read.exhaustAngle, kMostValveAngle) ||
      !usable(read.intakeDistance, kMostDeckDistance) ||
      !usable(read.exhaustDistance, kMostDeckDistance))
    return false;
  head = read;
  return true;
}

bool ApplyWatchOptions(const WatchOptionChoices& choices, const ResultsGrid& grid,
                       const std::vector<std::string>& heads, bool metric, ShellState& shell,
                       ConfigData& config, EngineData& engine, std::string& message) {
  TypicalHead head;
  // Any position outside the list, -1 among them, counts as no head chosen.
  const bool headChosen = choices.head >= 0 && choices.head < static_cast<int>(heads.size());
  // Comes before the first assignment, so that a refused head leaves the RPM and graph choices
  // unchanged too.
  if (headChosen && !SplitHeadLine(heads[static_cast<size_t>(choices.head)], head)) {
    message = "The typical head \"" + heads[static_cast<size_t>(choices.head)] +
              "\" is not written as \"name (intake angle/distance exhaust angle/distance)\", "
              "so its dimensions cannot be used.  Nothing was changed.";
    return false;
  }
  // List position 0 is grid column 1.
  if (choices.rpm >= 0) shell.CycleRpm = WholeRpm(grid.Text(0, choices.rpm + 1));
  config.PistonWatchEmphasis = choices.emphasis;
  config.PistonWatchThickLines = choices.thickLines;
  config.PistonWatchGraph = choices.graph;
  if (!headChosen) return true;

  StoreHeadItem(engine, slot::ValveAnglesMarker, kAnglesSet);
  StoreHeadItem(engine, slot::IntakeValveAngle, head.intakeAngle);
  // The head file gives one angle for each valve, so the cant angles are set to 0 rather than left
  // over from the earlier head.
  StoreHeadItem(engine, slot::IntakeValveCantAngle, "0");
  StoreHeadItem(engine, slot::IntakeValveDeckDistance, Distance(head.intakeDistance, metric));
  StoreHeadItem(engine, slot::ExhaustValveAngle, head.exhaustAngle);
  StoreHeadItem(engine, slot::ExhaustValveCantAngle, "0");
  StoreHeadItem(engine, slot::ExhaustValveDeckDistance, Distance(head.exhaustDistance, metric));
  return true;
}

std::string TabularDataNotice() {
  return "When you are finished viewing the Tabular Data, click on the [X] box in the upper "
         "right corner to return to the Velmora Pro.";
}

std::string NoTableViewerMessage() { return "An appropriate viewer was not found on your system."; }

}  // namespace vm
