#pragma once
// The graph scales window: autoscaling on or off, the four frames of scale
// boxes with only the frame of the graph on the screen open to editing, OK
// handing its limits to the graph, and the saved sets of scales listed to
// open or delete and saved under a name. The rules live in
// core/graphs/graph_scales; the window shows them.
#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "graphs/graph_scales.h"
#include "platform/spec_boxes.h"

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vm {

struct ConfigData;

class GraphScalesWindow : public QWidget {
  Q_OBJECT
 public:
  // `applied` runs after OK has handed the scales to the graph state; the
  // saved sets are those of the program folder `folder`.
  GraphScalesWindow(GraphState& state, ConfigData& config, const std::filesystem::path& folder,
                    std::function<void()> applied, QWidget* parent = nullptr);

  QLineEdit* Box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
  QRadioButton* Option(int index) const { return options_.at(static_cast<std::size_t>(index)); }
  QPushButton* Ok() const { return ok_; }
  QListWidget* SavedList() const { return list_; }
  QAction* Action(const char* name) const;
  // OK: checks and hands the scales over, then closes.
  void Validate();
  // The saved-settings list for opening (false) or deleting (true).
  void ShowSavedList(bool deleting);
  // A click on the saved set `name` in the list.
  void PickSavedSet(const QString& name);
  void SaveCurrentSet();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ShowScaleFrames();
  void HideSavedList();
  ScaleTexts Texts() const;
  // The check of box `index`, left holding `text`.
  SpecBoxVerdict LeaveBox(int index, const QString& text, const QString& entered);

  GraphState& state_;
  ConfigData& config_;
  std::filesystem::path folder_;
  std::function<void()> applied_;
  int frame_ = 0;
  bool deleting_ = false;
  SpecBoxes* specBoxes_ = nullptr;
  std::array<QLineEdit*, kScaleBoxCount> boxes_{};
  std::array<QLabel*, kScaleBoxCount> captions_{};
  std::array<QWidget*, kScaleFrameCount> frames_{};
  std::array<QRadioButton*, 2> options_{};
  QPushButton* ok_ = nullptr;
  QPushButton* closeList_ = nullptr;
  QListWidget* list_ = nullptr;
  std::array<QAction*, 3> actions_{};
};

// Opens the window afresh for the graph on the screen; `applied` as above.
// With `shown`, the axes on the screen, the frame of that graph starts
// from the limits they show. The window works on `graphs` and keeps its
// scales in `config`, which both outlive it, and on the saved sets of the
// program folder `folder`.
GraphScalesWindow* OpenGraphScalesWindow(GraphState& graphs, ConfigData& config,
                                         const std::filesystem::path& folder, QWidget* owner,
                                         std::function<void()> applied,
                                         const AxisPlan* shown = nullptr);
GraphScalesWindow* LoadedGraphScalesWindow();

}  // namespace vm
