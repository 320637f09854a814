#pragma once
// The nitrous oxide editor: the type of system, progressive or one to
// three stages, the horsepower and RPM figures of that type, and the
// schedule they give drawn beside them. The calculation conditions window
// opens it. Up, Down and Enter move between its controls wherever the
// focus is.
#include <array>

#include "editors/spec_editor_window.h"

class QGroupBox;
class QRadioButton;

namespace vm {

class ScheduleGraphWidget;

class NitrousEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit NitrousEditor(const EditorContext& context, QWidget* parent = nullptr);

  ScheduleGraphWidget* Graph() const { return graph_; }
  // "Progressive", "1 Stage", "2 Stage", "3 Stage".
  QRadioButton* TypeOption(int index) const { return options_[static_cast<std::size_t>(index)]; }

  // Redraws the schedule and enables the fields the chosen type uses.
  void DrawNitrousGraph();

 protected:
  void AfterFill() override;
  void AfterActivate() override;
  void StoreOwnSlots() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ChosenType() const;

  std::array<QRadioButton*, 4> options_{};
  QGroupBox* progressive_ = nullptr;
  QGroupBox* staged_ = nullptr;
  ScheduleGraphWidget* graph_ = nullptr;
  // The stored type was no type and has been rewritten.
  bool typeRewritten_ = false;
  bool helpFailureShown_ = false;
};

}  // namespace vm
