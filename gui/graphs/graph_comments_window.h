#pragma once
// The printed graph comments window ("Printed Graph Comments"): a row of
// data-set buttons (one per test of the graph, scrolling when they do not
// fit), the chosen set's title, test and engine comments, the one graph
// comment, which of the three kinds print, and standard or own titles.
// Every edit is stored as it is typed; the print choices are stored however
// the window closes. It closes with OK or when another window of the
// program takes the focus.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "graphs/graph_state.h"
#include "results/results_context.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace vm {

class GraphCommentsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit GraphCommentsWindow(const ResultsContext& context, GraphState& graphs,
                               QWidget* parent = nullptr);

  QGroupBox* SetsFrame() const { return frame_; }
  const std::vector<QRadioButton*>& SetButtons() const { return setButtons_; }
  QPlainTextEdit* CommentBox(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
  QCheckBox* Check(int index) const { return checks_.at(static_cast<std::size_t>(index)); }
  QRadioButton* TitleChoice(int index) const {
    return titleChoices_.at(static_cast<std::size_t>(index));
  }
  QLineEdit* OwnTitle() const { return text2_; }
  QLabel* StandardTitle() const { return label2_; }
  QPushButton* Button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
  int CurrentDataSet() const { return current_; }

  // Fills the boxes for the chosen data set and greys the kinds that are
  // not printed.
  void ShowDataSetComments();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ChooseTitles(int own);
  void SaveCommentChoices();
  void SeeTitles();

  ResultsContext ctx_;
  GraphState& graphs_;
  QGroupBox* frame_ = nullptr;
  QScrollArea* setsArea_ = nullptr;
  QButtonGroup* setGroup_ = nullptr;
  std::vector<QRadioButton*> setButtons_;
  std::array<QLabel*, 3> labels_{};
  std::array<QPlainTextEdit*, 3> boxes_{};
  std::array<QCheckBox*, 3> checks_{};
  std::array<QRadioButton*, 2> titleChoices_{};
  std::array<QPushButton*, 4> buttons_{};
  QLabel* label2_ = nullptr;
  QLineEdit* text2_ = nullptr;
  int current_ = 0;
  bool filling_ = false;
  bool saved_ = false;
};

// Opens the window above `opener`, or brings the open one forward;
// `onClosed` runs once it has closed, while `opener` is still there.
GraphCommentsWindow* OpenGraphCommentsWindow(const ResultsContext& context, GraphState& graphs,
                                             QWidget* opener, std::function<void()> onClosed);

}  // namespace vm
