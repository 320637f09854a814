/*
 * Lays out the fuel delivery specs in two frames, injection and carburetor, and keeps enabled what
 * the current fuel system uses. The base window gets the spec description and the captions, and
 * the constructor then places its rows by item number. UpdateFuelSystemType runs after each fill
 * and each checked spec, so the frames follow both the engine's stored manifold type and what is
 * typed here.
 */
#include "editors/fuel_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editors/editor_frames.h"
#include "editors/fuel_rules.h"
#include "engine/engine_data.h"
#include "platform/qt_text.h"

namespace vm {

namespace {

// The position of a caption is its item number: 0 to 5 go to the injection frame, 6 to 12 to the
// carburetor frame. Inserting one shifts every later item.
std::vector<QString> DesignCaptions() {
  return {QStringLiteral("Injector Rating, lb/hr"),
          QStringLiteral("Injector Rated Pres, PSI"),
          QStringLiteral("Operating Fuel Pres, PSI"),
          QStringLiteral("Pressure Control"),
          QStringLiteral("Total # Injectors on Engine"),
          QStringLiteral("Firing Method"),
          QStringLiteral("# Primary Venturies"),
          QStringLiteral("# Secondary Venturies"),
          QStringLiteral("Primary Venturi Diameter, in"),
          QStringLiteral("Secondary Venturi Dia., in"),
          QStringLiteral("Power Valve"),
          QStringLiteral("Venturi Discharge Coef"),
          QStringLiteral("Air Bleed")};
}

}  // namespace

FuelEditor::FuelEditor(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, FuelEditorSpec(), DesignCaptions(), parent) {
  injection_ = EditorFrame("Frame3D1", "Fuel Injection Specs", this);
  auto* injectionGrid = new QGridLayout(injection_);
  for (int item = 0; item <= 5; ++item) AddSpecRow(injectionGrid, item, item);
  injectionGrid->setColumnStretch(1, 1);
  // Row 6 is empty and takes the spare height, so the six rows above stay together at the top.
  injectionGrid->setRowStretch(6, 1);

  carburetor_ = EditorFrame("Frame3D3", "Carburetor Specs", this);
  auto* carburetorGrid = new QGridLayout(carburetor_);
  for (int item = 6; item <= 12; ++item) AddSpecRow(carburetorGrid, item - 6, item);
  carburetorGrid->setColumnStretch(1, 1);

  QGroupBox* type = EditorFrame("Frame3D4", " Type of Fuel Delivery System ", this);
  typeLabel_ = new QLabel(type);
  typeLabel_->setObjectName(QStringLiteral("Label1"));
  auto* tip = new QLabel(QStringLiteral("Tip:  To change the Type of Fuel Delivery, select a "
                                        "different Manifold Type in the Intake Specs menu."),
                         type);
  tip->setObjectName(QStringLiteral("Label3"));
  tip->setWordWrap(true);
  auto* typeBox = new QVBoxLayout(type);
  typeBox->addWidget(typeLabel_);
  typeBox->addWidget(tip);

  auto* left = new QVBoxLayout;
  left->addWidget(injection_, 1);
  left->addWidget(type);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addWidget(carburetor_);
  auto* body = new QVBoxLayout;
  body->addLayout(top);
  body->addWidget(HelpFrame());
  SetBody(body);
}

void FuelEditor::UpdateFuelSystemType() {
  // The manifold type has no row in this window, so it comes from the engine's store, while the
  // secondary venturi count is read from its box as it stands.
  const FuelGroups groups = FuelSystemType(EditedEngine().SpecStore[slot::ManifoldType],
                                           FromQ(SpecData(kSecondaryVenturiCountItem)->text()));
  typeLabel_->setText(ToQ(groups.typeLabel));
  injection_->setEnabled(groups.injection);
  carburetor_->setEnabled(groups.carburetor);
  SpecName(kSecondaryVenturiDiameterItem)->setEnabled(groups.secondaryDiameter);
  SpecData(kSecondaryVenturiDiameterItem)->setEnabled(groups.secondaryDiameter);
}

}  // namespace vm
