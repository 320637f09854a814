#pragma once
// Opens every window the program can show, each in the state that shows the
// most of it (a results window after "Calc HP", an editor with its longest
// captions, every notice and first-use tip), and hands each window as it is
// shown to a check, which says what it finds wrong there. The text-fit and
// the accessibility checks walk the same windows.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "analysis_results_fixture.h"
#include "app/about_box.h"
#include "app/commands_summary_window.h"
#include "app/decimal_comma_warning.h"
#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "app/notice_window.h"
#include "app/splash_screen.h"
#include "calcmenus/calc_data_window.h"
#include "editors/editor_hooks.h"
#include "editors/flow_table_editor.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "examples/category_picker.h"
#include "examples/example_compare_window.h"
#include "examples/example_pick.h"
#include "examples/examples_window.h"
#include "examples/flow_bench_browser.h"
#include "examples/flow_bench_options_window.h"
#include "examples/user_categories.h"
#include "filelib/file_dialogs.h"
#include "filelib/import_all_files.h"
#include "filelib/library_browser.h"
#include "filelib/names_comments_window.h"
#include "filelib/save_name_dialog.h"
#include "graphs/ascii_export_window.h"
#include "graphs/common_list_delete_window.h"
#include "graphs/common_list_file.h"
#include "graphs/common_list_picker_window.h"
#include "graphs/graph_colors_window.h"
#include "graphs/graph_comments_window.h"
#include "graphs/graph_scales_window.h"
#include "graphs/graph_state.h"
#include "graphs/graph_window.h"
#include "graphs/mixed_format_window.h"
#include "graphs/rpm_chooser_window.h"
#include "graphs/rpm_picker_window.h"
#include "graphs/save_pattern_window.h"
#include "graphs/single_picker_window.h"
#include "graphs/test_browser_window.h"
#include "graphs/titles_editor_window.h"
#include "gui_test_support.h"
#include "help/help_screens.h"
#include "help/help_tip_window.h"
#include "help/help_window.h"
#include "longest_notes.h"
#include "platform/program_folder.h"
#include "platform/qt_prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "prefs/file_seek_window.h"
#include "prefs/preferences_window.h"
#include "prefs/send_window.h"
#include "printouts/layout_window.h"
#include "printouts/print_options_window.h"
#include "results/analysis_facts.h"
#include "results/analysis_options_window.h"
#include "results/analysis_report.h"
#include "results/analysis_report_window.h"
#include "results/calc_commands.h"
#include "results/history_window.h"
#include "results/new_name_window.h"
#include "results/output_definitions.h"
#include "results/results_view.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_window.h"
#include "results/test_results_file.h"
#include "seeengine/see_engine_options_window.h"
#include "seeengine/see_engine_window.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/live/progress_window.h"
#include "sim/live/qt_run_host.h"
#include "sim/live/tuning_layout.h"
#include "sim/live/tuning_window.h"
#include "started_main_window.h"
#include "state_waits.h"
#include "support/test_paths.h"

namespace vm::testing {

// Every window the program can show today. A window built later joins this
// list (and is opened in WindowWalk::Open below) when it is built, so that
// every check that walks the windows looks at it as at these.
inline constexpr const char* kWalkedWindows[] = {
    "MDIForm1",        // main window
    "PrintScreen",     // notice
    "frmComma",        // decimal-comma warning
    "frmCmmdIntro",    // summary of windows commands
    "frmAbout",        // about box
    "SplashForm",      // splash
    "Rtrvfile",        // library browser, an engine chosen
    "frmSaveFile",     // save-name dialog
    "frmComments",     // names and comments, ordinary and save mode
    "Progress",        // calculation progress, chain frame filled
    "TunePressures",   // tuning pressures, laid out for a cycle
    "frmDispGrid",     // results after "Calc HP", with the cell definitions
    "anlzoptns",       // analysis options
    "AnlsRprt",        // analysis report
    "PrntOptns",       // printout options
    "frmSaveData",     // save test data, in both modes
    "frmAdDirectory",  // new folder and test rename
    "frmPiston",       // See-Engine, after "Calc HP" at one RPM
    "frmPisOpt",       // See-Engine options
    "frmHistory",      // history after two runs, both modes
    "frmASCII",        // ASCII export after "Calc HP", all data and then cycle data
    "HelpForm",        // help window, a text page and the diagram
    "frmIntroHelp",    // first-use tips, each laid out its own way
    "frmSeek",         // File Seek, its options frame shown
    "frmShortBlock",   // short block editor, air-cooled
    "layout",          // layout of valves, ports and runners, every caption filled
    "frmPref",         // preferences, each of its six tabs
    "frmGraphx",       // graph window after "Calc HP"
    "frmIntake",       // intake editor, metric, injected, supercharged
    "frmFuel",         // fuel delivery editor
    "frmExhaust",      // exhaust editor
    "frmCamx",         // cam editor, the intake lobe from a cam file
    "frmDynamics",     // valve-train dynamics editor, rocker-arm captions
    "frmHead",         // cylinder head editor
    "frmFlowTable",    // head flow table, millimetre valves with their note
    "frmSend",         // send to vehicle program, the user's program chosen
    "frmChos2",        // example category picker, heads, with a user category
    "frmExample",      // examples of a head category, then a carb category
    "frmCmprExmpl",    // comparison of a head example with the current head
    "frmGraphColors",  // graph colours, user colours on
    "grphscal",        // graph scales, then its saved list
    "RtrvSVL",         // flow-bench test browser, a test previewed
    "frmSVL",          // flow-bench import options, with the head section
    "frmSpark",        // spark curve editor, four break points
    "frmNOX",          // nitrous oxide editor, three stages
    "frmCalcConds",    // calculation conditions, every optional item shown
    "frmChain",        // chain settings, two specs chained
    "frmCalcData",     // calculation window, the dew point with its note
    "frmSCType",       // supercharger type chooser, centrifugal into roots
    "frmRoots",        // roots supercharger editor
    "frmCent",         // centrifugal supercharger editor, a map chosen
    "frmTurbo",        // turbocharger editor
    "frmCentMap",      // compressor map editor on the large shipped map
    "frmEdtGraph",     // titles and legend editor over the graph after "Calc HP"
    "frmGrCom",        // printed graph comments over the same graph
    "frmPickSingle",   // single data graph picker, RPM rows and then cycle channels
    "frmPlotType",     // mixed data graph format, RPM and then cycle lists
    "frmSaveGraph",    // save graph pattern over the format window
    "frmFileList",     // common list editor with a test previewed, then chain tests
    "frmComList",      // common list picker, overlaying and retrieving
    "frmDelFile",      // deleting from the common list
    "frmAskRPM",       // RPM chooser for a test of the library
    "frmPicRPM",       // cycle RPM picker with the Last test, then several RPMs
};

class WindowWalk {
 public:
  // What a check finds wrong in a shown `window`: its grids are looked at
  // over their first `gridRows` rows, and the widgets `outsideByDesign`
  // names stand outside the window on purpose.
  using Look =
      std::function<QStringList(QWidget* window, int gridRows, const QStringList& outsideByDesign)>;

  explicit WindowWalk(Look look) : look_(std::move(look)) {}

  // Before each window: the program's state as a fresh start has it. One
  // program folder serves all the windows: seeding it is the slow part.
  void Reset() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    vm::InstallFileDialogs(fx_->program);
    vm::EraseResults(fx_->program.results);
    fx_->program.grid = vm::ResultsGrid();
    fx_->program.view = vm::ResultsView();
    vm::ResultsWindowHooks() = vm::ResultsHooks();
    shell_ = vm::ShellState();
    config_ = vm::ConfigData();
    tuning_ = vm::TuningFlags();
    findings_.clear();
  }

  // After each window: every window the walk opened is gone.
  void CloseAll() {
    delete vm::LoadedHistoryWindow();
    vm::CloseResultsWindow();
    vm::CloseLibraryBrowser();
    vm::CloseSaveFileDialog();
    vm::CloseSaveTestWindow();
    delete vm::NamesAndCommentsWindow();
    vm::UnloadForms();
    delete vm::LoadedHelpWindow();
    for (QPointer<QWidget>& w : owned_) delete w.data();
    owned_.clear();
    host_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }

  // At the end: the program folder goes.
  void End() { fx_.reset(); }

  // Opens the windows `name` (an entry of kWalkedWindows) stands for and
  // returns what the check found in each.
  QStringList Walk(const QString& name) {
    Open(name);
    return findings_;
  }

  // A window that takes no owner, deleted by CloseAll.
  QWidget* Own(QWidget* window) {
    owned_.push_back(window);
    return window;
  }

 private:
  Look look_;
  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;
  vm::ShellState shell_;
  vm::ConfigData config_;
  vm::TuningFlags tuning_;
  vm::ParagraphBuffer noticeLines_;
  vm::ShownMapView shownMap_;
  std::unique_ptr<vm::QtRunHost> host_;
  // Windows that take no owner; deleted after each window.
  std::vector<QPointer<QWidget>> owned_;
  QStringList findings_;

  vm::MainWindow* StartMain() {
    main_ = vm::testing::StartedMainWindow(fx_->program);
    return main_.get();
  }

  // The graph window after "Calc HP", for the graph's own dialogs.
  vm::GraphWindow* OpenGraph() {
    vm::MainWindow* main = StartMain();
    if (!main) return nullptr;
    vm::CalcHp(*main);
    // An earlier check may have left a cycle graph chosen, which would ask
    // for an RPM before the graph opens.
    fx_->program.graphs = vm::GraphState();
    vm::LoadedResultsWindow()->Action("mnuGraph")->trigger();
    vm::GraphWindow* graph = vm::LoadedGraphWindow();
    if (!graph) findings_ << QStringLiteral("no graph window");
    return graph;
  }

  // Checks `window` as it is shown and keeps what clips.
  void Check(QWidget* window, int gridRows = 1000, const QStringList& outsideByDesign = {}) {
    if (!window) {
      findings_ << QStringLiteral("a window did not open");
      return;
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window, vm::testing::kStateWaitMs))
      findings_ << window->objectName() + " not shown";
    findings_ << look_(window, gridRows, outsideByDesign);
  }

  // Shows `message` in the program's own message box and checks the box.
  void CheckMessage(const vm::Message& message) {
    vm::QtPrompter prompter;
    OnNextModal([this](QWidget* modal) {
      findings_ << look_(modal, 1000, {});
      if (auto* box = qobject_cast<QMessageBox*>(modal)) box->done(0);
    });
    prompter.Show(message);
  }

  // The windows that pick tests and RPMs, on a library of one saved test
  // that the common list names.
  void OpenTestPicker(const QString& name) {
    vm::MainWindow* main = StartMain();
    if (!main) return;
    vm::CalcHp(*main);
    vm::ResultsWindow* results = vm::LoadedResultsWindow();
    const vm::ResultsContext ctx = vm::ProgramResultsContext(fx_->program);
    const vm::TestLocation test{vm::TestPlace::Library, "ENGINES", "LONGNAME"};
    std::filesystem::create_directories(vm::ResolvePath("SAVEDDTA\\ENGINES", ctx.folder));
    vm::SaveTestResults(ctx, test, "a test saved for the text-fit check");
    vm::SaveTestResults(ctx, {vm::TestPlace::Library, "", "LAST"}, "the last test");
    vm::AppendCommonEntry(test, 10500, "12/31/2026", true, ctx.folder);
    if (name == "frmFileList") {
      auto* browser = vm::OpenTestBrowserWindow(ctx, vm::kBrowseEditCommonList, results);
      browser->Tests()->setCurrentRow(0);
      emit browser->Tests()->itemClicked(browser->Tests()->item(0));
      Check(Own(browser));
      return Check(Own(vm::OpenTestBrowserWindow(ctx, vm::kBrowseRetrieveChain, results)));
    }
    if (name == "frmComList") {
      Check(Own(vm::OpenCommonListPicker(ctx, fx_->program.graphs, true, results, {})));
      return Check(Own(vm::OpenCommonListPicker(ctx, fx_->program.graphs, false, results, {})));
    }
    if (name == "frmDelFile")
      return Check(Own(vm::OpenCommonListDeleteWindow(ctx.shell, ctx.folder, results, {})));
    if (name == "frmAskRPM") {
      auto choices = vm::BrowsedTestChoices("ENGINES", "LONGNAME.DAT", ctx.folder);
      if (!choices) return void(findings_ << QStringLiteral("no RPMs to choose"));
      return Check(
          Own(vm::OpenRpmChooserWindow(std::move(*choices), true, ctx.folder, results, {})));
    }
    fx_->program.graphs.LastTestOverlayFlag = 1;
    Check(Own(vm::OpenRpmPickerWindow(ctx, fx_->program.graphs, results, {})));
    fx_->program.graphs.LastTestOverlayFlag = 0;
    fx_->program.graphs.MultiRpmChoice = 1;
    Check(Own(vm::OpenRpmPickerWindow(ctx, fx_->program.graphs, results, {})));
    fx_->program.graphs.MultiRpmChoice = 0;
  }

  void Open(const QString& name) {
    if (name == "MDIForm1") {
      vm::MainWindow* main = StartMain();
      if (!main) return;
      Check(main);
      // The frame the copy of an earlier version's files shows, with the
      // longest folder it names.
      auto* frame = main->findChild<QWidget*>(QStringLiteral("Frame1"));
      auto* label = main->findChild<QLabel*>(QStringLiteral("Label4"));
      if (!frame || !label) return void(findings_ << QStringLiteral("no copying frame"));
      std::string longest;
      for (const auto& folder : vm::kOldVersionFolders) {
        if (std::string(folder.target).size() > longest.size()) longest = folder.target;
      }
      label->setText(QString::fromStdString("Copying  \\" + longest + "\\   Files"));
      frame->show();
      Check(main);
      frame->hide();
      return;
    }
    if (name == "PrintScreen") {
      // Every notice, with the widest pump-up RPM a run asks about.
      // Each notice is closed and gone before the next opens: a notice
      // closes itself when another window of the program becomes active, and
      // under a window manager the activation of the one before may arrive
      // late.
      for (const vm::NoticeKind& kind : vm::NoticeKinds()) {
        fx_->program.paragraphLines[0] = " 12500";
        QPointer<QWidget> notice = Own(vm::NoticeWindow::Load(
            kind.code, fx_->program.paragraphLines, fx_->program.shell, fx_->program.folder));
        Check(notice);
        if (notice) notice->close();
        QTRY_VERIFY(!notice);
      }
      return;
    }
    if (name == "frmComma") return Check(Own(new vm::DecimalCommaWarning));
    if (name == "frmCmmdIntro") return Check(Own(new vm::CommandsSummaryWindow));
    if (name == "frmAbout") return Check(vm::AboutBox::ShowAbout(nullptr));
    if (name == "SplashForm") return Check(Own(new vm::SplashScreen));
    if (name == "Rtrvfile") {
      StartMain();
      fx_->program.shell.LibraryFolder = "Example Total Engine Files";
      fx_->program.shell.ExampleLibraryFlag = 1;
      vm::OpenLibraryBrowser(fx_->program);
      vm::LibraryBrowserWindow()->ChooseRow(0);
      return Check(vm::LibraryBrowserWindow());
    }
    if (name == "frmSaveFile") {
      StartMain();
      vm::OpenSaveFileDialog(vm::ProgramFileContext(fx_->program), std::nullopt);
      return Check(vm::SaveFileDialogWindow());
    }
    if (name == "frmComments") {
      StartMain();
      vm::OpenNamesAndComments(vm::ProgramFileContext(fx_->program), false);
      Check(vm::NamesAndCommentsWindow());
      vm::OpenNamesAndComments(vm::ProgramFileContext(fx_->program), true, "A NEW NAME");
      return Check(vm::NamesAndCommentsWindow());
    }
    if (name == "Progress") {
      host_ = std::make_unique<vm::QtRunHost>(shell_, config_, tuning_, noticeLines_, shownMap_,
                                              fx_->program.folder);
      host_->Load(vm::RunWindow::Progress);
      // As a chain run places it, its chain frame in view.
      host_->Place(vm::RunWindow::Progress, 2030, 4625);
      host_->Show(vm::RunWindow::Progress);
      host_->SetCaption(vm::ProgressCaption::Rpm, " 6500 RPM");
      host_->SetCaption(vm::ProgressCaption::Point, " 10 of 10");
      host_->SetCaption(vm::ProgressCaption::Pass, " 12");
      host_->SetCaption(vm::ProgressCaption::VolumetricEff, "  84  91  93 101 104 106 107 105");
      host_->SetCaption(vm::ProgressCaption::Frame, "Chain Calculations: 3 of 12");
      host_->SetCaption(vm::ProgressCaption::ChainSpecName1, "Intake Runner Length, in");
      host_->SetCaption(vm::ProgressCaption::ChainValue1, "12.500");
      host_->SetCaption(vm::ProgressCaption::ChainIndex1, "1.000");
      return Check(&host_->ProgressScreen());
    }
    if (name == "TunePressures") {
      host_ = std::make_unique<vm::QtRunHost>(shell_, config_, tuning_, noticeLines_, shownMap_,
                                              fx_->program.folder);
      host_->Show(vm::RunWindow::Tuning);
      vm::TuningWindow& tuning = host_->TuningScreen();
      tuning.LayOut(vm::LayOutTuningWindow(tuning_, {110, 380, 340, 600, 14.7}));
      tuning.SetStepCaptions("6500 RPM", "716 deg");
      // Its print footer stands below the window until a print shows it.
      return Check(&tuning, 1000, {QStringLiteral("Label4_0"), QStringLiteral("Label4_1")});
    }
    if (name == "frmDispGrid") {
      vm::MainWindow* main = StartMain();
      if (!main) return;
      // As wide as the results window's top panels are at this font (the
      // program's main window is maximized on a screen).
      main->resize(std::max(main->width(), vm::TwipsX(11895) + 40), main->height());
      vm::CalcHp(*main);
      vm::ResultsWindow* results = vm::LoadedResultsWindow();
      Check(results, 50);
      for (auto [row, column] : {std::pair{1, 1}, {4, 2}, {37, 3}, {0, 0}}) {
        if (auto message =
                vm::ResultDefinition(fx_->program.grid, 0, row, column, fx_->program.folder))
          CheckMessage(*message);
      }
      // The notes panel with the longest summaries the notes can make.
      if (!results) return;
      const vm::ResultNotes ran = fx_->program.view.Notes;
      for (const vm::ResultNotes& notes : LongestNotes(fx_->program.results, fx_->program.engine)) {
        fx_->program.view.Notes = notes;
        results->ShowView();
        Check(results, 50);
      }
      fx_->program.view.Notes = ran;
      results->ShowView();
      return;
    }
    if (name == "anlzoptns") {
      vm::testing::FillStreetV8Results(fx_->program.results, fx_->program.engine);
      return Check(Own(new vm::AnalysisOptionsWindow(fx_->program.results, fx_->program.engine,
                                                     fx_->program.config, fx_->program.shell,
                                                     fx_->program.prefs, fx_->program.folder)));
    }
    if (name == "PrntOptns") {
      vm::testing::FillStreetV8Results(fx_->program.results, fx_->program.engine);
      return Check(Own(new vm::PrintOptionsWindow(vm::ProgramResultsContext(fx_->program))));
    }
    if (name == "AnlsRprt") {
      vm::testing::FillStreetV8Results(fx_->program.results, fx_->program.engine);
      vm::AnalysisEntries entries;
      entries.RpmEntry = "6000";
      entries.ApplicationIndex = 1;
      entries.ApplicationText = "Street/Strip";
      auto report = vm::BuildAnalysisReport(
          entries,
          vm::GatherAnalysisFacts(fx_->program.results, fx_->program.engine, fx_->program.prefs, 0),
          fx_->program.folder);
      if (!report) return void(findings_ << QStringLiteral("no analysis report"));
      return Check(vm::ShowAnalysisReport(*report, fx_->program.engine, fx_->program.shell,
                                          fx_->program.prefs, fx_->program.folder, nullptr));
    }
    if (name == "frmSaveData") {
      StartMain();
      std::filesystem::create_directories(fx_->program.folder / "SAVEDDTA" / "DYNO1");
      for (int mode : {vm::kSaveCurrentResults, vm::kMoveDeleteTests}) {
        vm::OpenSaveTestWindow(mode, vm::ProgramResultsContext(fx_->program));
        Check(vm::SaveTestDataWindow());
      }
      return;
    }
    if (name == "frmAdDirectory") {
      StartMain();
      std::filesystem::create_directories(fx_->program.folder / "SAVEDDTA" / "DYNO1");
      vm::OpenSaveTestWindow(vm::kMoveDeleteTests, vm::ProgramResultsContext(fx_->program));
      vm::SaveTestWindow* save = vm::SaveTestDataWindow();
      save->Command1(vm::kAddFolderButton)->click();
      Check(save->findChild<vm::NewNameWindow*>());
      vm::CloseSaveTestWindow();
      // A rename names the test in its instruction; it opens, as for the user,
      // from the chosen test, so the save window knows its name window is up.
      std::ofstream(fx_->program.folder / "SAVEDDTA" / "DYNO1" / "ABCDEFGH.DAT");
      vm::OpenSaveTestWindow(vm::kMoveDeleteTests, vm::ProgramResultsContext(fx_->program));
      save = vm::SaveTestDataWindow();
      QListWidget* tests = save->File1();
      const auto items = tests->findItems(QStringLiteral("ABCDEFGH.DAT"), Qt::MatchExactly);
      if (items.isEmpty()) return void(findings_ << QStringLiteral("no test to rename"));
      QTest::mouseClick(tests->viewport(), Qt::LeftButton, {},
                        tests->visualItemRect(items.first()).center());
      save->Command1(vm::kRenameTestButton)->click();
      return Check(save->findChild<vm::NewNameWindow*>());
    }
    if (name == "frmPiston") {
      vm::MainWindow* main = StartMain();
      if (!main) return;
      fx_->program.engine.SpecStore[vm::slot::StartRpm] = "5000";
      fx_->program.engine.SpecStore[vm::slot::RpmStepCount] = "1";
      vm::CalcHp(*main);
      vm::ResultsWindow* results = vm::LoadedResultsWindow();
      if (!results) return void(findings_ << QStringLiteral("no results window"));
      results->Action("mnuSeeEngine")->trigger();
      return Check(results->findChild<vm::SeeEngineWindow*>());
    }
    if (name == "frmPisOpt") {
      vm::testing::FillStreetV8Results(fx_->program.results, fx_->program.engine);
      return Check(
          Own(new vm::SeeEngineOptionsWindow(vm::ProgramResultsContext(fx_->program), " 6500")));
    }
    if (name == "frmHistory") {
      vm::MainWindow* main = StartMain();
      if (!main) return;
      vm::CalcHp(*main);
      vm::LoadedResultsWindow()->Back();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      vm::CalcHp(*main);
      Check(vm::OpenHistoryWindow(vm::ProgramResultsContext(fx_->program), fx_->program.graphs,
                                  false, vm::LoadedResultsWindow()));
      return Check(vm::OpenHistoryWindow(vm::ProgramResultsContext(fx_->program),
                                         fx_->program.graphs, true, main));
    }
    if (name == "frmGraphx") {
      vm::MainWindow* main = StartMain();
      if (!main) return;
      vm::CalcHp(*main);
      vm::LoadedResultsWindow()->Action("mnuGraph")->trigger();
      return Check(vm::LoadedGraphWindow());
    }
    if (name == "frmPlotType" || name == "frmSaveGraph") {
      vm::GraphWindow* graph = OpenGraph();
      if (!graph) return;
      graph->Action("mnuRPMPlot")->trigger();
      auto* format = graph->window()->findChild<vm::MixedFormatWindow*>();
      if (!format) return void(findings_ << QStringLiteral("no format window"));
      format->Button(5)->click();
      if (name == "frmSaveGraph") {
        format->Button(7)->click();
        return Check(format->findChild<vm::SavePatternWindow*>());
      }
      Check(format);
      format->Button(0)->click();
      QTest::qWait(1);
      graph->Action("mnuCyclePlot")->trigger();
      format = graph->window()->findChild<vm::MixedFormatWindow*>();
      if (format) format->Button(5)->click();
      return Check(format);
    }
    if (name == "frmPickSingle") {
      vm::GraphWindow* graph = OpenGraph();
      if (!graph) return;
      graph->Action("mnuSingleRPM")->trigger();
      Check(graph->window()->findChild<vm::SinglePickerWindow*>());
      QTest::qWait(1);
      graph->Action("mnuSingleCycle")->trigger();
      return Check(graph->window()->findChild<vm::SinglePickerWindow*>());
    }
    if (name == "frmEdtGraph" || name == "frmGrCom") {
      vm::GraphWindow* graph = OpenGraph();
      if (!graph) return;
      fx_->program.graphs.TitlesHintShownFlag = 1;
      if (name == "frmEdtGraph") {
        return Check(vm::OpenTitlesEditor(vm::ProgramResultsContext(fx_->program),
                                          fx_->program.graphs, graph, {}));
      }
      return Check(vm::OpenGraphCommentsWindow(vm::ProgramResultsContext(fx_->program),
                                               fx_->program.graphs, graph, {}));
    }
    if (name == "frmASCII") {
      vm::MainWindow* main = StartMain();
      if (!main) return;
      vm::CalcHp(*main);
      vm::LoadedResultsWindow()->Action("mnuSaveASCII")->trigger();
      auto* ascii = vm::LoadedResultsWindow()->findChild<vm::AsciiExportWindow*>();
      if (!ascii) return void(findings_ << QStringLiteral("no ASCII export window"));
      ascii->Check1(vm::kAsciiIncludeHeadings)->click();
      ascii->Check1(vm::kAsciiOutputAll)->click();
      Check(ascii);
      ascii->Check1(vm::kAsciiCycleData)->click();
      return Check(ascii);
    }
    if (name == "HelpForm") {
      const std::filesystem::path help = fx_->Path() / "HELP";
      std::filesystem::create_directories(help);
      std::ofstream(help / "HELPM0.TXT", std::ios::binary)
          << "Main Screen Help\r\nClick on a component's button to see and change its specs; "
             "Calc HP runs the engine through its RPM range.\r\n \r\n  1. Open an engine."
             "\r\n  2. Change its specs.\r\nThen save it under a new name.\r\n";
      std::ofstream(help / "HELPM2.TXT", std::ios::binary) << "Draw Picture\r\n";
      Check(vm::OpenHelpWindow(fx_->program.shell, fx_->program.folder, 1000, 0, nullptr));
      return Check(vm::OpenHelpWindow(fx_->program.shell, fx_->program.folder, 1000, 2, nullptr));
    }
    if (name == "frmIntroHelp") {
      for (int tip : {0, 5, 8, 9, 10, 25}) Check(Own(new vm::HelpTipWindow(tip, config_)));
      return;
    }
    if (name == "frmSeek") {
      fx_->program.shell.SoughtFile = "ACRORD32.EXE";
      auto* seek = Own(new vm::FileSeekWindow(fx_->program.shell.SoughtFile,
                                              vm::FileSeekWindow::SystemDrives()));
      seek->findChild<QWidget*>(QStringLiteral("Frame3D1"))->show();
      return Check(seek);
    }
    if (name == "frmShortBlock") {
      StartMain();
      vm::InstallSpecEditors(fx_->program);
      // Air cooled: the accessories frame shows its note as well.
      fx_->program.engine.SpecStore[vm::slot::CoolingSystem] = " 1";
      vm::SpecEditorOpeners()["frmShortBlock"]();
      return Check(vm::LoadedForm(name));
    }
    if (name == "frmIntake" || name == "frmFuel" || name == "frmExhaust") {
      StartMain();
      vm::InstallSpecEditors(fx_->program);
      // The longest captions: millimetres, throttle bodies, the disabled plenum.
      fx_->program.prefs.Prefs[vm::kPrefMetricUnits] = 1;
      fx_->program.engine.SpecStore[vm::slot::ManifoldType] = " 4";
      fx_->program.engine.SpecStore[vm::slot::SuperchargerType] = " 1";
      fx_->program.shell.SuperchargedNoticeShown = 1;
      vm::SpecEditorOpeners()[name.toStdString()]();
      return Check(vm::LoadedForm(name));
    }
    if (name == "frmCamx" || name == "frmDynamics") {
      StartMain();
      vm::InstallSpecEditors(fx_->program);
      fx_->program.engine.SpecStore[vm::slot::IntakeUseCamFile] = "1";
      fx_->program.engine.SpecStore[vm::slot::IntakeCamFile] = "SB224INT.CAM";
      fx_->program.engine.SpecStore[vm::SectionStart[8]] = " 2";
      vm::SpecEditorOpeners()[name.toStdString()]();
      return Check(vm::LoadedForm(name));
    }
    if (name == "frmSpark" || name == "frmNOX") {
      StartMain();
      vm::InstallSpecEditors(fx_->program);
      fx_->program.engine.SpecStore[vm::slot::SparkCurveType] = " 3";
      fx_->program.engine.SpecStore[vm::slot::NitrousSystemType] = " 3";
      vm::SpecEditorOpeners()[name.toStdString()]();
      return Check(vm::LoadedForm(name));
    }
    if (name == "frmCalcConds" || name == "frmChain") {
      StartMain();
      vm::InstallSpecEditors(fx_->program);
      // The chassis-dyno losses and the starting point frame shown, air cooled.
      fx_->program.prefs.Prefs[vm::kPrefAllowChassisDynoLoss] = 1;
      fx_->program.prefs.Prefs[vm::kPrefEstimateStartingPoints] = 1;
      fx_->program.engine.SpecStore[vm::slot::CoolingSystem] = " 1";
      fx_->program.engine.SpecStore[vm::slot::ChainSpecCount] = "2";
      fx_->program.engine.SpecStore[vm::slot::ChainSpec1] = " 4";
      fx_->program.engine.SpecStore[vm::slot::ChainSpec2] = " 16";
      vm::SpecEditorOpeners()[name.toStdString()]();
      return Check(vm::LoadedForm(name));
    }
    if (name == "frmSCType" || name == "frmRoots" || name == "frmCent" || name == "frmTurbo") {
      StartMain();
      vm::InstallSpecEditors(fx_->program);
      fx_->program.engine.SpecStore[vm::slot::SuperchargerType] = " 4";
      fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
      vm::SpecEditorOpeners()[name.toStdString()]();
      return Check(vm::LoadedForm(name));
    }
    if (name == "frmCentMap") {
      StartMain();
      vm::InstallSpecEditors(fx_->program);
      fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
      vm::EditorWindowHooks().ShowCompressorMapEditor();
      return Check(vm::LoadedForm(name));
    }
    if (name == "frmFileList" || name == "frmComList" || name == "frmDelFile" ||
        name == "frmAskRPM" || name == "frmPicRPM") {
      return OpenTestPicker(name);
    }
    if (name == "frmHead") {
      StartMain();
      vm::InstallSpecEditors(fx_->program);
      vm::SpecEditorOpeners()["frmHead"]();
      return Check(vm::LoadedForm(name));
    }
    if (name == "frmFlowTable") {
      StartMain();
      fx_->program.prefs.Prefs[vm::kPrefMetricUnits] = 1;
      fx_->program.engine.SpecStore[vm::slot::IntakeValveDiameter] = "51.3";
      fx_->program.engine.FlowTable[0][0][0] = ".55";
      fx_->program.engine.FlowTable[0][1][0] = "312.5";
      vm::ShowFlowTable(vm::ProgramEditorContext(fx_->program), fx_->program.config, 0);
      Check(vm::LoadedForm(name));
      fx_->program.prefs.Prefs[vm::kPrefMetricUnits] = 0;
      return;
    }
    if (name == "layout") {
      StartMain();
      for (auto [slot, text] : {std::pair{vm::slot::IntakeRunnerDesign, "1"},
                                {vm::slot::IntakeRunnerTaper, "4"},
                                {vm::slot::ExhaustDesign, "3"},
                                {vm::slot::HeaderSection2Diameter, "1.625"},
                                {vm::slot::HeaderSection2Length, "12.5"},
                                {vm::slot::HeaderSection3Diameter, "1.875"},
                                {vm::slot::HeaderSection3Length, "10.25"},
                                {vm::slot::CollectorModel, "2"},
                                {vm::slot::CollectorTaper, "6.5"}}) {
        fx_->program.engine.SpecStore[slot] = text;
      }
      return Check(vm::ShowLayoutWindow(fx_->program.engine));
    }
    if (name == "frmPref") {
      if (!StartMain()) return;
      auto* prefs = new vm::PreferencesWindow(vm::ProgramPrefContext(fx_->program),
                                              vm::ProgramViewers(fx_->program), {});
      Own(prefs);
      prefs->show();
      for (int tab = 0; tab < prefs->Tabs()->count(); ++tab) {
        prefs->Tabs()->setCurrentIndex(tab);
        Check(prefs);
      }
      return;
    }
    if (name == "frmSend") {
      fx_->program.config.VehicleProgramIndex = 3;
      auto* send = Own(
          new vm::SendWindow(fx_->program.config, fx_->program.shell, fx_->program.folder, [] {}));
      send->show();
      return Check(send);
    }
    if (name == "frmChos2" || name == "frmExample" || name == "frmCmprExmpl") {
      fx_->program.examples = vm::ExampleState();
      vm::LocateExampleLibrary(fx_->program.examples, fx_->program.shell, fx_->program.prefs,
                               fx_->program.folder);
      vm::PrepareExampleKind(fx_->program.examples, vm::kHead);
      if (name == "frmChos2") {
        vm::AddUserCategory(fx_->program.examples, fx_->program.folder, "My Ported Heads");
        auto* picker = new vm::CategoryPicker(fx_->program.examples, fx_->program.shell,
                                              fx_->program.prefs, fx_->program.folder);
        Own(picker);
        picker->show();
        return Check(picker);
      }
      fx_->program.examples.ExampleCategory = "SBCVhed.NEW";
      auto* examples = new vm::ExamplesWindow(fx_->program);
      Own(examples);
      examples->Reload();
      if (name == "frmExample") {
        examples->show();
        Check(examples);
        vm::PrepareExampleKind(fx_->program.examples, vm::kIntake);
        fx_->program.examples.ExampleCategory = "THRBcfm.NEW";
        examples->Reload();
        return Check(examples);
      }
      fx_->program.examples.ChosenExampleIndex = 1;
      fx_->program.examples.ChosenExample = "350 2.02-1.60 Iron~@~notes";
      auto* compare = new vm::ExampleCompareWindow(fx_->program);
      Own(compare);
      compare->show();
      return Check(compare);
    }
    if (name == "grphscal") {
      auto* scales = vm::OpenGraphScalesWindow(fx_->program.graphs, fx_->program.config,
                                               fx_->program.folder, nullptr, {});
      Own(scales);
      Check(scales);
      scales->ShowSavedList(false);
      return Check(scales);
    }
    if (name == "frmGraphColors") {
      fx_->program.prefs.UserColorsFlag = 1;
      auto* colors =
          Own(vm::OpenGraphColorsWindow(fx_->program.prefs, fx_->program.config, fx_->program.shell,
                                        fx_->program.folder, nullptr));
      return Check(colors);
    }
    if (name == "RtrvSVL") {
      const std::filesystem::path bench = fx_->Path() / "svl30";
      std::filesystem::remove_all(bench);
      std::filesystem::copy(
          std::filesystem::path(VELMORA_DATA_DIR).parent_path() / "tests/fixtures/flowbench", bench,
          std::filesystem::copy_options::recursive);
      fx_->program.prefs.FlowBenchFolder = bench.string();
      fx_->program.config.LastTestDirectory = "Racing Heads";
      vm::FlowBenchBrowser* browser = vm::OpenFlowBenchBrowser(fx_->program);
      Own(browser);
      if (browser) {
        (void)QTest::qWaitForWindowActive(browser, vm::testing::kStateWaitMs);
        browser->Option3D1(2)->click();
        browser->List2()->setCurrentRow(browser->List2()->count() - 1);
      }
      return Check(browser);
    }
    if (name == "frmSVL") {
      static vm::FlowImportOptions options{};
      return Check(Own(new vm::FlowBenchOptionsWindow(true, "BIG BLOCK PORTED", options)));
    }
    if (name == "frmCalcData") {
      vm::InstallSpecEditors(fx_->program);
      vm::CalcMenuRequest request;
      request.CalcMenuNumber = 50;
      vm::EditorWindowHooks().OpenCalcWindow(request);
      return Check(vm::LoadedCalcWindow());
    }
    findings_ << QStringLiteral("no way to open ") + name;
  }
};

}  // namespace vm::testing
