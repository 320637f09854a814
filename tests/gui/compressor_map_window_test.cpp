// The compressor map window: the full editor opened by the centrifugal
// editor's "View" on the engine's map, an edited cell written back into
// that cell of the file only, and the view-only map a run's progress
// window opens, on which the run's marks arrive.
#include "editors/compressor_map_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "app/decimal_comma.h"
#include "app/editor_openers.h"
#include "app/form_registry.h"
#include "app/main_window.h"
#include "editor_test_support.h"
#include "editors/cent_editor.h"
#include "editors/compressor_map_picture.h"
#include "editors/editor_hooks.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "filelib/file_dialogs.h"
#include "gui_test_support.h"
#include "sim/live/progress_window.h"
#include "sim/live/qt_run_host.h"
#include "sim/models/induction/shown_map_view.h"
#include "started_main_window.h"
#include "state_waits.h"

using vm::testing::ProgramFolderFixture;
using vm::testing::WaitActive;

namespace {

// Works the compressor map window as a user would and checks the map files on disk, the engine
// data and the messages shown. The editor is opened either from the centrifugal editor's button or
// directly through the editor hooks, and the view-only map from a run host's progress window.
// Cells are edited through one text field placed on the grid, and the files are read raw before
// and after, so that a changed line ending or a stray write shows up. The tests share one program
// folder, while the main window is made anew for each.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Splits at the newline only, so each line of a CRLF file keeps its carriage return; the expected
// values below therefore end in \r. A newline at the very end adds no empty line.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

class CompressorMapWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ProgramFolderFixture> fx_;
  // Declared after fx_ so that it is destroyed first, since the window is built on the fixture's
  // program.
  std::unique_ptr<vm::MainWindow> main_;

  // Returns a bool because QVERIFY leaves only the function it stands in: each test has to check
  // the result itself to stop when no window came up.
  bool StartMain() {
    main_ = vm::testing::ActiveMainWindow(fx_->program);
    return main_ != nullptr;
  }

 private slots:
  // The fixture is built once and reused, so what a test leaves in the program must be put back
  // here. The list of shown messages is emptied because tests count its entries or read the first
  // one.
  void init() {
    if (!fx_) fx_ = std::make_unique<ProgramFolderFixture>();
    fx_->ResetState();
    fx_->prompter.shown.clear();
    fx_->program.mapEditor = vm::MapEditorState{};
    vm::InstallFileDialogs(fx_->program);
    vm::InstallSpecEditors(fx_->program);
  }
  // The order matters: the map and the forms go first, then their pending deletions are carried
  // out, and only then is the main window destroyed. Without the explicit sendPostedEvents, a
  // window closed with deleteLater could outlive the main window and reach into the next test.
  void cleanup() {
    if (vm::CompressorMapWindow* map = vm::LoadedCompressorMapWindow()) map->close();
    vm::UnloadForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main_.reset();
  }
  void cleanupTestCase() { fx_.reset(); }

  void theViewButtonOpensTheEditorAndAnEditedCellIsWrittenBack() {
    QVERIFY(StartMain());
    // The short form with @ stands for a map in the CENTMAP folder, here CENTMAP/LARGECEN.CMP,
    // which is read from disk below.
    fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
    vm::SpecEditorOpeners().at("frmCent")();
    auto* cent = qobject_cast<vm::CentEditor*>(vm::LoadedForm(QStringLiteral("frmCent")));
    QVERIFY(WaitActive(cent));
    QVERIFY(cent->ViewButton()->isEnabled());
    cent->ViewButton()->click();
    vm::CompressorMapWindow* map = vm::LoadedCompressorMapWindow();
    QVERIFY(WaitActive(map));
    QVERIFY(!map->ViewOnly());
    QVERIFY(map->Grid()->isVisible());

    const auto file = fx_->Path() / "CENTMAP" / "LARGECEN.CMP";
    const std::vector<std::string> before = Lines(Bytes(file));
    // The first speed of the second CFM column: line 4 + 40 + 0.
    QCOMPARE(map->Grid()->item(1, 2)->text().toStdString(),
             before[44].substr(0, before[44].size() - 1));
    // cellClicked is a signal of the table; calling it emits it, so the window reacts as to a
    // click without the test having to work out mouse positions.
    map->Grid()->cellClicked(1, 2);
    auto* editor = map->findChild<QLineEdit*>(QStringLiteral("Text3"));
    QVERIFY(editor && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12345.4"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell keeps a whole number: 12345.4 is shown as 12345, and the same digits are expected
    // in the file.
    QCOMPARE(map->Grid()->item(1, 2)->text(), QStringLiteral("12345"));
    QTRY_VERIFY(editor->isVisible());  // on to the next column
    map->Command1(2)->click();
    // Deferred deletions run before the file is read again, so whatever the window writes while
    // going away is compared too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const std::vector<std::string> after = Lines(Bytes(file));
    QCOMPARE(after.size(), before.size());
    // Only index 44 may differ. Comparing the other lines with their carriage returns shows that
    // saving one cell does not reformat the rest of the map.
    for (std::size_t k = 0; k < after.size(); ++k) {
      if (k == 44) {
        QCOMPARE(after[k], std::string("12345\r"));
      } else {
        QCOMPARE(after[k], before[k]);
      }
    }
  }

  void escapeLeavesTheEditorWithoutKeepingChanges() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
    vm::SpecEditorOpeners().at("frmCent")();
    auto* cent = qobject_cast<vm::CentEditor*>(vm::LoadedForm(QStringLiteral("frmCent")));
    QVERIFY(WaitActive(cent));
    cent->ViewButton()->click();
    // A QPointer turns null when its window is deleted, which lets the check after Escape wait for
    // the real end of the window and not just for its hiding.
    QPointer<vm::CompressorMapWindow> map = vm::LoadedCompressorMapWindow();
    QVERIFY(WaitActive(map));
    const auto file = fx_->Path() / "CENTMAP" / "LARGECEN.CMP";
    const std::string before = Bytes(file);
    map->Grid()->cellClicked(1, 2);
    auto* editor = map->findChild<QLineEdit*>(QStringLiteral("Text3"));
    QVERIFY(editor && editor->isVisible());
    editor->selectAll();
    // The number is typed but not confirmed with Return, so Escape meets an edit still open in the
    // field.
    QTest::keyClicks(editor, QStringLiteral("12345"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!map);
    QCOMPARE(Bytes(file), before);
  }

  void anotherMapOpenedThereShowsInTheCentrifugalEditorOnReturn() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
    // A map whose extension is written in small letters is listed too.
    std::filesystem::copy_file(fx_->Path() / "CENTMAP" / "SMALLCEN.CMP",
                               fx_->Path() / "CENTMAP" / "other.cmp",
                               std::filesystem::copy_options::overwrite_existing);
    vm::SpecEditorOpeners().at("frmCent")();
    auto* cent = qobject_cast<vm::CentEditor*>(vm::LoadedForm(QStringLiteral("frmCent")));
    QVERIFY(WaitActive(cent));
    cent->ViewButton()->click();
    vm::CompressorMapWindow* map = vm::LoadedCompressorMapWindow();
    QVERIFY(WaitActive(map));
    // The editor hands over (stores and stays) before the user's next click.
    QCoreApplication::processEvents();
    QCOMPARE(fx_->program.shell.ChildWindowFlag, 1);

    map->Command1(7)->click();  // nothing chosen yet
    QCOMPARE(fx_->prompter.shown.back().text,
             std::string("You must select (click on) a file name first to open it."));
    map->Command1(6)->click();
    QVERIFY(map->FileList()->isVisible());
    // The exact match respects case, so the row has to read other.cmp in small letters, and appear
    // once.
    const auto found = map->FileList()->findItems(QStringLiteral("other.cmp"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    map->FileList()->setCurrentItem(found[0]);
    map->Command1(7)->click();
    QVERIFY(!map->FileList()->isVisible());
    // Opening another map marks component 10 as changed in the engine data, even though no cell
    // was edited.
    QCOMPARE(fx_->program.engine.ChangedFlags[10], 1);
    map->Command1(2)->click();

    // The centrifugal editor comes back with the map the user chose.
    QVERIFY(WaitActive(cent));
    QCOMPARE(cent->CmbSpecData(12)->currentIndex(), 1);
    // Shown as the disk spells it, so that the path names the file.
    const auto chosen = fx_->Path() / "CENTMAP" / "other.cmp";
    // The editor now holds the full path in place of the short @ form it started with. On a file
    // system that respects case, a path spelled OTHER.CMP would fail the check that follows.
    QCOMPARE(cent->SpecData(13)->text().toStdString(), chosen.string());
    QVERIFY(std::filesystem::is_regular_file(cent->SpecData(13)->text().toStdString()));
  }

  void theProgramsEndStoresTheEditorsChanges() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@SMALLCEN.CMP";
    vm::EditorWindowHooks().ShowCompressorMapEditor();
    vm::CompressorMapWindow* map = vm::LoadedCompressorMapWindow();
    QVERIFY(WaitActive(map));
    // Row 1, column 1 is the first speed of the first CFM column, at index 4 + 0 + 0 = 4 in the
    // file, which is the line read back below.
    map->Grid()->cellClicked(1, 1);
    auto* editor = map->findChild<QLineEdit*>(QStringLiteral("Text3"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("4321"));
    QTest::keyClick(editor, Qt::Key_Down);
    // The editor is still open here. The file is read straight after the signal, so the store has
    // to be finished by the time emit returns.
    emit main_->programEnding();
    QCOMPARE(Lines(Bytes(fx_->Path() / "CENTMAP" / "SMALLCEN.CMP"))[4], std::string("4321\r"));
  }

  void anOutOfRangeCellIsWarnedAndKeepsItsValue() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
    vm::EditorWindowHooks().ShowCompressorMapEditor();
    vm::CompressorMapWindow* map = vm::LoadedCompressorMapWindow();
    QVERIFY(WaitActive(map));
    const QString old = map->Grid()->item(2, 1)->text();
    map->Grid()->cellClicked(2, 1);
    auto* editor = map->findChild<QLineEdit*>(QStringLiteral("Text3"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("95"));
    QTest::keyClick(editor, Qt::Key_Down);
    // Waiting for exactly one message also catches a cell that warns twice at the same moment. The
    // value 95 lies above the row's upper limit of 90.
    QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
    QCOMPARE(fx_->prompter.shown[0].text,
             std::string("Cell = 95.  Value must be between  10 and  90 ."));
    QCOMPARE(map->Grid()->item(2, 1)->text(), old);
    // The field goes back to the old value along with the cell, so the refused 95 is not left
    // there to be entered again.
    QCOMPARE(editor->text(), old);
  }

  // A cell typed with a decimal comma on a desktop that writes a point,
  // or with words after its number, is refused by name, not read as 12.
  void aCellThatIsNoNumberIsRefusedByName() {
    // Where the desktop writes decimals with a comma, 12,5 is a proper number and would not be
    // refused.
    if (vm::DecimalCommaInUse()) QSKIP("This desktop writes decimals with a comma.");
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@LARGECEN.CMP";
    vm::EditorWindowHooks().ShowCompressorMapEditor();
    vm::CompressorMapWindow* map = vm::LoadedCompressorMapWindow();
    QVERIFY(WaitActive(map));
    const QString old = map->Grid()->item(1, 2)->text();
    auto* editor = map->findChild<QLineEdit*>(QStringLiteral("Text3"));
    for (const QString& typed : {QStringLiteral("12,5"), QStringLiteral("12345abc")}) {
      // Emptied in each round so that the count of one below belongs to the text typed in this
      // round.
      fx_->prompter.shown.clear();
      map->Grid()->cellClicked(1, 2);
      QVERIFY(editor->isVisible());
      editor->selectAll();
      QTest::keyClicks(editor, typed);
      QTest::keyClick(editor, Qt::Key_Down);
      QTRY_COMPARE(fx_->prompter.shown.size(), std::size_t(1));
      QCOMPARE(fx_->prompter.shown[0].title, std::string("Warning"));
      QVERIFY2(fx_->prompter.shown[0].text.find("'" + typed.toStdString() + "' is not a number") !=
                   std::string::npos,
               fx_->prompter.shown[0].text.c_str());
      QCOMPARE(map->Grid()->item(1, 2)->text(), old);
      QCOMPARE(editor->text(), old);
      // The field gets the focus back after the warning, so the user can type the value again at
      // once.
      QTRY_VERIFY(editor->hasFocus());
    }
  }

  void showScMapOpensTheViewWhichTheRunMarks() {
    QVERIFY(StartMain());
    fx_->program.engine.SpecStore[vm::slot::CompressorMapPath] = "@SMALLCEN.CMP";
    vm::ProgramState& program = fx_->program;
    // The host is handed the program's own state, so what the progress window's button does can be
    // read from program.shell and program.shownMap. No calculation is started; the test plays the
    // run's part itself.
    vm::QtRunHost host(program.shell, program.config, program.tuning, program.paragraphLines,
                       program.shownMap, program.folder);
    host.ProgressScreen().SetMapButtonVisible(true);
    host.ProgressScreen().PressCommand1(1);
    QCOMPARE(program.shell.CompressorMapViewMode, 2);
    vm::CompressorMapWindow* map = vm::LoadedCompressorMapWindow();
    QVERIFY(map);
    QVERIFY(map->ViewOnly());
    QVERIFY(!map->Grid()->isVisible());
    // The cast brings the picture to the interface type that Shown returns, so QCOMPARE gets two
    // pointers of one type.
    QCOMPARE(program.shownMap.Shown(), static_cast<vm::CompressorMapView*>(map->Picture()));
    // The pressure ratio comes first and the flow second, the reverse of the caption: 1.5 and 300
    // read as CFM = 300 and PR = 1.50.
    program.shownMap.Shown()->MarkOperatingPoint(1.5, 300);
    auto* caption = map->findChild<QLabel*>(QStringLiteral("Label2"));
    QCOMPARE(caption->text(), QStringLiteral("CFM = 300       PR = 1.50"));
    // A view never writes; it closes with the run, which then marks nothing.
    const std::string before = Bytes(fx_->Path() / "CENTMAP" / "SMALLCEN.CMP");
    QVERIFY(host.IsVisible(vm::RunWindow::CompressorMap));
    host.Unload(vm::RunWindow::CompressorMap);
    QVERIFY(!map->isVisible());
    QVERIFY(!host.IsVisible(vm::RunWindow::CompressorMap));
    // Once the map is unloaded Shown gives null, so code that marks points has to test for it
    // first.
    QCOMPARE(program.shownMap.Shown(), static_cast<vm::CompressorMapView*>(nullptr));
    QCOMPARE(Bytes(fx_->Path() / "CENTMAP" / "SMALLCEN.CMP"), before);
  }
};

QTEST_MAIN(CompressorMapWindowTest)
#include "compressor_map_window_test.moc"
