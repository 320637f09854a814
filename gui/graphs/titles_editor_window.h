#pragma once
// The titles and legend editor ("Edit Graph Title and Legend"): the list
// of the graph's standard names beside the user's own, the own name of the
// item picked edited below it and stored as the focus leaves the box (the
// arrow keys, Tab and Enter store it and step to the next item), the copy
// and blank commands, and the choice of standard or own titles. Cancel
// brings back the own names the editor found when it last came up. It
// closes when another window of the program takes the focus, keeping the
// edits.
#include <QDialog>
#include <QPushButton>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "graphs/graph_state.h"
#include "results/results_context.h"

class QLabel;
class QLineEdit;
class QListWidget;

namespace vm {

class TitlesEditorWindow : public QDialog {
  Q_OBJECT
 public:
  explicit TitlesEditorWindow(const ResultsContext& context, GraphState& graphs,
                              QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QLineEdit* NameBox() const { return text1_; }
  QLabel* StandardName() const { return label3_; }
  QPushButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  int EditItemIndex() const { return editIndex_; }
  // Tests replace the beep at either end of the list.
  void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

  // Ends any edit, fills the list and takes the own names to restore on
  // Cancel; the list hint the first time in a run.
  void Activated();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void reject() override;

 private:
  void FillList();
  void PickItem(int n);
  void Store();
  void Step(int step);
  void ClearEdit();
  void RunButton(int index);

  ResultsContext ctx_;
  GraphState& graphs_;
  QListWidget* list_ = nullptr;
  QLabel* label3_ = nullptr;
  QLineEdit* text1_ = nullptr;
  std::array<QPushButton*, 8> buttons_{};
  int editIndex_ = -1;
  std::vector<std::string> snapshot_;
  std::function<void()> beep_;
  bool closing_ = false;
  bool helpOpen_ = false;  // the editor stays while its help is up
};

// Opens the editor above `opener`, or brings the open one forward;
// `onClosed` runs once it has closed, while `opener` is still there.
TitlesEditorWindow* OpenTitlesEditor(const ResultsContext& context, GraphState& graphs,
                                     QWidget* opener, std::function<void()> onClosed);

}  // namespace vm
