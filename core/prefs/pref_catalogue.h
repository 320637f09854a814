#pragma once
// The catalogue of the preference elements the Preferences window sets:
// each element's caption and the items of its list, in the order whose
// positions the element holds, and the window's six tabs as data. The
// element numbers themselves are the kPref... names of settings/preferences.h.
#include <string>
#include <vector>

#include "settings/preferences.h"

namespace vm {

// Elements 0..37 have a list in the window.
inline constexpr int kPrefListCount = 38;
// Entries 0..49 of HiddenDataFlags are chosen in the window.
inline constexpr int kPrefHiddenDataCount = 50;
// Entries 0..2 of HiddenDataFlags are never hidden, whatever is chosen.
inline constexpr int kPrefAlwaysShownData = 3;

// The text boxes, by the number the window gives them.
inline constexpr int kPrefBoxTitle1 = 0;
inline constexpr int kPrefBoxTitle2 = 1;
inline constexpr int kPrefBoxStdEditionPath = 2;
inline constexpr int kPrefBoxFlowBenchFolder = 3;
inline constexpr int kPrefBoxTestPressure = 12;
inline constexpr int kPrefBoxes[] = {kPrefBoxTitle1, kPrefBoxTitle2, kPrefBoxStdEditionPath,
                                     kPrefBoxFlowBenchFolder, kPrefBoxTestPressure};

// The caption beside list `element`; empty for an element the window
// never shows (18 and 33) and outside 0..37.
std::string PrefCaption(int element);

// The items of list `element`. The clearance lists (26, 27) are written in
// millimetres when `metric`, else in inches; every other list ignores it.
std::vector<std::string> PrefItems(int element, bool metric = false);

// The caption of a text box, and how many characters it takes.
std::string PrefBoxCaption(int box);
int PrefBoxLimit(int box);

// What one tab holds, top to bottom: lists and boxes by number. Frames,
// notes and buttons are the window's own business.
struct PrefTab {
  std::string caption;
  std::vector<int> lists;
  std::vector<int> boxes;
};
const std::vector<PrefTab>& PrefTabs();

// True for the lists that are on a tab but never shown (18 and 33).
bool PrefListHidden(int element);

}  // namespace vm
