#pragma once
// Finds the texts of a window that do not fit the space they are given:
// labels, buttons, check and option boxes, the items of choice lists and
// the cells of grids, each measured in its own font against the rectangle
// the style draws it in, and the labels and buttons that reach past their
// window's edge. Each finding names the window, the widget and the two
// sizes, so a failing check says what to widen.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTextDocument>
#include <algorithm>

namespace vm::testing {

namespace fit {

// Where a finding points: the window's name, then the widget's.
inline QString NameOf(const QWidget* window, const QWidget* widget) {
  QString name = widget->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(widget->metaObject()->className());
  return window->objectName() + QLatin1Char('/') + name;
}

inline QString Finding(const QWidget* window, const QWidget* widget, const QString& text,
                       const char* what, int needed, int given) {
  return QStringLiteral("%1 \"%2\": %3 needs %4 px, has %5")
      .arg(NameOf(window, widget), text.left(40), QString::fromLatin1(what))
      .arg(needed)
      .arg(given);
}

// A button's caption as shown: "&&" is one ampersand, a single "&" marks
// the mnemonic and takes no room.
inline QString Shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

inline int WidestLine(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

inline void CheckLabel(const QWidget* window, const QLabel* label, QStringList& out) {
  const QString text = label->text();
  if (text.isEmpty() || Qt::mightBeRichText(text)) return;
  QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                              -label->margin());
  const QFontMetrics metrics(label->font());
  if (label->wordWrap()) {
    // A wrapped label sets its text in lines as wide as it is: it needs
    // the height they take, and a word wider than the label is cut.
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                              int(label->alignment()) | Qt::TextWordWrap, text);
    if (needed.height() > room.height())
      out << Finding(window, label, text, "height", needed.height(), room.height());
    if (needed.width() > room.width())
      out << Finding(window, label, text, "width", needed.width(), room.width());
    return;
  }
  const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  const int width = WidestLine(metrics, text);
  if (width > room.width()) out << Finding(window, label, text, "width", width, room.width());
  const int height = lines == 1 ? metrics.height() : lines * metrics.lineSpacing();
  if (height > room.height()) out << Finding(window, label, text, "height", height, room.height());
}

inline void CheckButton(const QWidget* window, const QAbstractButton* button, QStringList& out) {
  const QString text = Shown(button->text());
  if (text.isEmpty()) return;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  QStyle::SubElement element = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QCheckBox*>(button)) element = QStyle::SE_CheckBoxContents;
  if (qobject_cast<const QRadioButton*>(button)) element = QStyle::SE_RadioButtonContents;
  const QRect room = button->style()->subElementRect(element, &option, button);
  const QFontMetrics metrics(button->font());
  const int width = WidestLine(metrics, text);
  if (width > room.width()) out << Finding(window, button, text, "width", width, room.width());
  const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  const int height = lines == 1 ? metrics.height() : lines * metrics.lineSpacing();
  if (height > room.height()) out << Finding(window, button, text, "height", height, room.height());
}

inline void CheckCombo(const QWidget* window, const QComboBox* combo, QStringList& out) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  option.frame = combo->hasFrame();
  const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, combo);
  const QFontMetrics metrics(combo->font());
  // Any item can come to stand in the box.
  for (int i = 0; i < combo->count(); ++i) {
    const QString text = combo->itemText(i);
    const int width = metrics.horizontalAdvance(text);
    if (width > room.width()) out << Finding(window, combo, text, "width", width, room.width());
  }
  if (combo->count() > 0 && metrics.height() > room.height())
    out << Finding(window, combo, combo->itemText(0), "height", metrics.height(), room.height());
}

// The width a grid gives a cell's text: the cell as shown (its grid line
// left out) less the focus frame's margin and a pixel on each side.
inline int CellTextRoom(const QTableWidget* grid, const QRect& cell) {
  const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
  return cell.width() - 2 * margin;
}

inline void CheckGrid(const QWidget* window, const QTableWidget* grid, QStringList& out, int rows) {
  const QFontMetrics metrics(grid->font());
  for (int r = 0; r < std::min(rows, grid->rowCount()); ++r) {
    if (grid->isRowHidden(r)) continue;
    for (int c = 0; c < grid->columnCount(); ++c) {
      const QTableWidgetItem* item = grid->item(r, c);
      if (!item) continue;
      QString text = item->text();
      text.remove(QChar(0));
      while (text.endsWith(QLatin1Char(' '))) text.chop(1);
      if (text.isEmpty()) continue;
      const QRect cell = grid->visualItemRect(item);
      const int width = metrics.horizontalAdvance(text);
      const QString where = QStringLiteral("%1 (%2,%3)").arg(text).arg(r).arg(c);
      if (width > CellTextRoom(grid, cell))
        out << Finding(window, grid, where, "width", width, CellTextRoom(grid, cell));
      if (metrics.height() > cell.height())
        out << Finding(window, grid, where, "height", metrics.height(), cell.height());
    }
  }
}

// A label or button with a text that lies (partly) outside its window.
inline void CheckInside(const QWidget* window, const QWidget* widget, QStringList& out) {
  const auto* label = qobject_cast<const QLabel*>(widget);
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  if (widget == window || !(label || button)) return;
  if ((label ? label->text() : button->text()).isEmpty()) return;
  const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
  if (!window->rect().contains(place)) {
    out << QStringLiteral("%1: reaches %2,%3 of a window of %4 x %5")
               .arg(NameOf(window, widget))
               .arg(place.right())
               .arg(place.bottom())
               .arg(window->width())
               .arg(window->height());
  }
}

}  // namespace fit

// Every text of `window` and its visible children that does not fit or
// lies outside the window, but for the widgets named in `outsideByDesign`;
// the grids are checked over their first `gridRows` rows.
inline QStringList ClippedTexts(const QWidget* window, int gridRows = 1000,
                                const QStringList& outsideByDesign = {}) {
  QStringList out;
  QList<const QWidget*> widgets{window};
  for (const QWidget* child : window->findChildren<QWidget*>()) widgets << child;
  for (const QWidget* w : widgets) {
    if (!w->isVisibleTo(window) && w != window) continue;
    if (!outsideByDesign.contains(w->objectName())) fit::CheckInside(window, w, out);
    if (const auto* label = qobject_cast<const QLabel*>(w)) fit::CheckLabel(window, label, out);
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
      fit::CheckButton(window, button, out);
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) fit::CheckCombo(window, combo, out);
    if (const auto* grid = qobject_cast<const QTableWidget*>(w))
      fit::CheckGrid(window, grid, out, gridRows);
  }
  return out;
}

}  // namespace vm::testing
