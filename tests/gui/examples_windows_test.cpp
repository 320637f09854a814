// The example library's windows: the category picker, the Examples window
// (marking, picking, deleting, printing) and the comparison window with
// its loading, and the whole way from the head library browser.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>
#include <fstream>

#include "engine/engine_data.h"
#include "examples/category_picker.h"
#include "examples/example_compare_window.h"
#include "examples/example_pick.h"
#include "examples/examples_window.h"
#include "examples/user_categories.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser.h"
#include "filelib/open_engine_file.h"
#include "gui_test_support.h"
#include "pdf_text.h"
#include "printouts/program_printer.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

namespace {

// Reads in binary mode so that the CR LF line ends survive and files can be compared byte for
// byte. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The library of the program folder, opened in `program`'s examples on
// `category` of `component`.
void OpenCategory(ProgramState& program, int component, const std::string& category) {
  // The order matters: the library is located first, then the kind is prepared for the component,
  // and only then is ExampleKindCode copied as the kind of the notes. Tests pass an empty category
  // when they only need the kind set, as before AddUserCategory.
  ExampleState& examples = program.examples;
  LocateExampleLibrary(examples, program.shell, program.prefs, program.folder);
  PrepareExampleKind(examples, component);
  examples.ExampleNoteKind = examples.ExampleKindCode;
  examples.ExampleCategory = category;
  program.shell.CurrentComponent = component;
}

// Gives nullptr when the window has no button of that object name. Most callers use the result
// directly, so a renamed button stops the test there.
QPushButton* Button(QWidget* window, const char* name) {
  return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

}  // namespace

// The cases follow one path: OpenCategory puts the choice into the program's example state, the
// Examples window lists that category, picking a row opens the comparison window, and its Command1
// loads the example into the engine while Command3 goes back. The windows are not owned by the
// class; they are found through the Loaded... functions, and cleanup deletes those still open.
class ExamplesWindowsTest : public QObject {
  Q_OBJECT
  std::unique_ptr<ProgramFolderFixture> fx;

  // The window takes its category from the program's state, so the state is set before it is
  // opened.
  ExamplesWindow* Open(int component, const std::string& category) {
    OpenCategory(fx->program, component, category);
    return OpenExamplesWindow(fx->program, nullptr);
  }

  // Picks the example of `row` in the open Examples window.
  void PickRow(ExamplesWindow* window, int row) {
    // PickExampleFromGrid takes no row and goes by the grid's current cell, which therefore has to
    // be set first.
    window->findChild<QTableWidget*>(QStringLiteral("Grid1"))->setCurrentCell(row, 0);
    window->PickExampleFromGrid();
  }

 private slots:
  void initTestCase() { fx = std::make_unique<ProgramFolderFixture>(); }
  void cleanupTestCase() { fx.reset(); }
  void init() {
    // One program folder for all the cases, seeding it being the slow part;
    // the user's categories of a case go with it.
    fx->ResetState();
    // A new prompter drops both the answers a case left unused and the prompts it was shown, so
    // counts of shown prompts start from zero.
    fx->prompter = ScriptedPrompter();
    // Only files made by a case are removed: usercfm.001 goes, while a name beginning with "user"
    // and ending in ".new" belongs to the seeded folder and stays.
    for (const auto& entry : std::filesystem::directory_iterator(fx->Path() / "vmexmp")) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("user") && !name.ends_with(".new")) std::filesystem::remove(entry);
    }
  }
  // The comparison window goes before the Examples window it came from. The printer choice is
  // emptied as well, or a later case would still print to the PDF of an earlier one.
  void cleanup() {
    if (auto* w = LoadedExampleCompareWindow()) delete w;
    if (auto* w = LoadedExamplesWindow()) delete w;
    CloseLibraryBrowser();
    SetPrinterChoice({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void rowsPickTheirExample() {
    struct Case {
      int row;
      int example;
    };
    // Rows 3k - 2 and 3k - 1 belong to example k, the separator 3k to k + 1.
    for (const Case c : {Case{4, 2}, Case{5, 2}, Case{6, 3}, Case{1, 1}}) {
      ExamplesWindow* window = Open(kHead, "SBCVhed.NEW");
      // The name stands in the first column of an example's first row, 3k - 2, whichever of its
      // rows is picked. It is read before the pick, while the window is certain to be there.
      const std::string name = window->Grid().cells[static_cast<std::size_t>(3 * c.example - 2)][0];
      PickRow(window, c.row);
      QCOMPARE(fx->program.examples.ChosenExampleIndex, c.example);
      QVERIFY(fx->program.examples.ChosenExample.starts_with(name + "~@~"));
      QVERIFY(LoadedExampleCompareWindow() != nullptr);
      // Removed so that the next round's check can only be met by a comparison window of its own.
      delete LoadedExampleCompareWindow();
    }
  }

  void deleteRemovesOnlyThatExampleOfAUserCategory() {
    OpenCategory(fx->program, kIntake, "");
    QVERIFY(AddUserCategory(fx->program.examples, fx->program.folder, "Mine"));
    const std::filesystem::path file = fx->Path() / "vmexmp" / "usercfm.001";
    // Whatever AddUserCategory wrote is kept as the header, so the test does not depend on its
    // wording.
    const std::string header = ReadAll(file);
    const std::string first = "First\r\n600\r\n0\r\none\r\n";
    const std::string second = "Second\r\n750\r\n1\r\ntwo\r\n";
    const std::string third = "Third\r\n850\r\n1\r\nthree\r\n";
    // Each example is four lines ended by CR LF, written after the header. The file is complete
    // before the Examples window opens and reads it.
    std::ofstream(file, std::ios::binary) << header + first + second + third;
    ExamplesWindow* window = Open(kIntake, "usercfm.001");
    // One heading row and three examples: in this category an example takes a single row, unlike
    // the three-row spacing of the head examples.
    QCOMPARE(window->Grid().Rows(), 4);
    window->findChild<QTableWidget*>(QStringLiteral("Grid1"))->setCurrentCell(2, 1);
    window->SelectExampleRows(2);
    QVERIFY(Button(window, "Command1_2")->isEnabled());
    // The answer has to be in place before DeleteExample, which asks during the call.
    fx->prompter.answers = {Answer::Yes};
    window->DeleteExample();
    QCOMPARE(fx->prompter.shown.back().title, std::string("Delete Example"));
    QVERIFY(fx->prompter.shown.back().text.find("    Second\r\r") != std::string::npos);
    // The bytes around the deleted example must be unchanged, so the header and both neighbours
    // are compared as one string.
    QCOMPARE(ReadAll(file), header + first + third);
    QCOMPARE(window->Grid().Rows(), 3);
    // After a deletion no example is selected, so the button is off until a row is chosen again.
    QVERIFY(!Button(window, "Command1_2")->isEnabled());
    // No keeps the file.
    fx->prompter.answers = {Answer::No};
    // Row 1 is the first example, which would be missing from the file if the refusal were
    // ignored.
    window->findChild<QTableWidget*>(QStringLiteral("Grid1"))->setCurrentCell(1, 1);
    window->DeleteExample();
    QCOMPARE(ReadAll(file), header + first + third);
  }

  void builtInCategoriesAreNotDeleted() {
    ExamplesWindow* window = Open(kHead, "SBCVhed.NEW");
    const std::string before = ReadAll(fx->Path() / "vmexmp" / "SBCVhed.NEW");
    window->SelectExampleRows(1);
    QVERIFY(Button(window, "Command1_1")->isEnabled());
    QVERIFY(!Button(window, "Command1_2")->isEnabled());
    // The key is tried as well as the button, since it could otherwise get round a disabled
    // button. Neither a question nor a change to the file may follow.
    QTest::keyClick(window, Qt::Key_Delete);
    QVERIFY(fx->prompter.shown.empty());
    QCOMPARE(ReadAll(fx->Path() / "vmexmp" / "SBCVhed.NEW"), before);
    delete window;
    // A beginner is told that deleting is not for that level.
    fx->program.prefs.Prefs[kPrefUserExperience] = 1;
    // The window is opened anew after the preference changes. For a beginner the delete button is
    // hidden, not just disabled as above, and a direct call gives one message instead of a
    // question.
    window = Open(kHead, "SBCVhed.NEW");
    QVERIFY(Button(window, "Command1_2")->isHidden());
    window->DeleteExample();
    QCOMPARE(fx->prompter.shown.size(), std::size_t{1});
    QCOMPARE(fx->prompter.shown[0].text,
             std::string("Deleting Examples not available in Beginner Level."));
    QCOMPARE(fx->prompter.shown[0].title, std::string("Beginner Level Help"));
  }

  void printsPagesWithTheirNumbers() {
    const QString pdf = QString::fromStdString((fx->Path() / "examples.pdf").string());
    // Stands in for the printer dialog: output goes to a PDF on Letter paper, which fixes the page
    // size that the page counts below depend on.
    SetPrinterChoice([pdf](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setPageSize(QPageSize(QPageSize::Letter));
      return true;
    });
    ExamplesWindow* window = Open(kCamValveTrain, "CCSBcam.NEW");
    // More lines than a page holds.
    std::vector<std::string> lines = window->Grid().printLines;
    QVERIFY(lines.size() >= 24);
    window->PrintList();
    const QString info = PdfText(pdf, true);
    QVERIFY2(info.contains(QStringLiteral("Pages: 1")) || info.contains(QStringLiteral("Pages: 2")),
             qPrintable(info));
    // A long user list runs onto a second page with its heading.
    OpenCategory(fx->program, kIntake, "");
    QVERIFY(AddUserCategory(fx->program.examples, fx->program.folder, "Long"));
    std::string bytes = ReadAll(fx->Path() / "vmexmp" / "usercfm.001");
    // Eighty one-row examples, numbered 0 to 79, are more than one page holds. Finding "Carb 79"
    // in the text later shows that the list was printed to its last row.
    for (int i = 0; i < 80; ++i) bytes += "Carb " + std::to_string(i) + "\r\n600\r\n0\r\nnote\r\n";
    std::ofstream(fx->Path() / "vmexmp" / "usercfm.001", std::ios::binary) << bytes;
    // The old window still shows the cam list, so it is deleted and a new one opened on the longer
    // file. The second print goes to the same PDF and replaces the first.
    delete window;
    window = Open(kIntake, "usercfm.001");
    window->PrintList();
    QVERIFY2(PdfText(pdf, true).contains(QStringLiteral("Pages: 2")),
             qPrintable(PdfText(pdf, true)));
    const QString text = PdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Page 2 ")));
    QVERIFY(text.contains(QStringLiteral("CFM Vacuum")));
    QVERIFY(text.contains(QStringLiteral("Carb 79")));
  }

  void loadInSetsTheHead() {
    ExamplesWindow* window = Open(kHead, "SBCVhed.NEW");
    PickRow(window, 1);
    ExampleCompareWindow* compare = LoadedExampleCompareWindow();
    QVERIFY(compare != nullptr);
    QVERIFY(compare->ComparisonText().startsWith(
        QStringLiteral("Spec Name                   Current Specs        New Example Specs")));
    QVERIFY(compare->windowTitle().startsWith(QStringLiteral("Compare Current specs with: 350")));
    Button(compare, "Command1")->click();
    const EngineData& e = fx->program.engine;
    // The values can be told from the example's name, "350 2.02-1.60 Iron": 2.02 goes into item 1
    // and 1.60 into item 9.
    QCOMPARE(e.Item(kHead, 1), std::string("2.02"));
    QCOMPARE(e.Item(kHead, 9), std::string("1.60"));
    QCOMPARE(e.Item(kHead, 4), std::string(".52"));
    QCOMPARE(e.FlowTable[0][1][7], std::string("249"));
    QCOMPARE(e.FlowTable[1][1][7], std::string("183"));
    QVERIFY(e.ComponentComments[kHead].starts_with("Standard Velmora Example: \r\n350 2.02-1.60"));
    QCOMPARE(e.ComponentFileNames[kHead], std::string("350 2.02-1.60 Iron"));
    // Loading marks two flags, the component's own and the one at index 0.
    QCOMPARE(e.ChangedFlags[kHead], 1);
    QCOMPARE(e.ChangedFlags[0], 1);
    // The notes of the kind, once.
    QCOMPARE(fx->prompter.shown.size(), std::size_t{1});
    QVERIFY(fx->prompter.shown[0].text.find("Since many VM Pro specs") != std::string::npos);
    // The comparison window closes through the event loop, not within the click, so the check is
    // repeated until it is gone.
    QTRY_VERIFY(LoadedExampleCompareWindow() == nullptr);
    window = Open(kHead, "SBCVhed.NEW");
    // Row 4 is the second example, 3 * 2 - 2. It is of the same kind as the first, so loading it
    // adds no second notes prompt and the count stays at 1.
    PickRow(window, 4);
    Button(LoadedExampleCompareWindow(), "Command1")->click();
    QCOMPARE(fx->prompter.shown.size(), std::size_t{1});
  }

  void loadInIntakeAndCam() {
    ExamplesWindow* window = Open(kIntake, "HOLLcfm.NEW");
    // The row is looked up by name, so the test does not depend on the order of the library. The
    // search starts at 1 because row 0 is the heading, and -1 is left when nothing matches, which
    // the check after the loop catches.
    int vacuum = -1;
    for (int r = 1; r < window->Grid().Rows(); ++r) {
      if (window->Grid().cells[static_cast<std::size_t>(r)][0] == "Holley 750 4bbl Vac Sec")
        vacuum = r;
    }
    QVERIFY(vacuum > 0);
    PickRow(window, vacuum);
    Button(LoadedExampleCompareWindow(), "Command1")->click();
    QCOMPARE(fx->program.engine.Item(kIntake, 7), std::string("750"));
    QCOMPARE(fx->program.engine.Item(kIntake, 8), std::string("3"));
    QVERIFY(fx->program.engine.ComponentComments[kIntake].starts_with(
        "Std VM Carb/TB Exmpl: Holley 750 4bbl Vac Sec\r\n"));

    // The same way for another component. The words put before the example's name in the comments
    // differ between the carburetor and the cam examples, so both are checked.
    window = Open(kCamValveTrain, "CCSBcam.NEW");
    PickRow(window, 1);
    Button(LoadedExampleCompareWindow(), "Command1")->click();
    QVERIFY(fx->program.engine.ComponentComments[kCamValveTrain].starts_with(
        "Standard Velmora Example: Competition Cams "));
    QCOMPARE(fx->program.engine.ChangedFlags[kCamValveTrain], 1);
  }

  void skippedComparisonLoadsOnActivation() {
    fx->program.prefs.Prefs[kPrefSkipExampleComparison] = 1;
    ExamplesWindow* window = Open(kHead, "Typs2hed.NEW");
    PickRow(window, 1);
    ExampleCompareWindow* compare = LoadedExampleCompareWindow();
    QVERIFY(compare != nullptr);
    // With the comparison skipped the window is still created, and the load happens in its
    // activation step. That step is called directly, so the test does not rely on the desktop
    // activating the window.
    compare->Activated();
    QTRY_VERIFY(LoadedExampleCompareWindow() == nullptr);
    QCOMPARE(fx->program.engine.ChangedFlags[kHead], 1);
    QCOMPARE(fx->program.engine.Item(kHead, 1), std::string("1.94"));
    // The notes come after the window has closed.
    QCOMPARE(fx->prompter.shown.size(), std::size_t{1});
  }

  void backReopensTheExamples() {
    ExamplesWindow* window = Open(kHead, "SBCVhed.NEW");
    PickRow(window, 1);
    // Command3 leaves without loading: the head's changed flag stays 0, and the Examples window is
    // there again with nothing selected, so its pick button is off.
    Button(LoadedExampleCompareWindow(), "Command3")->click();
    QTRY_VERIFY(LoadedExampleCompareWindow() == nullptr);
    QVERIFY(LoadedExamplesWindow() != nullptr);
    QCOMPARE(fx->program.engine.ChangedFlags[kHead], 0);
    QVERIFY(!Button(LoadedExamplesWindow(), "Command1_1")->isEnabled());
  }

  void pickerListsAndAddsCategories() {
    OpenCategory(fx->program, kCamValveTrain, "");
    CategoryPicker picker(fx->program.examples, fx->program.shell, fx->program.prefs,
                          fx->program.folder);
    picker.show();
    auto* builtIn = picker.findChild<QListWidget*>(QStringLiteral("Chos2_0"));
    // The 28 built-in categories take indexes 0 to 27, so the first one a user adds is number 28,
    // the index checked at the end.
    QCOMPARE(builtIn->count(), 28);
    QCOMPARE(picker.windowTitle(), QStringLiteral("Catagories of Cam Examples for Picking"));
    // With nothing chosen in either list, UseCategory only shows its message, and the picker stays
    // usable for the steps that follow.
    picker.UseCategory();
    QCOMPARE(fx->prompter.shown.back().text, std::string(kChooseCategoryFirst));
    picker.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Bracket"));
    Button(&picker, "Command1_2")->click();
    auto* user = picker.findChild<QListWidget*>(QStringLiteral("Chos2_1"));
    QCOMPARE(user->count(), 1);
    QVERIFY(!Button(&picker, "Command1_4")->isEnabled());
    user->setCurrentRow(0);
    QVERIFY(Button(&picker, "Command1_4")->isEnabled());
    // The two lists share one choice: selecting a built-in category clears the row of the user
    // list, and Command1_4, which needs a user category, goes off with it.
    builtIn->setCurrentRow(3);
    QVERIFY(!Button(&picker, "Command1_4")->isEnabled());
    QCOMPARE(user->currentRow(), -1);
    user->setCurrentRow(0);
    picker.UseCategory();
    QVERIFY(picker.Picked());
    QCOMPARE(fx->program.examples.ChosenCategoryIndex, 28);
    QCOMPARE(fx->program.examples.ExampleCategoryCodes[28], std::string("usercam.001"));
  }

  void fromTheHeadBrowserToLoadIn() {
    InstallFileDialogs(fx->program);
    // The browser is opened without the main window, so the test itself sets the component, title
    // and folder that the shell holds for it.
    fx->program.shell.CurrentComponent = kHead;
    fx->program.shell.ComponentTitle = "Cylinder Head";
    fx->program.shell.LibraryFolder = "Users Head Files";
    int mode = 0;
    OpenEngineFile(mode, vm::ProgramFileContext(fx->program));
    LibraryBrowser* browser = LibraryBrowserWindow();
    QVERIFY(browser != nullptr);
    QPushButton* examples = Button(browser, "Command5");
    QVERIFY(examples->isEnabled());
    QCOMPARE(examples->text(), QStringLiteral("Std Velmora Head Examples"));
    // The handler is registered before the click, because the picker is modal and the click does
    // not return until it has closed. The handler chooses the category and presses the picker's
    // own button.
    OnNextModal([](QWidget* modal) {
      auto* list = modal->findChild<QListWidget*>(QStringLiteral("Chos2_0"));
      const auto found = list->findItems(QStringLiteral("Small Block Chevrolet"), Qt::MatchExactly);
      list->setCurrentItem(found.front());
      modal->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
    examples->click();
    QTRY_VERIFY(LibraryBrowserWindow() == nullptr);
    ExamplesWindow* window = LoadedExamplesWindow();
    QVERIFY(window != nullptr);
    QCOMPARE(fx->program.examples.ExampleCategory, std::string("SBCVhed.NEW"));
    // Here the row is picked with the window's button, Command1_1, instead of the direct call in
    // PickRow, so the button's connection is tested as well.
    window->findChild<QTableWidget*>(QStringLiteral("Grid1"))->setCurrentCell(1, 0);
    window->SelectExampleRows(1);
    Button(window, "Command1_1")->click();
    ExampleCompareWindow* compare = LoadedExampleCompareWindow();
    QVERIFY(compare != nullptr);
    Button(compare, "Command1")->click();
    QCOMPARE(fx->program.engine.ComponentFileNames[kHead], std::string("350 2.02-1.60 Iron"));
    QCOMPARE(fx->program.engine.Item(kHead, 16), std::string("0"));
  }
};

// Supplies main with a QApplication, which the windows need. The .moc include after it carries the
// meta-object code of the test class, as that class is declared in this source file.
QTEST_MAIN(ExamplesWindowsTest)
#include "examples_windows_test.moc"
