// The flow-bench test browser on a copy of the fixture's flow-bench folder:
// its groups and listing orders, the preview, Open through the unusual-data
// question and the options window into the head, Cancel in the options,
// the program looked for when it is missing, and the library browser's
// button that opens it.
#include "examples/flow_bench_browser.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/spec_slots.h"
#include "filelib/library_browser.h"
#include "gui_test_support.h"
#include "platform/qt_text.h"
#include "state_waits.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using vm::testing::OnNextModal;

// Drives the flow-bench browser through real widgets and checks the outcome in the fixture's
// program state. Each test function gets a new program folder and a new temporary copy of the
// bench folder from init(), so files and preferences can be altered freely, and cleanup() drops
// them again. Open() brings up the browser and RowOf() finds a list row by its label. Prompt
// answers and the handler for the options window have to be in place before the click that needs
// them, since that click runs straight into them.
class FlowBenchBrowserTest : public QObject {
  Q_OBJECT

  std::unique_ptr<vm::testing::ProgramFolderFixture> fx_;
  // A private copy on disk rather than the shared fixture, because missingProgramIsLookedFor
  // deletes svl.exe from it. Resetting the pointer removes the folder.
  std::unique_ptr<QTemporaryDir> bench_;

  fs::path Bench() const { return bench_->path().toStdString(); }

  // Returns null when no browser opens. The result of the wait for activation is dropped, so
  // callers learn only whether the window exists.
  vm::FlowBenchBrowser* Open() {
    vm::FlowBenchBrowser* browser = vm::OpenFlowBenchBrowser(fx_->program);
    if (browser) (void)QTest::qWaitForWindowActive(browser, vm::testing::kStateWaitMs);
    return browser;
  }
  // The whole label must match, including the two spaces before the bracket in labels such as "10
  // (DERIVED.SVL)". A missing label gives -1, which setCurrentRow() would take as no current row.
  static int RowOf(QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == text) return i;
    return -1;
  }

 private slots:
  void init() {
    fx_ = std::make_unique<vm::testing::ProgramFolderFixture>();
    bench_ = std::make_unique<QTemporaryDir>();
    // The temporary folder already exists, so the fixture's contents land directly in it. Without
    // the recursive option the copy would stop short of the files in nested folders such as
    // SVLDAT.
    fs::copy(fs::path(VELMORA_DATA_DIR).parent_path() / "tests/fixtures/flowbench", Bench(),
             fs::copy_options::recursive);
    fx_->program.prefs.FlowBenchFolder = Bench().string();
    // Names the group the browser is expected to select on opening, which the first test checks as
    // List1's current item.
    fx_->program.config.LastTestDirectory = "Racing Heads";
  }
  void cleanup() {
    // The browser was opened on fx_->program, so it goes before the fixture that owns that
    // program.
    if (vm::LoadedFlowBenchBrowser()) delete vm::LoadedFlowBenchBrowser();
    fx_.reset();
    bench_.reset();
  }

  void listsTheGroupsAndTheTestsInThreeOrders() {
    // Starts from all zeros so that the comparison further down catches a flag raised by opening
    // or by either change of order.
    fx_->program.engine.ChangedFlags = {};
    vm::FlowBenchBrowser* browser = Open();
    QVERIFY(browser);
    QCOMPARE(browser->windowTitle(), QStringLiteral("Open Sorvel Test File"));
    QCOMPARE(browser->Frame3D1()->title(), QStringLiteral("Customers"));
    QCOMPARE(browser->List1()->count(), 2);
    QCOMPARE(browser->List1()->currentItem()->text(), QStringLiteral("Racing Heads"));
    QCOMPARE(browser->Panel3D3()->text(), QStringLiteral("12 Tests in Library"));
    QCOMPARE(browser->List2()->item(0)->text(), QStringLiteral("CUT.SVL"));
    QVERIFY(!browser->Command1()->isEnabled());

    browser->Option3D1(1)->click();
    QVERIFY(RowOf(browser->List2(), QStringLiteral("DERIVED.SVL  (10)")) >= 0);
    browser->Option3D1(2)->click();
    const int ten = RowOf(browser->List2(), QStringLiteral("10  (DERIVED.SVL)"));
    const int nine = RowOf(browser->List2(), QStringLiteral("9  (HEAD13.SVL)"));
    // Head 10 must stand before head 9, as it does when the numbers are compared as text; an
    // ascending numeric order would put 9 first and fail here.
    QVERIFY(ten >= 0 && nine > ten);
    // Reading every test for its head number changes nothing of the engine.
    QCOMPARE(fx_->program.engine.ChangedFlags, (std::array<int, 17>{}));

    // Item views take mouse events on their viewport, and visualItemRect() gives its rectangle in
    // viewport coordinates.
    QTest::mouseClick(browser->List1()->viewport(), Qt::LeftButton, {},
                      browser->List1()->visualItemRect(browser->List1()->item(1)).center());
    QCOMPARE(browser->List2()->count(), 1);
    QCOMPARE(browser->Panel3D3()->text(), QStringLiteral("1 Tests in Library"));
    // Escape is Cancel.
    QTest::keyClick(browser, Qt::Key_Escape);
    QTRY_VERIFY(!vm::LoadedFlowBenchBrowser());
  }

  void previewThenOpenImportsThroughTheOptions() {
    vm::FlowBenchBrowser* browser = Open();
    QVERIFY(browser);
    // Turns null when the browser is deleted, so the wait after the import can tell that it has
    // gone without touching a dangling pointer.
    QPointer<vm::FlowBenchBrowser> alive = browser;
    browser->List2()->setCurrentRow(RowOf(browser->List2(), QStringLiteral("UNUSUAL.SVL")));
    QCOMPARE(browser->Panel3D2()->text(), QStringLiteral("Chosen File: UNUSUAL.SVL"));
    QVERIFY2(browser->Label1()->text().contains(QStringLiteral("CFM:250.0 @.500")),
             qPrintable(browser->Label1()->text()));
    QCOMPARE(browser->Label6()->text(),
             QStringLiteral("Preview  (max CFMs corrected to 28\")\nHead #: 13"));
    QVERIFY(browser->Command1()->isEnabled());

    fx_->program.engine.ComponentFileNames[vm::kHead] = "MYHEAD";
    fx_->prompter.answers = {vm::Answer::Yes};
    bool warned = false;
    // Registered ahead of the click on Command1, which brings up the options. It reads the warning
    // label while the window still exists, ticks option 2 and accepts.
    OnNextModal([&warned](QWidget* modal) {
      warned = modal->findChild<QLabel*>(QStringLiteral("Label3"))
                   ->text()
                   .contains(QStringLiteral("MYHEAD"));
      modal->findChild<QCheckBox*>(QStringLiteral("Check3D1_2"))->setChecked(true);
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    browser->Command1()->click();
    QTRY_VERIFY(!alive);
    QVERIFY(warned);
    // The single recorded prompt is the unusual-data question, answered by the queued Yes; the
    // options window is not counted among the prompts.
    QCOMPARE(fx_->prompter.shown.size(), std::size_t{1});
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Unusual Data Omitted from Averages"));
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::IntakeValveDiameter], std::string("2.0"));
    QCOMPARE(fx_->program.engine.FlowTable[0][0][0], std::string(".050"));
    QVERIFY(!fx_->program.engine.SpecStore[vm::slot::ExhaustFlowCoef].empty());
    QCOMPARE(fx_->program.engine.ComponentComments[vm::kHead], std::string("Head #: 13\r\n"));
    QCOMPARE(fx_->program.engine.ChangedFlags[vm::kHead], 1);
    // The tick on Check3D1_2 ends up at the index of its suffix, 2.
    QCOMPARE(fx_->program.config.FlowImportOptions[2], 1);
  }

  void cancelInTheOptionsImportsNothingAndKeepsTheTicks() {
    vm::FlowBenchBrowser* browser = Open();
    QVERIFY(browser);
    browser->List2()->setCurrentRow(RowOf(browser->List2(), QStringLiteral("NOHEAD.SVL")));
    bool headBoxesHidden = false;
    OnNextModal([&headBoxesHidden](QWidget* modal) {
      headBoxesHidden = modal->findChild<QCheckBox*>(QStringLiteral("Check3D1_1"))->isHidden();
      modal->findChild<QCheckBox*>(QStringLiteral("Check3D1_6"))->setChecked(true);
      modal->findChild<QPushButton*>(QStringLiteral("Command1_1"))->click();
    });
    browser->Command1()->click();
    QVERIFY(headBoxesHidden);
    // Unlike an accepted import, Cancel leaves the browser open.
    QVERIFY(vm::LoadedFlowBenchBrowser());
    QCOMPARE(fx_->program.engine.SpecStore[vm::slot::IntakeFlowCoef], std::string());
    QCOMPARE(fx_->program.engine.ChangedFlags[vm::kHead], 0);
    // The tick on Check3D1_6 is kept at index 6 although no flow data was stored.
    QCOMPARE(fx_->program.config.FlowImportOptions[6], 1);
  }

  void refusedTestShowsItsMessageAndAnEmptyPreview() {
    vm::FlowBenchBrowser* browser = Open();
    QVERIFY(browser);
    // Selecting the row is enough to raise the message; Command1 has not been pressed yet.
    browser->List2()->setCurrentRow(RowOf(browser->List2(), QStringLiteral("PORTS18.SVL")));
    QCOMPARE(fx_->prompter.shown.size(), std::size_t{1});
    QVERIFY(fx_->prompter.shown[0].text.find("PORTS18.SVL") != std::string::npos);
    QCOMPARE(browser->Panel3D2()->text(), QStringLiteral("Chosen File: "));
    QCOMPARE(browser->Label1()->text(), QString());
    fx_->prompter.shown.clear();
    browser->Command1()->click();  // refused again, nothing imported
    QVERIFY(vm::LoadedFlowBenchBrowser());
    QCOMPARE(fx_->program.engine.ChangedFlags[vm::kHead], 0);
  }

  void missingProgramIsLookedFor() {
    fs::remove(Bench() / "svl.exe");
    fx_->prompter.answers = {vm::Answer::No};
    QVERIFY(!vm::OpenFlowBenchBrowser(fx_->program));
    QCOMPARE(fx_->prompter.shown.size(), std::size_t{1});
    QCOMPARE(fx_->prompter.shown[0].title, std::string("Look For Sorvel?"));

    QTemporaryDir found;
    const fs::path program = fs::path(found.path().toStdString()) / "SVL.EXE";
    fs::copy(Bench() / "SVLDAT", fs::path(found.path().toStdString()) / "SVLDAT",
             fs::copy_options::recursive);
    std::ofstream(program) << "x";
    vm::FlowBenchBrowserSeek() = [&program](const std::string&) { return program.string(); };
    fx_->prompter.answers = {vm::Answer::Yes};
    QVERIFY(Open());
    // The search returned the full path of SVL.EXE, while the preference keeps only the folder
    // holding it.
    QCOMPARE(fx_->program.prefs.FlowBenchFolder, found.path().toStdString());
    // Deleted here instead of in cleanup(), because the found folder is removed as soon as this
    // function returns.
    delete vm::LoadedFlowBenchBrowser();
  }

  void libraryBrowserButtonOpensTheTestBrowser() {
    fx_->program.shell.CurrentComponent = vm::kHead;
    auto* library = new vm::LibraryBrowser(fx_->program);
    library->SetupLibraryBrowser();
    library->show();
    QPointer<vm::LibraryBrowser> alive = library;
    auto* button = library->findChild<QPushButton*>(QStringLiteral("Command6"));
    QCOMPARE(button->text(), QStringLiteral("Load from Sorvel"));
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(vm::LoadedFlowBenchBrowser());
    // The library closes itself once the test browser is up; the wait allows for its deletion
    // coming later than the click.
    QTRY_VERIFY(!alive);
  }
};

QTEST_MAIN(FlowBenchBrowserTest)
#include "flow_bench_browser_test.moc"
