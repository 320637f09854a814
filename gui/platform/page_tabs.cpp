// The page tabs' accessible list and tabs; see page_tabs.h.
#include "platform/page_tabs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "platform/heard_changes.h"

namespace vm {

namespace {

// One tab, read afresh from the tab bar each time it is asked.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  PageTabAccessible(PageTabBar* bar, int index) : bar_(bar), index_(index) {}

  bool isValid() const override { return bar_ && index_ < bar_->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }

  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return {};
    if (kind == QAccessible::Name) {
      // The mnemonic's marker is not read; a doubled one stands for itself.
      QString name = bar_->tabText(index_);
      name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
      name.remove(QLatin1Char('&'));
      return name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    if (kind == QAccessible::Description) return bar_->tabToolTip(index_);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect tab = bar_->tabRect(index_);
    return QRect(bar_->mapToGlobal(tab.topLeft()), tab.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const bool shown = bar_->currentIndex() == index_;
    state.focusable = true;
    state.selectable = true;
    state.selected = shown;
    state.focused = shown && bar_->hasFocus();
    state.disabled = !bar_->isTabEnabled(index_);
    state.invisible = !bar_->isVisible() || !bar_->isTabVisible(index_);
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && isValid() && bar_->isTabEnabled(index_))
      bar_->setCurrentIndex(index_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<PageTabBar> bar_;
  int index_;
};

// The tab bar as a list of its tabs. Its scroll buttons are not offered:
// a tab dialog shows every tab.
class PageTabBarAccessible : public QAccessibleWidget {
 public:
  explicit PageTabBarAccessible(PageTabBar* bar)
      : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  ~PageTabBarAccessible() override {
    for (QAccessible::Id id : tabIds_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Kept for the bar's life, so that a reader holding a tab finds the
    // same tab again.
    while (static_cast<int>(tabIds_.size()) <= index) {
      const int tab = static_cast<int>(tabIds_.size());
      tabIds_.push_back(
          QAccessible::registerAccessibleInterface(new PageTabAccessible(Bar(), tab)));
    }
    return QAccessible::accessibleInterface(tabIds_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t k = 0; k < tabIds_.size(); ++k) {
      if (QAccessible::accessibleInterface(tabIds_[k]) == child) return static_cast<int>(k);
    }
    return -1;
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

  mutable std::vector<QAccessible::Id> tabIds_;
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
