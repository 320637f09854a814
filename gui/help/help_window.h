#pragma once
// The help window: one page of a help topic, read from the HELP folder,
// with buttons to page through the topic; or the diagram of how the
// program's files are kept. It closes itself when another window of the
// program becomes active, and on its third button or Esc.
#include <QDialog>
#include <filesystem>

#include "help/help_page.h"

class QLabel;
class QPushButton;

namespace vm {

class HelpDiagramArea;
struct ShellState;

class HelpWindow : public QDialog {
  Q_OBJECT
 public:
  // Shows the page HelpPage of HelpTopic from `shell`, and pages through
  // it there; the pages are read from the program folder `folder`.
  HelpWindow(ShellState& shell, const std::filesystem::path& folder, QWidget* parent = nullptr);

  // Reads and shows the shell's current page.
  void ShowPage();
  // "Next Screen" and "Previous Screen".
  void NextScreen();
  void PreviousScreen();

  const HelpPageView& View() const { return view_; }
  // Where the window stands and how large it is, in twips.
  const HelpFrame& Frame() const { return frame_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  ShellState& shell_;
  const std::filesystem::path folder_;
  QLabel* label_;
  HelpDiagramArea* libraries_;
  HelpDiagramArea* savedTests_;
  QPushButton* next_;
  QPushButton* previous_;
  QPushButton* close_;
  HelpPageView view_;
  HelpFrame frame_;
};

}  // namespace vm
