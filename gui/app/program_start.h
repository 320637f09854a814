#pragma once
// The program's start: the splash window on top, the hourglass, and the
// main window loading and showing behind it.
#include <QPointer>
#include <memory>

#include "app/main_window.h"
#include "app/splash_screen.h"
#include "platform/qt_prompter.h"
#include "saving/program_folder_lock.h"

namespace vm {

class ProgramStart {
 public:
  explicit ProgramStart(ProgramState& program);
  ~ProgramStart();
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  // Shows the splash window and the main window. False when the program
  // can not start (the user has been told why).
  bool Start();

  MainWindow* Main() const { return main_.get(); }
  // The program's state the windows are opened with.
  ProgramState& Program() const { return program_; }
  SplashScreen* Splash() const { return splash_.data(); }
  // Held from the program folder's preparation until the program ends.
  ProgramFolderLock& FolderLock() { return folderLock_; }

 private:
  ProgramState& program_;
  ProgramFolderLock folderLock_;
  QtPrompter prompter_;
  std::unique_ptr<MainWindow> main_;
  QPointer<SplashScreen> splash_;
};

}  // namespace vm
