// The Save Test Data window and its name window, reached from the results
// window after "Calc HP" on the shipped engine.
#include "results/save_test_window.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "accessible_presses.h"
#include "app/editor_openers.h"
#include "app/main_window.h"
#include "filelib/file_dialogs.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "help/help_window.h"
#include "platform/qt_prompter.h"
#include "platform/text_file.h"
#include "results/calc_commands.h"
#include "results/new_name_window.h"
#include "results/results_display.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "saving/save_file.h"
#include "settings/preferences.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "support/every_choice_taken.h"
#include "support/listing_prompter.h"

using vm::testing::ProgramFolderFixture;
namespace fs = std::filesystem;

class SaveTestWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx;
  std::unique_ptr<vm::MainWindow> main;

  // "Calc HP" done, its results on the results window; the library has the
  // folders AAA and DYNO1.
  bool Calculated() {
    main = vm::testing::StartedMainWindow(fx->program);
    if (!main) return false;
    vm::CalcHp(*main);
    for (const char* folder : {"SAVEDDTA/AAA", "SAVEDDTA/DYNO1"})
      fs::create_directories(fx->Path() / folder);
    return vm::LoadedResultsWindow() != nullptr;
  }
  // The File menu's command `name` of the results window.
  vm::SaveTestWindow* Open(const char* name) {
    vm::LoadedResultsWindow()->Action(name)->trigger();
    vm::SaveTestWindow* window = vm::SaveTestDataWindow();
    if (window && !QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs)) return nullptr;
    return window;
  }
  static void ClickRow(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
  }
  static QString CurrentFolder(vm::SaveTestWindow* window) {
    return window->List1()->currentItem() ? window->List1()->currentItem()->text() : QString();
  }
  bool Saved(const char* name) const {
    for (const char* ext : {".DAT", ".SPC", ".PLT"})
      if (!fx->Exists((std::string("SAVEDDTA/DYNO1/") + name + ext).c_str())) return false;
    return true;
  }

 private slots:
  void init() {
    fx = std::make_unique<ProgramFolderFixture>();
    vm::EraseResults(fx->program.results);
    vm::ResultsWindowHooks() = vm::ResultsHooks();
    vm::InstallFileDialogs(fx->program);
  }
  void cleanup() {
    vm::CloseSaveTestWindow();
    vm::CloseResultsWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    fx.reset();
  }

  void savingWritesTheTestAndTitlesTheResults() {
    QVERIFY(Calculated());
    vm::SaveTestWindow* window = Open("mnuFileSave");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Save Test Results"));
    // Graphing the saved test comes with the graphs.
    QVERIFY(window->Command1(vm::kSaveAndGraphButton)->isVisible());
    QVERIFY(!window->Command1(vm::kSaveAndGraphButton)->isEnabled());
    QVERIFY(window->Command1(vm::kHelpButton)->isEnabled());
    QCOMPARE(window->Command1(vm::kSaveAndGraphButton)->text(), QStringLiteral("Save && Graph"));
    ClickRow(window->List1(), QStringLiteral("DYNO1"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label4"))->text(), QStringLiteral("DYNO1"));
    QTest::keyClicks(window->NameBox(), QStringLiteral("t1"));
    QTest::mouseClick(window->Command1(vm::kSaveOnlyButton), Qt::LeftButton);
    QTRY_VERIFY(!vm::SaveTestDataWindow());
    QVERIFY(Saved("T1"));
    QCOMPARE(fx->program.shell.TestTitle, std::string("Test Results [ DYNO1\\T1 ]"));
    QCOMPARE(fx->program.config.LastTestDirectory, std::string("DYNO1"));

    // Opened again, the folder used last is selected with its tests.
    window = Open("mnuEditFiles");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Move/Delete Saved Tests"));
    QCOMPARE(CurrentFolder(window), QStringLiteral("DYNO1"));
    QCOMPARE(window->File1()->count(), 1);
    QCOMPARE(window->File1()->item(0)->text(), QStringLiteral("T1.DAT"));
    ClickRow(window->File1(), QStringLiteral("T1.DAT"));
    QCOMPARE(window->NameBox()->text(), QStringLiteral("T1.DAT"));
    QCOMPARE(window->findChild<QGroupBox*>(QStringLiteral("Frame3D1"))->title(),
             QStringLiteral("Description of Choosen Test"));
  }

  void escapeCancelsWithoutSaving() {
    QVERIFY(Calculated());
    vm::SaveTestWindow* window = Open("mnuFileSave");
    QVERIFY(window);
    ClickRow(window->List1(), QStringLiteral("DYNO1"));
    QTest::keyClicks(window->NameBox(), QStringLiteral("T9"));
    QTest::keyClick(window->NameBox(), Qt::Key_Escape);
    QTRY_VERIFY(!vm::SaveTestDataWindow());
    QVERIFY(!fx->Exists("SAVEDDTA/DYNO1/T9.DAT"));
    QVERIFY(fx->prompter.shown.empty());
    QCOMPARE(fx->program.shell.TestTitle, std::string("Test Results [Untitled]"));
  }

  void aFailedSaveIsToldAndTheTitleStays() {
    QVERIFY(Calculated());
    // The folder can not take the results file (whoever runs the test):
    // folders stand under every name it could be staged under.
    vm::testing::TakeEveryChoice(fx->Path() / "SAVEDDTA/DYNO1/T1.DAT", vm::kStagingSuffix);
    fs::permissions(fx->Path() / "SAVEDDTA/DYNO1", fs::perms::owner_read | fs::perms::owner_exec);
    vm::SaveTestWindow* window = Open("mnuFileSave");
    QVERIFY(window);
    ClickRow(window->List1(), QStringLiteral("DYNO1"));
    QTest::keyClicks(window->NameBox(), QStringLiteral("T1"));
    QTest::mouseClick(window->Command1(vm::kSaveOnlyButton), Qt::LeftButton);
    fs::permissions(fx->Path() / "SAVEDDTA/DYNO1", fs::perms::owner_all);
    QVERIFY(vm::SaveTestDataWindow());
    QVERIFY(window->isVisible());
    QCOMPARE(fx->prompter.shown.size(), std::size_t(1));
    QVERIFY(fx->prompter.shown[0].text.find("could not be saved") != std::string::npos);
    QCOMPARE(fx->program.shell.TestTitle, std::string("Test Results [Untitled]"));
    QVERIFY(fx->program.config.LastTestDirectory.empty());
    QVERIFY(!fx->Exists("SAVEDDTA/DYNO1/T1.SPC"));
  }

  // A user's files under every staged name one file of the set could
  // take: the save is refused, and while the refusal is on the screen the
  // folder holds what it held before, none of the save's own files among
  // them.
  void aRefusedSaveLeavesTheFolderAsItWasWhileItIsTold_data() {
    QTest::addColumn<QString>("blocked");
    for (const char* file : {"SHARED.DAT", "SHARED.PLT", "SHARED.SPC"})
      QTest::newRow(file) << QString::fromLatin1(file) + QString::fromStdString(
                                                             std::string(vm::kStagingSuffix));
  }
  void aRefusedSaveLeavesTheFolderAsItWasWhileItIsTold() {
    QFETCH(QString, blocked);
    QVERIFY(Calculated());
    const fs::path d = fx->Path() / "SAVEDDTA/D";
    fs::create_directories(d);
    const std::string file = blocked.toStdString();
    for (int n = 1; n <= vm::kMostNameChoices; ++n) {
      std::ofstream user(vm::ChosenName(d / file.substr(0, file.size() - vm::kStagingSuffix.size()),
                                        vm::kStagingSuffix, n),
                         std::ios::binary);
      user << "the user's own";
    }
    const auto before = vm::testing::FolderListing(d);
    vm::testing::ListingPrompter user(d);
    vm::ScopedPrompter reading(user);
    vm::SaveTestWindow* window = Open("mnuFileSave");
    QVERIFY(window);
    ClickRow(window->List1(), QStringLiteral("D"));
    QTest::keyClicks(window->NameBox(), QStringLiteral("SHARED"));
    QTest::mouseClick(window->Command1(vm::kSaveOnlyButton), Qt::LeftButton);
    QCOMPARE(user.scripted.shown.size(), std::size_t(1));
    QVERIFY(user.scripted.shown[0].text.find("is in the way") != std::string::npos);
    QVERIFY(user.listings[0] == before);
    QVERIFY(vm::testing::FolderListing(d) == before);
    QVERIFY(vm::SaveTestDataWindow());
  }

  void resultsFromBeforeTheSpecsWereLeftAreNotSaved() {
    QVERIFY(Calculated());
    QTest::keyClick(vm::LoadedResultsWindow()->grdOUT(), Qt::Key_Escape);
    QTRY_VERIFY(!vm::LoadedResultsWindow());
    vm::PastTests(*main);
    QVERIFY(vm::LoadedResultsWindow());
    QVERIFY(!Open("mnuFileSave"));
    QVERIFY(fx->prompter.shown.back().text.starts_with(
        "Saving of these test results is not possible because"));
    // Managing the saved tests is still open to the user.
    QVERIFY(Open("mnuEditFiles"));
  }

  void losingTheActivationClosesItUnlessItOpenedTheNameWindow() {
    QVERIFY(Calculated());
    vm::SaveTestWindow* window = Open("mnuEditFiles");
    QVERIFY(window);
    QTest::mouseClick(window->Command1(vm::kAddFolderButton), Qt::LeftButton);
    auto* names = window->findChild<vm::NewNameWindow*>();
    QVERIFY(names);
    QCOMPARE(names->windowTitle(), QStringLiteral("Add New Directory"));
    window->Deactivated();
    QVERIFY(vm::SaveTestDataWindow());
    QTest::keyClicks(names->NameBox(), QStringLiteral("abc"));
    names->Accept();
    QTRY_VERIFY(!window->findChild<vm::NewNameWindow*>());
    QVERIFY(fs::is_directory(fx->Path() / "SAVEDDTA/ABC"));
    QCOMPARE(CurrentFolder(window), QStringLiteral("ABC"));
    // Back at its own activation, losing it closes the window.
    QVERIFY(vm::testing::WaitActive(window));
    window->Deactivated();
    QTRY_VERIFY(!vm::SaveTestDataWindow());
  }

  // Saving the results, the user adds a folder on the way: however the name
  // window is left, the save window stays with the name and description
  // typed there; OK leaves the new folder made and selected, so that the
  // save goes into it.
  void theSaveWindowKeepsWhatWasTypedBehindItsAddDirectoryWindow_data() {
    QTest::addColumn<QString>("leave");  // how the name window is left
    QTest::addColumn<bool>("made");      // the folder is made and selected
    QTest::newRow("OK clicked") << QStringLiteral("click OK") << true;
    QTest::newRow("Enter on to OK and Enter") << QStringLiteral("Enter") << true;
    QTest::newRow("Cancel clicked") << QStringLiteral("click Cancel") << false;
    QTest::newRow("Escape") << QStringLiteral("Escape") << false;
  }
  void theSaveWindowKeepsWhatWasTypedBehindItsAddDirectoryWindow() {
    QFETCH(QString, leave);
    QFETCH(bool, made);
    QVERIFY(Calculated());
    QPointer<vm::SaveTestWindow> window = Open("mnuFileSave");
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(vm::testing::WaitActive(window));
    ClickRow(window->List1(), QStringLiteral("DYNO1"));
    QTest::keyClicks(window->NameBox(), QStringLiteral("T7"));
    QTest::keyClicks(window->DescriptionBox(), QStringLiteral("cool night"));
    QTest::mouseClick(window->Command1(vm::kAddFolderButton), Qt::LeftButton);
    QPointer<vm::NewNameWindow> names = window->findChild<vm::NewNameWindow*>();
    QVERIFY(names);
    QCOMPARE(names->windowTitle(), QStringLiteral("Add New Directory"));
    QVERIFY(vm::testing::WaitActive(names));
    QTRY_VERIFY(names->NameBox()->hasFocus());
    QTest::keyClicks(names->NameBox(), QStringLiteral("newf"));
    auto* ok = names->findChild<QPushButton*>(QStringLiteral("Command1_0"));
    auto* cancel = names->findChild<QPushButton*>(QStringLiteral("Command1_2"));
    if (leave == QStringLiteral("click OK")) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else if (leave == QStringLiteral("Enter")) {
      QTest::keyClick(names->NameBox(), Qt::Key_Return);
      QTRY_VERIFY(ok->hasFocus());
      QTest::keyClick(ok, Qt::Key_Return);
    } else if (leave == QStringLiteral("click Cancel")) {
      QTest::mouseClick(cancel, Qt::LeftButton);
    } else {
      QTest::keyClick(names->NameBox(), Qt::Key_Escape);
    }
    QTRY_VERIFY(!names);
    // Back in front with the activation, and it keeps it.
    QVERIFY2(vm::testing::WaitActive(window), vm::testing::ActiveWindowName().constData());
    QTest::qWait(100);
    QVERIFY2(window && window->isVisible(), vm::testing::ActiveWindowName().constData());
    QVERIFY(window->isActiveWindow());
    QCOMPARE(window->windowTitle(), QStringLiteral("Save Test Results"));
    QCOMPARE(window->NameBox()->text(), QStringLiteral("T7"));
    QCOMPARE(window->DescriptionBox()->toPlainText(), QStringLiteral("cool night"));
    QCOMPARE(fs::is_directory(fx->Path() / "SAVEDDTA/NEWF"), made);
    const QString folder = made ? QStringLiteral("NEWF") : QStringLiteral("DYNO1");
    QCOMPARE(CurrentFolder(window), folder);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("Label4"))->text(), folder);
    QVERIFY(fx->prompter.shown.empty());

    // The save goes where the window shows, under the name typed before.
    QTest::mouseClick(window->Command1(vm::kSaveOnlyButton), Qt::LeftButton);
    QTRY_VERIFY(!window);
    const std::string saved = "SAVEDDTA/" + folder.toStdString() + "/T7.DAT";
    QVERIFY2(fx->Exists(saved.c_str()), saved.c_str());
    QCOMPARE(fx->program.config.LastTestDirectory, folder.toStdString());
  }

  void enterInTheNameWindowMovesOnToOkAndPressesIt() {
    QVERIFY(Calculated());
    vm::SaveTestWindow* window = Open("mnuEditFiles");
    QVERIFY(window);
    QTest::mouseClick(window->Command1(vm::kAddFolderButton), Qt::LeftButton);
    QPointer<vm::NewNameWindow> names = window->findChild<vm::NewNameWindow*>();
    QVERIFY(names);
    QVERIFY(QTest::qWaitForWindowExposed(names, vm::testing::kStateWaitMs));
    QApplication::setActiveWindow(names);
    QTRY_VERIFY(names->isActiveWindow());
    names->NameBox()->setFocus();
    QTRY_VERIFY(names->NameBox()->hasFocus());
    QTest::keyClicks(names->NameBox(), QStringLiteral("xyz"));
    QTest::keyClick(names->NameBox(), Qt::Key_Return);
    auto* ok = names->findChild<QPushButton*>(QStringLiteral("Command1_0"));
    QTRY_VERIFY(ok->hasFocus());
    // Shown as the button the next Enter presses: the first Enter is seen.
    QVERIFY(ok->isDefault());
    QVERIFY(!fs::exists(fx->Path() / "SAVEDDTA/XYZ"));
    QTest::keyClick(ok, Qt::Key_Return);
    QTRY_VERIFY(!names);
    QVERIFY(fs::is_directory(fx->Path() / "SAVEDDTA/XYZ"));
  }

  void saveAndGraphShowsTheTestOnTheGraphWithEitherListOfTests() {
    vm::InstallSpecEditors(fx->program);  // "Save && Graph" asks the RPM for the graphs
    for (int listMode : {0, 1}) {
      fx->program.graphs = vm::GraphState{};
      QVERIFY(Calculated());
      fx->program.prefs.Prefs[vm::kPrefCommonListMode] = listMode;
      const QString name = QStringLiteral("T%1").arg(listMode);
      vm::SaveTestWindow* window = Open("mnuFileSave");
      QVERIFY(window);
      ClickRow(window->List1(), QStringLiteral("DYNO1"));
      QTest::keyClicks(window->NameBox(), name);
      QTest::mouseClick(window->Command1(vm::kSaveAndGraphButton), Qt::LeftButton);
      QTRY_VERIFY(!vm::SaveTestDataWindow());
      QWidget* chooser = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmAskRPM") && w->isVisible()) chooser = w;
      QVERIFY(chooser);
      QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1_0")),
                        Qt::LeftButton);
      QPointer<vm::GraphWindow> graph = vm::LoadedGraphWindow();
      QVERIFY(graph);
      QTRY_VERIFY(graph->isVisible());
      bool shown = false;
      for (const std::string& set : fx->program.graphs.SetNames)
        if (QString::fromStdString(set).contains(name, Qt::CaseInsensitive)) shown = true;
      QVERIFY2(shown, qPrintable(name));
      graph->close();
      QTRY_VERIFY(!graph);
      vm::CloseResultsWindow();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      main.reset();
    }
  }

  void itsHelpKeepsItOpenAndWhatWasTyped() {
    QVERIFY(Calculated());
    QPointer<vm::SaveTestWindow> window = Open("mnuFileSave");
    QVERIFY(window);
    // Activated as the window manager does it: focus events of its own
    // that came after a window set active only inside the program would
    // bring the save window back in front while its help has the keyboard.
    window->activateWindow();
    QVERIFY(vm::testing::WaitActive(window));
    ClickRow(window->List1(), QStringLiteral("DYNO1"));
    QTest::keyClicks(window->NameBox(), QStringLiteral("T5"));
    QTest::keyClicks(window->DescriptionBox(), QStringLiteral("cool night"));
    fx->program.shell.HelpPage = 1;
    QTest::mouseClick(window->Command1(vm::kHelpButton), Qt::LeftButton);
    QPointer<vm::HelpWindow> help = vm::LoadedHelpWindow();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->parentWidget(), window.data());
    QCOMPARE(help->View().fileName, std::string("HELPEF0.TXT"));
    QCOMPARE(help->View().lastPage, 1);
    QVERIFY(!help->isModal());
    help->activateWindow();
    QVERIFY(vm::testing::WaitActive(help));
    QTest::qWait(50);
    QVERIFY(window && window->isVisible());
    QCOMPARE(fx->program.shell.ChildWindowFlag, 1);

    // Back from the help: what the user typed is still there, and losing
    // the activation closes the window again.
    help->close();
    window->activateWindow();
    QVERIFY(vm::testing::WaitActive(window));
    QTRY_VERIFY(!help);
    QCOMPARE(fx->program.shell.ChildWindowFlag, 0);
    QCOMPARE(window->NameBox()->text(), QStringLiteral("T5"));
    QCOMPARE(window->DescriptionBox()->toPlainText(), QStringLiteral("cool night"));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QTRY_VERIFY(!window);
    QVERIFY(!fx->Exists("SAVEDDTA/DYNO1/T5.DAT"));
  }

  // A command pressed through the accessibility bus while another window is
  // active (the window stays open beside its help) asks its question over
  // that one, not over its own. A close by another road while the
  // question is up (here straight away, as a command that opens it afresh
  // closes it) is refused, as while its own question is up: the handler
  // shows the answer in its window, which stays the one open.
  void closedWhileACommandPressedFromElsewhereAsksItStaysUntilTheAnswer() {
    QVERIFY(Calculated());
    QPointer<vm::SaveTestWindow> window = Open("mnuEditFiles");
    QVERIFY(window);
    QTest::mouseClick(window->Command1(vm::kHelpButton), Qt::LeftButton);
    QVERIFY(vm::LoadedHelpWindow());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(vm::testing::WaitActive(&other));
    QVERIFY(window && window->isVisible());
    vm::QtPrompter questions(main.get());
    vm::SetPrompter(&questions);
    QString asked;
    bool stayedUnderQuestion = false;
    vm::testing::OnNextModal([&](QWidget* modal) {
      asked = static_cast<QMessageBox*>(modal)->text();
      vm::CloseSaveTestWindow();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      stayedUnderQuestion = !window.isNull();
      static_cast<QMessageBox*>(modal)->buttons().constFirst()->click();
    });
    QVERIFY(vm::testing::PressAccessible(window->Command1(vm::kDeleteTestButton)));
    QTRY_VERIFY(!asked.isEmpty());
    QVERIFY(asked.startsWith(QStringLiteral("You must choose (click on) a test name")));
    QVERIFY(stayedUnderQuestion);
    QTest::qWait(50);
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Move/Delete Saved Tests"));
    QCOMPARE(vm::SaveTestDataWindow(), window.data());
    vm::SetPrompter(&fx->prompter);
    vm::CloseSaveTestWindow();
    QTRY_VERIFY(!window);
  }

  void theNameWindowRenamesTheChosenTest() {
    QVERIFY(Calculated());
    vm::SaveTestWindow* window = Open("mnuFileSave");
    ClickRow(window->List1(), QStringLiteral("DYNO1"));
    QTest::keyClicks(window->NameBox(), QStringLiteral("T1"));
    QTest::mouseClick(window->Command1(vm::kSaveOnlyButton), Qt::LeftButton);
    QTRY_VERIFY(!vm::SaveTestDataWindow());
    window = Open("mnuEditFiles");
    ClickRow(window->File1(), QStringLiteral("T1.DAT"));
    QTest::mouseClick(window->Command1(vm::kRenameTestButton), Qt::LeftButton);
    auto* names = window->findChild<vm::NewNameWindow*>();
    QVERIFY(names);
    QCOMPARE(names->windowTitle(), QStringLiteral("Rename Test to This Name"));
    QTest::keyClicks(names->NameBox(), QStringLiteral("t2"));
    // Enter only moves on; the rename takes OK.
    QTest::keyClick(names->NameBox(), Qt::Key_Return);
    QVERIFY(Saved("T1"));
    QTest::mouseClick(names->findChild<QPushButton*>(QStringLiteral("Command1_0")), Qt::LeftButton);
    QTRY_VERIFY(!window->findChild<vm::NewNameWindow*>());
    QVERIFY(Saved("T2"));
    QVERIFY(!fx->Exists("SAVEDDTA/DYNO1/T1.DAT"));
    QCOMPARE(window->File1()->item(0)->text(), QStringLiteral("T2.DAT"));
  }
};

QTEST_MAIN(SaveTestWindowTest)
#include "save_test_window_test.moc"
