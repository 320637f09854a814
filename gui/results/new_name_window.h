#pragma once
// The name window of the Save Test Data window: the new name of the chosen
// test, or of a new folder of the test library. However it closes, the Save
// Test Data window is activated again and shows the library as it now is,
// with what the user typed there.
#include <QPointer>
#include <QWidget>

#include "results/new_name_flow.h"

class QLineEdit;
class QPushButton;

namespace vm {

class SaveTestWindow;

class NewNameWindow : public QWidget {
  Q_OBJECT
 public:
  NewNameWindow(const TestChoice& choice, ConfigData& config, SaveTestWindow* opener);

  QLineEdit* NameBox() const { return name_; }
  // "OK": closes when the name was used.
  void Accept();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  NewNameFlow flow_;
  QPointer<SaveTestWindow> opener_;
  bool used_ = false;  // the test renamed or the folder made
  QLineEdit* name_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace vm
