#pragma once
// Everything the See-Engine animation needs for one RPM of the current
// results: the RPM found in the results grid, its 180 recorded crank steps
// read from the cycle-data file, the cycle table file, the chamber geometry
// from the window's boxes, the strip graph's range, the placed outlines and
// the minimum piston-to-valve clearances of the cycle.
#include <array>
#include <filesystem>
#include <string>

#include "seeengine/strip_graph.h"
#include "seeengine/watch_colours.h"
#include "seeengine/watch_outlines.h"
#include "seeengine/watch_values.h"

namespace vm {

class ResultsGrid;
struct EngineData;

// The window's nine boxes as the user typed them, lengths in the display
// unit, angles in degrees.
struct WatchBoxes {
  std::string crankDegrees;           // box 0, not read here
  std::string gasketThickness;        // box 1
  std::string deckClearance;          // box 2
  std::string exhaustValveAngle;      // box 3
  std::string exhaustValveToHead;     // box 4
  std::string intakeValveAngle;       // box 5
  std::string intakeValveToHead;      // box 6
  std::string exhaustSecondaryAngle;  // box 7
  std::string intakeSecondaryAngle;   // box 8
};

// What the engine's specs give the chamber, in the specs' own units.
struct WatchEngineSpecs {
  double bore = 0;
  double intakeValveDiameter = 0;
  double exhaustValveDiameter = 0;
  int intakeValvesPorts = 0;
  int exhaustValvesPorts = 0;
  int chamberDesign = 0;
  bool metric = false;  // the lengths above (and the boxes) are millimetres
};

// The specs' items read as numbers.
WatchEngineSpecs WatchEngineSpecsOf(const EngineData& engine, bool metric);

struct WatchInputs {
  // The program folder: the outline files of its TEXT folder.
  std::filesystem::path folder;
  const ResultsGrid* grid = nullptr;
  int rpmPointCount = 0;  // RPM columns of the grid
  int cycleRpm = 0;       // the RPM chosen for cycle views
  std::filesystem::path cycleFile;
  std::filesystem::path tableFile;
  WatchBoxes boxes;
  WatchEngineSpecs specs;
  int graphChoice = kGraphValveLift;
  // Desired intake and exhaust clearances, in the display unit.
  std::array<double, 2> clearanceGoals{0.1, 0.1};
};

// A label's text with its colour.
struct WatchLabel {
  std::string text;
  Rgb colour;
};

struct WatchData {
  int rpm = 0;              // the RPM shown
  int rpmIndex = 0;         // its point in the cycle-data file, from 0
  double sparkAdvance = 0;  // degrees before crank angle 720
  WatchCycle cycle;
  WatchGeometry geometry;
  WatchOutlines outlines;
  StripGraph graph;
  std::string rpmText;               // " 6500"
  std::string intakeTotalAngleText;  // "###.#"
  std::string exhaustTotalAngleText;
  std::string intakeDiameterText;  // in the display unit
  std::string exhaustDiameterText;
  WatchLabel intakeMinClearance;  // "Min Piston to Valve"
  WatchLabel exhaustMinClearance;
  int intakeBoxTop = 2700;   // top of the intake pressure and velocity box, twips
  std::string tableProblem;  // why WatchDat.TMP could not be written; empty when it was
};

// Prepares `data` for the RPM of `inputs`. False, with one message naming
// the file, when the cycle-data file is missing, ends before the RPM's last
// step or holds a value that is not finite, or an outline file cannot be
// used, and with its own message when the grid has no RPM; `data` is then
// left as it was.
bool LoadWatchData(const WatchInputs& inputs, WatchData& data, std::string& message);

}  // namespace vm
