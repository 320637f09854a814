// Around a flow-bench import: the button, the program's folder, the open.
#include "examples/flow_bench_open.h"

#include "examples/flow_bench_library.h"
#include "platform/prompter.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

constexpr char kCr = '\r';

// A lone "/" is kept, so the root folder never turns into an empty name, which
// LocateFlowBenchProgram would take as no folder given.
std::string StripSeparator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

FlowBenchButton PressFlowBenchButton(int component, const EngineData& engine, int& saveWarned) {
  // The braces make a string of two characters; parentheses would read the first CR as a length
  // and give thirteen of them.
  const std::string twoBreaks = {kCr, kCr};
  if (component == kCamValveTrain) {
    ShowMessage(
        "To open a cam file (like Tappetron file created by our Lobewise program), click on "
        "'Cancel' (when this message has been cleared) to return to the Cam/Valve Train specs "
        "screen." +
        twoBreaks +
        "Then check the box 'Use a Cam File' for Intake and/or Exhaust which will then display a "
        "'Pick' button.  Click on the 'Pick' button to pick a cam file.");
    return FlowBenchButton::kStay;
  }
  // This holds for every component but the cam, since only the head's changed flag is tested, not
  // `component`.
  if (engine.ChangedFlags[kHead] == 1 && saveWarned == 0) {
    // Set before the answer is known, so even Cancel uses up the one question: the next press goes
    // straight to the test browser.
    saveWarned = 1;
    const Answer answer = Ask(
        "If you choose a Test File from the Sorvel, nearly all the current Cylinder Head specs "
        "will be overwritten or changed by this new Test File's specs.  Do you want to save these "
        "current Cylinder Head specs before you pick a Test File?" +
            twoBreaks + "(This message is shown only once for each program session.)",
        "Stop from Picking a Test File ?", Buttons::YesNoCancel, Icon::Question);
    if (answer == Answer::Cancel) return FlowBenchButton::kStay;
    // Nothing is saved here. Yes only closes the browser so that the user can reach the save
    // button; No falls through and opens the test browser.
    if (answer == Answer::Yes) {
      ShowMessage(
          "When this screen is gone, click on 'Save to Library' to save these Cylinder Head specs "
          "before picking an Example.");
      return FlowBenchButton::kCloseBrowser;
    }
  }
  return FlowBenchButton::kOpenTestBrowser;
}

// Each round tests the folder afresh, so a folder found by `seek` is accepted only once the
// program is seen in it. `folder` is changed along the way and may hold the default or a found
// folder even when the result is false.
bool LocateFlowBenchProgram(std::string& folder, const fs::path& home, const FlowBenchSeek& seek) {
  for (;;) {
    if (folder.empty()) folder = DefaultFlowBenchFolder(home).string();
    if (FlowBenchProgramFound(folder)) {
      folder = StripSeparator(folder);
      return true;
    }
    const std::string question =
        "The Sorvel program was not found at this folder (directory) that you specified:" +
        std::string{kCr, kCr} + "    " + folder + kCr + kCr +
        "The Velmora Pro can look for it now if you answer Yes." + kCr + kCr +
        "Or you can answer No, then return to the Main Screen and click on Preferences at the "
        "top.  Then type in a different 'Sorvel Folder' in the Preferences menu.";
    if (Ask(question, "Look For Sorvel?", Buttons::YesNo, Icon::Question) != Answer::Yes)
      return false;
    const std::string found = seek("SVL.EXE");
    // A found "/a/b/SVL.EXE" gives "/a/b". An empty result clears the folder, so the next round
    // tries the default and, if that fails too, asks again; only an answer other than Yes ends the
    // search without the program.
    folder = found.empty() ? std::string() : fs::path(found).parent_path().string();
  }
}

// With `headSection` true, port diameter and length are left out of the list of unavailable specs.
std::string MissingHeadSpecsText(bool headSection) {
  return std::string("These Head Specs not available: ") +
         (headSection ? "" : "Port Diameter, Port Length,") +
         " Anti-Reversion, Compression Ratio, Chamber Design, Material and Swirl.";
}

std::string HeadOverwriteWarning(const std::string& headFileName) {
  return "IMPORTANT!!  If you click on the 'Copy ...' button, specs from the VM Pro's Head File " +
         headFileName + " will be overwritten by these new specs and flow data.";
}

// `engine` is handed on only in the last step, so a refusal or a cancel before it leaves the
// engine's specs as they were. The chooser gets only the test, so its choices must be stored in
// the same object that is passed here as `options`.
bool OpenFlowBenchTest(const fs::path& file, FlowImportOptions& options, bool metric,
                       EngineData& engine, const FlowImportChooser& chooseOptions) {
  const std::string name = file.filename().string();
  FlowBenchTest test;
  const FlowBenchRefusal refusal = ReadFlowBenchTest(file, test);
  if (refusal != FlowBenchRefusal::kNone) {
    ShowMessage(FlowBenchRefusalMessage(name, refusal));
    return false;
  }
  if (!CheckFlowBenchTest(test, name)) return false;
  if (!chooseOptions(test)) return false;
  return ImportFlowBenchHead(test, name, options, metric, engine);
}

}  // namespace vm
