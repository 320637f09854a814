// The page tabs' accessible list and tabs; see page_tabs.h.
#include "platform/page_tabs.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/accessible_parts.h"
#include "platform/heard_changes.h"
#include "platform/qt_text.h"

namespace vm {

namespace {

// One tab, read afresh from the tab bar each time it is asked.
class PageTabAccessible : public AccessiblePart {
 public:
  PageTabAccessible(PageTabBar* bar, int index) : AccessiblePart(bar), index_(index) {}

  bool isValid() const override { return Bar() && index_ < Bar()->count(); }
  QAccessible::Role role() const override { return QAccessible::PageTab; }

  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    // The mnemonic's marker is not read.
    if (kind == QAccessible::Name) return CaptionAsShown(Bar()->tabText(index_));
    if (kind == QAccessible::Description) return Bar()->tabToolTip(index_);
    return {};
  }

  QRect rect() const override { return isValid() ? OnScreen(Bar()->tabRect(index_)) : QRect(); }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool shown = Bar()->currentIndex() == index_;
    state.focusable = true;
    state.selectable = true;
    state.selected = shown;
    state.focused = shown && Bar()->hasFocus();
    state.disabled = !Bar()->isTabEnabled(index_);
    state.invisible = !Bar()->isVisible() || !Bar()->isTabVisible(index_);
    return state;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid() && Bar()->isTabEnabled(index_))
      Bar()->setCurrentIndex(index_);
  }

 private:
  PageTabBar* Bar() const { return static_cast<PageTabBar*>(Owner()); }

  int index_;
};

// The tab bar as a list of its tabs. Its scroll buttons are not offered:
// a tab dialog shows every tab.
class PageTabBarAccessible : public QAccessibleWidget {
 public:
  explicit PageTabBarAccessible(PageTabBar* bar)
      : QAccessibleWidget(bar, QAccessible::PageTabList) {}

  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index >= childCount()) return nullptr;
    return tabs_.At(index, [this](int tab) { return new PageTabAccessible(Bar(), tab); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return tabs_.IndexOf(child);
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int tab = Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y)));
    return tab >= 0 ? child(tab) : nullptr;
  }
  // Unnamed, the list is named by the page shown, as Qt names a tab bar.
  QString text(QAccessible::Text kind) const override {
    const QString own = QAccessibleWidget::text(kind);
    if (!own.isEmpty() || kind != QAccessible::Name) return own;
    QAccessibleInterface* shown = child(Bar()->currentIndex());
    return shown ? shown->text(QAccessible::Name) : QString();
  }

 private:
  PageTabBar* Bar() const { return static_cast<PageTabBar*>(widget()); }

  mutable KeptAccessibleParts tabs_;
};

QAccessibleInterface* PageTabBarFactory(const QString& className, QObject* object) {
  if (className != QLatin1String(PageTabBar::staticMetaObject.className())) return nullptr;
  auto* bar = qobject_cast<PageTabBar*>(object);
  return bar ? new PageTabBarAccessible(bar) : nullptr;
}

}  // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(PageTabBarFactory);
    return true;
  }();
  (void)installed;
  // With the keyboard on the tabs Qt tells the reader of the new page
  // itself, as the tab with the focus. Elsewhere the page is told as the
  // list's item that came up: the reader says the page's name and place.
  connect(this, &QTabBar::currentChanged, this, [this](int index) {
    if (index < 0 || hasFocus() || !isVisible()) return;
    TellItemChanged(QAccessible::Focus, *this, index);
    TellItemChanged(QAccessible::Selection, *this, index);
  });
}

PageTabs::PageTabs(QWidget* parent) : QTabWidget(parent) { setTabBar(new PageTabBar(this)); }

}  // namespace vm
