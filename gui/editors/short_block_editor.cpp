/*
 * Lays out the short block editor and keeps its panel of calculated specs up to date.
 * UpdateDisplacementSummary reads the bore, stroke, cylinder and rod boxes, has the summary worked
 * out and puts it into five labels; it runs after a fill and after a spec has been checked. The
 * other overrides pass the base window's questions to the short block rules, with the typed values
 * where a rule needs them.
 */
#include "editors/short_block_editor.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "editors/editor_frames.h"
#include "editors/editor_texts.h"
#include "editors/short_block_rules.h"
#include "engine/engine_data.h"
#include "platform/qt_text.h"
#include "settings/preferences.h"

namespace vm {

namespace {

// The position is the item number used throughout: 0 bore, 1 stroke, 2 cylinders, 4 rod length, 9
// and 10 the cooling accessories. Reordering means changing the frames and the reads below too.
std::vector<QString> DesignCaptions() {
  return {QStringLiteral("Bore, in"),
          QStringLiteral("Stroke, in"),
          QStringLiteral("# of Cylinders"),
          QStringLiteral("Piston Rings"),
          QStringLiteral("Rod Length, in"),
          QStringLiteral("Piston Skirt"),
          QStringLiteral("Bearing Size"),
          QStringLiteral("Piston Top"),
          QStringLiteral("Cyl Leakage"),
          QStringLiteral("Cooling Fan"),
          QStringLiteral("Water Pump and Drive"),
          QStringLiteral("Lb x Ft^2"),
          QStringLiteral("Design")};
}

// Shows `text` in `label`, tall enough for every line of it at the font's
// line spacing, so that the panel never cuts its last line.
void ShowLines(QLabel* label, const QString& text) {
  label->setText(text);
  // Line breaks plus one: a text with two breaks has three lines, so at a spacing of 16 and no
  // margin the label gets at least 48 pixels.
  const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  label->setMinimumHeight(lines * QFontMetrics(label->font()).lineSpacing() + 2 * label->margin());
}

}  // namespace

ShortBlockEditor::ShortBlockEditor(const EditorContext& context, QWidget* parent)
    : SpecEditorWindow(context, ShortBlockEditorSpec(), DesignCaptions(), parent) {
  QGroupBox* block = SpecFrame("Frame3D3", " Block/Pistons/Rods ", {0, 1, 2, 3, 4, 5, 6, 7, 8});

  accessories_ = SpecFrame("Frame3D1", " Accessories ", {9, 10});
  // The unchecked cast relies on SpecFrame giving its frame a grid layout; the calculated panel
  // below relies on the same.
  auto* accessoriesGrid = static_cast<QGridLayout*>(accessories_->layout());
  airCooledNote_ = new QLabel(
      QStringLiteral("Disabled because selected Air Cooled in Calc. Perf. conditions screen"),
      accessories_);
  airCooledNote_->setObjectName(QStringLiteral("Label4"));
  airCooledNote_->setWordWrap(true);
  airCooledNote_->hide();
  accessoriesGrid->addWidget(airCooledNote_, 2, 0, 1, 2);

  QGroupBox* inertia = SpecFrame("Frame3D4", " Engine+Dyno Inertia / Crank Design ", {11, 12});

  // No items are listed, as this frame holds labels instead of spec boxes.
  QGroupBox* calculated = SpecFrame("Frame3D2", " Calculated Specs ", {});
  auto* calculatedGrid = static_cast<QGridLayout*>(calculated->layout());
  for (int i = 0; i < 5; ++i) {
    calculatedLabels_[static_cast<std::size_t>(i)] = new QLabel(calculated);
    calculatedLabels_[static_cast<std::size_t>(i)]->setObjectName(
        QStringLiteral("Label1_%1").arg(i));
    // Labels 1 to 3 hold figures and align right; label 0 holds the row names and keeps the
    // default alignment.
    if (i > 0 && i < 4)
      calculatedLabels_[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignRight);
    // Labels 0 to 3 are the columns of the first row. Label 4 goes below them, across all four.
    if (i < 4) calculatedGrid->addWidget(calculatedLabels_[static_cast<std::size_t>(i)], 0, i);
  }
  // The panel is laid out for what it shows once filled.
  const DisplacementSummary empty = BuildDisplacementSummary("", "", "", "", 0, false);
  // The summary's column number is also the label number, so it must have no more than four
  // columns, or it would run into the ratio line.
  for (std::size_t i = 0; i < empty.columns.size(); ++i) {
    ShowLines(calculatedLabels_[i], MessageToQ(empty.columns[i]));
  }
  // Stands until a summary brings ratios of its own.
  calculatedLabels_[4]->setText(QStringLiteral("Bore/Stroke =                 Rod/Stroke ="));
  calculatedGrid->addWidget(calculatedLabels_[4], 1, 0, 1, 4);

  auto* right = new QVBoxLayout;
  right->addWidget(accessories_);
  right->addWidget(inertia);
  right->addWidget(calculated);
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(block, 1);
  top->addLayout(right, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(CommentsFrame(), 1);
  bottom->addWidget(HelpFrame(), 1);
  auto* body = new QVBoxLayout;
  body->addLayout(top);
  body->addLayout(bottom);
  SetBody(body);
}

void ShortBlockEditor::UpdateDisplacementSummary() {
  if (AirCooled(EditedEngine())) {
    accessories_->setEnabled(false);
    airCooledNote_->show();
    // The cooling fan and the water pump: their choice lists disappear and their names are greyed,
    // while the note tells why.
    for (int item : {9, 10}) {
      CmbSpecData(item)->hide();
      SpecName(item)->setEnabled(false);
    }
  }
  // Item 3 is the piston rings, so the rod length comes from box 4. The compression ratio has no
  // box here and is taken from the engine.
  const DisplacementSummary summary = BuildDisplacementSummary(
      FromQ(SpecData(0)->text()), FromQ(SpecData(1)->text()), FromQ(SpecData(2)->text()),
      FromQ(SpecData(4)->text()), EditedEngine().Number(slot::CompressionRatio),
      Context().prefs.MetricUnits());
  for (std::size_t i = 0; i < summary.columns.size(); ++i) {
    ShowLines(calculatedLabels_[i], MessageToQ(summary.columns[i]));
  }
  // Without ratios the line keeps the text it has.
  if (summary.ratios) calculatedLabels_[4]->setText(ToQ(*summary.ratios));
}

void ShortBlockEditor::AfterFill() { UpdateDisplacementSummary(); }

// The item number is ignored: the whole summary is rebuilt whichever spec was checked.
void ShortBlockEditor::AfterSpecChecked(int) { UpdateDisplacementSummary(); }

bool ShortBlockEditor::KeepsComboText(int item, int listIndex) const {
  return KeepsChosenText(item, listIndex);
}

int ShortBlockEditor::CalcMenuOf(int item) const { return ShortBlockCalcMenu(item); }

// Judged by the bore and cylinder count in the boxes, which may differ from what the engine has
// stored.
std::optional<std::string> ShortBlockEditor::CalcRefusal(int item) const {
  return ShortBlockCalcRefusal(item, FromQ(SpecData(0)->text()), FromQ(SpecData(2)->text()));
}

std::optional<std::string> ShortBlockEditor::ButtonHint(int index) const {
  // An index outside the hints gives no hint instead of reading past the array.
  if (index < 0 || index >= static_cast<int>(ButtonHints.size())) return std::nullopt;
  return ButtonHints[static_cast<std::size_t>(index)];
}

std::optional<std::string> ShortBlockEditor::CommentHint() const { return kShortBlockCommentHint; }

}  // namespace vm
