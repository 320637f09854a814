/*
 * Builds the spark curve editor from a curve type list, four advance and RPM pairs, a Yes/No
 * choice on the burn rate, and a graph. A change of the list or of a box runs DrawSparkCurve,
 * which reads the boxes, enables the ones the curve uses and passes the points to the graph.
 * AfterFill shows the stored switch and draws once; StoreOwnSlots writes the switch back if one is
 * chosen.
 */
#include "editors/spark_curve_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "editors/editor_frames.h"
#include "editors/schedule_graph_widget.h"
#include "editors/spark_curve_editor.h"
#include "engine/engine_data.h"
#include "engine/spec_slots.h"
#include "engine/spec_switches.h"
#include "platform/number_forms.h"
#include "platform/option_names.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "sim/checks/input_check.h"

namespace vm {

namespace {

// Item 0 is the choice list. After it the odd items are advances and the even ones their RPMs, so
// pair 2 is items 3 and 4; the loops below count on this order.
std::vector<QString> DesignCaptions() {
  return {QStringLiteral("Spark Curve Type"),
          QStringLiteral("Advance 1, deg BTDC"),
          QStringLiteral("RPM 1"),
          QStringLiteral("Advance 2, deg BTDC"),
          QStringLiteral("RPM 2"),
          QStringLiteral("Advance 3, deg BTDC"),
          QStringLiteral("RPM 3"),
          QStringLiteral("Advance 4, deg BTDC"),
          QStringLiteral("RPM 4")};
}

// The parent given here owns the label, so callers need not delete it.
QLabel* WrappedLabel(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

}  // namespace

SparkCurveEditor::SparkCurveEditor(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, SparkEditorSpec(), DesignCaptions(), parent) {
  QGroupBox* specs = SpecFrame("Frame3D1", " Spark Curve Specs ", {0, 1, 2, 3, 4, 5, 6, 7, 8});

  QGroupBox* burn = EditorFrame("Frame3D3", " This Spark Curve Gives Best Performance ", this);
  auto* burnGrid = new QGridLayout(burn);
  yes_ = new QRadioButton(QStringLiteral("Yes"), burn);
  yes_->setObjectName(QStringLiteral("Option3D3_0"));
  no_ = new QRadioButton(QStringLiteral("No"), burn);
  no_->setObjectName(QStringLiteral("Option3D4_0"));
  NameOptionsByFrame(*burn);
  burnGrid->addWidget(yes_, 0, 0, Qt::AlignTop);
  burnGrid->addWidget(WrappedLabel("Label1",
                                   "These spark curve specs specs determine the engine's burn "
                                   "rate.  The less the spark advance, the faster the burn rate.",
                                   burn),
                      0, 1);
  burnGrid->addWidget(no_, 1, 0, Qt::AlignTop);
  burnGrid->addWidget(
      WrappedLabel("Label2", "Other specs in the program determine the engine's burn rate.", burn),
      1, 1);
  // Spare width goes to the explanations, not to the buttons.
  burnGrid->setColumnStretch(1, 1);
  // Only the user's click is an edit; the activation's choice is not.
  for (QRadioButton* option : {yes_, no_}) {
    connect(option, &QRadioButton::clicked, this, [this] { EditedEngine().ChangedFlags[0] = 1; });
  }

  graph_ = new ScheduleGraphWidget(QStringLiteral("RPM"), QStringLiteral("Spark Advance"), this);
  // Connected once the graph exists, because the handler hands points to it without a null test.
  connect(CmbSpecData(0), &QComboBox::currentIndexChanged, this, [this] { DrawSparkCurve(); });
  // The curve follows the boxes as they are typed, rewritten or put back.
  for (int item = 1; item <= 8; ++item) {
    connect(SpecData(item), &QLineEdit::textChanged, this, [this] { DrawSparkCurve(); });
  }

  SetBody(GraphBody({specs, burn}, graph_, HelpFrame()));
}

void SparkCurveEditor::DrawSparkCurve() {
  std::array<double, 8> fields{};
  for (int item = 1; item <= 8; ++item) {
    // Shifted by one because item 0 is not a number: box 1 goes to fields[0] and box 8 to
    // fields[7].
    fields[static_cast<std::size_t>(item - 1)] = LeadingNumber(FromQ(SpecData(item)->text()));
  }
  // The curve also depends on the engine's calculation RPM range, not just on the boxes. The list
  // index is -1 when nothing is selected.
  const SparkCurvePlot plot =
      SparkCurvePoints(CmbSpecData(0)->currentIndex(), fields, CalcRpmRange(EditedEngine()));
  // Starts at 2, so the curve type and the first advance keep their enabled state whatever the
  // curve.
  for (int item = 2; item <= 8; ++item) {
    SpecName(item)->setEnabled(plot.FieldEnabled(item));
    SpecData(item)->setEnabled(plot.FieldEnabled(item));
  }
  graph_->SetPoints(plot.points);
}

void SparkCurveEditor::AfterFill() {
  const std::optional<bool> yes = SwitchShown(EditedEngine(), slot::SparkSetsBurnRate);
  ShowSwitch(*yes_, *no_, yes);
  // An empty value means the stored switch is neither yes nor no; the slot's caption and raw
  // content are passed on for the notice.
  if (!yes)
    NoChoiceShown({SwitchCaption(slot::SparkSetsBurnRate),
                   EditedEngine().SpecStore[slot::SparkSetsBurnRate]});
  // Needed even though the boxes are connected: refilling them with unchanged text emits no
  // signal, yet the RPM range may have changed.
  DrawSparkCurve();
  // Told once per activation, after the window has come up.
  if (std::optional<Message> failure = SparkHelpFailure(Help())) {
    // The message is copied into the call, which outlives this function, and is dropped if the
    // window is destroyed before the event loop gets to it.
    QTimer::singleShot(0, this, [failure = *failure] { CurrentPrompter().Show(failure); });
  }
}

void SparkCurveEditor::StoreOwnSlots() {
  // Kept as it was until the user chooses.
  if (const std::optional<bool> yes = ChosenSwitch(*yes_, *no_))
    StoreSparkSetsBurnRate(*yes, EditedEngine());
}

}  // namespace vm
