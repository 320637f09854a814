#pragma once
// The short block editor: bore, stroke, cylinders, pistons, rods,
// bearings, leakage, cooling accessories, rotating inertia and crank
// design, with the engine's displacement worked out as they are typed.
#include <array>

#include "editors/spec_editor_window.h"

class QGroupBox;
class QLabel;

namespace vm {

class ShortBlockEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit ShortBlockEditor(const EditorContext& context, QWidget* parent = nullptr);

  // The " Calculated Specs " labels: 0 row names, 1 cubic inches, 2 cubic
  // centimetres, 3 litres, 4 the bore/stroke and rod/stroke line.
  QLabel* Label1(int index) const { return calculatedLabels_[static_cast<std::size_t>(index)]; }
  // Fills the summary from the boxes and hides the cooling accessories of
  // an air-cooled engine.
  void UpdateDisplacementSummary();

 protected:
  void AfterFill() override;
  void AfterSpecChecked(int item) override;
  bool KeepsComboText(int item, int listIndex) const override;
  int CalcMenuOf(int item) const override;
  std::optional<std::string> CalcRefusal(int item) const override;
  SaveWording SaveQuestionWording() const override { return SaveWording::NamedComponent; }
  std::optional<std::string> ButtonHint(int index) const override;
  std::optional<std::string> CommentHint() const override;

 private:
  std::array<QLabel*, 5> calculatedLabels_{};
  QGroupBox* accessories_ = nullptr;
  QLabel* airCooledNote_ = nullptr;
};

}  // namespace vm
