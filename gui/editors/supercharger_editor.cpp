/*
 * Ties the intercooler rating row to the efficiency list. A change of the list's index and the
 * AfterFill step both end in ApplyIntercooler, which passes the rule's answer for the current
 * index to EnableRow.
 */
#include "editors/supercharger_editor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vm {

SuperchargerEditor::SuperchargerEditor(const EditorContext& context, const EditorSpec& spec,
                                       const std::vector<QString>& designCaptions,
                                       IntercoolerItems intercooler, QWidget* parent)
    : SpecEditorWindow(context, spec, designCaptions, parent), intercooler_(intercooler) {
  // Also when the fill sets the list: the rule follows whatever it shows.
  connect(CmbSpecData(intercooler_.efficiencyList), &QComboBox::currentIndexChanged, this,
          [this] { ApplyIntercooler(); });
}

void SuperchargerEditor::EnableRow(int item, bool on) {
  SpecName(item)->setEnabled(on);
  if (QLineEdit* box = SpecData(item)) box->setEnabled(on);
  if (QComboBox* list = CmbSpecData(item)) list->setEnabled(on);
  // Goes through the base window instead of the button itself, so that its own condition, a
  // calculation window to open, still counts.
  EnableCalcButton(item, on);
}

void SuperchargerEditor::ApplyIntercooler() {
  EnableRow(intercooler_.rating,
            IntercoolerRatingEnabled(CmbSpecData(intercooler_.efficiencyList)->currentIndex()));
}

}  // namespace vm
