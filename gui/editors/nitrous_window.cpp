/*
 * Builds the nitrous editor from a row of four type buttons, ten spec boxes in two frames and a
 * graph. A click on a type or a change of text in a box leads to DrawNitrousGraph, which reads the
 * boxes afresh, enables the fields the schedule calls for and hands its points to the graph.
 * AfterFill sets the buttons from the engine, and StoreOwnSlots writes the choice back.
 * AfterActivate relies on the rewrite flag that AfterFill leaves.
 */
#include "editors/nitrous_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "editors/editor_frames.h"
#include "editors/nitrous_editor.h"
#include "editors/schedule_graph_widget.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "platform/entry_keys.h"
#include "platform/number_forms.h"
#include "platform/option_names.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "sim/checks/input_check.h"

namespace vm {

namespace {

// The position is the item number that the frames use: 0 to 3 are the progressive specs, 4 to 9
// the staged ones. A caption moved here would name another box.
std::vector<QString> DesignCaptions() {
  return {QStringLiteral("% of Full HP at Start of Injection"),
          QStringLiteral("RPM to Start Nitrous Injection"),
          QStringLiteral("Full HP Rating of System"),
          QStringLiteral("RPM Where System is Full ON"),
          QStringLiteral("1st Stage HP Rating"),
          QStringLiteral("1st Stage Starting RPM"),
          QStringLiteral("2nd Stage Added HP"),
          QStringLiteral("2nd Stage Starting RPM"),
          QStringLiteral("3rd Stage Added HP"),
          QStringLiteral("3rd Stage Starting RPM")};
}

}  // namespace

NitrousEditor::NitrousEditor(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, NitrousEditorSpec(), DesignCaptions(), parent) {
  QGroupBox* types = EditorFrame("Frame3D3", "Type of Nitrous System", this);
  auto* typeRow = new QHBoxLayout(types);
  const char* captions[4] = {"Progressive", "1 Stage", "2 Stage", "3 Stage"};
  for (int k = 0; k < 4; ++k) {
    auto* option = new QRadioButton(QString::fromLatin1(captions[k]), types);
    option->setObjectName(QStringLiteral("Option3D4_%1").arg(k));
    typeRow->addWidget(option);
    // Only the user's click is an edit; the activation's choice is not.
    connect(option, &QRadioButton::clicked, this, [this] {
      EditedEngine().ChangedFlags[0] = 1;
      DrawNitrousGraph();
    });
    options_[static_cast<std::size_t>(k)] = option;
  }
  NameOptionsByFrame(*types);
  progressive_ = SpecFrame("Frame3D1", "Progressive System Specs ", {0, 1, 2, 3});
  staged_ = SpecFrame("Frame3D2", " Staged System Specs ", {4, 5, 6, 7, 8, 9});
  graph_ = new ScheduleGraphWidget(QStringLiteral("RPM"), QStringLiteral("Nitrous HP"), this);
  // The schedule follows the boxes as they are typed, rewritten or put back.
  for (int item = 0; item < kNitrousFields; ++item) {
    // Connected after both frames and the graph exist, because DrawNitrousGraph uses all three
    // pointers without a null test.
    connect(SpecData(item), &QLineEdit::textChanged, this, [this] { DrawNitrousGraph(); });
  }

  // The window sees every key first: the arrows move between its
  // controls, option buttons too, rather than change the type.
  for (QWidget* child : findChildren<QWidget*>()) {
    // This covers the children that exist now; a focusable control added further down would get no
    // filter from this loop.
    if (child->focusPolicy() != Qt::NoFocus) child->installEventFilter(this);
  }

  SetBody(GraphBody({types, progressive_, staged_}, graph_, HelpFrame()));
}

// The index of the checked button, or -1 when none is on. Drawing and storing both pass that -1
// along, so their helpers have to accept it.
int NitrousEditor::ChosenType() const {
  for (int k = 0; k < 4; ++k) {
    if (options_[static_cast<std::size_t>(k)]->isChecked()) return k;
  }
  return -1;
}

void NitrousEditor::DrawNitrousGraph() {
  std::array<double, kNitrousFields> fields{};
  for (int item = 0; item < kNitrousFields; ++item) {
    fields[static_cast<std::size_t>(item)] = LeadingNumber(FromQ(SpecData(item)->text()));
  }
  const NitrousSchedule schedule = NitrousSchedulePoints(ChosenType(), fields);
  progressive_->setEnabled(schedule.progressiveFrameEnabled);
  staged_->setEnabled(schedule.stagedFrameEnabled);
  for (int item = 0; item < kNitrousFields; ++item) {
    const bool on = schedule.fieldEnabled[static_cast<std::size_t>(item)];
    SpecName(item)->setEnabled(on);
    SpecData(item)->setEnabled(on);
  }
  graph_->SetPoints(schedule.points);
}

void NitrousEditor::AfterFill() {
  // A radio group would not let every option go off when no type is on.
  for (QRadioButton* option : options_) option->setAutoExclusive(false);
  // Cleared before the new choice because exclusivity is off: going from 1 Stage to 3 Stage would
  // otherwise leave buttons 1 and 3 both on, and ChosenType would return 1.
  for (QRadioButton* option : options_) option->setChecked(false);
  const NitrousTypeFill fill = FillNitrousType(EditedEngine());
  if (fill.option >= 0) {
    options_[static_cast<std::size_t>(fill.option)]->setChecked(true);
  } else {
    NoChoiceShown({SwitchCaption(slot::NitrousSystemType),
                   EditedEngine().SpecStore[slot::NitrousSystemType]});
  }
  for (QRadioButton* option : options_) option->setAutoExclusive(true);
  // Held until AfterActivate, which turns it into a change mark.
  typeRewritten_ = fill.rewritten;
  // Drawn explicitly, since setChecked emits no clicked signal and a box refilled with the same
  // text emits no textChanged.
  DrawNitrousGraph();
  // The help file's failure is told once while the window is loaded.
  if (!helpFailureShown_) {
    if (std::optional<Message> failure = NitrousHelpFailure(Help())) {
      helpFailureShown_ = true;
      // The zero timer waits for the event loop. The message is captured by value because the
      // local is gone by then, and `this` as context drops the call if the window is destroyed
      // first.
      QTimer::singleShot(0, this, [failure = *failure] { CurrentPrompter().Show(failure); });
    }
  }
}

void NitrousEditor::AfterActivate() {
  // Rewriting a type that was none is a real change of the engine.
  if (typeRewritten_) EditedEngine().ChangedFlags[0] = 1;
  // Reset so that a later activation without a rewrite does not mark the engine changed.
  typeRewritten_ = false;
}

void NitrousEditor::StoreOwnSlots() { StoreNitrousType(ChosenType(), EditedEngine()); }

bool NitrousEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !qobject_cast<QLineEdit*>(watched)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int step = FocusStepOf(*key);
    if (step != 0) {
      focusNextPrevChild(step > 0);
      // Consumed here, so the button never sees the arrow and the type stays as it was. Keys in a
      // line edit skip this branch and go to the base class.
      return true;
    }
  }
  return SpecEditorWindow::eventFilter(watched, event);
}

}  // namespace vm
