#pragma once
// The library browser: lists the library of the component being retrieved,
// previews the file under the cursor, opens or deletes it.
#include <QWidget>
#include <string>
#include <vector>

#include "filelib/library_browser_setup.h"
#include "filelib/library_listing.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vm {

struct ProgramState;

class LibraryBrowser : public QWidget {
  Q_OBJECT
 public:
  // What it opens and asks about is `program`'s.
  explicit LibraryBrowser(ProgramState& program, QWidget* parent = nullptr);

  // The program whose library the browser shows.
  const ProgramState& Program() const { return program_; }

  // The activation steps: captions and buttons for the component in front,
  // the filter back to "Show All Files", then the list.
  void SetupLibraryBrowser();
  // True when the browser shows the library the shell now asks for, as
  // SetupLibraryBrowser would set it up.
  bool ShowsLibraryAsked() const;
  // Rebuilds the list from the folder with the filter and order in force.
  void UpdateFileList();
  // A click on a list row: that file is chosen and previewed.
  void ChooseRow(int row);
  // A double click: that file is chosen and opened at once.
  void OpenRow(int row);
  // "Open" and "Advanced" (through the open dialog).
  void OpenChosenFile(bool advanced = false);
  // "Delete".
  void DeleteChosenFile();
  // The examples button: the category picker, then the Examples window.
  void PickStdExample();
  // "Load from Sorvel" for the head, "Load from Lobewise" for the cam.
  void PressFlowBench();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillList();
  // "2 Engines in Library" under the list ("2 Engines" after a delete).
  void ShowCount(bool inLibrary);
  void ShowDigestLines(QLabel* label, const std::vector<std::string>& lines);
  void SetOrder(int byDate);

  ProgramState& program_;
  QComboBox* Combo1_;
  // The filter's phrase whose text change rebuilt the list, until its
  // choice is announced; -1 for none.
  int rebuiltForChoice_ = -1;
  QRadioButton* OptionAlphabetical_;
  QRadioButton* OptionByDate_;
  QListWidget* File1_;
  QLabel* Panel3D3_;
  QLabel* Panel3D2_;
  QLabel* Label1_;
  QLabel* Label3_;
  QPlainTextEdit* Text1_;
  QPushButton* Open_;
  QPushButton* Delete_;
  QPushButton* Advanced_;
  QPushButton* Help_;
  QPushButton* Cancel_;
  QPushButton* Examples_;
  QLabel* ExamplesNote_;
  QPushButton* FlowBench_;
  QLabel* FlowBenchNote_;

  std::string BrowserFolder;
  std::string BrowserTitle;
  std::string BrowserTip;
  // What the last setup showed: the same library asked for again is
  // brought to the front as it is.
  LibraryBrowserSetup shownSetup_;
  // Lasts as long as the window: 0 alphabetical, 1 newest first.
  int ListOrderByDate = 0;
  std::vector<LibraryFile> files_;
};

}  // namespace vm
