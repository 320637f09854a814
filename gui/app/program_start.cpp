/*
 * Starts the windows in order, then leaves the rest to SplashClosed, called directly or through
 * the splash's signal.
 */
#include "app/program_start.h"

#include <QApplication>

namespace vm {

ProgramStart::ProgramStart(ProgramState& program) : program_(program) { SetPrompter(&prompter_); }

ProgramStart::~ProgramStart() {
  // The registered prompter is a member, about to be destroyed.
  SetPrompter(nullptr);
  // The splash has no parent to delete it; the pointer is null once it has deleted itself.
  if (splash_) delete splash_.data();
}

bool ProgramStart::Start() {
  splash_ = new SplashScreen;
  splash_->show();
  QApplication::setOverrideCursor(Qt::WaitCursor);

  main_ = std::make_unique<MainWindow>(program_);
  if (!main_->Load()) {
    // On success the main window clears the hourglass when activated; here it is never shown.
    QApplication::restoreOverrideCursor();
    if (splash_) splash_->close();
    return false;
  }
  prompter_.SetParent(main_.get());
  QObject::connect(main_.get(), &MainWindow::programEnding, qApp,
                   [] { QCoreApplication::exit(0); });
  main_->showMaximized();
  if (!splash_ || !splash_->isVisible()) {
    // It gave way to a message while the main window loaded: what its
    // closing does comes now.
    main_->SplashClosed();
    return true;
  }
  QObject::connect(splash_, &SplashScreen::closed, main_.get(), &MainWindow::SplashClosed);
  splash_->raise();
  splash_->activateWindow();
  return true;
}

}  // namespace vm
