#pragma once
// The first-use tips: what each says, where its window stands, and the
// states that decide whether it may come again. A tip is shown at most once
// a run; "Don't show this again" keeps it away in later runs too.
#include <string>
#include <vector>

#include "settings/config_data.h"

namespace vm {

// HelpTipStates values.
inline constexpr int kTipMayShow = 0;
inline constexpr int kTipShownThisRun = 1;
inline constexpr int kTipNeverAgain = 2;

// A pointer line beside the tip's text, in twips.
struct TipLine {
  int x1, y1, x2, y2;
};

// The tip window as tip `number` lays it out, all sizes in twips.
struct HelpTipView {
  std::string caption;
  std::string text;  // lines broken by a carriage return alone
  int left = 0, top = 0, width = 0, height = 0;
  int labelLeft = 0, labelTop = 0, labelWidth = 0, labelHeight = 0;
  int checkTop = 0;
  int buttonsTop = 0;
  std::vector<TipLine> lines;  // dark blue, 4 wide
};

HelpTipView HelpTipLayout(int number);

// True when tip `number` may be shown now.
bool TipMayShow(const ConfigData& config, int number);
// The tip's OK: shown for this run, or never again when the box is ticked.
void AnswerTip(ConfigData& config, int number, bool neverAgain);
// "Restart Displaying Help Tips": tips 0..39 may come again.
void RestartHelpTips(ConfigData& config);

// The text of the tip window's Help button, and the note after a restart.
std::string TipHelpMessage();
std::string TipsRestartedMessage();

// The tip the main window shows after two calculations, and the one on
// the user's manual.
inline constexpr int kReadmeTip = 10;
inline constexpr int kManualTip = 25;

}  // namespace vm
