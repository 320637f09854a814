// Every road by which the program writes over a file that opened with signs
// of damage, through the functions the windows call: the exit, Save, Save As
// under the same name, Save to External Drive, and a component saved from
// its editor. Each with nothing beside the file, with the program's own
// copy of an earlier damage there, with a file of the user's under the name
// a copy takes first, or with an older damaged file of the same kind under
// it; damaged a second time between runs or not; edited in each run or
// written back as it opened. Over three runs of the program, each a new
// program state: no file of the user's changes, every damaged state the
// file held is in exactly one file after every run, the user is told that
// file's name once, and no copy holds bytes the program wrote (where the
// record can not be written: bytes it wrote in the same run). Killed at
// every step of the write, the bytes are in a file of a name of their own
// at every instant, and their copy is named by the next run at the latest,
// or by the first run after it that sees the drive again.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/main_commands.h"
#include "app/main_exit.h"
#include "editors/editor_commands.h"
#include "filelib/engine_file.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "filelib/save_name_flow.h"
#include "main_window_fixture.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/program_folder_key.h"
#include "saving/save_file.h"
#include "saving/written_record.h"
#include "settings/config_file.h"
#include "support/killed_process.h"
#include "support/killed_steps.h"
#include "support/test_paths.h"

namespace vm::testing {
namespace {
namespace fs = std::filesystem;

enum class Road { Exit, Save, SaveAs, ExternalDrive, EditorSave };

// What stands under the name a copy takes first before the first run.
enum class Beside {
  Nothing,
  OwnCopy,       // the program's copy of an earlier damage, named then
  UsersFile,     // a file of the user's own
  OlderDamaged,  // an older damaged file of the same kind, the user's
};

// Where the program records what it wrote.
enum class Record {
  Kept,        // velmora.written in the program folder
  Unwritable,  // a folder holds that name: the record can not be written
};

struct Case {
  const char* name;
  Road road;
  Beside beside;
  Record record = Record::Kept;
  // The drive is away at the start after a killed run, and back after it.
  bool awayAtNextStart = false;
};

// The start of the message that says the record can not be written.
const std::string kNotRecorded = "Velmora Pro can not record which bytes it writes over the file ";

// The user's own file under the name a copy takes first.
const std::string kUsersOwn = "my notes on this engine, 34 bytes.";

std::string Fixture(const char* name) {
  return ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" / name).value();
}

// `bytes` with line `line` (1-based) written twice.
std::string LineWrittenTwice(const std::string& bytes, int line) {
  std::size_t at = 0;
  for (int n = 1; n < line; ++n) at = bytes.find("\r\n", at) + 2;
  const std::size_t end = bytes.find("\r\n", at) + 2;
  return bytes.substr(0, end) + bytes.substr(at, end - at) + bytes.substr(end);
}

std::string ShippedHead() {
  return ReadFileBytes(ShippedDataDir() / "Example Head Files" / "2.0L 16V DOHC Alum").value();
}

// A head file whose line 5 ends in a carriage return alone, which the
// program writes back as its other line ends, and whose line 31, a slot no
// setting uses, holds a value that a later run still finds there.
std::string SuspectHead() {
  std::string bytes = ShippedHead();
  std::size_t at = 0;
  for (int line = 0; line < 30; ++line) at = bytes.find("\r\n", at) + 2;
  EXPECT_EQ(bytes.substr(at, 2), "\r\n");  // line 31 is empty
  bytes.insert(at, "28");
  at = 0;
  for (int line = 0; line < 5; ++line) at = bytes.find("\r\n", at) + 2;
  bytes.erase(at - 1, 1);
  return bytes;
}

// A prompter that also keeps the texts it shows where the test sees them
// after the process showing them was killed: in memory shared with it.
class SharedTextsPrompter final : public Prompter {
 public:
  explicit SharedTextsPrompter(Prompter& inner) : inner_(inner) {
    void* memory =
        ::mmap(nullptr, kSize, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    shared_ = memory == MAP_FAILED ? nullptr : static_cast<char*>(memory);
  }
  ~SharedTextsPrompter() override {
    if (shared_) ::munmap(shared_, kSize);
  }
  SharedTextsPrompter(const SharedTextsPrompter&) = delete;
  SharedTextsPrompter& operator=(const SharedTextsPrompter&) = delete;

  std::string Texts() const { return shared_ ? std::string(shared_) : std::string(); }
  void Clear() {
    if (shared_) shared_[0] = '\0';
  }

  Answer Show(const Message& message) override {
    if (shared_) {
      const std::size_t used = std::strlen(shared_);
      const std::string add = message.text + "\n";
      if (used + add.size() < kSize) std::memcpy(shared_ + used, add.c_str(), add.size() + 1);
    }
    return inner_.Show(message);
  }
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override {
    return inner_.InputBox(prompt, title, defaultText);
  }
  std::optional<std::string> AskOpenFile(const FileRequest& request) override {
    return inner_.AskOpenFile(request);
  }
  std::optional<std::string> AskSaveFile(const FileRequest& request) override {
    return inner_.AskSaveFile(request);
  }

 private:
  static constexpr std::size_t kSize = 1 << 16;
  Prompter& inner_;
  char* shared_ = nullptr;
};

class SuspectFileWrites : public MainWindowTest, public ::testing::WithParamInterface<Case> {
 protected:
  SuspectFileWrites() {
    switch (GetParam().road) {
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
    const bool head = GetParam().road == Road::EditorSave;
    // The damage the file holds at the first run: its second line written
    // twice, which moves every later value one line on.
    original = LineWrittenTwice(head ? ShippedHead() : folder.Read("CURENGPR.QRV"), 2);
    older = head ? SuspectHead() : Fixture("line-363-doubled.QRV");
  }

  // The folder as the user left it before the first run. Where the
  // program's own copy of an earlier damage stands beside the file, a run
  // made it from `older` and named it; the file was damaged again since.
  void Lay() {
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path().filename().string().starts_with(file.filename().string()))
        fs::remove_all(entry.path());
    }
    // The program's own files as they were before any run.
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      if (entry.path().filename().string().starts_with("CURENGPR.QRV."))
        fs::remove_all(entry.path());
    }
    fs::copy_file(ShippedDataDir() / "CURENGPR.QRV", folder.path() / "CURENGPR.QRV",
                  fs::copy_options::overwrite_existing);
    fs::remove_all(folder.path() / kWrittenRecordName);
    if (GetParam().record == Record::Unwritable)
      fs::create_directories(folder.path() / kWrittenRecordName / "a file of the user's");
    fs::create_directories(file.parent_path());
    fs::path under = file;
    under += ".damaged";
    switch (GetParam().beside) {
      case Beside::Nothing:
        break;
      case Beside::OwnCopy:
        WriteWholeFile(file, older, false);
        Run();
        ASSERT_EQ(ReadFileBytes(under), older) << Shown();
        break;
      case Beside::UsersFile:
        WriteWholeFile(under, kUsersOwn, false);
        break;
      case Beside::OlderDamaged:
        WriteWholeFile(under, older, false);
        break;
    }
    WriteWholeFile(file, original, false);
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

  // The write over it, as the window's command makes it; the exit's ends
  // the run.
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
  }

  // A whole run of the program, with a state of its own over the same
  // folders: the start, then `writes` times the opening and the write
  // (the exit's once), `beforeWrite` just before each write, and the exit.
  void Run(
      const std::function<void(ProgramState&)>& beforeWrite = [](ProgramState&) {},
      int writes = 1) {
    ProgramState run;
    run.programFolder = folder.path();
    ActivateMain(run.Context(), true);
    if (GetParam().road == Road::Exit) writes = 1;
    for (int n = 0; n < writes; ++n) {
      Open(run);
      beforeWrite(run);
      Write(run);
    }
    if (GetParam().road == Road::Exit) return;
    // The run ends as the user leaves the program.
    run.shell.CurrentComponent = kTotalEngine;
    LeaveProgram(run.Context());
  }

  // The user's change in run `runNumber`: a word added to the comment.
  static void Edit(ProgramState& run, int runNumber) {
    run.engine.ComponentComments[run.shell.CurrentComponent] += "run " + std::to_string(runNumber);
  }

  // The folders a run may write in: the file's and the program folder.
  std::vector<fs::path> Folders() const {
    std::vector<fs::path> folders = {file.parent_path()};
    if (file.parent_path() != folder.path()) folders.push_back(folder.path());
    return folders;
  }

  // Every file of those folders but those the program keeps for itself: the
  // suspect file, the current engine, the settings and the program folder's
  // own records.
  std::map<fs::path, std::string> OtherFiles() const {
    static const std::set<std::string> kOwn = {"CURENGPR.QRV", kConfigFileName, kWrittenRecordName,
                                               kProgramFolderKeyName};
    std::map<fs::path, std::string> files;
    for (const fs::path& where : Folders()) {
      for (const auto& entry : fs::directory_iterator(where)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() == file || kOwn.contains(name) || !entry.is_regular_file()) continue;
        files[entry.path()] = ReadFileBytes(entry.path()).value_or("(unreadable)");
      }
    }
    return files;
  }

  // The files of a name of their own, not the program's staging names,
  // that hold `bytes`.
  std::vector<std::string> Holders(const std::string& bytes) const {
    std::vector<std::string> holders;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && !IsStagingName(name) && ReadFileBytes(entry.path()) == bytes)
        holders.push_back(name);
    }
    return holders;
  }
  std::vector<std::string> Holders() const { return Holders(original); }

  // How often `texts` name the copy `name` in the file's folder.
  int TimesTold(const std::string& name, const std::vector<std::string>& texts) const {
    int told = 0;
    for (const std::string& text : texts) {
      if (text.find("\r\r     " + name + "\r\r") != std::string::npos &&
          text.find(file.parent_path().string()) != std::string::npos)
        ++told;
    }
    return told;
  }
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    for (const Message& message : prompter.shown) texts.push_back(message.text);
    return texts;
  }

  TempFolder drive;  // the external drive's folder
  fs::path file;
  std::string original;  // the damage the file holds at the first run
  std::string older;     // an earlier damaged file of the same kind
};

// Three runs, the file damaged a second time before the second or not, and
// edited in each run or written back as it opened. Where the record can
// not be written, each run but the exit's opens and writes the file twice:
// it still never keeps a copy of bytes it wrote itself, and says once that
// it can not record them; a later run can not know them, and keeps them.
TEST_P(SuspectFileWrites, EveryDamagedStateIsInOneFileNamedOnce) {
  const bool unrecorded = GetParam().record == Record::Unwritable;
  for (bool damagedAgain : {false, true}) {
    for (bool edited : {false, true}) {
      SCOPED_TRACE(std::string(damagedAgain ? "damaged again" : "damaged once") +
                   (edited ? ", edited" : ", written as it opened"));
      prompter.shown.clear();
      Lay();
      std::vector<std::string> states = {original};
      if (GetParam().beside == Beside::OwnCopy) states.push_back(older);
      std::set<std::string> programsBytes;
      for (int runNumber = 1; runNumber <= 3; ++runNumber) {
        SCOPED_TRACE("run " + std::to_string(runNumber));
        if (damagedAgain && runNumber == 2) {
          // A state the program left in the file (a write that changed
          // nothing) is lost to this damage, not to the program.
          const std::string present = ReadFileBytes(file).value();
          std::erase(states, present);
          const std::string again = LineWrittenTwice(present, 2);
          ASSERT_EQ(std::count(states.begin(), states.end(), again), 0);
          WriteWholeFile(file, again, false);
          states.push_back(again);
        }
        const auto before = OtherFiles();
        const std::size_t shownBefore = prompter.shown.size();
        if (unrecorded) programsBytes.clear();
        bool written = false;
        Run(
            [&](ProgramState& run) {
              // Opened again after the run's first write: the run's own.
              if (written) programsBytes.insert(ReadFileBytes(file).value());
              written = true;
              if (edited) Edit(run, runNumber);
            },
            unrecorded ? 2 : 1);
        int notRecorded = 0;
        for (std::size_t i = shownBefore; i < prompter.shown.size(); ++i) {
          const std::string& text = prompter.shown[i].text;
          if (!text.starts_with(kNotRecorded)) continue;
          ++notRecorded;
          EXPECT_NE(text.find("(a folder holds its name)"), std::string::npos) << text;
        }
        EXPECT_LE(notRecorded, unrecorded ? 1 : 0) << Shown();
        if (unrecorded && edited && runNumber == 1) {
          EXPECT_EQ(notRecorded, 1) << Shown();
        }
        if (runNumber == 1 || (damagedAgain && runNumber == 2)) {
          bool noticed = false;
          for (std::size_t i = shownBefore; i < prompter.shown.size(); ++i)
            noticed = noticed || prompter.shown[i].title.starts_with(" Check the ");
          EXPECT_TRUE(noticed) << Shown();
        }
        for (const auto& [path, bytes] : before)
          EXPECT_EQ(ReadFileBytes(path), bytes) << path << " changed";
        for (const std::string& state : states) {
          const auto holders = Holders(state);
          ASSERT_EQ(holders.size(), 1u) << "a damaged state is not in one file\n" << Shown();
          if (holders[0] != file.filename().string()) {
            EXPECT_EQ(TimesTold(holders[0], ShownTexts()), 1) << holders[0] << "\n" << Shown();
          }
        }
        // Kept under the first free name, unless the write left the file
        // as it was.
        if (runNumber == 1 && Holders()[0] != file.filename().string()) {
          const std::string first = file.filename().string() + ".damaged";
          EXPECT_EQ(Holders()[0], GetParam().beside == Beside::Nothing ? first : first + " (2)");
        }
        for (const fs::path& written : {file, folder.path() / "CURENGPR.QRV"}) {
          const std::string bytes = ReadFileBytes(written).value();
          if (std::count(states.begin(), states.end(), bytes) == 0) programsBytes.insert(bytes);
        }
        for (const auto& [path, bytes] : OtherFiles())
          EXPECT_FALSE(programsBytes.contains(bytes)) << path << " holds bytes the program wrote";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SuspectFileWrites,
    ::testing::Values(Case{"Exit", Road::Exit, Beside::Nothing},
                      Case{"ExitBesideOwnCopy", Road::Exit, Beside::OwnCopy},
                      Case{"ExitBesideUsersFile", Road::Exit, Beside::UsersFile},
                      Case{"ExitBesideOlderDamaged", Road::Exit, Beside::OlderDamaged},
                      Case{"Save", Road::Save, Beside::Nothing},
                      Case{"SaveBesideOwnCopy", Road::Save, Beside::OwnCopy},
                      Case{"SaveBesideUsersFile", Road::Save, Beside::UsersFile},
                      Case{"SaveBesideOlderDamaged", Road::Save, Beside::OlderDamaged},
                      Case{"SaveAs", Road::SaveAs, Beside::Nothing},
                      Case{"SaveAsBesideOwnCopy", Road::SaveAs, Beside::OwnCopy},
                      Case{"SaveAsBesideUsersFile", Road::SaveAs, Beside::UsersFile},
                      Case{"SaveAsBesideOlderDamaged", Road::SaveAs, Beside::OlderDamaged},
                      Case{"ExternalDrive", Road::ExternalDrive, Beside::Nothing},
                      Case{"ExternalDriveBesideOwnCopy", Road::ExternalDrive, Beside::OwnCopy},
                      Case{"ExternalDriveBesideUsersFile", Road::ExternalDrive, Beside::UsersFile},
                      Case{"ExternalDriveBesideOlderDamaged", Road::ExternalDrive,
                           Beside::OlderDamaged},
                      Case{"EditorSave", Road::EditorSave, Beside::Nothing},
                      Case{"EditorSaveBesideOwnCopy", Road::EditorSave, Beside::OwnCopy},
                      Case{"EditorSaveBesideUsersFile", Road::EditorSave, Beside::UsersFile},
                      Case{"EditorSaveBesideOlderDamaged", Road::EditorSave, Beside::OlderDamaged},
                      Case{"ExitRecordUnwritable", Road::Exit, Beside::Nothing, Record::Unwritable},
                      Case{"SaveRecordUnwritable", Road::Save, Beside::Nothing, Record::Unwritable},
                      Case{"ExternalDriveRecordUnwritable", Road::ExternalDrive, Beside::Nothing,
                           Record::Unwritable},
                      Case{"EditorSaveRecordUnwritable", Road::EditorSave, Beside::Nothing,
                           Record::Unwritable}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Killed at every step of an edited run's write, from its start on.
class SuspectFileWritesKilled : public SuspectFileWrites {};

TEST_P(SuspectFileWritesKilled, TheBytesKeepANameOfTheirOwnAndTheCopyIsNamed) {
  SharedTextsPrompter killedRunShown(prompter);
  bool killed = true;
  int kills = 0;
  for (int steps = 0; killed && steps < 400; ++steps) {
    SCOPED_TRACE("killed before step " + std::to_string(steps));
    Lay();
    const auto before = OtherFiles();
    killedRunShown.Clear();
    const WorkEnd end = RunInOwnProcess([&] {
      ScopedPrompter scoped(killedRunShown);
      Run([&](ProgramState& run) {
        Edit(run, 1);
        // What the killed run told counts: a kill between two changes
        // may come before or after a message.
        KillBeforeStep(steps, Steps::EveryCall);
      });
    });
    ASSERT_NE(end, WorkEnd::Other);
    killed = end == WorkEnd::Killed;
    kills += killed ? 1 : 0;
    EXPECT_FALSE(Holders().empty()) << "nothing of a name of its own holds the user's bytes";
    for (const auto& [path, bytes] : before)
      EXPECT_EQ(ReadFileBytes(path), bytes) << path << " changed";

    prompter.shown.clear();
    if (GetParam().awayAtNextStart) {
      // A start and an exit without the drive, which is then back.
      fs::path away = drive.path();
      away += " away";
      fs::rename(drive.path(), away);
      {
        ProgramState run;
        run.programFolder = folder.path();
        ActivateMain(run.Context(), true);
        LeaveProgram(run.Context());
      }
      fs::rename(away, drive.path());
    }
    // The next run, whole: the bytes end in one file, the one the user is
    // told of, in the killed run or in this one, and once in this one.
    Run([](ProgramState& run) { Edit(run, 2); });
    const auto holders = Holders();
    ASSERT_EQ(holders.size(), 1u) << Shown();
    EXPECT_NE(holders[0], file.filename().string());
    const int toldNow = TimesTold(holders[0], ShownTexts());
    EXPECT_LE(toldNow, 1) << Shown();
    EXPECT_GE(toldNow + TimesTold(holders[0], {killedRunShown.Texts()}), 1)
        << killedRunShown.Texts() << Shown();
    for (const auto& [path, bytes] : before)
      EXPECT_EQ(ReadFileBytes(path), bytes) << path << " changed";
  }
  EXPECT_FALSE(killed) << "the write never ran to its end";
  EXPECT_GT(kills, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, SuspectFileWritesKilled,
    ::testing::Values(Case{"Exit", Road::Exit, Beside::Nothing},
                      Case{"ExitBesideUsersFile", Road::Exit, Beside::UsersFile},
                      Case{"Save", Road::Save, Beside::Nothing},
                      Case{"SaveBesideUsersFile", Road::Save, Beside::UsersFile},
                      Case{"SaveAs", Road::SaveAs, Beside::Nothing},
                      Case{"SaveAsBesideUsersFile", Road::SaveAs, Beside::UsersFile},
                      Case{"ExternalDrive", Road::ExternalDrive, Beside::Nothing},
                      Case{"ExternalDriveBesideUsersFile", Road::ExternalDrive, Beside::UsersFile},
                      Case{"EditorSave", Road::EditorSave, Beside::Nothing},
                      Case{"EditorSaveBesideUsersFile", Road::EditorSave, Beside::UsersFile},
                      Case{"ExternalDriveAwayThenBack", Road::ExternalDrive, Beside::Nothing,
                           Record::Kept, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::testing
