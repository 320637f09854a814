#pragma once
// The link to a vehicle program: the power curve of the results shown is
// written for it, the program is started (or, from the Send dialog, a copy
// already running is brought forward), and after a run its result file is
// read back into the summary. Everything that touches another process, the
// clock or the window events goes through VehicleLinkHost, so the link runs
// in tests against a scripted host.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_data.h"
#include "prefs/vehicle_summary.h"
#include "results/results_view.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/table/results_grid.h"

namespace vm {

// The link's two callers.
enum VehicleLinkMode : int {
  kLinkFromSendDialog = 0,
  kLinkAfterRun = 1,
};

class VehicleLinkHost {
 public:
  virtual ~VehicleLinkHost() = default;
  // A monotonic clock, in seconds.
  virtual double Seconds() = 0;
  // Lets window events run for up to `seconds`.
  virtual void Pump(double seconds) = 0;
  // Starts `program` with `arguments` in `folder` without waiting for it,
  // as the program known by `titleKey`; false when it could not be
  // started. Never a command line.
  virtual bool Start(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments, const std::string& folder,
                     const std::string& titleKey) = 0;
  // Brings forward a running copy of the program known by `titleKey`;
  // false when there is none.
  virtual bool BringToFront(const std::string& titleKey) = 0;
  // File Seek for a bare file name, kept in `sought` while it looks: the
  // chosen full path, or empty.
  virtual std::string SeekFile(const std::string& wantedName, std::string& sought) = 0;
  // Closes the Send dialog when it is open.
  virtual void CloseSendDialog() = 0;
  // The results view changed (labels, Back): the window shows it again.
  virtual void Refresh() = 0;
};

struct VehicleLinkContext {
  ConfigData& config;
  const EngineData& engine;
  const Preferences& prefs;
  const ResultsGrid& grid;
  double vehicleLinkValue;  // from the Special Calculations
  ResultsView& view;
  VehicleLinkMemory& memory;
  std::string& soughtFile;
  VehicleLinkHost& host;
  std::filesystem::path home;  // where the maker's folder lies
  std::filesystem::path folder;  // the program folder, whose key stages the curve file
};

// The polling of the result file: how often, and for how long before it
// counts as not written.
inline constexpr double kResultPollSeconds = 0.1;

// Runs one link in `mode` for the program config.VehicleProgramIndex.
void AutoLinkVehicleProgram(VehicleLinkContext& ctx, int mode);

// Reads a result file into the 30 slots: line k into slot k up to 28, and
// the last line of a longer file into slot 29.
void ReadVehicleResultLines(const std::string& bytes,
                            std::array<std::string, kVehicleSummarySlots>& slots);

}  // namespace vm
