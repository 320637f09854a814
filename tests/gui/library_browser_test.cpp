// The library browser: listing with the filter and the date order, the
// preview, and opening or deleting the file the user chose, even one whose
// name holds three blanks in a row or whose lines moved.
#include "filelib/library_browser.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <chrono>
#include <filesystem>

#include "file_window_fixture.h"
#include "filelib/library_browser_setup.h"
#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "filelib/save_name_dialog.h"
#include "platform/text_file.h"
#include "state_waits.h"

using namespace vm;
using namespace vm::testing;

namespace {

const std::string kEngines = "Users Total Engine Files";

// A total engine file whose bore tells it apart.
std::string EngineWithBore(const std::string& bore) {
  EngineData engine;
  engine.SpecStore[slot::Bore] = bore;
  engine.SpecStore[slot::Stroke] = "3.48";
  engine.SpecStore[slot::CylinderCount] = "8";
  engine.ComponentComments[0] = "Bore " + bore;
  return WriteEngineFile(engine, 0, false);
}

// Files written by one test can have nearly the same time, so tests of the date order set it
// themselves. The relative path starts at the fixture's root folder, and 30 days become 720 hours
// back from now.
void SetAge(const FileWindowFolder& folder, const std::string& relative, int daysAgo) {
  fs::last_write_time(folder.root / relative,
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * daysAgo));
}

// The texts are taken as shown. In date order each row carries the date before the name, so a
// caller must then look for a part of the row or its end.
QStringList Rows(LibraryBrowser* browser) {
  QStringList rows;
  auto* list = browser->findChild<QListWidget*>(QStringLiteral("File1"));
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// The name must belong to a label or to a plain text box inside the browser. The label is tried
// first, and a name that fits neither would end in a null pointer.
QString Text(LibraryBrowser* browser, const char* name) {
  if (auto* label = browser->findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
  return browser->findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText();
}

// Files must be written before this call, or UpdateFileList called after it, for the list to show
// them. The result comes from LibraryBrowserWindow and is null when no browser is open.
LibraryBrowser* OpenBrowser(ProgramState& program) {
  FileWindowFolder::Front(program.shell, kTotalEngine, kEngines);
  int mode = 0;
  OpenEngineFile(mode, ProgramFileContext(program));
  return LibraryBrowserWindow();
}

int RowOf(LibraryBrowser* browser, const QString& text) {
  return static_cast<int>(Rows(browser).indexOf(text));
}

}  // namespace

// The tests put files into the library folder, open the browser on it and work its controls by
// their object names. Rows and Text read back what the user would see, folder->prompter records
// the messages and supplies the answers, and folder->program shows what reached the engine in
// memory.
class LibraryBrowserTest : public QObject {
  Q_OBJECT
 private slots:
  // A new folder for each test means an empty library, no messages recorded yet and an engine
  // without changes, so counts and row 0 can be checked exactly.
  void init() { folder = std::make_unique<FileWindowFolder>(); }
  void cleanup() { folder.reset(); }

  void listsTheLibraryWithFilterAndCount() {
    for (const char* name : {"FORD 302", "ford 351W", "Chev 350", "Boss Ford"}) {
      folder->Write(kEngines + "/" + name, EngineWithBore("4"));
    }
    LibraryBrowser* browser = OpenBrowser(folder->program);
    QVERIFY(browser != nullptr);
    QCOMPARE(browser->windowTitle(), QStringLiteral("Retrieve an Engine File"));
    QCOMPARE(Rows(browser), (QStringList{"Boss Ford", "Chev 350", "FORD 302", "ford 351W"}));
    QCOMPARE(Text(browser, "Panel3D3"), QStringLiteral("4 Engines in Library"));

    // Setting the edit text stands for typing: the list changes without Enter or a choice from the
    // popup. "ford" finds "FORD 302" and "Boss Ford", so case does not matter and the phrase may
    // stand anywhere in the name.
    browser->findChild<QComboBox*>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("ford"));
    QCOMPARE(Rows(browser), (QStringList{"Boss Ford", "FORD 302", "ford 351W"}));
    // The count is of the whole library, the files the filter hides too.
    QCOMPARE(Text(browser, "Panel3D3"), QStringLiteral("4 Engines in Library"));
    // The phrases offered, in their order, "Import" among them twice.
    auto* filter = browser->findChild<QComboBox*>(QStringLiteral("Combo1"));
    QStringList phrases;
    for (int i = 0; i < filter->count(); ++i) phrases << filter->itemText(i);
    QCOMPARE(phrases,
             (QStringList{"Show All Files", "Chev", "Dodge", "Ford", "Import", "Mopar", "Plymouth",
                          "Pontiac", "Motorcycle", "Import", "Race", "Stock"}));
    // The example buttons stay in view but can not be pressed yet; Help can.
    QVERIFY(!browser->findChild<QPushButton*>(QStringLiteral("Command5"))->isVisible());
    QVERIFY(browser->findChild<QPushButton*>(QStringLiteral("Command3"))->isEnabled());
  }

  // Each phrase chosen from the filter's list, as the user picks it, lists
  // the files whose names hold it, drops the file chosen before and keeps
  // counting the whole library. The second "Import", chosen after the first,
  // changes no text but is a choice all the same.
  void aChosenPhraseListsItsFilesAndDropsTheChoice_data() {
    QTest::addColumn<int>("before");  // the phrase chosen first
    QTest::addColumn<int>("phrase");
    QTest::addColumn<QStringList>("listed");
    // The numbers in the rows below are places in the filter's list, counted from 0: 4 and 9 are
    // the two "Import" entries and 7 is "Pontiac", which no file here contains.
    const QStringList all{"Boss Ford", "Chev 350", "Import 4AGE", "Race Chev", "Stock Dodge"};
    QTest::newRow("Show All Files") << 1 << 0 << all;
    QTest::newRow("Chev") << 0 << 1 << QStringList{"Chev 350", "Race Chev"};
    QTest::newRow("Dodge") << 0 << 2 << QStringList{"Stock Dodge"};
    QTest::newRow("Import") << 0 << 4 << QStringList{"Import 4AGE"};
    QTest::newRow("Pontiac, none") << 0 << 7 << QStringList{};
    QTest::newRow("the second Import") << 0 << 9 << QStringList{"Import 4AGE"};
    QTest::newRow("the second Import after the first") << 4 << 9 << QStringList{"Import 4AGE"};
    // Here neither the text nor the index changes, yet the chosen file must still be dropped.
    QTest::newRow("Import again") << 4 << 4 << QStringList{"Import 4AGE"};
  }
  void aChosenPhraseListsItsFilesAndDropsTheChoice() {
    QFETCH(int, before);
    QFETCH(int, phrase);
    QFETCH(QStringList, listed);
    for (const char* name : {"Boss Ford", "Chev 350", "Import 4AGE", "Race Chev", "Stock Dodge"})
      folder->Write(kEngines + "/" + name, EngineWithBore("4"));
    LibraryBrowser* browser = OpenBrowser(folder->program);
    QVERIFY(browser != nullptr);
    auto* filter = browser->findChild<QComboBox*>(QStringLiteral("Combo1"));
    // Picked in the filter's list as a click or Enter picks it there.
    auto choose = [filter](int index) {
      filter->showPopup();
      QAbstractItemView* view = filter->view();
      // Setting the current index only highlights the entry; the Return key makes the choice and
      // closes the popup.
      view->setCurrentIndex(view->model()->index(index, 0));
      QTest::keyClick(view, Qt::Key_Return);
      QTRY_VERIFY(!view->isVisible());
    };
    choose(before);
    // The first phrase must leave a row to choose, and the chosen path must be set, or the later
    // check that it is gone would prove nothing.
    QVERIFY(!Rows(browser).isEmpty());
    browser->ChooseRow(0);
    QVERIFY(!folder->program.shell.ChosenPath.empty());

    choose(phrase);
    // The two "Import" entries have the same text, so only the index can show that the second was
    // kept and not replaced by the first.
    QCOMPARE(filter->currentIndex(), phrase);
    QCOMPARE(Rows(browser), listed);
    // The choice goes even when its file stays in the list: in "Import again" row 0 is "Import
    // 4AGE" both before and after.
    QVERIFY(folder->program.shell.ChosenPath.empty());
    QCOMPARE(Text(browser, "Panel3D2"), QStringLiteral("Chosen File: "));
    QCOMPARE(Text(browser, "Label1"), QString());
    QCOMPARE(Text(browser, "Panel3D3"), QStringLiteral("5 Engines in Library"));
  }

  // Tab reaches the filter, and a screen reader following the keyboard
  // into its line hears it named by its caption.
  void theFilterIsHeardByItsCaptionWhereTheKeysReachIt() {
    LibraryBrowser* browser = OpenBrowser(folder->program);
    QVERIFY(browser && WaitActive(browser));
    auto* filter = browser->findChild<QComboBox*>(QStringLiteral("Combo1"));
    for (int tab = 0; tab < 20 && !filter->hasFocus(); ++tab)
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : browser,
                      Qt::Key_Tab);
    QVERIFY2(filter->hasFocus(), "Tab reaches the filter");
    // A screen reader asks the combo box for the child that has the focus, so the name is read
    // from that child and not from the box as a whole.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(filter);
    QAccessibleInterface* heard = list ? list->focusChild() : nullptr;
    QVERIFY(heard);
    QCOMPARE(heard->text(QAccessible::Name),
             QStringLiteral("Show Only Files which contain this phrase"));
  }

  void ordersByDateNewestFirst() {
    folder->Write(kEngines + "/Older", EngineWithBore("4"));
    folder->Write(kEngines + "/Newest", EngineWithBore("4"));
    folder->Write(kEngines + "/Oldest", EngineWithBore("4"));
    SetAge(*folder, kEngines + "/Older", 30);
    SetAge(*folder, kEngines + "/Newest", 1);
    SetAge(*folder, kEngines + "/Oldest", 400);
    LibraryBrowser* browser = OpenBrowser(folder->program);
    browser->findChild<QRadioButton*>(QStringLiteral("Option1_1"))->click();
    const QStringList rows = Rows(browser);
    QCOMPARE(rows.size(), 3);
    // A row in date order ends with three blanks and the name. Checking only the end keeps the
    // test free of the way the date is written.
    QVERIFY2(rows[0].endsWith(QStringLiteral("   Newest")), qPrintable(rows[0]));
    QVERIFY(rows[1].endsWith(QStringLiteral("   Older")));
    QVERIFY(rows[2].endsWith(QStringLiteral("   Oldest")));
    // The order lasts while the window does.
    browser->SetupLibraryBrowser();
    QVERIFY(browser->findChild<QRadioButton*>(QStringLiteral("Option1_1"))->isChecked());
  }

  void previewsOpensAndDeletesTheRightFile() {
    // Three blanks also stand between the date and the name, so a name cut at the last such gap
    // would be "B". That file exists too, with another bore, and a wrong cut would preview, delete
    // or open it instead.
    folder->Write(kEngines + "/A   B", EngineWithBore("4.1"));
    folder->Write(kEngines + "/B", EngineWithBore("3.9"));
    SetAge(*folder, kEngines + "/B", 10);
    LibraryBrowser* browser = OpenBrowser(folder->program);
    browser->findChild<QRadioButton*>(QStringLiteral("Option1_1"))->click();
    // In date order RowOf needs the whole row text, so the row is first found by the part "A   B".
    // No match gives an empty string and then row -1, which the next line catches.
    const int row = RowOf(browser, Rows(browser).filter(QStringLiteral("A   B")).value(0));
    QVERIFY(row >= 0);
    browser->ChooseRow(row);
    QCOMPARE(Text(browser, "Panel3D2"), QStringLiteral("Chosen File: A   B"));
    QVERIFY2(Text(browser, "Label1").contains(QStringLiteral("Bore:  4.1")),
             qPrintable(Text(browser, "Label1")));
    QCOMPARE(Text(browser, "Text1"), QStringLiteral("Bore 4.1"));

    // Delete asks with the real name, No as the default, and removes that file only.
    folder->prompter.answers = {Answer::Yes};
    browser->DeleteChosenFile();
    QCOMPARE(folder->prompter.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(folder->prompter.shown[0].text),
             QStringLiteral("Permanently delete A   B !\r\rIf you are not sure, choose No."));
    QCOMPARE(folder->prompter.shown[0].defaultButton, 2);
    QVERIFY(!folder->Exists(kEngines + "/A   B"));
    QVERIFY(folder->Exists(kEngines + "/B"));
    QCOMPARE(Rows(browser).size(), 1);
    QCOMPARE(Text(browser, "Panel3D3"), QStringLiteral("1 Engines"));

    // Opening goes by the real name too.
    folder->Write(kEngines + "/A   B", EngineWithBore("4.1"));
    // The file was written while the browser was open, so the list must be read again before its
    // row can be found.
    browser->UpdateFileList();
    browser->OpenRow(RowOf(browser, Rows(browser).filter(QStringLiteral("A   B")).value(0)));
    QCOMPARE(folder->program.engine.SpecStore[slot::Bore], std::string("4.1"));
    QCOMPARE(folder->program.engine.ComponentFileNames[0], std::string("A   B"));
    QTRY_VERIFY(LibraryBrowserWindow() == nullptr);
  }

  // A file whose lines moved opens from the browser like any other, and
  // the one notice names the line and what it holds.
  void opensAFileWithAMovedLineAndTellsItOnce() {
    const auto bytes = ReadFileBytes(std::filesystem::path(VELMORA_FIXTURE_DIR) / "damaged" /
                                     "line-363-doubled.QRV");
    QVERIFY(bytes.has_value());
    folder->Write(kEngines + "/MOVED", *bytes);
    LibraryBrowser* browser = OpenBrowser(folder->program);
    QVERIFY(browser != nullptr);
    browser->OpenRow(RowOf(browser, QStringLiteral("MOVED")));
    QCOMPARE(folder->prompter.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(folder->prompter.shown[0].title),
             QStringLiteral(" Check the Engine File"));
    const QString text = QString::fromStdString(folder->prompter.shown[0].text);
    // The fixture's name puts the doubled line at 363, while the notice gives 371 as the latest
    // place and covers the earlier ones with "or above it".
    QVERIFY2(text.contains(QStringLiteral("split at line 371 or above it.  Line 371 holds '.600'")),
             qPrintable(text));
    QCOMPARE(folder->program.engine.SpecStore[slot::Bore], std::string("4.000"));
    QCOMPARE(folder->program.engine.ComponentFileNames[0], std::string("MOVED"));
    QTRY_VERIFY(LibraryBrowserWindow() == nullptr);
  }

  void previewsCurrentAndEarlierLayouts() {
    folder->CopyExample("Example Total Engine Files/350 SB V8 Street.QRV", kEngines + "/350.QRV");
    LibraryBrowser* browser = OpenBrowser(folder->program);
    browser->ChooseRow(0);
    QVERIFY2(Text(browser, "Label1").contains(QStringLiteral("CID: 349.8")),
             qPrintable(Text(browser, "Label1")));
    QVERIFY(Text(browser, "Text1")
                .startsWith(QStringLiteral("350 cu in small-block V8 street engine")));
    CloseLibraryBrowser();

    // A head of the "2.10" layout: 21 section lines, the flow table, a comment.
    TextWriter head;
    head.Line("VMPRO-QRV-Cy2.10");
    // The first section line holds the valve count, which the preview must show as "# Valves: 3".
    // Index 16 is "0" and the other 19 lines are "1".
    for (int i = 0; i < 21; ++i) head.Line(i == 0 ? " 3" : i == 16 ? "0" : "1");
    for (int i = 0; i < 32; ++i) head.Line(".1");
    head.Line("Three-valve head");
    // This line closes the comment: the text box must show "Three-valve head" without it.
    head.Line("-9999");
    folder->Write("Users Head Files/OLD HEAD", head.Bytes());
    // The front component decides what the browser lists, so it is set before opening. OpenBrowser
    // cannot serve here because it is tied to total engines.
    FileWindowFolder::Front(folder->program.shell, kHead, "Users Head Files");
    OpenLibraryBrowser(folder->program);
    browser = LibraryBrowserWindow();
    QCOMPARE(browser->windowTitle(), QStringLiteral("Retrieve a Cylinder Head File"));
    browser->ChooseRow(0);
    QCOMPARE(Text(browser, "Label1").split('\n').value(0),
             QStringLiteral("Preview (VM Pro v2.1):"));
    QVERIFY2(Text(browser, "Label1").contains(QStringLiteral("# Valves: 3")),
             qPrintable(Text(browser, "Label1")));
    QCOMPARE(Text(browser, "Text1"), QStringLiteral("Three-valve head"));
    // After both previews the program's specs still equal those of a new EngineData, so choosing a
    // row reads a file without loading it.
    QCOMPARE(folder->program.engine.SpecStore, EngineData{}.SpecStore);
  }

  void openWithNothingChosenOnlySaysSo() {
    folder->Write(kEngines + "/FORD 302", EngineWithBore("4"));
    folder->Write(kEngines + "/Chev 350", EngineWithBore("4.03"));
    folder->program.engine.SpecStore[slot::Bore] = "3.75";
    // An engine with changes would bring up the save question if opening went on. The single
    // message below shows that the missing choice is noticed first.
    folder->program.engine.ChangedFlags[0] = 1;
    LibraryBrowser* browser = OpenBrowser(folder->program);
    auto* open = browser->findChild<QPushButton*>(QStringLiteral("Command1"));

    // Right after opening: no save question, no refusal of a file, one plain word.
    open->click();
    QCOMPARE(folder->prompter.shown.size(), std::size_t{1});
    QCOMPARE(folder->prompter.shown[0].text, NothingChosenMessage("Engine"));
    QCOMPARE(folder->program.engine.SpecStore[slot::Bore], std::string("3.75"));
    QVERIFY(LibraryBrowserWindow() != nullptr);

    // A filter that leaves the chosen file out takes its name and preview away.
    browser->ChooseRow(RowOf(browser, QStringLiteral("FORD 302")));
    QCOMPARE(Text(browser, "Panel3D2"), QStringLiteral("Chosen File: FORD 302"));
    browser->findChild<QComboBox*>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("chev"));
    QCOMPARE(Rows(browser), QStringList{QStringLiteral("Chev 350")});
    QCOMPARE(Text(browser, "Panel3D2"), QStringLiteral("Chosen File: "));
    QCOMPARE(Text(browser, "Label1"), QString());
    QCOMPARE(Text(browser, "Panel3D3"), QStringLiteral("2 Engines in Library"));
    open->click();
    QCOMPARE(folder->prompter.shown.size(), std::size_t{2});
    QCOMPARE(folder->prompter.shown[1].text, NothingChosenMessage("Engine"));
    QCOMPARE(folder->program.engine.SpecStore[slot::Bore], std::string("3.75"));
  }

  void openingAfterAChange() {
    folder->Write(kEngines + "/OTHER", EngineWithBore("4.25"));
    // 3.75 is the bore of the changed engine in memory and 4.25 the one in OTHER, so the bore
    // tells at each step whether the file was opened.
    folder->program.engine.SpecStore[slot::Bore] = "3.75";
    folder->program.engine.ComponentFileNames[0] = "MINE";
    folder->program.engine.ChangedFlags[0] = 1;

    // Cancel changes nothing.
    LibraryBrowser* browser = OpenBrowser(folder->program);
    browser->ChooseRow(0);
    folder->prompter.answers = {Answer::Cancel};
    browser->OpenChosenFile();
    QCOMPARE(folder->prompter.shown.back().title,
             std::string("Update Current File before Retrieving New Engine"));
    QCOMPARE(folder->program.engine.SpecStore[slot::Bore], std::string("3.75"));
    QVERIFY(LibraryBrowserWindow() != nullptr);

    // Yes, then Cancel in the name dialog: nothing is opened, the changes stay.
    folder->prompter.answers = {Answer::Yes};
    browser->OpenChosenFile();
    // OpenChosenFile returns while the name dialog is still open, so the test can close it or fill
    // it in. The opening waits for the dialog's outcome.
    QVERIFY(SaveFileDialogWindow() != nullptr);
    SaveFileDialogWindow()->close();
    QCOMPARE(folder->program.engine.SpecStore[slot::Bore], std::string("3.75"));
    QCOMPARE(folder->program.engine.ChangedFlags[0], 1);
    QCOMPARE(folder->program.shell.SaveMode, 0);

    // Yes, a typed name: the changes are saved under it, then the file opens.
    browser->SetupLibraryBrowser();
    browser->ChooseRow(0);
    folder->prompter.answers = {Answer::Yes};
    browser->OpenChosenFile();
    QVERIFY(SaveFileDialogWindow() != nullptr);
    QCOMPARE(SaveFileDialogWindow()->NameBox()->text(), QStringLiteral("MINE"));
    SaveFileDialogWindow()->NameBox()->setText(QStringLiteral("MY CHANGES"));
    // This call saves the changes and then carries on with the opening that waited, so the engine
    // can be checked right after it.
    SaveFileDialogWindow()->SaveFromNameDialog();
    // The line ends on both sides make 3.75 match a whole line, so 13.75 or 3.755 would not count.
    QVERIFY(folder->Read(kEngines + "/MY CHANGES").find("\r\n3.75\r\n") != std::string::npos);
    QCOMPARE(folder->program.engine.SpecStore[slot::Bore], std::string("4.25"));
    QCOMPARE(folder->program.engine.ComponentFileNames[0], std::string("OTHER"));
    QCOMPARE(folder->program.engine.ChangedFlags[0], 0);
    QTRY_VERIFY(LibraryBrowserWindow() == nullptr);
    QTRY_VERIFY(SaveFileDialogWindow() == nullptr);

    // No discards the changes and opens.
    folder->program.engine.SpecStore[slot::Bore] = "3.5";
    folder->program.engine.ChangedFlags[0] = 1;
    browser = OpenBrowser(folder->program);
    // The library now holds "MY CHANGES" as well, which sorts ahead of "OTHER", so the row is
    // looked up by name and not taken as 0.
    browser->ChooseRow(RowOf(browser, QStringLiteral("OTHER")));
    folder->prompter.answers = {Answer::No};
    browser->OpenChosenFile();
    QCOMPARE(folder->program.engine.SpecStore[slot::Bore], std::string("4.25"));
    QCOMPARE(folder->program.engine.ChangedFlags[0], 0);
  }

 private:
  std::unique_ptr<FileWindowFolder> folder;
};

QTEST_MAIN(LibraryBrowserTest)
#include "library_browser_test.moc"
