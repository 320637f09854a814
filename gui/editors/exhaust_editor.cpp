/*
 * Builds the exhaust window and keeps its rows enabled or disabled to match three choices: the
 * header design, open headers or full exhaust, and the collector. Each choice has one function
 * that sets its rows and their calc buttons, run when the user changes the choice and again from
 * AfterFill once stored values are shown. AfterFill reads the switch and the collector from
 * SpecStore, and StoreOwnSlots writes them back. A stored collector text that matches no option
 * leaves the group unchecked, and is then not overwritten.
 */
#include "editors/exhaust_editor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "editors/editor_frames.h"
#include "editors/exhaust_rules.h"
#include "editors/runner_caption.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "platform/qt_text.h"
#include "sim/checks/input_check.h"

namespace vm {

namespace {

// The position is the item number, 0 to 11. The empty strings hold places 3 to 6, so that "Runner
// Flow Coef" stays at 7 and "Collector Taper, deg" at 11; dropping one would shift every later
// caption.
std::vector<QString> DesignCaptions() {
  return {QStringLiteral("Design"),
          QStringLiteral("Section 1, Inside Dia, in"),
          QStringLiteral("Section 1, Length, in"),
          QString(),
          QString(),
          QString(),
          QString(),
          QStringLiteral("Runner Flow Coef"),
          QStringLiteral("CFM Rating"),
          QStringLiteral("Collector Length, in"),
          QStringLiteral("Collector Diameter, in"),
          QStringLiteral("Collector Taper, deg")};
}

// The notes beside the simple and detailed collector choices.
constexpr const char* kCollectorNotes[] = {
    "Simpler, faster calculation.  Usually gives more \"realistic\" results and runs about 2 "
    "times faster.",
    "Mathematically detailed calculation, but usually over-estimates effects of collector and "
    "collector design changes."};

// Leaves the calc button alone, so each caller pairs this with EnableCalcButton for the same item.
void EnableRow(SpecEditorWindow& editor, int item, bool on) {
  editor.SpecName(item)->setEnabled(on);
  editor.SpecData(item)->setEnabled(on);
}

}  // namespace

ExhaustEditor::ExhaustEditor(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, ExhaustEditorSpec(), DesignCaptions(), parent) {
  headerFrame_ = EditorFrame("Frame3D3", "Exhaust Header", this);
  auto* headerGrid = new QGridLayout(headerFrame_);
  for (int item = 0; item <= 7; ++item) AddSpecRow(headerGrid, item, item);
  headerGrid->setColumnStretch(1, 1);
  // The new index is not passed on: UpdateHeaderDesign reads it from the combo box, which lets
  // AfterFill call it without a signal.
  connect(CmbSpecData(kExhaustDesignItem), &QComboBox::currentIndexChanged, this,
          [this] { UpdateHeaderDesign(); });

  QPushButton* layout = AddButton(4, QStringLiteral("See Layout"));
  // The hook is tested once, while the window is built; setting it later does not enable the
  // button of an open window.
  layout->setEnabled(static_cast<bool>(EditorWindowHooks().ShowLayout));
  connect(layout, &QPushButton::clicked, this, &ExhaustEditor::PressLayout);

  QGroupBox* muffler = BuildMufflerFrame();
  QGroupBox* collector = BuildCollectorFrame();
  SetBody(TwoColumnBody({headerFrame_}, {muffler, collector}, CommentsFrame(), HelpFrame()));
}

QGroupBox* ExhaustEditor::BuildMufflerFrame() {
  QGroupBox* frame = EditorFrame("Frame3D2", " Exhaust/Muffler System ", this);
  openHeaders_ = new QRadioButton(QStringLiteral("Open Headers"), frame);
  openHeaders_->setObjectName(QStringLiteral("Option3D3"));
  fullExhaust_ = new QRadioButton(QStringLiteral("Full Exhaust"), frame);
  fullExhaust_->setObjectName(QStringLiteral("Option3D1"));
  for (QRadioButton* option : {openHeaders_, fullExhaust_}) {
    // A switch from one option to the other fires twice, once for the button going off. Acting
    // only on the one going on runs the update once.
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (!on) return;
      ApplyOpenHeaders();
      MarkChanged();
    });
  }
  auto* grid = new QGridLayout(frame);
  auto* options = new QHBoxLayout;
  options->addWidget(openHeaders_);
  options->addWidget(fullExhaust_);
  options->addStretch(1);
  grid->addLayout(options, 0, 0, 1, 3);
  AddSpecRow(grid, 1, kExhaustCfmItem);
  grid->setColumnStretch(1, 1);
  return frame;
}

QGroupBox* ExhaustEditor::BuildCollectorFrame() {
  QGroupBox* frame = EditorFrame("Frame3D1", " Collector Specs ", this);
  auto* grid = new QGridLayout(frame);
  collector_ = new QButtonGroup(frame);
  const char* captions[] = {"No Collector", "Simple Collector", "Detailed Collector"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(captions[i]), frame);
    option->setObjectName(QStringLiteral("Option3D2_%1").arg(i));
    // The id is the option number that ApplyCollector and CollectorModelText take, and checkedId()
    // gives -1 while no button is on.
    collector_->addButton(option, i);
    grid->addWidget(option, i, 0);
    if (i > 0) {
      // Option 0 has no note, so option 1 takes entry 0 and option 2 entry 1.
      auto* note = new QLabel(QString::fromLatin1(kCollectorNotes[i - 1]), frame);
      note->setObjectName(QStringLiteral("Label_%1").arg(i));
      note->setWordWrap(true);
      grid->addWidget(note, i, 1, 1, 2);
    }
  }
  connect(collector_, &QButtonGroup::idToggled, this, [this](int option, bool on) {
    if (!on) return;
    ApplyCollector(option);
    MarkChanged();
  });
  // Rows 0 to 2 hold the options, so the items follow below them: item 11 lands in row 5.
  for (int item = kCollectorLengthItem; item <= 11; ++item) AddSpecRow(grid, item - 6, item);
  grid->setColumnStretch(1, 1);
  return frame;
}

void ExhaustEditor::UpdateHeaderDesign() {
  // With nothing selected the index is -1, and it goes to HeaderSectionEnabled as it is.
  const int design = CmbSpecData(kExhaustDesignItem)->currentIndex();
  for (int item = 3; item <= 6; ++item) {
    const bool on = HeaderSectionEnabled(item, design);
    EnableRow(*this, item, on);
    EnableCalcButton(item, on);
  }
}

void ExhaustEditor::ApplyOpenHeaders() {
  // Only the one button is asked, so when neither option is on the rating is treated as for a full
  // exhaust.
  const bool on = ExhaustCfmEnabled(openHeaders_->isChecked());
  EnableRow(*this, kExhaustCfmItem, on);
  EnableCalcButton(kExhaustCfmItem, on);
}

void ExhaustEditor::ApplyCollector(int option) {
  for (int item = kCollectorLengthItem; item <= 11; ++item) {
    const bool on = CollectorItemEnabled(item, option);
    EnableRow(*this, item, on);
    EnableCalcButton(item, on);
  }
}

void ExhaustEditor::AfterFill() {
  const EngineData& engine = EditedEngine();
  ShowSpecSwitch(slot::OpenHeaders, *openHeaders_, *fullExhaust_);
  // Needed besides the toggled handler, which stays silent when the fill leaves the same option on
  // and does nothing when both go off.
  ApplyOpenHeaders();
  // A model this program does not know shows none and keeps its text.
  if (const std::optional<int> option = CollectorOption(engine.SpecStore[slot::CollectorModel])) {
    collector_->button(*option)->setChecked(true);
  } else {
    // An exclusive group would refuse to let its checked button go. The unchecking still emits
    // idToggled, but with on false, which the handler ignores.
    collector_->setExclusive(false);
    for (QAbstractButton* button : collector_->buttons()) button->setChecked(false);
    collector_->setExclusive(true);
    NoChoiceShown({SwitchCaption(slot::CollectorModel), engine.SpecStore[slot::CollectorModel]});
  }
  // Covers a refill with the same option, where no signal comes. With no option on, the collector
  // rows keep the state they had.
  if (collector_->checkedId() >= 0) ApplyCollector(collector_->checkedId());
  headerFrame_->setTitle(
      ToQ(RunnersPerCylinderCaption(kExhaustRunnersLead, engine.Number(slot::ExhaustValvesPorts))));
  UpdateHeaderDesign();
}

void ExhaustEditor::StoreOwnSlots() {
  auto& store = EditedEngine().SpecStore;
  // Kept as it was until the user chooses.
  if (const std::optional<bool> open = ChosenSwitch(*openHeaders_, *fullExhaust_))
    store[slot::OpenHeaders] = std::string(1, *open ? '1' : '0');
  // Option 0 is a real choice, so the test has to let 0 through and stop only -1.
  if (collector_->checkedId() >= 0) {
    store[slot::CollectorModel] = CollectorModelText(collector_->checkedId());
  }
}

int ExhaustEditor::CalcMenuOf(int item) const { return ExhaustCalcMenu(item); }

}  // namespace vm
