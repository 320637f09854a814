// A message of a run comes up while the results window has the keyboard on
// its "Graph" button ("RPM: 13000  Exhaust back pressure did not settle;
// results are rough"). The user answers it with Enter, or Escape, and holds
// the key a moment: the box closes on the press, the window manager gives
// the focus back to the main window, and the key's repeats and its release
// come there. None of them reaches the results window: the graph does not
// open and the results stay; a fresh press of the same key does its work.
// The keys take the road a keyboard's do, through the platform's window.
//
// The same holds for the start's notice, which is no modal window: Enter or
// Escape closes it on the press, and the main window under it, with the
// keyboard on "Short Block Specs", hears neither the repeats nor the
// release.
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "app/notice_window.h"
#include "editors/editor_hooks.h"
#include "graph_after_calc_hp.h"
#include "platform/prompter.h"
#include "platform/qt_prompter.h"
#include "platform/scripted_prompter.h"
#include "state_waits.h"

namespace {

void Key(QWindow* window, QEvent::Type type, Qt::Key key, bool repeat) {
  const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral("\x1b");
  qt_handleKeyEvent(window, type, key, Qt::NoModifier, text, repeat);
}

}  // namespace

class AnsweringKeyTest : public QObject {
  Q_OBJECT

  vm::testing::GraphTestSetting setting;

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("The focus a window manager gives back after a box; desktop lane only.");
  }
  void init() { setting.Start(); }
  void cleanup() { setting.Finish(); }

  void theKeyAnsweringAMessageStaysWithIt_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }
  void theKeyAnsweringAMessageStaysWithIt() {
    QFETCH(int, key);
    setting.main = vm::testing::ActiveMainWindow(setting.fx->program);
    QVERIFY(setting.main);
    vm::CalcHp(*setting.main);
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QVERIFY(results);
    auto* graphButton = results->findChild<QPushButton*>(QStringLiteral("cmdGraph"));
    QVERIFY(vm::testing::WaitActive(setting.main.get()));
    graphButton->setFocus();
    QTRY_VERIFY(graphButton->hasFocus());

    // The message as a run shows it, answered by a press of the key.
    bool pressed = false;
    {
      vm::QtPrompter boxes;
      vm::ScopedPrompter real(boxes);
      vm::testing::OnNextModal([&pressed, key](QWidget* modal) {
        if (!vm::testing::WaitActive(modal)) return static_cast<QDialog*>(modal)->reject();
        pressed = true;
        Key(modal->windowHandle(), QEvent::KeyPress, Qt::Key(key), false);
      });
      vm::ShowMessage("RPM: 13000  Exhaust back pressure did not settle; results are rough");
    }
    QVERIFY(pressed);
    QVERIFY(!QApplication::activeModalWidget());

    // Held a moment: repeats, then the release, where the focus is now.
    QVERIFY(vm::testing::WaitActive(setting.main.get()));
    QWindow* focus = QGuiApplication::focusWindow();
    QVERIFY(focus);
    for (int i = 0; i < 3; ++i) {
      Key(focus, QEvent::KeyRelease, Qt::Key(key), true);
      Key(focus, QEvent::KeyPress, Qt::Key(key), true);
    }
    Key(focus, QEvent::KeyRelease, Qt::Key(key), false);
    QTest::qWait(50);
    QVERIFY(!vm::LoadedGraphWindow());
    QVERIFY(results);
    QVERIFY(results->isVisible());
    QVERIFY(graphButton->hasFocus());

    // Pressed again, the key is the user's next one.
    setting.fx->prompter.answers.clear();
    Key(focus, QEvent::KeyPress, Qt::Key(key), false);
    Key(focus, QEvent::KeyRelease, Qt::Key(key), false);
    if (key == Qt::Key_Return)
      QTRY_VERIFY(vm::LoadedGraphWindow());
    else
      QTRY_VERIFY(!results || !results->isVisible());
  }

  void theKeyClosingTheStartsNoticeGoesNoFurther_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
  }
  void theKeyClosingTheStartsNoticeGoesNoFurther() {
    QFETCH(int, key);
    int opened = 0;
    vm::SpecEditorOpeners()["frmShortBlock"] = [&opened] { ++opened; };
    setting.main = vm::testing::ActiveMainWindow(setting.fx->program);
    QVERIFY(setting.main);
    setting.main->RefreshSummary();
    auto* shortBlock = setting.main->findChild<QPushButton*>(QStringLiteral("Command1_0"));
    QVERIFY(shortBlock && shortBlock->isEnabled());
    // As the start leaves it: the notice over the main window, the main
    // window's keyboard on its first button.
    shortBlock->setFocus();
    setting.main->ShowNotice(1);
    QPointer<vm::NoticeWindow> notice = setting.main->Notice();
    QVERIFY(notice);
    QVERIFY(vm::testing::WaitActive(notice));
    Key(notice->windowHandle(), QEvent::KeyPress, Qt::Key(key), false);
    QTRY_VERIFY(!notice || !notice->isVisible());

    // Held a moment: repeats, then the release, where the focus is now.
    QVERIFY(vm::testing::WaitActive(setting.main.get()));
    QWindow* focus = QGuiApplication::focusWindow();
    QVERIFY(focus);
    QTRY_VERIFY(shortBlock->hasFocus());
    for (int i = 0; i < 3; ++i) {
      Key(focus, QEvent::KeyRelease, Qt::Key(key), true);
      Key(focus, QEvent::KeyPress, Qt::Key(key), true);
    }
    Key(focus, QEvent::KeyRelease, Qt::Key(key), false);
    QCoreApplication::processEvents();
    QCOMPARE(opened, 0);

    // Pressed again, Enter is the user's next key: the button takes it.
    if (key != Qt::Key_Return) return;
    Key(focus, QEvent::KeyPress, Qt::Key(key), false);
    Key(focus, QEvent::KeyRelease, Qt::Key(key), false);
    QTRY_COMPARE(opened, 1);
  }
};

QTEST_MAIN(AnsweringKeyTest)
#include "answering_key_test.moc"
