// An editor that comes back to the front, refills and closes while the
// program's messages come and go over it, walked by mouse on a desktop: each
// click is made on the X server, so the window manager activates the window
// clicked as it does for a user, and the click that brings an editor to the
// front goes on to its button. The program comes through each road with no
// window used after it has gone (the cam editor's road once ended in a
// segmentation fault), and a ticked "Use a Cam File" without a usable name
// is refused at every OK and stops the run.
#include <QAccessible>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "app/notice_window.h"
#include "editors/cam_editor.h"
#include "editors/spec_editor_window.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "platform/qt_prompter.h"
#include "platform/qt_text.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "sim/table/results_table.h"
#include "stacking_order.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

bool OnDesktop() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The output of the X tool `program` run with `arguments`.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess tool;
  tool.start(program, arguments);
  tool.waitForFinished();
  return QString::fromLatin1(tool.readAllStandardOutput());
}

// The window straight under the X server's root that holds the window `id`:
// the frame the window manager put it in.
QString FrameOnServer(WId id) {
  static const QRegularExpression parentLine(
      QStringLiteral("Parent window id: 0x([0-9a-f]+)( \\(the root window\\))?"));
  QString window = QString::number(id);
  for (int depth = 0; depth < 16; ++depth) {
    const QRegularExpressionMatch parent = parentLine.match(
        RunTool(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), window}));
    if (!parent.hasMatch() || parent.capturedLength(2) > 0) break;
    window = QString::number(parent.captured(1).toULongLong(nullptr, 16));
  }
  return window;
}

// A click of the mouse on `widget`, made on the X server; a check box is
// clicked on its box. As a user looks before clicking, the click is made
// once the pointer is over the widget's own window on the server: a window
// the window manager has not yet moved away from there would take it.
bool ClickOnDesktop(QWidget* widget) {
  QWidget* window = widget->window();
  const QPoint local = qobject_cast<QCheckBox*>(widget) ? QPoint(8, widget->height() / 2)
                                                        : widget->rect().center();
  const QPoint at = widget->mapTo(window, local);
  const QString frame = FrameOnServer(window->winId());
  const QStringList move = {QStringLiteral("mousemove"), QStringLiteral("--window"),
                            QString::number(window->winId()), QString::number(at.x()),
                            QString::number(at.y())};
  const bool over = QTest::qWaitFor(
      [&] {
        RunTool(QStringLiteral("xdotool"), move);
        return RunTool(QStringLiteral("xdotool"),
                       {QStringLiteral("getmouselocation"), QStringLiteral("--shell")})
            .contains(QStringLiteral("WINDOW=") + frame + QLatin1Char('\n'));
      },
      vm::testing::kStateWaitMs);
  RunTool(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
  return over;
}

// The user answering each of the program's message boxes by a click on its
// default button, or on the button named for a message holding a text,
// once it has been on the screen for a moment; every text answered is kept.
class MessageAnswerer : public QObject {
 public:
  MessageAnswerer() {
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
    timer_.start();
  }
  // Messages holding `text` are answered by the button captioned `button`.
  void Answer(const QString& text, const QString& button) { rules_.append({text, button}); }
  int Told(const QString& text) const {
    int count = 0;
    for (const QString& told : told_) count += told.contains(text) ? 1 : 0;
    return count;
  }
  QStringList told_;

 private:
  void Look() {
    // A click waits for the pointer to be over its window, and the timer
    // goes on meanwhile: one answer at a time.
    if (answering_) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
      return;
    // Seen on two looks running: laid out and in front.
    if (box != seen_) {
      seen_ = box;
      return;
    }
    seen_ = nullptr;
    // A click a busy desktop has not carried out yet is not made twice at
    // once, and a box clicked again is not counted again.
    if (box == clicked_ && sinceClick_.elapsed() < 1000) return;
    if (box != clicked_) told_.append(box->text());
    clicked_ = box;
    sinceClick_.start();
    QAbstractButton* button = box->defaultButton();
    for (const auto& [text, caption] : rules_) {
      if (!box->text().contains(text)) continue;
      for (QAbstractButton* b : box->buttons())
        if (b->text().remove(QLatin1Char('&')) == caption) button = b;
    }
    if (!button) button = box->buttons().value(0);
    answering_ = true;
    ClickOnDesktop(button);
    answering_ = false;
  }

  QTimer timer_;
  bool answering_ = false;
  QPointer<QMessageBox> seen_;
  QPointer<QMessageBox> clicked_;
  QElapsedTimer sinceClick_;
  QList<std::pair<QString, QString>> rules_;
};

// Replaces line `line` (from 1) of the engine file at `file`.
void SetEngineLine(const std::filesystem::path& file, int line, const std::string& text) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  std::string s = whole.str();
  std::size_t at = 0;
  for (int i = 1; i < line; ++i) at = s.find("\r\n", at) + 2;
  s.replace(at, s.find("\r\n", at) - at, text);
  std::ofstream(file, std::ios::binary) << s;
}

// No message is up and `window` holds the activation.
bool Settled(QWidget* window) {
  return QTest::qWaitFor(
      [window] { return !QApplication::activeModalWidget() && vm::testing::WaitActive(window); },
      vm::testing::kStateWaitMs);
}

}  // namespace

class EditorClosingUnderMessageTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;
  std::unique_ptr<vm::QtPrompter> boxes_;
  std::unique_ptr<MessageAnswerer> answerer_;

  QPushButton* MainButton(const char* name) const {
    return main_->findChild<QPushButton*>(QString::fromLatin1(name));
  }

  // The main window started and in front, the program's messages shown as
  // boxes over it and each answered by the user's click.
  bool StartAnsweringMessages() {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    if (!main_) return false;
    boxes_ = std::make_unique<vm::QtPrompter>(main_.get());
    vm::SetPrompter(boxes_.get());
    answerer_ = std::make_unique<MessageAnswerer>();
    return true;
  }

  // The cam editor as the user opens it from the main window, once its
  // notices are answered.
  QPointer<vm::CamEditor> OpenCam() {
    if (!ClickOnDesktop(MainButton("Command1_4"))) return nullptr;
    QPointer<vm::CamEditor> cam;
    if (!QTest::qWaitFor(
            [&cam] {
              cam = qobject_cast<vm::CamEditor*>(vm::LoadedForm(QStringLiteral("frmCamx")));
              return cam && cam->isVisible();
            },
            vm::testing::kStateWaitMs))
      return nullptr;
    return Settled(cam) ? cam : nullptr;
  }

  // The user drags `window` down off the main window's button `name`, where
  // it opened over it (a window opens over the middle of the main window),
  // so that the button can be clicked.
  bool MoveOffMainButton(QWidget* window, const char* name) {
    QPushButton* button = MainButton(name);
    const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (!window->frameGeometry().intersects(at)) return true;
    const int top = at.bottom() + 20;
    window->move(window->x(), top + window->y() - window->frameGeometry().y());
    return QTest::qWaitFor([window, at] { return !window->frameGeometry().intersects(at); },
                           vm::testing::kStateWaitMs) &&
           Settled(window);
  }

  // Calc HP pressed in the main window, and its check answered.
  bool CalcHpRefused(const QString& told) {
    const int before = answerer_->Told(told);
    if (!ClickOnDesktop(MainButton("cmdRun"))) return false;
    return QTest::qWaitFor([&] { return answerer_->Told(told) > before; },
                           vm::testing::kStateWaitMs) &&
           QTest::qWaitFor([] { return !QApplication::activeModalWidget(); },
                           vm::testing::kStateWaitMs);
  }

 private slots:
  void init() {
    if (!OnDesktop()) QSKIP("Clicks made on the X server: this runs on the desktop lane.");
    fx_ = std::make_unique<ProgramFolderFixture>();
    vm::InstallSpecEditors(fx_->program);
    vm::InstallFileDialogs(fx_->program);
  }
  void cleanup() {
    answerer_.reset();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
    vm::SetPrompter(nullptr);
    boxes_.reset();
    fx_.reset();
  }

  // The walk that crashed: the current engine holds "1.0" for the intake's
  // "Use a Cam File", which the check refuses and the editor shows partly
  // ticked; ticked without a file, the editor is closed by Calc HP, whose
  // run stops on the cam file, and opened again to clear the box.
  void theCamFileRoadWithCalcHpOverTheEditor() {
    SetEngineLine(fx_->Path() / "CURENGPR.QRV", 152, "1.0");
    QVERIFY(StartAnsweringMessages());
    const QString check = QStringLiteral("Intake Use a Cam File in the Cam/Valve Train Menu");
    const QString problem = QStringLiteral("Problem with Cam File");

    QVERIFY(CalcHpRefused(check));
    QVERIFY(Settled(main_.get()));
    QPointer<vm::CamEditor> cam = OpenCam();
    QVERIFY(cam);
    QCOMPARE(answerer_->Told(QStringLiteral("none of its choices")), 1);
    QCOMPARE(cam->Check1(0)->checkState(), Qt::PartiallyChecked);
    QVERIFY(ClickOnDesktop(cam->Command1(0)));
    QTRY_VERIFY(!cam || !cam->isVisible());
    QVERIFY(Settled(main_.get()));
    QVERIFY(CalcHpRefused(check));
    QVERIFY(Settled(main_.get()));

    cam = OpenCam();
    QVERIFY(cam);
    QVERIFY(ClickOnDesktop(cam->Check1(0)));
    QTRY_COMPARE(answerer_->Told(problem), 1);
    QVERIFY(Settled(cam));
    QCOMPARE(cam->Check1(0)->checkState(), Qt::Checked);

    // Calc HP with the editor open: the editor closes first, keeping the
    // box ticked; the check passes, and the run stops as it prepares the
    // cam with the cam file's message, over the results erased at its start.
    const int told = answerer_->Told(problem);
    QVERIFY(ClickOnDesktop(MainButton("cmdRun")));
    QTRY_VERIFY(answerer_->Told(problem) > told);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!cam || !cam->isVisible());
    QPointer<vm::ResultsWindow> results;
    QTRY_VERIFY((results = vm::LoadedResultsWindow()) && results->isVisible());
    // Back in the main window, the box is cleared in the editor.
    results->Action("mnuClose")->trigger();
    QTRY_VERIFY(!results || !results->isVisible());
    QVERIFY(Settled(main_.get()));
    cam = OpenCam();
    QVERIFY(cam);
    QCOMPARE(cam->Check1(0)->checkState(), Qt::Checked);
    QVERIFY(ClickOnDesktop(cam->Check1(0)));
    QTRY_COMPARE(cam->Check1(0)->checkState(), Qt::Unchecked);
    QVERIFY(ClickOnDesktop(cam->Command1(0)));
    QTRY_VERIFY(!cam || !cam->isVisible());
    QVERIFY(Settled(main_.get()));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::IntakeUseCamFile], std::string("0"));
  }

  // Calc HP's check coming over another editor, one whose list holds a
  // position the check refuses: the editor, clicked on its OK as the user
  // comes back to it, closes keeping the text as it was.
  void calcHpsCheckOverAnEditorThenItsOk() {
    QVERIFY(StartAnsweringMessages());
    fx_->program.engine.SpecStore[vm::slot::ManifoldType] = "2.5";
    QVERIFY(ClickOnDesktop(MainButton("Command1_2")));
    QPointer<QWidget> intake;
    QTRY_VERIFY((intake = vm::testing::ShownWindow("frmIntake")) != nullptr);
    QTRY_COMPARE(answerer_->Told(QStringLiteral("none of its choices")), 1);
    QVERIFY(Settled(intake));
    QVERIFY(MoveOffMainButton(intake, "cmdRun"));
    QVERIFY(CalcHpRefused(QStringLiteral("Manifold Type")));
    if (intake && intake->isVisible()) {
      QVERIFY(ClickOnDesktop(qobject_cast<vm::SpecEditorWindow*>(intake.data())->Command1(0)));
      QTRY_VERIFY(!intake || !intake->isVisible());
    }
    QVERIFY(Settled(main_.get()));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::ManifoldType], std::string("2.5"));
  }

  // A ticked "Use a Cam File" without a usable name: OK is refused with the
  // message the run would give, as often as it is pressed, by mouse or by
  // Escape, and the box stays ticked.
  // The four-valve note the input check opens stays up, modeless, in front
  // of the windows opened after it, where the check stopped the run (a run
  // that goes on takes it with its results). An editor opened then,
  // clicked into and typed into by the user, stays and keeps what was
  // typed: a window that comes to the front by itself does not close it.
  void anEditorOpenedUnderTheFourValveNoteKeepsWhatIsTyped() {
    QVERIFY(StartAnsweringMessages());
    auto& specs = fx_->program.engine.SpecStore;
    specs[vm::slot::IntakeValvesPorts] = "1";
    specs[vm::slot::OpenHeaders] = "0";
    specs[vm::slot::ExhaustSystemCfm] = "10";
    // The user does not go on with the run: the exhaust is to be put right.
    const QString goOn = QStringLiteral("Continue with calculations anyway?");
    answerer_->Answer(goOn, QStringLiteral("No"));
    QVERIFY(CalcHpRefused(goOn));
    QVERIFY(!vm::LoadedResultsWindow());
    QPointer<vm::NoticeWindow> note = main_->Notice();
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->windowTitle(), QStringLiteral("Four-Valve Heads:  Intake Specs"));

    QVERIFY(ClickOnDesktop(MainButton("Command1_3")));
    QPointer<vm::SpecEditorWindow> exhaust;
    QTRY_VERIFY((exhaust = qobject_cast<vm::SpecEditorWindow*>(
                     vm::testing::ShownWindow("frmExhaust"))) != nullptr);
    QVERIFY(Settled(exhaust));
    QLineEdit* box = exhaust->SpecData(8);
    qInfo() << "note" << note->frameGeometry() << "editor" << exhaust->frameGeometry() << "box"
            << QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    QVERIFY(ClickOnDesktop(box));
    QTRY_VERIFY(box->hasFocus());
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a")});
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("100")});
    QTRY_COMPARE(box->text(), QStringLiteral("100"));
    QVERIFY(exhaust && exhaust->isVisible());
    QVERIFY(ClickOnDesktop(exhaust->Command1(0)));
    QTRY_VERIFY(!exhaust || !exhaust->isVisible());
    QCOMPARE(specs[vm::slot::ExhaustSystemCfm], std::string("100"));
    // The note is still there for the user to read and close.
    QVERIFY(note && note->isVisible());
  }

  // Avg Runner Dia changed in Intake System Specs on a head with two intake
  // valves, then Calc HP and Graph clicked: the four-valve note the check
  // opens beside the run stays with the run's results. It is out of sight
  // while the graph stands in front of them, and never comes up over the
  // graph by itself; it is back with the results, and goes with them.
  void theFourValveNoteGoesWithItsResultsAndNeverComesOverTheGraph() {
    QVERIFY(StartAnsweringMessages());
    fx_->program.engine.SpecStore[vm::slot::IntakeValvesPorts] = "1";
    answerer_->Answer(QStringLiteral("Continue with calculations anyway?"), QStringLiteral("Yes"));
    QVERIFY(ClickOnDesktop(MainButton("Command1_2")));
    QPointer<vm::SpecEditorWindow> intake;
    QTRY_VERIFY((intake = qobject_cast<vm::SpecEditorWindow*>(
                     vm::testing::ShownWindow("frmIntake"))) != nullptr);
    QVERIFY(Settled(intake));
    QLineEdit* box = nullptr;
    for (QLineEdit* edit : intake->findChildren<QLineEdit*>()) {
      QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(edit);
      if (edit->isVisible() &&
          heard->text(QAccessible::Name).startsWith(QStringLiteral("Avg Runner Dia")))
        box = edit;
    }
    QVERIFY(box);
    QVERIFY(MoveOffMainButton(intake, "cmdRun"));
    QVERIFY(ClickOnDesktop(box));
    QTRY_VERIFY(box->hasFocus());
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+a")});
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("1.6")});
    QTRY_COMPARE(box->text(), QStringLiteral("1.6"));

    QVERIFY(ClickOnDesktop(MainButton("cmdRun")));
    QPointer<vm::ResultsWindow> results;
    QTRY_VERIFY((results = vm::LoadedResultsWindow()) && results->isVisible());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The run read the value typed (the editor stored it as it closed).
    QCOMPARE(QString::fromStdString(fx_->program.engine.SpecStore[vm::slot::IntakeRunnerDiameter])
                 .toDouble(),
             1.6);
    QPointer<vm::NoticeWindow> note = main_->Notice();
    QVERIFY(note);
    QCOMPARE(note->windowTitle(), QStringLiteral("Four-Valve Heads:  Intake Specs"));
    QTRY_VERIFY(note->isVisible());

    // A window of its own the user opens from the results (the History)
    // stands above the note: it does not put itself over it.
    results->Action("mnuHistory")->trigger();
    QPointer<QWidget> history;
    QTRY_VERIFY((history = vm::testing::ShownWindow("frmHistory")) != nullptr);
    QVERIFY(Settled(history));
    QTest::qWait(500);
    {
      const QList<WId> stack = vm::testing::StackingOrder();
      const qsizetype noteAt = stack.indexOf(note->winId());
      const qsizetype historyAt = stack.indexOf(history->winId());
      QVERIFY2(historyAt >= 0 && noteAt < historyAt,
               qPrintable(QStringLiteral("note %1, History %2").arg(noteAt).arg(historyAt)));
    }
    history->close();
    QTRY_VERIFY(!history || !history->isVisible());

    // The note stands beside the results until the user turns to the graph.
    QVERIFY(ClickOnDesktop(results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))));
    QPointer<vm::GraphWindow> graph;
    QTRY_VERIFY((graph = vm::LoadedGraphWindow()) && graph->isVisible());
    // Watched a while, as the graph settles and the run's windows come and
    // go: the note is never seen over it.
    QElapsedTimer watched;
    watched.start();
    bool seen = false;
    while (watched.elapsed() < 2000) {
      seen = seen || (note && note->isVisible());
      QTest::qWait(20);
    }
    QVERIFY2(!seen, "the four-valve note came up over the graph");
    QVERIFY(note);  // not closed: the user has not read it yet

    // Back to the results: the note is there again with them.
    graph->Action("mnuBack")->trigger();
    QTRY_VERIFY(!graph || !graph->isVisible());
    QTRY_VERIFY(note && note->isVisible());
    // The results closed, the note goes with them, and does not come back.
    results->Action("mnuClose")->trigger();
    QTRY_VERIFY(!results);
    QTRY_VERIFY(!note);
    QTest::qWait(500);
    for (QWidget* top : QApplication::topLevelWidgets())
      QVERIFY2(!qobject_cast<vm::NoticeWindow*>(top) || !top->isVisible(),
               qPrintable(top->windowTitle()));
  }

  void okIsRefusedAtEveryPressWhileTheTickedBoxNamesNoFile() {
    QVERIFY(StartAnsweringMessages());
    const QString problem = QStringLiteral("Problem with Cam File");
    QPointer<vm::CamEditor> cam = OpenCam();
    QVERIFY(cam);
    QVERIFY(ClickOnDesktop(cam->Check1(0)));
    QTRY_COMPARE(answerer_->Told(problem), 1);
    QVERIFY(Settled(cam));
    for (int press = 0; press < 3; ++press) {
      if (press < 2) {
        QVERIFY(ClickOnDesktop(cam->Command1(0)));
      } else {
        QTest::keyClick(cam->focusWidget() ? cam->focusWidget() : cam.data(), Qt::Key_Escape);
      }
      QTRY_COMPARE(answerer_->Told(problem), press + 2);
      QVERIFY(Settled(cam));
      QVERIFY(cam->isVisible());
      QCOMPARE(cam->Check1(0)->checkState(), Qt::Checked);
      // Back on the Pick button, where the file is chosen.
      QCOMPARE(QApplication::focusWidget(), cam->FrameButton(5));
    }
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::IntakeUseCamFile], std::string("0"));
  }

  // A ticked "Use a Cam File" without a name, and Calc HP clicked in the
  // main window while the cam editor is open: the editor closes first and
  // keeps the box ticked, the check before the run passes, and the run
  // stops as it prepares the cam with the cam file's message naming the
  // lobe. The results window stands on the table erased at the run's
  // start, as after any run that stops.
  void calcHpOverATickedCamFileWithoutANameStopsInTheRun() {
    QVERIFY(StartAnsweringMessages());
    const QString problem = QStringLiteral("Problem with Cam File");
    const QString exhaust = QStringLiteral("(Exhaust Profile in the Cam/Valve Train Menu)");
    QVERIFY(!vm::LoadedResultsWindow());
    QPointer<vm::CamEditor> cam = OpenCam();
    QVERIFY(cam);
    QVERIFY(ClickOnDesktop(cam->Check1(1)));
    QTRY_COMPARE(answerer_->Told(problem), 1);
    QVERIFY(Settled(cam));
    QCOMPARE(cam->Check1(1)->checkState(), Qt::Checked);

    const int told = answerer_->Told(exhaust);
    QVERIFY(ClickOnDesktop(MainButton("cmdRun")));
    QTRY_VERIFY(answerer_->Told(exhaust) > told);
    QTRY_VERIFY(vm::LoadedResultsWindow() && vm::LoadedResultsWindow()->isVisible());
    QVERIFY(Settled(main_.get()));
    QCOMPARE(answerer_->Told(QStringLiteral("(Intake Profile")), 0);
    QVERIFY(!cam || !cam->isVisible());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::ExhaustUseCamFile], std::string("1"));
    QCOMPARE(fx_->program.shell.InputErrorFlag, 0);
    QVERIFY(fx_->program.results.Status.failure == vm::RunFailure::UnusableCamOrFlowTable);
    QCOMPARE(fx_->program.results.RpmPointCount, int16_t(0));
  }

  // Retrieve with a change typed: the question whether to save it comes
  // over the library browser, which closes with the file taken; the editor
  // comes back and refills with the retrieved file, and closes on OK.
  void theRetrieveQuestionClosesOverTheBrowser() {
    QVERIFY(StartAnsweringMessages());
    // A cam file of the user's own to retrieve.
    const std::filesystem::path saved = fx_->Path() / "Users Cam Valve Train Files";
    std::filesystem::create_directories(saved);
    std::filesystem::copy_file(
        fx_->Path() / "Example Cam Valve Train Files" / "BB Blower Roller 234-242",
        saved / "BB Blower Roller 234-242");
    const QString question = QStringLiteral("Save your (possible) changes to");
    answerer_->Answer(question, QStringLiteral("No"));
    QPointer<vm::CamEditor> cam = OpenCam();
    QVERIFY(cam);
    QLineEdit* centerline = cam->SpecData(0);
    centerline->setFocus();
    centerline->selectAll();
    QTest::keyClicks(centerline, QStringLiteral("108"));
    QTest::keyClick(centerline, Qt::Key_Tab);
    QCOMPARE(fx_->program.engine.ChangedFlags[6], 1);

    cam->Retrieve(false);
    QPointer<QWidget> browser;
    QTRY_VERIFY((browser = vm::testing::ShownWindow("Rtrvfile")) != nullptr);
    QVERIFY(Settled(browser));
    auto* files = browser->findChild<QListWidget*>(QStringLiteral("File1"));
    QVERIFY(files && files->count() > 0);
    files->setCurrentRow(0);
    QVERIFY(ClickOnDesktop(browser->findChild<QPushButton*>(QStringLiteral("Command1"))));
    QTRY_COMPARE(answerer_->Told(question), 1);
    QTRY_VERIFY(!browser || !browser->isVisible());
    QVERIFY(Settled(cam));
    QCOMPARE(fx_->program.engine.ChangedFlags[6], 0);
    QVERIFY(ClickOnDesktop(cam->Command1(0)));
    QTRY_VERIFY(!cam || !cam->isVisible());
    QVERIFY(Settled(main_.get()));
  }
};

QTEST_MAIN(EditorClosingUnderMessageTest)
#include "editor_closing_under_message_test.moc"
