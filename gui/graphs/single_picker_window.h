#pragma once
// The single data graph picker ("Single Data Graph"): the data types of the
// graph kind on screen and, on cycle graphs, the X axis. OK or a double
// click stores the pick and closes; Cancel, Esc or another window of the
// program taking the focus close it storing nothing.
#include <QDialog>
#include <array>
#include <functional>

#include "graphs/graph_state.h"
#include "results/results_context.h"

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vm {

class SinglePickerWindow : public QDialog {
  Q_OBJECT
 public:
  explicit SinglePickerWindow(const ResultsContext& context, GraphState& graphs,
                              QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QRadioButton* XAxisOption(int index) const {
    return options_.at(static_cast<std::size_t>(index));
  }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // Fills the list and the X-axis choice from the graph state.
  void Activated();
  // Stores the entry chosen and closes; an entry that cannot be picked
  // keeps the picker open.
  void AcceptSingleDataType();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  ResultsContext ctx_;
  GraphState& graphs_;
  QLabel* tip_ = nullptr;
  QListWidget* list_ = nullptr;
  std::array<QRadioButton*, 3> options_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Opens the picker above `opener`, or brings the open one forward;
// `onClosed` runs once it has closed, while `opener` is still there.
SinglePickerWindow* OpenSinglePicker(const ResultsContext& context, GraphState& graphs,
                                     QWidget* opener, std::function<void()> onClosed);

}  // namespace vm
