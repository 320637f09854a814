// The Send dialog: the stored choice and the ones made in it, the ".EXE"
// rule, where "Look For It" puts a found folder, and when "OK/Send" goes on
// to the link, and when losing the activation closes it.
#include "prefs/send_window.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <string>
#include <vector>

#include "platform/scripted_prompter.h"
#include "state_waits.h"

class SendWindowTest : public QObject {
  Q_OBJECT

  vm::ScriptedPrompter prompter_;
  vm::ConfigData config_;
  vm::ShellState shell_;
  std::vector<std::string> sought_;
  int sends_ = 0;

  vm::SendWindow* Open(int index, const std::string& found = {}) {
    config_.VehicleProgramIndex = index;
    // No test here asks for help, so the window needs no program folder.
    auto* window = new vm::SendWindow(config_, shell_, {}, [this] { ++sends_; });
    window->SetSeek([this, found](const std::string& name) {
      sought_.push_back(name);
      return found;
    });
    window->show();
    return window;
  }

 private slots:
  // The window manager's focus is watched from before the first window.
  void initTestCase() { vm::testing::WindowManagerFocus::Watch(); }

  void init() {
    prompter_ = {};
    vm::SetPrompter(&prompter_);
    config_ = {};
    sought_.clear();
    sends_ = 0;
  }
  void cleanup() { vm::SetPrompter(nullptr); }

  void chosenOptionOutlivesCancel() {
    QPointer<vm::SendWindow> window = Open(0);
    QCOMPARE(window->windowTitle(), QStringLiteral("Send HP Curve to Vehicle Program"));
    QVERIFY(window->Option3D1(0)->isChecked());
    QVERIFY(!window->SpecData(0)->isEnabled());
    QTest::mouseClick(window->Option3D1(5), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(window->Command1(vm::kSendLookForFirst + 5)->isEnabled());
    QVERIFY(!window->Command1(vm::kSendLookForFirst + 0)->isEnabled());
    window->Command1(vm::kSendCancel)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(config_.VehicleProgramIndex, 5);
  }

  void storedChoiceOutsideTheTableChoosesNothing() {
    vm::SendWindow* window = Open(7);
    for (int option = 0; option < 6; ++option) QVERIFY(!window->Option3D1(option)->isChecked());
    QVERIFY(!window->Command1(vm::kSendOk)->isEnabled());
    delete window;
  }

  void userProgramNeedsTheExtensionBeforeSearching() {
    vm::SendWindow* window = Open(3, "/home/me/tools/prog.exe");
    QVERIFY(window->SpecData(0)->isEnabled());
    QTest::keyClicks(window->SpecData(0), QStringLiteral("prog"));
    window->Command1(vm::kSendLookForFirst + 3)->click();
    QVERIFY(sought_.empty());
    QCOMPARE(prompter_.shown.size(), std::size_t{1});
    QTest::keyClicks(window->SpecData(0), QStringLiteral(".exe"));
    window->Command1(vm::kSendLookForFirst + 3)->click();
    QCOMPARE(sought_, std::vector<std::string>{"prog.exe"});
    QCOMPARE(window->SpecData(1)->text(), QStringLiteral("/home/me/tools/"));
    QCOMPARE(window->SpecData(0)->text(), QStringLiteral("prog.exe"));
    delete window;
  }

  void lookingForABuiltInProgramStoresOnlyItsFolder() {
    config_.VehicleProgramFolders = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    vm::SendWindow* window = Open(4, "/opt/cog/CogRat.EXE");
    window->Command1(vm::kSendLookForFirst + 4)->click();
    QCOMPARE(sought_, std::vector<std::string>{"CogRat.EXE"});
    QCOMPARE(config_.VehicleProgramFolders,
             (std::array<std::string, 9>{"a", "b", "c", "d", "/opt/cog/", "f", "g", "h", "i"}));
    delete window;
  }

  void sendWithTheUserProgramAndNoLocationReachesTheLink() {
    vm::SendWindow* window = Open(3);
    window->Command1(vm::kSendOk)->click();
    QCOMPARE(sends_, 0);
    QCOMPARE(prompter_.shown.size(), std::size_t{1});
    QTest::keyClicks(window->SpecData(0), QStringLiteral("MINE.EXE"));
    QTest::keyClicks(window->SpecData(2), QStringLiteral("MINE"));
    window->Command1(vm::kSendOk)->click();
    QCOMPARE(sends_, 1);
    QCOMPARE(config_.VehicleProgramFiles[3], std::string("MINE.EXE"));
    QCOMPARE(config_.VehicleProgramFolders[3], std::string());
    delete window;
  }

  void losingTheActivationClosesUnlessItOpenedTheOtherWindow() {
    // The other window settled first, the window manager's focus included:
    // its focus arriving late, after the Send window opened, would be the
    // user turning away from it. Each wait below waits for that focus, so
    // no late focus of a window before takes the activation back.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(vm::testing::WaitActive(&other));
    QPointer<vm::SendWindow> window = Open(3);
    window->activateWindow();
    QVERIFY(vm::testing::WaitActive(window));
    QTest::keyClicks(window->SpecData(0), QStringLiteral("MINE.EXE"));

    // A message box over it takes the activation but is its own. It is owned
    // by the window, as the program's boxes are, so the window manager hands
    // the activation back to the window when it goes; on the heap, since a
    // window that wrongly closes takes its box with it.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Velmora Pro"),
                        QStringLiteral("x"), QMessageBox::Ok, window);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QVERIFY(vm::testing::WaitActive(box));
    QCoreApplication::processEvents();
    QVERIFY(window && window->isVisible());
    delete box.data();
    window->activateWindow();
    QVERIFY(vm::testing::WaitActive(window));

    // While a window it opened has the activation it stays, its choices kept.
    shell_.ChildWindowFlag = 1;
    other.activateWindow();
    QVERIFY(vm::testing::WaitActive(&other));
    QCoreApplication::processEvents();
    QVERIFY(window && window->isVisible());
    QCOMPARE(config_.VehicleProgramFiles[3], std::string("MINE.EXE"));

    // Back and away again with no window of its own open: it closes.
    window->activateWindow();
    QVERIFY(vm::testing::WaitActive(window));
    QCOMPARE(shell_.ChildWindowFlag, 0);
    other.activateWindow();
    QTRY_VERIFY(!window);
  }
};

QTEST_MAIN(SendWindowTest)
#include "send_window_test.moc"
