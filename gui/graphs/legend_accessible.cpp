// The legend strip's accessible list and rows; see legend_accessible.h.
#include "graphs/legend_accessible.h"

#include <QAccessibleWidget>

#include "graphs/graph_view.h"
#include "platform/accessible_parts.h"
#include "platform/qt_text.h"

namespace vm {

namespace {

// Turns a row number counted from 1 into the strip's entry, with null for no strip, for row 0 and
// for a number past the end. The result points into the strip's own rows, so callers read it at
// once and don't keep it.
const LegendRowView* RowOf(const LegendStrip* strip, int row) {
  if (!strip || row < 1 || row > static_cast<int>(strip->Rows().size())) return nullptr;
  return &strip->Rows()[static_cast<std::size_t>(row - 1)];
}

// One row of the strip, read afresh from the strip each time it is asked.
class LegendRowAccessible : public AccessiblePart {
 public:
  LegendRowAccessible(LegendStrip* strip, int row) : AccessiblePart(strip), row_(row) {}

  // A part can outlast its row: when the strip goes from five rows to three, the part for row 5
  // turns invalid instead of reading past the end.
  bool isValid() const override { return RowOf(Strip(), row_) != nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }

  QString text(QAccessible::Text kind) const override {
    const LegendRowView* row = RowOf(Strip(), row_);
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

  QRect rect() const override { return Strip() ? OnScreen(Strip()->RowRect(row_)) : QRect(); }

  // The current row counts as selected even while the keyboard is elsewhere; it is focused only
  // when the strip has the focus as well.
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!Strip()) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.selectable = true;
    const bool current = Strip()->CurrentRow() == row_;
    state.selected = current;
    state.focused = current && Strip()->hasFocus();
    state.invisible = !Strip()->isVisible();
    return state;
  }

  QStringList actionNames() const override { return {toggleAction()}; }
  QString localizedActionDescription(const QString& action) const override {
    return action == toggleAction() ? QStringLiteral("Hides or shows the graph line") : QString();
  }
  // Only asks for the change by the strip's signal; whoever is connected hides or shows the line.
  // A row that is gone is ignored, and isValid() also covers a missing strip.
  void doAction(const QString& action) override {
    if (action == toggleAction() && isValid()) emit Strip()->hideOrShowAsked(row_);
  }
  QStringList keyBindingsForAction(const QString& action) const override {
    return action == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList();
  }

 private:
  LegendStrip* Strip() const { return static_cast<LegendStrip*>(Owner()); }

  int row_;
};

// The strip as a list of its rows.
class LegendAccessible : public QAccessibleWidget {
 public:
  explicit LegendAccessible(LegendStrip* strip) : QAccessibleWidget(strip, QAccessible::List) {}

  int childCount() const override { return static_cast<int>(Strip()->Rows().size()); }
  // Qt counts children from 0 and the strip counts rows from 1, so index 0 makes the part for row
  // 1.
  QAccessibleInterface* child(int index) const override {
    if (index >= childCount()) return nullptr;
    return rows_.At(index, [this](int k) { return new LegendRowAccessible(Strip(), k + 1); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return rows_.IndexOf(child);
  }
  // Current row 0 means the keyboard stands on no row; it is answered with null, as it would
  // otherwise ask for child -1.
  QAccessibleInterface* focusChild() const override {
    return Strip()->hasFocus() && Strip()->CurrentRow() != 0 ? child(Strip()->CurrentRow() - 1)
                                                             : nullptr;
  }
  // Qt passes screen coordinates, so each row's rectangle is moved to the screen before the test.
  // A point outside the rows gives null.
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

  // Mutable because child() is const yet makes parts on demand.
  mutable KeptAccessibleParts rows_;
};

// Qt asks with the class name from the meta-object, so the namespace must be part of it. Null
// leaves other classes to the remaining factories.
QAccessibleInterface* LegendAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("vm::LegendStrip") && object && object->isWidgetType())
    return new LegendAccessible(static_cast<LegendStrip*>(object));
  return nullptr;
}

}  // namespace

void InstallLegendAccessibility() {
  // The static's initializer runs on the first call only, so later calls install nothing more.
  static const bool installed = [] {
    QAccessible::installFactory(LegendAccessibleFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vm
