// Closing a window hands the keyboard to the program's window the user goes
// back to (the main window beneath an editor, the editor beneath its own
// window or message), also when the user visited another program meanwhile:
// a window manager left to itself gives it to that program.
#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/flow_table_editor.h"
#include "editors/spec_editor_window.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "prefs/preferences_window.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "seeengine/see_engine_window.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::WaitActive;

namespace {

bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A key pressed on the X server, as the user's keyboard does: it goes to
// the window the window manager gave the focus to.
bool PressOnDesktop(const char* key) {
  return QProcess::execute(QStringLiteral("xdotool"),
                           {QStringLiteral("key"), QString::fromLatin1(key)}) == 0;
}

// The window a key reached last.
class KeyWitness : public QObject {
 public:
  KeyWitness() { qApp->installEventFilter(this); }
  QPointer<QWidget> reached;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
      reached = static_cast<QWidget*>(watched)->window();
    return false;
  }
};

// A window of the program opened as the user opens it, the user leaving
// for another program and coming back to it, and pressing Escape there.
struct Closing {
  QPointer<QWidget> window;
  QPointer<QWidget> back;  // where the keyboard must come back to
};
// Opens the window over `main` and runs the visit and the Escape on it (for
// a message box, from within its own event loop).
using OpenClosing =
    std::function<Closing(vm::MainWindow& main, const std::function<void(QWidget*)>& visit)>;

QWidget* OpenedByMainButton(vm::MainWindow& main, const char* button, const char* form) {
  auto* command = main.findChild<QPushButton*>(QString::fromLatin1(button));
  if (!command) return nullptr;
  command->click();
  QWidget* editor = vm::LoadedForm(QString::fromLatin1(form));
  return editor && WaitActive(editor) ? editor : nullptr;
}

OpenClosing EditorOfMainButton(const char* button, const char* form) {
  return [button, form](vm::MainWindow& main, const std::function<void(QWidget*)>& visit) {
    Closing closing{OpenedByMainButton(main, button, form), &main};
    if (closing.window) visit(closing.window);
    return closing;
  };
}

Closing Preferences(vm::MainWindow& main, const std::function<void(QWidget*)>& visit) {
  auto* command = main.findChild<QAction*>(QStringLiteral("mnuPref"));
  if (command) command->trigger();
  Closing closing{vm::LoadedPreferencesWindow(), &main};
  if (closing.window && WaitActive(closing.window)) visit(closing.window);
  return closing;
}

Closing FlowTableOverHead(vm::MainWindow& main, const std::function<void(QWidget*)>& visit) {
  auto* head = static_cast<vm::SpecEditorWindow*>(OpenedByMainButton(main, "Command1_1", "frmHead"));
  if (!head) return {};
  head->Command1(4)->click();  // the intake's "Flow Table"
  Closing closing{vm::LoadedForm(QStringLiteral("frmFlowTable")), head};
  if (closing.window && WaitActive(closing.window)) visit(closing.window);
  return closing;
}

// A real message box in place of the scripted one while it lives.
class RealMessages {
 public:
  explicit RealMessages(QWidget* owner) : boxes_(owner) { vm::SetPrompter(&boxes_); }
  ~RealMessages() { vm::SetPrompter(nullptr); }

 private:
  vm::QtPrompter boxes_;
};

// Does `provoke` with the program's real message boxes and waits for the
// warning it brings, `visit` done as the warning stands active; the
// warning closes onto `beneath`.
Closing WarningOnto(vm::MainWindow& main, QWidget* beneath,
                    const std::function<void(QWidget*)>& visit,
                    const std::function<void()>& provoke) {
  Closing closing{nullptr, beneath};
  RealMessages messages(&main);
  bool shown = false;
  vm::testing::OnNextModal([&closing, &visit, &shown](QWidget* box) {
    shown = true;
    closing.window = box;
    if (WaitActive(box)) visit(box);
  });
  provoke();
  if (!QTest::qWaitFor([&shown] { return shown; }, vm::testing::kStateWaitMs)) return {};
  return closing;
}

// The range warning of a number typed into the short block editor.
Closing WarningOverEditor(vm::MainWindow& main, const std::function<void(QWidget*)>& visit) {
  auto* editor =
      static_cast<vm::SpecEditorWindow*>(OpenedByMainButton(main, "Command1_0", "frmShortBlock"));
  if (!editor) return {};
  return WarningOnto(main, editor, visit, [editor] {
    vm::testing::TypeOver(editor->SpecData(0), QStringLiteral("4..0"));
    QTest::keyClick(editor->SpecData(0), Qt::Key_Tab);
  });
}

// The warning about a flow typed into the flow table as Escape closes the
// table: it outlives the table, and the head editor is beneath it.
Closing WarningAfterFlowTable(vm::MainWindow& main, const std::function<void(QWidget*)>& visit) {
  auto* head = static_cast<vm::SpecEditorWindow*>(OpenedByMainButton(main, "Command1_1", "frmHead"));
  if (!head) return {};
  head->Command1(4)->click();
  auto* table = qobject_cast<vm::FlowTableEditor*>(vm::LoadedForm(QStringLiteral("frmFlowTable")));
  if (!table || !WaitActive(table)) return {};
  return WarningOnto(main, head, visit, [table] {
    vm::testing::TypeOver(table->FlowBox(0), QStringLiteral("-50"));
    QTest::keyClick(table->FlowBox(0), Qt::Key_Escape);
  });
}

// "Calc HP" on the shipped engine at two RPMs, then the results' own
// "See-Engine", closed by its title bar's close button.
Closing SeeEngineOverResults(vm::MainWindow& main, const std::function<void(QWidget*)>& visit) {
  vm::EngineData& engine = main.Program().engine;
  engine.SpecStore[vm::slot::StartRpm] = "4000";
  engine.SpecStore[vm::slot::RpmStepCount] = "2";
  engine.SpecStore[vm::slot::RpmStep] = "1500";
  vm::CalcHp(main);
  vm::ResultsWindow* results = vm::LoadedResultsWindow();
  if (!results) return {};
  results->Action("mnuSeeEngine")->trigger();
  // The results stand in the main window's area: their window is the main's.
  Closing closing{results->findChild<vm::SeeEngineWindow*>(), results->window()};
  if (closing.window && WaitActive(closing.window)) visit(closing.window);
  return closing;
}

}  // namespace

Q_DECLARE_METATYPE(OpenClosing)

class WindowReturnTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;
  std::unique_ptr<QProcess> other_;

  // The user turns to another program (a real second client of the X
  // server, which stays open) and comes back to `window`. Offscreen the
  // program is left with no active window and then given it back.
  bool VisitAnotherProgram(QWidget* window) {
    if (!OnDesktop()) {
      QApplication::setActiveWindow(nullptr);
      QCoreApplication::processEvents();
      QApplication::setActiveWindow(window);
      return WaitActive(window);
    }
    const vm::testing::WindowManagerFocus* manager = vm::testing::WindowManagerFocus::Watch();
    other_ = std::make_unique<QProcess>();
    other_->start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"),
                                               QStringLiteral("+900+800"),
                                               QStringLiteral("another program")});
    if (!other_->waitForStarted()) return false;
    const QPointer<QWidget> left(window);
    const bool away = QTest::qWaitFor(
        [&left, manager] {
          return left && QApplication::activeWindow() == nullptr && manager->Focused() == 0;
        },
        vm::testing::kStateWaitMs);
    if (!away || !left) return false;
    if (!PressOnDesktop("alt+Tab")) return false;  // back to it, as the user comes back
    return WaitActive(window);
  }

  void PressEscape(QWidget* window) {
    if (OnDesktop()) {
      PressOnDesktop("Escape");
    } else {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus && focus->window() == window ? focus : window, Qt::Key_Escape);
    }
  }

 private slots:
  void initTestCase() { vm::testing::WindowManagerFocus::Watch(); }

  void init() {
    fx_ = std::make_unique<ProgramFolderFixture>();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }

  void cleanup() {
    if (other_) {
      other_->kill();
      other_->waitForFinished();
      other_.reset();
    }
    vm::ClosePreferencesWindow();
    vm::CloseResultsWindow();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    fx_.reset();
  }

  void escapeReturnsTheKeyboardToTheWindowBeneath_data() {
    QTest::addColumn<OpenClosing>("open");
    QTest::addColumn<bool>("elsewhere");  // the user visits another program first
    QTest::newRow("short block editor") << EditorOfMainButton("Command1_0", "frmShortBlock") << true;
    QTest::newRow("cam editor") << EditorOfMainButton("Command1_4", "frmCamx") << true;
    QTest::newRow("preferences") << OpenClosing(Preferences) << true;
    QTest::newRow("flow table over the head editor") << OpenClosing(FlowTableOverHead) << true;
    QTest::newRow("warning over an editor") << OpenClosing(WarningOverEditor) << true;
    QTest::newRow("warning after the flow table") << OpenClosing(WarningAfterFlowTable) << false;
    QTest::newRow("warning after the flow table, elsewhere")
        << OpenClosing(WarningAfterFlowTable) << true;
    QTest::newRow("see-engine over the results") << OpenClosing(SeeEngineOverResults) << true;
  }

  void escapeReturnsTheKeyboardToTheWindowBeneath() {
    QFETCH(OpenClosing, open);
    QFETCH(bool, elsewhere);
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    QVERIFY(main_);
    bool visited = false;
    const Closing closing = open(*main_, [this, elsewhere, &visited](QWidget* window) {
      visited = !elsewhere || VisitAnotherProgram(window);
      if (!visited) return;
      // The See-Engine window has no key of its own to close it.
      if (qobject_cast<vm::SeeEngineWindow*>(window)) {
        window->close();
      } else {
        PressEscape(window);
      }
    });
    QVERIFY(closing.back);
    QVERIFY(visited);
    QTRY_VERIFY(!closing.window || !closing.window->isVisible());
    QVERIFY2(WaitActive(closing.back), vm::testing::ActiveWindowName());

    // The next key the user types goes to that window, not elsewhere.
    if (OnDesktop()) {
      KeyWitness witness;
      QVERIFY(PressOnDesktop("Shift_L"));
      QTRY_VERIFY(witness.reached);
      QCOMPARE(witness.reached.data(), closing.back.data());
    } else {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus && focus->window() == closing.back);
    }
  }
};

QTEST_MAIN(WindowReturnTest)
#include "window_return_test.moc"
