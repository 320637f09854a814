#pragma once
// The spec help files help\help<m>.txt (and help<m>-m.txt for millimetre
// captions): for each spec of a menu, in the menu's order, its caption and help
// text (whole lines) and its upper and lower limits (number items, on one
// line or two). The editors, the input check and the chain settings read
// captions and limits from them.
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vm {

struct SpecHelp {
  std::string caption;
  std::string help;
  float max = 0;
  float min = 0;
  // A maximum written with ".001" (16.001) marks a whole-number spec.
  bool wholeNumbers = false;

  // The largest value allowed: a whole-number spec's maximum without its mark.
  float UpperLimit() const { return wholeNumbers ? std::floor(max) : max; }
};

// Menus 1..6 and 11 have millimetre files; 8, 9 and 10 do not.
bool MenuHasMetricHelp(int menu);

// The file of `menu` inside a program folder, "-m" when `metric` and the
// menu has one.
std::string SpecHelpFileName(int menu, bool metric);

// Reads the specs of `menu` from the program folder `folder`, at most
// `count` of them (all when negative); a file that ends early gives the
// specs read so far. Nothing when the file can not be opened.
std::optional<std::vector<SpecHelp>> ReadSpecHelpFile(int menu, bool metric,
                                                      const std::filesystem::path& folder,
                                                      int count = -1);

// The caption of item `item` of `menu` in the program folder `folder`;
// nothing when the file is missing or does not reach that item.
std::optional<std::string> SpecCaption(int menu, int item, bool metric,
                                       const std::filesystem::path& folder);

}  // namespace vm
