#include "results/not_physical_display.h"

#include <QLabel>
#include <QTableWidgetItem>

#include "platform/qt_text.h"
#include "results/not_physical_marks.h"

namespace vm {
namespace {

// Dark red: the colour the notes take for figures that are not physical.
const QColor kNotPhysicalColor(160, 0, 0);

// The item struck through or not, and in the marks' colour with `tip`
// where `marked`, the mark then also in what a screen reader reads where
// `spoken`.
void MarkItem(QTableWidgetItem& item, bool marked, bool struck, bool spoken,
              const std::string& tip) {
  QFont font = item.font();
  if (font.strikeOut() != struck) {
    font.setStrikeOut(struck);
    item.setFont(font);
  }
  if (!marked) {
    item.setData(Qt::ForegroundRole, QVariant());
    item.setData(Qt::AccessibleTextRole, QVariant());
    item.setToolTip(QString());
    return;
  }
  item.setForeground(kNotPhysicalColor);
  item.setToolTip(ToQ(tip));
  item.setData(Qt::AccessibleTextRole,
               spoken ? QVariant(ToQ(NotPhysicalCellSpoken(FromQ(item.text())))) : QVariant());
}

}  // namespace

void ShowNotPhysicalMark(QTableWidgetItem& item, bool marked, bool rpmRow) {
  // The RPM is the one the user chose, no figure of the run: it is heard
  // as it is, its tip telling of the column's figures.
  MarkItem(item, marked, marked && !rpmRow, !rpmRow,
           rpmRow ? NotPhysicalRpmTip() : NotPhysicalCellTip());
}

void ShowNotPhysicalPeakCell(QTableWidgetItem& item, bool marked) {
  const std::string text = FromQ(item.text());
  MarkItem(item, marked, marked, true, marked ? NotPhysicalPeaksSentence({{text, true}}) : "");
}

void ShowPeakLabel(QLabel& label, const std::string& text, const PeakSummary& peaks) {
  const auto parts = MarkedPeakLabel(text, peaks);
  const std::string sentence = NotPhysicalPeaksSentence(parts);
  if (sentence.empty()) {
    label.setTextFormat(Qt::PlainText);
    label.setText(MessageToQ(text));
    label.setToolTip(QString());
    label.setAccessibleName(QString());
    label.setAccessibleDescription(QString());
    return;
  }
  QString rich;
  for (const PeakLabelPart& part : parts) {
    if (part.text == "\r") {
      rich += QStringLiteral("<br>");
      continue;
    }
    const QString shown = ToQ(part.text).toHtmlEscaped().replace(QLatin1Char(' '),
                                                                  QStringLiteral("&nbsp;"));
    rich += part.notPhysical ? QStringLiteral("<s style=\"color:%1\">%2</s>")
                                   .arg(kNotPhysicalColor.name(), shown)
                             : shown;
  }
  label.setTextFormat(Qt::RichText);
  label.setText(rich);
  label.setToolTip(ToQ(sentence));
  label.setAccessibleName(ToQ(PeakLabelSpoken(parts)));
  label.setAccessibleDescription(ToQ(sentence));
}

}  // namespace vm
