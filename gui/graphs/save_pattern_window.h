#pragma once
// The save graph pattern window ("Save Graph Pattern"): a name of up to 25
// characters and a comment for the pattern the format window's lists hold
// now, added at the end of the graph kind's pattern file on OK/Save.
#include <QDialog>

#include "graphs/mixed_format.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vm {

class SavePatternWindow : public QDialog {
  Q_OBJECT
 public:
  // `session` is the format window's and outlives this window.
  SavePatternWindow(const MixedFormatSession& session, QWidget* parent);

  QLineEdit* NameBox() const { return name_; }
  QPlainTextEdit* CommentBox() const { return comment_; }
  QPushButton* SaveButton() const { return save_; }

  // Saves the pattern and closes; a blank name is refused and the window
  // stays.
  void Save();

 private:
  const MixedFormatSession& session_;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* comment_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace vm
