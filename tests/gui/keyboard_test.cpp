// The keyboard in the program's windows: Enter presses the window's own
// button where it has one, and the button that has the focus in any window,
// Escape its Cancel or Close, Tab moves on out of a comment box; secondary
// windows open over the window that opened them, and a message box always
// has a title.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "analysis_results_fixture.h"
#include "app/about_box.h"
#include "app/commands_summary_window.h"
#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "app/notice_window.h"
#include "calcmenus/calc_data_window.h"
#include "editors/calc_conditions_window.h"
#include "editors/cam_editor.h"
#include "editors/chain_settings_window.h"
#include "editors/editor_hooks.h"
#include "editors/flow_table_editor.h"
#include "editors/head_editor.h"
#include "editors/nitrous_window.h"
#include "editors/short_block_editor.h"
#include "editors/spark_curve_window.h"
#include "editors/spec_editor_window.h"
#include "engine/shell_state.h"
#include "examples/example_compare_window.h"
#include "examples/example_pick.h"
#include "examples/examples_window.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "filelib/names_comments_window.h"
#include "filelib/save_name_dialog.h"
#include "graphs/ascii_export_window.h"
#include "graphs/common_list_picker_window.h"
#include "graphs/graph_colors_window.h"
#include "graphs/graph_comments_window.h"
#include "graphs/graph_scales_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_view.h"
#include "graphs/graph_window.h"
#include "graphs/mixed_format_window.h"
#include "graphs/rpm_chooser_window.h"
#include "graphs/rpm_picker_window.h"
#include "graphs/single_picker_window.h"
#include "graphs/test_browser_window.h"
#include "graphs/titles_editor_window.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "help/help_window.h"
#include "platform/qt_prompter.h"
#include "prefs/file_seek_window.h"
#include "prefs/preferences_window.h"
#include "results/analysis_options_window.h"
#include "results/analysis_report_window.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_window.h"
#include "seeengine/see_engine_options_window.h"
#include "settings/config_data.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::OnNextModal;
using vm::testing::ProgramFolderFixture;

namespace {

// The button of `window` whose caption (its lines run together) or object
// name is `name`, or nullptr.
QAbstractButton* ButtonNamed(const QWidget* window, const QString& name) {
  // Searches the whole tree below `window` and takes the first match. Hidden buttons are passed
  // over, so a button on a page that is not showing cannot be picked.
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    // A caption on two lines, "Full" above "View", is compared as "Full View". An ampersand that
    // marks a shortcut letter stays in the text and would have to be in `name` too.
    const QString caption = button->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (button->isVisible() && (caption == name || button->objectName() == name)) return button;
  }
  return nullptr;
}

// The analysis report window on the screen, if one is.
QWidget* ShownReport() {
  // The report is looked for among the top-level windows because the key that makes it hands back
  // no pointer to it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<vm::AnalysisReportWindow*>(w) && w->isVisible()) return w;
  return nullptr;
}

}  // namespace

// Presses keys in the program's windows and checks what becomes of the window, the focus and the
// engine data. The data-driven tests name a window by a string; Open() starts the main window,
// sets up the data that window needs, opens it and leaves window_ and target_ pointing at it and
// at the control to be typed in. The test then sends its key and looks at the result, and
// cleanup() takes down what was opened, with the main window last. The program folder is shared by
// the cases, so init() puts the state back before each one.
class KeyboardTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  // Declared after fx_, so that it goes before the program data it was started on.
  std::unique_ptr<vm::MainWindow> main_;
  // A QPointer, since many of these windows delete themselves when they close; Closed() reads the
  // null as closed.
  QPointer<QWidget> window_;  // the window the keys go to
  QPointer<QWidget> target_;  // the control that has the focus in it

  // Opens `name`, with the focus where a user would be typing, over the
  // main window standing at `mainPlace` when that is given.
  void Open(const QString& name, const QRect& mainPlace = {}) {
    main_ = vm::testing::StartedMainWindow(fx_->program);
    // A failed check here returns from Open() alone and not from the test, so the callers ask
    // QTest::currentTestFailed() after calling it.
    QVERIFY(main_);
    if (mainPlace.isValid()) {
      main_->setGeometry(mainPlace);
      // Lets the move be handled before the next window opens, since that window takes its place
      // from this one.
      QCoreApplication::processEvents();
    }
    if (name == "main window") {
      window_ = main_.get();
      target_ = main_->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    } else if (name == "save-name dialog") {
      vm::OpenSaveFileDialog(vm::ProgramFileContext(fx_->program), std::nullopt);
      window_ = vm::SaveFileDialogWindow();
      target_ = vm::SaveFileDialogWindow()->NameBox();
    } else if (name == "library browser") {
      // The folder and the example flag are set before the browser opens, so that it lists the
      // shipped example engines.
      fx_->program.shell.LibraryFolder = "Example Total Engine Files";
      fx_->program.shell.ExampleLibraryFlag = 1;
      vm::OpenLibraryBrowser(fx_->program);
      window_ = vm::LibraryBrowserWindow();
      // A row has to be chosen, or Enter would have no engine to open.
      vm::LibraryBrowserWindow()->ChooseRow(0);
      target_ = window_->findChild<QListWidget*>(QStringLiteral("File1"));
    } else if (name == "names and comments") {
      vm::OpenNamesAndComments(vm::ProgramFileContext(fx_->program), false);
      window_ = vm::NamesAndCommentsWindow();
      target_ = vm::NamesAndCommentsWindow()->Box(0);
    } else if (name == "introduction") {
      auto* intro = new vm::CommandsSummaryWindow(main_.get());
      // Closing then deletes the window, and window_ turns null by itself.
      intro->setAttribute(Qt::WA_DeleteOnClose);
      window_ = target_ = intro;
    } else if (name == "about") {
      window_ = vm::AboutBox::ShowAbout(main_.get());
      // The box may have given the focus to none of its controls; the keys then go to the window
      // itself, so target_ is never left null here.
      target_ = window_->focusWidget() ? window_->focusWidget() : window_.data();
    } else if (name == "notice") {
      window_ = target_ =
          vm::NoticeWindow::Load(vm::kNoticeAnalysisCaution, fx_->program.paragraphLines,
                                 fx_->program.shell, fx_->program.folder, main_.get());
    } else if (name == "analysis options") {
      // The report options work on results, so a ready-made set is filled in without running a
      // calculation.
      vm::testing::FillStreetV8Results(fx_->program.results, fx_->program.engine);
      fx_->program.config.DesiredPeakRpm = 6000;
      auto* options = vm::AnalysisOptionsWindow::Open(
          fx_->program.results, fx_->program.engine, fx_->program.config, fx_->program.shell,
          fx_->program.prefs, fx_->program.folder, main_.get());
      window_ = options;
      target_ = options->Text1();
    } else if (name == "results window") {
      // This window stands inside the main window, which is why window_ is changed to the main
      // window further down, while the grid stays the target.
      vm::PastTests(*main_);
      window_ = vm::LoadedResultsWindow();
      target_ = vm::LoadedResultsWindow()->grdOUT();
    } else if (name == "save test data") {
      vm::OpenSaveTestWindow(vm::kSaveCurrentResults, vm::ProgramResultsContext(fx_->program));
      window_ = vm::SaveTestDataWindow();
      target_ = vm::SaveTestDataWindow()->NameBox();
    } else if (name == "see-engine options") {
      vm::testing::FillStreetV8Results(fx_->program.results, fx_->program.engine);
      auto* options = new vm::SeeEngineOptionsWindow(vm::ProgramResultsContext(fx_->program),
                                                     " 6000", main_.get());
      window_ = options;
      target_ = options->cmbSpecData(0);
    } else if (name == "ascii export") {
      // The calculation comes first because it brings up the results window whose menu action
      // opens the export.
      vm::CalcHp(*main_);
      vm::LoadedResultsWindow()->Action("mnuSaveASCII")->trigger();
      window_ = vm::LoadedResultsWindow()->findChild<vm::AsciiExportWindow*>();
      // The window may not have come up. The null is let through here and reported with the
      // window's name by the check after the branches.
      target_ = window_ ? window_->findChild<QListWidget*>(QStringLiteral("List1")) : nullptr;
    } else if (name == "help window") {
      window_ = vm::OpenHelpWindow(fx_->program.shell, fx_->program.folder, 1000, 0, main_.get());
      target_ = window_->findChild<QPushButton*>(QStringLiteral("Command1"));
    } else if (name == "file seek") {
      // The name is set before the window is made, since the constructor is given it.
      fx_->program.shell.SoughtFile = "DVK32.EXE";
      window_ = new vm::FileSeekWindow(fx_->program.shell.SoughtFile,
                                       vm::FileSeekWindow::SystemDrives(), main_.get());
      target_ = window_->findChild<QPushButton*>(QStringLiteral("Command1_0"));
    } else if (name == "short block") {
      // init() installs the file dialogs only, so each branch that opens an editor installs the
      // editors' openers first.
      vm::InstallSpecEditors(fx_->program);
      // The box in front already holds its number as leaving it writes it.
      fx_->program.engine.SpecStore[vm::slot::Bore] = "4";
      vm::SpecEditorOpeners()["frmShortBlock"]();
      auto* editor = qobject_cast<vm::ShortBlockEditor*>(vm::LoadedForm("frmShortBlock"));
      window_ = editor;
      // A choice list: leaving it changes nothing.
      if (editor) target_ = editor->CmbSpecData(3);
    } else if (name == "graph scales") {
      // Fixed scales: the RPM frame's boxes are open.
      fx_->program.graphs = vm::GraphState{};
      // Set on a fresh GraphState, so that no scale from an earlier graph decides which boxes are
      // open.
      fx_->program.graphs.GraphViewMode = 0;
      window_ = vm::OpenGraphScalesWindow(fx_->program.graphs, fx_->program.config,
                                          fx_->program.folder, main_.get(), {});
      target_ = vm::LoadedGraphScalesWindow()->Box(1);
    } else if (name == "graph colours") {
      window_ = vm::OpenGraphColorsWindow(fx_->program.prefs, fx_->program.config,
                                          fx_->program.shell, fx_->program.folder, main_.get());
      // A line list: leaving it keeps its colour.
      target_ = vm::LoadedGraphColorsWindow()->List(5);
    } else if (name == "preferences") {
      vm::OpenPreferencesWindow(fx_->program);
      window_ = vm::LoadedPreferencesWindow();
      target_ = vm::LoadedPreferencesWindow()->Combo1(vm::kPrefHistoryLogSize);
    } else if (name == "intake" || name == "exhaust" || name == "fuel delivery") {
      // One branch serves three editors. The name picks the form here and the list below, so a new
      // editor in this group needs an entry in both.
      vm::InstallSpecEditors(fx_->program);
      // The first box holds its number as leaving it writes it.
      fx_->program.engine.SpecStore[vm::slot::IntakeRunnerDiameter] = "2";
      fx_->program.engine.SpecStore[vm::slot::InjectorRating] = "30";
      const char* form = name == "intake"    ? "frmIntake"
                         : name == "exhaust" ? "frmExhaust"
                                             : "frmFuel";
      vm::SpecEditorOpeners()[form]();
      auto* editor = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(form));
      window_ = editor;
      // A choice list in each: leaving it changes nothing.
      if (editor) target_ = editor->CmbSpecData(name == "intake" ? 5 : name == "exhaust" ? 0 : 3);
    } else if (name == "cam") {
      vm::InstallSpecEditors(fx_->program);
      // The box in front already holds its number as leaving it writes it.
      fx_->program.engine.SpecStore[vm::slot::IntakeCenterline] = "106";
      vm::SpecEditorOpeners()["frmCamx"]();
      auto* editor = qobject_cast<vm::CamEditor*>(vm::LoadedForm("frmCamx"));
      window_ = editor;
      // A choice list: leaving it changes nothing.
      if (editor) target_ = editor->CmbSpecData(8);
    } else if (name == "supercharger type") {
      vm::InstallSpecEditors(fx_->program);
      // The stored type and the option that gets the focus below carry the same number, so the
      // keys start from the option already in force.
      fx_->program.engine.SpecStore[vm::slot::SuperchargerType] = " 1";
      vm::SpecEditorOpeners()["frmSCType"]();
      window_ = vm::LoadedForm("frmSCType");
      if (window_) target_ = window_->findChild<QWidget*>(QStringLiteral("SCType_1"));
    } else if (name == "roots" || name == "centrifugal" || name == "turbo") {
      vm::InstallSpecEditors(fx_->program);
      const char* form = name == "roots"         ? "frmRoots"
                         : name == "centrifugal" ? "frmCent"
                                                 : "frmTurbo";
      vm::SpecEditorOpeners()[form]();
      auto* editor = qobject_cast<vm::SpecEditorWindow*>(vm::LoadedForm(form));
      // Kept even when null: the check after the branches then reports the window by name.
      window_ = editor;
      // A choice list in each: leaving it changes nothing.
      const int list = name == "roots" ? 1 : name == "centrifugal" ? 6 : 4;
      if (editor) target_ = editor->CmbSpecData(list);
    } else if (name == "compressor map") {
      vm::InstallSpecEditors(fx_->program);
      fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@SMALLCEN.CMP";
      // Opened through the hook that the editors call, and not through the table of openers the
      // other editors use.
      vm::EditorWindowHooks().ShowCompressorMapEditor();
      window_ = vm::LoadedForm("frmCentMap");
      if (window_) target_ = window_->findChild<QLineEdit*>(QStringLiteral("SpecData_0"));
    } else if (name == "head") {
      vm::InstallSpecEditors(fx_->program);
      vm::SpecEditorOpeners()["frmHead"]();
      auto* editor = qobject_cast<vm::HeadEditor*>(vm::LoadedForm("frmHead"));
      window_ = editor;
      if (editor) target_ = editor->CmbSpecData(0);
    } else if (name == "spark curve") {
      vm::InstallSpecEditors(fx_->program);
      vm::SpecEditorOpeners()["frmSpark"]();
      auto* editor = qobject_cast<vm::SparkCurveEditor*>(vm::LoadedForm("frmSpark"));
      window_ = editor;
      if (editor) target_ = editor->CmbSpecData(0);
    } else if (name == "nitrous") {
      vm::InstallSpecEditors(fx_->program);
      vm::SpecEditorOpeners()["frmNOX"]();
      auto* editor = qobject_cast<vm::NitrousEditor*>(vm::LoadedForm("frmNOX"));
      window_ = editor;
      // An option that is off: the keys move on without choosing it.
      if (editor) target_ = editor->TypeOption(2);
    } else if (name == "calculation conditions" || name == "chain settings") {
      // Two unrelated window classes share this branch; the casts below tell which one came up, as
      // the wrong cast gives null.
      vm::InstallSpecEditors(fx_->program);
      const char* form = name == "chain settings" ? "frmChain" : "frmCalcConds";
      vm::SpecEditorOpeners()[form]();
      window_ = vm::LoadedForm(form);
      // A choice list in each: leaving it changes nothing.
      if (auto* conditions = qobject_cast<vm::CalcConditionsWindow*>(window_.data())) {
        target_ = conditions->CmbSpecData(0);
      } else if (auto* chain = qobject_cast<vm::ChainSettingsWindow*>(window_.data())) {
        target_ = chain->CmbSpecData(0);
      }
    } else if (name == "calculation") {
      vm::InstallSpecEditors(fx_->program);
      vm::CalcMenuRequest request;
      // The request is made by hand, so no editor stands behind the calculation window.
      request.CalcMenuNumber = 50;
      vm::EditorWindowHooks().OpenCalcWindow(request);
      window_ = vm::LoadedCalcWindow();
      // The method list: moving on keeps its choice.
      if (window_) target_ = vm::LoadedCalcWindow()->Combo1(1);
    } else if (name == "flow table") {
      vm::ShowFlowTable(vm::ProgramEditorContext(fx_->program), fx_->program.config, 0);
      auto* table = qobject_cast<vm::FlowTableEditor*>(vm::LoadedForm("frmFlowTable"));
      window_ = table;
      if (table) target_ = table->LiftBox(0);
    } else if (name == "graph window") {
      vm::CalcHp(*main_);
      vm::LoadedResultsWindow()->Action("mnuGraph")->trigger();
      window_ = vm::LoadedGraphWindow();
      if (window_) target_ = vm::LoadedGraphWindow()->Plot();
    } else if (name == "test browser" || name == "common list picker" || name == "rpm picker" ||
               name == "rpm chooser") {
      // These four lists are opened over the results window, so a calculation has to bring that
      // window up first.
      vm::CalcHp(*main_);
      const vm::ResultsContext ctx = vm::ProgramResultsContext(fx_->program);
      QWidget* results = vm::LoadedResultsWindow();
      if (name == "test browser") {
        window_ = vm::OpenTestBrowserWindow(ctx, vm::kBrowseRetrieveTest, results);
      } else if (name == "common list picker") {
        window_ = vm::OpenCommonListPicker(ctx, fx_->program.graphs, true, results, {});
      } else if (name == "rpm picker") {
        window_ = vm::OpenRpmPickerWindow(ctx, fx_->program.graphs, results, {});
      } else {
        // This one is handed its own short list, 2000 and 2500, instead of taking the speeds from
        // the results.
        window_ =
            vm::OpenRpmChooserWindow({{}, "1/2/2026", {2000, 2500}}, true, ctx.folder, results, {});
      }
      // Takes the first list found in the window, whatever its object name.
      target_ = window_ ? window_->findChild<QListWidget*>() : nullptr;
    } else if (name == "examples" || name == "example comparison") {
      // The steps go in order: find the library, prepare the head examples in it, name the
      // category and the component, and then open a window that reads them.
      vm::LocateExampleLibrary(fx_->program.examples, fx_->program.shell, fx_->program.prefs,
                               fx_->program.folder);
      vm::PrepareExampleKind(fx_->program.examples, vm::kHead);
      fx_->program.examples.ExampleCategory = "SBCVhed.NEW";
      fx_->program.shell.CurrentComponent = vm::kHead;
      if (name == "examples") {
        window_ = vm::OpenExamplesWindow(fx_->program, main_.get());
        target_ = window_->findChild<QTableWidget*>(QStringLiteral("Grid1"));
      } else {
        // The comparison is opened directly, so the choice that the examples window would have
        // made is written here.
        fx_->program.examples.ChosenExampleIndex = 1;
        fx_->program.examples.ChosenExample = "350 2.02-1.60 Iron~@~notes";
        window_ = vm::OpenExampleCompareWindow(fx_->program, main_.get());
        target_ = window_->findChild<QPushButton*>(QStringLiteral("Command1"));
      }
    } else if (name == "mixed format") {
      vm::CalcHp(*main_);
      vm::LoadedResultsWindow()->Action("mnuGraph")->trigger();
      vm::GraphWindow* graph = vm::LoadedGraphWindow();
      // The next line uses the pointer, so the case has to stop here; QFAIL returns from Open().
      if (!graph) QFAIL("no graph window");
      graph->Action("mnuQuickMixed")->trigger();
      // The search starts from the top-level window that holds the graph, as the graph window may
      // itself stand inside another.
      window_ = graph->window()->findChild<vm::MixedFormatWindow*>();
      if (window_) target_ = window_->findChild<QListWidget*>(QStringLiteral("List1"));
    } else if (name == "single picker") {
      vm::CalcHp(*main_);
      vm::LoadedResultsWindow()->Action("mnuGraph")->trigger();
      vm::GraphWindow* graph = vm::LoadedGraphWindow();
      if (!graph) QFAIL("no graph window");
      graph->Action("mnuQuickSingle")->trigger();
      window_ = graph->window()->findChild<vm::SinglePickerWindow*>();
      if (window_) target_ = window_->findChild<QListWidget*>(QStringLiteral("List1"));
    } else if (name == "titles editor" || name == "printed comments") {
      // The flag picks the menu action, the window class and the name of the box. The three belong
      // together and must be changed together.
      const bool titles = name == "titles editor";
      vm::CalcHp(*main_);
      vm::LoadedResultsWindow()->Action("mnuGraph")->trigger();
      vm::GraphWindow* graph = vm::LoadedGraphWindow();
      if (!graph) QFAIL("no graph window");
      fx_->program.graphs.TitlesHintShownFlag = 1;
      fx_->program.config.GraphCommentFlag = 1;
      graph->Action(titles ? "mnuFormatEditTitles" : "mnuPrintComments")->trigger();
      if (titles) {
        window_ = graph->window()->findChild<vm::TitlesEditorWindow*>();
      } else {
        window_ = graph->window()->findChild<vm::GraphCommentsWindow*>();
      }
      const QString box = titles ? QStringLiteral("List1") : QStringLiteral("Text1_2");
      if (window_) target_ = window_->findChild<QWidget*>(box);
    } else if (name == "analysis report") {
      window_ = target_ =
          new vm::AnalysisReportWindow(fx_->program.engine, fx_->program.shell, fx_->program.prefs,
                                       fx_->program.folder, main_.get());
      // Closing deletes the report, which empties both pointers, as they point at the same widget.
      window_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A name that matches no branch gets here with window_ still null, because cleanup() left it
    // so, and fails with that name. A new branch has to set target_ as well as window_, since the
    // focus is given to target_ below.
    QVERIFY2(window_, qPrintable(name));
    // Does nothing for a window that its opener has already shown.
    window_->show();
    // The results window stands inside the main window.
    if (name == "results window") window_ = main_.get();
    // A notice stands beside the window in front; it never takes over.
    if (name != "notice") {
      window_->activateWindow();
      // The focus and the keys belong to the active window, so the case does not go on until this
      // one has been activated.
      QVERIFY(QTest::qWaitForWindowActive(window_, vm::testing::kStateWaitMs));
    }
    target_->setFocus();
    // On a desktop the focus follows the activation the window manager
    // gives; a window that puts it elsewhere itself still gets the key.
    if (name != "notice") (void)QTest::qWaitFor([this] { return target_->hasFocus(); }, 1000);
  }

  // Covers both ways of closing: a window that deletes itself leaves a null pointer, and one that
  // is merely hidden is no longer visible.
  bool Closed() const { return !window_ || !window_->isVisible(); }

 private slots:
  void init() {
    // One program folder for all the cases: seeding it is the slow part.
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    // The results, their grid and their view are emptied one by one on top of ResetState(), so
    // that a calculation from one case does not show up in the next.
    vm::EraseResults(fx_->program.results);
    fx_->program.grid = vm::ResultsGrid();
    fx_->program.view = vm::ResultsView();
    // These hooks are reached through a function and not through fx_->program, so they are put
    // back on their own.
    vm::ResultsWindowHooks() = vm::ResultsHooks();
    vm::InstallFileDialogs(fx_->program);
  }
  void cleanupTestCase() { fx_.reset(); }
  // Closes what a case may have left open, whether it passed or stopped halfway. The loaded
  // windows are asked for by function because a key can open a window that window_ does not point
  // at, such as the comparison after F5 in the examples.
  void cleanup() {
    if (vm::LoadedGraphWindow()) vm::LoadedGraphWindow()->close();
    delete vm::LoadedExampleCompareWindow();
    vm::CloseResultsWindow();
    vm::CloseLibraryBrowser();
    vm::CloseSaveFileDialog();
    vm::CloseSaveTestWindow();
    delete vm::NamesAndCommentsWindow();
    // The main window belongs to main_, and deleting it here as well would destroy it twice. A
    // window that has already deleted itself has left window_ null.
    if (window_ && window_ != main_.get()) delete window_.data();
    // Enter in the analysis options opens a report of its own, which window_ does not follow.
    if (QWidget* report = ShownReport()) delete report;
    delete vm::LoadedHelpWindow();
    // Runs the deletions that closing has only queued, while the main window that may be their
    // parent is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // When window_ points at the main window, this empties it too, so the next Open() starts from
    // null.
    main_.reset();
  }

  // The key and its modifiers travel as plain ints and are cast back in keys(). The outcome is one
  // of the words that keys() compares with, and a new word needs a branch there.
  void keys_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("outcome");
    const int none = Qt::NoModifier;
    // The arguments are the title of the case, the window's name as Open() knows it, the key, the
    // modifiers and the outcome.
    auto row = [](const char* name, const char* window, Qt::Key key, int modifiers,
                  const char* outcome) {
      QTest::newRow(name) << QString::fromLatin1(window) << int(key) << modifiers
                          << QString::fromLatin1(outcome);
    };
    // "opened" asks for more than "closed": the window must go and the engine's file name must
    // change.
    row("library browser: Enter opens the chosen engine", "library browser", Qt::Key_Return, none,
        "opened");
    row("library browser: Escape cancels", "library browser", Qt::Key_Escape, none, "closed");
    row("analysis options: Enter makes the report", "analysis options", Qt::Key_Return, none,
        "report");
    row("analysis options: Escape cancels", "analysis options", Qt::Key_Escape, none, "closed");
    row("about: Enter is OK", "about", Qt::Key_Return, none, "closed");
    row("notice: Escape is OK", "notice", Qt::Key_Escape, none, "closed");
    row("analysis report: Escape cancels", "analysis report", Qt::Key_Escape, none, "closed");
    // The window here stands in the main window, which stays on the screen, so "back" looks for
    // the loaded results window to be gone instead of asking Closed().
    row("results window: Escape goes back", "results window", Qt::Key_Escape, none, "back");
    row("save-name dialog: Escape cancels", "save-name dialog", Qt::Key_Escape, none, "closed");
    row("ascii export: Escape cancels", "ascii export", Qt::Key_Escape, none, "closed");
    // The name box moves on with Enter; saving takes a press of OK.
    row("save-name dialog: Enter moves on", "save-name dialog", Qt::Key_Return, none, "moved on");
    row("names and comments: Escape cancels the changes", "names and comments", Qt::Key_Escape,
        none, "closed");
    row("names and comments: Tab leaves the box", "names and comments", Qt::Key_Tab, none,
        "moved on");
    // The box gives up plain Tab for moving on, so Ctrl+Tab is the way left to type one.
    row("names and comments: Ctrl+Tab types a tab", "names and comments", Qt::Key_Tab,
        Qt::ControlModifier, "typed a tab");
    row("main window: Tab leaves the comment box", "main window", Qt::Key_Tab, none, "moved on");
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still set.
    row("main window: Shift+Tab leaves it backwards", "main window", Qt::Key_Backtab,
        Qt::ShiftModifier, "moved on");
    row("short block: Escape is OK", "short block", Qt::Key_Escape, none, "closed");
    row("short block: Enter moves on", "short block", Qt::Key_Return, none, "moved on");
    // A choice list would by itself take Down as the next choice. "moved on" therefore also checks
    // that the engine has not been marked as changed.
    row("short block: Down moves on, the choice kept", "short block", Qt::Key_Down, none,
        "moved on");
    row("short block: Up moves back, the choice kept", "short block", Qt::Key_Up, none, "moved on");
    row("intake: Escape is OK", "intake", Qt::Key_Escape, none, "closed");
    row("intake: Enter moves on", "intake", Qt::Key_Return, none, "moved on");
    row("exhaust: Escape is OK", "exhaust", Qt::Key_Escape, none, "closed");
    row("exhaust: Down moves on, the choice kept", "exhaust", Qt::Key_Down, none, "moved on");
    // The fuel delivery window has no cancel button.
    row("fuel delivery: Escape does nothing", "fuel delivery", Qt::Key_Escape, none, "stays");
    row("fuel delivery: Enter moves on", "fuel delivery", Qt::Key_Return, none, "moved on");
    row("head: Escape is OK", "head", Qt::Key_Escape, none, "closed");
    row("head: Enter moves on, the choice kept", "head", Qt::Key_Return, none, "moved on");
    row("flow table: Escape is OK", "flow table", Qt::Key_Escape, none, "closed");
    row("flow table: Enter moves on", "flow table", Qt::Key_Return, none, "moved on");
    row("flow table: Down moves on", "flow table", Qt::Key_Down, none, "moved on");
    // The sample OK of the introduction is the Escape key's button, and it
    // does nothing: the window closes by its Cancel.
    row("introduction: Escape presses the sample OK", "introduction", Qt::Key_Escape, none,
        "stays");
    // Escape never saves; Enter in the name box moves on.
    row("save test data: Escape cancels", "save test data", Qt::Key_Escape, none, "closed");
    row("save test data: Enter moves on", "save test data", Qt::Key_Return, none, "moved on");
    // Escape cancels the options; it never opens the cycle table.
    row("see-engine options: Escape cancels", "see-engine options", Qt::Key_Escape, none, "closed");
    // The help must open at topic 1000, page 0, which "help" compares with the shell state.
    row("main window: F1 shows its help", "main window", Qt::Key_F1, none, "help");
    row("help window: Escape closes it", "help window", Qt::Key_Escape, none, "closed");
    row("file seek: Escape cancels", "file seek", Qt::Key_Escape, none, "closed");
    // The arrows and Enter move between the lists without choosing anew.
    row("preferences: Down moves on", "preferences", Qt::Key_Down, none, "moved on");
    row("preferences: Up moves back", "preferences", Qt::Key_Up, none, "moved on");
    row("preferences: Enter moves on", "preferences", Qt::Key_Return, none, "moved on");
    row("preferences: Escape cancels", "preferences", Qt::Key_Escape, none, "closed");
    row("cam: Escape is OK", "cam", Qt::Key_Escape, none, "closed");
    row("cam: Enter moves on", "cam", Qt::Key_Return, none, "moved on");
    row("cam: Down moves on, the choice kept", "cam", Qt::Key_Down, none, "moved on");
    row("graph window: Escape goes back", "graph window", Qt::Key_Escape, none, "closed");
    row("examples: Escape cancels", "examples", Qt::Key_Escape, none, "closed");
    // F5 picks the marked example: the comparison takes the window's place.
    row("examples: F5 picks", "examples", Qt::Key_F5, none, "closed");
    row("example comparison: Escape cancels", "example comparison", Qt::Key_Escape, none, "closed");
    row("graph colours: Down moves on, the colour kept", "graph colours", Qt::Key_Down, none,
        "moved on");
    row("graph colours: Up moves back", "graph colours", Qt::Key_Up, none, "moved on");
    row("graph colours: Enter moves on", "graph colours", Qt::Key_Return, none, "moved on");
    row("graph colours: Escape cancels", "graph colours", Qt::Key_Escape, none, "closed");
    row("graph scales: Enter moves on", "graph scales", Qt::Key_Return, none, "moved on");
    row("graph scales: Down moves on", "graph scales", Qt::Key_Down, none, "moved on");
    row("graph scales: Up moves back", "graph scales", Qt::Key_Up, none, "moved on");
    row("spark curve: Escape is OK", "spark curve", Qt::Key_Escape, none, "closed");
    row("spark curve: Down moves on, the choice kept", "spark curve", Qt::Key_Down, none,
        "moved on");
    row("nitrous: Escape is OK", "nitrous", Qt::Key_Escape, none, "closed");
    // The window sees the keys first: on an option they move on, the type kept.
    row("nitrous: Down moves on from an option", "nitrous", Qt::Key_Down, none, "moved on");
    row("nitrous: Up moves back from an option", "nitrous", Qt::Key_Up, none, "moved on");
    row("nitrous: Enter moves on from an option", "nitrous", Qt::Key_Return, none, "moved on");
    row("calculation conditions: Escape is OK", "calculation conditions", Qt::Key_Escape, none,
        "closed");
    row("calculation conditions: Down moves on, the choice kept", "calculation conditions",
        Qt::Key_Down, none, "moved on");
    row("chain settings: Escape is OK", "chain settings", Qt::Key_Escape, none, "closed");
    row("chain settings: Enter moves on", "chain settings", Qt::Key_Return, none, "moved on");
    // The calculation window cancels with Escape, while the editors above take it as OK.
    row("calculation: Escape cancels", "calculation", Qt::Key_Escape, none, "closed");
    row("calculation: Enter moves on", "calculation", Qt::Key_Return, none, "moved on");
    row("calculation: Down moves on, the choice kept", "calculation", Qt::Key_Down, none,
        "moved on");
    row("test browser: Escape cancels", "test browser", Qt::Key_Escape, none, "closed");
    row("common list picker: Escape cancels", "common list picker", Qt::Key_Escape, none, "closed");
    row("rpm picker: Escape cancels", "rpm picker", Qt::Key_Escape, none, "closed");
    row("rpm chooser: Escape cancels", "rpm chooser", Qt::Key_Escape, none, "closed");
    row("supercharger type: Escape is OK", "supercharger type", Qt::Key_Escape, none, "closed");
    row("roots: Escape is OK", "roots", Qt::Key_Escape, none, "closed");
    row("roots: Down moves on, the choice kept", "roots", Qt::Key_Down, none, "moved on");
    row("centrifugal: Escape is OK", "centrifugal", Qt::Key_Escape, none, "closed");
    row("centrifugal: Enter moves on", "centrifugal", Qt::Key_Return, none, "moved on");
    row("turbo: Escape is OK", "turbo", Qt::Key_Escape, none, "closed");
    row("turbo: Up moves back, the choice kept", "turbo", Qt::Key_Up, none, "moved on");
    // The target is a text box here and not a choice list.
    row("compressor map: Enter moves on", "compressor map", Qt::Key_Return, none, "moved on");
    row("titles editor: Escape cancels", "titles editor", Qt::Key_Escape, none, "closed");
    row("single picker: Escape cancels", "single picker", Qt::Key_Escape, none, "closed");
    row("mixed format: Escape is OK", "mixed format", Qt::Key_Escape, none, "closed");
    row("single picker: Enter is OK", "single picker", Qt::Key_Return, none, "closed");
    row("printed comments: Escape closes", "printed comments", Qt::Key_Escape, none, "closed");
    // A plain text box would by itself type the tab, so the text is compared before and after as
    // well as the focus.
    row("printed comments: Tab moves on out of the graph comment", "printed comments", Qt::Key_Tab,
        none, "moved on");
  }

  // Opens the window, notes the state just before the key, sends the key and then checks by the
  // outcome's word. What is noted is the text of a comment box and the name of the engine file;
  // the change flags are cleared instead, so a flag that is set afterwards is the key's doing.
  void keys() {
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, outcome);
    Open(window);
    // A failed Open() may have left the pointers null, so nothing further is tried.
    if (QTest::currentTestFailed()) return;
    // An editor opens in its first number box: the user moves onto a list
    // before pressing a key there. What opening the window and leaving the
    // box write is not the key's doing, so the flags count from here.
    if (target_ && qobject_cast<QComboBox*>(target_.data()) && !target_->hasFocus()) {
      if (!target_->window()->isActiveWindow()) QApplication::setActiveWindow(target_->window());
      // The reason tells the list that it was reached by Tab, as it would be for a user at the
      // keyboard.
      target_->setFocus(Qt::TabFocusReason);
    }
    // Lets the writes that follow from leaving the first box finish before the flags are cleared
    // on the next line; the other way round they would count against the key.
    QCoreApplication::processEvents();
    fx_->program.engine.ChangedFlags.fill(0);
    // Null for other kinds of control; the text checks below are then passed over.
    const auto* box = qobject_cast<QPlainTextEdit*>(target_.data());
    const QString textBefore = box ? box->toPlainText() : QString();
    const std::string engineBefore = fx_->program.engine.ComponentFileNames[0];

    // The key is sent to the control itself, so the case does not hang on where the window manager
    // has put the focus.
    QTest::keyClick(target_, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();

    if (outcome == "closed") {
      // Tried again for a while, since the window may close only once more events have run.
      QTRY_VERIFY(Closed());
    } else if (outcome == "opened") {
      QTRY_VERIFY(Closed());
      // The browser closing is not enough, as Escape does that too; the name shows that an engine
      // was really opened.
      QVERIFY(fx_->program.engine.ComponentFileNames[0] != engineBefore);
    } else if (outcome == "back") {
      QTRY_VERIFY(vm::LoadedResultsWindow() == nullptr);
    } else if (outcome == "report") {
      QTRY_VERIFY(ShownReport() != nullptr);
    } else if (outcome == "moved on") {
      QVERIFY(!Closed());
      // It does not matter which control got the focus, so Up, Down, Tab and Enter can share this
      // outcome.
      QVERIFY(QApplication::focusWidget() != target_);
      // An Enter or Tab that moved on and was typed as well would show up here.
      if (box) QCOMPARE(box->toPlainText(), textBefore);
      // A list that took the arrow as a new choice would have marked the engine as changed.
      QCOMPARE(fx_->program.engine.ChangedFlags[0], int16_t(0));
      // The same engine must still be loaded, so a key that moves on has not opened another.
      QCOMPARE(fx_->program.engine.ComponentFileNames[0], engineBefore);
    } else if (outcome == "typed a tab") {
      QVERIFY(box);
      // One tab more than before, and not simply one tab, because the box may already hold some.
      QCOMPARE(box->toPlainText().count(QLatin1Char('\t')),
               textBefore.count(QLatin1Char('\t')) + 1);
      // Typing a tab must not move the focus as well.
      QCOMPARE(QApplication::focusWidget(), target_.data());
    } else if (outcome == "help") {
      QTRY_VERIFY(vm::LoadedHelpWindow() != nullptr);
      QCOMPARE(fx_->program.shell.HelpTopic, 1000);
      QCOMPARE(fx_->program.shell.HelpPage, 0);
    } else if (outcome == "stays") {
      // That nothing happens cannot be waited for, so a close that comes late gets 20 ms to show
      // itself.
      QTest::qWait(20);
      QVERIFY(!Closed());
    } else {
      // A misspelt word in the table fails here instead of passing with nothing checked.
      QFAIL(qPrintable("no such outcome: " + outcome));
    }
  }

  // Enter presses the button that has the focus, whatever the window, as in
  // a message box; the keypad's Enter too.
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");  // its caption, or its object name
    QTest::addColumn<int>("key");
    // The key is Return unless the row gives another. The title is made from the window and the
    // button, as in "rpm chooser: OK", and leaves out the key, so the same pair with two keys
    // would give two rows one title.
    auto row = [](const char* window, const char* button, Qt::Key key = Qt::Key_Return) {
      QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(window),
                                                             QLatin1String(button))))
          << QString::fromLatin1(window) << QString::fromLatin1(button) << int(key);
    };
    row("save test data", "Save Only");
    row("preferences", "Restart Showing Help Tips");
    // Key_Enter is the key on the keypad; Key_Return is the one on the main keyboard.
    row("preferences", "Cancel", Qt::Key_Enter);
    // Found by its object name, where most rows give the caption.
    row("notice", "Command1");
    row("rpm chooser", "OK");
    row("test browser", "Cancel");
    row("help window", "Cancel");
    row("results window", "Notes");
    row("graph window", "Full View");
    row("graph window", "Command3D1_2");  // the cursor, a button with a picture
    row("short block", "OK");
  }

  // Puts the focus on the named button, presses Enter there and counts the clicks. What the button
  // then does is left to other tests, so windows of different kinds can share this one.
  void enterPressesTheFocusedButton() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    // A test is saved into a folder of the library, once it has a name.
    if (window == "save test data")
      std::filesystem::create_directories(fx_->Path() / "SAVEDDTA" / "ENG");
    Open(window);
    if (QTest::currentTestFailed()) return;
    // The test needs a name before it can be saved, and the button must be enabled for the checks
    // below.
    if (window == "save test data") QTest::keyClicks(target_, QStringLiteral("KEYS"));
    // The click may close the window and delete the button, so it is held by a QPointer.
    QPointer<QAbstractButton> pressed = ButtonNamed(window_, button);
    QVERIFY2(pressed, qPrintable(button));
    QVERIFY(pressed->isEnabled());
    // The spy is set up before the key is pressed, and its count can still be read if the button
    // is deleted by its own click.
    QSignalSpy clicks(pressed.data(), &QAbstractButton::clicked);
    pressed->setFocus();
    // A notice stands beside the window in front without the activation.
    if (window != "notice") QTRY_VERIFY(pressed->hasFocus());
    // A real press on the keypad carries the keypad modifier, so the two go together here.
    QTest::keyClick(pressed, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    // Exactly one click: none would mean that Enter was ignored, and two that it was acted on
    // twice.
    QCOMPARE(clicks.count(), 1);
  }

  void tabNeverGetsStuck_data() {
    QTest::addColumn<QString>("window");
    for (const char* name :
         {"main window", "save-name dialog", "library browser", "names and comments",
          "introduction", "about", "analysis options", "analysis report", "results window",
          "save test data", "ascii export", "help window", "file seek", "graph colours"}) {
      // The name serves both as the title of the row and as the window that Open() is asked for.
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  // Follows Tab round the window until it returns to where the walk began. A control that keeps
  // the focus fails at once and is named; a round that never closes fails at the end.
  void tabNeverGetsStuck() {
    QFETCH(QString, window);
    Open(window);
    if (QTest::currentTestFailed()) return;
    // Every press of Tab takes the focus somewhere else, and in a round
    // of presses it comes back to the control it first went to.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The walk is measured from the first stop and not from the opening focus, which may be a
    // place that Tab does not come back to, such as the window itself in the introduction.
    const QWidget* start = QApplication::focusWidget();
    QVERIFY(start);
    bool back = false;
    // The limit of 60 presses ends a walk that never returns. A window with more stops than that
    // would need a higher one.
    for (int i = 0; i < 60 && !back; ++i) {
      const QWidget* before = QApplication::focusWidget();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      const QWidget* after = QApplication::focusWidget();
      // A null focus also counts as stuck, since the next press would have no control to go to.
      QVERIFY2(after && after != before,
               qPrintable(QStringLiteral("Tab stays in %1").arg(before->objectName())));
      back = after == start;
    }
    QVERIFY(back);
    // Passing through the controls must not mark the engine as changed.
    QCOMPARE(fx_->program.engine.ChangedFlags[0], int16_t(0));
  }

  void secondaryWindowsOpenOverTheirOpener_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"library browser", "save-name dialog", "names and comments", "about",
                             "analysis options"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }

  // Puts the main window off the middle of the screen, opens a window from it and measures how far
  // apart the two middles are.
  void secondaryWindowsOpenOverTheirOpener() {
    QFETCH(QString, window);
    // Higher than the middle of the screen (800 by 600 offscreen, larger on
    // a desktop), with room across and above for the windows it opens, its
    // title bar on the screen; moved just before the window opens, as a
    // window manager may still be carrying out the move when it does.
    Open(window, QRect(-30, 40, 780, 460));
    // The geometry's middle is about 269 down, and a title bar raises the frame's middle a little.
    // The middle of an 800 by 600 screen is at 300, so a limit of 280 shows that the move was
    // carried out.
    QVERIFY(main_->frameGeometry().center().y() < 280);
    if (QTest::currentTestFailed()) return;
    QVERIFY(window_->isVisible());
    // Frames are compared and not contents, so that the title bars are counted on both sides.
    const QPoint off = window_->frameGeometry().center() - main_->frameGeometry().center();
    // The length is the two distances added: 2 across and 2 down pass, 3 and 2 do not. A window
    // centred on an 800 by 600 screen instead would be about 40 across and 30 down from this main
    // window.
    QVERIFY2(off.manhattanLength() <= 4,
             qPrintable(
                 QStringLiteral("%1 %2 from the main window's middle").arg(off.x()).arg(off.y())));
  }

  void aMessageBoxAlwaysHasATitle() {
    // A real QtPrompter, because the title belongs to the message box that Qt shows.
    vm::QtPrompter prompter;
    QString title;
    // Set up before Show(), which does not return until the box is closed. The handler therefore
    // has to read the title and close the box itself.
    OnNextModal([&title](QWidget* modal) {
      title = modal->windowTitle();
      static_cast<QMessageBox*>(modal)->done(0);
    });
    // An empty title is replaced by the program's name.
    prompter.Show({"No Head selected to delete", ""});
    QCOMPARE(title, QStringLiteral("Velmora Pro"));
    // The handler is meant for the next box alone, so it is set up again for the second.
    OnNextModal([&title](QWidget* modal) {
      title = modal->windowTitle();
      static_cast<QMessageBox*>(modal)->done(0);
    });
    prompter.Show({"Saved.", "Save Engine"});
    // A title that is given is shown as it stands.
    QCOMPARE(title, QStringLiteral("Save Engine"));
  }
};

// Makes the application and runs the private slots, pairing a test with the _data slot of the same
// name. The moc include follows because the Q_OBJECT class is declared in this file.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
