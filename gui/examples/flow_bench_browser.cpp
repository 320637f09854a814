/*
 * Lets the user choose a flow bench test by group, see a preview and import it into the engine.
 * FillGroups fills the left list and calls FillTests, which lists the tests of the chosen group in
 * the chosen order; a change of row there leads to Preview, and Open runs the import.
 * ChildWindowFlag is 1 while a window of the browser's own may take the activation and 0
 * otherwise, when losing it closes the browser. OpenFlowBenchBrowser first has the program folder
 * located and builds no browser without it.
 */
#include "examples/flow_bench_browser.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "app/program_state.h"
#include "examples/flow_bench_library.h"
#include "examples/flow_bench_options_window.h"
#include "examples/flow_bench_preview.h"
#include "filelib/file_library_hooks.h"
#include "filelib/window_activation.h"
#include "help/help_screens.h"
#include "platform/drive_paths.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips_layout.h"
#include "prefs/file_seek_window.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {
namespace {

constexpr int kFlowBenchHelpTopic = 333;
// A row keeps its file name as data, apart from its text, because the text varies with the listing
// order.
constexpr int kFileRole = Qt::UserRole;
constexpr const char* kTestNoun = "Test";

QPointer<FlowBenchBrowser>& OpenBrowser() {
  static QPointer<FlowBenchBrowser> browser;
  return browser;
}

QLabel* Caption(const char* name, QWidget* parent, TwipsLayout* layout, QRect twips) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->Place(label, twips);
  return label;
}

std::string TestsTip() {
  const std::string noun = kTestNoun;
  return "Tip: Single click on a " + noun +
         " name to 'choose it' for possible Opening or "
         "Deleting. A 'preview' of that " +
         noun +
         " will be given in this frame.  Double click "
         "on a " +
         noun + " name to immediately Open it without a preview.";
}

}  // namespace

// Returns a reference, so a caller can put its own search in place. While it is empty,
// OpenFlowBenchBrowser uses the file seek window.
FlowBenchSeek& FlowBenchBrowserSeek() {
  static FlowBenchSeek seek;
  return seek;
}

// Builds the controls but leaves both lists empty; FillGroups must be called to fill them. The
// flow bench preferences are read once here, so a later change of the grouping word or pressure
// code does not reach an open browser.
FlowBenchBrowser::FlowBenchBrowser(const std::string& folder, ProgramState& program,
                                   QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      folder_(folder),
      programFolder_(program.folder),
      engine_(program.engine),
      config_(program.config),
      shell_(program.shell),
      preferences_(program.prefs),
      prefs_(ReadFlowBenchPrefFile(folder)),
      chooser_([this](const FlowBenchTest& test) {
        // The options window takes the activation from the browser, which would close at 0.
        shell_.ChildWindowFlag = 1;
        return FlowBenchOptionsWindow::Choose(test.headSection, engine_.ComponentFileNames[kHead],
                                              config_.FlowImportOptions, this);
      }) {
  setObjectName(QStringLiteral("RtrvSVL"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new TwipsLayout(this, QSize(10080, 6600));

  groupFrame_ = new QGroupBox(ToQ(GroupsCaption(prefs_.groupingWord)), this);
  groupFrame_->setObjectName(QStringLiteral("Frame3D1"));
  layout->Place(groupFrame_, QRect(120, 60, 2400, 6420));
  // The frame has a layout of its own, so positions inside it count from the frame's corner, not
  // the window's.
  auto* inGroups = new TwipsLayout(groupFrame_, QSize(2400, 6420));
  groups_ = new QListWidget(groupFrame_);
  groups_->setObjectName(QStringLiteral("List1"));
  // A screen reader names the lists and the comments by what they hold.
  groups_->setAccessibleName(groupFrame_->title());
  inGroups->Place(groups_, QRect(120, 300, 2160, 4560));
  tip_ = Caption("Label4", groupFrame_, inGroups, QRect(120, 4920, 2160, 1440));
  tip_->setText(ToQ("Tip:  Click on a different " + prefs_.groupingWord +
                    " name to display all the tests saved under that " + prefs_.groupingWord +
                    " Name"));

  count_ = Caption("Panel3D3", this, layout, QRect(2640, 60, 3720, 300));
  tests_ = new QListWidget(this);
  tests_->setObjectName(QStringLiteral("List2"));
  tests_->setAccessibleName(QStringLiteral("Tests"));
  layout->Place(tests_, QRect(2640, 420, 3720, 4560));
  const char* orderCaptions[3] = {"List All Files by File Name",
                                  "List by File Name (include Head #)",
                                  "List by Head # (include File Name)"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(orderCaptions[i]), this);
    option->setObjectName(QStringLiteral("Option3D1_%1").arg(i));
    layout->Place(option, QRect(2640, 5100 + i * 400, 3720, 360));
    connect(option, &QRadioButton::clicked, this, [this, i] {
      // The orders are numbered from 1, the buttons from 0: the third button, Option3D1_2, asks
      // for order 3.
      order_ = i + 1;
      FillTests();
    });
    orders_[static_cast<std::size_t>(i)] = option;
  }
  // setChecked does not emit clicked, so no listing starts while the window is still being built.
  orders_[0]->setChecked(true);

  chosen_ = Caption("Panel3D2", this, layout, QRect(6480, 60, 3480, 480));
  auto* preview = new QGroupBox(this);
  preview->setObjectName(QStringLiteral("Panel3D1"));
  layout->Place(preview, QRect(6480, 600, 3480, 5160));
  auto* inPreview = new TwipsLayout(preview, QSize(3480, 5160));
  heading_ = Caption("Label6", preview, inPreview, QRect(60, 60, 3360, 720));
  intake_ = Caption("Label1", preview, inPreview, QRect(60, 840, 1660, 1860));
  exhaust_ = Caption("Label3", preview, inPreview, QRect(1760, 840, 1660, 1860));
  comments_ = new QPlainTextEdit(preview);
  comments_->setObjectName(QStringLiteral("Text1"));
  comments_->setAccessibleName(QStringLiteral("Comments"));
  comments_->setReadOnly(true);
  inPreview->Place(comments_, QRect(60, 2760, 3360, 2340));

  open_ =
      AddTwipsButton(this, layout, "Command1", QStringLiteral("Open"), QRect(6480, 5880, 1080, 420));
  auto* help =
      AddTwipsButton(this, layout, "Command3", QStringLiteral("Help"), QRect(7680, 5880, 1080, 420));
  auto* cancel = AddTwipsButton(this, layout, "Command4", QStringLiteral("Cancel"),
                                QRect(8880, 5880, 1080, 420));

  // itemClicked comes from the mouse only, so code that sets the current group has to call
  // FillTests itself. The tests use currentRowChanged instead, so moving with the arrow keys gives
  // a preview too.
  connect(groups_, &QListWidget::itemClicked, this, [this] { FillTests(); });
  connect(tests_, &QListWidget::currentRowChanged, this, [this](int row) { Preview(row); });
  connect(tests_, &QListWidget::itemDoubleClicked, this, [this] { Open(); });
  connect(open_, &QPushButton::clicked, this, [this] { Open(); });
  connect(help, &QPushButton::clicked, this, [this] {
    shell_.ChildWindowFlag = 1;
    OpenHelpWindow(shell_, programFolder_, kFlowBenchHelpTopic, 0, this);
  });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  open_->setEnabled(false);
  // A window larger than two thirds of the screen would otherwise open
  // smaller than its design.
  resize(layout->sizeHint());
}

// An empty string means that no group is current; FillTests then lists nothing.
std::string FlowBenchBrowser::ChosenGroup() const {
  const QListWidgetItem* item = groups_->currentItem();
  return item ? FromQ(item->text()) : std::string();
}

// Makes the group named in LastTestDirectory current, or the first one when that name is not in
// the list. With groups A, B and C and B remembered, row 1 is chosen. With no groups at all no row
// is current, and FillTests shows a count of 0.
void FlowBenchBrowser::FillGroups() {
  const std::vector<std::string> groups = FlowBenchGroups(folder_);
  groups_->clear();
  int chosen = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    groups_->addItem(ToQ(groups[i]));
    if (groups[i] == config_.LastTestDirectory) chosen = static_cast<int>(i);
  }
  if (!groups.empty()) groups_->setCurrentRow(chosen);
  setWindowTitle(QStringLiteral("Open Sorvel Test File"));
  FillTests();
}

void FlowBenchBrowser::FillTests() {
  chosen_->setText(QStringLiteral("Chosen File: "));
  // The tip stands where the comments go until a test is previewed.
  comments_->setPlainText(ToQ(TestsTip()));
  // Keeps the emptying and refilling of the list from reaching Preview through currentRowChanged.
  // Preview therefore cannot reset anything here, and the texts and the Open button are reset by
  // hand.
  const QSignalBlocker blocker(tests_);
  tests_->clear();
  intake_->clear();
  exhaust_->clear();
  heading_->clear();
  open_->setEnabled(false);
  const std::string group = ChosenGroup();
  if (group.empty()) {
    count_->setText(ToQ(TestCountCaption(0)));
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto items = ListFlowBenchTests(folder_, group, order_);
  // Restored before a message can appear, so the user does not answer it under a wait cursor.
  QApplication::restoreOverrideCursor();
  // No value means that the group could not be listed, unlike an empty list, which simply counts
  // 0. Taking away the current row leaves ChosenGroup empty.
  if (!items) {
    ShowMessage(InvalidGroupMessage(prefs_.groupingWord, group));
    groups_->setCurrentRow(-1);
  } else {
    for (const FlowBenchListItem& item : *items) {
      // Giving the list as parent appends the row and hands over its ownership.
      auto* row = new QListWidgetItem(ToQ(item.line), tests_);
      row->setData(kFileRole, ToQ(item.file));
    }
  }
  count_->setText(ToQ(TestCountCaption(static_cast<std::size_t>(tests_->count()))));
}

void FlowBenchBrowser::Preview(int row) {
  open_->setEnabled(row >= 0);
  // Row -1 stands for no current row; the button is off by now and there is no item to read.
  if (row < 0) return;
  const std::string file = FromQ(tests_->item(row)->data(kFileRole).toString());
  FlowBenchTest test;
  const FlowBenchRefusal refusal =
      ReadFlowBenchTest(FlowBenchLibrary(folder_).value_or(folder_) / ChosenGroup() / file, test);
  // A refused file clears the texts, so those of the test previewed before are not taken for its
  // own.
  if (refusal != FlowBenchRefusal::kNone) {
    ShowMessage(FlowBenchRefusalMessage(file, refusal));
    chosen_->setText(QStringLiteral("Chosen File: "));
    intake_->clear();
    exhaust_->clear();
    heading_->clear();
    comments_->clear();
    return;
  }
  const FlowBenchPreview preview =
      PreviewFlowBenchTest(test, file, PreviewTestPressure(prefs_.pressureCode));
  chosen_->setText(ToQ(preview.chosenFile));
  intake_->setText(MessageToQ(preview.intake));
  exhaust_->setText(MessageToQ(preview.exhaust));
  heading_->setText(MessageToQ(preview.heading));
  comments_->setPlainText(MessageToQ(preview.comments));
}

void FlowBenchBrowser::Open() {
  const QListWidgetItem* item = tests_->currentItem();
  // A double click or the button may come without a current row; nothing is opened then.
  if (!item) return;
  const std::string file = FromQ(item->data(kFileRole).toString());
  const std::filesystem::path path =
      FlowBenchLibrary(folder_).value_or(folder_) / ChosenGroup() / file;
  // A head editor still open behind (the user kept its changes when asked)
  // would store its old values over the imported ones when it closes, or
  // with its OK: once the copy is chosen it closes, storing them first.
  const FlowImportChooser chooseThenCloseEditor = [this](const FlowBenchTest& test) {
    // When the choice is turned down the head editor stays open and false goes back to the import.
    if (!chooser_(test)) return false;
    // The hook is a function that may be unset, so it is tested before the call.
    if (FileHooks().CloseEditor) FileHooks().CloseEditor(kHead);
    return true;
  };
  // The import can bring up windows of its own. At 1 the browser survives losing the activation to
  // them; back at 0, the next loss may close it.
  shell_.ChildWindowFlag = 1;
  const bool imported = OpenFlowBenchTest(
      path, config_.FlowImportOptions, preferences_.MetricUnits(), engine_, chooseThenCloseEditor);
  shell_.ChildWindowFlag = 0;
  // Without an import the browser stays, so another test can be tried.
  if (imported) close();
}

void FlowBenchBrowser::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    // Coming back from a child window ends its protection. The groups are then read again from
    // disk, which also resets the preview and the Open button.
    shell_.ChildWindowFlag = 0;
    FillGroups();
    return;
  }
  // The flag is looked at when the callback runs. A help window over the browser keeps it open
  // even at 0.
  WhenActivationLost(this, [this] {
    if (shell_.ChildWindowFlag == 0 && !HelpOpenOver(this)) close();
  });
}

void FlowBenchBrowser::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

FlowBenchBrowser* OpenFlowBenchBrowser(ProgramState& program, QWidget* parent) {
  // A reference to the preference itself, so whatever LocateFlowBenchProgram writes into it stays
  // in the preferences.
  std::string& folder = program.prefs.FlowBenchFolder;
  ShellState& shell = program.shell;
  const FlowBenchSeek seek =
      FlowBenchBrowserSeek()
          ? FlowBenchBrowserSeek()
          : FlowBenchSeek([&shell](const std::string& name) {
              return FileSeekWindow::Seek(shell.SoughtFile, name, ProgramMainWindow());
            });
  // Comes before the old browser is closed, so when the program is not located a browser already
  // open stays as it was.
  if (!LocateFlowBenchProgram(folder, HomeFolder(), seek)) return nullptr;
  if (OpenBrowser()) OpenBrowser()->close();
  auto* browser = new FlowBenchBrowser(folder, program, parent);
  OpenBrowser() = browser;
  // Fills the lists before the window shows. The activation that follows fills them once more
  // through changeEvent.
  browser->FillGroups();
  browser->show();
  browser->raise();
  browser->activateWindow();
  return browser;
}

FlowBenchBrowser* LoadedFlowBenchBrowser() { return OpenBrowser(); }

}  // namespace vm
