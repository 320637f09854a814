/*
 * Builds the turbocharger editor from seventeen items in three frames and switches the
 * second-stage items by the stage count. A new choice in the stage list and each fill both lead to
 * UpdateTurbineSpecs, which applies one answer to the frame and its rows.
 */
#include "editors/turbo_editor.h"

#include <QComboBox>
#include <QGroupBox>

#include "editors/editor_frames.h"

namespace vm {

namespace {

std::vector<QString> DesignCaptions() {
  const QString stage[] = {
      QStringLiteral("Island CFM"),           QStringLiteral("Island Pressure Ratio"),
      QStringLiteral("Island Efficiency, %"), QStringLiteral("Surge CFM"),
      QStringLiteral("Exh Turbine Eff, %"),   QStringLiteral("Turbine Nozzle Dia, in")};
  std::vector<QString> captions(stage, stage + 6);
  // The second stage repeats the six captions, so items 0 to 5 and 6 to 11 read alike; the five
  // general specs follow as 12 to 16.
  captions.insert(captions.end(), stage, stage + 6);
  for (const char* caption : {"Throttle Location", "Wastegate Limit, PSI", "# Turbos/Stages",
                              "Intercooler Eff, %", "Intercooler CFM Rating"}) {
    captions.push_back(QString::fromLatin1(caption));
  }
  return captions;
}

}  // namespace

TurboEditor::TurboEditor(const EditorContext& context, QWidget* parent)
    : SuperchargerEditor(context, TurboEditorSpec(), DesignCaptions(), kTurboIntercooler, parent) {
  QGroupBox* first = SpecFrame("Frame3D1", " 1st Stage Turbocharger Specs ", {0, 1, 2, 3, 4, 5});
  secondStage_ = SpecFrame("Frame3D3", " 2nd Stage Turbocharger Specs ", {6, 7, 8, 9, 10, 11});
  // Filled and stored with the rest, never shown.
  secondStage_->hide();
  QGroupBox* general = SpecFrame("Frame3D2", "General Turbocharger Specs ", {12, 13, 14, 15, 16});
  connect(CmbSpecData(kTurboStagesItem), &QComboBox::currentIndexChanged, this,
          [this] { UpdateTurbineSpecs(); });
  SetBody(ColumnsBody({first, secondStage_, HelpFrame()}, {general, CommentsFrame()}, true));
}

void TurboEditor::UpdateTurbineSpecs() {
  const bool on = SecondStageEnabled(CmbSpecData(kTurboStagesItem)->currentIndex());
  secondStage_->setEnabled(on);
  // Disabling the frame alone would not record the rule for each "Clc" button, which EnableRow
  // passes on.
  for (int item = kFirstSecondStageItem; item <= kLastSecondStageItem; ++item) EnableRow(item, on);
}

void TurboEditor::AfterFill() {
  // The base step keeps the intercooler rule working. The stage rule is then applied directly,
  // because a fill that leaves the list on the same index raises no signal.
  SuperchargerEditor::AfterFill();
  UpdateTurbineSpecs();
}

}  // namespace vm
