// What a screen reader is told of the windows inside the main window. Such
// a window stays shown while another covers it (the graph over the results
// it was opened from), and Qt's own interfaces tell it as showing, its
// items where they lie under the one in front, and answer a point with the
// first window opened that holds it: an assistive tool that reads or clicks
// there meets the hidden "Back" and presses the graph's Print in Color. A
// window wholly covered by others in front of it is told as not showing,
// with no place and no items, until it comes out again; a point is
// answered by the window in front there.
#include "platform/window_area_access.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegion>
#include <QSet>

namespace {

// Whether `frame` is shown and some part of it is not covered by a window
// shown in front of it in its area, nor lies outside the area.
bool InSight(const QMdiSubWindow& frame) {
  if (!frame.isVisible()) return false;
  QMdiArea* area = frame.mdiArea();
  if (!area) return true;
  QRegion seen = QRegion(frame.geometry()).intersected(area->viewport()->rect());
  const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
  for (qsizetype i = stack.indexOf(const_cast<QMdiSubWindow*>(&frame)) + 1; i < stack.size(); ++i) {
    if (stack[i]->isVisible()) seen -= stack[i]->geometry();
  }
  return !seen.isEmpty();
}

// Tells a screen reader when a window of `area` goes out of sight behind
// others or comes back: its windows' showing, stacking, places and sizes
// are watched.
class SightWatch : public QObject {
 public:
  // Its name, by which an area's watch is found: the class declares no
  // meta-object of its own, so it can not be found by its type.
  static constexpr char kName[] = "vmSightWatch";

  explicit SightWatch(QMdiArea& area) : QObject(&area), area_(&area) {
    setObjectName(QLatin1String(kName));
    area.viewport()->installEventFilter(this);
    connect(&area, &QMdiArea::subWindowActivated, this, [this] { Update(); });
    Update();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
      case QEvent::ChildRemoved:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::ZOrderChange:
      case QEvent::WindowStateChange:
        if (Area() && (watched == Area()->viewport() || qobject_cast<QMdiSubWindow*>(watched)))
          Update();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // The area, while it is one: as it is being destroyed its windows go
  // with events of their own, and it is no area any more.
  QMdiArea* Area() const { return qobject_cast<QMdiArea*>(area_.data()); }

  void Update() {
    QMdiArea* area = Area();
    if (!area) return;
    QSet<QMdiSubWindow*> hidden;
    for (QMdiSubWindow* frame : area->subWindowList()) {
      if (!frame->property(kWatched).toBool()) {
        frame->setProperty(kWatched, true);
        frame->installEventFilter(this);
      }
      if (frame->isVisible() && !InSight(*frame)) hidden.insert(frame);
    }
    // Only a change is told, and only to a reader that listens.
    for (QMdiSubWindow* frame : area->subWindowList()) {
      if (hidden.contains(frame) == hidden_.contains(frame)) continue;
      if (!QAccessible::isActive()) continue;
      QAccessible::State changed;
      changed.invisible = true;
      QAccessibleStateChangeEvent event(frame, changed);
      QAccessible::updateAccessibility(&event);
    }
    hidden_ = hidden;
  }

  static constexpr char kWatched[] = "vmSightWatched";
  QPointer<QObject> area_;
  // The windows out of sight when last looked at (only compared with the
  // area's windows of the moment).
  QSet<QMdiSubWindow*> hidden_;
};

// A window inside the main window, told by its caption; out of sight, it
// is told as not showing, with no place and nothing inside.
class SubWindowAccess : public QAccessibleWidget {
 public:
  explicit SubWindowAccess(QMdiSubWindow* frame) : QAccessibleWidget(frame, QAccessible::Window) {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    QString title = Frame()->windowTitle();
    return title.replace(QLatin1String("[*]"), QString());
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (Hidden()) state.invisible = true;
    return state;
  }
  QRect rect() const override {
    if (Hidden() || !Frame()->isVisible()) return {};
    return {Frame()->mapToGlobal(QPoint(0, 0)), Frame()->size()};
  }
  int childCount() const override { return Hidden() || !Frame()->widget() ? 0 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index != 0 || childCount() == 0) return nullptr;
    return QAccessible::queryAccessibleInterface(Frame()->widget());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && childCount() > 0 && child->object() == Frame()->widget() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* inside = child(0);
    return inside && inside->rect().contains(x, y) ? inside : nullptr;
  }

 private:
  QMdiSubWindow* Frame() const { return static_cast<QMdiSubWindow*>(widget()); }
  bool Hidden() const { return Frame()->isVisible() && !InSight(*Frame()); }
};

// The main window's window area: its windows in the order they were
// opened, a point answered by the one in front there.
class WindowAreaAccess : public QAccessibleWidget {
 public:
  explicit WindowAreaAccess(QMdiArea* area) : QAccessibleWidget(area, QAccessible::LayeredPane) {
    if (!area->findChild<QObject*>(QLatin1String(SightWatch::kName), Qt::FindDirectChildrenOnly))
      new SightWatch(*area);
  }

  int childCount() const override { return static_cast<int>(Area()->subWindowList().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QMdiSubWindow*> frames = Area()->subWindowList();
    if (index < 0 || index >= frames.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(frames[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return static_cast<int>(
        Area()->subWindowList().indexOf(qobject_cast<QMdiSubWindow*>(child->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QList<QMdiSubWindow*> stack = Area()->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
      QMdiSubWindow* frame = *it;
      if (!frame->isVisible()) continue;
      if (QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()).contains(x, y))
        return QAccessible::queryAccessibleInterface(frame);
    }
    return nullptr;
  }

 private:
  QMdiArea* Area() const { return static_cast<QMdiArea*>(widget()); }
};

QAccessibleInterface* WindowAreaInterfaces(const QString& className, QObject* object) {
  if (className == QLatin1String("QMdiSubWindow")) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(object)) return new SubWindowAccess(frame);
  } else if (className == QLatin1String("QMdiArea")) {
    if (auto* area = qobject_cast<QMdiArea*>(object)) return new WindowAreaAccess(area);
  }
  return nullptr;
}

}  // namespace

namespace vm {

void InstallWindowAreaAccess() {
  static const bool installed = [] {
    QAccessible::installFactory(WindowAreaInterfaces);
    return true;
  }();
  (void)installed;
}

}  // namespace vm
