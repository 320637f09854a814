#pragma once
// "Pick RPM for Graph": the RPM of the current results' cycle graph and of
// the "Last" test's, or several RPMs of the current results at once. OK
// stores the choice and hands over to `accepted` (the graph window draws
// with it); Cancel leaves the RPMs as the window found them filled.
#include <QWidget>
#include <functional>

#include "graphs/graph_state.h"
#include "graphs/rpm_pickers.h"
#include "results/results_context.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vm {

class RpmPickerWindow : public QWidget {
  Q_OBJECT
 public:
  // The RPMs picked go into `graphs`, which outlives the window.
  RpmPickerWindow(const ResultsContext& context, GraphState& graphs, std::function<void()> accepted,
                  QWidget* parent = nullptr);

  QListWidget* CurrentList() const { return list1_; }
  QListWidget* MultiList() const { return list3_; }
  QListWidget* LastList() const { return list2_; }
  QRadioButton* YesOption() const { return yes_; }
  QRadioButton* NoOption() const { return no_; }
  void Accept();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Fill();

  ResultsContext ctx_;
  GraphState& graphs_;
  std::function<void()> accepted_;
  PickedRpmLists lists_;
  QLabel* currentTestCaption_;
  QLabel* label2_;
  QLabel* label3_;
  QLabel* label4_;
  QListWidget* list1_;
  QListWidget* list2_;
  QListWidget* list3_;
  QRadioButton* yes_;
  QRadioButton* no_;
};

// Opens the picker beside `opener`; `accepted` runs after its OK.
RpmPickerWindow* OpenRpmPickerWindow(const ResultsContext& context, GraphState& graphs,
                                     QWidget* opener, std::function<void()> accepted);

}  // namespace vm
