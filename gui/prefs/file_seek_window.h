#pragma once
// "File Seek": finds a wanted file below a chosen folder (the home folder
// or a mount point, the program's old drives) and hands the full path of
// the copy the user takes back in the sought file it was given (the shell
// state's SoughtFile). Modal; the walk lets the
// window's events run after every folder, so Cancel/Halt can stop it.
#include <QDialog>
#include <string>
#include <vector>

#include "prefs/file_seek.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vm {

class FileSeekWindow : public QDialog {
  Q_OBJECT
 public:
  // Looks for the bare name in `sought` among `drives`, and leaves the
  // answer there.
  FileSeekWindow(std::string& sought, std::vector<SeekDrive> drives, QWidget* parent = nullptr);

  // Puts `wantedName` into `sought`, shows the window modally over the
  // system's drives and returns `sought`: the chosen full path, or empty.
  static std::string Seek(std::string& sought, const std::string& wantedName,
                          QWidget* parent = nullptr);
  // The home folder and the mount points of this system.
  static std::vector<SeekDrive> SystemDrives();

  // "Search": walks the chosen folder, then ends as its hits decide.
  void Search();
  // "Cancel/Halt": halts a walk after asking, else gives up.
  void CancelOrHalt();
  // "Use This File" and a double click: the chosen row.
  void UseRow(int row);

 public slots:
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Finish(const std::string& result);
  // The folder count, the hits found so far and the count line.
  void ShowProgress();
  void EndOfSearch();
  void SetWalking(bool walking);

  std::string& sought_;
  std::vector<SeekDrive> drives_;
  FileSeek seek_;
  bool finished_ = false;
  QLabel* label2_;
  QComboBox* drive1_;
  QLabel* countLine_;
  QListWidget* list1_;
  QPushButton* search_;
  QPushButton* cancel_;
  QPushButton* use_;
  QLabel* label5_;
  QGroupBox* frame3D1_;
};

}  // namespace vm
