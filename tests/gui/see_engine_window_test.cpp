// The See-Engine window on the shipped engine's own run: opened from the
// results window, stepped by its buttons and its strip graph, played on its
// timer, its boxes checked and stored, its options applied, its table handed
// to the viewer and the window printed; and refused for results that are
// not the current engine's.
#include "seeengine/see_engine_window.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/main_window.h"
#include "engine/spec_slots.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "help/help_window.h"
#include "pdf_info.h"
#include "platform/number_forms.h"
#include "platform/qt_text.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_actions.h"
#include "results/results_window_hooks.h"
#include "seeengine/draw_list_widget.h"
#include "seeengine/see_engine_options_window.h"
#include "seeengine/watch_options.h"
#include "seeengine/watch_steps.h"
#include "seeengine/watch_table_file.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::PdfInfo;

namespace {

// Where and with what text a label is painted.
class PaintSpy : public QObject {
 public:
  explicit PaintSpy(QLabel* label) : label_(label) { label->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted << label_->text();
    if (event->type() == QEvent::Paint) width = label_->width();
    return false;
  }
  QStringList painted;
  int width = 0;

 private:
  QLabel* label_;
};

}  // namespace
using vm::testing::ProgramFolderFixture;

class SeeEngineWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;
  QPointer<vm::SeeEngineWindow> window;

  // "Calc HP" on the shipped engine at two RPMs, then "See-Engine".
  bool Open() {
    main = vm::testing::StartedMainWindow(fx->program);
    if (!main) return false;
    fx->program.engine.SpecStore[vm::slot::StartRpm] = "4000";
    fx->program.engine.SpecStore[vm::slot::RpmStepCount] = "2";
    fx->program.engine.SpecStore[vm::slot::RpmStep] = "1500";
    vm::CalcHp(*main);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    if (!results || fx->program.results.RpmPointCount != 2) return false;
    results->Action("mnuSeeEngine")->trigger();
    window = results->findChild<vm::SeeEngineWindow*>();
    return window && window->isVisible();
  }
  QString Rpm() const { return window->findChild<QLabel*>(QStringLiteral("Label4_0"))->text(); }
  QPushButton* Button(const char* name) const {
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
  }
  QAction* Menu(const char* name) const {
    return window->findChild<QAction*>(QString::fromLatin1(name));
  }
  void ClickGraph(int x) {
    vm::DrawListWidget* graph = window->StripGraph();
    QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(x, graph->height() / 2));
  }
  // Types `text` into box `index` and leaves it for box `next`.
  void Type(int index, const QString& text, int next) {
    window->SpecData(index)->setFocus();
    // On a desktop the focus comes only with the window's activation.
    QTRY_VERIFY(window->SpecData(index)->hasFocus());
    window->SpecData(index)->setText(text);
    window->SpecData(next)->setFocus();
  }
  std::string LastMessage() const {
    return fx->prompter.shown.empty() ? std::string() : fx->prompter.shown.back().text;
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    vm::EraseResults(fx->program.results);
    vm::ResultsWindowHooks() = vm::ResultsHooks();
  }
  void cleanup() {
    vm::SeeEngineOptionsWindow::SetTableOpener({});
    if (window) window->close();
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void opensAtStep1AndStepsByButtonsAndGraph() {
    QVERIFY(Open());
    QVERIFY2(fx->prompter.shown.empty(), LastMessage().c_str());
    QCOMPARE(window->objectName(), QStringLiteral("frmPiston"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Watch Chamber and Valves"));
    QCOMPARE(window->Steps().CurrentStep, 1);
    // No RPM chosen yet: the last one calculated is shown.
    QCOMPARE(Rpm(), QStringLiteral(" 5500"));
    QVERIFY(fx->Exists("WatchDat.TMP"));
    QVERIFY(Menu("mnuHelp")->isEnabled());
    QVERIFY(Menu("mnuHelp")->isVisible());

    QTest::mouseClick(Button("Command1_0"), Qt::LeftButton);
    QCOMPARE(window->Steps().CurrentStep, 2);
    QTest::mouseClick(Button("Command1_1"), Qt::LeftButton);
    QTest::mouseClick(Button("Command1_1"), Qt::LeftButton);
    QCOMPARE(window->Steps().CurrentStep, 0);
    QTest::mouseClick(Button("Command1_1"), Qt::LeftButton);
    QCOMPARE(window->Steps().CurrentStep, 179);
    QTest::mouseClick(Button("Command1_0"), Qt::LeftButton);
    QCOMPARE(window->Steps().CurrentStep, 0);

    ClickGraph(window->StripGraph()->width() - 2);
    QCOMPARE(window->Steps().CurrentStep, 179);
    ClickGraph(0);
    QCOMPARE(window->Steps().CurrentStep, 1);
    // The middle of the graph is crank angle 450: the step there shows it
    // in its box, to the 4 degrees between steps.
    ClickGraph(window->StripGraph()->width() / 2);
    const double angle = vm::LeadingNumber(vm::FromQ(window->SpecData(0)->text()));
    QVERIFY2(std::abs(angle - 450) <= 3, qPrintable(window->SpecData(0)->text()));

    QTest::mouseClick(window->findChild<QLabel*>(QStringLiteral("Label4_0")), Qt::LeftButton);
    QCOMPARE(LastMessage(), std::string("Click on Options to change Engine RPM."));
  }

  void continuousPlayRunsOnItsTimerAndClosingEndsIt() {
    QVERIFY(Open());
    fx->program.config.ViewingSpeed = 0;
    Menu("mnuFaster")->trigger();
    QCOMPARE(LastMessage(), std::string("Viewing Speed already as fast as it can go."));
    QTest::mouseClick(Button("Command1_2"), Qt::LeftButton);
    QVERIFY(window->Playing());
    QCOMPARE(window->PlayInterval(), 16);
    QTRY_VERIFY(window->Steps().CurrentStep >= 6);
    // "Continuous" again does not start a second play: one step more, then on.
    QTest::mouseClick(Button("Command1_2"), Qt::LeftButton);
    QVERIFY(window->Playing());
    Menu("mnuSlower")->trigger();
    QCOMPARE(window->PlayInterval(), 33);
    // Forward stops the play where it was, one step on.
    QTest::mouseClick(Button("Command1_0"), Qt::LeftButton);
    const int stopped = window->Steps().CurrentStep;
    QVERIFY(!window->Playing());
    QTest::qWait(100);
    QCOMPARE(window->Steps().CurrentStep, stopped);

    QTest::mouseClick(Button("Command1_2"), Qt::LeftButton);
    QVERIFY(window->Playing());
    QTest::qWait(50);
    window->close();
    QTRY_VERIFY(window.isNull());
    QTest::qWait(100);
  }

  void boxesAreCheckedWhenLeftAndStoredIntoTheHead() {
    QVERIFY(Open());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vm::testing::kStateWaitMs));
    const QString intake = window->SpecData(5)->text();
    QCOMPARE(intake, QStringLiteral("23."));
    Type(5, QStringLiteral("40"), 3);
    // Told once the focus has settled.
    QTRY_COMPARE(LastMessage(),
                 std::string("Intake Valve Angle = 40.  Value must be between  0 and  35"));
    QCOMPARE(window->SpecData(5)->text(), intake);
    QTRY_COMPARE(QApplication::focusWidget(), window->SpecData(5));

    // A crank angle beyond the cycle shows its last step.
    Type(0, QStringLiteral("899"), 1);
    QCOMPARE(window->Steps().CurrentStep, 179);
    // Enter moves on to the next box.
    window->SpecData(1)->setFocus();
    QTest::keyClick(window->SpecData(1), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window->SpecData(2));

    // An accepted change reloads the cycle and is kept in the head on closing.
    fx->program.engine.ChangedFlags.fill(0);
    Type(6, QStringLiteral("0.050"), 5);
    QCOMPARE(window->SpecData(6)->text(), QStringLiteral(".05"));
    window->close();
    QTRY_VERIFY(window.isNull());
    QCOMPARE(fx->program.engine.SpecStore[vm::slot::IntakeValveDeckDistance], std::string(".05"));
    QCOMPARE(fx->program.engine.ChangedFlags[vm::kHead], 1);
    QCOMPARE(fx->program.engine.ChangedFlags[vm::kTotalEngine], 1);
  }

  // Escape goes back as "Back (close)" does: the box typed in is checked
  // on the way out, a number kept, anything else refused by name.
  void escapeGoesBackCheckingTheBoxTypedIn_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("warning");
    QTest::newRow("a number") << "0.040" << ".04" << "";
    QTest::newRow("no number") << "4..0" << "" << "'4..0' is not a number";
    // A comma no reading of which the box's limits take: told by them.
    QTest::newRow("a comma beyond the limits")
        << "1,000,000" << "" << "'1,000,000' is not a number: type a number between ";
  }
  void escapeGoesBackCheckingTheBoxTypedIn() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, warning);
    QVERIFY(Open());
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window, vm::testing::kStateWaitMs));
    const std::string before = fx->program.engine.SpecStore[vm::slot::IntakeValveDeckDistance];
    QLineEdit* box = window->SpecData(6);
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->selectAll();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
    if (warning.isEmpty()) {
      QCOMPARE(fx->program.engine.SpecStore[vm::slot::IntakeValveDeckDistance],
               stored.toStdString());
      QVERIFY2(fx->prompter.shown.empty(), LastMessage().c_str());
    } else {
      QCOMPARE(fx->program.engine.SpecStore[vm::slot::IntakeValveDeckDistance], before);
      QTRY_VERIFY(LastMessage().find(warning.toStdString()) != std::string::npos);
    }
  }

  void optionsChooseTheRpmAndShowTheTable() {
    QVERIFY(Open());
    QString opened;
    vm::SeeEngineOptionsWindow::SetTableOpener([&](const QString& path) {
      opened = path;
      return true;
    });
    Menu("mnuOptions")->trigger();
    QPointer<vm::SeeEngineOptionsWindow> options = window->OptionsWindow();
    QVERIFY(options);
    QCOMPARE(fx->program.shell.ChildWindowFlag, 1);
    // Losing the activation to its own options keeps the window.
    window->Deactivated();
    QVERIFY(window && window->isVisible());

    QComboBox* rpms = options->cmbSpecData(0);
    QCOMPARE(rpms->count(), 2);
    QCOMPARE(rpms->currentIndex(), 1);
    options->ApplyWatchOptions(2);
    QCOMPARE(opened, QString::fromStdString(vm::WatchTablePath(fx->program.folder).string()));
    QCOMPARE(LastMessage(), vm::TabularDataNotice());
    QVERIFY(options);
    vm::SeeEngineOptionsWindow::SetTableOpener([](const QString&) { return false; });
    options->ApplyWatchOptions(2);
    QCOMPARE(LastMessage(), vm::NoTableViewerMessage());

    // Escape is Cancel: nothing applied.
    rpms->setCurrentIndex(0);
    QTest::keyClick(options, Qt::Key_Escape);
    QTRY_VERIFY(options.isNull());
    QCOMPARE(fx->program.shell.CycleRpm, 0);
    QCOMPARE(Rpm(), QStringLiteral(" 5500"));

    // Another window taking the activation closes the options unapplied.
    Menu("mnuOptions")->trigger();
    options = window->OptionsWindow();
    options->cmbSpecData(0)->setCurrentIndex(0);
    options->Deactivated();
    QTRY_VERIFY(options.isNull());
    QCOMPARE(fx->program.shell.CycleRpm, 0);
    QVERIFY(window);

    Menu("mnuOptions")->trigger();
    options = window->OptionsWindow();
    options->cmbSpecData(0)->setCurrentIndex(0);
    options->cmbSpecData(2)->setCurrentIndex(0);
    options->ApplyWatchOptions(0);
    QTRY_VERIFY(options.isNull());
    QCOMPARE(fx->program.shell.CycleRpm, 4000);
    QCOMPARE(Rpm(), QStringLiteral(" 4000"));
    QCOMPARE(window->Steps().CurrentStep, 1);
    QCOMPARE(fx->program.shell.ChildWindowFlag, 0);
    // The first typical head is in the boxes and marked in the head.
    const auto heads = vm::ReadHeadAngleFile(vm::HeadAngleFilePath(fx->program.folder));
    vm::TypicalHead head;
    QVERIFY(vm::SplitHeadLine(heads.at(0), head));
    QCOMPARE(window->SpecData(5)->text(), vm::ToQ(head.intakeAngle));
    QCOMPARE(fx->program.engine.ChangedFlags[vm::kHead], 1);

    // Another window taking the activation closes the See-Engine.
    window->Deactivated();
    QTRY_VERIFY(window.isNull());
  }

  void helpWaitsUntilClosedAndTheWindowStartsAfresh() {
    QVERIFY(Open());
    // A box typed into and accepted is kept in the head through the help.
    Type(5, QStringLiteral("20"), 6);
    QTest::mouseClick(Button("Command1_2"), Qt::LeftButton);
    QVERIFY(window->Playing());
    fx->program.shell.HelpPage = 2;
    struct Seen {
      QString name, file;
      bool modal = false, playing = true, stayed = false;
      int childFlag = 0;
    } seen;
    vm::testing::OnNextModal([&](QWidget* modal) {
      auto* help = qobject_cast<vm::HelpWindow*>(modal);
      seen.name = modal->objectName();
      seen.modal = modal->isModal();
      seen.file = help ? QString::fromStdString(help->View().fileName) : QString();
      seen.playing = window->Playing();
      seen.childFlag = fx->program.shell.ChildWindowFlag;
      // The help has the activation; the window does not go.
      const bool active = QTest::qWaitForWindowActive(modal, vm::testing::kStateWaitMs);
      QTest::qWait(50);
      seen.stayed = active && window && window->isVisible();
      modal->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    });
    Menu("mnuHelp")->trigger();
    QCOMPARE(seen.name, QStringLiteral("HelpForm"));
    QVERIFY(seen.modal);
    QCOMPARE(seen.file, QStringLiteral("HELPSE0.TXT"));
    QCOMPARE(fx->program.shell.HelpTopic, 564);
    QVERIFY(!seen.playing);
    QCOMPARE(seen.childFlag, 1);
    QVERIFY(seen.stayed);
    QVERIFY(!vm::LoadedHelpWindow());

    // Back from it: the display restarts at step 1 with the boxes kept, and
    // another window taking the activation closes the window again.
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->Steps().CurrentStep, 1);
    QVERIFY(!window->Playing());
    QCOMPARE(fx->program.shell.ChildWindowFlag, 0);
    QCOMPARE(window->SpecData(5)->text(), QStringLiteral("20"));
    window->Deactivated();
    QTRY_VERIFY(window.isNull());
  }

  void printsItselfOnOnePageWithTheComment() {
    QVERIFY(Open());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("see.pdf"));
    window->SetPrinterSetup([&](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    fx->prompter.inputs.push_back(std::string("350 street, flat tappet"));
    // The comment is in the picture, as wide as the button row it stands in.
    PaintSpy spy(window->findChild<QLabel*>(QStringLiteral("Label2_16")));
    Menu("mnuPrint")->trigger();
    QCOMPARE(spy.painted, QStringList{QStringLiteral("350 street, flat tappet")});
    QVERIFY(spy.width > Button("Command1_0")->width() * 3);
    QCOMPARE(fx->prompter.shown.back().title, std::string("Printed Comment"));
    QVERIFY(PdfInfo(pdf).contains(QStringLiteral("Pages: 1 ")));
    QVERIFY(!Button("Command1_0")->isHidden());
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("Label2_16"))->isHidden());

    // Cancel at the printer dialog prints nothing and asks nothing more.
    QFile::remove(pdf);
    const size_t asked = fx->prompter.shown.size();
    window->SetPrinterSetup([](QPrinter&, QWidget*) { return false; });
    Menu("mnuPrint")->trigger();
    QCOMPARE(fx->prompter.shown.size(), asked);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!Button("Command1_2")->isHidden());
  }

  void afterBackToTheSpecsTheWindowIsRefused() {
    QVERIFY(Open());
    window->close();
    QTRY_VERIFY(window.isNull());
    QPointer<vm::ResultsWindow> results = vm::LoadedResultsWindow();
    QTest::keyClick(results->grdOUT(), Qt::Key_Escape);
    QTRY_VERIFY(results.isNull());
    vm::PastTests(*main);
    results = vm::LoadedResultsWindow();
    QVERIFY(results);
    results->Action("mnuSeeEngine")->trigger();
    QCOMPARE(LastMessage(), vm::SeeEngineRefusal());
    QVERIFY(!results->findChild<vm::SeeEngineWindow*>());
  }
};

QTEST_MAIN(SeeEngineWindowTest)
#include "see_engine_window_test.moc"
