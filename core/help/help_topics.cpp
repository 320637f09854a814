#include "help/help_topics.h"

#include <algorithm>

#include "platform/text_case.h"

namespace vm {

namespace {

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

}  // namespace

const std::vector<HelpTopicEntry>& HelpTopics() {
  static const std::vector<HelpTopicEntry> topics = {
      {100, "helpc", 1},    // calculation window, estimator 6
      {101, "helpan", 0},   // calculation window, estimator 35
      {333, "helpsvl", 1},  // flow-bench import
      {400, "helps", 0},    // save-name dialog, total engine
      {410, "helpsc", 0},   // save-name dialog, component
      {500, "helpr", 0},    // library browser, total engines
      {510, "helprc", 1},   // library browser, components
      {550, "hlpi", 4},     // the spec editors' Help
      {551, "helpef", 1},   // save-test-data dialog
      {552, "helpcl", 1},   // common list, its tests
      {554, "helprf", 0},   // common list, picking from the test library
      {555, "helpgm", 1},   // mixed-data graph format
      {558, "helpft", 1},   // head flow-table editor
      {562, "helpt", 2},    // tuning window
      {564, "helpse", 4},   // See-Engine
      {566, "helpeg", 0},   // graph title and legend editor
      {567, "helppc", 2},   // printed graph comments
      {574, "helpgc", 0},   // graph colours
      {580, "helpk", 2},    // calculation window, other estimators
      {590, "helpsn", 0},   // send to vehicle program
      {600, "helpi", 2},    // settings windows' Help
      {610, "hlphstt", 0},  // history from the results window
      {611, "hlphstt", 0},  // history picking tests for a graph
      {800, "helpg", 5},    // graph window
      {900, "helpo", 3},    // results window
      {1000, "helpm", 7},   // main window
  };
  return topics;
}

std::optional<HelpTopicEntry> FindHelpTopic(int topic) {
  const auto& topics = HelpTopics();
  auto it = std::find_if(topics.begin(), topics.end(),
                         [topic](const HelpTopicEntry& e) { return e.topic == topic; });
  if (it == topics.end()) return std::nullopt;
  return *it;
}

std::string HelpPageFileName(const std::string& name, int page, int component) {
  std::string upper = UpperCase(name);
  if (StartsWith(upper, "HLPI")) {
    return page != 0 ? "HLPIM" + std::to_string(page) + ".TXT"
                     : "HLPI" + std::to_string(component) + "M0.TXT";
  }
  if (StartsWith(upper, "HELPI") && page == 0) {
    return "HELPI0" + std::to_string(component) + ".TXT";
  }
  return upper;
}

std::string HelpTopicFileName(int topic, int page, int component) {
  auto entry = FindHelpTopic(topic);
  if (!entry) return {};
  return HelpPageFileName(entry->prefix + std::to_string(page) + ".txt", page, component);
}

bool NamesComponent(const std::string& fileName) {
  const std::string upper = UpperCase(fileName);
  return StartsWith(upper, "HLPI") || StartsWith(upper, "HELPSC") || StartsWith(upper, "HELPRC");
}

const std::vector<int>& EditorHelpComponents() {
  // Short block, head, intake, exhaust, cam, roots, centrifugal, turbo.
  static const std::vector<int> components = {1, 2, 3, 5, 6, 9, 10, 11};
  return components;
}

const std::vector<int>& SettingsHelpComponents() {
  // Fuel delivery, alternate cam, valve-train dynamics, calculation
  // conditions, nitrous oxide, spark curve, chain settings.
  static const std::vector<int> components = {4, 7, 8, 12, 13, 14, 15};
  return components;
}

std::vector<std::string> AllHelpPageFileNames() {
  std::vector<std::string> names;
  auto add = [&names](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const HelpTopicEntry& entry : HelpTopics()) {
    for (int page = 0; page <= entry.lastPage; ++page) {
      if (page == 0 && entry.topic == kEditorHelpTopic) {
        for (int c : EditorHelpComponents()) add(HelpTopicFileName(entry.topic, 0, c));
      } else if (page == 0 && entry.topic == kSettingsHelpTopic) {
        for (int c : SettingsHelpComponents()) add(HelpTopicFileName(entry.topic, 0, c));
      } else {
        add(HelpTopicFileName(entry.topic, page, 0));
      }
    }
  }
  return names;
}

}  // namespace vm
