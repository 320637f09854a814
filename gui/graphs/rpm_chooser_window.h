#pragma once
// "Choose RPM for Test": the RPM at which a test joining the common list
// has its cycle data graphed. OK (or a double-click) appends the test to
// the common list with the selection mark asked for, then runs `added`.
#include <QWidget>
#include <functional>

#include "graphs/rpm_pickers.h"
#include "results/results_context.h"

class QListWidget;

namespace vm {

class RpmChooserWindow : public QWidget {
  Q_OBJECT
 public:
  RpmChooserWindow(RpmChoices choices, bool chosen, std::function<void()> added,
                   QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  void Accept();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  RpmChoices choices_;
  bool chosen_;
  std::function<void()> added_;
  QListWidget* list_;
};

// Opens the chooser beside `opener`.
RpmChooserWindow* OpenRpmChooserWindow(RpmChoices choices, bool chosen, QWidget* opener,
                                       std::function<void()> added);

// After "Save && Graph": the chooser for the test just saved, which joins
// the common list chosen for graphing. Nothing opens when the title names
// no test of the library.
void OpenSavedTestRpmChooser(const ResultsContext& context);

}  // namespace vm
