// The link to a vehicle program: write, start, wait, read back.
#include "prefs/vehicle_link.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "prefs/engine_curve_file.h"
#include "prefs/vehicle_programs.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// The program gets this long after its start before its result file is
// looked for, and the file this long again before it counts as not written.
constexpr double kStartWaitSeconds = 1.0;
constexpr double kResultDeadlineSeconds = 3.0;

void WaitAtLeast(VehicleLinkHost& host, double seconds) {
  const double until = host.Seconds() + seconds;
  while (host.Seconds() < until) host.Pump(until - host.Seconds());
}

// Polls for the result file while window events run. A file is taken once
// its size stays the same over two polls (the program has finished
// writing it), or as it stands at the deadline.
std::optional<std::string> AwaitResultFile(VehicleLinkHost& host, const fs::path& path) {
  const double deadline = host.Seconds() + kResultDeadlineSeconds;
  std::optional<std::uintmax_t> lastSize;
  for (;;) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    const bool present = !ec;
    if (present && lastSize && *lastSize == size) return ReadFileBytes(path);
    lastSize = present ? std::optional<std::uintmax_t>(size) : std::nullopt;
    if (host.Seconds() >= deadline) return present ? ReadFileBytes(path) : std::nullopt;
    host.Pump(kResultPollSeconds);
  }
}

void EnableBack(VehicleLinkContext& ctx) {
  ctx.view.BackEnabled = true;
  ctx.host.Refresh();
}

void ShowSummary(VehicleLinkContext& ctx, const std::string& programFile) {
  VehicleSummaryLabels labels{ctx.view.VehicleLabel, ctx.view.VehicleHeadline,
                              ctx.view.VehicleImprovement};
  SummariseVehicleResults(programFile, ctx.memory, labels);
  ctx.view.VehicleLabel = labels.Program;
  ctx.view.VehicleHeadline = labels.Headline;
  ctx.view.VehicleImprovement = labels.Improvement;
}

// The program was not where it was expected: asks to look for it and, on a
// find the user confirms, stores its folder. False when the link ends.
bool LookForProgram(VehicleLinkContext& ctx, VehicleProgramEntry& entry, int index) {
  const char cr = '\r';
  const std::string question = "The Program EXE File of   " + entry.file +
                               "   was not found where it was expected." + cr + cr +
                               "Do you want the program to look for it?";
  if (Ask(question, "Program Not Found", Buttons::YesNo, Icon::Question) != Answer::Yes) {
    ctx.soughtFile.clear();
    return false;
  }
  const std::string found = ctx.host.SeekFile(entry.file, ctx.soughtFile);
  if (found.empty()) {
    ShowMessage("Unable to locate this Vehicle Program on your system.");
    return false;
  }
  // A found file is another program the user may not know: it runs only
  // once the user has seen where it lies and agreed.
  const std::string confirm = std::string("Start this program?") + cr + cr + found;
  if (Ask(confirm, "Velmora Pro", Buttons::YesNo, Icon::Question) != Answer::Yes) {
    ctx.soughtFile.clear();
    return false;
  }
  entry.folder = FoundProgramFolder(found, entry.file);
  ctx.config.VehicleProgramFolders[static_cast<std::size_t>(index)] = entry.folder;
  return true;
}

}  // namespace

void ReadVehicleResultLines(const std::string& bytes,
                            std::array<std::string, kVehicleSummarySlots>& slots) {
  TextReader reader(bytes);
  std::string line;
  for (std::size_t k = 0; reader.ReadLine(line); ++k)
    slots[std::min<std::size_t>(k, kVehicleSummarySlots - 1)] = line;
}

void AutoLinkVehicleProgram(VehicleLinkContext& ctx, int mode) {
  if (LeadingNumber(ctx.grid.Text(0, 1)) == 0) return EnableBack(ctx);
  if (LeadingNumber(ctx.grid.Text(0, 2)) == 0) {
    ShowMessage(
        "At least 2 RPMs must be calculated for the Vehicle Program to create a power curve.  The "
        "Vehicle Program will not be 'Auto-Linked' for this run.");
    return EnableBack(ctx);
  }
  const int index = ctx.config.VehicleProgramIndex;
  std::optional<VehicleProgramEntry> entry = PrepareVehicleProgram(ctx.config, ctx.home);
  if (!entry) return EnableBack(ctx);
  const std::vector<std::string> lines =
      EngineCurveLines({ctx.engine, ctx.prefs, ctx.grid, ctx.vehicleLinkValue}, index);
  const std::vector<std::string> arguments =
      mode == kLinkAfterRun ? std::vector<std::string>{"/E", "/M"} : std::vector<std::string>{"/E"};

  for (;;) {
    if (mode == kLinkFromSendDialog && ctx.host.BringToFront(entry->title)) break;
    if (mode == kLinkAfterRun) {
      WriteEngineCurveFile(entry->folder, lines);
      std::error_code ec;
      fs::remove(InVehicleFolder(entry->folder, kVehicleResultFileName), ec);
      WaitAtLeast(ctx.host, kStartWaitSeconds);
    }
    const std::optional<fs::path> program = VehicleProgramPath(*entry);
    if (program && ctx.host.Start(*program, arguments, entry->folder, entry->title)) break;
    if (!LookForProgram(ctx, *entry, index)) return EnableBack(ctx);
  }

  ctx.host.CloseSendDialog();
  ctx.host.Pump(0);
  if (mode == kLinkFromSendDialog) {
    WriteEngineCurveFile(entry->folder, lines);
    ctx.host.BringToFront(entry->title);
    return;
  }

  ctx.memory.SummaryLines = {};
  WaitAtLeast(ctx.host, kStartWaitSeconds);
  const std::optional<std::string> bytes =
      AwaitResultFile(ctx.host, InVehicleFolder(entry->folder, kVehicleResultFileName));
  if (bytes) ReadVehicleResultLines(*bytes, ctx.memory.SummaryLines);
  ShowSummary(ctx, entry->file);
  ctx.view.VehicleDetailShown = true;
  EnableBack(ctx);
}

}  // namespace vm
