#pragma once
// A temporary program folder for the file windows' tests: the work folders,
// the shipped choice lists and example libraries, a fresh engine and shell
// state, a scripted prompter and the file windows installed as hooks.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/program_state.h"
#include "filelib/engine_file.h"
#include "filelib/file_dialogs.h"
#include "filelib/file_library_hooks.h"
#include "filelib/names_comments_window.h"
#include "platform/program_folder.h"
#include "platform/scripted_prompter.h"
#include "saving/program_folder_seed.h"
#include "support/test_paths.h"

namespace vm::testing {

namespace fs = std::filesystem;

class FileWindowFolder {
 public:
  FileWindowFolder() : scoped_(prompter) {
    root = fs::path(dir_.path().toStdString());
    program.folder = root;
    CreateWorkFolders(root);
    const fs::path shipped = VELMORA_DATA_DIR;
    fs::copy(shipped / "COMBO", root / "COMBO", fs::copy_options::recursive);
    program.engine = EngineData{};
    program.shell = ShellState{};
    program.prefs = Preferences{};
    FileHooks() = FileLibraryHooks{};
    InstallFileDialogs(program);
  }
  ~FileWindowFolder() {
    CloseLibraryBrowser();
    CloseSaveFileDialog();
    delete NamesAndCommentsWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Puts `bytes` at `relative` below the program folder.
  void Write(const std::string& relative, const std::string& bytes) const {
    fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(root / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& relative) const { return fs::exists(root / relative); }
  // Copies a shipped example file into a library folder.
  void CopyExample(const std::string& from, const std::string& to) const {
    fs::create_directories((root / to).parent_path());
    fs::copy_file(fs::path(VELMORA_DATA_DIR) / from, root / to,
                  fs::copy_options::overwrite_existing);
  }

  // The component in front in `shell`, as the main window or an editor
  // sets it.
  static void Front(ShellState& shell, int component, const std::string& library) {
    shell.CurrentComponent = component;
    shell.ComponentTitle = ComponentKindTitle(component);
    shell.LibraryFolder = library;
  }

  fs::path root;
  ScriptedPrompter prompter;
  // The program's state the file windows are opened with.
  ProgramState program;

 private:
  QTemporaryDir dir_;
  ScopedPrompter scoped_;
};

}  // namespace vm::testing
