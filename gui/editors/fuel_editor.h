#pragma once
// The fuel delivery editor, reached from the intake editor: injectors and
// fuel pressure, or venturis, power valve and air bleeds, whichever the
// intake's manifold type calls for. Its specs are saved with the intake.
#include "editors/spec_editor_window.h"

class QGroupBox;
class QLabel;

namespace vm {

class FuelEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit FuelEditor(const EditorContext& context, QWidget* parent = nullptr);

  // Enables the group the stored manifold type calls for.
  void UpdateFuelSystemType();

 protected:
  void AfterFill() override { UpdateFuelSystemType(); }
  void AfterSpecChecked(int /*item*/) override { UpdateFuelSystemType(); }
  int CalcMenuOf(int /*item*/) const override { return 11; }

 private:
  QGroupBox* injection_ = nullptr;   // Frame3D1
  QGroupBox* carburetor_ = nullptr;  // Frame3D3
  QLabel* typeLabel_ = nullptr;      // Label1
};

}  // namespace vm
