#pragma once
// The turbocharger editor: the compressor and turbine of the first stage,
// the second stage (kept hidden; its values pass through and the stage
// count still enables or disables it), and the specs of the whole system.
#include "editors/supercharger_editor.h"

class QGroupBox;

namespace vm {

class TurboEditor : public SuperchargerEditor {
  Q_OBJECT
 public:
  explicit TurboEditor(const EditorContext& context, QWidget* parent = nullptr);

  QGroupBox* SecondStageFrame() const { return secondStage_; }

 protected:
  void AfterFill() override;
  int CalcMenuOf(int item) const override { return TurboCalcOf(item).menu; }
  int CalcSideOf(int item) const override { return TurboCalcOf(item).side; }

 private:
  // Enables the second stage by the "# Turbos/Stages" choice.
  void UpdateTurbineSpecs();

  QGroupBox* secondStage_ = nullptr;  // Frame3D3
};

}  // namespace vm
