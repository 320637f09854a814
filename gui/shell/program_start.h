#pragma once
// The program's start: the splash window on top, the hourglass, and the
// main window loading and showing behind it.
#include <QPointer>
#include <memory>

#include "platform/qt_prompter.h"
#include "shell/MDIForm1.h"
#include "shell/SplashForm.h"

namespace vm {

class ProgramStart {
 public:
  explicit ProgramStart(const MainContext& context = ProgramMainContext());
  ~ProgramStart();
  ProgramStart(const ProgramStart&) = delete;
  ProgramStart& operator=(const ProgramStart&) = delete;

  // Shows the splash window and the main window. False when the program
  // can not start (the user has been told why).
  bool Start();

  MDIForm1* MainWindow() const { return main_.get(); }
  SplashForm* Splash() const { return splash_.data(); }

 private:
  MainContext ctx_;
  QtPrompter prompter_;
  std::unique_ptr<MDIForm1> main_;
  QPointer<SplashForm> splash_;
};

}  // namespace vm
