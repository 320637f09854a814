/*
 * Lays out the editor of the test conditions on top of SpecEditorWindow, which supplies the spec
 * rows, the numbered buttons and the storing. After a fill, AfterFill sets the two option pairs
 * from the engine, then ApplyRules and UpdatePreview bring the dependent controls in line. User
 * changes go through the same two methods, and UpdateOwnButtons decides which extra buttons can be
 * pressed. Sub-editors and the calculation both start by storing the specs, so that they work on
 * what is on the screen.
 */
#include "editors/calc_conditions_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "app/main_commands.h"
#include "editors/editor_frames.h"
#include "editors/editor_hooks.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "platform/option_names.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "settings/preferences.h"

namespace vm {

namespace {

// The rows with a button that shows notes instead of a calculation. Their order is that of notes_,
// so NotesButton finds row 1 at index 0 and row 4 at index 1.
constexpr int kNotesItems[] = {1, 4};
// These numbers name the buttons both when AddButton makes them and when Command1 looks them up,
// so the two uses must agree.
constexpr int kSeeNitrousButton = 3;
constexpr int kSeeSparkButton = 4;
constexpr int kSeeChainButton = 5;
constexpr int kCalculateButton = 2;
constexpr int kDewPointCalcMenu = 50;

// A caption's position is its item number: "Starting RPM" stands at 9, the first item of the RPM
// frame. An entry added or removed in the middle would shift the captions after it. The empty one
// at 14 holds its place for a list without a caption.
std::vector<QString> DesignCaptions() {
  return {QStringLiteral("Weather"),
          QStringLiteral("Barometric Pressure, \"Hg"),
          QStringLiteral("Intake Air Temp, deg F"),
          QStringLiteral("Dew Point, deg F"),
          QStringLiteral("Elevation, ft"),
          QStringLiteral("Cooling System"),
          QStringLiteral("Coolant Temp, deg F"),
          QStringLiteral("Accel Rate, RPM/Sec"),
          QStringLiteral("Chassis Dyno Losses"),
          QStringLiteral("Starting RPM"),
          QStringLiteral("Number of RPM Steps"),
          QStringLiteral("RPM Step Size"),
          QStringLiteral("Type"),
          QStringLiteral("Fuel Octane (R+M)/2"),
          QString(),
          QStringLiteral("RPM for HP Peak")};
}

// An editor can be opened only if an opener is registered under its form name; without one its
// button stays disabled.
bool HasOpener(const char* form) { return SpecEditorOpeners().count(form) > 0; }

QRadioButton* Option(const char* name, const char* caption, QWidget* parent) {
  auto* option = new QRadioButton(QString::fromLatin1(caption), parent);
  option->setObjectName(QString::fromLatin1(name));
  return option;
}

}  // namespace

// The description registered for frmCalcConds must exist, as the base is built from it. Widgets
// are created before the layouts at the end gather their frames into two columns, with the help
// below.
CalcConditionsWindow::CalcConditionsWindow(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, *FindSpecEditor("frmCalcConds"), DesignCaptions(), parent) {
  // The preview takes the name the help panel has elsewhere.
  HelpPanel()->setObjectName(QStringLiteral("Label1"));
  Command1(0)->setText(QStringLiteral("OK/Return"));
  AddButton(kCalculateButton, QStringLiteral("Calculate Performance"));
  connect(Command1(kCalculateButton), &QPushButton::clicked, this,
          &CalcConditionsWindow::PressCalculate);

  QGroupBox* test = EditorFrame("Frame3D1", " Test Conditions ", this);
  auto* testGrid = new QGridLayout(test);
  // The item number is also the grid row, which lets the notes buttons below go to row `item` in
  // the third column.
  for (int item = 0; item <= kChassisDynoItem; ++item) AddSpecRow(testGrid, item, item);
  for (int k = 0; k < 2; ++k) {
    const int item = kNotesItems[k];
    notes_[k] = new QPushButton(QStringLiteral("Clc"), test);
    notes_[k]->setObjectName(QStringLiteral("ClcBttn_%1").arg(item));
    notes_[k]->setAutoDefault(false);
    notes_[k]->setMaximumWidth(ClcButton(kDewPointCalcItem)->maximumWidth());
    // It reads "Clc" as the calculation buttons do: its description says
    // it shows the notes.
    notes_[k]->setAccessibleDescription(ToQ(BaroNotesMessage(Context().folder).title).simplified());
    notes_[k]->setToolTip(notes_[k]->accessibleDescription());
    connect(notes_[k], &QPushButton::clicked, this,
            [this] { CurrentPrompter().Show(BaroNotesMessage(Context().folder)); });
    testGrid->addWidget(notes_[k], item, 2);
  }
  testGrid->setColumnStretch(1, 1);
  // Without the preference the row is hidden but not removed; its value is still among those
  // StoreControlValues passes on.
  const bool dynoLoss = Context().prefs.Prefs[kPrefAllowChassisDynoLoss] != 0;
  SpecName(kChassisDynoItem)->setVisible(dynoLoss);
  SpecData(kChassisDynoItem)->setVisible(dynoLoss);

  QGroupBox* rpms = SpecFrame("Frame3D2", " RPMs to Run ", {9, 10, 11});
  label2_ = new QLabel(rpms);
  label2_->setObjectName(QStringLiteral("Label2"));
  label2_->setWordWrap(true);
  // Goes under the frame's three spec rows and across both columns. The cast relies on SpecFrame
  // giving its frame a grid layout.
  static_cast<QGridLayout*>(rpms->layout())->addWidget(label2_, 3, 0, 1, 2);
  for (int item : {kStartRpmItem, kRpmStepCountItem, kRpmStepItem}) {
    // textChanged also comes when the program sets the text, so the preview follows both typing
    // and filling.
    connect(SpecData(item), &QLineEdit::textChanged, this, [this] { UpdatePreview(); });
  }

  QGroupBox* fuel = SpecFrame("Frame3D3_0", " Fuel Specs ", {kFuelItem, kOctaneItem});
  auto* fuelGrid = static_cast<QGridLayout*>(fuel->layout());
  noNitrous_ = Option("Option3D1_0", "No Nitrous Oxide", fuel);
  withNitrous_ = Option("Option3D2_0", "With Nitrous Oxide", fuel);
  QPushButton* seeNitrous = AddButton(kSeeNitrousButton, QStringLiteral("See Nitrous Specs"));
  // AddButton makes the button as one of the window's own; it is moved into the frame whose choice
  // it belongs to, and can still be reached by its number.
  seeNitrous->setParent(fuel);
  auto* nitrousRow = new QHBoxLayout;
  nitrousRow->addWidget(noNitrous_);
  nitrousRow->addWidget(withNitrous_);
  nitrousRow->addStretch(1);
  nitrousRow->addWidget(seeNitrous);
  fuelGrid->addLayout(nitrousRow, 2, 0, 1, 2);

  sparkFrame_ = EditorFrame("Frame3D3_1", " Spark Curve Specs ", this);
  QPushButton* seeSpark = AddButton(kSeeSparkButton, QStringLiteral("See Specs"));
  seeSpark->setParent(sparkFrame_);
  auto* sparkRow = new QHBoxLayout(sparkFrame_);
  sparkRow->addWidget(CmbSpecData(kSparkItem), 1);
  sparkRow->addWidget(seeSpark);
  // The spark choice has no caption of its own: the frame names it, for a
  // screen reader too.
  SpecName(kSparkItem)->hide();
  CmbSpecData(kSparkItem)->setAccessibleName(sparkFrame_->title().trimmed());

  QGroupBox* chain = EditorFrame("Frame3D3_2", " Do Chain Calculations ? ", this);
  noChain_ = Option("Option3D1_2", "No", chain);
  withChain_ = Option("Option3D2_2", "Yes", chain);
  NameOptionsByFrame(*chain);
  QPushButton* seeChain = AddButton(kSeeChainButton, QStringLiteral("See Chain Calculation Specs"));
  seeChain->setParent(chain);
  auto* chainRow = new QHBoxLayout(chain);
  chainRow->addWidget(noChain_);
  chainRow->addWidget(withChain_);
  chainRow->addStretch(1);
  chainRow->addWidget(seeChain);

  QGroupBox* starting = SpecFrame("Frame3D3_3", " 'Starting Point' Recommendations ", {15});
  starting->setVisible(Context().prefs.Prefs[kPrefEstimateStartingPoints] == 1);

  for (QRadioButton* option : {noNitrous_, withNitrous_, noChain_, withChain_}) {
    // clicked comes from the user alone, so filling the window does not mark it as changed.
    // toggled also comes when the program sets an option, which the buttons must follow.
    connect(option, &QRadioButton::clicked, this, [this] { MarkChanged(); });
    connect(option, &QRadioButton::toggled, this, [this] { UpdateOwnButtons(); });
  }
  connect(seeNitrous, &QPushButton::clicked, this, [this] { OpenSubEditor("frmNOX"); });
  connect(seeSpark, &QPushButton::clicked, this, [this] { OpenSubEditor("frmSpark"); });
  connect(seeChain, &QPushButton::clicked, this, [this] { OpenSubEditor("frmChain"); });
  for (int item = 0; item < kCalcCondsItems; ++item) {
    // Items edited in a text box have no list and are passed over.
    if (QComboBox* list = CmbSpecData(item)) {
      connect(list, &QComboBox::currentIndexChanged, this, [this] {
        // During a fill the lists change one after another and would be judged half filled;
        // AfterFill applies the rules once at the end.
        if (!Filling()) ApplyRules();
      });
    }
  }

  auto* left = new QVBoxLayout;
  left->addWidget(test);
  left->addWidget(rpms);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  for (QGroupBox* frame : {fuel, sparkFrame_, chain, starting}) {
    right->addWidget(frame);
  }
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addLayout(right);
  auto* body = new QVBoxLayout;
  body->addLayout(top);
  body->addWidget(HelpFrame());
  SetBody(body);
}

// An empty calculation is allowed: the Calculate button is then disabled.
void CalcConditionsWindow::SetCalculation(Calculation calculation) {
  calculation_ = std::move(calculation);
  UpdateOwnButtons();
}

// Pairs 0 and 2 exist, for nitrous oxide and chain calculations. Another number gives nullptr, 1
// included, as the spark frame has a list in place of options.
QRadioButton* CalcConditionsWindow::Option3D1(int pair) const {
  return pair == 0 ? noNitrous_ : pair == 2 ? noChain_ : nullptr;
}
QRadioButton* CalcConditionsWindow::Option3D2(int pair) const {
  return pair == 0 ? withNitrous_ : pair == 2 ? withChain_ : nullptr;
}
QPushButton* CalcConditionsWindow::NotesButton(int item) const {
  return item == kNotesItems[0] ? notes_[0] : item == kNotesItems[1] ? notes_[1] : nullptr;
}

void CalcConditionsWindow::AfterFill() {
  // The window opens with the weather's explanation in view.
  ShowHelpText(HelpTag(kWeatherItem));
  // Taken before ApplyRules runs, because the rules may put another caption and help text on this
  // row and need these to return to.
  liquidCooled_.caption = FromQ(SpecName(kCoolantTempItem)->text());
  liquidCooled_.help = FromQ(HelpTag(kCoolantTempItem));
  // Items without a list keep a count of 0. The counts tell FillCalcConds how many entries each
  // list has.
  std::array<int, kCalcCondsItems> counts{};
  for (int item = 0; item < kCalcCondsItems; ++item) {
    if (QComboBox* list = CmbSpecData(item)) counts[static_cast<std::size_t>(item)] = list->count();
  }
  const CalcCondsControls fill = FillCalcConds(EditedEngine(), counts);
  ShowSwitch(*noNitrous_, *withNitrous_, fill.noNitrous);
  ShowSwitch(*noChain_, *withChain_, fill.noChain);
  // Reports the switch values held by the engine that match neither option of a pair, so that the
  // user is not left with an unexplained blank pair.
  for (const HeldText& held : CalcCondsSwitchesWithoutChoice(EditedEngine())) NoChoiceShown(held);
  ApplyRules();
  UpdatePreview();
}

// Works from the lists' present state and sets the dependent controls both ways, enabled or not,
// shown or not, so it can be run again after a change. An index is -1 where nothing is chosen.
void CalcConditionsWindow::ApplyRules() {
  auto index = [this](int item) { return CmbSpecData(item)->currentIndex(); };
  const CalcCondsRules rules = ApplyCalcCondsRules(
      index(kWeatherItem), index(kCoolingItem), index(kFuelItem),
      FromQ(CmbSpecData(kFuelItem)->currentText()), index(kSparkItem), liquidCooled_);
  // Items 1 to 4, barometric pressure to elevation, are open to editing together with the dew
  // point's calculation button, when the weather choice leaves them to the user.
  for (int item = 1; item <= 4; ++item) {
    SpecName(item)->setEnabled(rules.ownWeather);
    SpecData(item)->setEnabled(rules.ownWeather);
  }
  EnableCalcButton(kDewPointCalcItem, rules.ownWeather);
  SpecName(kOctaneItem)->setVisible(rules.octaneVisible);
  SpecData(kOctaneItem)->setVisible(rules.octaneVisible);
  SpecName(kCoolantTempItem)->setText(ToQ(rules.coolant.caption));
  SetHelpTag(kCoolantTempItem, ToQ(rules.coolant.help));
  sparkFrame_->setEnabled(rules.sparkFrame);
  // Kept in a member because UpdateOwnButtons also runs on a toggled option, without new rules. It
  // must be set before the call below.
  seeSparkSpecs_ = rules.seeSparkSpecs;
  UpdateOwnButtons();
}

// Hands over the three texts as they stand, even half typed, so judging them is left to
// UpdateRpmPreview.
void CalcConditionsWindow::UpdatePreview() {
  label2_->setText(ToQ(UpdateRpmPreview(FromQ(SpecData(kStartRpmItem)->text()),
                                        FromQ(SpecData(kRpmStepCountItem)->text()),
                                        FromQ(SpecData(kRpmStepItem)->text()))));
}

// Gathers the values and the two switches and stores them in one call. `values` must have an entry
// for each item, as it is indexed by item number.
void CalcConditionsWindow::StoreControlValues(const std::vector<SpecControlValue>& values) {
  CalcCondsControls controls;
  std::array<bool, kCalcCondsItems> readable{};
  for (int item = 0; item < kCalcCondsItems; ++item) {
    const auto at = static_cast<std::size_t>(item);
    controls.items[at] = values[at];
    // A list whose file could not be read holds nothing to store.
    QComboBox* list = CmbSpecData(item);
    // A text item has no list and counts as readable. An empty list does not, and telling
    // StoreCalcConds so keeps its missing choice apart from a real one.
    readable[at] = list == nullptr || list->count() > 0;
  }
  controls.noNitrous = ChosenSwitch(*noNitrous_, *withNitrous_);
  controls.noChain = ChosenSwitch(*noChain_, *withChain_);
  StoreCalcConds(controls, readable, EditedEngine());
}

// Menu 0 means that the item has no calculation; the dew point is the one item here that has one.
int CalcConditionsWindow::CalcMenuOf(int item) const {
  return item == kDewPointCalcItem ? kDewPointCalcMenu : 0;
}

void CalcConditionsWindow::UpdateOwnButtons() {
  // Called by the frame while it is still being built.
  if (!noNitrous_) return;
  // A "See" button needs two things, the matching choice and a registered editor. With "No Nitrous
  // Oxide" chosen, its button is off even when the nitrous editor could be opened.
  Command1(kCalculateButton)->setEnabled(static_cast<bool>(calculation_));
  Command1(kSeeNitrousButton)->setEnabled(withNitrous_->isChecked() && HasOpener("frmNOX"));
  Command1(kSeeSparkButton)->setEnabled(seeSparkSpecs_ && HasOpener("frmSpark"));
  Command1(kSeeChainButton)->setEnabled(withChain_->isChecked() && HasOpener("frmChain"));
}

// Stores before opening, so the sub-editor finds the engine as this window shows it. When the call
// is refused, nothing is stored or opened.
void CalcConditionsWindow::OpenSubEditor(const char* form) {
  if (RefuseWhileRunning(Context().shell)) return;
  StoreSpecs();
  const auto opener = SpecEditorOpeners().find(form);
  if (opener == SpecEditorOpeners().end()) return;
  // The opener is copied out of the registry, so the call does not depend on the entry staying in
  // place, and is run through OpenChild as a window this editor opened itself.
  const std::function<void()> open = opener->second;
  OpenChild([&] { open(); });
}

void CalcConditionsWindow::PressCalculate() {
  if (RefuseWhileRunning(Context().shell)) return;
  // Comes before the test for a calculation, so the values are stored even when there is nothing
  // to run.
  StoreSpecs();
  if (!calculation_) return;
  Context().shell.ChildWindowFlag = 0;
  // Stays open with its values stored when the input check stops the run;
  // otherwise it closes before the run, so nothing of it is used after.
  const Calculation run = calculation_;
  // The run gets a callback that closes this window. It holds a QPointer because the window may be
  // gone when it is called, and then it does nothing. The calculation is a local copy for the same
  // reason: it must outlast the window that started it.
  run([window = QPointer<CalcConditionsWindow>(this)] {
    if (window) window->close();
  });
}

}  // namespace vm
