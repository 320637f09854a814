#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "app/app_start.h"
#include "app/program_start.h"
#include "gui_test_support.h"
#include "settings/pref_file.h"
#include "state_waits.h"
#include "support/other_copy.h"

using vm::testing::ProgramFolderFixture;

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

  void noticeTwiceSettingsOnce() {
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

    // The settings on disk change before the splash closes; they are not
    // read again.
    vm::Preferences other;
    other.TitleComments = {"Read twice", "", ""};
    QVERIFY(vm::ReadWritePref(1, other));
    QSignalSpy closed(start->Splash(), &vm::SplashScreen::closed);
    start->Splash()->close();  // what its timer does after three seconds
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(main->Notice() && main->Notice() != first.data());
    QTRY_VERIFY(!first);
    QVERIFY(main->Notice()->isVisible());
    QCOMPARE(fx->program.startup.NoticeShown, 1);
    QVERIFY(vm::Prefs().TitleComments[0] != "Read twice");
    QVERIFY(fx->prompter.shown.empty());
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
