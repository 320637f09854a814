// Walks every window the program can show and lists what a screen reader
// cannot name: a control with no name, or one named only by the frame it
// stands in (every field of a frame would then read as the frame's caption),
// and a window that acts as a dialog but is not announced as one.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "state_waits.h"
#include "window_walk.h"

namespace {

// The roles of what the user works: what they type into, press, choose or
// tick.
bool IsControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::List:
    case QAccessible::Table:
      return true;
    default:
      return false;
  }
}

// Whether `widget` takes its name from nothing but the frame around it, as
// Qt names a control that has no name and no caption of its own.
bool NamedOnlyByFrame(const QWidget* widget, const QString& name) {
  if (!widget->accessibleName().isEmpty()) return false;
  const auto* frame = qobject_cast<const QGroupBox*>(widget->parentWidget());
  if (!frame) return false;
  for (const QLabel* label : frame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
    if (label->buddy() == widget) return false;
  QString title = frame->title();
  title.remove(QLatin1Char('&'));
  return name == title;
}

QString Where(const QWidget* window, const QObject* object) {
  QString name = object->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(object->metaObject()->className());
  return window->objectName() + QLatin1Char('/') + name;
}

void ListUnnamed(const QWidget* window, QAccessibleInterface* node, QStringList& out) {
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (!child || child->state().invisible) continue;
    const auto* widget = qobject_cast<const QWidget*>(child->object());
    // An editable list's own line edit: the list has the keyboard and the
    // name.
    const bool insideList = widget && qobject_cast<const QComboBox*>(widget->parentWidget());
    if (IsControl(child->role()) && widget && !insideList) {
      const QString name = child->text(QAccessible::Name).trimmed();
      if (name.isEmpty())
        out << Where(window, widget) + QStringLiteral(": no name");
      else if (NamedOnlyByFrame(widget, child->text(QAccessible::Name)))
        out << Where(window, widget) + QStringLiteral(": named only by its frame \"%1\"").arg(name);
    }
    // The cells of a table the user types into each need a name: the row
    // and column they stand in.
    if (QAccessibleTableInterface* table = child->tableInterface()) {
      for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
          QAccessibleInterface* cell = table->cellAt(r, c);
          if (!cell || !cell->state().editable) continue;
          if (cell->text(QAccessible::Name).trimmed().isEmpty())
            out << Where(window, widget) + QStringLiteral(" cell (%1,%2): no name").arg(r).arg(c);
        }
      }
    }
    // A window of its own is walked where it shows.
    if (widget && widget->isWindow()) continue;
    ListUnnamed(window, child, out);
  }
}

// What a screen reader misses in `window`: its unnamed controls, and its
// role when it acts as a dialog (a window of the dialog type) but would be
// announced as a mere client area.
QStringList UnnamedControls(QWidget* window, int, const QStringList&) {
  QStringList out;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
  if (!root) return {window->objectName() + QStringLiteral(": no accessible interface")};
  if (window->windowType() == Qt::Dialog && root->role() == QAccessible::Client)
    out << window->objectName() + QStringLiteral(": a dialog announced as a client area");
  ListUnnamed(window, root, out);
  return out;
}

// A window class of the program's own kind: a plain widget made a window.
class OwnDialogWindow : public QWidget {
  Q_OBJECT
 public:
  explicit OwnDialogWindow(QWidget* owner, Qt::WindowFlags type = Qt::Dialog)
      : QWidget(owner, type) {}
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  vm::testing::WindowWalk walk_{&UnnamedControls};

 private slots:
  void init() { walk_.Reset(); }
  void cleanup() { walk_.CloseAll(); }
  void cleanupTestCase() { walk_.End(); }

  void everyControlHasANameOfItsOwn_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : vm::testing::kWalkedWindows)
      QTest::newRow(window) << QString::fromLatin1(window);
  }

  void everyControlHasANameOfItsOwn() {
    QFETCH(QString, window);
    const QStringList findings = walk_.Walk(window);
    QVERIFY2(findings.isEmpty(), qPrintable(findings.join(QLatin1Char('\n'))));
  }

  void theCheckFindsAFieldNamedByItsFrame() {
    // A frame with two fields, the first captioned by a label as its buddy:
    // the second reads as the frame's caption and is named.
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* frame = new QGroupBox(QStringLiteral(" Block "), &window);
    auto* caption = new QLabel(QStringLiteral("Bore, in"), frame);
    auto* bore = new QLineEdit(frame);
    bore->setObjectName(QStringLiteral("bore"));
    caption->setBuddy(bore);
    auto* stroke = new QLineEdit(frame);
    stroke->setObjectName(QStringLiteral("stroke"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, vm::testing::kStateWaitMs));
    QCOMPARE(UnnamedControls(&window, 0, {}),
             QStringList{QStringLiteral("window/stroke: named only by its frame \"Block\"")});
  }

  void aWindowOfTheDialogTypeIsAnnouncedAsADialog() {
    // As the editors, calculators, retrievers and save windows are made: a
    // widget class of the program's own, of the dialog window type, owned by
    // another window.
    QWidget owner;
    auto* window = new OwnDialogWindow(&owner);
    window->setObjectName(QStringLiteral("window"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Dialog);
    QVERIFY(UnnamedControls(window, 0, {}).isEmpty());
    // An ordinary window keeps the role Qt gives it.
    auto* plain = new OwnDialogWindow(&owner, Qt::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(plain)->role(), QAccessible::Client);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
