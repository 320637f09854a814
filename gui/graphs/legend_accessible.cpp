// The legend strip's accessible list and rows; see legend_accessible.h.
#include "graphs/legend_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "graphs/graph_view.h"
#include "platform/qt_text.h"

namespace vm {

namespace {

const LegendRowView* RowOf(const LegendStrip* strip, int row) {
  if (!strip || row < 1 || row > static_cast<int>(strip->Rows().size())) return nullptr;
  return &strip->Rows()[static_cast<std::size_t>(row - 1)];
}

// One row of the strip, read afresh from the strip each time it is asked.
class LegendRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  LegendRowAccessible(LegendStrip* strip, int row) : strip_(strip), row_(row) {}

  bool isValid() const override { return RowOf(strip_, row_) != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return strip_ ? strip_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return strip_ ? QAccessible::queryAccessibleInterface(strip_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QString text(QAccessible::Text kind) const override {
    const LegendRowView* row = RowOf(strip_, row_);
    if (!row) return {};
    if (kind == QAccessible::Name) {
      const QString name = ToQ(row->name);
      return row->hidden ? name + QStringLiteral(", hidden") : name;
    }
    if (kind == QAccessible::Description) {
      return row->hidden ? QStringLiteral("Hidden from the graph. Space shows the line again.")
                         : QStringLiteral("Shown on the graph. Space hides the line.");
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!strip_) return {};
    const QRect row = strip_->RowRect(row_);
    return QRect(strip_->mapToGlobal(row.topLeft()), row.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!strip_) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.selectable = true;
    const bool current = strip_->CurrentRow() == row_;
    state.selected = current;
    state.focused = current && strip_->hasFocus();
    state.invisible = !strip_->isVisible();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override { return {toggleAction()}; }
  QString localizedActionDescription(const QString& action) const override {
    return action == toggleAction() ? QStringLiteral("Hides or shows the graph line") : QString();
  }
  void doAction(const QString& action) override {
    if (action == toggleAction() && strip_ && isValid()) emit strip_->hideOrShowAsked(row_);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList();
  }

 private:
  QPointer<LegendStrip> strip_;
  int row_;
};

// The strip as a list of its rows.
class LegendAccessible : public QAccessibleWidget {
 public:
  explicit LegendAccessible(LegendStrip* strip) : QAccessibleWidget(strip, QAccessible::List) {}
  ~LegendAccessible() override {
    for (QAccessible::Id id : rowIds_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return static_cast<int>(Strip()->Rows().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Kept for the strip's life, so that a reader holding a row finds the
    // same row again.
    while (static_cast<int>(rowIds_.size()) <= index) {
      const int row = static_cast<int>(rowIds_.size()) + 1;
      rowIds_.push_back(
          QAccessible::registerAccessibleInterface(new LegendRowAccessible(Strip(), row)));
    }
    return QAccessible::accessibleInterface(rowIds_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (std::size_t k = 0; k < rowIds_.size(); ++k) {
      if (QAccessible::accessibleInterface(rowIds_[k]) == child) return static_cast<int>(k);
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    return Strip()->hasFocus() && Strip()->CurrentRow() != 0 ? child(Strip()->CurrentRow() - 1)
                                                             : nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int row = 1; row <= childCount(); ++row) {
      const QRect rect = Strip()->RowRect(row);
      if (QRect(Strip()->mapToGlobal(rect.topLeft()), rect.size()).contains(x, y))
        return child(row - 1);
    }
    return nullptr;
  }
  QString text(QAccessible::Text kind) const override {
    const QString own = QAccessibleWidget::text(kind);
    if (!own.isEmpty() || kind != QAccessible::Name) return own;
    return QStringLiteral("Graph legend");
  }

 private:
  LegendStrip* Strip() const { return static_cast<LegendStrip*>(widget()); }

  mutable std::vector<QAccessible::Id> rowIds_;
};

QAccessibleInterface* LegendAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("vm::LegendStrip") && object && object->isWidgetType())
    return new LegendAccessible(static_cast<LegendStrip*>(object));
  return nullptr;
}

}  // namespace

void InstallLegendAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(LegendAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vm
