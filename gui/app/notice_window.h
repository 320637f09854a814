#pragma once
// The notice window: a short text from a notice file shown beside what the
// program is doing. It goes away on OK, or as soon as another window of the
// program becomes active; a message box does not count, so a notice stays
// beside the question it explains. The input check's notes stay until the
// user closes them, in front of the run's windows opened after them.
#include <QWidget>

#include "app/notice_file.h"

class QLabel;
class QPushButton;
class QWindow;

namespace vm {

struct ShellState;

class NoticeWindow : public QWidget {
  Q_OBJECT
 public:
  // Reads the notice of `noticeCode` into `lines` and lays the window out;
  // nullptr when there is nothing to show (no such notice, or its file can
  // not be read, which the user is told). The window deletes itself when it
  // closes; its OK marks the analysis caution read in `shell`. The notice
  // is read from the program folder `folder`.
  static NoticeWindow* Load(int noticeCode, ParagraphBuffer& lines, ShellState& shell,
                            const std::filesystem::path& folder, QWidget* parent = nullptr);

  QLabel* Label1() const { return label_; }
  QPushButton* Command1() const { return ok_; }

  // Another window became active (nullptr: none of this program).
  void OtherWindowActivated(QWidget* window);

 signals:
  // The user closed it: OK, Esc or the title bar's close button.
  void closedByUser();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  NoticeWindow(const Notice& notice, ShellState& shell, QWidget* parent);
  void OnFocusWindowChanged(QWindow* window);

  ShellState& shell_;
  QLabel* label_;
  QPushButton* ok_;
  bool stays_;
};

}  // namespace vm
