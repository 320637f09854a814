#pragma once
// "Choose RPM for Test": the RPM at which a test joining the common list
// has its cycle data graphed. OK (or a double-click) appends the test to
// the common list with the selection mark asked for, then runs `added`
// with the RPM chosen.
#include <QWidget>
#include <functional>

#include "graphs/graph_state.h"
#include "graphs/rpm_pickers.h"
#include "results/results_context.h"

class QListWidget;

namespace vm {

class RpmChooserWindow : public QWidget {
  Q_OBJECT
 public:
  // The choice is added to the common list of the program folder `folder`.
  RpmChooserWindow(RpmChoices choices, bool chosen, const std::filesystem::path& folder,
                   std::function<void(int rpm)> added, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  void Accept();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  RpmChoices choices_;
  bool chosen_;
  std::filesystem::path folder_;
  std::function<void(int rpm)> added_;
  QListWidget* list_;
};

// Opens the chooser beside `opener`.
RpmChooserWindow* OpenRpmChooserWindow(RpmChoices choices, bool chosen,
                                       const std::filesystem::path& folder, QWidget* opener,
                                       std::function<void(int rpm)> added);

// After "Save && Graph": the chooser for the test just saved, which joins
// the common list chosen for graphing; once an RPM is chosen the graph
// window shows the test (opened beside `resultsWindow`, or brought
// forward). Nothing opens when the title names no test of the library.
// The graph is chosen in `graphs`, which outlives the chooser.
void OpenSavedTestRpmChooser(const ResultsContext& context, GraphState& graphs,
                             QWidget* resultsWindow);

}  // namespace vm
