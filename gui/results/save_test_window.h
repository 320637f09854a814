#pragma once
// The Save Test Data window: saves the results shown as a test in a folder
// of the test library, or deletes, copies and renames saved tests and adds
// folders. It shows its flow's view and hands it every click; it closes
// when another window of the program takes the activation from it, unless
// it opened that window itself.
#include <QWidget>
#include <array>
#include <functional>

#include "results/save_test_flow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vm {

class SaveTestWindow : public QWidget {
  Q_OBJECT
 public:
  SaveTestWindow(const ResultsContext& context, int saveDataMode, QWidget* parent = nullptr);

  // What follows "Save && Graph": the RPM of the cycle graphs is asked and
  // the test joins the common list, on the results the window saved from.
  // A hook the graphs' windows install, as they are built apart from this
  // one. Until it is set the button is shown disabled.
  static std::function<void(const ResultsContext&)>& SaveAndGraphHook();

  // The activation: lists and captions built afresh for the mode.
  void Activated();
  // Its name window closed, having made a folder or renamed a test (`used`)
  // or not: the window shows the library as it now is and keeps what the
  // user typed for the save.
  void NameWindowClosed(bool used);
  // The activation went to another window: the window closes unless it
  // opened that one or its help is on the screen.
  void Deactivated();

  QPushButton* Command1(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  QLineEdit* NameBox() const { return name_; }
  QPlainTextEdit* DescriptionBox() const { return description_; }
  QListWidget* List1() const { return folders_; }
  QListWidget* File1() const { return tests_; }
  const SaveTestFlow& Flow() const { return flow_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowView();
  void Press(int index);
  void OpenNameWindow();
  // Back with the activation from its help or name window.
  void BackAtWindow();

  SaveTestFlow flow_;
  ResultsContext ctx_;
  bool showing_ = false;  // the view is being shown: edits are not the user's
  // Its help or name window was opened and it has not been active since.
  bool awayInOwnWindow_ = false;
  QLineEdit* name_;
  QPlainTextEdit* description_;
  QListWidget* folders_;
  QListWidget* tests_;
  QLabel* nameHeading_;
  QLabel* folderHeading_;
  QLabel* selectedFolder_;
  QGroupBox* tipsFrame_;
  QLabel* tips_;
  std::array<QPushButton*, kSaveTestButtons> buttons_{};
};

// Opens the Save Test Data window afresh for `saveDataMode`
// (kSaveCurrentResults or kMoveDeleteTests); one open in that mode comes to
// the front as it is.
void OpenSaveTestWindow(int saveDataMode, const ResultsContext& context);
// The window while it is open, or nullptr.
SaveTestWindow* SaveTestDataWindow();
void CloseSaveTestWindow();

}  // namespace vm
