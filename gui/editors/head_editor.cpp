#include "editors/head_editor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/form_registry.h"
#include "editors/editor_frames.h"
#include "editors/flow_table_editor.h"
#include "editors/head_rules.h"
#include "editors/intro_pointers.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "platform/handler_deletion_guard.h"
#include "settings/config_data.h"

namespace vm {

namespace {

std::vector<QString> DesignCaptions() {
  const QString valves = QStringLiteral("# Valves/Ports");
  const QString valve = QStringLiteral("Valve Diameter, in");
  const QString port = QStringLiteral("Avg Port Diameter, in");
  const QString length = QStringLiteral("Port Length, in");
  const QString coef = QStringLiteral("Single Flow Coef");
  const QString anti = QStringLiteral("Anti-Reversion, %");
  return {valves,
          valve,
          port,
          length,
          coef,
          anti,
          QStringLiteral("Compression Ratio"),
          QStringLiteral("Chamber Design"),
          valves,
          valve,
          port,
          length,
          coef,
          anti,
          QStringLiteral("Material/Coating"),
          QStringLiteral("Swirl Rating")};
}

int SideItem(int side, int k) { return kHeadSideStride * side + k; }

}  // namespace

HeadEditor::HeadEditor(const EditorContext& context, ConfigData& config, QWidget* parent)
    : SpecEditorWindow(context, HeadEditorSpec(), DesignCaptions(), parent), config_(config) {
  std::array<QGroupBox*, 2> sides{
      SpecFrame("Frame3D3", " Intake Port Specs ", {0, 1, 2, 3, 4, 5}),
      SpecFrame("Frame3D1", " Exhaust Port Specs ", {8, 9, 10, 11, 12, 13})};
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<std::size_t>(side);
    auto* grid = static_cast<QGridLayout*>(sides[s]->layout());
    option1_[s] = new QRadioButton(QStringLiteral("Use Single Flow Coef"), sides[s]);
    option1_[s]->setObjectName(QStringLiteral("Option3D1_%1").arg(side));
    option2_[s] = new QRadioButton(QStringLiteral("Use Flow Table"), sides[s]);
    option2_[s]->setObjectName(QStringLiteral("Option3D2_%1").arg(side));
    // Both sides' options read alike: a screen reader names each by its side.
    const QString sideName = side == 0 ? QStringLiteral("Intake") : QStringLiteral("Exhaust");
    option1_[s]->setAccessibleName(sideName + QStringLiteral(", Use Single Flow Coef"));
    option2_[s]->setAccessibleName(sideName + QStringLiteral(", Use Flow Table"));
    auto* group = new QButtonGroup(sides[s]);
    group->addButton(option1_[s]);
    group->addButton(option2_[s]);
    QPushButton* table = AddButton(kIntakeFlowTableButton + side, QStringLiteral("Flow Table"));
    connect(table, &QPushButton::clicked, this, [this, side] { OpenFlowTable(side); });
    // Both sides' buttons read "Flow Table": a screen reader names each by
    // the side's table it opens.
    table->setAccessibleName(side == 0 ? QStringLiteral("Intake Flow Table")
                                       : QStringLiteral("Exhaust Flow Table"));
    // Hidden for a print, the button leaves its place empty: the options
    // beside it stay where the screen shows them.
    QSizePolicy keepPlace = table->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    table->setSizePolicy(keepPlace);
    // A choice made by hand is a change; the fill's choices are not.
    connect(option1_[s], &QRadioButton::toggled, this, [this, side] {
      ApplyFlowModel(side);
      MarkChanged();
    });
    auto* choice = new QHBoxLayout;
    choice->addWidget(option1_[s]);
    choice->addWidget(option2_[s]);
    choice->addWidget(table);
    grid->addLayout(choice, 6, 0, 1, 3);
  }

  // The lists share their frames' width with a text box: each keeps room
  // for its longest choice.
  for (int item : {0, 7, 8, 14, 15}) {
    CmbSpecData(item)->setMinimumWidth(CmbSpecData(item)->sizeHint().width());
  }
  QGroupBox* chamber = SpecFrame("Frame3D2", " Combustion Chamber ", {6, 7});
  QGroupBox* misc = SpecFrame("Frame3D4", " Miscellaneous ", {14, 15});

  QPushButton* layout = AddButton(kSeeLayoutButton, QStringLiteral("See Layout"));
  connect(layout, &QPushButton::clicked, this, [this] {
    StoreSpecs();
    Context().shell.CurrentComponent = Spec().component;
    const EditorHooks& hooks = EditorWindowHooks();
    if (hooks.ShowLayout) OpenChild(hooks.ShowLayout);
  });
  QPushButton* angles = AddButton(kAnglesButton, QStringLiteral("Angles"));
  connect(angles, &QPushButton::clicked, this, [this] { PressCalc(kValveAnglesItem); });

  auto* top = new QHBoxLayout;
  top->addWidget(sides[0], 1);
  top->addWidget(sides[1], 1);
  auto* middle = new QHBoxLayout;
  middle->addWidget(chamber, 1);
  middle->addWidget(misc, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(HelpFrame(), 1);
  bottom->addWidget(CommentsFrame(), 1);
  SetButtonOrder({0, 1, kSeeLayoutButton, 2, 3, 7, kAnglesButton});
  auto* body = new QVBoxLayout;
  body->addLayout(top);
  body->addLayout(middle);
  body->addLayout(bottom);
  SetBody(body);
}

void HeadEditor::AfterFill() {
  for (int side = 0; side < 2; ++side) {
    const int flowModel = slot::IntakeUseSingleFlowCoef + side;
    ShowSpecSwitch(flowModel, *Option3D1(side), *Option3D2(side));
    ApplyFlowModel(side);
  }
  if (config_.HelpTipStates[0] == 0 && EditorWindowHooks().ShowIntroHelp && !introPending_) {
    // Shown once the activation is over, so the guide lines paint over a
    // filled window.
    introPending_ = true;
    QTimer::singleShot(0, this, [this] { ShowIntroduction(); });
  }
}

void HeadEditor::StoreOwnSlots() {
  EngineData& engine = EditedEngine();
  for (int side = 0; side < 2; ++side) {
    // A side the user has not chosen keeps its text.
    if (const std::optional<bool> single = ChosenSwitch(*Option3D1(side), *Option3D2(side)))
      engine.SpecStore[slot::IntakeUseSingleFlowCoef + side] = FlowModelText(*single);
  }
  // An open flow table shows coefficients of the valves stored now.
  if (auto* table = qobject_cast<FlowTableEditor*>(LoadedForm(QStringLiteral("frmFlowTable"))))
    if (&table->EditedEngine() == &engine) table->FollowValveSpecs();
}

int HeadEditor::CalcMenuOf(int item) const { return HeadCalcMenu(item); }

int HeadEditor::CalcSideOf(int item) const { return HeadCalcSide(item); }

void HeadEditor::BeforeRetrieve() {
  // The flow table writes its rows into the head it was filled from, which
  // the retrieve is about to replace.
  if (QWidget* table = LoadedForm(QStringLiteral("frmFlowTable"))) table->close();
}

// The printed picture shows both sides' "Flow Table" buttons, as the screen does.
bool HeadEditor::ShownWhilePrinting(int index) const {
  return index == kIntakeFlowTableButton || index == kIntakeFlowTableButton + 1;
}

void HeadEditor::UpdateOwnButtons() {
  const EditorHooks& hooks = EditorWindowHooks();
  Command1(kSeeLayoutButton)->setEnabled(static_cast<bool>(hooks.ShowLayout));
  Command1(kAnglesButton)->setEnabled(CalcWindowOpensFor(kValveAnglesItem));
  for (int side = 0; side < 2; ++side) ApplyFlowModel(side);
}

void HeadEditor::ApplyFlowModel(int side) {
  const FlowModelEnabling on = EnablingFor(Option3D1(side)->isChecked());
  Command1(kIntakeFlowTableButton + side)->setEnabled(on.flowTableButton);
  const int item = SideItem(side, kSingleFlowCoefItem);
  SpecName(item)->setEnabled(on.singleFlowCoef);
  SpecData(item)->setEnabled(on.singleFlowCoef);
  ClcButton(item)->setEnabled(on.singleFlowCoef && CalcWindowOpensFor(item));
}

void HeadEditor::OpenFlowTable(int side) {
  StoreSpecs();
  Context().shell.CurrentComponent = Spec().component;
  OpenChild([this, side] { ShowFlowTable(Context(), config_, side); });
}

void HeadEditor::changeEvent(QEvent* event) {
  SpecEditorWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && introPending_) {
    QTimer::singleShot(0, this, [this] { ShowIntroduction(); });
  }
}

void HeadEditor::ShowIntroduction() {
  // The introduction belongs to the editor: it waits until the window
  // manager has given the editor the activation, so that its OK hands the
  // keyboard back here and not to the main window.
  if (isVisible() && !isActiveWindow()) return;
  introPending_ = false;
  const EditorHooks& hooks = EditorWindowHooks();
  if (!isVisible() || config_.HelpTipStates[0] != 0 || !hooks.ShowIntroHelp) return;
  SpecData(6)->setFocus(Qt::OtherFocusReason);
  PlaceGuideLines();
  pointers_->show();
  pointers_->raise();
  // Both the events let through here and the modal introduction may close
  // and delete the editor (a screen reader's close action reaches it behind
  // the tip).
  const QPointer<HeadEditor> self(this);
  RunWaitingEvents();
  if (!self) return;
  // Modal; it marks a window of the editor's own open while it shows.
  hooks.ShowIntroHelp(2);
  if (!self) return;
  pointers_->hide();
  // Back to the first number box, where the editor opened: digits typed
  // after the introduction must not pick a choice of the first list.
  if (QLineEdit* box = FirstNumberBox()) box->setFocus(Qt::OtherFocusReason);
}

void HeadEditor::resizeEvent(QResizeEvent* event) {
  SpecEditorWindow::resizeEvent(event);
  PlaceGuideLines();
}

void HeadEditor::PlaceGuideLines() {
  // The pointers are laid over the whole editor, from wherever the
  // introduction's tip stands.
  if (!pointers_) {
    pointers_ = new IntroPointers(this, {SpecName(6), SpecData(6), HelpPanel()});
    pointers_->hide();
  }
  pointers_->setGeometry(rect());
}

QWidget* HeadEditor::GuideLines() const { return pointers_; }

std::vector<QPolygon> HeadEditor::GuidePaths() const {
  return pointers_ ? pointers_->Paths() : std::vector<QPolygon>();
}

}  // namespace vm
