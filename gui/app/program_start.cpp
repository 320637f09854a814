#include "app/program_start.h"

#include <QApplication>

namespace vm {

ProgramStart::ProgramStart(const MainContext& context) : ctx_(context) { SetPrompter(&prompter_); }

ProgramStart::~ProgramStart() {
  SetPrompter(nullptr);
  if (splash_) delete splash_.data();
}

bool ProgramStart::Start() {
  splash_ = new SplashScreen;
  splash_->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);

  main_ = std::make_unique<MainWindow>(ctx_);
  // A message while loading belongs above the splash window, which stays on top.
  prompter_.SetParent(splash_);
  if (!main_->Load()) {
    QApplication::restoreOverrideCursor();
    splash_->close();
    return false;
  }
  prompter_.SetParent(main_.get());
  QObject::connect(splash_, &SplashScreen::closed, main_.get(), &MainWindow::SplashClosed);
  QObject::connect(main_.get(), &MainWindow::programEnding, qApp,
                   [] { QCoreApplication::exit(0); });
  main_->showMaximized();
  splash_->raise();
  splash_->activateWindow();
  return true;
}

}  // namespace vm
