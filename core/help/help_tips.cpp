/*
 * Supplies the text and window layout of each numbered tip and keeps the tips' states in the
 * ConfigData it is handed. A caller asks TipMayShow first, lays the window out with HelpTipLayout,
 * and passes the user's answer to AnswerTip, which makes later TipMayShow calls return false.
 * RestartHelpTips undoes those answers for the first 40 tips. The changes are made in memory;
 * nothing here writes them to a file.
 */
#include "help/help_tips.h"

namespace vm {

namespace {

constexpr int kDesignWidth = 4680;
constexpr int kDesignHeight = 2700;
constexpr int kRestartedTips = 40;  // tips 0..39; the last one keeps its state

// A number without a case gives an empty text, so a new tip needs a case here, and one in
// HelpTipLayout too if the common frame doesn't suit it.
std::string TipText(int number) {
  switch (number) {
    case 0:
    case 1:
      return "Any time you need help on an input:\r\r    Click on the spec name, or\r\r"
             "    Click on the input box\r\rAnd a brief definition is given here with a page # "
             "in the manual for more details.";
    case 5:
      return "You can click most any calculated output to have a brief definition displayed, "
             "with a page # in the manual where you can read more details.  This is true for "
             "the top section of RPM data or the lower section of Special Calculations.\r\r"
             "Also be sure to click on the Slide Bars or arrow buttons on the right edge of the "
             "screen to display all the results which will not fit on your computer's screen.";
    case 8:
      return "Clicking on this Print button prints the graph lines Solid (not dashed).  This "
             "works well for color printers.\r\rIf your printer is black and white, you may get "
             "better results by clicking on File, then Print Black and White.";
    case 9:
      return "You can save these test results for comparisons, graph overlays, etc in the future "
             "by clicking on 'File' at the top, then 'Save Test Results'.\r\rWith a couple clicks "
             "you can save these results to the Common List so they can be easily graphed when "
             "you click on 'List' (short for Common List) at the top of the Graph screen, then "
             "finding and clicking on this test.";
    case kReadmeTip:
      return "Click on 'Help', then 'Display README.DOC File' at the top of this screen to see a "
             "list of updated program features which are not discussed in the manual.";
    case kManualTip:
      return "To view the User's Manual, click on OK to clear this message.\r\rThen click on Help "
             "at the top of the Main Screen, then click on Display User's Manual.  It will be "
             "displayed in Acrobat (tm), from which you can also print the manual.  (Click on "
             "Display Readme.doc File to read about recent changes.)";
    default:
      return {};
  }
}

}  // namespace

// Sets the common frame first and then adjusts it per tip; the += and -= steps below rely on those
// values being in place. The tip's state isn't looked at here.
HelpTipView HelpTipLayout(int number) {
  HelpTipView view;
  view.caption = "Velmora Pro v3.3 Tip";
  view.text = TipText(number);
  view.left = 5085;
  view.top = 2700;
  view.width = kDesignWidth;
  view.height = kDesignHeight;
  view.labelLeft = 120;
  view.labelTop = 120;
  view.labelWidth = 4095;
  view.labelHeight = 2055;
  view.checkTop = 2280;
  view.buttonsTop = 2160;
  switch (number) {
    case 0:
    case 1:
      view.left = 5035;
      view.top = 2355;
      view.width = 4380;
      // Lines 5, 8 and 9 point at the definition the head editor shows;
      // line 9 is shortened.
      view.lines = {{0, 1250, 240, 1250}, {0, 770, 240, 770}, {0, 1920, 60, 1920}};
      break;
    case 5:
      view.left = 2000;
      view.top = 2500;
      // The window becomes 4680 + 1800 = 6480 wide and the label 4095 + 2000 = 6095, which leaves
      // 265 twips to the label's right instead of the usual 465.
      view.width += 1800;
      view.labelWidth += 2000;
      break;
    case 8:
      view.left = 1500;
      view.top = 1500;
      break;
    case 9:
      view.left = 1500;
      view.top = 1500;
      // Window and label widen by the same amount, to 7280 and 6695, so the right margin stays at
      // 465.
      view.width += 2600;
      view.labelWidth += 2600;
      break;
    case kReadmeTip:
      view.left = 1500;
      view.top = 2000;
      // The label now runs from 320 to 4015 rather than from 120 to 4215, inside an unchanged
      // window width.
      view.labelWidth -= 400;
      view.labelLeft += 200;
      break;
    case kManualTip:
      view.caption = "User's Manual";
      view.left = 400;
      view.top = 900;
      view.labelLeft = 150;
      // The longer text needs a taller label, and the window, check box and buttons must move by
      // the same 500 to keep their gaps: the label ends at 2675 and the box starts at 2780, still
      // 105 apart.
      view.labelHeight += 500;
      view.height += 500;
      view.checkTop += 500;
      view.buttonsTop += 500;
      break;
    default:
      break;
  }
  return view;
}

bool TipMayShow(const ConfigData& config, int number) {
  // The range is checked before the cast, since a negative number would turn into a huge index. A
  // tip without a state is never shown.
  if (number < 0 || number >= static_cast<int>(config.HelpTipStates.size())) return false;
  return config.HelpTipStates[static_cast<std::size_t>(number)] == kTipMayShow;
}

void AnswerTip(ConfigData& config, int number, bool neverAgain) {
  if (number < 0 || number >= static_cast<int>(config.HelpTipStates.size())) return;
  // The answer replaces the earlier state whatever it was, so an OK without the tick also
  // overwrites kTipNeverAgain.
  config.HelpTipStates[static_cast<std::size_t>(number)] =
      neverAgain ? kTipNeverAgain : kTipShownThisRun;
}

// Clears kTipNeverAgain as well as kTipShownThisRun. The loop doesn't look at the size of
// HelpTipStates, which must hold at least kRestartedTips entries.
void RestartHelpTips(ConfigData& config) {
  for (int i = 0; i < kRestartedTips; ++i) {
    config.HelpTipStates[static_cast<std::size_t>(i)] = kTipMayShow;
  }
}

std::string TipHelpMessage() {
  return "This message will not display again until you restart the program just by clicking on "
         "'OK'.\r\rClick on 'Don't show this again' and then on 'OK' to never show this message "
         "again, even when you restart the program.\r\rYou can restart the displaying of these "
         "help tips by clicking on 'Help' at the top of the Main Screen and then clicking on "
         "'Restart Displaying Help Tips'.";
}

std::string TipsRestartedMessage() { return "Help Tips will restart being displayed."; }

}  // namespace vm
