#pragma once
// The See-Engine options: the RPM to watch chosen from the calculated RPMs,
// the data of the strip graph, which valve the drawing emphasises, thin or
// thick lines, and a typical head from the head-angle file whose valve
// angles and valve-to-head distances go into the head specs.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vm {

class ResultsGrid;
struct ConfigData;
struct EngineData;
struct ShellState;

// The RPMs of the results grid's RPM row, columns 1..rpmPointCount, and the
// position of the one equal to the RPM watched (-1 when none is).
struct WatchRpmList {
  std::vector<std::string> rpms;
  int selected = -1;
};
WatchRpmList WatchRpmChoices(const ResultsGrid& grid, int rpmPointCount,
                             const std::string& rpmWatched);

// The strip graph's data, in the order of its choice numbers.
inline const std::array<std::string, 5> kWatchGraphChoices = {
    "Valve Lift", "Runner Pressures", "Detailed Runner Pressures", "Runner Velocities",
    "Detailed Runner Velocities"};

// The head-angle file COMBO\headangl of the program folder `folder`.
std::filesystem::path HeadAngleFilePath(const std::filesystem::path& folder);

// The typical heads of a head-angle file: its first 100 lines, without the
// lines that begin with a number of -100 or less (the closing "-9999").
// Empty when the file is missing.
std::vector<std::string> ReadHeadAngleFile(const std::filesystem::path& path);

// What one head line gives, as the texts it holds (distances in inches).
struct TypicalHead {
  std::string intakeAngle;
  std::string intakeDistance;
  std::string exhaustAngle;
  std::string exhaustDistance;
};
// "name (23/.05 16/.08)" taken apart at the first "(", the first "/" after
// it, the first blank after that, the next "/" and the next ")". False when
// one of them is missing or a part is no number a head can have (angles 0
// to 90 degrees, distances 0 to 10 inches); `head` is then left as it was.
bool SplitHeadLine(const std::string& line, TypicalHead& head);

// What the user chose in the window; -1 where nothing is chosen.
struct WatchOptionChoices {
  int rpm = -1;  // position in the RPM list
  int graph = 0;
  int emphasis = 0;
  int thickLines = 0;
  int head = -1;  // position in the head list
};

// "OK": the RPM to watch, the graph, emphasis and line choices, and the
// chosen head's angles and distances (distances turned into millimetres
// when `metric`), the head and total engine marked changed when an item's
// text changes. A head line that cannot be taken apart is refused with a
// message naming it and nothing is applied: false.
bool ApplyWatchOptions(const WatchOptionChoices& choices, const ResultsGrid& grid,
                       const std::vector<std::string>& heads, bool metric, ShellState& shell,
                       ConfigData& config, EngineData& engine, std::string& message);

// "Tabular Data": what the user is told before the table opens, and when
// nothing can show it.
std::string TabularDataNotice();
std::string NoTableViewerMessage();

}  // namespace vm
