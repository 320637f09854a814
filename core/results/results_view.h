#pragma once
// What the results window shows besides the grid's texts, kept apart from
// any widget so that the display, saving, loading and the history can be
// checked without a window: the peak summary and the notes of the results
// shown, the row heights, the Special Calculations box, the summary labels,
// the state of Back and Back+Save, and the saved test now shown.
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/test_location.h"
#include "sim/table/impossible_points.h"
#include "sim/table/results_table.h"

namespace vm {

// Colours as the program stores them: red + 256 green + 65536 blue, or a
// system colour (negative).
inline constexpr int32_t kWindowTextColor = static_cast<int32_t>(0x80000008u);
inline constexpr int32_t kDarkRed = 128;    // red 128, green 0, blue 0
inline constexpr int32_t kBrightRed = 255;  // red 255, green 0, blue 0

// Row heights of the grid, in twips: a row shown, and a row collapsed.
inline constexpr int kRowShownHeight = 255;
inline constexpr int kRowCollapsedHeight = 5;

// Widths of the vehicle program labels, in twips: the columns of a linked
// program's summary (program, New/Last, improvement), and the hint's one
// wide label.
inline constexpr int kVehicleColumnTwips = 495;
inline constexpr int kVehicleHeadlineTwips = 615;
inline constexpr int kVehicleHintTwips = 1800;

// The six figures of the peak summary; the history log takes them for its
// newest entry.
struct PeakSummary {
  float PeakTorque = 0;
  std::string PeakTorqueRpm;
  float AvgTorque = 0;
  float PeakPower = 0;
  std::string PeakPowerRpm;
  float AvgPower = 0;
  // Drawn from a point whose figures are not physical: the peak stands at
  // such a point, or the average counts one. Such a figure is no result.
  bool PeakTorqueNotPhysical = false;
  bool AvgTorqueNotPhysical = false;
  bool PeakPowerNotPhysical = false;
  bool AvgPowerNotPhysical = false;
};

// The notes on the results shown and the notes panel's look.
struct ResultNotes {
  std::string NotesText;     // paragraphs, lines broken by lone carriage returns
  std::string NotesSummary;  // one line
  std::string Caption;       // the notes panel's caption
  int32_t Color = kWindowTextColor;
  int DisplayFlag = 0;  // stored with a saved test; the notes clear it
};

// Where the grid and the Special Calculations box stand, as fractions of
// the window's inner area.
struct ResultsLayout {
  double GridTop = 0.085;
  double GridHeight = 0.5;
  bool BoxShown = true;
  double BoxTop = 0.59;
  double BoxHeight = 0.41;
};

struct ResultsView {
  // 1 once finished results are shown: cell definitions answer only then.
  int ResultsShownFlag = 0;
  // 1 after "Back+Save" until results are shown anew.
  int BackSaveRequested = 0;
  // 1 after a saved test was loaded: the next layout offers its specs.
  int AskRetrieveSpecsFlag = 0;
  // 1 when the test shown was taken from the history log.
  int HistoryRetrievedFlag = 0;

  PeakSummary Peaks;
  // The grid columns (RPM points) whose figures are not physical: no
  // engine gives them, and they are shown marked so.
  std::bitset<kResultColumnCount> NotPhysicalPoints;
  // The grid's cells marked as not physical, by column then row: every
  // cell of such a point, and a figure not defined at a point without
  // brake power.
  NotPhysicalCellMarks NotPhysicalCells{};
  ResultNotes Notes;
  // Label1(5): two lines joined by a carriage return.
  std::string PeakLabel;
  // Label1(0..4): the New/Last comparison, shown instead of the peak label.
  std::array<std::string, 5> CompareLabels;
  bool CompareShown = false;
  // Label1(10): the vehicle program's result or the hint how to link one;
  // Label1(11) and (12) shown only with a linked program.
  std::string VehicleLabel;
  bool VehicleDetailShown = false;
  // Label1(10)'s width in twips: a narrow column beside (11) and (12)
  // once a link has run, wide enough for the hint without one.
  int VehicleLabelTwips = kVehicleColumnTwips;
  // Label1(11) and (12): the vehicle program's New/Last result and the
  // improvement on the last one.
  std::string VehicleHeadline;
  std::string VehicleImprovement;

  // One height per grid row.
  std::vector<int> RowHeights;
  // The Special Calculations box: 75-character lines, each with CR LF.
  std::string SpecialCalcText;
  ResultsLayout Layout;

  bool BackEnabled = true;
  bool BackSaveVisible = false;
  int CurrentRow = 0;
  int CurrentColumn = 0;

  // The saved test shown, when one was loaded; its place is what the
  // retrieval of its specs and the save-name dialog go by.
  std::optional<TestLocation> ShownTest;

  // What the run just finished could not write (its cycles, its error
  // log), not told yet: the history step tells it with whatever else of
  // the run the program folder could not keep, in one message.
  std::string UntoldUnkept;
};

}  // namespace vm
