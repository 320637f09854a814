#pragma once
// The help topics: which page files each topic shows and how many pages it
// has. A page file is named by the topic's prefix and the page number; the
// editors' topics name their first page after the open component instead.
#include <optional>
#include <string>
#include <vector>

namespace vm {

struct HelpTopicEntry {
  int topic = 0;
  const char* prefix = "";  // page file = prefix + page + ".txt"
  int lastPage = 0;         // pages 0..lastPage
};

// The entry of `topic`; nothing for a topic the table does not hold.
std::optional<HelpTopicEntry> FindHelpTopic(int topic);

// The topics of the table, in table order.
const std::vector<HelpTopicEntry>& HelpTopics();

// The topics of the spec editors: their first page belongs to the open
// component, their later pages are shared by all of them.
inline constexpr int kEditorHelpTopic = 550;
inline constexpr int kSettingsHelpTopic = 600;
// The calculation window's general topic, whose caption names the manual
// page of the open calculation.
inline constexpr int kCalcMenuHelpTopic = 580;

// The upper-case file name in the HELP folder of `page` of the page file
// `name` (prefix + page + ".txt"), read while component `component` is in
// front: "HLPI2M0.TXT", "HLPIM1.TXT", "HELPI012.TXT", "HELPM3.TXT".
std::string HelpPageFileName(const std::string& name, int page, int component);

// The name HelpPageFileName gives page `page` of `topic`; empty for a topic
// the table does not hold.
std::string HelpTopicFileName(int topic, int page, int component);

// True for the page files whose "**" stands for the open component's name.
bool NamesComponent(const std::string& fileName);

// The components whose windows open the editors' topics.
const std::vector<int>& EditorHelpComponents();    // topic 550
const std::vector<int>& SettingsHelpComponents();  // topic 600

// Every page file the topics give for the windows that open them, once each.
std::vector<std::string> AllHelpPageFileNames();

}  // namespace vm
