#pragma once
// The mixed data graph format window ("Mixed Data Graph Format"): a saved
// graph pattern chosen from the pattern list, or a new one built in nine
// lists (four data types with their multipliers, and the X axis), saved
// under a name through the save graph pattern window. Each activation
// reads the plot type file again; closing writes it. OK also switches the
// graph to mixed data graphs.
#include <QDialog>
#include <array>
#include <functional>

#include "graphs/graph_state.h"
#include "graphs/mixed_format.h"
#include "results/results_context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vm {

class MixedFormatWindow : public QDialog {
  Q_OBJECT
 public:
  explicit MixedFormatWindow(const ResultsContext& context, GraphState& graphs,
                             QWidget* parent = nullptr);

  QComboBox* Combo(int index) const { return combos_.at(static_cast<std::size_t>(index)); }
  QListWidget* Patterns() const { return patterns_; }
  QLabel* Summary() const { return summary_; }
  QRadioButton* MultiplierOption(int index) const {
    return options_.at(static_cast<std::size_t>(index));
  }
  QPushButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  const MixedFormatSession& Session() const { return session_; }

  // Reads the files again and shows them.
  void Activated();

 protected:
  void changeEvent(QEvent* event) override;
  void reject() override;
  void done(int result) override;

 private:
  void ShowPatterns();
  void ApplyEnabling();
  void RunButton(int index);
  void DeletePattern();
  void SavePattern();

  ResultsContext ctx_;
  GraphState& graphs_;
  MixedFormatSession session_;
  QGroupBox* savedFrame_ = nullptr;
  QGroupBox* newFrame_ = nullptr;
  QListWidget* patterns_ = nullptr;
  QLabel* summary_ = nullptr;
  std::array<QLabel*, kFormatLists> panels_{};
  std::array<QComboBox*, kFormatLists> combos_{};
  std::array<QRadioButton*, 2> options_{};
  std::array<QPushButton*, 8> buttons_{};
  bool filling_ = false;
  bool childOpen_ = false;    // the save window is up
  bool awayToChild_ = false;  // the activation went to the help or the save window
  bool closed_ = false;
  bool leaving_ = false;  // another window took the focus
};

// Opens the window above `opener` for the graph kind the graph state names,
// or brings the open one forward; `onClosed` runs once it has closed.
MixedFormatWindow* OpenMixedFormatWindow(const ResultsContext& context, GraphState& graphs,
                                         QWidget* opener, std::function<void()> onClosed);

}  // namespace vm
