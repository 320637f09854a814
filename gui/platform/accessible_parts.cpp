// A widget's painted items as accessible parts; see accessible_parts.h.
#include "platform/accessible_parts.h"

#include <QWindow>

namespace vm {

QWindow* AccessiblePart::window() const {
  return owner_ ? owner_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessiblePart::parent() const {
  return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
}

// The cast matters: the action interface is a second base at its own address, so a plain `this`
// passed as void* would point to the wrong part of the object.
void* AccessiblePart::interface_cast(QAccessible::InterfaceType type) {
  return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                              : nullptr;
}

QRect AccessiblePart::OnScreen(const QRect& local) const {
  return owner_ ? QRect(owner_->mapToGlobal(local.topLeft()), local.size()) : QRect();
}

KeptAccessibleParts::~KeptAccessibleParts() {
  // Qt's registry owns the registered parts, so they are deleted through their ids.
  for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* KeptAccessibleParts::At(
    int index, const std::function<QAccessibleInterface*(int)>& make) {
  if (index < 0) return nullptr;
  // Fills every gap up to `index`, so that a part's place in ids_ is its item's index: asked first
  // for 2, it makes 0, 1 and 2.
  while (static_cast<int>(ids_.size()) <= index)
    ids_.push_back(QAccessible::registerAccessibleInterface(make(static_cast<int>(ids_.size()))));
  return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
}

int KeptAccessibleParts::IndexOf(const QAccessibleInterface* part) const {
  for (std::size_t k = 0; k < ids_.size(); ++k) {
    // Compares addresses, and makes no part that At has not made already.
    if (QAccessible::accessibleInterface(ids_[k]) == part) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace vm
