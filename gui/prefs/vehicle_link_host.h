#pragma once
// The vehicle program link in the running program: starts the programs as
// separate processes (an argument list and a working folder, never a
// command line), waits with a monotonic clock while window events run, and
// knows a program as running only while a process it started for it does.
#include <QElapsedTimer>
#include <map>
#include <vector>

#include "prefs/vehicle_link.h"
#include "results/results_context.h"

namespace vm {

class QtVehicleLinkHost : public VehicleLinkHost {
 public:
  QtVehicleLinkHost();

  double Seconds() override;
  void Pump(double seconds) override;
  bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::string& folder, const std::string& titleKey) override;
  // Window styles and raising another program's window have no portable
  // form: a program counts as brought forward while a process started for
  // its title key still runs, and nothing is raised.
  bool BringToFront(const std::string& titleKey) override;
  std::string SeekFile(const std::string& wantedName, std::string& sought) override;
  void CloseSendDialog() override;
  void Refresh() override;

 private:
  QElapsedTimer clock_;
  std::map<std::string, std::vector<qint64>> started_;  // by upper-cased title key
};

// Runs the link for the results `results` shows, in `mode`, remembering in
// `memory` what the vehicle program answered.
void RunVehicleLink(const ResultsContext& results, VehicleLinkMemory& memory, int mode);

}  // namespace vm
