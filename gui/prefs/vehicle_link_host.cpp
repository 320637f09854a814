/*
 * Gives the vehicle link its clock, its waiting, its process starts and its windows. One host
 * serves all runs, so the process ids noted by Start are still there when a later run asks
 * BringToFront about the same title key.
 */
#include "prefs/vehicle_link_host.h"

#include <signal.h>

#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "filelib/window_activation.h"
#include "platform/drive_paths.h"
#include "platform/handler_deletion_guard.h"
#include "platform/text_case.h"
#include "prefs/file_seek_window.h"
#include "prefs/send_window.h"
#include "results/results_context.h"

namespace vm {

QtVehicleLinkHost::QtVehicleLinkHost() { clock_.start(); }

double QtVehicleLinkHost::Seconds() { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

// Fractions of a millisecond are cut off: 0.25 waits 250 ms, while 0.0004 gives 0 and only handles
// the events already waiting.
void QtVehicleLinkHost::Pump(double seconds) {
  const int ms = static_cast<int>(seconds * 1000);
  if (ms <= 0) {
    RunWaitingEvents();
    return;
  }
  // Window handlers run inside this loop, so a caller must expect windows to change or close
  // during the wait. The timer is bound to the loop and cannot fire after it is gone.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

bool QtVehicleLinkHost::Start(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments, const std::string& folder,
                              const std::string& titleKey) {
  QStringList args;
  for (const std::string& a : arguments) args << QString::fromStdString(a);
  qint64 pid = 0;
  if (!QProcess::startDetached(QString::fromStdString(program.string()), args,
                               QString::fromStdString(folder), &pid))
    return false;
  // Noted only after a successful start; repeated starts under one key add up.
  started_[UpperCase(titleKey)].push_back(pid);
  return true;
}

bool QtVehicleLinkHost::BringToFront(const std::string& titleKey) {
  auto found = started_.find(UpperCase(titleKey));
  if (found == started_.end()) return false;
  // Signal 0 delivers nothing and only tests the process. Of two ids with one ended, one remains
  // and the answer is true.
  std::vector<qint64>& pids = found->second;
  // Processes that have ended are forgotten.
  pids.erase(std::remove_if(pids.begin(), pids.end(),
                            [](qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0; }),
             pids.end());
  return !pids.empty();
}

std::string QtVehicleLinkHost::SeekFile(const std::string& wantedName, std::string& sought) {
  return FileSeekWindow::Seek(sought, wantedName, ProgramMainWindow());
}

void QtVehicleLinkHost::CloseSendDialog() { CloseSendWindow(); }

void QtVehicleLinkHost::Refresh() {
  ResultsHooks& hooks = ResultsWindowHooks();
  if (hooks.Refresh) hooks.Refresh();
}

void RunVehicleLink(const ResultsContext& results, VehicleLinkMemory& memory, int mode) {
  // Static, so the started processes and the clock carry over from run to run.
  static QtVehicleLinkHost host;
  VehicleLinkContext ctx{results.config,
                         results.engine,
                         results.prefs,
                         results.grid,
                         results.results.VehicleLinkValue,
                         results.view,
                         memory,
                         results.shell.SoughtFile,
                         host,
                         HomeFolder(),
                         results.folder};
  AutoLinkVehicleProgram(ctx, mode);
}

}  // namespace vm
