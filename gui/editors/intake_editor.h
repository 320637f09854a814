#pragma once
// The intake system editor: runners, manifold type and heat, the
// carburetors or throttle bodies with their restrictions, the plenum and
// whether fuel delivery is calculated, with the way into the fuel delivery
// editor and the layout drawing.
#include <array>

#include "editors/spec_editor_window.h"
#include "editors/switch_check_box.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace vm {

class IntakeEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit IntakeEditor(const EditorContext& context, QWidget* parent = nullptr);

  SwitchCheckBox* Check1(int index) const { return check1_[static_cast<std::size_t>(index)]; }
  // The enabling and captions that follow the manifold type and the other
  // choice lists, the plenum options and the check boxes.
  void UpdateManifoldTypeLabels();
  void UpdatePlenumSpecs();
  void UpdateCheckedSpecs();

 protected:
  void AfterFill() override;
  void StoreOwnSlots() override;
  int CalcMenuOf(int item) const override;
  std::vector<int> CalcMenusOf(int item) const override;
  bool ChangedForSave() const override;

 private:
  QGroupBox* BuildCarbFrame();
  QGroupBox* BuildPlenumFrame();
  QGroupBox* BuildFuelFrame();
  void OpenFuelEditor();

  std::array<SwitchCheckBox*, 4> check1_{};
  QGroupBox* manifoldFrame_ = nullptr;   // Frame3D3
  QGroupBox* carbFrame_ = nullptr;       // Frame3D1
  QGroupBox* plenumFrame_ = nullptr;     // Frame3D7
  QLabel* fuelLabel_ = nullptr;          // Label1
  QRadioButton* fuelCalcNo_ = nullptr;   // Option3D1
  QRadioButton* fuelCalcYes_ = nullptr;  // Option3D2
  QRadioButton* estimate_ = nullptr;     // Option3D3
  QRadioButton* useSpecs_ = nullptr;     // Option3D4
  QPushButton* seeSpecs_ = nullptr;      // Command1(4), inside the fuel frame
};

}  // namespace vm
