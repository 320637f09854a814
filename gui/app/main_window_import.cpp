// The main window's part in copying the previous version's files: the
// "Copying Old Version Files" frame while the copy works, the start-up
// offer and the "Import All Files from Earlier Velmora Pro" command.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>

#include "app/main_window.h"
#include "platform/qt_text.h"
#include "prefs/file_seek_window.h"

namespace vm {

ImportCopyHost MainWindow::CopyProgressHost() {
  ImportCopyHost host;
  host.showProgress = [this](const std::string& text) {
    if (text.empty()) {
      if (frame1_->isVisible()) QApplication::restoreOverrideCursor();
      frame1_->hide();
      return;
    }
    if (!frame1_->isVisible()) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      frame1_->show();
    }
    label4_->setText(ToQ(text));
    frame1_->repaint();
  };
  return host;
}

void MainWindow::ImportAllFromEarlier() {
  ImportAllFromEarlierVersion(
      ctx_.config, ctx_.folder,
      [this](const std::string& wanted) {
        return FileSeekWindow::Seek(ctx_.shell.SoughtFile, wanted, this);
      },
      CopyProgressHost());
}

}  // namespace vm
