/*
 * Decides which buttons form one exclusive group and leaves a group's checked radio button as its
 * only Tab stop. SetOptionTabStops finds that button through ChosenOf, which tests membership with
 * OneOptionGroup. Nothing is remembered between calls, so a changed choice needs a new call.
 */
#include "platform/option_groups.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QWidget>

namespace vm {

namespace {

bool IsOption(const QAbstractButton& button) {
  return button.group() ? button.group()->exclusive() : button.autoExclusive();
}

// The chosen option of `option`'s group that the keys can reach, or none.
const QRadioButton* ChosenOf(const QRadioButton& option, const QList<QRadioButton*>& options,
                             const QWidget& window) {
  for (const QRadioButton* other : options) {
    // Visibility is measured up to the window, so this also works before the window is shown.
    if (other->isChecked() && other->isEnabled() && other->isVisibleTo(&window) &&
        OneOptionGroup(option, *other))
      return other;
  }
  return nullptr;
}

}  // namespace

bool OneOptionGroup(const QAbstractButton& option, const QAbstractButton& other) {
  if (&option == &other) return true;
  if (!IsOption(option) || !IsOption(other)) return false;
  // A shared QButtonGroup decides alone, whatever the parents.
  if (option.group()) return other.group() == option.group();
  return !other.group() && other.parentWidget() == option.parentWidget();
}

void SetOptionTabStops(QWidget& window) {
  const QList<QRadioButton*> options = window.findChildren<QRadioButton*>();
  for (QRadioButton* option : options) {
    // An option the keyboard never reaches stays so.
    if (option->focusPolicy() == Qt::NoFocus || !IsOption(*option)) continue;
    const QRadioButton* chosen = ChosenOf(*option, options, window);
    if (!chosen) continue;
    const int policy = option->focusPolicy();
    // Only the Tab bit changes: StrongFocus, 11, becomes 10, and 11 again once chosen.
    option->setFocusPolicy(static_cast<Qt::FocusPolicy>(option == chosen ? policy | Qt::TabFocus
                                                                         : policy & ~Qt::TabFocus));
  }
}

}  // namespace vm
