// The vehicle program link against a scripted host and clock: the two-RPM
// check, a program not found and looked for, the restart in the folder
// found, bringing a running copy forward, and reading the result file only
// once it is complete.
#include "prefs/vehicle_link.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scripted_prompter.h"
#include "prefs/vehicle_programs.h"
#include "support/temp_folder.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

// AutoLinkVehicleProgram runs here from start to finish without a real process or real waiting.
// The fixture supplies an engine with two RPM points, the fake host records starts, searches and
// window requests, and its clock moves only when the link pumps. Hooks on start and pump let a
// test change files at an exact moment of the wait. Program folders are real temporary folders, so
// the curve file written and the result file read are checked on disk.
struct StartCall {
  fs::path program;
  std::vector<std::string> arguments;
  std::string folder;
};

class FakeHost : public VehicleLinkHost {
 public:
  double Seconds() override { return now; }
  void Pump(double seconds) override {
    // Even a pump of zero seconds moves the clock by 0.01, otherwise a loop that polls until a
    // deadline would never end.
    now += seconds > 0 ? seconds : 0.01;
    if (onPump) onPump(now);
  }
  bool Start(const fs::path& program, const std::vector<std::string>& arguments,
             const std::string& folder, const std::string&) override {
    starts.push_back({program, arguments, folder});
    // The hook runs inside Start, so it sees the folder exactly as the program would find it at
    // launch.
    if (onStart) onStart(folder);
    return true;
  }
  // The return value tells the link whether a copy was there to bring forward; the request is
  // recorded either way.
  bool BringToFront(const std::string& titleKey) override {
    fronted.push_back(titleKey);
    return running;
  }
  std::string SeekFile(const std::string& wantedName, std::string&) override {
    sought.push_back(wantedName);
    return found;
  }
  void CloseSendDialog() override { ++closes; }
  void Refresh() override {}

  double now = 100.0;
  bool running = false;
  std::string found;
  std::function<void(double)> onPump;
  std::function<void(const std::string&)> onStart;
  std::vector<StartCall> starts;
  std::vector<std::string> fronted;
  std::vector<std::string> sought;
  int closes = 0;
};

class VehicleLinkTest : public ::testing::Test {
 protected:
  // Two complete columns are the least the link accepts, so a test gets below the limit by
  // blanking a single RPM.
  VehicleLinkTest() {
    config.VehicleProgramIndex = 0;
    engine.SpecStore[0] = "4.0";
    engine.SpecStore[1] = "3.48";
    engine.SpecStore[2] = "8";
    SetPoint(1, "3000");
    SetPoint(2, "4000");
  }
  void SetPoint(int column, const char* rpm) {
    grid.SetText(0, column, rpm);
    grid.SetText(1, column, "400");
    grid.SetText(2, column, "250");
  }
  // An executable stand-in for the program in `dir`.
  std::string InstallProgram(const testing::TempFolder& dir, const char* name) {
    ::chmod(dir.Write(name, "#!/bin/sh\n").c_str(), 0755);
    // The trailing separator matters, since tests append the file name directly and compare the
    // stored folder as text.
    return dir.path().string() + "/";
  }
  void Link(int mode) {
    VehicleLinkContext ctx{config,
                           engine,
                           prefs,
                           grid,
                           10.0,
                           view,
                           memory,
                           sought,
                           host,
                           home.path(),
                           programFolder.path()};
    AutoLinkVehicleProgram(ctx, mode);
  }

  testing::TempFolder home;
  testing::TempFolder programFolder;
  ScriptedPrompter prompter;
  ScopedPrompter scoped{prompter};
  ConfigData config;
  EngineData engine;
  Preferences prefs;
  ResultsGrid grid;
  ResultsView view;
  VehicleLinkMemory memory;
  // Starts with text in it so that a test can tell that the link empties it.
  std::string sought = "left over";
  FakeHost host;
};

TEST_F(VehicleLinkTest, FewerThanTwoRpmsWriteNothingAndEnableBack) {
  testing::TempFolder dir;
  config.VehicleProgramFolders[0] = InstallProgram(dir, "DVK32.EXE");
  // Blanking the second RPM leaves one point, which is one too few and brings the message.
  grid.SetText(0, 2, "");
  Link(kLinkAfterRun);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text.rfind("At least 2 RPMs must be calculated", 0), 0u);
  EXPECT_TRUE(view.BackEnabled);
  EXPECT_TRUE(host.starts.empty());
  EXPECT_FALSE(fs::exists(dir.path() / kEngineCurveFileName));

  // Set back to false so that the second run has to enable it again by itself.
  view.BackEnabled = false;
  // With no RPM at all the link ends without a message, so the count below stays at the 1 from the
  // first run.
  grid.Clear();
  Link(kLinkAfterRun);
  EXPECT_EQ(prompter.shown.size(), 1u);  // silent
  EXPECT_TRUE(view.BackEnabled);
}

TEST_F(VehicleLinkTest, ProgramNotFoundAndNoEndsTheLink) {
  config.VehicleProgramFolders[0] = home.path().string() + "/nowhere/";
  prompter.answers = {Answer::No};
  Link(kLinkAfterRun);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].title, "Program Not Found");
  EXPECT_EQ(prompter.shown[0].text,
            "The Program EXE File of   DVK32.EXE   was not found where it was expected.\r\r"
            "Do you want the program to look for it?");
  EXPECT_TRUE(host.sought.empty());
  EXPECT_TRUE(host.starts.empty());
  EXPECT_EQ(sought, "");
  EXPECT_TRUE(view.BackEnabled);
}

TEST_F(VehicleLinkTest, FoundProgramStartsOnlyAfterConfirmationInItsNewFolder) {
  testing::TempFolder dir;
  const std::string folder = InstallProgram(dir, "DVK32.EXE");
  config.VehicleProgramFolders[0] = home.path().string() + "/nowhere/";
  host.found = folder + "DVK32.EXE";
  // The first answer agrees to the search, the second confirms the file it found; both are needed
  // before anything starts.
  prompter.answers = {Answer::Yes, Answer::Yes};
  Link(kLinkAfterRun);
  ASSERT_EQ(host.sought, std::vector<std::string>{"DVK32.EXE"});
  ASSERT_GE(prompter.shown.size(), 2u);
  EXPECT_NE(prompter.shown[1].text.find(host.found), std::string::npos);
  ASSERT_EQ(host.starts.size(), 1u);
  EXPECT_EQ(host.starts[0].program, fs::path(host.found));
  EXPECT_EQ(host.starts[0].arguments, (std::vector<std::string>{"/E", "/M"}));
  EXPECT_EQ(host.starts[0].folder, folder);
  EXPECT_EQ(config.VehicleProgramFolders[0], folder);
  // The first 12 characters are "VMP", "349.8" and their two line ends (3 + 2 + 5 + 2). The number
  // agrees with the fixture's specs: pi/4 x 4.0 x 4.0 x 3.48 x 8 is about 349.85.
  EXPECT_EQ(dir.Read(kEngineCurveFileName).substr(0, 12), "VMP\r\n349.8\r\n");
  EXPECT_EQ(host.closes, 1);
  EXPECT_TRUE(view.BackEnabled);
}

TEST_F(VehicleLinkTest, FoundProgramRefusedAtTheConfirmationIsNotStarted) {
  testing::TempFolder dir;
  const std::string folder = InstallProgram(dir, "DVK32.EXE");
  config.VehicleProgramFolders[0] = home.path().string() + "/nowhere/";
  host.found = folder + "DVK32.EXE";
  prompter.answers = {Answer::Yes, Answer::No};
  Link(kLinkAfterRun);
  EXPECT_TRUE(host.starts.empty());
  // Refusing the found file also leaves the stored folder as it was, so the same question can come
  // up at the next link.
  EXPECT_EQ(config.VehicleProgramFolders[0], home.path().string() + "/nowhere/");
  EXPECT_TRUE(view.BackEnabled);
}

TEST_F(VehicleLinkTest, ResultFileStillGrowingIsTakenOnlyWhenComplete) {
  testing::TempFolder dir;
  config.VehicleProgramFolders[0] = InstallProgram(dir, "DVK32.EXE");
  dir.Write(kVehicleResultFileName, "stale\r\n");
  // -1 stands for not started yet; pumps before the start are not counted, so the file's growth is
  // timed from the launch.
  int pumpsSinceStart = -1;
  host.onStart = [&](const std::string&) {
    pumpsSinceStart = 0;
    // An old result file must be gone before the program starts.
    EXPECT_FALSE(fs::exists(dir.path() / kVehicleResultFileName));
  };
  // The first line is there at the first poll; the rest follows a poll later.
  host.onPump = [&](double) {
    if (pumpsSinceStart < 0) return;
    ++pumpsSinceStart;
    // The second pump leaves only the first line and the third the whole file. A link that read as
    // soon as the file existed would show an ET of 10.5 but an empty MPH.
    if (pumpsSinceStart == 2) dir.Write(kVehicleResultFileName, "10.5\r\n");
    if (pumpsSinceStart == 3) dir.Write(kVehicleResultFileName, "10.5\r\n130.2\r\n1.45\r\n");
  };
  Link(kLinkAfterRun);
  EXPECT_EQ(memory.SummaryLines[0], "ET:  10.5");
  EXPECT_EQ(memory.SummaryLines[1], "MPH:  130.2");
  EXPECT_EQ(memory.SummaryLines[2], "60 ft:  1.45");
  EXPECT_EQ(view.VehicleLabel, "DVK\rNew\rLast");
  EXPECT_EQ(view.VehicleHeadline, "ET\r10.5\r");
  EXPECT_TRUE(view.BackEnabled);
}

TEST_F(VehicleLinkTest, NoResultFileByTheDeadlineStillSummarisesEmptySlots) {
  testing::TempFolder dir;
  config.VehicleProgramFolders[0] = InstallProgram(dir, "DVK32.EXE");
  const double before = host.now;
  Link(kLinkAfterRun);
  // The time is measured on the fake clock, so this limits the wait the link asks for, not the
  // running time of the test.
  EXPECT_LE(host.now - before, 5.5);
  EXPECT_EQ(memory.SummaryLines[0], "ET:  ");
  EXPECT_EQ(memory.SummaryLines[10], "Errors:  None reported.");
  EXPECT_TRUE(view.BackEnabled);
}

TEST_F(VehicleLinkTest, FromTheSendDialogARunningCopyIsBroughtForward) {
  testing::TempFolder dir;
  config.VehicleProgramIndex = kFuelEconomyProgram;
  config.VehicleProgramFolders[5] = InstallProgram(dir, "MileonX.EXE");
  host.running = true;
  Link(kLinkFromSendDialog);
  EXPECT_TRUE(host.starts.empty());
  // The window is asked for twice in one link, both times by the program's title from the table
  // and not by its file name.
  EXPECT_EQ(host.fronted, (std::vector<std::string>{"Mileon-Rx", "Mileon-Rx"}));
  const std::string curve = dir.Read(kEngineCurveFileName);
  // The curve file is written even though no program is started, so the running copy finds the new
  // data.
  EXPECT_EQ(std::count(curve.begin(), curve.end(), '\n'), 81);
  EXPECT_EQ(host.closes, 1);

  // The same link with no running copy now has to start the program, with /E alone.
  host.running = false;
  host.fronted.clear();
  Link(kLinkFromSendDialog);
  ASSERT_EQ(host.starts.size(), 1u);
  EXPECT_EQ(host.starts[0].arguments, std::vector<std::string>{"/E"});
}

TEST(ReadVehicleResultLines, LinesBeyondTheTwentyNinthGoToTheLastSlot) {
  std::string bytes;
  for (int i = 1; i <= 35; ++i) bytes += "line" + std::to_string(i) + "\r\n";
  std::array<std::string, kVehicleSummarySlots> slots;
  ReadVehicleResultLines(bytes, slots);
  EXPECT_EQ(slots[0], "line1");
  EXPECT_EQ(slots[28], "line29");
  EXPECT_EQ(slots[29], "line35");
}

}  // namespace
}  // namespace vm
