// The supercharger type chooser and the roots, centrifugal and turbo
// editors through the main window: the stored type and the chooser's
// buttons, the intercooler rule of all three editors, the centrifugal
// editor's map choice and fixed limits, the road to the compressor map by
// keys alone, the turbo's stages and calculation buttons, and the
// compressor map picture.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/cent_editor.h"
#include "editors/compressor_map_picture.h"
#include "editors/compressor_map_window.h"
#include "editors/editor_hooks.h"
#include "editors/roots_editor.h"
#include "editors/supercharger_type_window.h"
#include "editors/turbo_editor.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "filelib/compressor_map_file.h"
#include "filelib/file_dialogs.h"
#include "platform/qt_prompter.h"
#include "platform/scripted_prompter.h"
#include "graphs/graph_state.h"
#include "gui_test_support.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "support/test_paths.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::TypeOver;
using vm::testing::WaitActive;

namespace {

// The number at the end of the main window button's object name, so the tests look for
// "Command1_5". OpenChooser and the test by keys alone both build the name from it.
constexpr int kSuperchargerButton = 5;

}  // namespace

// The program folder is made once and kept for the whole run, with its state reset before each
// test, while every test that needs a main window builds its own. Editors are reached by form
// name: the opener makes the window, the form registry hands it back, and WaitActive holds the
// test until it can take keys. What a test expects to be stored is then read from the engine's
// SpecStore or from the file on disk.
class SuperchargerEditorsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  // Refers to the program inside fx_, so it has to go first: cleanup resets it after each test,
  // and fx_ stays until the last one is over.
  std::unique_ptr<vm::MainWindow> main_;

  // Runs `prepare` on the engine once the main window is active and before any editor is opened,
  // so the editor under test meets the prepared slots. An empty function is allowed and leaves the
  // engine as the fixture set it. False means that no main window came.
  bool StartMain(const std::function<void(vm::EngineData&)>& prepare) {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    if (!main_) return false;
    if (prepare) prepare(fx_->program.engine);
    return true;
  }

  // The chooser opened by "Turbo/Supercharger Specs".
  vm::SuperchargerTypeWindow* OpenChooser(const std::function<void(vm::EngineData&)>& prepare) {
    if (!StartMain(prepare)) return nullptr;
    auto* button =
        main_->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(kSuperchargerButton));
    // A click on a disabled button does nothing in Qt, so a greyed button is reported here as a
    // failure to open rather than found out later as a missing window.
    if (!button || !button->isEnabled()) return nullptr;
    button->click();
    auto* chooser =
        qobject_cast<vm::SuperchargerTypeWindow*>(vm::LoadedForm(QStringLiteral("frmSCType")));
    // A form that is not loaded, or is of another class, arrives here as null from the cast.
    // WaitActive answers false for null at once, so the caller gets nullptr without waiting.
    return WaitActive(chooser) ? chooser : nullptr;
  }

  // Editor `form` opened straight by its opener.
  template <typename Editor>
  Editor* OpenEditor(const char* form, const std::function<void(vm::EngineData&)>& prepare = {}) {
    if (!StartMain(prepare)) return nullptr;
    // The same name serves twice: it picks the opener, and it finds the window that the opener
    // loaded.
    vm::SpecEditorOpeners().at(form)();
    auto* editor = qobject_cast<Editor*>(vm::LoadedForm(QString::fromLatin1(form)));
    return WaitActive(editor) ? editor : nullptr;
  }

  // Opens the editor again after it closed, as the user coming back does.
  template <typename Editor>
  Editor* Reopen(const char* form) {
    // Unlike OpenEditor, this keeps the main window and the engine as they are, so the editor
    // reads back what its last closing stored.
    vm::SpecEditorOpeners().at(form)();
    auto* editor = qobject_cast<Editor*>(vm::LoadedForm(QString::fromLatin1(form)));
    return WaitActive(editor) ? editor : nullptr;
  }

  // A key as the user presses it: to whatever has the keyboard.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // With no focus widget the key goes to the active window, and with neither it is dropped. A
    // caller learns of a lost key from the state it checks next.
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (target) QTest::keyClick(target, key, modifiers);
  }
  // Tab until `target` has the keyboard; false when it never gets it.
  static bool TabTo(QWidget* target) {
    if (!target) return false;
    // The limit of 80 ends the walk when the target is not in the tab order. A target that already
    // has the focus gets no key at all.
    for (int tabs = 0; tabs < 80 && !target->hasFocus(); ++tabs) Press(Qt::Key_Tab);
    return target->hasFocus();
  }

  // Closing leaves the editor to a deferred delete, which is carried out here at once. The pointer
  // passed in must not be used afterwards; a test that goes on with the editor takes a new one
  // from Reopen.
  void CloseWithOk(vm::SpecEditorWindow* editor) {
    editor->Command1(0)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private slots:
  void init() {
    // Made for the first test and reused by the rest, which is why the state and the recorded
    // prompts are put back by hand in the next lines.
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    // Tests count the prompts from zero, so none may be left over from the test before.
    fx_->prompter.shown.clear();
    // One test takes the centrifugal help file away; the others read it.
    const auto help = fx_->Path() / "HELP" / "help10.txt";
    // Copying without an overwrite option fails when the target exists, so the copy is made just
    // when a test has removed the file.
    if (!std::filesystem::exists(help)) {
      std::filesystem::copy_file(std::filesystem::path(VELMORA_DATA_DIR) / "HELP" / "help10.txt",
                                 help);
    }
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  // The order matters: the forms are unloaded while the main window and the program still exist,
  // their pending deletes are carried out, and the main window goes last.
  void cleanup() {
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  // The folder goes while the application object still exists, not with the test object at the end
  // of the run.
  void cleanupTestCase() { fx_.reset(); }

  // "stored" is the slot's text before the chooser opens, "written" its text afterwards, and
  // "flag" the value of ChangedFlags[0] that the opening alone leaves behind.
  void theChooserShowsTheStoredTypeAndItsButtons_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("viewSpecs");
    QTest::addColumn<bool>("viewCent");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("flag");
    QTest::newRow("cent into roots") << " 4" << 4 << "View Roots" << true << true << " 4" << 0;
    // The text changes from "3" to " 3" but the number does not, so the flag stays 0. The flag
    // follows the value, not the spelling.
    QTest::newRow("turbo without blank") << "3" << 3 << "View Specs" << true << false << " 3" << 0;
    // Between two types is the nearer one, a half the even neighbour; it
    // is written back as the chooser writes a type, a numeric change that
    // marks the engine changed.
    QTest::newRow("between two") << "2.5" << 2 << "View Specs" << true << false << " 2" << 1;
    QTest::newRow("between the last two")
        << "3.5" << 4 << "View Roots" << true << true << " 4" << 1;
    // A code no option shows is none, written back as " 0"; an empty or
    // non-numeric text is none already, so nothing changed.
    QTest::newRow("unknown code") << "7" << 0 << "View Specs" << false << false << " 0" << 1;
    QTest::newRow("negative code") << "-1" << 0 << "View Specs" << false << false << " 0" << 1;
    QTest::newRow("empty") << "" << 0 << "View Specs" << false << false << " 0" << 0;
    QTest::newRow("no number") << "Roots" << 0 << "View Specs" << false << false << " 0" << 0;
  }
  void theChooserShowsTheStoredTypeAndItsButtons() {
    QFETCH(QString, stored);
    QFETCH(int, option);
    // The preparation runs after the main window has started, so flags raised during the start are
    // wiped and the "flag" column shows the chooser's doing alone.
    vm::SuperchargerTypeWindow* chooser = OpenChooser([&](vm::EngineData& e) {
      e.SpecStore[vm::slot::SuperchargerType] = stored.toStdString();
      e.ChangedFlags.fill(0);
    });
    QVERIFY(chooser);
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Type of Supercharger"));
    // All five options are looked at, so a second checked one would fail too. For a stored "7" the
    // expected option is 0, the one for no supercharger.
    for (int code = 0; code <= 4; ++code)
      QCOMPARE(chooser->Option(code)->isChecked(), code == option);
    QTEST(chooser->Command1(0)->text(), "caption");
    // The keyboard stands on the type chosen.
    QTRY_VERIFY(chooser->Option(option)->hasFocus());
    // The chooser tells nothing, whatever the slot held.
    QCoreApplication::processEvents();
    // The events were run just before, so a prompt that was merely queued would be in the list by
    // now.
    QVERIFY(fx_->prompter.shown.empty());
    QTEST(chooser->Command1(0)->isEnabled(), "viewSpecs");
    QTEST(chooser->Command1(2)->isEnabled(), "viewCent");
    QTEST(QString::fromStdString(fx_->program.engine.SpecStore[vm::slot::SuperchargerType]),
          "written");
    QTEST(fx_->program.engine.ChangedFlags[0], "flag");
  }

  // The slot starts at " 1". Clicking option 1 again changes nothing and the flag stays 0; option
  // 0 then writes " 0", sets the flag and greys both view buttons.
  void clickingTheStoredOptionLeavesTheFlagAndAnotherSetsIt() {
    vm::SuperchargerTypeWindow* chooser = OpenChooser([](vm::EngineData& e) {
      e.SpecStore[vm::slot::SuperchargerType] = " 1";
      e.ChangedFlags.fill(0);
    });
    QVERIFY(chooser);
    chooser->Option(1)->click();
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
    chooser->Option(0)->click();
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 1);
    QVERIFY(!chooser->Command1(0)->isEnabled());
    QVERIFY(!chooser->Command1(2)->isEnabled());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::SuperchargerType], std::string(" 0"));
    // Choosing none clears nothing of the roots.
    QCOMPARE(fx_->program.engine.ChangedFlags[9], 0);
    chooser->Command1(1)->click();
    // The form may already be deleted or still be loaded but hidden. Either counts as closed.
    QTRY_VERIFY(!vm::LoadedForm(QStringLiteral("frmSCType")) ||
                !vm::LoadedForm(QStringLiteral("frmSCType"))->isVisible());
  }

  // Type 4 is used because it enables both view buttons, so one chooser can open the roots editor
  // from button 0 and the centrifugal editor from button 2.
  void theViewButtonsOpenTheirEditorsAndTheChooserStays() {
    vm::SuperchargerTypeWindow* chooser =
        OpenChooser([](vm::EngineData& e) { e.SpecStore[vm::slot::SuperchargerType] = " 4"; });
    QVERIFY(chooser);
    chooser->Command1(0)->click();
    // Watched: closing deletes it.
    const QPointer<vm::RootsEditor> roots =
        qobject_cast<vm::RootsEditor*>(vm::LoadedForm(QStringLiteral("frmRoots")));
    QVERIFY(WaitActive(roots));
    QVERIFY(chooser->isVisible());
    // Back to the chooser: the editor closes, the chooser stays.
    chooser->activateWindow();
    QVERIFY(WaitActive(chooser));
    // The editor closes on losing the activation and may be deleted at any moment after that, so
    // the watched pointer is tested before it is used.
    QTRY_VERIFY(!roots || !roots->isVisible());
    chooser->Command1(2)->click();
    auto* cent = qobject_cast<vm::CentEditor*>(vm::LoadedForm(QStringLiteral("frmCent")));
    QVERIFY(WaitActive(cent));
    QVERIFY(cent->windowTitle().startsWith(QStringLiteral("Centrifugal Supercharger Specs for: ")));
    // The main window's closing of all editors takes the chooser too, which
    // leaves its type stored.
    QPointer<QWidget> shown(chooser);
    // The slot is emptied behind the chooser's back. The " 4" found after the unloading can
    // therefore only have been written by the chooser as it closed.
    fx_->program.engine.SpecStore[vm::slot::SuperchargerType] = "";
    vm::UnloadForms();
    QTRY_VERIFY(!shown || !shown->isVisible());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::SuperchargerType], std::string(" 4"));
  }

  // "list" is the item number of the intercooler efficiency's list, "rating" that of the rating
  // box, and "ratingSlot" the place in SpecStore where the rating is kept.
  void theIntercoolerRatingFollowsItsEfficiencyInAllThreeEditors_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("rating");
    QTest::addColumn<int>("ratingSlot");
    QTest::newRow("roots") << "frmRoots" << 8 << 9 << 199;
    QTest::newRow("cent") << "frmCent" << 11 << 14 << 219;
    QTest::newRow("turbo") << "frmTurbo" << 15 << 16 << 241;
  }
  void theIntercoolerRatingFollowsItsEfficiencyInAllThreeEditors() {
    QFETCH(QString, form);
    QFETCH(int, list);
    QFETCH(int, rating);
    QFETCH(int, ratingSlot);
    const vm::testing::OfferedCalculators offered{40, 41, 45, 46, 47};
    // Does nothing, since this test presses no calculator button and looks just at whether the
    // button is enabled.
    vm::EditorWindowHooks().OpenCalcWindow = [](const vm::CalcMenuRequest&) {};
    // Kept in a variable because OpenEditor takes a plain character pointer, which has to stay
    // valid during the call.
    const std::string name = form.toStdString();
    auto* editor = OpenEditor<vm::SpecEditorWindow>(name.c_str(), [&](vm::EngineData& e) {
      // Items and slots run in step, so the list's slot is found from the rating's: for roots 199
      // - 9 + 8 = 198, for the centrifugal 219 - 14 + 11 = 216, for the turbo 241 - 16 + 15 = 240.
      e.SpecStore[static_cast<std::size_t>(ratingSlot - rating + list)] = " 0";
      e.SpecStore[static_cast<std::size_t>(ratingSlot)] = "850";
    });
    QVERIFY(editor);
    QVERIFY(!editor->SpecData(rating)->isEnabled());
    QVERIFY(!editor->SpecName(rating)->isEnabled());
    QVERIFY(!editor->ClcButton(rating)->isEnabled());
    // A greyed rating still shows its stored value, so switching the efficiency back on loses
    // nothing.
    QCOMPARE(editor->SpecData(rating)->text(), QStringLiteral("850"));
    editor->CmbSpecData(list)->setCurrentIndex(1);
    QVERIFY(editor->SpecData(rating)->isEnabled());
    QVERIFY(editor->SpecName(rating)->isEnabled());
    QVERIFY(editor->ClcButton(rating)->isEnabled());
    QCOMPARE(editor->SpecData(rating)->text(), QStringLiteral("850"));
    // Greyed again, the rating is still stored.
    editor->CmbSpecData(list)->setCurrentIndex(0);
    // Setting the text from code works on a disabled box, where typing would not. It gives the
    // closing a new value to store while the rating is greyed.
    editor->SpecData(rating)->setText(QStringLiteral("900"));
    CloseWithOk(editor);
    QCOMPARE(fx_->program.engine.SpecStore[static_cast<std::size_t>(ratingSlot)],
             std::string("900"));
  }

  // A leading "@" means that the map is in use; it is cut off for display, so
  // "@C:\QRV\CENTMAP\MYMAP.CMP" gives Yes and the bare path.
  void theMapChoiceShowsThePathAndGreysTheOtherSpecs_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("box");
    QTest::newRow("map") << "@C:\\QRV\\CENTMAP\\MYMAP.CMP" << 1 << "C:\\QRV\\CENTMAP\\MYMAP.CMP";
    QTest::newRow("blank") << "" << 0 << "";
    // The choice rests on the "@" and not on a path behind it: a lone "@" is still Yes, with an
    // empty box.
    QTest::newRow("at only") << "@" << 1 << "";
  }
  void theMapChoiceShowsThePathAndGreysTheOtherSpecs() {
    QFETCH(QString, path);
    QFETCH(int, choice);
    // A map editor has to be hooked up for the View button to be enabled at all, even when the
    // choice is Yes.
    vm::EditorWindowHooks().ShowCompressorMapEditor = [] {};
    auto* cent = OpenEditor<vm::CentEditor>("frmCent", [&](vm::EngineData& e) {
      e.SpecStore[vm::slot::CompressorMapPath] = path.toStdString();
    });
    QVERIFY(cent);
    QCOMPARE(cent->CmbSpecData(12)->currentIndex(), choice);
    QTEST(cent->SpecData(13)->text(), "box");
    const bool map = choice == 1;
    // Items 0 to 3 are the specs that the map replaces, so they are enabled exactly when the file
    // box, item 13, and the View button are not.
    for (int item = 0; item <= 3; ++item) {
      QCOMPARE(cent->SpecData(item)->isEnabled(), !map);
      QCOMPARE(cent->SpecName(item)->isEnabled(), !map);
    }
    QCOMPARE(cent->SpecData(13)->isEnabled(), map);
    QCOMPARE(cent->SpecName(13)->isEnabled(), map);
    QCOMPARE(cent->ViewButton()->isEnabled(), map);
    QCOMPARE(cent->SpecName(12)->text(), QStringLiteral("Use Compressor Map"));
  }

  void noSurvivesClosingAndYesBringsTheMapBack() {
    auto* cent = OpenEditor<vm::CentEditor>("frmCent", [](vm::EngineData& e) {
      e.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
      e.ChangedFlags.fill(0);
    });
    QVERIFY(cent);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);  // opening is no change
    cent->CmbSpecData(12)->setCurrentIndex(0);
    // The choice itself raises this flag, before OK is pressed.
    QCOMPARE(fx_->program.engine.ChangedFlags[10], 1);
    CloseWithOk(cent);
    // No swaps the "@" for "#" instead of clearing the slot. The file name survives, so a later
    // Yes can turn "#LARGECEN.CMP" back into "@LARGECEN.CMP".
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CompressorMapPath],
             std::string("#LARGECEN.CMP"));
    cent = Reopen<vm::CentEditor>("frmCent");
    QVERIFY(cent);
    QCOMPARE(cent->CmbSpecData(12)->currentIndex(), 0);
    QCOMPARE(cent->SpecData(13)->text(), QStringLiteral("LARGECEN.CMP"));
    cent->CmbSpecData(12)->setCurrentIndex(1);
    CloseWithOk(cent);
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CompressorMapPath],
             std::string("@LARGECEN.CMP"));
  }

  void theViewButtonWaitsForTheMapEditorAndOpensItAsItsChild() {
    // With no map editor hooked up, choosing Yes must leave the View button greyed.
    vm::EditorWindowHooks().ShowCompressorMapEditor = nullptr;
    auto* cent = OpenEditor<vm::CentEditor>("frmCent", [](vm::EngineData& e) {
      e.SpecStore[vm::slot::CompressorMapPath] = "#LARGECEN.CMP";
    });
    QVERIFY(cent);
    cent->CmbSpecData(12)->setCurrentIndex(1);
    QVERIFY(!cent->ViewButton()->isEnabled());
    CloseWithOk(cent);
    // Holds what the slot contained at the moment the map editor was called for, which is when
    // that editor would read it.
    std::string pathSeen;
    vm::EditorWindowHooks().ShowCompressorMapEditor = [&] {
      pathSeen = fx_->program.engine.SpecStore[vm::slot::CompressorMapPath];
    };
    // Set to something other than 0, so that the 0 checked at the end proves the View button reset
    // it.
    fx_->program.shell.CompressorMapViewMode = 2;
    cent = Reopen<vm::CentEditor>("frmCent");
    QVERIFY(cent);
    cent->CmbSpecData(12)->setCurrentIndex(0);
    QVERIFY(!cent->ViewButton()->isEnabled());
    cent->CmbSpecData(12)->setCurrentIndex(1);
    QVERIFY(cent->ViewButton()->isEnabled());
    cent->ViewButton()->click();
    QCOMPARE(pathSeen, std::string("@LARGECEN.CMP"));
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 1);
    QCOMPARE(fx_->program.shell.CompressorMapViewMode, 0);
  }

  void aClickOnTheMapFileBoxSendsTheFocusOnWithANote() {
    auto* cent = OpenEditor<vm::CentEditor>("frmCent", [](vm::EngineData& e) {
      e.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
    });
    QVERIFY(cent);
    QTest::mouseClick(cent->SpecData(13), Qt::LeftButton);
    // Waited for, since the note need not appear within the click itself.
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("Click on the View button to change this File Name."));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(cent->CmbSpecData(12)));
    QCOMPARE(cent->SpecData(13)->text(), QStringLiteral("LARGECEN.CMP"));
    // Being sent on from the box must leave the path alone, so closing stores the same text that
    // was there at the opening.
    CloseWithOk(cent);
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CompressorMapPath],
             std::string("@LARGECEN.CMP"));
  }

  // The user's road by keys alone: from the main window through the
  // chooser to the centrifugal specs, Tab from the map choice on to "View"
  // (the path it changes is passed over), Alt+V, and in the map a range
  // and a cell typed and kept.
  void theCompressorMapIsOpenedAndTypedIntoByKeysAlone() {
    // Type 2 is the centrifugal one, so the chooser's first button leads to the centrifugal
    // editor.
    QVERIFY(StartMain([](vm::EngineData& e) {
      e.SpecStore[vm::slot::SuperchargerType] = " 2";
      e.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
    }));
    QVERIFY(TabTo(main_->findChild<QPushButton*>(
        QStringLiteral("Command1_%1").arg(kSuperchargerButton))));
    Press(Qt::Key_Space);
    auto* chooser =
        qobject_cast<vm::SuperchargerTypeWindow*>(vm::LoadedForm(QStringLiteral("frmSCType")));
    QVERIFY(WaitActive(chooser));
    QVERIFY(TabTo(chooser->Command1(0)));
    Press(Qt::Key_Space);
    auto* cent = qobject_cast<vm::CentEditor*>(vm::LoadedForm(QStringLiteral("frmCent")));
    QVERIFY(WaitActive(cent));
    QVERIFY(TabTo(cent->CmbSpecData(12)));
    QCOMPARE(cent->CmbSpecData(12)->currentText(), QStringLiteral("Yes"));
    Press(Qt::Key_Tab);
    QTRY_VERIFY(cent->ViewButton()->hasFocus());
    Press(Qt::Key_Backtab);
    QTRY_VERIFY(cent->CmbSpecData(12)->hasFocus());
    // Passing by the path gives no note.
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(0));
    // Tab passes over the path box, so a user with a screen reader hears the file name from the
    // View button's description instead.
    QVERIFY(cent->ViewButton()->accessibleDescription().contains(QStringLiteral("LARGECEN.CMP")));
    Press(Qt::Key_V, Qt::AltModifier);
    // A mnemonic shows the button pressed for a moment before it clicks.
    QTRY_VERIFY(vm::LoadedCompressorMapWindow());
    // Watched, because the window is deleted on closing and the test later waits for this pointer
    // to become null.
    QPointer<vm::CompressorMapWindow> map = vm::LoadedCompressorMapWindow();
    QVERIFY(map && WaitActive(map));

    QVERIFY(TabTo(map->RangeField(0)));
    // Arriving by Tab selects the whole text, so the typed "2.4" replaces the old value instead of
    // joining it.
    QCOMPARE(map->RangeField(0)->selectedText(), map->RangeField(0)->text());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.4"));
    Press(Qt::Key_Tab);
    QTRY_VERIFY(!map->RangeField(0)->hasFocus());
    QVERIFY(TabTo(map->Grid()));
    // Tab has to leave the grid rather than step through its cells, or TabTo could spend its keys
    // inside the grid.
    QVERIFY(!map->Grid()->tabKeyNavigation());
    // Enter opens the cell the grid is on; from its title, the first one.
    Press(Qt::Key_Return);
    // The grid uses one line edit for whichever cell is open, so this pointer serves for the later
    // cells as well. The next check makes sure that the focus is in the grid and not in a range
    // field.
    QLineEdit* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(cell && cell->isVisible() && map->Grid()->isAncestorOf(cell));
    QCOMPARE(cell->selectedText(), map->Grid()->item(1, 1)->text());
    QTest::keyClicks(cell, QStringLiteral("45000"));
    Press(Qt::Key_Return);
    QCOMPARE(map->Grid()->item(1, 1)->text(), QStringLiteral("45000"));
    // Enter moved on to the next cell; a character typed on the grid
    // starts the cell it is on afresh.
    QTRY_VERIFY(cell->hasFocus());
    Press(Qt::Key_Tab);
    QTRY_VERIFY(!cell->hasFocus());
    QVERIFY(TabTo(map->Grid()));
    // Enter in column 1 moved on to column 2, and leaving the grid and coming back keeps that
    // place.
    QCOMPARE(map->Grid()->currentColumn(), 2);
    // The 5 opens the cell and becomes its first character. The "1000" typed next completes it to
    // "51000".
    Press(Qt::Key_5);
    QVERIFY(cell->hasFocus());
    QTest::keyClicks(cell, QStringLiteral("1000"));
    Press(Qt::Key_Return);
    QCOMPARE(map->Grid()->item(1, 2)->text(), QStringLiteral("51000"));
    {
      // A cell refused keeps the keyboard once its warning, a message box
      // of the program's own, is answered by Enter.
      vm::QtPrompter boxes(map);
      // Declared after `boxes`, so it is destroyed first and the prompter is out of use before it
      // goes.
      const vm::ScopedPrompter shown(boxes);
      bool warned = false;
      // Set up before the key that brings the warning, because a modal box may hold up that key
      // press until it is answered.
      vm::testing::OnNextModal([&warned](QWidget* box) {
        const QPointer<QWidget> open(box);
        // Enter is sent once the box is active, and not if the box has gone during the wait.
        if (QTest::qWaitForWindowActive(box, vm::testing::kStateWaitMs) && open) {
          warned = true;
          QTest::keyClick(box, Qt::Key_Return);
        }
      });
      QTRY_VERIFY(cell->hasFocus());
      // Enter moved on again, so the open cell is now in column 3. "4..0" is no number, and both
      // the grid and the line edit must return to this text.
      const QString before = map->Grid()->item(1, 3)->text();
      QTest::keyClicks(cell, QStringLiteral("4..0"));
      Press(Qt::Key_Return);
      QTRY_VERIFY(warned);
      QTRY_VERIFY(map->isActiveWindow() && cell->isVisible() && cell->hasFocus());
      QCOMPARE(map->Grid()->item(1, 3)->text(), before);
      QCOMPARE(cell->text(), before);
    }
    Press(Qt::Key_Tab);
    QVERIFY(TabTo(map->Command1(2)));
    Press(Qt::Key_Space);
    QTRY_VERIFY(!map);
    QVERIFY(fx_->prompter.shown.empty());

    // Read afresh from the disk after the window has gone, which shows that the typed values
    // reached the file. The table has the grid's indexes: cell (1, 2) is MapTable[1][2].
    vm::CompressorMapData kept;
    QVERIFY(vm::ReadCompressorMapFile(fx_->Path() / "CENTMAP" / "LARGECEN.CMP", kept));
    QCOMPARE(kept.RangeFields[0], std::string("2.4"));
    QCOMPARE(kept.MapTable[1][1], std::string("45000"));
    QCOMPARE(kept.MapTable[1][2], std::string("51000"));
  }

  // The limits are 5 and 100000, both allowed: 4 and 100001 lie just outside and are refused.
  void theIntercoolerRatingKeepsItsOwnLimitsWithoutTheHelpFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("4") << "4" << true;
    QTest::newRow("5") << "5" << false;
    QTest::newRow("100000") << "100000" << false;
    QTest::newRow("100001") << "100001" << true;
  }
  void theIntercoolerRatingKeepsItsOwnLimitsWithoutTheHelpFile() {
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    // Taken away before the editor opens, so its limits cannot come from the file. The next init
    // puts the file back.
    fx_->Remove("HELP/help10.txt");
    auto* cent = OpenEditor<vm::CentEditor>("frmCent", [](vm::EngineData& e) {
      // The efficiency must be switched on, or the rating would be greyed and take no typing. The
      // 800 in slot 219 is what a refused entry falls back to.
      e.SpecStore[vm::slot::CentIntercoolerEff] = " 1";
      e.SpecStore[219] = "800";
    });
    QVERIFY(cent);
    QCOMPARE(cent->SpecName(14)->text(), QStringLiteral("Intercooler CFM Rating"));
    TypeOver(cent->SpecData(14), typed);
    QTest::keyClick(cent->SpecData(14), Qt::Key_Tab);
    // Gives a late warning the chance to appear, so that the check for no prompt means something
    // in the accepted rows.
    QCoreApplication::processEvents();
    if (refused) {
      QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
      QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
      QTRY_COMPARE(cent->SpecData(14)->text(), QStringLiteral("800"));
    } else {
      QVERIFY(fx_->prompter.shown.empty());
      QCOMPARE(cent->SpecData(14)->text(), typed);
    }
  }

  // Items 0 and 5 ask with side 0, items 6 and 11 put the same menus 45 and 46 to side 1, and the
  // intercooler's menu 47 comes with side 1 too.
  void theTurboButtonsAskForTheirMenuAndStage_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("side");
    QTest::newRow("island 1") << 0 << 45 << 0;
    QTest::newRow("nozzle 1") << 5 << 46 << 0;
    QTest::newRow("island 2") << 6 << 45 << 1;
    QTest::newRow("nozzle 2") << 11 << 46 << 1;
    QTest::newRow("intercooler") << 16 << 47 << 1;
  }
  void theTurboButtonsAskForTheirMenuAndStage() {
    QFETCH(int, item);
    // Gathers every request, so the size shows that one press asks exactly once.
    std::vector<vm::CalcMenuRequest> opened;
    const vm::testing::OfferedCalculators offered{40, 41, 45, 46, 47};
    vm::EditorWindowHooks().OpenCalcWindow = [&](const vm::CalcMenuRequest& r) {
      opened.push_back(r);
    };
    auto* turbo = OpenEditor<vm::TurboEditor>("frmTurbo", [](vm::EngineData& e) {
      // Two stages enable the second stage's items 6 and 11, and the efficiency in slot 240
      // enables the intercooler rating, item 16. With either off, the buttons of those rows would
      // be greyed.
      e.SpecStore[vm::slot::TurboStages] = " 2";
      e.SpecStore[240] = " 1";
    });
    QVERIFY(turbo);
    // Not stored yet: the calculator reads the box as it stands.
    turbo->SpecData(0)->setText(QStringLiteral("612"));
    turbo->PressCalc(item);
    QCOMPARE(opened.size(), std::size_t(1));
    QTEST(opened[0].CalcMenuNumber, "menu");
    QTEST(opened[0].CalcMenuSide, "side");
    QCOMPARE(opened[0].component, 11);
    QCOMPARE(opened[0].live.Text(0), std::string("612"));
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 1);
  }

  // The number of stages enables or greys the second stage's frame but never shows it here. Its
  // stored values must still come through a closing unharmed.
  void theSecondStageStaysHiddenFollowsTheStagesAndPassesThrough() {
    const vm::testing::OfferedCalculators offered{40, 41, 45, 46, 47};
    vm::EditorWindowHooks().OpenCalcWindow = [](const vm::CalcMenuRequest&) {};
    auto* turbo = OpenEditor<vm::TurboEditor>("frmTurbo", [](vm::EngineData& e) {
      e.SpecStore[vm::slot::TurboStages] = " 1";
      e.SpecStore[231] = "650";
      e.SpecStore[235] = "2";
      e.SpecStore[236] = "1.25";
    });
    QVERIFY(turbo);
    QVERIFY(!turbo->SecondStageFrame()->isVisible());
    QVERIFY(!turbo->SecondStageFrame()->isEnabled());
    QVERIFY(!turbo->ClcButton(6)->isEnabled());
    turbo->CmbSpecData(14)->setCurrentIndex(2);
    QVERIFY(turbo->SecondStageFrame()->isEnabled());
    QVERIFY(turbo->SpecData(6)->isEnabled());
    QVERIFY(turbo->ClcButton(11)->isEnabled());
    QVERIFY(!turbo->SecondStageFrame()->isVisible());
    CloseWithOk(turbo);
    const auto& store = fx_->program.engine.SpecStore;
    QCOMPARE(store[231], std::string("650"));
    // This slot comes back with a leading blank, "2" as " 2", while the typed values beside it
    // return as they were.
    QCOMPARE(store[235], std::string(" 2"));
    QCOMPARE(store[236], std::string("1.25"));
    QCOMPARE(store[vm::slot::TurboStages], std::string(" 2"));
  }

  void theMapPictureDrawsTheShippedMapAndMarksPoints() {
    vm::CompressorMapData map;
    QVERIFY(vm::ReadCompressorMapFile(fx_->Path() / "CENTMAP" / "SMALLCEN.CMP", map));
    // In the grid, row 0 holds the CFM values, column 0 the pressure ratios, and the speeds start
    // at (1, 1).
    const vm::MapGrid grid = vm::BuildMapGrid(map);
    vm::CompressorMapPicture picture(fx_->program.graphs);
    // Set to 0 first, so that the 1 checked afterwards must come from Draw.
    fx_->program.graphs.GraphViewMode = 0;
    picture.Draw(grid, vm::kMapSpeedMode);
    QCOMPARE(fx_->program.graphs.GraphViewMode, 1);
    const vm::CompressorMapDrawing& d = picture.Drawing();
    // Just inside the chart's top-left corner: the first CFM on the lowest
    // pressure-ratio line.
    const QPoint corner = picture.PixelOf(d.Area.Left, d.Area.Top) + QPoint(1, 1);
    const double speed = vm::LeadingNumber(grid.Text(1, 1));
    // Rounds to the nearest band with halves going up: 2.4 gives band 2 and 2.5 gives band 3. The
    // clamp then keeps the result within the nine bands from 0 to 8.
    const int band = static_cast<int>(std::floor(0.5 + (speed - d.BottomLevel) * d.BandScale));
    const vm::Rgb expected = vm::MapBandColour(std::clamp(band, 0, 8));
    QCOMPARE(picture.Image().pixelColor(corner), QColor(expected.r, expected.g, expected.b));

    QString caption;
    // Connected before the point is marked, since the caption is sent out as a signal and is not
    // asked for afterwards.
    connect(&picture, &vm::CompressorMapPicture::pointMarked, this,
            [&](const QString& text) { caption = text; });
    const double lastRatio = vm::LeadingNumber(grid.Text(grid.Rows - 1, 0));
    const double lastCfm = vm::LeadingNumber(grid.Text(0, grid.Cols - 1));
    picture.MarkOperatingPoint(lastRatio, lastCfm);
    // The last ratio and the last CFM belong to the bottom-right corner, because the ratio grows
    // downwards in this chart and the CFM to the right.
    QCOMPARE(picture.Image().pixelColor(picture.PixelOf(d.Area.Right, d.Area.Bottom)),
             QColor(Qt::black));
    QCOMPARE(caption, QStringLiteral("CFM = 600       PR = 2.00"));
    // A redraw takes the dots away.
    picture.Draw(grid, vm::kMapEfficiencyMode);
    QVERIFY(picture.Image().pixelColor(picture.PixelOf(d.Area.Right, d.Area.Bottom)) !=
            QColor(Qt::black));
  }
};

// Makes the application object and runs the private slots as tests. The include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SuperchargerEditorsTest)
#include "supercharger_editors_test.moc"
