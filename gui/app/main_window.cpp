/*
 * Builds the main window in code: menus, a button bar, a panel with the current engine's
 * components and comments, and an MDI area below them. Named menu actions go into one table,
 * actions_, and the widgets into members that the tool tip and command set-up then use. Hooks in
 * the shared context let other code refresh this window, and the destructor empties them. One
 * event filter serves both bars: it turns mouse movement into help text and stores the engine
 * comment when its box loses focus.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/notice_window.h"
#include "platform/activation_return.h"
#include "platform/comment_box_keys.h"
#include "platform/drive_paths.h"
#include "platform/program_folder.h"
#include "platform/qt_text.h"
#include "platform/window_area_access.h"
#include "platform/window_services.h"
#include "results/history_log.h"

namespace vm {

namespace {

// The parent owns the button. Auto-default is off, so the button does not become what Enter
// presses should it stand in a dialog.
QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QLabel* PanelLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setMargin(3);
  label->setMinimumWidth(170);
  return label;
}

}  // namespace

// The order of the steps matters. Both bars must exist before SetToolTips, which uses their
// widgets without testing them, and before WatchForHints, which reaches just the children present
// when it is called.
MainWindow::MainWindow(ProgramState& program, QWidget* parent)
    : QMainWindow(parent), program_(program), ctx_(ProgramMainContext(program)) {
  setObjectName(QStringLiteral("MDIForm1"));
  setWindowTitle(QStringLiteral("Velmora 'Pro'"));
  ReturnActivationOnClose();
  BuildMenus();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  picture1_ = BuildToolBar();
  picture2_ = BuildMainPanel();
  InstallWindowAreaAccess();
  mdiArea_ = new QMdiArea(central);
  mdiArea_->setObjectName(QStringLiteral("MdiArea"));
  // The bars were created with the main window as parent; adding them to this layout moves them
  // under the central widget, which owns them from then on.
  layout->addWidget(picture1_);
  layout->addWidget(picture2_);
  // With a stretch of 1 against 0 for the two bars, the MDI area takes the spare height when the
  // window grows.
  layout->addWidget(mdiArea_, 1);
  setCentralWidget(central);
  SetToolTips();
  ConnectCommands();
  WatchForHints(picture1_);
  WatchForHints(picture2_);
  resize(1024, 720);

  // These hooks capture this window and read its members when called, not now. A hook added here
  // also needs a line in the destructor.
  ctx_.fileHooks.RefreshMainWindow = [this] { RefreshSummary(); };
  ctx_.fileHooks.UpdateMainCaption = [this] { UpdateMainCaption(); };
  ctx_.fileHooks.ShowEngineComment = [this](const std::string& c) { ShowEngineComment(c); };
  ctx_.fileHooks.HistoryEngineName = [this](int entry) {
    return HistoryEngineName(ctx_.config.History, entry);
  };
  // The host for the copy's progress is asked for when the offer is made, not when the hook is
  // installed.
  ctx_.hooks.OfferImportFromOldVersion = [this] {
    OfferImportFromOldVersion(ctx_.config, program_.folder, HomeFolder(), CopyProgressHost());
  };
  UpdateCommandStates();
}

// Empties the hooks the constructor set. They hold a pointer to this window, so one called after
// its destruction would reach freed memory.
MainWindow::~MainWindow() {
  ctx_.fileHooks.RefreshMainWindow = nullptr;
  ctx_.fileHooks.UpdateMainCaption = nullptr;
  ctx_.fileHooks.ShowEngineComment = nullptr;
  ctx_.fileHooks.HistoryEngineName = nullptr;
  ctx_.hooks.OfferImportFromOldVersion = nullptr;
}

// Creates an action and files it in actions_ under its object name. A null menu puts the action
// straight on the menu bar, where a click triggers it without opening a list. Names must be
// unique, because a second insert under the same name would replace the first action in the table.
// An empty shortcut leaves the action without one.
QAction* MainWindow::Command(QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut) {
  QAction* action = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  actions_.insert(action->objectName(), action);
  return action;
}

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File (engine)"));
  file->setObjectName(QStringLiteral("mnuFile"));
  Command(file, "mnuNew", QStringLiteral("&New"));
  Command(file, "mnuOpenExample", QStringLiteral("Open &Example Engine from Quorvane"));
  Command(file, "mnuFilLoad", QStringLiteral("O&pen One of My Saved Engines"),
          QKeySequence(Qt::CTRL | Qt::Key_O));
  Command(file, "mnuFilSave", QStringLiteral("&Save Engine"), QKeySequence(Qt::CTRL | Qt::Key_S));
  Command(file, "mnuSaveAs", QStringLiteral("Save Engine &As"), QKeySequence(Qt::CTRL | Qt::Key_B));
  file->addSeparator();
  Command(file, "mnuOpenFloppy", QStringLiteral("&Open from External Drive (floppy or CD)"));
  Command(file, "mnuSaveFloppy", QStringLiteral("Save &to External Drive (floppy or CD)"));
  file->addSeparator();
  Command(file, "mnuImportIndividual", QStringLiteral("&Import Individual Files"));
  Command(file, "mnuImportAll", QStringLiteral("Import A&ll Files from Earlier Velmora Pro"));
  file->addSeparator();
  // Ctrl+X leaves the program, except in a text box, where it cuts.
  Command(file, "mnuFilExit", QStringLiteral("E&xit Program"), QKeySequence(Qt::CTRL | Qt::Key_X));

  Command(nullptr, "mnuCalc", QStringLiteral("&Calc HP"));

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  Command(help, "mnuHelpHelp", QStringLiteral("&Help on Main Screen"), QKeySequence(Qt::Key_F1));
  Command(help, "mnuWinIntro", QStringLiteral("&Introduction to Basic Windows Commands"));
  Command(help, "mnuAbout", QStringLiteral("&About Velmora Pro"));
  help->addSeparator();
  Command(help, "mnuDisplayUsersManual",
          QStringLiteral("Display &User's Manual (with v3.3 Supplement)"));
  Command(help, "mnuDisplaySupplement", QStringLiteral("Display Just v3.3 &Supplement"));
  Command(help, "mnuReadme",
          QStringLiteral("Display v3.3 &Readme.doc File (changes not in manual/supplement)"));
  Command(help, "mnuReadmeDocOld",
          QStringLiteral("Display v2.1 Readme.doc File (&changes in old v2.1)"));
  help->addSeparator();
  Command(help, "mnuWeb", QStringLiteral("Quorvane on the &Web"));
  Command(help, "mnuOtherProducts", QStringLiteral("&Other Quorvane Products"));
  Command(help, "mnuRestartTips", QStringLiteral("Res&tart Displaying Help Tips"));

  Command(nullptr, "mnuPref", QStringLiteral("&Preferences"));

  // The pop-up of "Open from Engine Library", never in the menu bar.
  openPopup_ = new QMenu(QStringLiteral("Open File"), this);
  openPopup_->setObjectName(QStringLiteral("mnuOpenFile"));
  // The pop-up's commands have names of their own, so they stand in actions_ beside mnuOpenExample
  // and mnuFilLoad instead of replacing them.
  Command(openPopup_, "mnuOpenExamplePopUp", QStringLiteral("Open &Example Engine from Quorvane"));
  Command(openPopup_, "mnuOpenSavedPopUp", QStringLiteral("Open One of My &Saved Engines"));
}

// Lays out four command buttons on the left and two sunken panels on the right, with the stretch
// between them taking up spare width. The height is measured here once and kept as a minimum.
QWidget* MainWindow::BuildToolBar() {
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("Picture1"));
  bar->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 3, 6, 3);
  cmdOpen_ = Button(QStringLiteral("Open from Engine Library"), QStringLiteral("cmdOpen"), bar);
  cmdSave_ = Button(QStringLiteral("Save Complete Engine"), QStringLiteral("cmdSave"), bar);
  cmdRun_ = Button(QStringLiteral("Calc HP"), QStringLiteral("cmdRun"), bar);
  command3D1_ = Button(QStringLiteral("Past Tests"), QStringLiteral("Command3D1"), bar);
  for (QPushButton* b : {cmdOpen_, cmdSave_, cmdRun_, command3D1_}) row->addWidget(b);
  row->addStretch(1);
  for (int i = 0; i < 2; ++i) {
    panel3D1_[i] = PanelLabel(QStringLiteral("Panel3D1_%1").arg(i), bar);
    row->addWidget(panel3D1_[i]);
  }
  // As high as its panels' two lines need, whatever they come to hold, so
  // that nothing shown above it (the copying frame) can squeeze them.
  bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  panel3D1_[0]->setText(QStringLiteral("0\n0"));
  // The larger value wins: a hint of 36 gives 41 pixels, while a hint of 52 under a bigger font
  // gives 52.
  bar->setMinimumHeight(std::max(41, bar->sizeHint().height()));
  panel3D1_[0]->clear();
  return bar;
}

// Fills a three-column grid. The command buttons stand in column 0 across rows 0 and 1, the
// component files span columns 1 and 2 in row 0, and comments and help share row 1. The copying
// frame has row 2 to itself.
QWidget* MainWindow::BuildMainPanel() {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Picture2"));
  auto* grid = new QGridLayout(panel);

  // The position in this list is the button's index. Indexes 0 to 4 match the file name labels,
  // the comment labels and the names in SetToolTips, so reordering one list means reordering the
  // others.
  const char* captions[] = {"Short Block Specs",     "Head Specs",
                            "Intake System Specs",   "Exhaust System Specs",
                            "Cam/Valve Train Specs", "Turbo/Supercharger Specs",
                            "Calculate Performance"};
  auto* buttons = new QVBoxLayout;
  for (int i = 0; i < 7; ++i) {
    componentButtons_[i] =
        Button(QString::fromLatin1(captions[i]), QStringLiteral("Command1_%1").arg(i), panel);
    componentButtons_[i]->setMinimumHeight(34);
    buttons->addWidget(componentButtons_[i]);
  }
  buttons->addStretch(1);
  grid->addLayout(buttons, 0, 0, 2, 1);
  // The panel, given the keyboard back (Back from the results), hands it
  // to its first command, as the program's start does.
  panel->setFocusProxy(componentButtons_[0]);

  frame3D1_ = new QGroupBox(QStringLiteral(" Current Component Files "), panel);
  frame3D1_->setObjectName(QStringLiteral("Frame3D1"));
  auto* files = new QGridLayout(frame3D1_);
  // There are seven name labels but six comment labels, because the last row holds two names, 5
  // and 6, side by side with the single comment label 5.
  for (int i = 0; i < 7; ++i) {
    componentLabels_[i] = new QLabel(frame3D1_);
    componentLabels_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    // Changes a copy of the label's own font, so family and size stay as they were and just the
    // weight differs.
    QFont bold = componentLabels_[i]->font();
    bold.setBold(true);
    componentLabels_[i]->setFont(bold);
  }
  for (int i = 0; i < 6; ++i) {
    label2_[i] = new QLabel(frame3D1_);
    label2_[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
    label2_[i]->setWordWrap(true);
    label2_[i]->setMinimumWidth(260);
  }
  for (int i = 0; i < 5; ++i) {
    files->addWidget(componentLabels_[i], i, 0);
    files->addWidget(label2_[i], i, 1);
  }
  auto* supercharger = new QHBoxLayout;
  supercharger->addWidget(componentLabels_[5]);
  supercharger->addWidget(componentLabels_[6]);
  supercharger->addStretch(1);
  files->addLayout(supercharger, 5, 0);
  files->addWidget(label2_[5], 5, 1);
  // Column 1 takes the spare width, so the comments widen with the window while the file names
  // keep their size.
  files->setColumnStretch(1, 1);
  grid->addWidget(frame3D1_, 0, 1, 1, 2);

  auto* comments = new QGroupBox(QStringLiteral(" Engine Comments: "), panel);
  comments->setObjectName(QStringLiteral("Frame3D5"));
  auto* commentsLayout = new QVBoxLayout(comments);
  cmdCmnts_ = Button(QStringLiteral("View/Edit Comments for All Component Files"),
                     QStringLiteral("cmdCmnts"), comments);
  text1_ = new QPlainTextEdit(comments);
  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setAccessibleName(QStringLiteral("Engine Comments"));
  text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text1_->setMinimumHeight(70);
  PassTabOn(*text1_);
  commentsLayout->addWidget(cmdCmnts_, 0, Qt::AlignLeft);
  commentsLayout->addWidget(text1_);
  grid->addWidget(comments, 1, 1);

  auto* helpFrame = new QGroupBox(QStringLiteral("Help"), panel);
  helpFrame->setObjectName(QStringLiteral("Frame3D2"));
  auto* helpLayout = new QVBoxLayout(helpFrame);
  label3_ = new QLabel(helpFrame);
  label3_->setObjectName(QStringLiteral("Label3"));
  label3_->setWordWrap(true);
  label3_->setMinimumWidth(220);
  label3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  helpLayout->addWidget(label3_);
  grid->addWidget(helpFrame, 1, 2);

  // Shown by the copy of the previous version's files while it works.
  frame1_ = new QGroupBox(QStringLiteral("Copying Old Version Files"), panel);
  frame1_->setObjectName(QStringLiteral("Frame1"));
  label4_ = new QLabel(frame1_);
  label4_->setObjectName(QStringLiteral("Label4"));
  (new QVBoxLayout(frame1_))->addWidget(label4_);
  // A hidden widget takes no room in a grid layout, so row 2 stays collapsed until the frame is
  // shown.
  frame1_->hide();
  grid->addWidget(frame1_, 2, 1, 1, 2);
  grid->setColumnStretch(1, 1);

  // textChanged also fires when code sets the text, so filling the box from a file raises this
  // flag just as typing does. Code that loads a comment has to reckon with that.
  connect(text1_, &QPlainTextEdit::textChanged, this, [this] { ctx_.engine.ChangedFlags[0] = 1; });
  // WatchForHints later installs the same filter on this box again. Qt then moves the filter
  // instead of adding it twice, so each event is still seen once.
  text1_->installEventFilter(this);
  return panel;
}

// Sets the tool tips first and then fills hints_, which copies several of them for the help label.
// A tip changed after this call would leave the old text in the help label.
void MainWindow::SetToolTips() {
  cmdCmnts_->setToolTip(
      QStringLiteral("View and edit comments for current engine and all component files"));
  cmdOpen_->setToolTip(
      QStringLiteral("Open up Engine Library to retrieve one of your Saved "
                     "Engine Files or Example Engine File from Quorvane"));
  cmdRun_->setToolTip(QStringLiteral("Calculate torque, HP and other test results"));
  cmdSave_->setToolTip(
      QStringLiteral("Save current specs for all components as a Total Engine File"));
  command3D1_->setToolTip(
      QStringLiteral("View, analyze and graph test results from previous run "
                     "or previously saved test results"));
  panel3D1_[0]->setToolTip(
      QStringLiteral("Click on Preferences menu item to change program "
                     "Title Comments (used for printouts)"));
  panel3D1_[1]->setToolTip(QStringLiteral("Engine and combustion chamber volume of current specs"));
  const char* names[] = {"Short Block", "Head", "Intake System", "Exhaust System",
                         "Cam & Valve Train"};
  // The name replaces both %1 marks of a text: for i = 1 the label's tip reads "Head Component
  // File name.  Click on Head to change it."
  for (int i = 0; i < 5; ++i) {
    const QString name = QString::fromLatin1(names[i]);
    componentButtons_[i]->setToolTip(QStringLiteral("Click to see %1 Specs").arg(name));
    componentLabels_[i]->setToolTip(
        QStringLiteral("%1 Component File name.  Click on %1 to change it.").arg(name));
    label2_[i]->setToolTip(
        QStringLiteral("Comments for the %1 Component File.  Click on %1 to change it.").arg(name));
  }
  componentButtons_[5]->setToolTip(
      QStringLiteral("Click to select the type of Supercharger to run and see Specs"));
  componentLabels_[5]->setToolTip(
      QStringLiteral("Turbo/Supercharger Component File name (if being used).  "
                     "Click on Turbo/Supercharger Specs to change it."));
  label2_[5]->setToolTip(
      QStringLiteral("Comments for the Turbo/Supercharger Component File (if "
                     "being used).  Click on Turbo/Supercharger Specs to change "
                     "it."));
  componentButtons_[6]->setToolTip(QStringLiteral(
      "Click to see conditions for calculating performance, and then Calculate Performance"));

  hints_.clear();
  // The element type is spelled out because the list mixes buttons and labels, from which the
  // compiler could not deduce a common pointer type.
  for (QWidget* w : std::initializer_list<QWidget*>{cmdOpen_, cmdSave_, cmdRun_, command3D1_,
                                                    cmdCmnts_, panel3D1_[0], panel3D1_[1]}) {
    hints_.insert(w, w->toolTip());
  }
  for (QPushButton* b : componentButtons_) hints_.insert(b, b->toolTip());
  // The frame and the comment box get a hint but no tool tip. The file labels inside the frame
  // have no entry of their own, so the pointer over them shows the frame's hint.
  hints_.insert(frame3D1_,
                QStringLiteral("File names and comments for the current 6 engine components"));
  hints_.insert(text1_, QStringLiteral("Enter comments for describing this engine"));
}

// Mouse tracking is needed on the area and on its children, since without it Qt sends moves only
// while a button is held down. The search goes through all levels, but a widget added later is not
// covered.
void MainWindow::WatchForHints(QWidget* area) {
  area->setMouseTracking(true);
  area->installEventFilter(this);
  for (QWidget* child : area->findChildren<QWidget*>()) {
    child->setMouseTracking(true);
    child->installEventFilter(this);
  }
}

// Looks at events on their way to the watched widgets and passes them on to the base class, so the
// controls still react as usual.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The comment is stored on leaving the box, not at each key. The reason for the focus change is
  // not checked, so switching to another window stores it too.
  if (watched == text1_ && event->type() == QEvent::FocusOut) StoreEngineComment();
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    // A control that ignores a mouse move passes it on to its parents, so
    // the hint is looked up from the deepest control under the pointer, not
    // from the one the move has reached.
    QObject* under = watched;
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // The position is relative to the watched widget, as childAt expects. It finds the deepest
      // visible child there, or null over bare background, where the watched widget itself remains
      // the start.
      if (QWidget* child = static_cast<QWidget*>(watched)->childAt(at)) under = child;
    }
    // Climbs from the control towards the window, and the nearest ancestor with a hint wins. Over
    // the third comment label, for example, the label has no entry, but its parent frame has, so
    // the frame's text appears.
    for (QObject* o = under; o; o = o->parent()) {
      auto hint = hints_.constFind(o);
      if (hint != hints_.constEnd()) {
        label3_->setText(*hint);
        break;
      }
      // Reaching a bar means nothing below it had a hint, as in the gaps between buttons, so the
      // general prompt replaces the last description. Stopping here also keeps the climb from
      // going on to the main window.
      if (o == picture1_ || o == picture2_) {
        label3_->setText(QStringLiteral("Move mouse over item for description to be given here."));
        break;
      }
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace vm
