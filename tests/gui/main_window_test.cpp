#include <QMdiArea>
#include <QtTest>

#include "shell/MDIForm1.h"

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void opensTitledAndCloses() {
    vm::MDIForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora Pro"));
    QVERIFY(qobject_cast<QMdiArea*>(window.centralWidget()) != nullptr);
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
