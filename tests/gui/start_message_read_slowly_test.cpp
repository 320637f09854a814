// A message the start shows (a damaged file's notice naming its line, a
// folder it can not write), read for longer than the splash window stays up
// and then answered: the program runs on with its main window. The damaged
// file stays, so the next start on the same folder shows the message
// again, and runs on as well.
#include <QMessageBox>
#include <QPointer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/main_window.h"
#include "app/program_start.h"
#include "app/splash_screen.h"
#include "gui_test_support.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "settings/config_file.h"
#include "state_waits.h"
#include "support/locked_folder.h"

using vm::testing::ProgramFolderFixture;
namespace fs = std::filesystem;

// Spoils the program folder as a case needs it. What it returns keeps the
// damage in place while it lives (a read-only folder); nullptr when this
// machine can not make the damage.
using Damage = std::function<std::shared_ptr<void>(const fs::path& folder)>;
Q_DECLARE_METATYPE(Damage)

namespace {

// The user reads each message for this long, past the splash window's time.
constexpr int kReadingMs = vm::SplashScreen::kShowMilliseconds + 2000;

std::shared_ptr<void> Kept() { return std::make_shared<int>(0); }

bool Write(const fs::path& path, const std::string& bytes) {
  return vm::WriteWholeFile(path, bytes, false);
}

// Answers each message box that comes on the screen with its OK button once
// the user has read it for kReadingMs, and keeps what the messages said.
class SlowReader : public QObject {
 public:
  SlowReader() {
    watch_.setInterval(20);
    connect(&watch_, &QTimer::timeout, this, [this] { Look(); });
    watch_.start();
  }

  QStringList said;
  int answered = 0;
  // The splash window, which stays on top, was on the screen with a message.
  bool splashOverMessage = false;

 private:
  void Look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box == reading_ || !box->isVisible() || !box->windowHandle() ||
        !box->windowHandle()->isExposed())
      return;
    reading_ = box;
    said << box->text();
    QTimer::singleShot(kReadingMs, box, [this, box] {
      if (vm::testing::ShownWindow("SplashForm")) splashOverMessage = true;
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      if (!ok) ok = box->buttons().value(0);
      QTest::mouseClick(ok, Qt::LeftButton);
      ++answered;
    });
  }

  QTimer watch_;
  QPointer<QMessageBox> reading_;
};

}  // namespace

class StartMessageReadSlowlyTest : public QObject {
  Q_OBJECT

  // Starts the program on the fixture's folder as the user does and reads
  // its message slowly. True once the main window runs, the splash window
  // has gone and the program's own window has the activation.
  static bool StartsAfterReading(vm::ProgramState& program, const QString& message) {
    SlowReader reader;
    vm::ProgramStart start(program);
    if (!start.Start()) {
      qWarning("the program did not start");
      return false;
    }
    vm::MainWindow* main = start.Main();
    QPointer<vm::SplashScreen> splash = start.Splash();
    const bool running = QTest::qWaitFor(
        [&] {
          QWidget* active = QApplication::activeWindow();
          return !splash && main->isVisible() && main->isEnabled() && active != nullptr &&
                 (active == main || active->parentWidget() == main);
        },
        vm::testing::kStateWaitMs);
    if (!running) {
      qWarning("not running: splash %s, active window %s", splash ? "up" : "gone",
               vm::testing::ActiveWindowName().constData());
      return false;
    }
    if (reader.splashOverMessage) {
      qWarning("the splash window stayed on top of the message");
      return false;
    }
    if (reader.answered < 1 || !reader.said.join('\n').contains(message)) {
      qWarning("the start said: %s", qPrintable(reader.said.join(QStringLiteral("\n---\n"))));
      return false;
    }
    return true;
  }

 private slots:
  void runsOnAfterTheMessageAndStartsAgain_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged current engine")
        << Damage([](const fs::path& folder) -> std::shared_ptr<void> {
             const auto bytes = vm::ReadFileBytes(fs::path(VELMORA_FIXTURE_DIR) / "damaged" /
                                                  "stray-cr-line275-2.0L.QRV");
             if (!bytes || !Write(folder / "CURENGPR.QRV", *bytes)) return nullptr;
             return Kept();
           })
        << QStringLiteral("split at line 275 or above it.  Line 275 holds '");
    QTest::newRow("damaged configuration")
        << Damage([](const fs::path& folder) -> std::shared_ptr<void> {
             // The settings as the program leaves them, cut among their
             // numbers, a stray quote after them.
             vm::ConfigData config;
             vm::EngineData engine;
             if (!vm::ReadWriteConfig(0, config, engine, folder)) return nullptr;
             const auto bytes = vm::ReadFileBytes(folder / vm::kConfigFileName);
             if (!bytes || bytes->size() < 300) return nullptr;
             if (!Write(folder / vm::kConfigFileName, bytes->substr(0, 300) + "\r\n\""))
               return nullptr;
             return Kept();
           })
        << QStringLiteral("is damaged; the settings after line");
    QTest::newRow("read-only program folder")
        << Damage([](const fs::path& folder) -> std::shared_ptr<void> {
             auto locked = std::make_shared<vm::testing::LockedFolderTree>(folder);
             if (!locked->locked()) return nullptr;
             return locked;
           })
        << QStringLiteral("can not write in its folder");
  }

  void runsOnAfterTheMessageAndStartsAgain() {
    QFETCH(Damage, damage);
    QFETCH(QString, message);
    ProgramFolderFixture fx;
    std::shared_ptr<void> damaged = damage(fx.Path());
    if (!damaged) QSKIP("this machine can not make the damage");
    // The start shows its messages in boxes of its own, not the fixture's
    // scripted ones.
    QVERIFY(StartsAfterReading(fx.program, message));
    fx.ResetState();
    QVERIFY(StartsAfterReading(fx.program, message));
  }
};

QTEST_MAIN(StartMessageReadSlowlyTest)
#include "start_message_read_slowly_test.moc"
