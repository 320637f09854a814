#pragma once
// Filling and reading the list boxes of the windows that pick tests and
// RPMs: items with their selections in, the selections out.
#include <QString>
#include <string>
#include <vector>

class QListWidget;
class QWidget;
class QPushButton;
class QLabel;

namespace vm {

// Fills `list`, which then shows whole rows only.
void FillPickList(QListWidget* list, const std::vector<std::string>& items,
                  const std::vector<bool>& selected = {});
// Takes the height of `list` down to whole rows, as a desktop's list boxes
// do: no row, the last one least, is shown cut in half.
void ShowWholeRows(QListWidget* list);
std::vector<bool> PickListSelections(const QListWidget* list);
std::vector<std::string> PickListItems(const QListWidget* list);
int PickListCount(const QListWidget* list);
// The first selected row; -1 when none.
int PickListFirst(const QListWidget* list);

// A push button and a label placed in a window's design, in twips.
QPushButton* PickButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);
QLabel* PickLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height);

}  // namespace vm
