#pragma once
// The names and comments window: the file names and comments of the total
// engine and its components, to edit and keep or throw away; in save mode
// the last step of saving the engine under a new name.
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "filelib/names_comments.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vm {

class NamesCommentsWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows and keeps the names and comments of `files`' engine.
  NamesCommentsWindow(const FileLibraryContext& files, bool saveMode, std::string pendingEngineName,
                      std::optional<PendingOpen> pending, QWidget* parent = nullptr);

  // The engine whose names and comments the window shows.
  const EngineData& NamedEngine() const { return logic_.NamedEngine(); }

  QPlainTextEdit* Box(int k) const { return Text1_[static_cast<std::size_t>(k)]; }
  QGroupBox* Frame(int k) const { return Frame3D5_[static_cast<std::size_t>(k)]; }
  // Fills the captions and boxes from the engine's names and comments. A box
  // with edits not yet kept keeps them unless its stored comment changed.
  void ShowComments();
  // The open window becomes the last step of saving the engine.
  void BeginSave(std::string pendingEngineName, std::optional<PendingOpen> pending);
  // The buttons: 0 keep (or continue saving), 1 cancel (or abort), 2 copy
  // the engine's name, 3 copy the engine's comment.
  void ApplyComments(int button);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  NamesAndComments logic_;
  std::array<QGroupBox*, kCommentBoxes> Frame3D5_{};
  std::array<QPlainTextEdit*, kCommentBoxes> Text1_{};
  // The stored comment each box was last filled with.
  std::array<std::string, kCommentBoxes> filled_;
  std::array<QPushButton*, 4> Command1_{};
  QGroupBox* Frame3D1_;
  bool closingByButton_ = false;

  void ShowMode();
};

}  // namespace vm
