#pragma once
// The valve-train dynamics editor, opened from the cam editor: per side the
// valve-train type, masses, stiffnesses and spring figures the simulation's
// valve-train model reads. Its specs are saved with the cam file.
#include <array>

#include "editors/spec_editor_window.h"

namespace vm {

class DynamicsEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit DynamicsEditor(const EditorContext& context, QWidget* parent = nullptr);

  // Captions, help texts and enabling of both sides' follower items from
  // their valve-train types.
  void UpdateFollowerMassSpecs();

 protected:
  void AfterFill() override;
  bool WritesItem(int item) const override;
  bool CalcButtonAllowed(int item) const override;
  int CalcMenuOf(int item) const override;
  int CalcSideOf(int item) const override;
  // The footer takes the place of the help frame as well, so printing does
  // not make the window grow.
  void PrintFooterShown(bool shown) override;

 private:
  // Whether the type of its side lets a "Clc" button be used.
  std::array<bool, 14> calcAllowed_{};
};

}  // namespace vm
