/*
 * Shows the saved tests folder by folder, previews the test picked, and then either edits the
 * common list or retrieves that test, depending on the mode given at construction. Picking a
 * folder fills the test list, and picking a test runs the preview, which sets the chosen test and
 * its heading together. A non-empty heading therefore means that a test is chosen, and the buttons
 * acting on a test depend on it. Button presses go through one switch by index. Windows opened
 * from here raise a shared flag first, so that the loss of activation does not close the browser.
 */
#include "graphs/test_browser_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "filelib/window_activation.h"
#include "graphs/common_list_delete_window.h"
#include "graphs/common_list_file.h"
#include "graphs/pick_lists.h"
#include "graphs/rpm_chooser_window.h"
#include "help/help_screens.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "results/test_library.h"

namespace vm {
namespace {

// The one browser of the program, while it is open.
QPointer<TestBrowserWindow>& OpenBrowser() {
  // The window deletes itself on close, and the QPointer then turns null, so a closed browser is
  // not mistaken for an open one.
  static QPointer<TestBrowserWindow> window;
  return window;
}

// Place of a button in twips, relative to the widget that owns it: the window itself, the left
// frame or the common list frame. The height, 375, is the same for the whole table.
struct ButtonPlace {
  const char* caption;
  int left, top, width;
  bool right;  // in the common list frame
};

// Buttons 3 and 7 (retrieving) take the place of button 6 (editing the list).
constexpr ButtonPlace kButtons[8] = {
    {"OK", 4635, 4920, 1800, false},
    {"Help", 6630, 4920, 1800, false},
    {"Delete from List", 120, 4320, 3555, true},
    {"Cancel", 120, 4680, 2070, false},
    {"Add to List Only", 120, 4200, 2070, false},
    {"Permanently Delete", 2310, 4200, 2070, false},
    {"Add to List and Select for Graphing", 120, 4680, 4260, false},
    {"Help", 2310, 4680, 2070, false},
};

// True when `window` is `opener` or a window it opened.
bool OpenedBy(const QWidget* opener, const QWidget* window) {
  // Climbs the parent chain, so a window opened by a child window counts too. A null `window`
  // gives false.
  for (; window != nullptr; window = window->parentWidget()) {
    if (window == opener) return true;
  }
  return false;
}

}  // namespace

// Builds the widgets for both kinds of job, then shows or hides them by mode, so the other methods
// can use any list or button without a null check. In the retrieving modes the common list exists
// but stays hidden and empty.
TestBrowserWindow::TestBrowserWindow(const ResultsContext& context, int mode, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      ctx_(context),
      mode_(mode) {
  setObjectName(QStringLiteral("frmFileList"));
  setAttribute(Qt::WA_DeleteOnClose);
  const BrowserLook look = BrowserLookOf(mode);
  setWindowTitle(ToQ(look.caption));
  setFixedSize(TwipsRect(0, 0, look.widthTwips, 5400).size());

  auto* left = new QGroupBox(QStringLiteral(" All Saved Tests "), this);
  left->setObjectName(QStringLiteral("Frame3D1"));
  left->setGeometry(TwipsRect(60, 60, 4515, 5160));
  PickLabel(left, "Label7", QStringLiteral("Directories:"), 120, 240, 2100, 255);
  PickLabel(left, "Label6", QStringLiteral("Tests:"), 2280, 240, 2100, 255);
  list3_ = new QListWidget(left);
  list3_->setObjectName(QStringLiteral("List3"));
  // A screen reader names the lists by their headings.
  list3_->setAccessibleName(QStringLiteral("Directories"));
  list3_->setGeometry(TwipsRect(120, 500, 2100, 1800));
  file1_ = new QListWidget(left);
  file1_->setObjectName(QStringLiteral("File1"));
  file1_->setAccessibleName(QStringLiteral("Tests"));
  file1_->setGeometry(TwipsRect(2280, 500, 2100, 1800));
  PickLabel(left, "Label4", QStringLiteral("Preview of Chosen Test:"), 120, 2400, 4260, 255);
  label8_ = PickLabel(left, "Label8", QString(), 120, 2680, 4260, 255);
  label3_ = PickLabel(left, "Label3", QString(), 120, 2960, 4260, 1140);
  label3_->setFrameStyle(QFrame::Box | QFrame::Plain);
  label3_->setAlignment(Qt::AlignTop | Qt::AlignLeft);

  right_ = new QGroupBox(QStringLiteral(" List of Commonly Used Tests "), this);
  right_->setObjectName(QStringLiteral("Frame3D2"));
  right_->setGeometry(TwipsRect(4635, 60, 3795, 4800));
  listCaption_ = PickLabel(right_, "Label1", QString(), 120, 240, 3555, 255);
  list1_ = new QListWidget(right_);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setAccessibleName(QStringLiteral("List of Commonly Used Tests"));
  list1_->setSelectionMode(QAbstractItemView::MultiSelection);
  list1_->setGeometry(TwipsRect(120, 500, 3555, 2040));
  label2_ = PickLabel(right_, "Label2", QString(), 120, 2600, 3555, 255);
  list2_ = new QListWidget(right_);
  list2_->setObjectName(QStringLiteral("List2"));
  list2_->setAccessibleName(QStringLiteral("Chosen Tests"));
  list2_->setSelectionMode(QAbstractItemView::NoSelection);
  list2_->setGeometry(TwipsRect(120, 2860, 3555, 1340));

  for (int i = 0; i < 8; ++i) {
    // Buttons 0 and 1 sit on the window, button 2 in the common list frame and the rest in the
    // left frame; the index captured by the click is what Press() switches on.
    const ButtonPlace& b = kButtons[i];
    QWidget* owner =
        b.right ? static_cast<QWidget*>(right_) : (i < 2 ? static_cast<QWidget*>(this) : left);
    buttons_[i] = PickButton(owner, "", QString::fromUtf8(b.caption), b.left, b.top, b.width, 375);
    buttons_[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] { Press(i); });
  }
  buttons_[4]->setText(ToQ(look.firstButton));
  // Buttons 4 and 5 are in neither loop: they show in every mode, button 4 under the caption its
  // mode gives it.
  for (int i : {0, 1, 2, 6}) buttons_[i]->setVisible(look.editsList);
  for (int i : {3, 7}) buttons_[i]->setVisible(!look.editsList);
  right_->setVisible(look.editsList);

  // Both signals are needed: the row change covers the arrow keys, and the click reads a folder
  // again when it is already the current one, where no row change is sent.
  connect(list3_, &QListWidget::itemClicked, this, &TestBrowserWindow::ShowTestsInFolder);
  connect(list3_, &QListWidget::currentRowChanged, this, &TestBrowserWindow::ShowTestsInFolder);
  connect(file1_, &QListWidget::itemDoubleClicked, this, [this] { PreviewTest(true); });
  // The test a click, the arrows or Tab (to the first test) put the list on
  // is the one chosen, shown in the preview.
  connect(file1_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    // The signal carries null when the list loses its current item; the last preview then stays as
    // it is.
    if (!item) return;
    // Making an item current does not in every case select it, so the highlight is set here to
    // match the preview.
    item->setSelected(true);
    PreviewTest(false);
  });
  connect(list1_, &QListWidget::itemSelectionChanged, this, &TestBrowserWindow::CommonListClicked);
  // Comes last because it fills and reads the lists, labels and buttons created above.
  Rebuild();
}

// Refills everything from the library folder while keeping the test previewed. The common list is
// filled before ListChosenTests(), which reads its entries and selection back from the widget.
void TestBrowserWindow::Rebuild() {
  EnableTestButtons();
  if (mode_ == kBrowseEditCommonList) {
    const CommonListFill fill = UpdateCommonList(kCommonListEditor, ctx_.folder);
    FillPickList(list1_, fill.items, fill.selected);
    listCaption_->setText(ToQ(fill.listCaption));
  }
  ListChosenTests();
  const std::vector<std::string> folders = LibraryFolders(ctx_.folder);
  // Filling the list and setting its row would each run ShowTestsInFolder(); with the signals
  // blocked it runs just once, at the end.
  const QSignalBlocker quiet(list3_);
  FillPickList(list3_, folders);
  if (!folders.empty()) {
    list3_->setCurrentRow(PreselectedFolder(folders, ctx_.config.LastTestDirectory));
  }
  ShowTestsInFolder();
}

void TestBrowserWindow::ShowTestsInFolder() {
  const int row = list3_->currentRow();
  // With no folder current, as in an empty library, there is no item to read the name from.
  if (row < 0) {
    file1_->clear();
  } else {
    const std::string folder = FromQ(list3_->item(row)->text());
    FillPickList(file1_, LibraryTests(folder, mode_ == kBrowseRetrieveChain, ctx_.folder));
  }
  // Empty lists say why, until a test is previewed there.
  if (label8_->text().isEmpty()) {
    label3_->setText(
        ToQ(NothingToBrowseNote(mode_, list3_->count() > 0, file1_->count() > 0)));
  }
}

// Takes the current folder and test as the chosen one, provided a preview text can be had for it.
// `thenFirstButton` goes on to press button 4, as a double click or Enter asks.
void TestBrowserWindow::PreviewTest(bool thenFirstButton) {
  const int folder = list3_->currentRow();
  QListWidgetItem* item = file1_->currentItem();
  if (folder < 0 || !item) return;
  const BrowsedTest test{FromQ(list3_->item(folder)->text()), FromQ(item->text())};
  const auto text = PreviewBrowsedTest(test, ctx_.folder);
  // Without a preview nothing is changed: the test chosen before, its heading and the buttons
  // still belong together, and button 4 is not pressed.
  if (!text) return;
  chosen_ = test;
  label3_->setText(MessageToQ(*text));
  label8_->setText(ToQ(test.Heading()));
  EnableTestButtons();
  // Has to be the last step, since in the retrieving modes the press closes this window.
  if (thenFirstButton) Press(4);
}

void TestBrowserWindow::EnableTestButtons() {
  // The heading doubles as the mark that a test is chosen, so each change to label8_ has to be
  // followed by a call of this method.
  const bool previewed = !label8_->text().isEmpty();
  for (int i : {4, 5, 6}) buttons_[i]->setEnabled(previewed);
}

// Copies the selected common entries to the lower list, puts their number in the caption and
// remembers the selection for CommonListClicked(). Entries A, B and C with A and C selected give
// the list A, C and the count 2.
void TestBrowserWindow::ListChosenTests() {
  std::vector<std::string> chosen;
  const auto items = PickListItems(list1_);
  const auto selected = PickListSelections(list1_);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (selected[i]) chosen.push_back(items[i]);
  }
  FillPickList(list2_, chosen);
  label2_->setText(ToQ(SelectedTestsCaption(static_cast<int>(chosen.size()))));
  lastSelection_ = selected;
}

void TestBrowserWindow::CommonListClicked() {
  const std::vector<bool> now = PickListSelections(list1_);
  // Counts the selection as it was before this click, since lastSelection_ is not updated until
  // ListChosenTests() runs. With {false, true, false} before and {false, false, false} now, one
  // entry was selected and RefusesDeselection() decides whether it may go.
  const bool hadOne = std::count(lastSelection_.begin(), lastSelection_.end(), true) == 1;
  if (hadOne && RefusesDeselection(now) && now.size() == lastSelection_.size()) {
    ShowMessage(kCantDeselectLast);
    // Puts the remembered selection back. The size test above guarantees one mark for each entry,
    // and lastSelection_ is still right, so the lower list needs no refill.
    FillPickList(list1_, PickListItems(list1_), lastSelection_);
    return;
  }
  ListChosenTests();
}

void TestBrowserWindow::Press(int index) {
  switch (index) {
    case 0:
      // The selection lives only in the widget until it is written here; closing by any other way
      // leaves it unwritten.
      RewriteCommonList(PickListItems(list1_), PickListSelections(list1_), ctx_.folder);
      close();
      return;
    case 1:
    case 7:
      // Raised before the other window opens, because this one loses the activation at that moment
      // and changeEvent() would close it if the flag were 0.
      ctx_.shell.ChildWindowFlag = 1;
      OpenHelpWindow(ctx_.shell, ctx_.folder, index == 1 ? 552 : 554, 0, this);
      return;
    case 2:
      // Written before the delete window opens, because Rebuild() refills the list afterwards and
      // would replace selections held only in the widget.
      RewriteCommonList(PickListItems(list1_), PickListSelections(list1_), ctx_.folder);
      ctx_.shell.ChildWindowFlag = 1;
      OpenCommonListDeleteWindow(ctx_.shell, ctx_.folder, this,
                                 [self = QPointer<TestBrowserWindow>(this)] {
                                   // The browser may be gone by the time the other window reports
                                   // back; the QPointer is then null and nothing is rebuilt.
                                   if (self) self->Rebuild();
                                 });
      return;
    case 3:
      close();
      return;
    case 4:
    case 6:
      // PreviewTest() also presses button 4 from the keyboard and double clicks, so the check does
      // not rely on the button being disabled.
      if (label8_->text().isEmpty()) return;
      if (mode_ != kBrowseEditCommonList) {
        // The window is gone once the questions the retrieval asks have run
        // the event loop: nothing of it is used after the close.
        const BrowsedTest test = chosen_;
        const ResultsContext ctx = ctx_;
        const bool chain = mode_ == kBrowseRetrieveChain;
        close();
        RetrieveBrowsedTest(ctx, test, chain);
        return;
      }
      return AddTest(index == 6);
    case 5:
      return DeleteTest();
    default:
      return;
  }
}

// Offers the choices for the test previewed in the RPM chooser and rebuilds the lists when that
// reports back. `chosen` is true for button 6, which also selects the entry for graphing.
void TestBrowserWindow::AddTest(bool chosen) {
  auto choices = BrowsedTestChoices(chosen_.folder, chosen_.resultsFile, ctx_.folder);
  // Leaves before the flag is raised: with no window opened, a raised flag would keep the browser
  // open when another window takes the activation.
  if (!choices) return;
  ctx_.shell.ChildWindowFlag = 1;
  OpenRpmChooserWindow(std::move(*choices), chosen, ctx_.folder, this,
                       [self = QPointer<TestBrowserWindow>(this)](int) {
                         if (self) self->Rebuild();
                       });
}

void TestBrowserWindow::DeleteTest() {
  if (label8_->text().isEmpty()) return ShowMessage(kChooseTestToDelete);
  // Any answer but Yes leaves the test, the preview and the lists untouched.
  if (Ask(DeleteTestQuestion(chosen_), "Delete Test ?", Buttons::YesNo, Icon::Question, 2) !=
      Answer::Yes)
    return;
  if (const auto refused = DeleteBrowsedTest(chosen_, ctx_.folder)) ShowMessage(*refused);
  // The chosen test and its heading are cleared together, and before ShowTestsInFolder(), which
  // writes its note on empty lists only while the heading is empty.
  chosen_ = {};
  label3_->clear();
  label8_->clear();
  EnableTestButtons();
  ShowTestsInFolder();
  DropVanishedEntries();
}

// Takes out of the common list on screen the entries that cannot be read as a test or whose files
// are no longer there. Nothing is written here; that happens when button 0 or 2 is pressed.
void TestBrowserWindow::DropVanishedEntries() {
  std::vector<std::string> items;
  std::vector<bool> selected;
  const auto all = PickListItems(list1_);
  const auto marks = PickListSelections(list1_);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto test = CommonEntryTest(all[i]);
    if (!test || !CommonTestFilesPresent(*test, ctx_.folder)) continue;
    // Entry and mark are kept in step. With A, B and C marked true, true, false and the files of B
    // gone, the list becomes A, C with true, false.
    items.push_back(all[i]);
    selected.push_back(marks[i]);
  }
  FillPickList(list1_, items, selected);
  ListChosenTests();
}

void TestBrowserWindow::keyPressEvent(QKeyEvent* event) {
  // A plain QWidget does not close on Esc as a QDialog does. Like Cancel, this leaves the common
  // list unwritten.
  if (event->key() == Qt::Key_Escape) return (void)close();
  // Enter on the chosen test does what a double click on it does (the list
  // passes the key on).
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && focusWidget() == file1_ && file1_->currentItem()) return PreviewTest(true);
  QWidget::keyPressEvent(event);
}

// The help, the RPM chooser and the delete window it opens set the child
// flag and keep it open, as its own message boxes do. Any other window of
// the program closes it, the selection changes made in the common list
// unwritten.
void TestBrowserWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    // Back in front, the window it opened no longer needs protecting; lowering the flag lets the
    // next loss of activation count again.
    ctx_.shell.ChildWindowFlag = 0;
    return;
  }
  if (ctx_.shell.ChildWindowFlag != 0) return;
  WhenActivationLost(this, [this] {
    // Looks at the active window when the callback runs, so a window descending from this one
    // keeps the browser open, and a browser already hidden is not closed twice.
    if (isVisible() && !OpenedBy(this, QApplication::activeWindow())) close();
  });
}

TestBrowserWindow* OpenTestBrowserWindow(const ResultsContext& context, int mode, QWidget* opener) {
  // Asked for again for the same job, the browser comes to the front as the
  // user left it, with the test previewed and the entries chosen. For
  // another job it opens anew in its place.
  if (QPointer<TestBrowserWindow>& open = OpenBrowser(); open && open->isVisible()) {
    if (open->Mode() == mode) {
      ShowOpenWindowAgain(*open);
      return open;
    }
  }
  // When the tracked window is still there after this call, it is returned instead of a second one
  // being made, so the browser returned can be one opened for another mode.
  if (CloseKeptWindow(OpenBrowser())) return OpenBrowser();
  auto* window = new TestBrowserWindow(context, mode, opener);
  // Recorded before it is shown, so a request arriving from then on finds this window. It deletes
  // itself on close, so callers should not keep the plain pointer.
  OpenBrowser() = window;
  ShowInFront(*window);
  return window;
}

}  // namespace vm
