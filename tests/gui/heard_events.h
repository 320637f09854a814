#pragma once
// What the program tells a screen reader of its own while a test runs (a
// new description of the control with the focus, a control read afresh),
// with the name and description of the control, or of the item of it told
// of, as they were then.
// Qt passes these on only while a screen reader runs; the program lets a
// test hear them all the same.
#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/heard_changes.h"

namespace vm::testing {

class HeardEvents {
 public:
  struct Heard {
    QAccessible::Event type;
    QPointer<QWidget> widget;
    QString name;
    QString description;
    int child;  // the item told of, -1 for the control itself
  };

  HeardEvents() {
    ListenToToldChanges([this](QAccessible::Event type, QWidget& widget, int child) {
      Heard heard{type, &widget, {}, {}, child};
      QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&widget);
      if (node != nullptr && child >= 0) node = node->child(child);
      if (node != nullptr) {
        heard.name = node->text(QAccessible::Name);
        heard.description = node->text(QAccessible::Description);
      }
      heard_.push_back(heard);
    });
  }
  ~HeardEvents() { ListenToToldChanges({}); }
  HeardEvents(const HeardEvents&) = delete;
  HeardEvents& operator=(const HeardEvents&) = delete;

  // What was told of `widget` by events of `type`, in its order.
  std::vector<Heard> Of(QAccessible::Event type, const QWidget* widget) const {
    std::vector<Heard> found;
    for (const Heard& h : heard_)
      if (h.type == type && h.widget == widget) found.push_back(h);
    return found;
  }

 private:
  std::vector<Heard> heard_;
};

}  // namespace vm::testing
