#pragma once
// What a screen reader finds inside a widget that paints its own items (a
// tab bar's tabs, a legend's rows): each item an accessible part of the
// widget with no object or children of its own, and the widget's list of
// them, which hands out the same part for an item every time it is asked.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace vm {

// One painted item of `owner`, read afresh from the widget each time.
class AccessiblePart : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit AccessiblePart(QWidget* owner) : owner_(owner) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  void* interface_cast(QAccessible::InterfaceType type) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 protected:
  // Null once the widget is gone.
  QWidget* Owner() const { return owner_.data(); }
  // `local`, a rectangle of the widget, on the screen.
  QRect OnScreen(const QRect& local) const;

 private:
  QPointer<QWidget> owner_;
};

// The parts a widget's accessible list has handed out, kept for the
// widget's life so that a reader holding one finds the same part again.
class KeptAccessibleParts {
 public:
  KeptAccessibleParts() = default;
  KeptAccessibleParts(const KeptAccessibleParts&) = delete;
  KeptAccessibleParts& operator=(const KeptAccessibleParts&) = delete;
  ~KeptAccessibleParts();

  // The part at `index` (0 first), made by `make` the first time.
  QAccessibleInterface* At(int index, const std::function<QAccessibleInterface*(int)>& make);
  // -1 where `part` is none of these.
  int IndexOf(const QAccessibleInterface* part) const;

 private:
  std::vector<QAccessible::Id> ids_;
};

}  // namespace vm
