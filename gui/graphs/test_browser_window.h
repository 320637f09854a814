#pragma once
// The saved test browser: the folders and tests of the test library with a
// preview of the test chosen. It edits the common list (adding tests at an
// RPM, choosing those graphed, removing entries, deleting saved tests), or
// retrieves a saved test or chain test as the results shown.
#include <QWidget>

#include "graphs/test_browser.h"
#include "results/results_context.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vm {

class TestBrowserWindow : public QWidget {
  Q_OBJECT
 public:
  TestBrowserWindow(const ResultsContext& context, int mode, QWidget* parent = nullptr);

  // The job it was opened for (kBrowseEditCommonList and the others).
  int Mode() const { return mode_; }
  QListWidget* Folders() const { return list3_; }
  QListWidget* Tests() const { return file1_; }
  QListWidget* CommonList() const { return list1_; }
  QListWidget* ChosenList() const { return list2_; }
  QLabel* Preview() const { return label3_; }
  QLabel* Heading() const { return label8_; }
  QPushButton* Button(int index) const { return buttons_[index]; }
  // The button of index `index` as the design numbers them.
  void Press(int index);
  // Rebuilds both lists, as on every return from a window it opened.
  void Rebuild();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowTestsInFolder();
  void PreviewTest(bool thenFirstButton);
  void EnableTestButtons();
  void ListChosenTests();
  void CommonListClicked();
  void AddTest(bool chosen);
  void DeleteTest();
  void DropVanishedEntries();

  ResultsContext ctx_;
  int mode_;
  BrowsedTest chosen_;
  std::vector<bool> lastSelection_;
  QGroupBox* right_;
  QListWidget* list3_;
  QListWidget* file1_;
  QListWidget* list1_;
  QListWidget* list2_;
  QLabel* listCaption_;
  QLabel* label2_;
  QLabel* label3_;
  QLabel* label8_;
  QPushButton* buttons_[8];
};

// Opens the browser for the job `mode`, or brings the one open for that job
// to the front: the program has one browser at a time.
TestBrowserWindow* OpenTestBrowserWindow(const ResultsContext& context, int mode, QWidget* opener);

}  // namespace vm
