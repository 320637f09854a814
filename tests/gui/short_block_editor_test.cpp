// The short block editor as a user meets it through the main window: its
// range check, its closing when the main window is clicked, its store of
// lists it can not show, printing, the calculation buttons and a retrieve
// from the library that comes straight back into view.
#include "editors/short_block_editor.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_commands.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "help/help_window.h"
#include "pdf_info.h"
#include "platform/qt_prompter.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "support/test_paths.h"

using vm::testing::ProgramFolderFixture;

namespace {

// Looks the button up by object name, so k = 0 finds "Command1_0". The result is null when the
// main window has no such child, and callers use it unchecked.
QPushButton* MainButton(vm::MainWindow& main, int k) {
  return main.findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(k));
}

// The cast yields null both when no form is loaded under that name and when the loaded one is of
// another type, so one null check covers both.
vm::ShortBlockEditor* LoadedEditor() {
  return qobject_cast<vm::ShortBlockEditor*>(vm::LoadedForm(QStringLiteral("frmShortBlock")));
}

}  // namespace

// QtTest runs init before and cleanup after each private slot, a failed one included. The program
// folder is shared by the tests, while the main window and the editor are made anew through Open,
// so a test must not count on windows left by the one before.
class ShortBlockEditorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  // Works on the program inside fx_, so it has to go first; cleanup resets it after every test and
  // fx_ lives on until the last one.
  std::unique_ptr<vm::MainWindow> main_;

  // The editor opened by the main window's "Short Block Specs" button, both
  // windows given the focus by the window manager in turn: a focus it gave
  // the main window after the editor opened would close the editor.
  vm::ShortBlockEditor* Open() {
    // On a second Open within one test the new main window is made before the assignment destroys
    // the old one.
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    if (!main_) return nullptr;
    QPushButton* button = MainButton(*main_, 0);
    // QVERIFY returns without a value and so can't be used in a function that returns a pointer.
    // Failures come back as null instead, and each test checks the result itself.
    if (!button->isEnabled()) return nullptr;
    button->click();
    vm::ShortBlockEditor* editor = LoadedEditor();
    return editor && vm::testing::WaitActive(editor) ? editor : nullptr;
  }

 private slots:
  void init() {
    // The fixture is built by the first test and kept; what a test changed in it is undone by
    // ResetState and the lines below.
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    // One test takes the help file away; the others read it.
    const auto help = fx_->Path() / "HELP" / "help1.txt";
    // Without this check copy_file would fail, as it does not overwrite an existing file by
    // default.
    if (!std::filesystem::exists(help)) {
      std::filesystem::copy_file(std::filesystem::path(VELMORA_DATA_DIR) / "HELP" / "help1.txt",
                                 help);
    }
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  // Windows are taken down from the outermost in: help, editors, library browser, and last the
  // main window they were opened from. Deleting a null help window does nothing, so tests that
  // opened none need no special case.
  void cleanup() {
    delete vm::LoadedHelpWindow();
    vm::UnloadForms();
    vm::CloseLibraryBrowser();
    // Deferred deletes normally wait for an event loop, and none runs here. Sending them now
    // destroys windows that only asked to be deleted while the main window still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void opensFromTheMainWindowWithTheEngineInIt() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    // Only the editors that exist have live buttons.
    for (int k = 1; k < 7; ++k) {
      // A button is live exactly when an opener is registered for its form. Button 0 is left out
      // of the loop because Open has already required it to be enabled.
      QCOMPARE(MainButton(*main_, k)->isEnabled(),
               vm::SpecEditorOpeners().count(vm::kComponentButtonForms[k]) > 0);
    }
    QCOMPARE(editor->windowTitle(), QStringLiteral("Short Block Specs for: 350 SB V8 Street"));
    QCOMPARE(editor->SpecData(0)->text(), QStringLiteral("4.000"));
    QCOMPARE(editor->SpecName(0)->text(), QStringLiteral("Bore, in"));
    QCOMPARE(editor->CmbSpecData(3)->currentIndex(), 1);
    QVERIFY(editor->Label1(1)->text().contains(QStringLiteral("349.85")));
    QCOMPARE(fx_->program.shell.CurrentComponent, 1);
    QCOMPARE(fx_->program.shell.LibraryFolder, std::string("Users Short Block Files"));
    // Help is there, and the calculation window computes the bore.
    QVERIFY(editor->Command1(1)->isVisible() && editor->Command1(1)->isEnabled());
    QVERIFY(editor->ClcButton(0)->isEnabled());
    QVERIFY(editor->Command1(2)->isEnabled());
  }

  // 99 lies above the limit of 8, so leaving the field must warn once, put back "4.000" and return
  // the focus to the field. The waits allow for a warning and a focus change that come only after
  // the key has been handled.
  void anOutOfRangeBoreIsRefusedOnce() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    vm::testing::TypeOver(editor->SpecData(0), QStringLiteral("99"));
    QTest::keyClick(editor->SpecData(0), Qt::Key_Tab);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    const vm::Message& warning = fx_->prompter.shown[0];
    QCOMPARE(warning.title, std::string("Warning"));
    // Each limit is written with a leading blank, which gives the double spaces before 1.5 and 8.
    QCOMPARE(warning.text, std::string("Bore, in = 99.  Value must be between  1.5 and  8"));
    QCOMPARE(editor->SpecData(0)->text(), QStringLiteral("4.000"));
    QTRY_VERIFY(editor->SpecData(0)->hasFocus());
    // The restored text goes without a second warning, kept as stored.
    QTest::keyClick(editor->SpecData(0), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(editor->SpecData(0)->text(), QStringLiteral("4.000"));
    // A valid entry moves the summary along.
    vm::testing::TypeOver(editor->SpecData(2), QStringLiteral("6"));
    QTest::keyClick(editor->SpecData(2), Qt::Key_Enter);
    // The summary scales with the cylinder count: 349.85 for eight becomes 349.85 x 6 / 8 = 262.39
    // for six.
    QVERIFY(editor->Label1(1)->text().contains(QStringLiteral("262.39")));
  }

  void aRangeWarningGivesTheKeyboardBackToTheEditor() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Activation needs a window manager; this runs on the desktop lane.");
    // Held by a QPointer because an editor that wrongly closed on losing the activation may be
    // deleted; the checks below then fail instead of reading a dead window.
    QPointer<vm::ShortBlockEditor> editor = Open();
    QVERIFY(editor);
    // The program's own message boxes, owned as the program owns them.
    vm::QtPrompter boxes(main_.get());
    vm::SetPrompter(&boxes);
    bool warned = false;
    QWidget* owner = nullptr;
    // Registered before the Tab that raises the box, since the handler is also what answers it.
    // The box is tracked by a QPointer as it may vanish during the wait, and warned is set only if
    // it really became active.
    vm::testing::OnNextModal([&warned, &owner](QWidget* box) {
      QPointer<QWidget> shown(box);
      if (QTest::qWaitForWindowActive(box, vm::testing::kStateWaitMs) && shown) {
        warned = true;
        owner = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    vm::testing::TypeOver(editor->SpecData(0), QStringLiteral("99"));
    QTest::keyClick(editor->SpecData(0), Qt::Key_Tab);
    QTRY_VERIFY(warned);
    // The editor's warning: a window manager gives the activation back to
    // a closing box's owner.
    QCOMPARE(owner, editor.data());
    QTRY_VERIFY(editor && editor->isActiveWindow());
    QTRY_VERIFY(editor->SpecData(0)->hasFocus());
    QVERIFY(!main_->isActiveWindow());
    // boxes is local to this test, so the fixture's prompter is put back before it goes out of
    // scope.
    vm::SetPrompter(&fx_->prompter);
  }

  // Checks both directions: flags at 0 are not raised by opening the editor, and a flag already at
  // 1 is not cleared by a further Activate, nor does flag 0 follow it.
  void activationLeavesTheChangedFlagsAsTheyWere() {
    fx_->program.engine.ChangedFlags.fill(0);
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    QCOMPARE(fx_->program.engine.ChangedFlags[1], 0);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
    fx_->program.engine.ChangedFlags[1] = 1;
    editor->Activate();
    QCOMPARE(fx_->program.engine.ChangedFlags[1], 1);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
  }

  void clickingTheMainWindowClosesTheEditorWithItsValuesStored() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    // No Tab follows, so the field still has the focus when the main window is activated; the
    // store has to take text that was never left.
    vm::testing::TypeOver(editor->SpecData(4), QStringLiteral("6.125"));
    QPointer<QWidget> guard(editor);
    // Closing may hide the editor or delete it, so the guard accepts either as closed.
    QVERIFY(
        vm::testing::ActivateMainUntil(*main_, [&guard] { return !guard || !guard->isVisible(); }));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::RodLength], std::string("6.125"));
    QCOMPARE(fx_->program.engine.ChangedFlags[1], 1);
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 0);
  }

  void withTheChildFlagSetItStoresAndStays() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    vm::testing::TypeOver(editor->SpecData(4), QStringLiteral("6.2"));
    // The flag is raised from a callback passed to the helper and not once beforehand, because
    // reaching the main window lowers it again, as the last check shows.
    QVERIFY(vm::testing::ActivateMainUntil(
        *main_, [this] { return fx_->program.engine.SpecStore[vm::slot::RodLength] == "6.2"; },
        [this] { fx_->program.shell.ChildWindowFlag = 1; }));
    // Leaves time for a late close to happen, so that the visibility check means something.
    QTest::qWait(20);
    QVERIFY(editor->isVisible());
    // Back at the main window the flag is down: the next loss closes it.
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 0);
  }

  void aListIndexBeyondItsListSurvivesAStore() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    // Written behind the open editor's back; Activate then reloads the controls from the store.
    fx_->program.engine.SpecStore[vm::slot::CrankDesign] = " 12";
    editor->Activate();
    QCOMPARE(editor->CmbSpecData(12)->currentIndex(), -1);
    editor->Command1(0)->click();
    // With no entry selected, OK must leave the text alone. Writing the index -1 instead would
    // lose a value the list merely can't show.
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CrankDesign], std::string(" 12"));
    editor = Open();
    QVERIFY(editor);
    editor->CmbSpecData(12)->setCurrentIndex(2);
    editor->Command1(0)->click();
    // A picked entry is stored as its position with a leading blank, so position 2 becomes " 2".
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CrankDesign], std::string(" 2"));
  }

  // A crank design of "2.5", as a standard-edition file gives it: the run
  // takes the crank it rounds to (halves to the even one), and the editor
  // shows that crank without a word about the text.
  void aFractionalCrankDesignShowsTheCrankTheRunTakes() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    fx_->program.engine.SpecStore[vm::slot::CrankDesign] = "2.5";
    // Drops whatever opening the editor may have shown, so the count below covers only the reload.
    fx_->prompter.shown.clear();
    editor->Activate();
    QCOMPARE(editor->CmbSpecData(12)->currentIndex(), 2);
    // The notice of a text that is none of the choices comes once the
    // window is in front, on the next turn of the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(0));
    editor->Command1(0)->click();
    // Unlike a position past the list, "2.5" does select an entry, so OK replaces the text by that
    // entry's position: 2.5 rounds to the even 2 and is stored as " 2".
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CrankDesign], std::string(" 2"));
  }

  void printWritesOnePageAndCancelNone() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("block.pdf"));
    vm::testing::PrintToPdfOnNinthJanuary(editor, pdf);
    // The scripted inputs are used up one per print, so each is queued just before its click. An
    // empty optional stands for Cancel, after which no file may exist.
    fx_->prompter.inputs.push_back(std::nullopt);  // Cancel
    editor->Command1(4)->click();
    QVERIFY(!QFile::exists(pdf));
    fx_->prompter.inputs.push_back(std::string("cam swap next"));
    editor->Command1(4)->click();
    QCOMPARE(fx_->prompter.inputPrompts.size(), std::size_t(2));
    QCOMPARE(vm::testing::PdfPageCount(pdf), 1);
    // Everything is back as it was.
    QVERIFY(editor->Command1(0)->isVisible());
    QVERIFY(!editor->findChild<QLabel*>(QStringLiteral("Label3"))->isVisible());
    QVERIFY(editor->findChild<QLabel*>(QStringLiteral("Label3"))->text().isEmpty());
  }

  void calculationButtonsNeedBoreAndCylinders() {
    const vm::testing::OfferedCalculators offered{1, 2, 61, 62};
    std::vector<vm::CalcMenuRequest> opened;
    vm::EditorWindowHooks().OpenCalcWindow = [&](const vm::CalcMenuRequest& r) {
      opened.push_back(r);
    };
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    QVERIFY(editor->ClcButton(6)->isEnabled());
    // Clearing by code sends no keys and does not leave the field, so the only message counted
    // below is the one from the calculation button.
    editor->SpecData(0)->clear();
    editor->ClcButton(6)->click();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("Bore and # Of Cylinders must be entered before you can use this "
                         "Calculation Menu."));
    QVERIFY(opened.empty());
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 0);
    // The bore is still empty here, yet this button opens its menu: the demand for bore and
    // cylinders applies to button 6 and not to button 11.
    editor->ClcButton(11)->click();
    QCOMPARE(opened.size(), std::size_t(1));
    QCOMPARE(opened[0].CalcMenuNumber, 2);
    QCOMPARE(opened[0].component, 1);
    // The request carries what the editor shows at the click, the 8 cylinders of field 2 and
    // position 1 of list 3, and the raised flag keeps the editor open once another window takes
    // over.
    QCOMPARE(opened[0].live.Text(2), std::string("8"));
    QCOMPARE(opened[0].live.ListIndex(3), 1);
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 1);
  }

  // The limits come from the help file, so without it 99.50 passes although the bore test refuses
  // 99. The entry is still rewritten as a number, losing its trailing zero, and captions fall back
  // to those built into the form.
  void aMissingHelpFileLeavesDesignCaptionsAndNoLimits() {
    fx_->Remove("HELP/help1.txt");
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    QCOMPARE(editor->SpecName(11)->text(), QStringLiteral("Lb x Ft^2"));
    QVERIFY(editor->HelpPanel()->text().contains(QStringLiteral("help\\help1.txt")));
    vm::testing::TypeOver(editor->SpecData(0), QStringLiteral("99.50"));
    QTest::keyClick(editor->SpecData(0), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QVERIFY(fx_->prompter.shown.empty());
    QCOMPARE(editor->SpecData(0)->text(), QStringLiteral("99.5"));
  }

  // Cooling system " 1" hides list 9 and disables its caption, but OK must still store the hidden
  // list's " 3"; otherwise a look at an air-cooled engine would wipe the fan choice.
  void airCooledHidesTheAccessoriesButStoresThem() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    fx_->program.engine.SpecStore[vm::slot::CoolingSystem] = " 1";
    fx_->program.engine.SpecStore[vm::slot::CoolingFan] = " 3";
    editor->Activate();
    QVERIFY(!editor->CmbSpecData(9)->isVisible());
    QVERIFY(!editor->SpecName(10)->isEnabled());
    QVERIFY(editor->findChild<QLabel*>(QStringLiteral("Label4"))->isVisible());
    editor->Command1(0)->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CoolingFan], std::string(" 3"));
  }

  // This list also takes typed text, so leaving it has three outcomes: a picked entry keeps its
  // words, "12.50" is tidied to "12.5", and 1000 is refused with one warning and gives way to the
  // last accepted "12.5".
  void theInertiaKeepsAPickedChoiceAndRewritesATypedNumber() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    fx_->program.engine.ChangedFlags.fill(0);
    QComboBox* inertia = editor->CmbSpecData(11);
    inertia->setFocus();
    inertia->setCurrentIndex(2);
    QTest::keyClick(inertia, Qt::Key_Tab);
    QCOMPARE(inertia->currentText(), QStringLiteral("Typ Vehicle with Trans and Driveline"));
    // A picked choice is a change.
    QCOMPARE(fx_->program.engine.ChangedFlags[1], 1);
    vm::testing::TypeOver(inertia, QStringLiteral("12.50"));
    QTest::keyClick(inertia, Qt::Key_Tab);
    QCOMPARE(inertia->currentText(), QStringLiteral("12.5"));
    QVERIFY(fx_->prompter.shown.empty());
    vm::testing::TypeOver(inertia, QStringLiteral("1000"));
    QTest::keyClick(inertia, Qt::Key_Tab);
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(inertia->currentText(), QStringLiteral("12.5"));
  }

  void saveAsksInTheShortBlocksOwnWords() {
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    fx_->program.engine.ChangedFlags[1] = 0;
    // Queued before the click, as the save question is put and answered while the click is
    // handled.
    fx_->prompter.answers.push_back(vm::Answer::Cancel);
    editor->Command1(3)->click();
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].title,
             std::string("Save Specs to Same 'Short Block' File Name?"));
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 0);
  }

  void helpAndTheFileLibraryReachTheEditorThroughTheirHooks() {
    std::vector<std::pair<int, int>> asked;
    // Records the topic and page in place of opening a help window, so the flag checked below is
    // raised by the editor itself.
    vm::EditorWindowHooks().ShowHelp = [&](int topic, int page) { asked.push_back({topic, page}); };
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    QVERIFY(editor->Command1(1)->isEnabled());
    editor->Command1(1)->click();
    QCOMPARE(asked.size(), std::size_t(1));
    QCOMPARE(asked[0], std::make_pair(550, 0));
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 1);
    // A file picked in the open dialog replaces the editor's: it closes first,
    // storing what it held.
    vm::testing::TypeOver(editor->SpecData(1), QStringLiteral("3.75"));
    QPointer<QWidget> guard(editor);
    // The flag is up from the help click, which holds off a close on lost activation; a close
    // asked for through this hook goes ahead regardless and stores the stroke first.
    vm::FileHooks().CloseEditor(vm::kShortBlock);
    QVERIFY(!guard || !guard->isVisible());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::Stroke], std::string("3.75"));
  }

  void helpShowsTheShortBlocksPageAndTheEditorWaitsForIt() {
    const auto page = fx_->Path() / "HELP" / "HLPI1M0.TXT";
    if (!std::filesystem::exists(page)) {
      std::filesystem::copy_file(std::filesystem::path(VELMORA_DATA_DIR) / "HELP" / "HLPI1M0.TXT",
                                 page);
    }
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isActiveWindow());
    editor->Command1(1)->click();
    vm::HelpWindow* help = vm::LoadedHelpWindow();
    QVERIFY(help);
    QCOMPARE(help->View().fileName, std::string("HLPI1M0.TXT"));
    QVERIFY(vm::testing::WaitActive(help));
    // The editor would close on losing the activation to help, so the pause gives a wrong close
    // time to show.
    QTest::qWait(20);
    QVERIFY2(editor->isVisible(), "the editor stays while its help is up");
    help->close();
    QTRY_VERIFY(editor->isActiveWindow());
    QVERIFY(editor->isVisible());
  }

  void aRetrievedFileShowsAtOnceInTheEditor() {
    // The folder is emptied and given a single file, which makes row 0 of the browser certain to
    // be that file.
    fx_->Remove("Users Short Block Files");
    std::filesystem::create_directories(fx_->Path() / "Users Short Block Files");
    std::filesystem::copy_file(
        std::filesystem::path(VELMORA_DATA_DIR) / "Example Short Block Files" / "5.9L I6 Diesel",
        fx_->Path() / "Users Short Block Files" / "5.9L I6 Diesel");
    vm::ShortBlockEditor* editor = Open();
    QVERIFY(editor);
    editor->findChild<QAction*>(QStringLiteral("mnuOpenSaved"))->trigger();
    vm::LibraryBrowser* browser = vm::LibraryBrowserWindow();
    QVERIFY(browser);
    QVERIFY(vm::testing::WaitActive(browser));
    QTest::qWait(20);
    QVERIFY2(editor->isVisible(), "the editor waits for the window it opened");
    browser->OpenRow(0);
    // Coming back to the front is what reloads the editor: title and cylinder count change from
    // the eight-cylinder engine to the retrieved six without it being reopened.
    QTRY_VERIFY(editor->isActiveWindow());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Short Block Specs for: 5.9L I6 Diesel"));
    QCOMPARE(editor->SpecData(2)->text(), QStringLiteral("6"));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CylinderCount], std::string("6"));
  }
};

// Supplies main with the application object the widgets need. As the Q_OBJECT class is defined in
// a .cpp, its moc output has to be included after it.
QTEST_MAIN(ShortBlockEditorTest)
#include "short_block_editor_test.moc"
