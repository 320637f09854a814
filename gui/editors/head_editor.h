#pragma once
// The cylinder head editor: valves, ports, flow coefficients and
// anti-reversion of both sides, the compression ratio and chamber, the
// head's material and swirl. Per side it chooses between one flow
// coefficient and a measured flow table, which its "Flow Table" buttons
// open.
#include <QPolygon>
#include <array>
#include <vector>

#include "editors/head_rules.h"
#include "editors/spec_editor_window.h"
#include "settings/config_data.h"

class QRadioButton;

namespace vm {

class IntroPointers;

class HeadEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  // Keeps the introduction's state and the flow table's printer in
  // `config`, which outlives the editor.
  HeadEditor(const EditorContext& context, ConfigData& config, QWidget* parent = nullptr);

  // "Use Single Flow Coef" and "Use Flow Table" of side 0 (intake) or 1.
  QRadioButton* Option3D1(int side) const { return option1_[static_cast<std::size_t>(side)]; }
  QRadioButton* Option3D2(int side) const { return option2_[static_cast<std::size_t>(side)]; }
  // The introduction's pointers, shown while it is up, and their paths
  // from its tip to the fields it names, in the editor's coordinates.
  QWidget* GuideLines() const;
  std::vector<QPolygon> GuidePaths() const;

 protected:
  void AfterFill() override;
  void StoreOwnSlots() override;
  int CalcMenuOf(int item) const override;
  int CalcSideOf(int item) const override;
  // "Angles" stores like every command button of the head editor.
  bool StoresBeforeCalc(int item) const override { return item == kValveAnglesItem; }
  void BeforeRetrieve() override;
  bool ShownWhilePrinting(int index) const override;
  void UpdateOwnButtons() override;
  void resizeEvent(QResizeEvent* event) override;
  // Brings the introduction that waited for the editor's activation.
  void changeEvent(QEvent* event) override;

 private:
  // Enables what the side's flow-model choice needs.
  void ApplyFlowModel(int side);
  void OpenFlowTable(int side);
  void ShowIntroduction();
  void PlaceGuideLines();

  ConfigData& config_;
  std::array<QRadioButton*, 2> option1_{};
  std::array<QRadioButton*, 2> option2_{};
  IntroPointers* pointers_ = nullptr;
  bool introPending_ = false;
};

}  // namespace vm
