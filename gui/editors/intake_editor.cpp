/*
 * Builds the intake specs window from four frames (manifold, fuel delivery, carburetor or throttle
 * body, plenum) and works out which controls apply to the choices shown. AfterFill shows the
 * stored switches and then runs UpdateManifoldTypeLabels, the widest refresh, which ends in
 * UpdatePlenumSpecs and UpdateCheckedSpecs. StoreOwnSlots takes the switches back to the engine's
 * store. The fuel editor opened from here reads that store, so specs are stored before it opens.
 */
#include "editors/intake_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include "editors/editor_frames.h"
#include "editors/intake_rules.h"
#include "editors/runner_caption.h"
#include "editors/switch_check_box.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "platform/option_names.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "settings/preferences.h"

namespace vm {

namespace {

// The position of a caption is its item number: 0 to 6 belong to the manifold, 7 to 11 to the
// carburetor frame and 12 to 14 to the plenum. The last two are only starting texts, as
// UpdateManifoldTypeLabels replaces them to suit the manifold and units.
std::vector<QString> DesignCaptions() {
  return {QStringLiteral("Avg Runner Dia, in"),
          QStringLiteral("Design"),
          QStringLiteral("Runner Length, in"),
          QStringLiteral("Runner Flow Coef"),
          QStringLiteral("Taper"),
          QStringLiteral("Manifold Type"),
          QStringLiteral("Intake Heat"),
          QStringLiteral("Total CFM Rating"),
          QStringLiteral("Secondary Throttles"),
          QStringLiteral("Air Cleaner CFM Rating"),
          QStringLiteral("Air Meter CFM Rating"),
          QStringLiteral("Restrictor CFM Rating"),
          QStringLiteral("Plenum Volume, cu in"),
          QStringLiteral("Effective Carb Length, in"),
          QStringLiteral("Total Carb Area, sq in")};
}

}  // namespace

IntakeEditor::IntakeEditor(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, IntakeEditorSpec(), DesignCaptions(), parent) {
  manifoldFrame_ = EditorFrame("Frame3D3", " Intake Manifold ", this);
  auto* manifoldGrid = new QGridLayout(manifoldFrame_);
  for (int item = 0; item <= kIntakeHeatItem; ++item) AddSpecRow(manifoldGrid, item, item);
  manifoldGrid->setColumnStretch(1, 1);

  // Created before the frames because BuildFuelFrame puts this button into its grid.
  seeSpecs_ = new QPushButton(QStringLiteral("See Specs"), this);
  seeSpecs_->setObjectName(QStringLiteral("Command1_4"));
  seeSpecs_->setAutoDefault(false);
  connect(seeSpecs_, &QPushButton::clicked, this, &IntakeEditor::OpenFuelEditor);
  QPushButton* layout = AddButton(5, QStringLiteral("See Layout"));
  layout->setEnabled(static_cast<bool>(EditorWindowHooks().ShowLayout));
  connect(layout, &QPushButton::clicked, this, &IntakeEditor::PressLayout);

  // The signal also fires when code changes the index. The refresh uses labels, options and boxes
  // created by the Build calls below, so no list may change its choice before those have run.
  for (int item : {1, kManifoldTypeItem, kIntakeHeatItem, kSecondaryThrottlesItem}) {
    connect(CmbSpecData(item), &QComboBox::currentIndexChanged, this,
            [this] { UpdateManifoldTypeLabels(); });
  }
  // A user's choice only, never the filling.
  connect(CmbSpecData(kManifoldTypeItem), &QComboBox::activated, this, [this] {
    if (EditedEngine().Number(slot::SuperchargerType) != 0) {
      CurrentPrompter().Show(SuperchargedManifoldNotice());
    }
  });

  QGroupBox* fuel = BuildFuelFrame();
  QGroupBox* carb = BuildCarbFrame();
  QGroupBox* plenum = BuildPlenumFrame();
  SetBody(TwoColumnBody({manifoldFrame_, fuel}, {carb, plenum}, CommentsFrame(), HelpFrame()));
}

QGroupBox* IntakeEditor::BuildCarbFrame() {
  carbFrame_ = EditorFrame("Frame3D1", " Carb or Throttle Body ", this);
  auto* grid = new QGridLayout(carbFrame_);
  // Each box turns on the spec of its row; a screen reader names it so.
  const char* const checked[] = {"Has Secondary Throttles", "Has Air Cleaner", "Has Air Meter",
                                 "Has Restrictor"};
  for (int i = 0; i < 4; ++i) {
    auto* box = new SwitchCheckBox(carbFrame_);
    box->setObjectName(QStringLiteral("Check1_%1").arg(i));
    box->setAccessibleName(QString::fromLatin1(checked[i]));
    // Ticking a box alone is no change of the specs.
    connect(box, &QCheckBox::clicked, this, [this] { UpdateCheckedSpecs(); });
    check1_[static_cast<std::size_t>(i)] = box;
  }
  // Item 7, the total rating, has no check box. Items 8 to 11 take box item - 8: item 10, the air
  // meter rating, lands in row 3 beside box 2.
  for (int item = 7; item <= 11; ++item) {
    const int row = item - 7;
    if (item > 7) grid->addWidget(check1_[static_cast<std::size_t>(item - 8)], row, 0);
    grid->addWidget(SpecName(item), row, 1);
    // An item has either a text box or a list; without a text box, the list is placed.
    grid->addWidget(SpecData(item) ? static_cast<QWidget*>(SpecData(item)) : CmbSpecData(item), row,
                    2);
    if (ClcButton(item)) grid->addWidget(ClcButton(item), row, 3);
  }
  grid->setColumnStretch(2, 1);
  return carbFrame_;
}

QGroupBox* IntakeEditor::BuildPlenumFrame() {
  plenumFrame_ = EditorFrame("Frame3D7", " Plenum Specs ", this);
  auto* grid = new QGridLayout(plenumFrame_);
  estimate_ = new QRadioButton(QStringLiteral("Estimate Specs"), plenumFrame_);
  estimate_->setObjectName(QStringLiteral("Option3D3"));
  useSpecs_ = new QRadioButton(QStringLiteral("Use Specs Below"), plenumFrame_);
  useSpecs_->setObjectName(QStringLiteral("Option3D4"));
  for (QRadioButton* option : {estimate_, useSpecs_}) {
    // Choosing one option toggles both, one off and one on. Acting only on the one turned on gives
    // a single refresh and change mark per choice.
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      UpdatePlenumSpecs();
      MarkChanged();
    });
  }
  auto* options = new QHBoxLayout;
  options->addWidget(estimate_);
  options->addWidget(useSpecs_);
  options->addStretch(1);
  grid->addLayout(options, 0, 0, 1, 3);
  // Row 0 holds the two options, hence the 1 added: the plenum volume goes to row 1 and the items
  // after it follow.
  for (int item = kPlenumVolumeItem; item <= 14; ++item) {
    AddSpecRow(grid, item - kPlenumVolumeItem + 1, item);
  }
  grid->setColumnStretch(1, 1);
  return plenumFrame_;
}

QGroupBox* IntakeEditor::BuildFuelFrame() {
  QGroupBox* frame = EditorFrame("Frame3D4", " Fuel Delivery Calculations ", this);
  fuelLabel_ = new QLabel(
      QStringLiteral("Calculate fuel delivery requirements (jet size, duty cycle, etc.)"), frame);
  fuelLabel_->setObjectName(QStringLiteral("Label1"));
  fuelLabel_->setWordWrap(true);
  fuelCalcYes_ = new QRadioButton(QStringLiteral("Yes"), frame);
  fuelCalcYes_->setObjectName(QStringLiteral("Option3D2"));
  fuelCalcNo_ = new QRadioButton(QStringLiteral("No"), frame);
  fuelCalcNo_->setObjectName(QStringLiteral("Option3D1"));
  NameOptionsByFrame(*frame);
  for (QRadioButton* option : {fuelCalcYes_, fuelCalcNo_}) {
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      // One handler serves both options, so it asks the Yes option for its state instead of using
      // `on`, which is true here whichever was chosen.
      seeSpecs_->setEnabled(fuelCalcYes_->isChecked());
      MarkChanged();
    });
  }
  auto* grid = new QGridLayout(frame);
  grid->addWidget(fuelLabel_, 0, 0, 1, 4);
  grid->addWidget(fuelCalcYes_, 1, 0);
  grid->addWidget(fuelCalcNo_, 1, 1);
  grid->addWidget(seeSpecs_, 1, 3);
  grid->setColumnStretch(2, 1);
  return frame;
}

void IntakeEditor::UpdateManifoldTypeLabels() {
  // A list with nothing selected gives -1, which is passed on as it is, so the caption and plenum
  // rules must accept it.
  const int manifold = CmbSpecData(kManifoldTypeItem)->currentIndex();
  const ManifoldCaptions captions = ManifoldTypeCaptions(manifold, Context().prefs.MetricUnits());
  fuelLabel_->setText(ToQ(captions.fuelLabel));
  carbFrame_->setTitle(ToQ(captions.carbFrame));
  SpecName(13)->setText(ToQ(captions.lengthName));
  SpecName(14)->setText(ToQ(captions.areaName));
  const bool taper = TaperEnabled(CmbSpecData(1)->currentIndex());
  SpecName(kIntakeTaperItem)->setEnabled(taper);
  SpecData(kIntakeTaperItem)->setEnabled(taper);
  EnableCalcButton(kIntakeTaperItem, taper);
  // Both remaining refreshes depend on the manifold type too, so they belong to every run of this
  // one.
  UpdatePlenumSpecs();
  UpdateCheckedSpecs();
}

// Mixes two sources: the supercharger type and cylinder count come from the engine's store, the
// manifold type, intake heat and estimate choice from the controls, so choices not yet stored
// already count.
void IntakeEditor::UpdatePlenumSpecs() {
  const EngineData& engine = EditedEngine();
  const PlenumState state = PlenumSpecsState(
      estimate_->isChecked(), engine.Number(slot::SuperchargerType),
      CmbSpecData(kManifoldTypeItem)->currentIndex(), CmbSpecData(kIntakeHeatItem)->currentIndex(),
      engine.Number(slot::CylinderCount));
  estimate_->setEnabled(state.optionsEnabled);
  useSpecs_->setEnabled(state.optionsEnabled);
  plenumFrame_->setEnabled(state.optionsEnabled);
  // Without a caption from the rules the frame keeps the title it last had.
  if (state.caption) plenumFrame_->setTitle(ToQ(*state.caption));
  for (int i = 0; i < 3; ++i) {
    const int item = kPlenumVolumeItem + i;
    const bool on = state.itemsEnabled[static_cast<std::size_t>(i)];
    SpecName(item)->setEnabled(on);
    SpecData(item)->setEnabled(on);
    EnableCalcButton(item, on);
  }
}

void IntakeEditor::UpdateCheckedSpecs() {
  std::array<bool, 4> ticked{};
  // All four ticks are collected before any box is altered, so the rules see one consistent state
  // and not one half updated by the loop below.
  for (std::size_t i = 0; i < 4; ++i) ticked[i] = check1_[i]->Ticked();
  const CheckedSpecs state =
      CheckedSpecsState(FromQ(CmbSpecData(kManifoldTypeItem)->currentText()), ticked);
  for (std::size_t i = 0; i < 4; ++i) {
    SwitchCheckBox& box = *check1_[i];
    // Setting a box from here must not look like a change made by the user, so its signals are
    // held back until the end of this pass.
    const QSignalBlocker quiet(box);
    box.setEnabled(state.boxEnabled[i]);
    // A box partly ticked keeps the text no choice stands for, also where
    // the manifold clears the box: that is the user's to choose.
    if (ChosenSwitch(box)) box.setChecked(state.ticked[i]);
    // Box and row run in step from the secondary throttles on: box 0 governs that row, box 3 the
    // restrictor three items later.
    const int item = kSecondaryThrottlesItem + static_cast<int>(i);
    const bool on = state.rowEnabled[i];
    SpecName(item)->setEnabled(on);
    if (SpecData(item)) SpecData(item)->setEnabled(on);
    if (CmbSpecData(item)) CmbSpecData(item)->setEnabled(on);
    EnableCalcButton(item, on);
  }
}

void IntakeEditor::AfterFill() {
  const EngineData& engine = EditedEngine();
  const int start = SectionStart[Spec().section];
  // The slot holds the "off" sense, so the No option goes first, here and in StoreOwnSlots, which
  // writes "1" for No. Swapping the pair in only one place would invert the choice on each fill
  // and store.
  ShowSpecSwitch(start + kFuelCalcOffItem, *fuelCalcNo_, *fuelCalcYes_);
  ShowSpecSwitch(start + kEstimatePlenumItem, *estimate_, *useSpecs_);
  seeSpecs_->setEnabled(fuelCalcYes_->isChecked());
  for (std::size_t i = 0; i < 4; ++i) {
    const QSignalBlocker quiet(check1_[i]);
    ShowSpecSwitch(start + kFirstCheckItem + static_cast<int>(i), *check1_[i]);
  }
  manifoldFrame_->setTitle(
      ToQ(RunnersPerCylinderCaption(kIntakeRunnersLead, engine.Number(slot::IntakeValvesPorts))));
  // Must follow the switches above, because the plenum and check box refreshes it runs read the
  // estimate option and the ticks.
  UpdateManifoldTypeLabels();

  const double supercharger = engine.Number(slot::SuperchargerType);
  ShellState& shell = Context().shell;
  if (supercharger != 0 && shell.SuperchargedNoticeShown == 0) {
    // The flag is kept in the shell state and not in the editor, so refilling or reopening the
    // window does not repeat the notice. It is set before the notice is shown, so another fill in
    // between cannot queue a second one.
    shell.SuperchargedNoticeShown = 1;
    // Told once the window is up, not over the window that opened it.
    QTimer::singleShot(0, this, [supercharger] {
      // The type is captured by value since AfterFill has returned by now. With the editor as
      // context, Qt drops the call if the editor is destroyed first.
      CurrentPrompter().Show(SuperchargedActivationNotice(supercharger));
    });
  }
}

void IntakeEditor::StoreOwnSlots() {
  EngineData& engine = EditedEngine();
  auto& store = engine.SpecStore;
  const int start = SectionStart[Spec().section];
  // A switch the user has not chosen keeps its text.
  if (const std::optional<bool> off = ChosenSwitch(*fuelCalcNo_, *fuelCalcYes_))
    store[start + kFuelCalcOffItem] = *off ? "1" : "0";
  if (const std::optional<bool> estimate = ChosenSwitch(*estimate_, *useSpecs_))
    store[start + kEstimatePlenumItem] = *estimate ? "1" : "0";
  // Derived from the manifold list on every store, unlike the switches, which are written only
  // when chosen.
  store[slot::CarburetorFlag] = CarburetorFlagText(CmbSpecData(kManifoldTypeItem)->currentIndex());
  for (std::size_t i = 0; i < 4; ++i) {
    // These texts carry a leading space, " 1" and " 0", unlike the option slots above, which
    // matters to code that compares slots as text.
    if (const std::optional<bool> ticked = ChosenSwitch(*check1_[i]))
      store[start + kFirstCheckItem + static_cast<int>(i)] = *ticked ? " 1" : " 0";
  }
}

// May put a question to the user, so call it only when a calculation is really being opened. Items
// without a question go on with Answer::OK.
int IntakeEditor::CalcMenuOf(int item) const {
  Answer answer = Answer::OK;
  if (const std::optional<Message> question = IntakeCalcQuestion(item)) {
    answer = CurrentPrompter().Show(*question);
  }
  return IntakeCalcMenu(item, answer);
}

// Gives the menus for both answers without asking anything. Where the answer makes no difference,
// the same menu appears twice.
std::vector<int> IntakeEditor::CalcMenusOf(int item) const {
  return {IntakeCalcMenu(item, Answer::Yes), IntakeCalcMenu(item, Answer::No)};
}

bool IntakeEditor::ChangedForSave() const {
  // The fuel delivery specs travel in the intake file.
  const EngineData& engine = EditedEngine();
  return engine.ChangedFlags[kIntake] != 0 || engine.ChangedFlags[kFuelDelivery] != 0;
}

void IntakeEditor::OpenFuelEditor() {
  // The fuel editor picks its frames by the manifold type in the engine's store, so a choice still
  // only in this window's list has to be stored first.
  StoreSpecs();
  Context().shell.CurrentComponent = Spec().component;
  // The opener is looked up by form name; with none registered, the specs stay stored and no
  // window opens.
  const auto opener = SpecEditorOpeners().find("frmFuel");
  if (opener == SpecEditorOpeners().end()) return;
  // Captures `opener` by reference, which holds only as long as OpenChild runs the callable before
  // it returns.
  OpenChild([&] { opener->second(); });
}

}  // namespace vm
