#pragma once
// What the library browser shows for the component being retrieved: its
// caption, the tips of its comment box, and which of the example and
// flow-bench buttons it offers with their words.
#include <string>

#include "engine/shell_state.h"
#include "settings/preferences.h"

namespace vm {

struct LibraryBrowserSetup {
  std::string caption;     // "Retrieve an Engine File"
  std::string browserTip;  // shown at activation and after a delete
  bool showDeleteAndAdvanced = true;
  bool showExamples = false;  // the standard-edition examples button and its note
  bool examplesEnabled = false;
  std::string examplesCaption;
  std::string examplesNote;
  bool showFlowBench = false;  // the flow-bench (head) or cam-file (cam) button and its note
  std::string flowBenchCaption;
  std::string flowBenchNote;

  bool operator==(const LibraryBrowserSetup&) const = default;
};

LibraryBrowserSetup SetupLibraryBrowser(const ShellState& shell, const Preferences& prefs);

// The comment box's text after every rebuild of the list, in every
// library alike.
std::string ListRebuildTip();

// What "Open" says while no file of the list is chosen.
std::string NothingChosenMessage(const std::string& componentTitle);

}  // namespace vm
