// Picking tests and RPMs to graph through the real commands: the results
// window's "Graph" on a cycle graph, the common list picker, the saved test
// browser and its RPM chooser.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/main_window.h"
#include "graphs/common_list_delete_window.h"
#include "graphs/common_list_picker_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "graphs/rpm_chooser_window.h"
#include "graphs/rpm_picker_window.h"
#include "graphs/test_browser_window.h"
#include "gui_test_support.h"
#include "platform/text_file.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_window.h"
#include "results/test_results_file.h"
#include "settings/preferences.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Selects the rows of `list` whose texts are `texts`, and only those.
void Choose(QListWidget* list, const QStringList& texts) {
  for (int i = 0; i < list->count(); ++i)
    list->item(i)->setSelected(texts.contains(list->item(i)->text()));
}

bool LegendSays(const vm::GraphWindow* window, const std::string& text) {
  for (const auto& item : window->LegendLayout().items) {
    if (item.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// Asks for the activation as a click does and waits until the window
// manager has given the window the focus: Qt alone takes the window for
// active on its own request's echo, and a focus event for the window before
// could still arrive and take the activation back.
bool Activate(QWidget* window) {
  window->activateWindow();
  return vm::testing::WaitActive(window);
}

// Runs what a window defers until the activation has settled.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// `window` stays open while a message box of its own has the activation.
void StaysForItsMessageBox(QWidget* window) {
  QPointer<QWidget> guard(window);
  QVERIFY(Activate(window));
  {
    // On the heap: a window that wrongly closes takes its box with it.
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::Information, QStringLiteral("Velmora Pro"),
                        QStringLiteral("Choose an RPM first."), QMessageBox::Ok, window);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    QVERIFY(Activate(box));
    Settle();
    QVERIFY(guard && guard->isVisible());
    delete box.data();
  }
  QVERIFY(guard && Activate(guard));
}

}  // namespace

class TestPickingTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;

  vm::ResultsWindow* Calculated() {
    main = vm::testing::StartedMainWindow(fx->program);
    if (!main) return nullptr;
    vm::CalcHp(*main);
    return vm::LoadedResultsWindow();
  }
  // The results shown saved in the library as ENG\<name>.
  bool SaveAs(const char* name) {
    const vm::ResultsContext ctx = vm::ProgramResultsContext(fx->program);
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ENG");
    return vm::SaveTestResults(ctx, {vm::TestPlace::Library, "ENG", name}, "picked");
  }
 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    fx->program.graphs = vm::GraphState{};
  }
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const QString id = w->objectName();
      if (id == "frmPicRPM" || id == "frmComList" || id == "frmFileList" || id == "frmAskRPM" ||
          id == "frmDelFile")
        w->close();
    }
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    vm::CloseSaveTestWindow();
    vm::SaveTestWindow::SaveAndGraphHook() = nullptr;
    vm::CloseResultsWindow();
    QTest::qWait(1);
    main.reset();
    fx.reset();
  }

  void graphOfCycleDataAsksTheRpmFirst() {
    vm::ResultsWindow* results = Calculated();
    QVERIFY(results);
    const vm::ResultsContext ctx = vm::ProgramResultsContext(fx->program);
    QCOMPARE(int(ctx.results.RpmPointCount), 9);
    fx->program.graphs.CycleGraphFlag = 1;
    ctx.config.History.HistoryCycleRpms[0] = "4500";
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    auto* picker = vm::testing::ShownWindow<vm::RpmPickerWindow>("frmPicRPM");
    QVERIFY(picker);
    QVERIFY(!vm::LoadedGraphWindow());
    QCOMPARE(picker->CurrentList()->selectedItems().size(), 1);
    QCOMPARE(picker->CurrentList()->selectedItems()[0]->text(), QStringLiteral("4500"));
    picker->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    QCOMPARE(fx->program.graphs.CycleRpm, 4500.0);
    QCOMPARE(ctx.config.History.HistoryCycleRpms[0], std::string("4500"));
    // The current results' legend row ends in the RPM of its cycle data.
    QVERIFY(LegendSays(graph, "  4500 "));
  }

  void commonListPickerOverlaysTheChosenTests() {
    vm::ResultsWindow* results = Calculated();
    QVERIFY(results);
    QVERIFY(SaveAs("A"));
    QVERIFY(SaveAs("B"));
    // The overlays come from the common list, not the history log.
    vm::ProgramResultsContext(fx->program).prefs.Prefs[vm::kPrefCommonListMode] = 1;
    fx->prompter.shown.clear();
    QVERIFY(vm::SaveFileAtomic(fx->Path() / "PLOTDATA" / "CMMNLIST.",
                               "ENG\\A @ 4500 1/2/2026\r\n0\r\nENG\\B @ 4500 1/2/2026\r\n0\r\n"));
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    const std::size_t alone = graph->Data().sets.size();
    graph->Action("mnuPickfromCList")->trigger();
    auto* picker = vm::testing::ShownWindow<vm::CommonListPickerWindow>("frmComList");
    QVERIFY(picker);
    QCOMPARE(picker->List()->count(), 2);
    Choose(picker->List(), {"ENG\\A @ 4500 1/2/2026", "ENG\\B @ 4500 1/2/2026"});
    picker->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    QCOMPARE(fx->program.graphs.ComparisonFlag, 1);
    QCOMPARE(graph->Data().sets.size(), 3 * alone);
  }

  // The common list editor: a test previewed, added at an RPM, the last
  // chosen test kept chosen, an entry deleted through the delete window.
  void commonListEditorAddsAndRemovesTests() {
    vm::ResultsWindow* results = Calculated();
    QVERIFY(results);
    QVERIFY(SaveAs("A"));
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ZED");
    vm::ProgramResultsContext(fx->program).config.LastTestDirectory = "gone";
    results->Action("mnuEditCommonList")->trigger();
    auto* browser = vm::testing::ShownWindow<vm::TestBrowserWindow>("frmFileList");
    QVERIFY(browser);
    QCOMPARE(browser->windowTitle(), QStringLiteral("Edit List of Commonly Used Tests"));
    QCOMPARE(browser->Folders()->currentItem()->text(), QStringLiteral("ENG"));
    QVERIFY(!browser->Button(4)->isEnabled());
    QCOMPARE(browser->Tests()->count(), 1);
    browser->Tests()->setCurrentRow(0);
    emit browser->Tests()->itemClicked(browser->Tests()->item(0));
    QCOMPARE(browser->Heading()->text(), QStringLiteral("ENG\\A.DAT"));
    QVERIFY(browser->Preview()->text().contains(QStringLiteral("9 RPMs")));
    browser->Button(6)->click();
    auto* chooser = vm::testing::ShownWindow<vm::RpmChooserWindow>("frmAskRPM");
    QVERIFY(chooser);
    QCOMPARE(chooser->List()->count(), 9);
    const QString rpm = chooser->List()->item(2)->text();
    Choose(chooser->List(), {rpm});
    chooser->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    const std::string list = vm::ReadFileBytes(fx->Path() / "PLOTDATA" / "CMMNLIST.").value_or("");
    QVERIFY(list.rfind("ENG\\A @ " + rpm.toStdString() + " ", 0) == 0);
    QVERIFY(list.size() > 5 && list.substr(list.size() - 5) == "\r\n1\r\n");
    QCOMPARE(browser->CommonList()->count(), 1);
    QVERIFY(browser->CommonList()->item(0)->isSelected());

    // The only chosen test stays chosen.
    fx->prompter.shown.clear();
    browser->CommonList()->item(0)->setSelected(false);
    QVERIFY(browser->CommonList()->item(0)->isSelected());
    QCOMPARE(int(fx->prompter.shown.size()), 1);
    QCOMPARE(fx->prompter.shown[0].text, std::string(vm::kCantDeselectLast));

    browser->Button(2)->click();
    auto* remover = vm::testing::ShownWindow<vm::CommonListDeleteWindow>("frmDelFile");
    QVERIFY(remover);
    Choose(remover->List(), {remover->List()->item(0)->text()});
    remover->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    QCOMPARE(vm::ReadFileBytes(fx->Path() / "PLOTDATA" / "CMMNLIST.").value_or(""), std::string());
    QCOMPARE(browser->CommonList()->count(), 0);
  }

  void browserRetrievesAndDeletesSavedTests() {
    vm::ResultsWindow* results = Calculated();
    QVERIFY(results);
    QVERIFY(SaveAs("A"));
    QVERIFY(SaveAs("B"));
    const vm::ResultsContext ctx = vm::ProgramResultsContext(fx->program);
    ctx.view.HistoryRetrievedFlag = 1;
    results->Action("mnuRetrieveFile")->trigger();
    auto* browser = vm::testing::ShownWindow<vm::TestBrowserWindow>("frmFileList");
    QVERIFY(browser);
    QCOMPARE(browser->Button(4)->text(), QStringLiteral("Retrieve"));
    QVERIFY(!browser->CommonList()->isVisibleTo(browser));
    browser->Tests()->setCurrentRow(1);
    emit browser->Tests()->itemDoubleClicked(browser->Tests()->item(1));
    QVERIFY(!vm::testing::ShownWindow<vm::TestBrowserWindow>("frmFileList"));
    QCOMPARE(ctx.shell.TestTitle, std::string("Saved Data [ENG\\B]"));
    QCOMPARE(ctx.view.HistoryRetrievedFlag, 0);

    results->Action("mnuRetrieveFile")->trigger();
    browser = vm::testing::ShownWindow<vm::TestBrowserWindow>("frmFileList");
    QVERIFY(browser);
    browser->Tests()->setCurrentRow(0);
    emit browser->Tests()->itemClicked(browser->Tests()->item(0));
    fx->prompter.answers = {vm::Answer::Yes};
    fx->prompter.shown.clear();
    browser->Button(5)->click();
    QCOMPARE(fx->prompter.shown[0].title, std::string("Delete Test ?"));
    QCOMPARE(fx->prompter.shown[0].defaultButton, 2);
    for (const char* ext : {"DAT", "PLT", "SPC"})
      QVERIFY(
          !std::filesystem::exists(fx->Path() / "SAVEDDTA" / "ENG" / (std::string("A.") + ext)));
    QCOMPARE(browser->Tests()->count(), 1);
    QVERIFY(browser->Heading()->text().isEmpty());
  }

  // The picker's own message box leaves it open; the results window taking
  // the activation cancels it, and no graph opens.
  void rpmPickerClosesWhenAnotherWindowTakesOver() {
    vm::ResultsWindow* results = Calculated();
    QVERIFY(results);
    fx->program.graphs.CycleGraphFlag = 1;
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    QPointer<vm::RpmPickerWindow> picker =
        vm::testing::ShownWindow<vm::RpmPickerWindow>("frmPicRPM");
    QVERIFY(picker);
    StaysForItsMessageBox(picker);
    if (QTest::currentTestFailed()) return;
    QVERIFY(vm::testing::ActivateMainUntil(*results, [&picker] { return !picker; }));
    QVERIFY(!vm::LoadedGraphWindow());
  }

  // The browser stays open for its own message box and for the RPM chooser
  // it opens; the chooser closes unwritten when the browser is clicked, and
  // the browser closes once the results window takes the activation.
  void browserAndChooserCloseWhenAnotherWindowTakesOver() {
    vm::ResultsWindow* results = Calculated();
    QVERIFY(results);
    QVERIFY(SaveAs("A"));
    results->Action("mnuEditCommonList")->trigger();
    QPointer<vm::TestBrowserWindow> browser =
        vm::testing::ShownWindow<vm::TestBrowserWindow>("frmFileList");
    QVERIFY(browser);
    const auto listFile = fx->Path() / "PLOTDATA" / "CMMNLIST.";
    const auto listBefore = vm::ReadFileBytes(listFile);
    StaysForItsMessageBox(browser);
    if (QTest::currentTestFailed()) return;
    browser->Tests()->setCurrentRow(0);
    emit browser->Tests()->itemClicked(browser->Tests()->item(0));
    browser->Button(6)->click();
    QPointer<vm::RpmChooserWindow> chooser =
        vm::testing::ShownWindow<vm::RpmChooserWindow>("frmAskRPM");
    QVERIFY(chooser);
    QVERIFY(Activate(chooser));
    Settle();
    QVERIFY(browser && browser->isVisible());
    StaysForItsMessageBox(chooser);
    if (QTest::currentTestFailed()) return;

    // The window manager may hand the activation back to the chooser once
    // after the browser had it; the user then clicks the browser again.
    QVERIFY(vm::testing::ActivateMainUntil(*browser, [&chooser] { return !chooser; }));
    QCOMPARE(fx->program.shell.ChildWindowFlag, 0);
    QVERIFY(vm::ReadFileBytes(listFile) == listBefore);
    QVERIFY(browser && browser->isVisible());
    // Here too the window manager may hand the activation back to the
    // browser once; the user clicks the results window again.
    QVERIFY(vm::testing::ActivateMainUntil(*results, [&browser] { return !browser; }));
  }

  // The picker and the browser are one window each, as every other window
  // of the program: their command run again while they are up brings the
  // one open to the front as the user left it; the command of the other job
  // of the same window puts it in that job's place.
  void theListWindowsStayOneWindowOfTheirKind_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("otherJob");
    QTest::newRow("pick from common list")
        << "results" << "mnuFilePickfromList" << "frmComList" << "graph mnuPickfromCList";
    QTest::newRow("pick to graph") << "graph" << "mnuPickfromCList" << "frmComList"
                                   << "results mnuFilePickfromList";
    QTest::newRow("edit common list from results")
        << "results" << "mnuEditCommonList" << "frmFileList" << "results mnuRetrieveFile";
    QTest::newRow("edit common list from graph")
        << "graph" << "mnuEditCList" << "frmFileList" << "results mnuRetrieveChain";
    QTest::newRow("pick saved test") << "results" << "mnuRetrieveFile" << "frmFileList"
                                     << "graph mnuEditCList";
    QTest::newRow("pick saved chain test")
        << "results" << "mnuRetrieveChain" << "frmFileList" << "results mnuEditCommonList";
  }
  void theListWindowsStayOneWindowOfTheirKind() {
    QFETCH(QString, opener);
    QFETCH(QString, command);
    QFETCH(QString, window);
    QFETCH(QString, otherJob);
    vm::ResultsWindow* results = Calculated();
    QVERIFY(results);
    QVERIFY(SaveAs("A"));
    QVERIFY(SaveAs("B"));
    QVERIFY(vm::SaveFileAtomic(fx->Path() / "PLOTDATA" / "CMMNLIST.",
                               "ENG\\A @ 4500 1/2/2026\r\n0\r\nENG\\B @ 4500 1/2/2026\r\n0\r\n"));
    results->findChild<QPushButton*>(QStringLiteral("cmdGraph"))->click();
    QPointer<vm::GraphWindow> graph = vm::LoadedGraphWindow();
    QVERIFY(graph);
    const auto run = [&](const QString& where, const QString& name) {
      if (where == QLatin1String("graph")) return graph->Action(name.toLatin1().constData());
      return results->Action(name.toLatin1().constData());
    };
    const auto shown = [&window] {
      QList<QWidget*> found;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == window && w->isVisible()) found << w;
      return found;
    };
    QAction* first = run(opener, command);
    QVERIFY(first);
    first->trigger();
    QCOMPARE(shown().size(), 1);
    QPointer<QWidget> open = shown().constFirst();
    QVERIFY(Activate(open));
    // What the user did in it: the row of a list chosen.
    auto* list = open->findChild<QListWidget*>(
        window == QLatin1String("frmComList") ? QString() : QStringLiteral("List3"));
    if (auto* picker = qobject_cast<vm::CommonListPickerWindow*>(open.data())) list = picker->List();
    QVERIFY(list && list->count() > 0);
    list->setCurrentRow(list->count() - 1);
    const int chosen = list->currentRow();

    // The user runs the command again from the menu of the window that
    // opened it (the menu taking the keyboard for a moment closes nothing).
    first->trigger();
    QCOMPARE(shown().size(), 1);
    QCOMPARE(shown().constFirst(), open.data());
    QVERIFY(Activate(open));
    QCOMPARE(list->currentRow(), chosen);

    // The other job of the same window takes its place.
    const QStringList other = otherJob.split(QLatin1Char(' '));
    QAction* second = run(other[0], other[1]);
    QVERIFY(second);
    second->trigger();
    QTRY_VERIFY(!open || !open->isVisible());
    QCOMPARE(shown().size(), 1);
  }

  // An empty library, or an empty folder, is said to be so where a test's
  // preview would stand, with the way to save one.
  void theBrowserSaysWhyItHasNoTestToShow() {
    vm::ResultsWindow* results = Calculated();
    QVERIFY(results);
    std::filesystem::remove_all(fx->Path() / "SAVEDDTA");
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA");
    for (const char* expected : {"There are no saved tests yet.",
                                 "There is no saved test in this directory yet."}) {
      results->Action("mnuRetrieveFile")->trigger();
      QPointer<vm::TestBrowserWindow> browser =
          vm::testing::ShownWindow<vm::TestBrowserWindow>("frmFileList");
      QVERIFY(browser);
      QVERIFY2(browser->Preview()->text().startsWith(QLatin1String(expected)),
               qPrintable(browser->Preview()->text()));
      QVERIFY(browser->Preview()->text().contains(QStringLiteral("Save Current Test Results")));
      browser->close();
      QTRY_VERIFY(!browser);
      std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ENG");
    }
  }

  // The RPM list shows whole rows: its last RPM is never cut in half, at
  // the default font or at a wide one.
  void theRpmListShowsWholeRows() {
    const QFont normal = QApplication::font();
    for (const QFont& font : {normal, QFont(QStringLiteral("DejaVu Sans"), 11)}) {
      QApplication::setFont(font);
      vm::RpmChoices choices;
      choices.test = {vm::TestPlace::Library, "ENG", "A"};
      choices.date = "12/13/2026";
      for (int rpm = 2500; rpm <= 6500; rpm += 500) choices.rpms.push_back(rpm);
      QPointer<vm::RpmChooserWindow> chooser =
          vm::OpenRpmChooserWindow(choices, true, fx->program.folder, nullptr, [](int) {});
      QVERIFY(QTest::qWaitForWindowExposed(chooser, vm::testing::kStateWaitMs));
      const QListWidget* list = chooser->List();
      const int row = list->sizeHintForRow(0);
      QCOMPARE(list->viewport()->height() % row, 0);
      delete chooser.data();
    }
    QApplication::setFont(normal);
  }

  // "Save && Graph" asks the RPM of the test just saved and adds it chosen.
  void saveAndGraphAddsTheSavedTestChosen() {
    QVERIFY(Calculated());
    vm::InstallSpecEditors(fx->program);
    std::filesystem::create_directories(fx->Path() / "SAVEDDTA" / "ENG");
    vm::LoadedResultsWindow()->Action("mnuFileSave")->trigger();
    vm::SaveTestWindow* save = vm::SaveTestDataWindow();
    QVERIFY(save);
    QVERIFY(save->Command1(vm::kSaveAndGraphButton)->isEnabled());
    const auto folders = save->List1()->findItems(QStringLiteral("ENG"), Qt::MatchExactly);
    QVERIFY(!folders.isEmpty());
    QTest::mouseClick(save->List1()->viewport(), Qt::LeftButton, {},
                      save->List1()->visualItemRect(folders.first()).center());
    QTest::keyClicks(save->NameBox(), QStringLiteral("t7"));
    QTest::mouseClick(save->Command1(vm::kSaveAndGraphButton), Qt::LeftButton);
    auto* chooser = vm::testing::ShownWindow<vm::RpmChooserWindow>("frmAskRPM");
    QVERIFY(chooser);
    QCOMPARE(chooser->List()->count(), 9);
    chooser->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    const std::string list = vm::ReadFileBytes(fx->Path() / "PLOTDATA" / "CMMNLIST.").value_or("");
    // Named as its files are.
    QVERIFY2(list.rfind("ENG\\T7 @ 2500 ", 0) == 0, list.c_str());
    QVERIFY(list.substr(list.size() - 5) == "\r\n1\r\n");
  }
};

QTEST_MAIN(TestPickingTest)
#include "saving/save_file.h"
#include "test_picking_test.moc"
