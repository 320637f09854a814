// The program as an assistive tool meets it on the desktop's accessibility
// bus (a session bus and the accessibility bus of its own, on the desktop
// lane: tests/scripts/with_accessibility_bus.sh), asking the bus, not Qt
// within the program, where things are.
//
// In each scene (the main window alone; the results after "Calc HP"; the
// graph opened over the results; the History window, See-Engine and the
// graph's scales, each with a menu bar of its own) every item of every
// menu bar the bus tells as showing lies where the bus says: the bus's own
// hit test at the centre of its extents answers that item, the widget
// there is its menu bar with the item under that point, and a click there
// (from the X server, as a tool's click comes) runs that item and no
// other, a menu title opening its menu. Every item of every menu so
// opened, and of the submenus, lies where the bus says as well, and the
// pointer there picks it, as a click would. A window covered by another
// inside the main window (the results under the graph) is not showing,
// nor any item of it. An item drawn under another window of the program
// (the main window's bar under the History window) is out of a click's
// reach and left out.
//
// After "Calc HP" the keyboard goes to a control of the results window,
// and no control of the main window, nor its frame, is heard on the way.
#include <QAccessible>
#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/editor_openers.h"
#include "app/main_window.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::WaitActive;

namespace {

constexpr int kCallMs = 10000;
constexpr uint kCoordScreen = 0;
constexpr int kStateShowing = 25;
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");

// An object on the bus: the name of the connection that serves it and its
// path.
struct Ref {
  QString service;
  QString path;
  bool Null() const { return path.isEmpty() || path.endsWith(QLatin1String("/null")); }
  bool operator==(const Ref& other) const {
    return service == other.service && path == other.path;
  }
};

Ref ReadRef(const QDBusArgument& arg) {
  Ref ref;
  QDBusObjectPath path;
  arg.beginStructure();
  arg >> ref.service >> path;
  arg.endStructure();
  ref.path = path.path();
  return ref;
}

// The accessibility bus of the session, asked as a tool asks it, while the
// program goes on handling its events (the program serves the bus on its
// own event loop).
class Bus {
 public:
  bool Open() {
    QDBusMessage ask =
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    QDBusConnection session = QDBusConnection::sessionBus();
    const QDBusMessage address = Wait(session, ask);
    if (address.type() != QDBusMessage::ReplyMessage) return false;
    bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
        address.arguments().value(0).toString(), QStringLiteral("vmAssistiveTool")));
    return bus_->isConnected();
  }
  ~Bus() {
    if (bus_) QDBusConnection::disconnectFromBus(bus_->name());
  }

  QDBusConnection& Connection() { return *bus_; }

  // The program's application on the bus, once its bridge has come.
  Ref Self() {
    Ref self;
    (void)QTest::qWaitFor(
        [&] {
          const QDBusMessage apps =
              Call({QStringLiteral("org.a11y.atspi.Registry"),
                    QStringLiteral("/org/a11y/atspi/accessible/root")},
                   kAccessible, QStringLiteral("GetChildren"));
          if (apps.type() != QDBusMessage::ReplyMessage) return false;
          const QDBusArgument list = apps.arguments().value(0).value<QDBusArgument>();
          list.beginArray();
          while (!list.atEnd()) {
            const Ref app = ReadRef(list);
            QDBusMessage pid = QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"));
            pid << app.service;
            const QDBusMessage answer = Wait(*bus_, pid);
            if (answer.arguments().value(0).toLongLong() == QCoreApplication::applicationPid())
              self = app;
          }
          list.endArray();
          return !self.Null();
        },
        vm::testing::kStateWaitMs);
    return self;
  }

  QDBusMessage Call(const Ref& ref, const QString& interface, const QString& method,
                    const QVariantList& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(ref.service, ref.path, interface, method);
    m.setArguments(args);
    return Wait(*bus_, m);
  }

  QList<Ref> Children(const Ref& ref) {
    QList<Ref> out;
    const QDBusMessage reply = Call(ref, kAccessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage) return out;
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) out << ReadRef(list);
    list.endArray();
    return out;
  }
  QString Role(const Ref& ref) {
    return Call(ref, kAccessible, QStringLiteral("GetRoleName")).arguments().value(0).toString();
  }
  QString Name(const Ref& ref) {
    const QDBusMessage reply = Call(ref, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")});
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
  }
  bool Showing(const Ref& ref) {
    const QDBusMessage reply = Call(ref, kAccessible, QStringLiteral("GetState"));
    if (reply.type() != QDBusMessage::ReplyMessage) return false;
    const QDBusArgument words = reply.arguments().value(0).value<QDBusArgument>();
    QList<uint> bits;
    words.beginArray();
    while (!words.atEnd()) {
      uint word = 0;
      words >> word;
      bits << word;
    }
    words.endArray();
    return !bits.isEmpty() && (bits[0] & (1u << kStateShowing)) != 0;
  }
  QRect Extents(const Ref& ref) {
    const QDBusMessage reply =
        Call(ref, kComponent, QStringLiteral("GetExtents"), {QVariant::fromValue(kCoordScreen)});
    if (reply.type() != QDBusMessage::ReplyMessage) return {};
    const QDBusArgument box = reply.arguments().value(0).value<QDBusArgument>();
    int x = 0, y = 0, w = 0, h = 0;
    box.beginStructure();
    box >> x >> y >> w >> h;
    box.endStructure();
    return {x, y, w, h};
  }
  // What the bus's own hit test answers at `at` on the screen, asked of
  // `window` and then of each answer until the deepest.
  Ref At(const Ref& window, QPoint at) {
    Ref found = window;
    for (int depth = 0; depth < 40; ++depth) {
      const QDBusMessage reply =
          Call(found, kComponent, QStringLiteral("GetAccessibleAtPoint"),
               {at.x(), at.y(), QVariant::fromValue(kCoordScreen)});
      if (reply.type() != QDBusMessage::ReplyMessage) break;
      const Ref next = ReadRef(reply.arguments().value(0).value<QDBusArgument>());
      if (next.Null() || next == found) break;
      found = next;
    }
    return found;
  }

 private:
  static QDBusMessage Wait(QDBusConnection& connection, const QDBusMessage& message) {
    // The program answers on its own event loop, turned here until the
    // answer comes (or the call's own time runs out).
    QDBusPendingCallWatcher call(connection.asyncCall(message, kCallMs));
    if (!call.isFinished()) {
      QEventLoop wait;
      QObject::connect(&call, &QDBusPendingCallWatcher::finished, &wait, &QEventLoop::quit);
      wait.exec();
    }
    return call.reply();
  }

  std::unique_ptr<QDBusConnection> bus_;
};

// The program's own interface behind an object the bus tells of.
QAccessibleInterface* Behind(const Ref& ref) {
  bool ok = false;
  const uint id = ref.path.section(QLatin1Char('/'), -1).toUInt(&ok);
  return ok ? QAccessible::accessibleInterface(id) : nullptr;
}

QAction* ActionBehind(const Ref& ref) {
  QAccessibleInterface* node = Behind(ref);
  return node ? qobject_cast<QAction*>(node->object()) : nullptr;
}

QString Caption(const QAction* action) { return QString(action->text()).remove(QLatin1Char('&')); }

// A menu item the bus tells as showing, with the window it is told in.
struct Told {
  Ref item;
  Ref window;
  QString name;
  QRect extents;
};

// Whether a node of `role` may hold a menu bar or a menu: the windows,
// the panes holding windows, the menus themselves. The controls (a grid of
// a thousand cells among them) hold none.
bool MayHoldMenus(const QString& role) {
  static const QStringList holders{
      QStringLiteral("frame"),     QStringLiteral("dialog"),        QStringLiteral("window"),
      QStringLiteral("filler"),    QStringLiteral("layered pane"),  QStringLiteral("menu bar"),
      QStringLiteral("menu item"), QStringLiteral("popup menu"),    QStringLiteral("menu"),
      QStringLiteral("internal frame")};
  return holders.contains(role);
}

// Every menu item below `ref` the bus tells as showing, in tree order.
void ShowingItems(Bus& bus, const Ref& ref, const Ref& window, QList<Told>& out, int depth = 0) {
  if (depth > 30) return;
  for (const Ref& child : bus.Children(ref)) {
    const QString role = bus.Role(child);
    if (!MayHoldMenus(role) || !bus.Showing(child)) continue;
    if (role == QLatin1String("menu item"))
      out << Told{child, window, bus.Name(child), bus.Extents(child)};
    // A menu opened is a window of its own on the screen, hit there.
    const bool menu = role == QLatin1String("popup menu") || role == QLatin1String("menu");
    ShowingItems(bus, child, menu ? child : window, out, depth + 1);
  }
}

QList<Told> ShowingItems(Bus& bus, const Ref& app) {
  QList<Told> out;
  for (const Ref& window : bus.Children(app))
    if (bus.Showing(window)) ShowingItems(bus, window, window, out);
  return out;
}

// A click of the left button at `at` on the screen, from the X server.
void ClickAt(QPoint at) {
  QProcess::execute(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}
void PointAt(QPoint at) {
  QProcess::execute(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                     QString::number(at.y())});
}

// Where `told` lies by the bus and by the program: what is wrong, or
// nothing.
QString Misplaced(Bus& bus, const Told& told, QAction* action) {
  if (!action) return told.name + QStringLiteral(": no command behind it");
  if (told.extents.isEmpty()) return told.name + QStringLiteral(": no extents");
  const QPoint centre = told.extents.center();
  const Ref hit = bus.At(told.window, centre);
  if (!(hit == told.item)) {
    QAccessibleInterface* other = Behind(hit);
    return told.name + QStringLiteral(": the bus's hit test at its centre answers \"%1\"")
                           .arg(other ? other->text(QAccessible::Name) : hit.path);
  }
  QWidget* under = QApplication::widgetAt(centre);
  if (auto* bar = qobject_cast<QMenuBar*>(under)) {
    if (QAction* there = bar->actionAt(bar->mapFromGlobal(centre)); there != action)
      return told.name + QStringLiteral(": %1 lies at its centre %2 (bar %3)")
                             .arg(there ? Caption(there) : QStringLiteral("no item"))
                             .arg(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y()),
                                  bar->parentWidget()->objectName());
  } else if (auto* menu = qobject_cast<QMenu*>(under)) {
    if (menu->actionAt(menu->mapFromGlobal(centre)) != action)
      return told.name + QStringLiteral(": another item of the menu lies at its centre");
  } else {
    return told.name + QStringLiteral(": its centre lies on %1")
                           .arg(under ? under->objectName() + QLatin1Char(' ') +
                                            QString::fromLatin1(under->metaObject()->className())
                                      : QStringLiteral("nothing"));
  }
  return {};
}

// A menu bar item by the window holding the bar and the item's name or
// caption: the same item of a window opened anew.
QString BarKey(QAction* action) {
  for (QObject* o : action->associatedObjects()) {
    if (auto* bar = qobject_cast<QMenuBar*>(o)) {
      const QString owner = bar->parentWidget() ? bar->parentWidget()->objectName() : QString();
      const QString name = action->objectName().isEmpty() ? Caption(action) : action->objectName();
      return owner + QLatin1Char('/') + name;
    }
  }
  return {};
}

// The commands run since it was made, by every action of the program.
class RunWitness : public QObject {
 public:
  void WatchAll() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (QAction* action : top->findChildren<QAction*>()) {
        if (watched_.contains(action)) continue;
        watched_ << action;
        connect(action, &QAction::triggered, this, [this, action] { ran << Key(action); });
      }
    }
  }
  // Named as the bar's items are, else by name: the window a command
  // closes takes its actions with it.
  static QString Key(QAction* action) {
    const QString key = BarKey(action);
    return key.isEmpty() ? action->objectName() : key;
  }
  QStringList ran;

 private:
  QList<QPointer<QAction>> watched_;
};

bool Modal() { return QApplication::activeModalWidget() != nullptr; }

// Whether the bar item `action`, where its menu bar draws it, lies under
// another window of the program on the screen (the History window over
// the main window's menu bar): out of reach of a click, wherever the bus
// says it is. Judged by the drawing, not by the bus.
bool UnderAnotherWindow(QAction* action) {
  for (QObject* o : action->associatedObjects()) {
    auto* bar = qobject_cast<QMenuBar*>(o);
    if (!bar) continue;
    const QPoint drawn = bar->mapToGlobal(bar->actionGeometry(action).center());
    QWidget* under = QApplication::widgetAt(drawn);
    return under && under->window() != bar->window();
  }
  return false;
}


// The objects the bus tells have taken the focus, in order.
class FocusHeard : public QObject {
  Q_OBJECT
 public:
  QStringList focused;

 public slots:
  void Heard(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    if (args.value(0).toString() == QLatin1String("focused") && args.value(1).toInt() == 1)
      focused << message.path();
  }
};

}  // namespace

class AccessibilityBusTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  std::unique_ptr<Bus> bus;
  Ref self;
  QTimer answerer;

  // The scene: 0 the main window alone, 1 the results, 2 the graph over
  // them; the windows with menu bars of their own that the results and
  // the graph open: 3 the History window, 4 See-Engine, both over the
  // results, 5 the graph's scales. False when it can not be reached.
  bool Reach(int scene) {
    const int under = scene == 5 ? 2 : scene >= 3 ? 1 : scene;
    CloseOthers();
    if (under < 2 && vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    if (under < 1) vm::CloseResultsWindow();
    // The windows closed go.
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (under >= 1 && !vm::LoadedResultsWindow()) vm::CalcHp(*main);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    if (under >= 1 && !results) return false;
    if (under == 2 && !vm::LoadedGraphWindow()) {
      results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
      if (!vm::LoadedGraphWindow()) return false;
    }
    if (under == 2) {
      auto* frame = qobject_cast<QMdiSubWindow*>(vm::LoadedGraphWindow()->parentWidget());
      if (frame) frame->mdiArea()->setActiveSubWindow(frame);
    }
    main->activateWindow();
    if (!WaitActive(main.get()) || !QTest::qWaitFor([] { return !Modal(); }, 5000)) return false;
    if (scene < 3) return true;
    QAction* opener = scene == 5 ? vm::LoadedGraphWindow()->Action("mnuSpecifyAxes")
                      : results->Action(scene == 3 ? "mnuHistory" : "mnuSeeEngine");
    if (!opener) return false;
    opener->trigger();
    // The window opened holds the activation, its menu bar in place.
    return QTest::qWaitFor(
               [this] {
                 QWidget* active = QApplication::activeWindow();
                 return active && active != main.get() && !Modal() &&
                        active->findChild<QMenuBar*>() && active->windowHandle()->isExposed();
               },
               vm::testing::kStateWaitMs) &&
           WaitActive(QApplication::activeWindow());
  }

  // Every window but the main window closed, and every menu.
  void CloseOthers() {
    (void)QTest::qWaitFor(
        [this] {
          while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
          bool alone = !Modal();
          for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top == main.get() || !top->isVisible() || top->windowType() == Qt::ToolTip)
              continue;
            if (!top->close()) QTest::keyClick(top, Qt::Key_Escape);
            alone = false;
          }
          return alone;
        },
        vm::testing::kStateWaitMs);
  }

  // Checks the items of the menu `menu`, opened, and of its submenus.
  void CheckOpenMenu(QMenu* menu, QStringList& wrong, int& checked) {
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, vm::testing::kStateWaitMs)) {
      wrong << Caption(menu->menuAction()) + QStringLiteral(": its menu did not open");
      return;
    }
    QTest::qWait(50);  // the menu settled in its place
    for (const Told& told : ShowingItems(*bus, self)) {
      QAction* action = ActionBehind(told.item);
      if (!action || !menu->actions().contains(action) || action->isSeparator()) continue;
      ++checked;
      const QString misplaced = Misplaced(*bus, told, action);
      if (!misplaced.isEmpty()) {
        wrong << misplaced;
        continue;
      }
      if (!action->isEnabled()) continue;
      // The pointer there picks it: a click there runs the item picked.
      PointAt(told.extents.center());
      if (!QTest::qWaitFor([&] { return menu->activeAction() == action; }, 5000)) {
        wrong << told.name + QStringLiteral(": the pointer at its centre does not pick it");
        continue;
      }
      if (QMenu* sub = action->menu()) {
        CheckOpenMenu(sub, wrong, checked);
        // Back on this menu's item: the submenu stays with it; the next
        // item closes it.
      }
    }
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") ||
        qEnvironmentVariableIsEmpty("VELMORA_ACCESSIBILITY_BUS"))
      QSKIP("The desktop's accessibility bus; desktop lane with its bus only.");
  }

  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    // The main window's panel as in the program, its editors at hand.
    vm::InstallSpecEditors(fx->program);
    main = vm::testing::ActiveMainWindow(fx->program);
    QVERIFY(main);
    bus = std::make_unique<Bus>();
    QVERIFY2(bus->Open(), "no accessibility bus");
    self = bus->Self();
    QVERIFY2(!self.Null(), "the program is not on the accessibility bus");
    // A message a command brings is answered as a user closes it.
    answerer.setInterval(50);
    connect(&answerer, &QTimer::timeout, this, [] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        if (modal->isVisible()) modal->reject();
    });
  }

  void cleanup() {
    answerer.stop();
    answerer.disconnect();
    CloseOthers();
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    bus.reset();
    main.reset();
    fx.reset();
  }

  void everyMenuItemIsWhereTheBusSaysAndRunsThere_data() {
    QTest::addColumn<int>("scene");
    QTest::newRow("main window") << 0;
    QTest::newRow("results") << 1;
    QTest::newRow("graph over the results") << 2;
    QTest::newRow("History window") << 3;
    QTest::newRow("See-Engine") << 4;
    QTest::newRow("graph scales") << 5;
  }

  void everyMenuItemIsWhereTheBusSaysAndRunsThere() {
    QFETCH(int, scene);
    QVERIFY(Reach(scene));
    answerer.start();
    // The bar items told as showing in the scene, by the command behind
    // each; each checked and clicked in a scene reached afresh.
    QStringList bar;
    QStringList wrong;
    for (const Told& told : ShowingItems(*bus, self)) {
      QAction* action = ActionBehind(told.item);
      if (!action) {
        wrong << told.name + QStringLiteral(": no command behind it");
        continue;
      }
      if (!BarKey(action).isEmpty()) bar << BarKey(action);
    }
    QVERIFY2(bar.size() >= 4, qPrintable(QString::number(bar.size())));
    // Under the graph the results are out of sight: none of their items
    // is told as showing.
    if (scene == 2) {
      const QString results = vm::LoadedResultsWindow()->objectName() + QLatin1Char('/');
      for (const QString& key : bar)
        QVERIFY2(!key.startsWith(results), qPrintable(key + QStringLiteral(" of the covered "
                                                                         "results is showing")));
    }

    int items = 0;
    int covered = 0;
    for (const QString& key : bar) {
      QVERIFY2(Reach(scene), qPrintable(QStringLiteral("scene %1 before ").arg(scene) + key));
      // Read again: the scene's windows may be new ones.
      Told told;
      QAction* action = nullptr;
      for (const Told& t : ShowingItems(*bus, self)) {
        QAction* behind = ActionBehind(t.item);
        if (behind && BarKey(behind) == key) {
          told = t;
          action = behind;
        }
      }
      QVERIFY2(action, qPrintable(key + QStringLiteral(" is not told again in a scene reached "
                                                       "afresh")));
      if (UnderAnotherWindow(action)) {
        ++covered;
        continue;
      }
      ++items;
      const QString misplaced = Misplaced(*bus, told, action);
      if (!misplaced.isEmpty()) {
        wrong << misplaced;
        continue;
      }
      RunWitness witness;
      witness.WatchAll();
      ClickAt(told.extents.center());
      if (QMenu* menu = action->menu()) {
        CheckOpenMenu(menu, wrong, items);
        continue;
      }
      if (!action->isEnabled()) continue;
      // The command the click ran: this one, and only this one.
      if (!QTest::qWaitFor([&] { return !witness.ran.isEmpty(); }, vm::testing::kStateWaitMs)) {
        wrong << told.name + QStringLiteral(": the click at its centre ran nothing");
        continue;
      }
      QTest::qWait(100);
      if (witness.ran != QStringList{key})
        wrong << key + QStringLiteral(": the click at its centre ran %1")
                           .arg(witness.ran.join(QStringLiteral(", ")));
    }
    qInfo("%d menu items checked, %lld of the menu bars clicked, %d under another window",
          items, static_cast<long long>(bar.size()) - covered, covered);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // The History window's and the scales' bars are short, with no menus.
    const int least = scene == 3 || scene == 5 ? 3 : 10;
    QVERIFY2(items >= least, qPrintable(QString::number(items)));
  }

  void theResultsTakeTheKeyboardOnAControlAndNothingOfTheMainWindowIsHeard() {
    // The keyboard on the main window's panel, where the start puts it;
    // "Calc HP" clicked in the menu bar where the bus says it is, which
    // leaves the keyboard there.
    QWidget* first = main->Picture2()->focusProxy();
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    // Told of every focus, as a screen reader is.
    QDBusMessage listen = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    listen << QStringLiteral("object:state-changed:focused");
    QVERIFY(bus->Connection().call(listen, QDBus::BlockWithGui).type() ==
            QDBusMessage::ReplyMessage);
    FocusHeard heard;
    QVERIFY(bus->Connection().connect(self.service, QString(),
                                      QStringLiteral("org.a11y.atspi.Event.Object"),
                                      QStringLiteral("StateChanged"), &heard,
                                      SLOT(Heard(QDBusMessage))));
    // The bridge hears of the listener a moment after it registered.
    QTest::qWait(500);
    QRect calc;
    for (const Told& told : ShowingItems(*bus, self))
      if (QAction* action = ActionBehind(told.item);
          action && action->objectName() == QLatin1String("mnuCalc"))
        calc = told.extents;
    QVERIFY(!calc.isEmpty());
    QTest::qWait(200);
    heard.focused.clear();
    answerer.start();
    ClickAt(calc.center());
    QTRY_VERIFY(vm::LoadedResultsWindow() && vm::LoadedResultsWindow()->isVisible());
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    // Until the run has ended and the window has its keyboard back.
    QTRY_VERIFY(fx->program.shell.RunInProgress == 0 && !Modal() &&
                results->isAncestorOf(QApplication::focusWidget()));
    QTest::qWait(500);
    QStringList order;
    QString inMain;
    QString firstInResults;
    for (const QString& path : heard.focused) {
      QAccessibleInterface* node = Behind({self.service, path});
      QObject* object = node ? node->object() : nullptr;
      auto* widget = qobject_cast<QWidget*>(object);
      order << (node ? node->text(QAccessible::Name) : path);
      if (!widget) continue;
      const bool ofResults = results && (results == widget || results->isAncestorOf(widget) ||
                                         widget == results->parentWidget());
      if (ofResults && firstInResults.isEmpty())
        firstInResults = widget == results || widget == results->parentWidget()
                             ? QStringLiteral("the window itself")
                             : QStringLiteral("ok");
      if (!ofResults && widget->window() == main.get() && inMain.isEmpty())
        inMain = node->text(QAccessible::Name) + QLatin1Char(' ') +
                 QString::fromLatin1(widget->metaObject()->className());
    }
    QVERIFY2(inMain.isEmpty(),
             qPrintable(QStringLiteral("heard in the main window: ") + inMain +
                        QStringLiteral("; all: ") + order.join(QStringLiteral(" | "))));
    QVERIFY2(firstInResults == QLatin1String("ok"),
             qPrintable(QStringLiteral("first heard in the results: ") + firstInResults +
                        QStringLiteral("; all: ") + order.join(QStringLiteral(" | "))));
  }
};

QTEST_MAIN(AccessibilityBusTest)
#include "accessibility_bus_test.moc"
