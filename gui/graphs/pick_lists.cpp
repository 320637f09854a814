/*
 * Moves strings and selection marks into and out of list boxes, and builds buttons and labels
 * placed in twips. Selections travel as vectors indexed by row, so a caller can match row i with
 * entry i of its own data. Filling a list also trims its height, so its geometry has to be set
 * before the fill.
 */
#include "graphs/pick_lists.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {

void FillPickList(QListWidget* list, const std::vector<std::string>& items,
                  const std::vector<bool>& selected) {
  // Clearing and selecting rows would otherwise fire the list's selection signals during the fill;
  // the blocker lasts until the return.
  const QSignalBlocker quiet(list);
  list->clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    list->addItem(ToQ(items[i]));
    // A selection vector shorter than the items leaves the remaining rows unselected, so {true}
    // marks the first row alone.
    if (i < selected.size() && selected[i]) list->item(static_cast<int>(i))->setSelected(true);
  }
  ShowWholeRows(list);
}

void ShowWholeRows(QListWidget* list) {
  // An empty list has no row to measure, so it keeps its height.
  if (list->count() == 0) return;
  const int row = list->sizeHintForRow(0);
  const int frame = 2 * list->frameWidth();
  // With rows of 17 pixels, a frame of 2 and a height of 100, (100 - 2) / 17 gives 5 rows and a
  // new height of 87. A second run changes nothing, as 85 / 17 is 5 again. The inner max keeps the
  // divisor from being zero, the outer one counts at least one row.
  const int rows = std::max(1, (list->height() - frame) / std::max(row, 1));
  list->resize(list->width(), rows * row + frame);
}

std::vector<bool> PickListSelections(const QListWidget* list) {
  std::vector<bool> selected;
  for (int i = 0; i < list->count(); ++i) selected.push_back(list->item(i)->isSelected());
  return selected;
}

std::vector<std::string> PickListItems(const QListWidget* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->count(); ++i) items.push_back(FromQ(list->item(i)->text()));
  return items;
}

int PickListCount(const QListWidget* list) {
  int n = 0;
  for (int i = 0; i < list->count(); ++i) n += list->item(i)->isSelected() ? 1 : 0;
  return n;
}

int PickListFirst(const QListWidget* list) {
  for (int i = 0; i < list->count(); ++i) {
    if (list->item(i)->isSelected()) return i;
  }
  return -1;
}

QPushButton* PickButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // In a QDialog a push button is auto-default unless told otherwise, and could then take the
  // Enter key.
  button->setAutoDefault(false);
  button->setGeometry(TwipsRect(left, top, width, height));
  return button;
}

QLabel* PickLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setGeometry(TwipsRect(left, top, width, height));
  return label;
}

}  // namespace vm
