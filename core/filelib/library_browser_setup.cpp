/*
 * Turns the component in front into a filled LibraryBrowserSetup, a plain value that depends on
 * the arguments alone. The examples button and the flow-bench button are decided in separate
 * steps, and a field that no branch sets keeps the struct's default, which for both buttons means
 * hidden. The two message functions return fixed wording, apart from the component title.
 */
#include "filelib/library_browser_setup.h"

#include "engine/engine_data.h"

namespace vm {

LibraryBrowserSetup SetupLibraryBrowser(const ShellState& shell, const Preferences& prefs) {
  LibraryBrowserSetup setup;
  const int component = shell.CurrentComponent;
  setup.showDeleteAndAdvanced = shell.ExampleLibraryFlag != 1;

  setup.browserTip =
      "Tip: Single click on a file name to 'choose it' for possible Retrieving or Deleting. A "
      "'preview' of that file will be given in this frame.  Double click on a file name to "
      "immediately retrieve it without a preview.";
  if (component != kTotalEngine) {
    setup.browserTip += "\r\rClick on Help for info on Retrieving a complete engine file.";
  }

  std::string word, amount;
  // An empty word doubles as the mark of a component without example specs; the step after this
  // chain branches on it.
  if (component == kHead) {
    word = "Head";
    amount = "hundreds of ";
  } else if (component == kIntake) {
    word = "Carb";
    amount = "several ";
  } else if (component == kCamValveTrain) {
    word = "Cam";
    amount = "HUNDREDS of ";
  }
  if (!word.empty()) {
    setup.showExamples = true;
    setup.examplesEnabled = true;
    setup.examplesCaption = "Std Velmora " + word + " Examples";
    setup.examplesNote = "This option loads in " + amount + "simple " + word +
                         " specs from our std. Velmora's Library.";
  } else if (component != kTotalEngine) {
    // The button appears while examplesEnabled stays false, so the note tells the user it is not
    // available. A total engine enters neither branch and gets no examples button.
    setup.showExamples = true;
    setup.examplesCaption = "Std Velmora Examples";
    setup.examplesNote = "\rThis option not available for " + shell.ComponentTitle + " Specs.";
  }

  // A head whose hide preference is set goes on to the cam test, fails it, and so leaves the
  // button hidden.
  if (component == kHead && prefs.Prefs[kPrefHideFlowBenchHeads] == 0) {
    setup.showFlowBench = true;
    setup.flowBenchCaption = "Load from Sorvel";
    setup.flowBenchNote = "This option loads Head Flow Data from our Sorvel software.";
  } else if (component == kCamValveTrain) {
    setup.showFlowBench = true;
    setup.flowBenchCaption = "Load from Lobewise";
    setup.flowBenchNote = "Click on button above for info on loading other cam file formats.";
  }

  setup.caption = std::string("Retrieve a") + (component == kTotalEngine ? "n" : "") + " " +
                  shell.ComponentTitle + " File";
  return setup;
}

std::string ListRebuildTip() {
  return "Tip: Single click on an engine name to 'choose it' for possible Opening or Deleting. A "
         "'preview' of that engine will be given in this frame.   Double click on an engine name "
         "to immediately Open it without a preview.";
}

std::string NothingChosenMessage(const std::string& componentTitle) {
  return "No " + componentTitle +
         " file is chosen yet.\r\rClick on a name in the list to choose it, then click on Open.";
}

}  // namespace vm
