#pragma once
// The warnings of the check before a calculation that the user let pass,
// each with the values that raised it: a warning is asked again only once
// one of its values has changed; and the notices the check has shown, by
// engine file. Kept while the program runs, never saved.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vm {

// A number compared exactly as computed, or a text compared as a whole.
using WarningValue = std::variant<double, std::string>;

struct AcceptedWarnings {
  // By the warning's place in the order of the checks.
  std::map<int, std::vector<WarningValue>> Remembered;
  // The first sentence of each as the user let it pass, by the same place:
  // at other values the check may word it otherwise.
  std::map<int, std::string> LetPassTexts;
  // Engine file name and NoticeCode of each notice shown.
  std::set<std::pair<std::string, int>> NoticesShown;
};

}  // namespace vm
