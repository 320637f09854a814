// Every road by which the program writes over a file that opened with signs
// of damage, through the functions the windows call: the exit, Save, Save As
// under the same name, Save to External Drive, and a component saved from
// its editor. Each with and without a file of the user's under the name a
// copy would take first, and over three runs of the program, each a new
// program state: no file that was there before changes, the user's own
// bytes are in exactly one file after every run, and the user is told that
// file's name once. Killed at every step of the write, the bytes are in a
// file of a name of their own at every instant.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/main_commands.h"
#include "app/main_exit.h"
#include "editors/editor_commands.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "filelib/save_name_flow.h"
#include "main_window_fixture.h"
#include "platform/text_file.h"
#include "settings/config_file.h"
#include "support/killed_process.h"
#include "support/killed_steps.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

enum class Road { Exit, Save, SaveAs, ExternalDrive, EditorSave };

struct Case {
  const char* name;
  Road road;
  bool usersCopyThere;  // a file of the user's under the copy's first name
};

// The user's own file under the name a copy takes first.
const std::string kUsersOwn = "my notes on this engine, 34 bytes.";

// A head file whose line 5 ends in a carriage return alone, which the
// program writes back as its other line ends, and whose line 31, a slot no
// setting uses, holds a value that a later run still finds there.
std::string SuspectHead() {
  std::string bytes =
      ReadFileBytes(ShippedDataDir() / "Example Head Files" / "2.0L 16V DOHC Alum").value();
  std::size_t at = 0;
  for (int line = 0; line < 30; ++line) at = bytes.find("\r\n", at) + 2;
  EXPECT_EQ(bytes.substr(at, 2), "\r\n");  // line 31 is empty
  bytes.insert(at, "28");
  at = 0;
  for (int line = 0; line < 5; ++line) at = bytes.find("\r\n", at) + 2;
  bytes.erase(at - 1, 1);
  return bytes;
}

class SuspectFileWrites : public MainWindowTest, public ::testing::WithParamInterface<Case> {
 protected:
  SuspectFileWrites() {
    const Road road = GetParam().road;
    original =
        road == Road::EditorSave
            ? SuspectHead()
            : ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / "line-363-doubled.QRV")
                  .value();
    switch (road) {
      case Road::Exit:
        file = folder.path() / "CURENGPR.QRV";
        break;
      case Road::ExternalDrive:
        file = drive.path() / "MYENGINE.QRV";
        break;
      case Road::EditorSave:
        file = folder.path() / "Users Head Files" / "MYHEAD";
        break;
      default:
        file = folder.path() / "Users Total Engine Files" / "MYENGINE.QRV";
    }
    Lay();
  }

  // The folder as the user left it before the first run.
  void Lay() {
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path().filename().string().starts_with(file.filename().string()))
        fs::remove_all(entry.path());
    }
    fs::create_directories(file.parent_path());
    WriteWholeFile(file, original, false);
    if (GetParam().usersCopyThere) {
      fs::path own = file;
      own += ".damaged";
      WriteWholeFile(own, kUsersOwn, false);
    }
  }

  // The opening of the suspect file the road starts from.
  void Open(ProgramState& run) {
    const FileLibraryContext ctx = run.Context().File();
    ShellState& shell = run.shell;
    switch (GetParam().road) {
      case Road::Exit:
        break;  // the start opened it
      case Road::Save:
      case Road::SaveAs:
        // As the library browser opens the file picked in it.
        CallOpenFile(ctx);
        shell.ChosenPath = file.filename().string();
        {
          int mode = kOpenLoad;
          OpenEngineFile(mode, ctx);
        }
        break;
      case Road::ExternalDrive:
        shell.ExternalDriveFlag = 1;
        prompter.files.push_back(file.string());
        CallOpenFile(ctx);
        break;
      case Road::EditorSave: {
        shell.CurrentComponent = kHead;
        shell.ComponentTitle = ComponentKindTitle(kHead);
        shell.LibraryFolder = "Users Head Files";
        shell.ChosenPath = file.filename().string();
        int mode = kOpenLoad;
        OpenEngineFile(mode, ctx);
        break;
      }
    }
  }

  // The write over it, as the window's command makes it.
  void Write(ProgramState& run) {
    const FileLibraryContext ctx = run.Context().File();
    ShellState& shell = run.shell;
    switch (GetParam().road) {
      case Road::Exit:
        LeaveProgram(run.Context());
        return;
      case Road::Save:
        shell.ResultsState = kResultsCurrent;
        shell.ExternalDriveFlag = 0;
        shell.FileDialogFlag = 0;
        shell.SaveMode = kSaveLibraryFile;
        SaveEngineFile(ctx);
        break;
      case Road::SaveAs: {
        shell.ComponentTitle = ComponentKindTitle(kTotalEngine);
        shell.SaveMode = kSaveAsk;
        SaveNameFlow flow(ctx, std::nullopt);
        std::string name = file.filename().string();
        // "Do you want to replace ...": Yes, the default.
        EXPECT_EQ(flow.SaveFromNameDialog(false, name), SaveNameStep::Close);
        break;
      }
      case Road::ExternalDrive:
        shell.ExternalDriveFlag = 1;
        shell.FileDialogFlag = 1;
        shell.SaveMode = kSaveChosenPath;
        prompter.files.push_back(file.string());
        SaveEngineFile(ctx);
        shell.ExternalDriveFlag = 0;
        shell.FileDialogFlag = 0;
        break;
      case Road::EditorSave:
        SaveComponent(ctx, Answer::Yes);
        break;
    }
    // The run ends as the user leaves the program.
    shell.CurrentComponent = kTotalEngine;
    LeaveProgram(run.Context());
  }

  // A whole run of the program, with a state of its own over the same
  // folders: the start, the opening, the write; `beforeWrite` just before
  // the write.
  void Run(const std::function<void(ProgramState&)>& beforeWrite = [](ProgramState&) {}) {
    ProgramState run;
    ActivateMain(run.Context(), true);
    Open(run);
    beforeWrite(run);
    Write(run);
  }

  // Every file of the suspect file's folder but the suspect file itself
  // and the program's own settings, which the exit writes.
  std::map<std::string, std::string> OtherFiles() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (entry.path() == file || name == kConfigFileName || !entry.is_regular_file()) continue;
      files[name] = ReadFileBytes(entry.path()).value_or("(unreadable)");
    }
    return files;
  }

  // The files of a name of their own, not the program's staging names,
  // that hold the user's bytes.
  std::vector<std::string> Holders() const {
    std::vector<std::string> holders;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && !IsStagingName(name) &&
          ReadFileBytes(entry.path()) == original)
        holders.push_back(name);
    }
    return holders;
  }

  int TimesTold(const std::string& name) const {
    int told = 0;
    for (const Message& message : prompter.shown) {
      if (message.text.find(name) != std::string::npos &&
          message.text.find(file.parent_path().string()) != std::string::npos)
        ++told;
    }
    return told;
  }

  TempFolder drive;  // the external drive's folder
  fs::path file;
  std::string original;
};

// Over three runs: in the later ones the file holds the program's own
// rewrite, written again as it is, or changed by the user first.
TEST_P(SuspectFileWrites, TheUsersBytesAreInOneFileNamedOnce) {
  for (bool changedLater : {false, true}) {
    SCOPED_TRACE(changedLater ? "changed in the later runs" : "as it opened");
    Lay();
    prompter.shown.clear();
    std::string holder;
    for (int runNumber = 1; runNumber <= 3; ++runNumber) {
      SCOPED_TRACE("run " + std::to_string(runNumber));
      const auto before = OtherFiles();
      const std::size_t shownBefore = prompter.shown.size();
      Run([&](ProgramState& run) {
        if (changedLater && runNumber > 1)
          run.engine.ComponentComments[run.shell.CurrentComponent] +=
              "run " + std::to_string(runNumber);
      });
      bool noticed = false;
      for (std::size_t i = shownBefore; i < prompter.shown.size(); ++i)
        noticed = noticed || prompter.shown[i].title.starts_with(" Check the ");
      EXPECT_TRUE(noticed) << Shown();
      for (const auto& [name, bytes] : before)
        EXPECT_EQ(ReadFileBytes(file.parent_path() / name), bytes) << name << " changed";
      // Its bytes were kept: a later run makes no file more.
      if (runNumber > 1) {
        EXPECT_EQ(OtherFiles().size(), before.size()) << Shown();
      }
      const auto holders = Holders();
      ASSERT_EQ(holders.size(), 1u) << Shown();
      if (runNumber == 1) {
        holder = holders[0];
        EXPECT_EQ(holder, file.filename().string() +
                              (GetParam().usersCopyThere ? ".damaged (2)" : ".damaged"));
      }
      EXPECT_EQ(holders[0], holder);
      EXPECT_EQ(TimesTold(holder), 1) << Shown();
    }
    EXPECT_NE(ReadFileBytes(file), original);
  }
}

TEST_P(SuspectFileWrites, KilledAtEveryStepTheBytesKeepANameOfTheirOwn) {
  bool killed = true;
  int kills = 0;
  for (int steps = 0; killed && steps < 400; ++steps) {
    SCOPED_TRACE("killed before step " + std::to_string(steps));
    Lay();
    const auto before = OtherFiles();
    const WorkEnd end =
        RunInOwnProcess([&] { Run([&](ProgramState&) { KillBeforeStep(steps); }); });
    ASSERT_NE(end, WorkEnd::Other);
    killed = end == WorkEnd::Killed;
    kills += killed ? 1 : 0;
    EXPECT_FALSE(Holders().empty()) << "nothing of a name of its own holds the user's bytes";
    for (const auto& [name, bytes] : before)
      EXPECT_EQ(ReadFileBytes(file.parent_path() / name), bytes) << name << " changed";

    // The next run, whole: the bytes end in one file, the one the user is told.
    prompter.shown.clear();
    Run();
    const auto holders = Holders();
    ASSERT_EQ(holders.size(), 1u) << Shown();
    EXPECT_NE(holders[0], file.filename().string());
    for (const auto& [name, bytes] : before)
      EXPECT_EQ(ReadFileBytes(file.parent_path() / name), bytes) << name << " changed";
  }
  EXPECT_FALSE(killed) << "the write never ran to its end";
  EXPECT_GT(kills, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SuspectFileWrites,
    ::testing::Values(Case{"Exit", Road::Exit, false}, Case{"ExitOverOwnCopy", Road::Exit, true},
                      Case{"Save", Road::Save, false}, Case{"SaveOverOwnCopy", Road::Save, true},
                      Case{"SaveAs", Road::SaveAs, false},
                      Case{"SaveAsOverOwnCopy", Road::SaveAs, true},
                      Case{"ExternalDrive", Road::ExternalDrive, false},
                      Case{"ExternalDriveOverOwnCopy", Road::ExternalDrive, true},
                      Case{"EditorSave", Road::EditorSave, false},
                      Case{"EditorSaveOverOwnCopy", Road::EditorSave, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::testing
