// A window that closes when another window of the program takes the
// activation decides only once the next window is known.
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "filelib/window_activation.h"
#include "state_waits.h"

namespace {

class ClosesWhenLeft : public QWidget {
 protected:
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow()) return;
    vm::WhenActivationLost(this, [this] { close(); });
  }
};

}  // namespace

class ActivationLostTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { vm::testing::WindowManagerFocus::Watch(); }

  // On X11 the window losing the focus hears of it before the one gaining
  // it, and on a busy desktop the gain can come a while later: the window
  // must still close when it does.
  void closesWhenTheNextWindowTakesTheActivationLate() {
    // The other window is active before this one opens, by the window
    // manager's word too: on a busy desktop the manager's focus for a window
    // it has just mapped can come after Qt took a later window for active,
    // and would take the activation from it before the test begins.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(vm::testing::WaitActive(&other));
    QPointer<ClosesWhenLeft> window = new ClosesWhenLeft;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->activateWindow();
    QVERIFY(vm::testing::WaitActive(window));

    QApplication::setActiveWindow(nullptr);  // lost, with no window after it yet
    QTest::qWait(50);
    QVERIFY(window && window->isVisible());

    other.activateWindow();
    QTRY_VERIFY(!window);
  }
};

QTEST_MAIN(ActivationLostTest)
#include "activation_lost_test.moc"
