#pragma once
// The spark curve editor: up to four break points of advance against RPM
// and whether they also set the engine's burn rate, with the curve drawn
// as it is typed. The calculation conditions window opens it.
#include "editors/spec_editor_window.h"

class QRadioButton;

namespace vm {

class ScheduleGraphWidget;

class SparkCurveEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit SparkCurveEditor(const EditorContext& context, QWidget* parent = nullptr);

  ScheduleGraphWidget* Graph() const { return graph_; }
  // "Yes" and "No" of the burn-rate switch.
  QRadioButton* BurnRateYes() const { return yes_; }
  QRadioButton* BurnRateNo() const { return no_; }

  // Redraws the curve and enables the fields the chosen type uses.
  void DrawSparkCurve();

 protected:
  void AfterFill() override;
  void StoreOwnSlots() override;

 private:
  ScheduleGraphWidget* graph_ = nullptr;
  QRadioButton* yes_ = nullptr;
  QRadioButton* no_ = nullptr;
};

}  // namespace vm
