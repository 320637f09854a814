/*
 * Lists the files of one component library, previews the file chosen, and opens or deletes it.
 * SetupLibraryBrowser() copies the folder and title asked for out of the shell state, and
 * UpdateFileList() then reads that folder through the filter. Choosing a row puts its name in
 * shell.ChosenPath, which the preview, Open and Delete all work from. shell.ChildWindowFlag
 * decides what a change of activation does: at 0 the browser closes when it loses the activation,
 * at 1 it stays and sets itself up anew on return. Code here that opens another window therefore
 * raises the flag first.
 */
#include "filelib/library_browser.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <system_error>

#include "app/program_state.h"
#include "examples/category_picker.h"
#include "examples/example_pick.h"
#include "examples/examples_window.h"
#include "examples/flow_bench_browser.h"
#include "filelib/comment_text.h"
#include "filelib/file_dialogs.h"
#include "filelib/library_browser_setup.h"
#include "filelib/library_preview.h"
#include "filelib/open_engine_file.h"
#include "filelib/pending_open.h"
#include "filelib/save_engine_file.h"
#include "filelib/window_activation.h"
#include "help/help_screens.h"
#include "platform/choice_list.h"
#include "platform/heard_changes.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/window_services.h"

namespace vm {

namespace {

// Holds the file name apart from the text shown, so ChooseRow(), OpenRow() and DeleteChosenFile()
// need not take the name out of the displayed line.
constexpr int kFileNameRole = Qt::UserRole;

// Auto-default is off so that this setting does not make Enter click whichever button has the
// focus; keyPressEvent() gives Enter its meaning for the window.
QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

QLabel* Label(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  return label;
}

}  // namespace

LibraryBrowser::LibraryBrowser(ProgramState& program, QWidget* parent)
    : QWidget(parent, kOwnedWindow), program_(program) {
  setObjectName(QStringLiteral("Rtrvfile"));
  // close() also schedules the deletion, so a pointer kept elsewhere must clear itself, as the
  // QPointer in file_dialogs.cpp does.
  setAttribute(Qt::WA_DeleteOnClose);

  auto* filterLabel = Label("Label5", this);
  filterLabel->setText(QStringLiteral("Show Only Files which contain this phrase"));
  Combo1_ = new ChoiceList(this);
  Combo1_->setObjectName(QStringLiteral("Combo1"));
  Combo1_->setEditable(true);
  Combo1_->setInsertPolicy(QComboBox::NoInsert);
  filterLabel->setBuddy(Combo1_);
  // Enter in the filter moves on to the list it filtered.
  Combo1_->installEventFilter(this);
  Combo1_->lineEdit()->installEventFilter(this);
  OptionAlphabetical_ = new QRadioButton(QStringLiteral("List Alphabetically"), this);
  OptionAlphabetical_->setObjectName(QStringLiteral("Option1_0"));
  OptionByDate_ =
      new QRadioButton(QStringLiteral("List by Date Last Changed (most recent first)"), this);
  OptionByDate_->setObjectName(QStringLiteral("Option1_1"));

  File1_ = new QListWidget(this);
  File1_->setObjectName(QStringLiteral("File1"));
  File1_->setAccessibleName(QStringLiteral("Files in Library"));
  Panel3D3_ = Label("Panel3D3", this);
  Panel3D2_ = Label("Panel3D2", this);
  Panel3D2_->setText(QStringLiteral("Chosen File: "));

  auto* preview = new QGroupBox(this);
  preview->setObjectName(QStringLiteral("Panel3D1"));
  Label1_ = Label("Label1", preview);
  Label3_ = Label("Label3", preview);
  Label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Text1_ = new QPlainTextEdit(preview);
  Text1_->setObjectName(QStringLiteral("Text1"));
  Text1_->setAccessibleName(QStringLiteral("Preview"));
  Text1_->setReadOnly(true);
  auto* previewLayout = new QGridLayout(preview);
  previewLayout->addWidget(Label1_, 0, 0);
  previewLayout->addWidget(Label3_, 0, 1);
  previewLayout->addWidget(Text1_, 1, 0, 1, 2);

  Open_ = Button("Command1", QStringLiteral("Open"), this);
  Delete_ = Button("Command2", QStringLiteral("Delete"), this);
  Help_ = Button("Command3", QStringLiteral("Help"), this);
  Cancel_ = Button("Command4", QStringLiteral("Cancel"), this);
  Examples_ = Button("Command5", QString(), this);
  FlowBench_ = Button("Command6", QString(), this);
  Advanced_ = Button("Command7", QStringLiteral("Advanced"), this);
  ExamplesNote_ = Label("Label4", this);
  FlowBenchNote_ = Label("Label6", this);

  auto* left = new QVBoxLayout;
  left->addWidget(filterLabel);
  left->addWidget(Combo1_);
  left->addWidget(OptionAlphabetical_);
  left->addWidget(OptionByDate_);
  left->addWidget(File1_, 1);
  left->addWidget(Panel3D3_);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Open_, Delete_, Advanced_, Help_, Cancel_}) buttons->addWidget(b);
  auto* extras = new QGridLayout;
  extras->addWidget(Examples_, 0, 0);
  extras->addWidget(ExamplesNote_, 0, 1);
  extras->addWidget(FlowBench_, 1, 0);
  extras->addWidget(FlowBenchNote_, 1, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(Panel3D2_);
  right->addWidget(preview, 1);
  right->addLayout(buttons);
  right->addLayout(extras);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 2);
  layout->addLayout(right, 3);

  for (const char* phrase : kFilterPhrases) Combo1_->addItem(QString::fromLatin1(phrase));
  // A phrase typed or chosen rebuilds the list. Choosing a phrase that reads
  // as the one shown (the second "Import" after the first, or the same one
  // again) changes no text, but is a choice all the same and rebuilds it too.
  // A choice that changes the text does so before it is announced, and the
  // list is then rebuilt once.
  connect(Combo1_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    UpdateFileList();
    const int index = Combo1_->currentIndex();
    // Remembers the index this rebuild was for. If item 3 is chosen and changes the text, 3 is
    // stored here, and the activated(3) that follows skips its rebuild. Typed text that differs
    // from the current item stores -1.
    rebuiltForChoice_ = text == Combo1_->itemText(index) ? index : -1;
  });
  connect(Combo1_, &QComboBox::activated, this, [this](int index) {
    const bool rebuilt = rebuiltForChoice_ == index;
    // The mark serves one announcement only; left set, it would swallow a later choice of the same
    // item.
    rebuiltForChoice_ = -1;
    if (!rebuilt) UpdateFileList();
  });
  connect(OptionAlphabetical_, &QRadioButton::clicked, this, [this] { SetOrder(0); });
  connect(OptionByDate_, &QRadioButton::clicked, this, [this] { SetOrder(1); });
  connect(File1_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that no row is current, so there is nothing to preview.
    if (row >= 0) ChooseRow(row);
  });
  connect(File1_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenRow(File1_->row(item)); });
  connect(Open_, &QPushButton::clicked, this, [this] { OpenChosenFile(false); });
  connect(Advanced_, &QPushButton::clicked, this, [this] { OpenChosenFile(true); });
  connect(Delete_, &QPushButton::clicked, this, [this] { DeleteChosenFile(); });
  connect(Cancel_, &QPushButton::clicked, this, [this] { close(); });
  connect(Examples_, &QPushButton::clicked, this, [this] { PickStdExample(); });
  connect(FlowBench_, &QPushButton::clicked, this, [this] { PressFlowBench(); });
  connect(Help_, &QPushButton::clicked, this, [this] {
    // Raised before the help opens, so that losing the activation to it does not close the
    // browser.
    program_.shell.ChildWindowFlag = 1;
    OpenHelpWindow(program_.shell, program_.folder,
                   program_.shell.CurrentComponent == kTotalEngine ? 500 : 510, 0, this);
  });
  resize(760, 470 + program_.shell.ExtraFormHeight / 15);
  // The window opens on its list of files: the filter, first in the Tab
  // order, would take the arrows meant for the list as a change of filter.
  File1_->setFocus(Qt::OtherFocusReason);
}

// Runs when the browser is opened and again when it regains the activation with ChildWindowFlag at
// 1. It starts afresh: the chosen file is dropped, the filter goes back to its first phrase and
// the flag to 0. The vm:: prefix reaches the free function of the same name, which this member
// would otherwise hide.
void LibraryBrowser::SetupLibraryBrowser() {
  ShellState& shell = program_.shell;
  const LibraryBrowserSetup setup = vm::SetupLibraryBrowser(shell, program_.prefs);
  shownSetup_ = setup;
  Delete_->setVisible(setup.showDeleteAndAdvanced);
  Advanced_->setVisible(setup.showDeleteAndAdvanced);
  Examples_->setVisible(setup.showExamples);
  ExamplesNote_->setVisible(setup.showExamples);
  Examples_->setText(ToQ(setup.examplesCaption));
  ExamplesNote_->setText(MessageToQ(setup.examplesNote));
  Examples_->setEnabled(setup.examplesEnabled);
  FlowBench_->setVisible(setup.showFlowBench);
  FlowBenchNote_->setVisible(setup.showFlowBench);
  FlowBench_->setText(ToQ(setup.flowBenchCaption));
  FlowBenchNote_->setText(ToQ(setup.flowBenchNote));

  shell.ChosenPath.clear();
  // Kept beyond this call because DeleteChosenFile() puts the same tip back in the preview box.
  BrowserTip = setup.browserTip;
  Text1_->setPlainText(MessageToQ(BrowserTip));
  // FillList() and DeleteChosenFile() use this copy, so both work on the folder that was listed
  // even if the shell's LibraryFolder changes meanwhile. It must be set before UpdateFileList()
  // below.
  BrowserFolder = shell.LibraryFolder;
  BrowserTitle = shell.ComponentTitle;
  setWindowTitle(ToQ(setup.caption));
  shell.ChildWindowFlag = 0;

  // With the signals blocked, resetting the filter does not rebuild the list through
  // currentTextChanged; the single call below does it.
  const QSignalBlocker blocker(Combo1_);
  Combo1_->setCurrentIndex(0);
  // Setting index 0 alone would leave a typed phrase standing when 0 is already the current index.
  Combo1_->setEditText(Combo1_->itemText(0));
  UpdateFileList();
}

// Compares what the last setup recorded with what the shell asks for now. OpenLibraryBrowser()
// uses it to choose between bringing a visible browser forward untouched and setting it up again.
bool LibraryBrowser::ShowsLibraryAsked() const {
  const ShellState& shell = program_.shell;
  return BrowserFolder == shell.LibraryFolder && BrowserTitle == shell.ComponentTitle &&
         shownSetup_ == vm::SetupLibraryBrowser(shell, program_.prefs);
}

// Rebuilds the list after a change of filter, order or library. Clearing ChosenPath matters as
// much as clearing the preview: Open and Enter act on that name, which may no longer be listed.
// FillList() must precede ShowCount(), which reads files_ and the rows it leaves.
void LibraryBrowser::UpdateFileList() {
  {
    const QSignalBlocker a(OptionAlphabetical_), b(OptionByDate_);
    (ListOrderByDate == 1 ? OptionByDate_ : OptionAlphabetical_)->setChecked(true);
  }
  // Nothing of the list is chosen now: neither its name nor its preview
  // stays in view.
  program_.shell.ChosenPath.clear();
  Panel3D2_->setText(QStringLiteral("Chosen File: "));
  Label1_->clear();
  Label3_->clear();
  Text1_->setPlainText(MessageToQ(ListRebuildTip()));
  FillList();
  ShowCount(true);
}

// Gives two counts: with 12 files in the folder and a filter that leaves 3, the panel counts 12
// and the accessible descriptions count 3.
void LibraryBrowser::ShowCount(bool inLibrary) {
  // The library's count: every file of the folder, those the filter hides
  // too.
  Panel3D3_->setText(ToQ(FileCountCaption(files_.size(), BrowserTitle, inLibrary)));
  // A filter that empties the list is heard where the keyboard is: the
  // count of the names listed describes the filter and the list.
  const QString listed =
      ToQ(FileCountCaption(static_cast<std::size_t>(File1_->count()), BrowserTitle, false));
  SetHeardDescription(*Combo1_, listed);
  SetHeardDescription(*File1_, listed);
}

// Reads the folder from disk on each call, so files added or removed since the last one are
// noticed. files_ keeps the unfiltered result for the library's count; the list widget gets only
// the entries that pass the filter.
void LibraryBrowser::FillList() {
  files_ = ReadLibraryFolder(ResolvePath(BrowserFolder, program_.folder));
  const auto entries =
      LibraryListEntries(files_, FilterPhrase(FromQ(Combo1_->currentText())), ListOrderByDate == 1);
  // Emptying and refilling the list can move its current row; blocked, that cannot run ChooseRow()
  // halfway through a rebuild.
  const QSignalBlocker blocker(File1_);
  File1_->clear();
  for (const auto& entry : entries) {
    auto* item = new QListWidgetItem(ToQ(entry.text), File1_);
    // The exact bytes of the name, so the file is found again as it is.
    item->setData(kFileNameRole, QByteArray::fromStdString(entry.fileName));
  }
}

// Takes 0 for alphabetical and 1 for date order. UpdateFileList() then ticks the matching button,
// so the stored order and the buttons agree.
void LibraryBrowser::SetOrder(int byDate) {
  ListOrderByDate = byDate;
  UpdateFileList();
}

void LibraryBrowser::ShowDigestLines(QLabel* label, const std::vector<std::string>& lines) {
  QStringList texts;
  for (const auto& line : lines) texts << ToQ(line);
  label->setText(texts.join(QChar('\n')));
}

void LibraryBrowser::ChooseRow(int row) {
  QListWidgetItem* item = File1_->item(row);
  if (item == nullptr) return;
  {
    // When the call does not come from the list itself, setting the row would signal
    // currentRowChanged and run this method a second time.
    const QSignalBlocker blocker(File1_);
    File1_->setCurrentRow(row);
  }
  ShellState& shell = program_.shell;
  shell.ChosenPath = item->data(kFileNameRole).toByteArray().toStdString();
  // The preview is given no name of its own, only the context, so ChosenPath has to be set first.
  auto digest = PreviewLibraryFile(ProgramFileContext(program_));
  if (!digest) {
    Panel3D2_->setText(QStringLiteral("Chosen File: "));
    return;
  }
  Panel3D2_->setText(QStringLiteral("Chosen File: ") + ToQ(shell.ChosenPath));
  ShowDigestLines(Label1_, digest->left);
  ShowDigestLines(Label3_, digest->right);
  Text1_->setPlainText(CommentToQ(digest->comments));
}

// Takes the name from the double-clicked row itself, so the open does not depend on the preview
// having run for that row.
void LibraryBrowser::OpenRow(int row) {
  QListWidgetItem* item = File1_->item(row);
  if (item == nullptr) return;
  program_.shell.ChosenPath = item->data(kFileNameRole).toByteArray().toStdString();
  OpenChosenFile(false);
}

// Opens the file in ChosenPath or, when `advanced`, lets the standard file dialog pick one. With
// unsaved changes the user decides first: Cancel stops, No goes on and gives the changes up, Yes
// hands the open over to the save dialog.
void LibraryBrowser::OpenChosenFile(bool advanced) {
  const FileLibraryContext ctx = ProgramFileContext(program_);
  ShellState& shell = ctx.shell;
  EngineData& engine = ctx.engine;
  // Only the standard file dialog picks a file of its own.
  if (!advanced && shell.ChosenPath.empty()) {
    ShowMessage(NothingChosenMessage(shell.ComponentTitle), "Open");
    return;
  }
  const int component = shell.CurrentComponent;
  // The range is checked before the flag is read: a component of -1, or one equal to the number of
  // flags, counts as unchanged and raises no question.
  const bool changed = component >= 0 && component < static_cast<int>(engine.ChangedFlags.size()) &&
                       engine.ChangedFlags[static_cast<std::size_t>(component)] == 1;
  if (changed) {
    // The names are a separate list with its own length, hence the second check; without an entry
    // the question is asked with an empty name. The component cannot be negative here, since
    // `changed` has ruled that out.
    const std::string name = component < static_cast<int>(engine.ComponentFileNames.size())
                                 ? engine.ComponentFileNames[static_cast<std::size_t>(component)]
                                 : std::string();
    Answer answer = Ask("Save your (possible) changes to " + name +
                            " ?\r\rAny changes you have made to " + name +
                            " since you retrieved it will be lost unless you save them now by "
                            "clicking on Yes.",
                        "Update Current File before Retrieving New " + shell.ComponentTitle,
                        Buttons::YesNoCancel, Icon::Question);
    if (answer == Answer::Cancel) return;
    if (answer == Answer::Yes) {
      // The chosen file is opened once the changes are saved under a new
      // name; the browser stays while the name is asked for.
      PendingOpen pending{shell.ChosenPath, shell.LibraryFolder, advanced ? 1 : 0};
      // The flag is lowered for the save; the wish for the Advanced dialog travels in `pending`
      // instead. So must the file's name, because SetupLibraryBrowser() clears ChosenPath when the
      // browser is activated again.
      shell.FileDialogFlag = 0;
      shell.SaveMode = kSaveAskWithPendingOpen;
      shell.ChildWindowFlag = 1;
      OpenSaveFileDialog(ProgramFileContext(program_), pending);
      return;
    }
  }
  shell.FileDialogFlag = advanced ? 1 : 0;
  // Cleared beforehand, so that a 1 found after the call stems from this open and not from an
  // earlier one.
  shell.OpenFailedFlag = 0;
  int mode = kOpenLoad;
  OpenEngineFile(mode, ctx);
  // A refused file leaves the dialog flag to its caller.
  if (shell.FileDialogFlag == 1) shell.FileDialogFlag = 0;
  // After a failed open the browser stays, so that another file can be chosen.
  if (shell.OpenFailedFlag == 1) return;
  if (ctx.hooks.RefreshMainWindow) ctx.hooks.RefreshMainWindow();
  close();
}

void LibraryBrowser::DeleteChosenFile() {
  ShellState& shell = program_.shell;
  // With no chosen name, the row the list marks as current is taken instead.
  if (shell.ChosenPath.empty() && File1_->currentItem() != nullptr) {
    shell.ChosenPath = File1_->currentItem()->data(kFileNameRole).toByteArray().toStdString();
  }
  if (shell.ChosenPath.empty()) {
    ShowMessage("No " + shell.ComponentTitle + " selected to delete", "");
    return;
  }
  const std::string title = "Delete " + shell.ComponentTitle + " File";
  if (Ask("Permanently delete " + shell.ChosenPath + " !\r\rIf you are not sure, choose No.", title,
          Buttons::YesNo, Icon::Exclamation, 2) != Answer::Yes) {
    return;
  }
  std::error_code ec;
  // The error-code form reports a failure instead of throwing. A file that has already gone is no
  // error to it, so no message appears and the list is simply read again.
  std::filesystem::remove(ResolvePath(BrowserFolder, program_.folder) / shell.ChosenPath, ec);
  if (ec) {
    ShowMessage("The file:\r\r     " + shell.ChosenPath +
                    "\r\rcould not be deleted.  It may be write-protected or in use by another "
                    "program.",
                title, Icon::Exclamation);
  }
  // The list is read again, so no entry names a file that has gone.
  FillList();
  Panel3D2_->setText(QStringLiteral("Chosen File: "));
  Label1_->clear();
  Label3_->clear();
  // The steps of UpdateFileList() are done singly here because this path shows the browser's own
  // tip rather than the rebuild tip, and asks ShowCount() for the other caption.
  Text1_->setPlainText(MessageToQ(BrowserTip));
  ShowCount(false);
  // Cleared only now, since the failure message above still names the file.
  shell.ChosenPath.clear();
}

// PressFlowBenchButton() decides the outcome: stay, close, or give way to the test browser.
void LibraryBrowser::PressFlowBench() {
  switch (PressFlowBenchButton(program_.shell.CurrentComponent, program_.engine,
                               program_.flowBenchSaveWarned)) {
    case FlowBenchButton::kStay:
      return;
    case FlowBenchButton::kCloseBrowser:
      close();
      return;
    case FlowBenchButton::kOpenTestBrowser:
      // The test browser takes this browser's place.
      program_.shell.ChildWindowFlag = 1;
      // Parented to this window's parent, not to this window: the browser is about to be deleted
      // and would take its children with it.
      OpenFlowBenchBrowser(program_, parentWidget());
      // The flag was needed only while the new window took the activation. It is lowered before
      // closing, so it does not stay raised for the next window.
      program_.shell.ChildWindowFlag = 0;
      close();
      return;
  }
}

// Receives the keys that the focused child let through. click() sends them down the same path as
// the mouse; Enter with no file chosen goes on to the base class.
void LibraryBrowser::keyPressEvent(QKeyEvent* event) {
  // Enter opens the chosen engine, Escape is Cancel.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && !program_.shell.ChosenPath.empty() && Open_->isEnabled()) {
    Open_->click();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    Cancel_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Watches both the combo box and its line edit, as either may receive the key. Returning true uses
// Enter up; passed on, it could reach keyPressEvent() and open the chosen file.
bool LibraryBrowser::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == Combo1_ || watched == Combo1_->lineEdit()) && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // While the drop-down is open, Enter belongs to it and picks the highlighted phrase.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !Combo1_->view()->isVisible()) {
      File1_->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Runs the example pick step by step: the question about saving, finding the library, the category
// picker, then the Examples window. Each step can end the pick.
void LibraryBrowser::PickStdExample() {
  ShellState& shell = program_.shell;
  ExampleState& examples = program_.examples;
  const int component = shell.CurrentComponent;
  switch (AskSaveBeforePick(examples, program_.engine, component)) {
    case PickStart::Stop:
      return;
    case PickStart::CloseBrowser:
      close();
      return;
    case PickStart::Go:
      break;
  }
  if (!LocateExampleLibrary(examples, shell, program_.prefs, program_.folder)) return;
  PrepareExampleKind(examples, component);
  // The picker opens over this browser, which must not close when it loses the activation to it.
  shell.ChildWindowFlag = 1;
  const bool picked = RunCategoryPicker(examples, shell, program_.prefs, program_.folder, this);
  if (!TakeChosenCategory(examples)) return;
  // Raised a second time because the browser may have regained the activation when the picker
  // closed, and its setup lowers the flag to 0.
  shell.ChildWindowFlag = 1;
  // The Examples window outlives the browser, which a pick closes first: a
  // window manager hands the activation back to the window under the
  // browser as it goes, and the Examples window, shown after that, keeps
  // the activation instead of losing it (and closing) at once.
  QWidget* opener = parentWidget() ? parentWidget() : ProgramMainWindow();
  // Deletion is only scheduled by close(), so program_ can still be read on the next line.
  if (picked) close();
  OpenExamplesWindow(program_, opener);
}

void LibraryBrowser::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    // Back from a window it opened: the activation steps run anew.
    if (program_.shell.ChildWindowFlag == 1) SetupLibraryBrowser();
    return;
  }
  // The flag is tested inside the callback, so it counts as it stands when WhenActivationLost()
  // runs it. An open help window also keeps the browser, whatever the flag.
  WhenActivationLost(this, [this] {
    if (program_.shell.ChildWindowFlag == 0 && !HelpOpenOver(this)) close();
  });
}

}  // namespace vm
