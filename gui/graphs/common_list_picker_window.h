#pragma once
// "Commonly Used Files": picks tests of the common list, either to overlay
// on the graph (`overlay`) or to retrieve one as the results shown. After
// an overlay choice `overlaid` runs so the graph window draws it.
#include <QWidget>
#include <functional>

#include "graphs/graph_state.h"
#include "results/results_context.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vm {

class CommonListPickerWindow : public QWidget {
  Q_OBJECT
 public:
  // An overlay choice goes into `graphs`, which outlives the window.
  CommonListPickerWindow(const ResultsContext& context, GraphState& graphs, bool overlay,
                         std::function<void()> overlaid, QWidget* parent = nullptr);

  QListWidget* List() const;
  // Whether it picks the tests overlaid on the graph (else the one test
  // retrieved).
  bool Overlays() const { return overlay_; }
  QPushButton* CurrentOnlyButton() const { return currentOnly_; }
  void Accept();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Fill();

  ResultsContext ctx_;
  GraphState& graphs_;
  bool overlay_;
  std::function<void()> overlaid_;
  QListWidget* list1_;
  QListWidget* list2_;
  QLabel* count_;
  QPushButton* currentOnly_;
};

// Opens the picker, or brings the one open for the same choice to the front:
// the program has one picker at a time.
CommonListPickerWindow* OpenCommonListPicker(const ResultsContext& context, GraphState& graphs,
                                             bool overlay, QWidget* opener,
                                             std::function<void()> overlaid);

}  // namespace vm
