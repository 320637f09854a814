#pragma once
// The calculation conditions window, opened by the main window's
// "Calculate Performance": the weather, cooling, acceleration, RPMs, fuel
// and spark of a run, the nitrous and chain switches, and the button that
// starts the whole calculation. From here the nitrous, spark curve and
// chain settings editors open, and the dew point calculator.
#include <functional>

#include "editors/calc_conds.h"
#include "editors/spec_editor_window.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace vm {

class CalcConditionsWindow : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit CalcConditionsWindow(const EditorContext& context, QWidget* parent = nullptr);

  // Runs the calculation after the input check: `closeCaller` closes this
  // window once the check has passed. False when the check stopped it.
  using Calculation = std::function<bool(const std::function<void()>& closeCaller)>;
  // Unset, "Calculate Performance" is shown disabled.
  void SetCalculation(Calculation calculation);

  QLabel* Label2() const { return label2_; }
  // Option `pair` (0 nitrous, 2 chain): the "No" option and the other one.
  QRadioButton* Option3D1(int pair) const;
  QRadioButton* Option3D2(int pair) const;
  // The notes buttons beside the pressure (1) and the elevation (4).
  QPushButton* NotesButton(int item) const;
  QGroupBox* SparkFrame() const { return sparkFrame_; }

  void PressCalculate();

 protected:
  void AfterFill() override;
  void StoreControlValues(const std::vector<SpecControlValue>& values) override;
  int CalcMenuOf(int item) const override;
  void UpdateOwnButtons() override;

 private:
  // Enabling, visibility and item 6's texts from the lists' choices.
  void ApplyRules();
  void UpdatePreview();
  // Stores, then opens the editor `form` as a window of this one's own.
  void OpenSubEditor(const char* form);

  QLabel* label2_ = nullptr;  // the RPM preview
  QRadioButton* noNitrous_ = nullptr;
  QRadioButton* withNitrous_ = nullptr;
  QRadioButton* noChain_ = nullptr;
  QRadioButton* withChain_ = nullptr;
  QPushButton* notes_[2] = {nullptr, nullptr};
  QGroupBox* sparkFrame_ = nullptr;
  Calculation calculation_;
  // Item 6's caption and help for a liquid-cooled engine, as the help
  // file gave them at the last activation.
  CoolantTexts liquidCooled_;
  bool seeSparkSpecs_ = false;
};

}  // namespace vm
