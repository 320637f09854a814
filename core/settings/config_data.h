#pragma once
// What the program remembers from one run to the next besides the engine and
// the preferences: window options, tip states, the graph comment and scales,
// the history index and the paths of outside programs. The configuration
// file is their only store on disk.
#include <array>
#include <string>

#include "settings/history_index.h"

namespace vm {

struct ConfigData {
  // Analysis report: element 0 is 1 for the short form.
  std::array<int, 1> AnalysisShortForm{};
  int DesiredPeakRpm = 0;
  int ApplicationClass = 0;  // 0, 1, 2

  // Printout check boxes.
  std::array<int, 5> PrintOptions{};
  // 1 portrait, 2 landscape, anything else: no choice made yet.
  int PrinterOrientation = 0;

  // See-Engine windows.
  int PistonWatchThickLines = 0;
  int PistonWatchEmphasis = 0;
  int PistonWatchGraph = 0;
  int ViewingSpeed = 0;

  // Graph screen.
  int GraphBackColor = 0;  // colour number 0..15
  int GraphTextColor = 0;
  int GraphStyleMode = 0;
  int LineThickness = 0;
  int GridMode = 0;
  int TdcMarkFlag = 0;
  int TestCommentsFlag = 0;
  int EngineCommentsFlag = 0;
  int GraphCommentFlag = 0;
  // Lines joined by CR LF, no line end after the last one.
  std::string GraphComment;
  // The saved axis limits.
  std::array<double, 16> GraphScales{};
  std::array<int, 5> AsciiExportChecks{};

  // Vehicle programs, indexed by VehicleProgramIndex; entry 3 is the user's
  // own program.
  int VehicleProgramIndex = 0;
  std::array<std::string, 9> VehicleProgramFiles;
  std::array<std::string, 9> VehicleProgramFolders;
  std::array<std::string, 9> VehicleProgramTitles;

  // Test library folder used last.
  std::string LastTestDirectory;

  // First-use tips: 0 may be shown, 1 shown in this run, 2 never again.
  std::array<int, 41> HelpTipStates{};

  // Check boxes of the flow-bench import.
  std::array<int, 11> FlowImportOptions{};

  // Outside programs.
  std::string PdfReaderSubfolder;
  std::string PdfReaderPath;
  std::string BrowserPath;

  HistoryIndex History;

  // How often the offer to copy the previous version's files was made.
  int ImportOfferCount = 0;
  // 0: runs show the progress window; otherwise the tuning-pressures window
  // (negative: lay it out afresh).
  int TunePressuresFlag = 0;

  // Never stored: the file showed signs of damage at the start and no copy
  // of it could be kept, so nothing writes over it in this run.
  bool LeftAsItWas = false;
};

}  // namespace vm
