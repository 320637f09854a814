#pragma once
// The exhaust system editor: header design and sections, runner flow,
// open headers or a full exhaust with its rating, and the collector, with
// the way into the layout drawing.
#include <array>

#include "editors/spec_editor_window.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace vm {

class ExhaustEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit ExhaustEditor(const EditorContext& context, QWidget* parent = nullptr);

  // Enables the header sections the chosen design uses.
  void UpdateHeaderDesign();

 protected:
  void AfterFill() override;
  void StoreOwnSlots() override;
  int CalcMenuOf(int item) const override;
  int CalcSideOf(int /*item*/) const override { return 1; }
  bool StoresBeforeCalc(int /*item*/) const override { return true; }

 private:
  QGroupBox* BuildMufflerFrame();
  QGroupBox* BuildCollectorFrame();
  void ApplyOpenHeaders();
  void ApplyCollector(int option);

  QGroupBox* headerFrame_ = nullptr;     // Frame3D3
  QRadioButton* openHeaders_ = nullptr;  // Option3D3
  QRadioButton* fullExhaust_ = nullptr;  // Option3D1
  QButtonGroup* collector_ = nullptr;    // Option3D2(0..2)
};

}  // namespace vm
