#pragma once
// What the spec editors call in windows built apart from them (the
// calculation window, help, the layout drawing, the compressor map
// editor), and how the main window opens the editors. Each hook is filled
// by the part that owns the window; an editor whose hook is empty shows
// the button that needs it, disabled.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vm {

// The opener's boxes as they stand when a calculation window opens: the
// calculators that read an input straight from the opener read it here.
struct EditorLiveValues {
  std::vector<std::string> texts;  // by item: a text box's or editable combo's text
  std::vector<int> listIndexes;    // by item: a choice list's position, -1 none

  std::string Text(int item) const {
    return item >= 0 && item < static_cast<int>(texts.size()) ? texts[item] : std::string();
  }
  int ListIndex(int item) const {
    return item >= 0 && item < static_cast<int>(listIndexes.size()) ? listIndexes[item] : -1;
  }
};

struct CalcMenuRequest {
  int CalcMenuNumber = 0;
  int CalcMenuSide = 0;  // 0 intake, 1 exhaust, where the editor has sides
  int component = 0;     // the opener's component number
  int item = 0;          // the spec whose "Clc" button was pressed
  std::string openerForm;  // the opener's window id ("frmHead"): the window opens over it
  EditorLiveValues live;
  // The opener's boxes as they stand now, while it is open; `live` after.
  std::function<EditorLiveValues()> ReadLive;
  // The calculation window calls this when it closes, after "Use Calc
  // Value" has written the spec store: the opener comes back to the front
  // and refills.
  std::function<void()> Reactivate;
};

struct EditorHooks {
  std::function<void(const CalcMenuRequest& request)> OpenCalcWindow;
  // The help window on `topic` (550, 600, 558) from `page`, for the
  // component in front.
  std::function<void(int topic, int page)> ShowHelp;
  // The scaled layout of valves, ports and runners.
  std::function<void()> ShowLayout;
  // The intro and tip window on `topic`.
  std::function<void(int topic)> ShowIntroHelp;
  std::function<void()> ShowCompressorMapEditor;
};

// The program's one set of editor hooks: it holds no state, only the way the
// editors open the windows they lead to, installed where the program starts
// (tests install theirs).
EditorHooks& EditorWindowHooks();

// The main window's component buttons open their editors through these,
// by the editor's window id ("frmShortBlock"); a button whose editor has
// no opener stays disabled. One for the program, as the hooks above: the
// openers hold no state, each opens its editor on the state it was given.
using EditorOpeners = std::map<std::string, std::function<void()>>;
EditorOpeners& SpecEditorOpeners();

}  // namespace vm
