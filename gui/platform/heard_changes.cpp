/*
 * Each change goes through one helper, which hands it to Qt's accessibility layer first and then
 * to the listener, if one is set.
 */
#include "platform/heard_changes.h"

#include <QWidget>

namespace vm {

namespace {

std::function<void(QAccessible::Event, QWidget&, int)>& Listener() {
  static std::function<void(QAccessible::Event, QWidget&, int)> listener;
  return listener;
}

void Tell(QAccessible::Event type, QWidget& widget, int child = -1) {
  QAccessibleEvent event(&widget, type);
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
  if (Listener()) Listener()(type, widget, child);
}

}  // namespace

void SetHeardDescription(QWidget& widget, const QString& text) {
  // Setting the same text again tells nothing, so a caller may repeat it on each refresh without
  // it being announced twice.
  if (widget.accessibleDescription() == text) return;
  widget.setAccessibleDescription(text);
  Tell(QAccessible::DescriptionChanged, widget);
}

void TellRefocused(QWidget& widget) {
  if (widget.hasFocus()) Tell(QAccessible::Focus, widget);
}

void TellItemChanged(QAccessible::Event change, QWidget& widget, int child) {
  Tell(change, widget, child);
}

void ListenToToldChanges(std::function<void(QAccessible::Event, QWidget&, int)> listener) {
  // There is one listener for the process: a new one replaces the one before.
  Listener() = std::move(listener);
}

}  // namespace vm
