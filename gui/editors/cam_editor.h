#pragma once
// The cam and valve train editor: the intake and exhaust lobes side by side,
// each given by numbers or by a measured cam file, the overall cam timing,
// a preview of each lobe's duration at .200 in of tappet lift, and the
// switch and door to the valve-train dynamics specs.
#include <QString>
#include <array>

#include "editors/cam_timing.h"
#include "editors/spec_editor_window.h"
#include "editors/switch_check_box.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace vm {

class CamEditor : public SpecEditorWindow {
  Q_OBJECT
 public:
  explicit CamEditor(const EditorContext& context, QWidget* parent = nullptr);

  // "Use a Cam File" of the intake (0) or exhaust (1) lobe.
  SwitchCheckBox* Check1(int lobe) const { return check1_[static_cast<std::size_t>(lobe)]; }
  // 0 "Intake Profile", 1 "Exhaust Profile", 2 the duration row's caption,
  // 3 and 4 the intake's and exhaust's duration at .200 in.
  QLabel* Label1(int index) const { return profileLabels_[static_cast<std::size_t>(index)]; }
  QRadioButton* DynamicsYes() const { return yes_; }
  QRadioButton* DynamicsNo() const { return no_; }
  // The buttons inside the frames: 5 "Pick Intake", 6 "Pick Exhaust",
  // 7 "See Specs for Dynamics".
  QPushButton* FrameButton(int index) const;

  // Shows and hides each lobe's numbers, file box and Pick button, then
  // works the durations out again.
  void UpdateCamFileFields();
  // The timing forms made to agree; `fromEvents` when an opening or
  // closing point was typed.
  void ConvertTiming(bool fromEvents);
  void PickCamFileFor(int lobe);

 protected:
  void AfterFill() override;
  bool KeepsComboText(int item, int listIndex) const override;
  void StoreOwnSlots() override;
  bool ChangedForSave() const override;
  // A ticked "Use a Cam File" whose name names no file that could be read.
  bool RefusesOk() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CamBoxes ReadBoxes() const;
  void ShowBoxes(const CamBoxes& boxes);
  // The advance typed in its combo applied (or, with `derive`, its text
  // derived from the centerlines), and the timing captions.
  void UpdateCamAdvance(bool derive);
  void UpdateDurationAt200();
  void ListPicked(int item);
  void BoxLeft(int item);
  void OpenDynamics();

  std::array<SwitchCheckBox*, 2> check1_{};
  std::array<QLabel*, 5> profileLabels_{};
  std::array<QPushButton*, 3> frameButtons_{};
  QRadioButton* yes_ = nullptr;
  QRadioButton* no_ = nullptr;
  QTimer* timer1_ = nullptr;
  bool durationStale_ = false;
  bool filling_ = false;
  QString lastAdvanceText_;
  QString camAdvanceBackup_;
  QString camFileFocusValue_;
};

}  // namespace vm
