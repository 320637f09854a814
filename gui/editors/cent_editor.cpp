#include "editors/cent_editor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "editors/compressor_map_window.h"
#include "editors/editor_frames.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "platform/entry_keys.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"

namespace vm {

namespace {

std::vector<QString> DesignCaptions() {
  std::vector<QString> captions;
  for (const char* caption :
       {"Island CFM", "Island Pressure Ratio", "Island Efficiency, %", "Island RPM",
        "Internal Gear Ratio", "Belt Ratio", "Mech. Efficiency, %", "Max Safe Impeller RPM",
        "Throttle Location", "Max Boost Limit, PSI", "Number of S/Cs", "Intercooler Eff, %",
        "Use Compressor Map", "File", "Intercooler CFM Rating"}) {
    captions.push_back(QString::fromLatin1(caption));
  }
  return captions;
}

}  // namespace

CentEditor::CentEditor(const EditorContext& context, QWidget* parent)
    : SuperchargerEditor(context, CentEditorSpec(), DesignCaptions(), kCentIntercooler, parent) {
  QGroupBox* island =
      SpecFrame("Frame3D1", "  Centrifugal Supercharger Specs ", {0, 1, 2, 3, 4, 5});
  QGroupBox* map = EditorFrame("Frame3D4", "Full Compressor Map", this);
  auto* mapGrid = new QGridLayout(map);
  AddSpecRow(mapGrid, 0, kMapChoiceItem);
  command2_ = new QPushButton(QStringLiteral("&View"), map);
  command2_->setObjectName(QStringLiteral("Command2"));
  command2_->setAutoDefault(false);
  mapGrid->addWidget(command2_, 0, 2);
  // The path takes the width under "View" as well.
  mapGrid->addWidget(SpecName(kMapFileItem), 1, 0);
  mapGrid->addWidget(SpecData(kMapFileItem), 1, 1, 1, 2);
  mapGrid->setColumnStretch(1, 1);
  QGroupBox* cont = SpecFrame("Frame3D3", "Centrifugal Supercharger Specs, cont", {6, 7});
  QGroupBox* general =
      SpecFrame("Frame3D2", "General Supercharger Specs ",
                {8, 9, 10, kCentIntercooler.efficiencyList, kCentIntercooler.rating});

  QComboBox* choice = CmbSpecData(kMapChoiceItem);
  {
    // Filling the list is no choice of the user's.
    const QSignalBlocker quiet(choice);
    choice->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
  }
  connect(choice, &QComboBox::currentIndexChanged, this, [this] { UpdateCompressorMapChoice(); });
  // Display only: the path changes in the map editor.
  SpecData(kMapFileItem)->setReadOnly(true);
  // Tab goes from the map choice straight to "View", which changes the
  // path; the path itself only answers a click with its note. Were Tab to
  // stop on it, the note would send the keyboard back to the choice and
  // "View" could never be reached by keys.
  SpecData(kMapFileItem)->setFocusPolicy(Qt::ClickFocus);
  QWidget::setTabOrder(choice, command2_);
  // It names the map's file, picked, never typed.
  ReadsOwnText(kMapFileItem);
  connect(command2_, &QPushButton::clicked, this, &CentEditor::PressView);
  SetBody(ColumnsBody({island, map, HelpFrame()}, {cont, general, CommentsFrame()}, true));
}

bool CentEditor::MapChosen() const { return CmbSpecData(kMapChoiceItem)->currentIndex() > 0; }

void CentEditor::AfterFill() {
  SuperchargerEditor::AfterFill();
  const MapChoiceShown shown =
      ShowCompressorMapChoice(EditedEngine().SpecStore[slot::CompressorMapPath]);
  CmbSpecData(kMapChoiceItem)->setCurrentIndex(shown.listIndex);
  SpecData(kMapFileItem)->setText(ToQ(shown.fileBox));
  // The path is out of the Tab order: a screen reader hears it with "View".
  command2_->setAccessibleDescription(
      shown.fileBox.empty() ? QString() : SpecName(kMapFileItem)->text() + QStringLiteral(": ") +
                                              ToQ(shown.fileBox));
  UpdateCompressorMapChoice();
}

void CentEditor::UpdateCompressorMapChoice() {
  const bool map = MapChosen();
  for (int item = 0; item <= kLastIslandItem; ++item) EnableRow(item, !map);
  EnableRow(kMapFileItem, map);
  UpdateOwnButtons();
}

void CentEditor::UpdateOwnButtons() {
  // Live while a map is chosen and the map editor is part of the program.
  if (command2_) {
    command2_->setEnabled(MapChosen() &&
                          static_cast<bool>(EditorWindowHooks().ShowCompressorMapEditor));
  }
}

bool CentEditor::WritesItem(int item) const {
  return item != kMapChoiceItem && item != kMapFileItem;
}

void CentEditor::StoreOwnSlots() {
  std::string& path = EditedEngine().SpecStore[slot::CompressorMapPath];
  path = StoreCompressorMapChoice(path, CmbSpecData(kMapChoiceItem)->currentIndex());
}

void CentEditor::PressView() {
  const EditorHooks& hooks = EditorWindowHooks();
  if (!hooks.ShowCompressorMapEditor || !MapChosen()) return;
  // The map editor opens on the path as stored, so a "Yes" just chosen
  // must be there before it loads.
  StoreSpecs();
  OpenChild([&] {
    Context().shell.CompressorMapViewMode = 0;
    hooks.ShowCompressorMapEditor();
  });
  returnToView_ = LoadedCompressorMapWindow() != nullptr;
}

void CentEditor::changeEvent(QEvent* event) {
  SuperchargerEditor::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !returnToView_ || !isActiveWindow()) return;
  // The map still open: the user came over to the editor meanwhile.
  const CompressorMapWindow* map = LoadedCompressorMapWindow();
  if (map && map->isVisible()) return;
  // Back from the map, the keyboard is on "View" again, wherever it was
  // when the map was opened (a click, a screen reader's press).
  returnToView_ = false;
  if (command2_->isEnabled()) command2_->setFocus(Qt::OtherFocusReason);
}

bool CentEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SpecData(kMapFileItem)) {
    // Never typed into: a click on it gives a note and the focus goes on
    // to the map choice; leaving it checks nothing.
    if (event->type() == QEvent::FocusOut) return false;
    if (event->type() == QEvent::FocusIn && MovedWithinWindow(event)) {
      QTimer::singleShot(0, this, [this] {
        Message note;
        note.text = kMapFileBoxNote;
        const QPointer<CentEditor> self(this);
        CurrentPrompter().Show(note);
        if (self && isVisible()) CmbSpecData(kMapChoiceItem)->setFocus(Qt::OtherFocusReason);
      });
    }
  }
  return SuperchargerEditor::eventFilter(watched, event);
}

}  // namespace vm
