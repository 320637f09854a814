#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/app_start.h"
#include "app/program_start.h"
#include "gui_test_support.h"
#include "settings/pref_file.h"
#include "state_waits.h"
#include "support/other_copy.h"

using vm::testing::ProgramFolderFixture;

// Calls `look` at every activation of a window, every focus change and
// every widget shown.
class ActivationWatch final : public QObject {
 public:
  explicit ActivationWatch(std::function<void()> look) : look_(std::move(look)) {
    qApp->installEventFilter(this);
  }
  ~ActivationWatch() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate || type == QEvent::FocusIn || type == QEvent::Show) look_();
    return false;
  }

 private:
  std::function<void()> look_;
};

class StartupSequenceTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;

  // The program's start with the scripted prompter in place of its own.
  std::unique_ptr<vm::ProgramStart> Start(bool& started) {
    auto start = std::make_unique<vm::ProgramStart>(fx->program);
    vm::SetPrompter(&fx->prompter);
    started = start->Start();
    return start;
  }

 private slots:
  void init() { fx = std::make_unique<ProgramFolderFixture>(); }
  void cleanup() { fx.reset(); }

  void splashStaysOnTopForThreeSeconds() {
    bool started = false;
    auto start = Start(started);
    QVERIFY(started);
    vm::SplashScreen* splash = start->Splash();
    QVERIFY(splash && splash->isVisible());
    QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(splash->Timer1()->isActive());
    QVERIFY(splash->Timer1()->isSingleShot());
    QCOMPARE(splash->Timer1()->interval(), 3000);
    QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Quorvane Inc."));
    QCOMPARE(splash->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("Velmora Pro v3.3"));
    QVERIFY(start->Main()->isVisible());
  }

  // Once its three seconds are up, the splash, which stays on top of
  // everything, is off the screen before the main window takes the focus
  // from its closing: also where the main window has it already (a desktop
  // that gives a splash no focus, or the user's click on the main window).
  // Watched at every activation, focus change and window shown (the notice
  // the main window's activation shows again), and between them.
  void theSplashIsGoneBeforeTheMainWindowTakesTheFocus() {
    const vm::testing::WindowManagerFocus* manager = vm::testing::WindowManagerFocus::Watch();
    bool started = false;
    auto start = Start(started);
    QVERIFY(started);
    vm::MainWindow* main = start->Main();
    QPointer<vm::SplashScreen> splash = start->Splash();
    QVERIFY(splash);
    splash->Timer1()->stop();
    // The first activation done and its notice read.
    QTRY_COMPARE(fx->program.startup.StartupState, 1);
    if (main->Notice()) main->Notice()->close();
    main->activateWindow();
    QVERIFY(vm::testing::WaitActive(main));
    bool timing = false;
    QStringList covered;
    auto look = [&] {
      if (!timing || !splash || splash->Timer1()->isActive() || !splash->isVisible()) return;
      const bool active = QApplication::activeWindow() == main;
      const bool focused = manager && manager->Focused() == main->winId();
      if (active || focused)
        covered << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                : QStringLiteral("no control"));
    };
    ActivationWatch watch(look);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, look);
    poll.start(5);
    splash->Timer1()->start();  // its three seconds
    timing = true;
    QTRY_VERIFY(!splash);
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    QTRY_VERIFY(main->Notice() && main->Notice()->isVisible());
    QCOMPARE(fx->program.startup.NoticeShown, 1);
  }

  // The splash closes once the first notice has the focus, as it has when
  // the splash's three seconds are up, or straight after the notice opened,
  // before the desktop gave it the focus.
  void noticeTwiceSettingsOnce_data() {
    QTest::addColumn<bool>("noticeFocused");
    QTest::newRow("the notice has the focus") << true;
    QTest::newRow("straight after the notice opened") << false;
  }
  void noticeTwiceSettingsOnce() {
    QFETCH(bool, noticeFocused);
    bool started = false;
    auto start = Start(started);
    QVERIFY(started);
    // The test closes the splash itself, after the first notice. Left to its
    // three seconds, the splash can close first on a busy desktop, where the
    // main window's first activation may take longer than that.
    start->Splash()->Timer1()->stop();
    vm::MainWindow* main = start->Main();
    QTRY_COMPARE(fx->program.startup.StartupState, 1);
    QCOMPARE(fx->program.startup.NoticeShown, 1);
    QPointer<vm::NoticeWindow> first = main->Notice();
    QVERIFY(first);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    if (noticeFocused) QVERIFY(vm::testing::WaitActive(first));

    // The settings on disk change before the splash closes; they are not
    // read again.
    vm::Preferences other;
    other.TitleComments = {"Read twice", "", ""};
    QVERIFY(vm::ReadWritePref(1, other, fx->program.folder));
    QSignalSpy closed(start->Splash(), &vm::SplashScreen::closed);
    start->Splash()->close();  // what its timer does after three seconds
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(main->Notice() && main->Notice() != first.data());
    QTRY_VERIFY(!first);
    QVERIFY(main->Notice()->isVisible());
    QCOMPARE(fx->program.startup.NoticeShown, 1);
    QVERIFY(fx->program.prefs.TitleComments[0] != "Read twice");
    QVERIFY(fx->prompter.shown.empty());
  }

  // The first notice answered by the user before the splash closes does
  // not come back when it does.
  void answeredNoticeDoesNotComeBack() {
    bool started = false;
    auto start = Start(started);
    QVERIFY(started);
    start->Splash()->Timer1()->stop();
    vm::MainWindow* main = start->Main();
    QTRY_COMPARE(fx->program.startup.StartupState, 1);
    QPointer<vm::NoticeWindow> first = main->Notice();
    QVERIFY(first);
    QTest::keyClick(first->Command1(), Qt::Key_Space);
    QTRY_VERIFY(!first);
    start->Splash()->close();  // what its timer does after three seconds
    QVERIFY(vm::testing::WaitActive(main));
    QCoreApplication::processEvents();
    QVERIFY(!main->Notice());
    QCOMPARE(fx->program.startup.NoticeShown, 1);
  }

  void missingTextFileStopsTheStartNamingIt() {
    fx->Remove("TEXT/CYCNAMES.TXT");
    bool started = true;
    auto start = Start(started);
    QVERIFY(!started);
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
    QVERIFY(fx->prompter.shown[0].text.find("TEXT\\CYCNAMES.TXT") != std::string::npos);
    QVERIFY(!start->Splash() || !start->Splash()->isVisible());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(fx->program.startup.StartupState, 0);
  }

  void aSecondCopyOnTheSameFolderSaysSoAndDoesNotStart() {
    // Started as the launcher starts it: the folder from the environment.
    const QByteArray home = fx->Path().string().c_str();
    qputenv("VELMORA_HOME", home);
    vm::testing::OtherCopy first(fx->Path());
    QVERIFY(first.holds());
    vm::ProgramStart start(fx->program);
    QString problem;
    const bool started = vm::StartProgram(start, problem);
    qunsetenv("VELMORA_HOME");
    QVERIFY(!started);
    QVERIFY(problem.startsWith(QStringLiteral("Velmora Pro is already running")));
    QVERIFY(problem.contains(QString::fromUtf8(home)));
    QVERIFY(!start.Main());
    QVERIFY(!start.Splash());
    QVERIFY(fx->prompter.shown.empty());
  }
};

QTEST_MAIN(StartupSequenceTest)
#include "startup_sequence_test.moc"
