// The cylinder head editor and its flow table as a user meets them through
// the main window: the flow-model choice per side, the flow table filled
// for the side asked for and written back only there, a retrieve that
// keeps its own table, printing both sides and the factor buttons.
#include "editors/head_editor.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "app/decimal_comma.h"
#include "app/desktop_number_forms.h"
#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/editor_hooks.h"
#include "editors/flow_graph_widget.h"
#include "editors/flow_table_editor.h"
#include "engine/spec_slots.h"
#include "examples/flow_bench_browser.h"
#include "examples/flow_bench_open.h"
#include "filelib/file_dialogs.h"
#include "filelib/file_library_hooks.h"
#include "filelib/library_browser.h"
#include "gui_test_support.h"
#include "help/help_tip_window.h"
#include "pdf_info.h"
#include "platform/twips.h"
#include "printouts/print_picture.h"
#include "settings/config_data.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;

namespace {

vm::HeadEditor* LoadedHead() {
  return qobject_cast<vm::HeadEditor*>(vm::LoadedForm(QStringLiteral("frmHead")));
}

vm::FlowTableEditor* LoadedTable() {
  return qobject_cast<vm::FlowTableEditor*>(vm::LoadedForm(QStringLiteral("frmFlowTable")));
}

}  // namespace

class HeadEditorTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  std::unique_ptr<vm::MainWindow> main_;

  // The head editor opened by the main window's "Head Specs" button, with
  // the intake on its flow table and the exhaust as `exhaustChoice` says.
  vm::HeadEditor* Open(const char* exhaustChoice = "0") {
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return nullptr;
    vm::EngineData& engine = fx_->program.engine;
    for (auto& side : engine.FlowTable) {
      for (auto& column : side) {
        for (std::string& cell : column) cell.clear();
      }
    }
    engine.SpecStore[vm::slot::IntakeUseSingleFlowCoef] = "0";
    engine.SpecStore[vm::slot::ExhaustUseSingleFlowCoef] = exhaustChoice;
    engine.SpecStore[vm::slot::IntakeValveDiameter] = "2.02";
    engine.SpecStore[vm::slot::ExhaustValveDiameter] = "1.6";
    engine.FlowTable[0][0][0] = ".5";
    engine.FlowTable[0][1][0] = "280";
    engine.FlowTable[1][0][0] = ".4";
    engine.FlowTable[1][1][0] = "190";
    main_->activateWindow();
    if (!vm::testing::WaitActive(main_.get())) return nullptr;
    auto* button = main_->findChild<QPushButton*>(QStringLiteral("Command1_1"));
    if (!button || !button->isEnabled()) return nullptr;
    button->click();
    vm::HeadEditor* head = LoadedHead();
    return vm::testing::WaitActive(head) ? head : nullptr;
  }

  // The main window started and active, with the head editor's
  // introduction still to come: its "Head Specs" button brings it.
  bool StartedForTheIntroduction() {
    fx_->program.config.HelpTipStates[0] = 0;
    main_ = vm::testing::StartedMainWindow(fx_->program);
    if (!main_) return false;
    main_->activateWindow();
    return vm::testing::WaitActive(main_.get());
  }

  vm::FlowTableEditor* OpenTable(vm::HeadEditor* head, int side) {
    head->Command1(4 + side)->click();
    vm::FlowTableEditor* table = LoadedTable();
    return vm::testing::WaitActive(table) ? table : nullptr;
  }

  static void Type(QLineEdit* box, const QString& text) {
    vm::testing::TypeOver(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
  }

 private slots:
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  void cleanup() {
    vm::UnloadForms();
    vm::CloseLibraryBrowser();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void theFlowModelChoiceEnablesItsSideAndOpeningChangesNothing() {
    fx_->program.engine.ChangedFlags.fill(0);
    vm::HeadEditor* head = Open("1");
    QVERIFY(head);
    QVERIFY(head->windowTitle().startsWith(QStringLiteral("Cylinder Head Specs for: ")));
    QVERIFY(head->Option3D2(0)->isChecked());
    QVERIFY(head->Command1(4)->isEnabled());
    QVERIFY(!head->SpecData(4)->isEnabled());
    QVERIFY(!head->SpecName(4)->isEnabled());
    QVERIFY(head->Option3D1(1)->isChecked());
    QVERIFY(!head->Command1(5)->isEnabled());
    QVERIFY(head->SpecData(12)->isEnabled());
    // The calculation window computes the exhaust flow coefficient and
    // the valve angles: their buttons are live; the layout is there.
    QVERIFY(head->ClcButton(12)->isEnabled());
    QVERIFY(head->Command1(8)->isEnabled());
    QVERIFY(head->Command1(6)->isEnabled());
    QCOMPARE(fx_->program.engine.ChangedFlags[2], 0);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
    // A choice by hand is a change, and it is stored.
    head->Option3D1(0)->click();
    QVERIFY(!head->Command1(4)->isEnabled());
    QVERIFY(head->SpecData(4)->isEnabled());
    QCOMPARE(fx_->program.engine.ChangedFlags[2], 1);
    head->Command1(0)->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::IntakeUseSingleFlowCoef], std::string("1"));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::ExhaustUseSingleFlowCoef], std::string("1"));
  }

  void theIntroductionShowsOnceWithItsGuideLines() {
    std::vector<int> topics;
    bool linesShown = false;
    vm::EditorWindowHooks().ShowIntroHelp = [&](int topic) {
      topics.push_back(topic);
      if (vm::HeadEditor* head = LoadedHead()) linesShown = head->GuideLines()->isVisible();
      fx_->program.config.HelpTipStates[0] = 1;
    };
    fx_->program.config.HelpTipStates[0] = 0;
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    QTRY_COMPARE(topics.size(), std::size_t(1));
    QCOMPARE(topics[0], 2);
    QVERIFY(linesShown);
    QVERIFY(!head->GuideLines()->isVisible());
    // Once closed, later activations go straight to the editor.
    head->Activate();
    QTest::qWait(20);
    QCOMPARE(topics.size(), std::size_t(1));
  }

  // Each pointer runs from a stroke on the tip's edge to the field the
  // tip's text names there, wherever the tip stands.
  void theIntroductionsPointersJoinItsTipToTheFields() {
    QVERIFY(StartedForTheIntroduction());
    std::vector<QPolygon> paths;
    std::vector<QRect> targets;  // in the editor's coordinates
    QRect tipFrame;
    std::vector<int> strokes;  // the strokes' heights on the screen
    bool shown = false;
    vm::testing::OnNextModal([&](QWidget* modal) {
      shown = true;
      auto* tip = qobject_cast<vm::HelpTipWindow*>(modal);
      vm::HeadEditor* head = LoadedHead();
      if (tip && head && QTest::qWaitForWindowExposed(tip, vm::testing::kStateWaitMs)) {
        paths = head->GuidePaths();
        tipFrame = tip->frameGeometry();
        for (const vm::TipLine& line : tip->View().lines)
          strokes.push_back(tip->mapToGlobal(vm::TwipsLine(0, line.y1, 0, line.y2).p1()).y());
        std::sort(strokes.begin(), strokes.end());
        for (QWidget* w : {static_cast<QWidget*>(head->SpecName(6)),
                           static_cast<QWidget*>(head->SpecData(6)),
                           static_cast<QWidget*>(head->HelpPanel())})
          targets.emplace_back(w->mapTo(head, QPoint(0, 0)), w->size());
      }
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    main_->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
    QTRY_VERIFY(shown);
    vm::HeadEditor* head = LoadedHead();
    QVERIFY(head);
    QCOMPARE(paths.size(), std::size_t(3));
    QCOMPARE(strokes.size(), std::size_t(3));
    for (std::size_t k = 0; k < 3; ++k) {
      const QPoint start = head->mapToGlobal(paths[k].first());
      QVERIFY2(std::abs(start.x() - tipFrame.left()) <= 1 && std::abs(start.y() - strokes[k]) <= 1,
               qPrintable(QStringLiteral("pointer %1 starts at %2,%3").arg(k).arg(start.x()).arg(
                   start.y())));
      const QPoint end = paths[k].last();
      QVERIFY2(targets[k].adjusted(-1, -1, 1, 1).contains(end),
               qPrintable(QStringLiteral("pointer %1 ends at %2,%3").arg(k).arg(end.x()).arg(
                   end.y())));
    }
  }

  // The flow coefficients are bordered cells: their right edge shows as
  // their left one does, beside the graph's white too.
  void theFlowCoefficientCellsShowAllFourEdges() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    const QImage cell = table->CoefLabel(0)->grab().toImage();
    const int middle = cell.height() / 2;
    const QColor left = cell.pixelColor(0, middle);
    const QColor right = cell.pixelColor(cell.width() - 1, middle);
    const QColor inside = cell.pixelColor(cell.width() / 2, 1 + cell.height() / 4 * 3);
    QCOMPARE(right, left);
    QVERIFY(left.lightness() < inside.lightness());
  }

  // A table open on one engine is never handed another's: the head
  // editor of another program's engine gets a table of its own.
  void aTableOpenOnAnotherEngineIsLeftToIt() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    vm::EngineData other = fx_->program.engine;
    vm::ShowFlowTable({other, fx_->program.shell, fx_->program.prefs, fx_->program.folder},
                      fx_->program.config, 0);
    QPointer<vm::FlowTableEditor> second = LoadedTable();
    QVERIFY(second && second.data() != table);
    QCOMPARE(&second->EditedEngine(), &other);
    QCOMPARE(&table->EditedEngine(), &fx_->program.engine);
    QVERIFY(table->isVisible());
    delete second.data();
    // No longer the registered one, so the cleanup would not close it.
    table->close();
  }

  void theIntroductionGivesTheKeyboardBackToTheEditor() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("Activation needs a window manager; this runs on the desktop lane.");
    QVERIFY(StartedForTheIntroduction());
    QWidget* owner = nullptr;
    vm::testing::OnNextModal([&owner](QWidget* tip) {
      const QPointer<QWidget> shown(tip);
      if (!QTest::qWaitForWindowActive(tip, vm::testing::kStateWaitMs) || !shown) return;
      owner = tip->parentWidget();
      tip->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    main_->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
    const QPointer<vm::HeadEditor> head = LoadedHead();
    QVERIFY(head);
    QTRY_VERIFY(owner);
    QCOMPARE(owner, head.data());
    QTRY_VERIFY(head && head->isActiveWindow());
  }

  void closingTheEditorBehindItsIntroductionLeavesItAsTheUserLeftIt() {
    // A screen reader's close action reaches the editor behind the modal
    // introduction: the editor stays while the introduction is up, and the
    // user's OK on the introduction leaves both the program and the editor.
    QVERIFY(StartedForTheIntroduction());
    QPointer<vm::HeadEditor> head;
    bool introductionShown = false;
    bool stayed = false;
    vm::testing::OnNextModal([&](QWidget* tip) {
      introductionShown = true;
      if (head) head->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      stayed = head && head->isVisible();
      tip->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    main_->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
    head = LoadedHead();
    QVERIFY(head);
    QTRY_VERIFY(introductionShown);
    QVERIFY(stayed);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(head && head->isVisible());
    QVERIFY(main_->isVisible());
  }

  void aDecimalCommaTypedOnACommaDesktopIsStoredWithAPoint() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    // Set after the opening, whose warning about such a desktop is not
    // what is tried here.
    const vm::DesktopNumberForms comma(QLocale(QLocale::German, QLocale::Germany));
    vm::SetNumberFormatter(&comma);
    const struct Restore {
      ~Restore() { vm::SetNumberFormatter(nullptr); }
    } restore;
    Type(head->SpecData(6), QStringLiteral("10,5"));
    QCOMPARE(head->SpecData(6)->text(), QStringLiteral("10.5"));
    head->Command1(0)->click();
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::CompressionRatio], std::string("10.5"));
    QVERIFY(fx_->prompter.shown.empty());
  }

  void aFlowBenchTestCopiedWhileTheEditorStaysOpenIsWhatTheHeadKeeps() {
    QTemporaryDir bench;
    std::filesystem::copy(
        std::filesystem::path(VELMORA_DATA_DIR).parent_path() / "tests/fixtures/flowbench",
        bench.path().toStdString(), std::filesystem::copy_options::recursive);
    fx_->program.prefs.FlowBenchFolder = bench.path().toStdString();
    fx_->program.config.LastTestDirectory = "Racing Heads";
    fx_->program.flowBenchSaveWarned = 0;
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    Type(head->SpecData(1), QStringLiteral("1.900"));
    // "No" to saving the changed head first: the editor stays open.
    fx_->prompter.answers = {vm::Answer::No};
    head->findChild<QAction*>(QStringLiteral("mnuOpenSaved"))->trigger();
    vm::LibraryBrowser* library = nullptr;
    QTRY_VERIFY((library = vm::testing::ShownWindow<vm::LibraryBrowser>("Rtrvfile")));
    library->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
    vm::FlowBenchBrowser* browser = vm::LoadedFlowBenchBrowser();
    QVERIFY(browser);
    QPointer<vm::FlowBenchBrowser> alive = browser;
    QVERIFY(QTest::qWaitForWindowActive(browser, vm::testing::kStateWaitMs));
    for (int i = 0; i < browser->List2()->count(); ++i) {
      if (browser->List2()->item(i)->text() == QStringLiteral("HEAD13.SVL"))
        browser->List2()->setCurrentRow(i);
    }
    vm::testing::OnNextModal([](QWidget* options) {
      options->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    browser->Command1()->click();
    QTRY_VERIFY(!alive);
    const std::string imported = fx_->program.engine.SpecStore[vm::slot::IntakeValveDiameter];
    QVERIFY(imported != "1.900");
    // Whatever the editor does now, the imported valve stays.
    if (vm::HeadEditor* still = LoadedHead(); still && still->isVisible()) {
      still->Command1(0)->click();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::IntakeValveDiameter], imported);
  }

  void openingAnotherHeadClosesTheFlowTableFirst() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 1);
    QVERIFY(table);
    table->FlowBox(0)->setText(QStringLiteral("205"));
    QPointer<QWidget> guard(table);
    vm::FileHooks().CloseEditor(vm::kHead);
    QVERIFY(!guard || !guard->isVisible());
    QCOMPARE(fx_->program.engine.FlowTable[1][1][0], std::string("205"));
  }

  void exhaustCalculationsGoToSideOne() {
    const vm::testing::OfferedCalculators offered{3, 4, 5, 6, 35};
    std::vector<vm::CalcMenuRequest> opened;
    vm::EditorWindowHooks().OpenCalcWindow = [&](const vm::CalcMenuRequest& r) {
      opened.push_back(r);
    };
    vm::HeadEditor* head = Open("1");
    QVERIFY(head);
    QVERIFY(!head->ClcButton(4)->isEnabled());
    head->ClcButton(13)->click();
    head->Command1(8)->click();
    QCOMPARE(opened.size(), std::size_t(2));
    QCOMPARE(opened[0].CalcMenuNumber, 5);
    QCOMPARE(opened[0].CalcMenuSide, 1);
    QCOMPARE(opened[1].CalcMenuNumber, 35);
    QCOMPARE(opened[1].CalcMenuSide, 0);
  }

  void openingTheFlowTableAndPressingOkChangesNothing() {
    fx_->program.engine.ChangedFlags.fill(0);
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    QCOMPARE(table->windowTitle(), QStringLiteral("Intake Flow Table"));
    QCOMPARE(table->FlowBox(0)->text(), QStringLiteral("280"));
    QCOMPARE(table->LdBox(0)->text(), QStringLiteral(".248"));
    QVERIFY(!table->CoefLabel(0)->text().isEmpty());
    QCOMPARE(table->Graph()->Points()[0].flow, 280.0);
    table->Command1(0)->click();
    QTRY_VERIFY(head->isActiveWindow());
    head->Command1(0)->click();
    QCOMPARE(fx_->program.engine.ChangedFlags[2], 0);
    QCOMPARE(fx_->program.engine.ChangedFlags[0], 0);
    QCOMPARE(fx_->program.engine.FlowTable[0][1][0], std::string("280"));
  }

  void askingForTheOtherSideStoresTheShownOneUnderItsOwnSide() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    Type(table->FlowBox(1), QStringLiteral("150"));
    head->activateWindow();
    QVERIFY(vm::testing::WaitActive(head));
    QVERIFY2(LoadedTable(), "the table stays while the head is back in front");
    table = OpenTable(head, 1);
    QVERIFY(table);
    QCOMPARE(table->windowTitle(), QStringLiteral("Exhaust Flow Table"));
    QCOMPARE(table->FlowBox(0)->text(), QStringLiteral("190"));
    QCOMPARE(table->FlowBox(1)->text(), QString());
    QCOMPARE(fx_->program.engine.FlowTable[0][1][1], std::string("150"));
    QCOMPARE(fx_->program.engine.FlowTable[1][1][1], std::string());
    table->Command1(0)->click();
    QCOMPARE(fx_->program.engine.FlowTable[1][1][1], std::string());
    QCOMPARE(fx_->program.engine.FlowTable[0][1][1], std::string("150"));
  }

  // The main window's activation (behind the introduction, a message)
  // leaves the engine's words for the library: the head's retrieve names
  // heads all the same, the first time in a run as every time.
  void theHeadsLibraryIsNamedForHeads() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    fx_->program.shell.ComponentTitle = "Engine";
    fx_->program.shell.LibraryFolder = "Users Total Engine Files";
    head->findChild<QAction*>(QStringLiteral("mnuOpenSaved"))->trigger();
    vm::LibraryBrowser* library = nullptr;
    QTRY_VERIFY((library = vm::testing::ShownWindow<vm::LibraryBrowser>("Rtrvfile")));
    QCOMPARE(library->windowTitle(), QStringLiteral("Retrieve a Cylinder Head File"));
    for (const QLabel* label : library->findChildren<QLabel*>())
      QVERIFY2(!label->text().contains(QStringLiteral("Engines")), qPrintable(label->text()));
  }

  void aRetrievedHeadKeepsItsOwnTable() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    Type(table->FlowBox(0), QStringLiteral("300"));
    head->activateWindow();
    QVERIFY(vm::testing::WaitActive(head));
    // The head's retrieve: the table goes first, into the head it came from.
    head->findChild<QAction*>(QStringLiteral("mnuOpenSaved"))->trigger();
    QTRY_VERIFY(!LoadedTable() || !LoadedTable()->isVisible());
    QCOMPARE(fx_->program.engine.FlowTable[0][1][0], std::string("300"));
    // The file brings its own table, intact whatever closes afterwards.
    fx_->program.engine.FlowTable[0][1][0] = "255";
    vm::CloseLibraryBrowser();
    vm::UnloadForms();
    QCOMPARE(fx_->program.engine.FlowTable[0][1][0], std::string("255"));
  }

  void aTableReplacedBehindTheWindowIsShownNotOverwritten() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    table->FlowBox(0)->setText(QStringLiteral("999"));
    head->activateWindow();
    QVERIFY(vm::testing::WaitActive(head));
    fx_->program.engine.FlowTable[0][0][0] = ".45";
    fx_->program.engine.FlowTable[0][1][0] = "230";
    table->activateWindow();
    QVERIFY2(vm::testing::WaitActive(table), vm::testing::ActiveWindowName().constData());
    QCOMPARE(table->FlowBox(0)->text(), QStringLiteral("230"));
    table->Command1(0)->click();
    QCOMPARE(fx_->program.engine.FlowTable[0][1][0], std::string("230"));
  }

  // The print line above the table dates the page day first: printed on 9
  // January, the page's picture reads 09-01-26, not 01-09-26.
  void thePrintedTableIsDatedDayFirst() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dated.pdf"));
    vm::testing::PrintToPdfOnNinthJanuary(table, pdf);
    auto* line = table->findChild<QLabel*>(QStringLiteral("Label6"));
    QRect place;  // the print line in the window's picture
    QString printed;
    vm::WatchFormCaptures([&](QWidget& form) {
      if (&form != table) return;
      place = QRect(line->mapTo(table, QPoint(0, 0)) + vm::FormImageOrigin(table), line->size());
      printed = line->text();
    });
    fx_->prompter.inputs.push_back(std::string("bench 2"));
    table->Command1(4)->click();
    vm::WatchFormCaptures({});
    QCOMPARE(vm::testing::PdfPageCount(pdf), 1);
    QVERIFY(!place.isEmpty());
    QVERIFY2(printed.startsWith(QStringLiteral("09-01-26  09:05 am    Head File:")),
             qPrintable(printed));

    // The page's picture as the PDF file holds it.
    QProcess::execute(QStringLiteral("pdfimages"),
                      {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))});
    const QImage page(dir.filePath(QStringLiteral("page-000.png")));
    QVERIFY(!page.isNull());
    QVERIFY(page.rect().contains(place));
    const QImage onPaper = page.copy(place).convertToFormat(QImage::Format_Grayscale8);
    // The print line written with each order of the date, as the window
    // draws it.
    auto written = [&](const QString& date) {
      line->setText(date + printed.mid(date.size()));
      line->resize(place.size());
      return line->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    };
    auto apart = [&onPaper](const QImage& image) {
      qint64 sum = 0;
      for (int y = 0; y < onPaper.height() && y < image.height(); ++y)
        for (int x = 0; x < onPaper.width() && x < image.width(); ++x)
          sum += qAbs(onPaper.pixelColor(x, y).value() - image.pixelColor(x, y).value());
      return sum;
    };
    const qint64 dayFirst = apart(written(QStringLiteral("09-01-26")));
    const qint64 monthFirst = apart(written(QStringLiteral("01-09-26")));
    QVERIFY2(dayFirst * 2 < monthFirst,
             qPrintable(QStringLiteral("day first %1 apart, month first %2").arg(dayFirst).arg(monthFirst)));
  }

  void printingBothSidesKeepsATypedFlowOnOnePage() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    QVERIFY(table->Command1(5)->isEnabled());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("flow.pdf"));
    table->SetPrinterSetup([pdf](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    table->FlowBox(2)->setText(QStringLiteral("120"));
    fx_->prompter.inputs.push_back(std::string("both ports"));
    table->Command1(5)->click();
    QCOMPARE(vm::testing::PdfPageCount(pdf), 1);
    QCOMPARE(fx_->program.engine.FlowTable[0][1][2], std::string("120"));
    QCOMPARE(table->windowTitle(), QStringLiteral("Intake Flow Table"));
    QCOMPARE(table->FlowBox(2)->text(), QStringLiteral("120"));
    QVERIFY(table->Command1(0)->isEnabled());
    QVERIFY(!table->findChild<QLabel*>(QStringLiteral("Label6"))->isVisible());
  }

  void thePrintedPictureShowsBothFlowTableButtons() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("head.pdf"));
    head->SetPrinterSetup([pdf](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    // Both sides' buttons stand in the picture as the screen shows them.
    QStringList inPicture;
    vm::WatchFormCaptures([&](QWidget& captured) {
      for (int side : {0, 1}) {
        QPushButton* button = head->Command1(4 + side);
        if (button->isVisibleTo(&captured)) inPicture << button->text();
      }
    });
    fx_->prompter.inputs.push_back(std::string("both flow tables"));
    head->Command1(7)->click();
    vm::WatchFormCaptures({});
    QCOMPARE(inPicture, (QStringList{QStringLiteral("Flow Table"), QStringLiteral("Flow Table")}));
    QCOMPARE(vm::testing::PdfPageCount(pdf), 1);
    QVERIFY(head->Command1(5)->isVisible());
  }

  void theFlowAxisKeepsItsTitleClearOfWideTickLabels() {
    // A flow of six figures: the axis is labelled up to "1e+05".
    vm::FlowGraphWidget widget;
    std::array<vm::FlowGraphPoint, vm::kFlowTableRows> points{};
    points[0] = {0.5, 99999, 0.6};
    widget.SetPoints(points);
    widget.resize(widget.sizeHint());
    vm::FlowGraphWidget* graph = &widget;
    const QFontMetrics fm(graph->font());
    const QRect plot = graph->PlotRect(fm);
    const int widest = fm.horizontalAdvance(QStringLiteral("1e+05"));
    // The labels end 4 pixels short of the frame; the title, turned on its
    // side, takes a line's height from the widget's edge.
    QVERIFY2(plot.left() - 4 - widest > fm.height() + 2,
             qPrintable(QStringLiteral("labels from %1, title to %2")
                            .arg(plot.left() - 4 - widest)
                            .arg(fm.height() + 2)));
  }

  void bothSidesNeedTheOtherSidesTable() {
    vm::HeadEditor* head = Open("1");
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    QVERIFY(!table->Command1(5)->isEnabled());
  }

  void factorUpRefusesANegativePercentThenScales() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    const QString coefBefore = table->CoefLabel(0)->text();
    const std::size_t asked = fx_->prompter.inputPrompts.size();
    fx_->prompter.inputs.push_back(std::string("-5"));
    fx_->prompter.inputs.push_back(std::string("10"));
    table->Command1(7)->click();
    QCOMPARE(fx_->prompter.inputPrompts.size(), asked + 2);
    QCOMPARE(std::count_if(fx_->prompter.shown.begin(), fx_->prompter.shown.end(),
                           [](const vm::Message& m) {
                             return m.text ==
                                    "Enter a percent number from between .1% to 50%.  Try again.";
                           }),
             1);
    QCOMPARE(table->FlowBox(0)->text(), QStringLiteral("308"));
    QCOMPARE(table->FlowBox(1)->text(), QString());
    QVERIFY(table->CoefLabel(0)->text() != coefBefore);
    QCOMPARE(table->Graph()->Points()[0].flow, 308.0);
  }

  // Factor Down by 50 % pressed again and again takes every reading down
  // each time, however small it gets: one question a press, no refusal.
  void aFactorDownPressedAgainAndAgainScalesEachTimeAskingOnce() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    Type(table->LiftBox(1), QStringLiteral(".3"));
    Type(table->FlowBox(1), QStringLiteral("20"));
    QCOMPARE(table->FlowBox(1)->text(), QStringLiteral("20"));
    fx_->prompter.shown.clear();
    const QStringList first = {"140.", "70.", "35.", "17.5", "8.75"};
    const QStringList second = {"10.", "5.", "2.5", "1.25", ".63"};
    for (int press = 0; press < first.size(); ++press) {
      const std::size_t asked = fx_->prompter.inputPrompts.size();
      fx_->prompter.inputs.push_back(std::string("50"));
      table->Command1(8)->click();
      QCOMPARE(fx_->prompter.inputPrompts.size(), asked + 1);
      QCOMPARE(table->FlowBox(0)->text(), first[press]);
      QCOMPARE(table->FlowBox(1)->text(), second[press]);
    }
    // Nothing but the question itself, once a press.
    QCOMPARE(fx_->prompter.shown.size(), std::size_t(first.size()));
    for (const vm::Message& m : fx_->prompter.shown) QCOMPARE(m.text, vm::FactorPrompt(-1));
    QVERIFY(fx_->prompter.inputs.empty());
  }

  // A percentage that is no number is refused by name, not read as its
  // leading number, and the table stays as it was when the user cancels.
  void aFactorThatIsNoNumberIsRefusedByNameAndChangesNothing() {
    if (vm::DecimalCommaInUse()) QSKIP("This desktop writes decimals with a comma.");
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    const QString flowBefore = table->FlowBox(0)->text();
    const std::size_t asked = fx_->prompter.inputPrompts.size();
    fx_->prompter.shown.clear();
    fx_->prompter.inputs.push_back(std::string("2,5"));
    fx_->prompter.inputs.push_back(std::nullopt);
    table->Command1(8)->click();
    QCOMPARE(fx_->prompter.inputPrompts.size(), asked + 2);
    const auto told = [this](const std::string& text) {
      return std::count_if(fx_->prompter.shown.begin(), fx_->prompter.shown.end(),
                           [&text](const vm::Message& m) { return m.text == text; });
    };
    QCOMPARE(told("Reduce Flow by a Percentage (%) Factor:  '2,5' is not a number: use a point "
                  "for the decimals, as 2.5"),
             1);
    QCOMPARE(told("Enter a percent number from between .1% to 50%.  Try again."), 0);
    QCOMPARE(table->FlowBox(0)->text(), flowBefore);
  }

  void anOutOfRangeLiftComesBackWithItsMessage() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    Type(table->LiftBox(0), QStringLiteral("3.5"));
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text, std::string("Lift must be between .01 and 3."));
    QCOMPARE(table->LiftBox(0)->text(), QStringLiteral(".5"));
    Type(table->LdBox(1), QStringLiteral(".25"));
    QCOMPARE(table->LiftBox(1)->text(), QStringLiteral(".505"));
  }

  // Typing into a flow-table box replaces its text, whether the box took
  // the focus by a click past its end or by Tab.
  void typingIntoAFlowBoxReplacesItsText_data() {
    QTest::addColumn<bool>("click");
    QTest::newRow("click") << true;
    QTest::newRow("Tab") << false;
  }
  void typingIntoAFlowBoxReplacesItsText() {
    QFETCH(bool, click);
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    QLineEdit* box = table->LiftBox(0);
    QVERIFY(!box->text().isEmpty());
    if (click) {
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    } else {
      QWidget* before = box->previousInFocusChain();
      before->setFocus(Qt::OtherFocusReason);
      QTRY_VERIFY(before->hasFocus());
      QTest::keyClick(before, Qt::Key_Tab);
    }
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("123"));
    QCOMPARE(box->text(), QStringLiteral("123"));
  }

  // Every box that moves a row takes it to a coefficient of 1 or more and
  // back without a word of refusal: the line under the table names the
  // row while it stands there, whichever box put it there, and goes when
  // the row is lowered. The valve diameter is typed in the head editor,
  // with the table open beside it.
  void aRowAtACoefficientOfOneOrMoreIsTakenByEveryBoxAndNamed() {
    const QString named = QStringLiteral(
        "Row 1 gives a Flow Coef of 1 or more, which no real port reaches: check its CFM and "
        "lift, and the test pressure.");
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    QCOMPARE(table->CoefNote()->text(), QString());
    const QString coefAtStart = table->CoefLabel(0)->text();
    const QByteArray pressure = table->TestPressureBox()->text().toLatin1();
    const struct {
      const char* road;
      std::function<QLineEdit*()> box;
      const char* up;
      const char* down;
    } roads[] = {
        {"flow", [&] { return table->FlowBox(0); }, "1500", "280"},
        {"lift", [&] { return table->LiftBox(0); }, ".02", ".5"},
        {"L/D", [&] { return table->LdBox(0); }, ".01", ".2475"},
        {"test pressure", [&] { return table->TestPressureBox(); }, ".5", pressure.constData()},
        {"valve diameter", [&] { return head->SpecData(1); }, ".9", "2.02"},
    };
    for (const auto& road : roads) {
      for (const char* typed : {road.up, road.down}) {
        fx_->prompter.shown.clear();
        QLineEdit* box = road.box();
        if (box->window() == head) {
          // Typed in the head editor, the table asked for again.
          head->activateWindow();
          QVERIFY(vm::testing::WaitActive(head));
          Type(box, QString::fromLatin1(typed));
          QVERIFY((table = OpenTable(head, 0)));
        } else {
          Type(box, QString::fromLatin1(typed));
          QCOMPARE(box->text(), QString::fromLatin1(typed));
        }
        const QString want = typed == road.up ? named : QString();
        QTRY_COMPARE(table->CoefNote()->text(), want);
        QVERIFY2(fx_->prompter.shown.empty(), road.road);
        QVERIFY2(typed == road.down || table->CoefLabel(0)->text().toDouble() >= 1, road.road);
      }
      QCOMPARE(table->CoefLabel(0)->text(), coefAtStart);
    }
  }

  // The valve diameter and a flow, in both orders: the head's diameter
  // typed first and the table opened on it, or the flow typed first and
  // the diameter after with the table open. The same row, the same
  // coefficient and the same line either way, and the table stores it.
  void theValveDiameterAndAFlowInBothOrdersEndAlike() {
    QStringList coefs, notes;
    for (const bool diameterFirst : {true, false}) {
      vm::HeadEditor* head = Open();
      QVERIFY(head);
      vm::FlowTableEditor* table = nullptr;
      if (diameterFirst) {
        Type(head->SpecData(1), QStringLiteral("1.5"));
        QVERIFY((table = OpenTable(head, 0)));
        Type(table->FlowBox(0), QStringLiteral("400"));
      } else {
        QVERIFY((table = OpenTable(head, 0)));
        Type(table->FlowBox(0), QStringLiteral("400"));
        // Below 1 at the head's own diameter.
        QCOMPARE(table->CoefNote()->text(), QString());
        head->activateWindow();
        QVERIFY(vm::testing::WaitActive(head));
        Type(head->SpecData(1), QStringLiteral("1.5"));
        table->activateWindow();
        QVERIFY(vm::testing::WaitActive(table));
      }
      QTRY_VERIFY(!table->CoefNote()->text().isEmpty());
      QVERIFY(fx_->prompter.shown.empty());
      QVERIFY2(table->Sheet().pressureLabel.find("1.5") != std::string::npos,
               (table->Sheet().pressureLabel + (diameterFirst ? " diameter first" : " flow first") +
                " " + table->CoefNote()->text().toStdString())
                   .c_str());
      coefs << table->CoefLabel(0)->text();
      notes << table->CoefNote()->text();
      table->Command1(0)->click();
      QCOMPARE(fx_->program.engine.FlowTable[0][1][0], std::string("400"));
      cleanup();
      init();
    }
    QCOMPARE(coefs[0], coefs[1]);
    QCOMPARE(notes[0], notes[1]);
  }

  // A test pressure with nothing across the port and a flow of nothing are
  // each refused with the editors' warning, and the table keeps what it
  // held.
  void aReadingNoFlowBenchTakesComesBackWithTheEditorsWarning() {
    vm::HeadEditor* head = Open();
    QVERIFY(head);
    vm::FlowTableEditor* table = OpenTable(head, 0);
    QVERIFY(table);
    const QString pressure = table->TestPressureBox()->text();
    const std::string storedPressure =
        fx_->program.engine.SpecStore[vm::slot::IntakeFlowTestPressure];
    const struct {
      QLineEdit* box;
      const char* typed;
      const char* warning;
      QString kept;
    } cases[] = {
        {table->TestPressureBox(), "0", "Intake Test Pressure = 0.  Value must be above 0",
         pressure},
        // Not a number: the box has one name in all its warnings.
        {table->TestPressureBox(), "28x", "Intake Test Pressure:  '28x' is not a number",
         pressure},
        {table->FlowBox(0), "-50", "Flow, CFM = -50.  Value must be above 0", "280"},
    };
    for (const auto& c : cases) {
      fx_->prompter.shown.clear();
      Type(c.box, QString::fromLatin1(c.typed));
      QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
      QCOMPARE(fx_->prompter.shown[0].text, std::string(c.warning));
      QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
      QCOMPARE(c.box->text(), c.kept);
    }
    // Closed by Escape while the box still holds what was typed: the
    // same warning, and the table stored as it was.
    fx_->prompter.shown.clear();
    vm::testing::TypeOver(table->FlowBox(0), QStringLiteral("-50"));
    const QPointer<vm::FlowTableEditor> closing(table);
    QTest::keyClick(table->FlowBox(0), Qt::Key_Escape);
    QTRY_VERIFY(!closing || !closing->isVisible());
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text, std::string("Flow, CFM = -50.  Value must be above 0"));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::IntakeFlowTestPressure], storedPressure);
    QCOMPARE(fx_->program.engine.FlowTable[0][1][0], std::string("280"));
    QCOMPARE(fx_->program.engine.FlowTable[0][0][1], std::string());
  }
};

QTEST_MAIN(HeadEditorTest)
#include "head_editor_test.moc"
