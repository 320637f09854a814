/*
 * Lays out valve-train specs as an intake and an exhaust group of the same rows, and keeps the
 * rows that depend on the valve-train type in step with it. Item numbers run through both sides,
 * an exhaust item being its intake twin plus `Exhaust`, so loops over {0, Exhaust} treat both
 * alike. A change of either type combo, or a fill of the window, reapplies the follower rules to
 * both sides. These set captions, help and enabling, and record in `calcAllowed_` which
 * calculation buttons may be used.
 */
#include "editors/dynamics_editor.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/cam_editor_rules.h"
#include "editors/dynamics_rules.h"
#include "editors/editor_hooks.h"
#include "platform/qt_text.h"

namespace vm {

namespace {

using namespace dynamics_item;

// Seven captions given twice: entry k + 7 repeats entry k, so 3 and 10 are both the lifter mass.
std::vector<QString> DesignCaptions() {
  const QString side[] = {QStringLiteral("Valve Train Type"),
                          QStringLiteral("Eff Valve Mass, gms"),
                          QStringLiteral("Eff Rckr Arm Stffnss, lb/in"),
                          QStringLiteral("Eff Lifter Mass, gms"),
                          QStringLiteral("Eff Lifter Stiffness, lb/in"),
                          QStringLiteral("Spring Rate, lb/in"),
                          QStringLiteral("Seated Spring Force, lbs")};
  std::vector<QString> captions;
  for (int k = 0; k < 2; ++k) captions.insert(captions.end(), std::begin(side), std::end(side));
  return captions;
}

}  // namespace

DynamicsEditor::DynamicsEditor(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, DynamicsEditorSpec(), DesignCaptions(), parent) {
  // A follower rule may say nothing about a flag, so each starts out allowed rather than at the
  // array's false.
  calcAllowed_.fill(true);
  auto* sides = new QHBoxLayout;
  const char* names[] = {"Frame3D1", "Frame3D2"};
  const char* captions[] = {" Intake Valve Train Specs ", " Exhaust Valve Train Specs "};
  for (int k = 0; k < 2; ++k) {
    auto* frame = new QGroupBox(QString::fromLatin1(captions[k]), this);
    frame->setObjectName(QString::fromLatin1(names[k]));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < Exhaust; ++i) AddSpecRow(grid, i, k * Exhaust + i);
    grid->setColumnStretch(1, 1);
    sides->addWidget(frame, 1);
  }
  auto* body = new QVBoxLayout;
  body->addLayout(sides);
  body->addWidget(HelpFrame());
  // The combos must exist before this, so it follows the AddSpecRow calls.
  for (int b : {0, Exhaust}) {
    connect(CmbSpecData(b + Type), &QComboBox::currentIndexChanged, this,
            [this] { UpdateFollowerMassSpecs(); });
  }
  SetBody(body);
}

void DynamicsEditor::AfterFill() {
  // The combo signals only a changed index; a fill that leaves the type as it was still needs the
  // rules applied.
  UpdateFollowerMassSpecs();
  for (int item : {LifterStiffness, Exhaust + LifterStiffness}) {
    QLineEdit* box = SpecData(item);
    box->setText(ToQ(kProgramWillGuess));
    box->setEnabled(false);
    QFont regular = box->font();
    regular.setBold(false);
    box->setFont(regular);
  }
}

// A field the rule leaves unset keeps what is already shown or recorded.
void DynamicsEditor::UpdateFollowerMassSpecs() {
  for (int b : {0, Exhaust}) {
    const FollowerRule rule = FollowerRuleFor(CmbSpecData(b + Type)->currentIndex());
    if (rule.massCaption) SpecName(b + FollowerMass)->setText(ToQ(*rule.massCaption));
    if (rule.massHelp) SetHelpTag(b + FollowerMass, ToQ(*rule.massHelp));
    if (rule.itemsEnabled) {
      for (int item : {b + RockerStiffness, b + FollowerMass}) {
        SpecName(item)->setEnabled(*rule.itemsEnabled);
        SpecData(item)->setEnabled(*rule.itemsEnabled);
        calcAllowed_[static_cast<std::size_t>(item)] = *rule.itemsEnabled;
      }
    }
    // Comes after the items' enabling so that it has the last word on the mass: with itemsEnabled
    // true and massCalcEnabled false, the mass can be typed but not calculated.
    if (rule.massCalcEnabled) {
      calcAllowed_[static_cast<std::size_t>(b + FollowerMass)] = *rule.massCalcEnabled;
    }
    for (int item : {b + RockerStiffness, b + FollowerMass}) {
      ClcButton(item)->setEnabled(CalcWindowOpensFor(item) &&
                                  calcAllowed_[static_cast<std::size_t>(item)]);
    }
  }
}

bool DynamicsEditor::WritesItem(int item) const { return !NeverStoredDynamicsItem(item); }

bool DynamicsEditor::CalcButtonAllowed(int item) const {
  // The range is checked before the cast, which would turn a negative item into a huge index.
  return item >= 0 && item < static_cast<int>(calcAllowed_.size()) &&
         calcAllowed_[static_cast<std::size_t>(item)];
}

int DynamicsEditor::CalcMenuOf(int item) const { return DynamicsCalcMenu(item); }

void DynamicsEditor::PrintFooterShown(bool shown) { HelpFrame()->setVisible(!shown); }

int DynamicsEditor::CalcSideOf(int item) const { return DynamicsCalcSide(item); }

}  // namespace vm
