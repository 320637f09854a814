/*
 * Builds the live window of a tuning run from widgets placed in twips, and passes the user's
 * choices on through the TuningFlags it holds by reference. LayOut comes first, setting the
 * graphs' coordinates, grids and labels; DrawTrace then adds segments, which stay until the next
 * LayOut wipes them. Menu actions write the flags directly, while the pause buttons, the step
 * timer and closing go through functions given the same flags. Both print paths ask for printer
 * and comment, alter the window while it is captured, and put it back.
 */
#include "sim/live/tuning_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPushButton>
#include <QShortcut>

#include "help/help_screens.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "printouts/print_picture.h"
#include "printouts/program_printer.h"
#include "sim/live/engine_sketch_widget.h"
#include "sim/live/progress_window.h"
#include "sim/live/run_stop.h"
#include "sim/live/tune_colors.h"
#include "sim/live/tune_graph_widget.h"
#include "sim/live/tuning_controls.h"

namespace vm {
namespace {

// In twips, like the rectangles given to layout_->Place; ShowFooter also uses it to turn footer
// twips into pixels.
const QSize kDesign(static_cast<int>(kTuneWindowWidth), static_cast<int>(kTuneWindowHeight));
const QString kProductLine = QStringLiteral("Velmora Pro v3.3");
const QString kFooterLine =
    QStringLiteral("Velmora Pro v3.3  -  Tuning Pressures and Flows of the Simulated Cycle");
// The footer lines lie below the window as designed; printing shows them.
constexpr int kFooterTwips = 615;
// LayOut gives every axis label this width, and this height when the layout states none.
constexpr int kAxisLabelWidth = 600;
constexpr int kAxisLabelHeight = 200;

// The order is shared with the rows of `entries` in BuildMenus and of `values` in
// UpdateMenuChecks: a row's index is cast to this enum, so a new group goes in at the same
// position in all three.
enum Group { RunMode, Speed, Show, Span, Printing, Scale };

// The window prints on the program printer, which asks where to print.
bool AskPrinterSetup(QPrinter&, QWidget* parent) { return ChooseProgramPrinter(parent); }

}  // namespace

// Static, so a window made later in the same process also opens the way the last one was closed.
bool TuningWindow::maximizedWhenClosed_ = false;

// The shell, config, flags and folder are kept as references and must outlive the window. The
// widgets are children of `client` or of the pause panel, so Qt deletes them. Siblings made later
// lie above earlier ones, which matters where rectangles overlap.
TuningWindow::TuningWindow(ShellState& shell, ConfigData& config, TuningFlags& tuning,
                           const std::filesystem::path& folder, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint),
      shell_(shell),
      config_(config),
      tuning_(tuning),
      folder_(folder),
      printerSetup_(AskPrinterSetup) {
  setObjectName(QStringLiteral("TunePressures"));
  setWindowTitle(QStringLiteral("Tuning Pressures and Flows"));
  MarkOpenedByRun(this);
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  // A plain child widget does not paint its own background, so without this the white palette
  // would not show.
  client->setAutoFillBackground(true);
  QPalette white = client->palette();
  white.setColor(QPalette::Window, Qt::white);
  client->setPalette(white);
  setCentralWidget(client);
  layout_ = new TwipsLayout(client, kDesign);

  graphs_[0] = new TuneGraphWidget({{QStringLiteral("Int Port Pres"), TuneColor::Teal, false},
                                    {QStringLiteral("Exh Port Pres"), TuneColor::Maroon, false},
                                    {QStringLiteral("Cylinder Pres"), TuneColor::LightGrey, false},
                                    {QStringLiteral("Baro. Pres"), TuneColor::Blue, true}},
                                   client);
  graphs_[1] = new TuneGraphWidget({{QStringLiteral("Int Port Vel"), TuneColor::Teal, false},
                                    {QStringLiteral("Exh Port Vel"), TuneColor::Maroon, false}},
                                   client);
  graphs_[0]->setObjectName(QStringLiteral("Picture1_0"));
  graphs_[1]->setObjectName(QStringLiteral("Picture1_1"));
  layout_->Place(graphs_[0], QRect(600, 240, 6615, 2655));
  layout_->Place(graphs_[1], QRect(600, 3000, 6615, 2295));

  sketch_ = new EngineSketchWidget(client);
  sketch_->setObjectName(QStringLiteral("Picture2"));
  layout_->Place(sketch_, QRect(7320, 240, 1815, 2655));

  captions_[0] = new QLabel(client);
  captions_[1] = new QLabel(client);
  captions_[0]->setObjectName(QStringLiteral("Label1_0"));
  captions_[1]->setObjectName(QStringLiteral("Label1_1"));
  layout_->Place(captions_[0], QRect(7320, 0, 960, 240));
  layout_->Place(captions_[1], QRect(8280, 0, 975, 240));

  // A fixed pool of labels, hidden until LayOut gives them text and place. label2_ has 24
  // elements, so kTuneLabelCount must not exceed that.
  for (int i = 0; i < kTuneLabelCount; ++i) {
    auto* label = new QLabel(client);
    label->setObjectName(QStringLiteral("Label2_%1").arg(i));
    label->hide();
    layout_->Place(label, QRect(0, 0, kAxisLabelWidth, kAxisLabelHeight));
    label2_[i] = label;
  }
  // Labels 14 and 15 become teal, 16 and 17 maroon, the colours the legends above give the Int and
  // Exh traces.
  for (int i = 14; i <= 17; ++i) {
    QPalette p = label2_[i]->palette();
    p.setColor(QPalette::WindowText, ToQColor(i < 16 ? TuneColor::Teal : TuneColor::Maroon, p));
    label2_[i]->setPalette(p);
  }

  auto* note = new QLabel(
      QStringLiteral("When the calculation is done, these graphs can be studied in more detail "
                     "and compared with other runs on the graph screen. Help tells more."),
      client);
  note->setObjectName(QStringLiteral("Label3"));
  note->setWordWrap(true);
  note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Down to the Normal Screen button: room for every line of the note.
  layout_->Place(note, QRect(7320, 3000, 1815, 1740));

  // The panel takes the note's place and its filled background hides the note. It ends at 3000 +
  // 1695 = 4695 twips, above the Normal Screen button at 4800, so the lower buttons stay within
  // reach during a pause.
  pausePanel_ = new QFrame(client);
  pausePanel_->setObjectName(QStringLiteral("Picture3"));
  pausePanel_->setFrameShape(QFrame::Box);
  pausePanel_->setAutoFillBackground(true);
  layout_->Place(pausePanel_, QRect(7320, 3000, 1815, 1695));
  auto* panelLayout = new TwipsLayout(pausePanel_, QSize(1815, 1695));
  captions_[2] =
      new QLabel(QStringLiteral("Click top button to return to continuous running."), pausePanel_);
  captions_[2]->setObjectName(QStringLiteral("Label1_2"));
  captions_[2]->setWordWrap(true);
  captions_[2]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  panelLayout->Place(captions_[2], QRect(60, 60, 1695, 540));
  // The indexes do not follow the order on screen: Print, index 2, stands between Continuous and
  // Next Step.
  command2_[0] = AddTwipsButton(pausePanel_, panelLayout, "Command2_0",
                                QStringLiteral("Continuous"), QRect(60, 660, 1695, 300));
  command2_[2] = AddTwipsButton(pausePanel_, panelLayout, "Command2_2", QStringLiteral("Print"),
                                QRect(60, 1020, 1695, 300));
  command2_[1] = AddTwipsButton(pausePanel_, panelLayout, "Command2_1", QStringLiteral("Next Step"),
                                QRect(60, 1340, 1695, 300));
  pausePanel_->hide();

  buttons_[0] = AddTwipsButton(client, layout_, "Command1_0", QStringLiteral("Normal Screen"),
                               QRect(7320, 4800, 1815, 300));
  buttons_[1] = AddTwipsButton(client, layout_, "Command1_1", QStringLiteral("Cancel"),
                               QRect(7320, 5160, 855, 300));
  buttons_[2] = AddTwipsButton(client, layout_, "Command1_2", QStringLiteral("Print"),
                               QRect(8280, 5160, 855, 300));
  // This is the state before the first layout; LayOut sets it again from layout.printing.
  buttons_[2]->setEnabled(tuning_.TunePrintingOn == 1);

  // The lines start at 5520 and 5760 twips and the second ends at 6015. They are placed once and
  // never hidden; making the window taller is what brings them into view.
  for (int i = 0; i < 2; ++i) {
    footer_[i] = new QLabel(client);
    footer_[i]->setObjectName(QStringLiteral("Label4_%1").arg(i));
    footer_[i]->setAlignment(Qt::AlignCenter);
    layout_->Place(footer_[i], QRect(120, 5520 + 240 * i, 8895, 255));
  }
  footer_[0]->setText(kFooterLine);

  connect(buttons_[0], &QPushButton::clicked, this, &TuningWindow::PressNormalScreen);
  connect(buttons_[1], &QPushButton::clicked, this, &TuningWindow::PressCancel);
  connect(buttons_[2], &QPushButton::clicked, this, &TuningWindow::PressPrint);
  connect(command2_[0], &QPushButton::clicked, this, &TuningWindow::PressContinuous);
  connect(command2_[1], &QPushButton::clicked, this, &TuningWindow::PressNextStep);
  connect(command2_[2], &QPushButton::clicked, this, &TuningWindow::PressPausePrint);
  // Esc presses Print, the window's cancel button, when printing is on.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // PressPrint is called directly and not through the button, so the button's enabled state has to
  // be tested here.
  connect(escape, &QShortcut::activated, this, [this] {
    if (buttons_[2]->isEnabled()) PressPrint();
  });

  // The timer repeats, so ticks go on until StopStepTimer.
  connect(&timer_, &QTimer::timeout, this, [this] { StepTimerTick(tuning_); });
  BuildMenus();
  // The menu bar takes its height out of the main window, so it is added to leave the client area
  // its full design size.
  resize(TwipsX(kDesign.width()), TwipsY(kDesign.height()) + menuBar()->sizeHint().height());
}

void TuningWindow::BuildMenus() {
  options_ = menuBar()->addMenu(QStringLiteral("&Options"));
  options_->setObjectName(QStringLiteral("mnuOptions"));
  struct Entry {
    const char* name;
    const char* text;
    int value;
  };
  const std::array<std::vector<Entry>, 6> entries{{
      {{"mnuContinuous", "&Run Continuously", 0},
       {"mnuPauseRPM", "Pause Each RP&M", 3},
       {"mnuPause", "&Pause Each Cycle", 1},
       {"mnuSingle", "&Single Step", 2}},
      {{"mnuNormalSpeed", "&Normal Speed", 0},
       {"mnuSlow", "S&low Speed", 2},
       {"mnuSlower", "Slo&wer Speed", 50},
       {"mnuSlowest", "Slowes&t Speed", 250}},
      {{"mnuShowVelPres", "Show Velocity &and Pressure", 0},
       {"mnuShowPres", "Show Pr&essure Only", 2},
       {"mnuShowVel", "Show &Velocity Only", 1}},
      {{"mnuShowEntireCycle", "Show Ent&ire Cycle", 0}, {"mnuShowOverlap", "Show &Overlap Only", 1}},
      {{"mnuEnablePrinting", "Ena&ble Printing (slower/more flicker)", 1},
       {"mnuDisablePrinting", "&Disable Printing", 0}},
      {{"mnuStdPresScale", "Standard Pressure S&cale (60 PSI)", 0},
       {"mnuHiPresScale", "&Higher Pressure Scale (120 PSI)", 1}},
  }};
  for (int g = 0; g < 6; ++g) {
    if (g > 0) options_->addSeparator();
    // An action group is exclusive by default, so checking one entry unchecks the others of its
    // group.
    groups_[g] = new QActionGroup(this);
    for (const Entry& e : entries[g]) {
      QAction* a = options_->addAction(QString::fromLatin1(e.text));
      a->setObjectName(QString::fromLatin1(e.name));
      a->setCheckable(true);
      a->setData(e.value);
      groups_[g]->addAction(a);
      // The group index and value are captured by copy because the loop variables are gone when
      // the action fires. The signal comes from the user's choice and not from setChecked, so
      // refreshing the checks writes no flag.
      connect(a, &QAction::triggered, this, [this, g, value = e.value] {
        auto v = static_cast<int16_t>(value);
        switch (static_cast<Group>(g)) {
          case RunMode:
            tuning_.TuneRunMode = v;
            break;
          case Speed:
            tuning_.TuneStepDelay = v;
            break;
          case Show:
            tuning_.TuneShowMode = v;
            break;
          case Span:
            tuning_.TuneOverlapOnly = v;
            break;
          case Printing:
            tuning_.TunePrintingOn = v;
            break;
          case Scale:
            tuning_.TuneHighPressureScale = v;
            break;
        }
      });
    }
  }
  // Checks are set as the menu opens, so they follow the flags even when something other than the
  // menu changed them.
  connect(options_, &QMenu::aboutToShow, this, &TuningWindow::UpdateMenuChecks);
  QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  connect(help, &QAction::triggered, this, [this] {
    shell_.ChildWindowFlag = 1;
    OpenHelpWindow(shell_, folder_, 562, 0, this);
  });
}

// Compares each action's stored value with the one MenuChecks gives for its group: a TuneStepDelay
// of 50 there ticks mnuSlower and unticks the other speeds.
void TuningWindow::UpdateMenuChecks() {
  const TuningFlags checks = MenuChecks(tuning_);
  const std::array<int, 6> values{checks.TuneRunMode,    checks.TuneStepDelay,
                                  checks.TuneShowMode,   checks.TuneOverlapOnly,
                                  checks.TunePrintingOn, checks.TuneHighPressureScale};
  for (int g = 0; g < 6; ++g)
    for (QAction* a : groups_[g]->actions()) a->setChecked(a->data().toInt() == values[g]);
}

// A window already visible keeps its size and state and is just enabled and brought to the front.
void TuningWindow::Load() {
  if (!isVisible()) {
    if (maximizedWhenClosed_)
      showMaximized();
    else
      showNormal();
  }
  setEnabled(true);
  raise();
  activateWindow();
}

// hide() does not send a close event, so the steps of closeEvent are repeated here and the two
// must be kept alike. Once the user has closed the window it is no longer visible, and the early
// return keeps TuningWindowClosed from running a second time.
void TuningWindow::Unload() {
  if (!isVisible()) return;
  maximizedWhenClosed_ = isMaximized();
  TuningWindowClosed(tuning_);
  hide();
}

void TuningWindow::closeEvent(QCloseEvent* event) {
  maximizedWhenClosed_ = isMaximized();
  TuningWindowClosed(tuning_);
  event->accept();
}

void TuningWindow::ShowPausePanel(bool visible) {
  pausePanel_->setVisible(visible);
  // LayOut raises the axis labels it shows, so the panel has to be raised again to lie above them.
  if (visible) pausePanel_->raise();
}

// Also false while the window itself is hidden, even if the panel was last set to show.
bool TuningWindow::PausePanelShown() const { return pausePanel_->isVisible(); }

void TuningWindow::PressNormalScreen() { emit normalScreenRequested(); }

void TuningWindow::PressCancel() {
  // With the flag at 0 the press does nothing and asks nothing.
  if (config_.TunePressuresFlag == 0) return;
  AskToStop(CurrentPrompter(), 0, shell_.StopRequest, tuning_);
}

// The vm:: is needed: inside the class the bare name finds this member, which takes no argument,
// and hides the free function.
void TuningWindow::PressContinuous() { vm::PressContinuous(tuning_); }

void TuningWindow::PressNextStep() { vm::PressNextStep(tuning_); }

// The saved orientation is set before the printer is chosen, and the one chosen is read back into
// the config as 1 for portrait or 2 for landscape. A cancelled set-up returns before the config is
// changed or a comment is asked for.
bool TuningWindow::PreparePrint(QPrinter& printer, QString& comment) {
  SetProgramPrinterOrientation(config_.PrinterOrientation);
  if (!printerSetup_(printer, this)) return false;
  config_.PrinterOrientation = printer.pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2;
  auto answer = CurrentPrompter().InputBox(
      "Enter any comment you want to appear on the printed form.  Suggestions would be date, "
      "engine name, cam or head descriptions, etc.",
      "Printed Comment", "");
  // No answer counts as an empty comment, and printing goes on; only the printer set-up can call
  // it off.
  comment = ToQ(answer.value_or(std::string()));
  return true;
}

// Call with true, then with false. At 15 twips to the pixel the footer needs 615 / 15 = 41 pixels.
// That number is kept in footerPixels_, because working it out again from the grown window would
// take off more than was added. Activating the layout at once moves the widgets before the
// capture, instead of at a later event.
void TuningWindow::ShowFooter(bool shown) {
  // The window grows by as much as the footer lines need at its scale.
  if (shown) footerPixels_ = centralWidget()->height() * kFooterTwips / kDesign.height();
  layout_->SetDesignTwips(QSize(kDesign.width(), kDesign.height() + (shown ? kFooterTwips : 0)));
  resize(width(), height() + (shown ? footerPixels_ : -footerPixels_));
  layout_->activate();
}

void TuningWindow::PressPrint() {
  QPrinter& printer = ProgramPrinter();
  QString comment;
  if (!PreparePrint(printer, comment)) return;
  // The comment is set before the window grows, so the capture includes it.
  footer_[1]->setText(comment);
  ShowFooter(true);
  PrintPictureFitPage(printer, CaptureFormImage(this));
  ShowFooter(false);
}

void TuningWindow::PressPausePrint() {
  QPrinter& printer = ProgramPrinter();
  QString comment;
  if (!PreparePrint(printer, comment)) return;

  // The panel shows the comment in place of its buttons while the window is
  // captured, and comes back as it was however the printing went.
  auto* panelLayout = static_cast<TwipsLayout*>(pausePanel_->layout());
  // The undo below captures these by reference. Locals are destroyed in reverse order, so they
  // must be declared before `restore` to be alive when it runs.
  const QString caption = captions_[2]->text();
  const QRect place = panelLayout->PlaceOf(captions_[2]);
  struct Restore {
    std::function<void()> undo;
    ~Restore() { undo(); }
  } restore{[&] {
    QApplication::restoreOverrideCursor();
    captions_[2]->setText(caption);
    panelLayout->Place(captions_[2], place);
    for (auto* b : buttons_) b->show();
    for (auto* b : command2_) b->show();
  }};
  QApplication::setOverrideCursor(Qt::BusyCursor);
  for (auto* b : buttons_) b->hide();
  for (auto* b : command2_) b->hide();
  // The caption now fills the panel with a margin of 60 twips: 60 + 1575 = 1635 of 1695 down, 60 +
  // 1695 = 1755 of 1815 across.
  panelLayout->Place(captions_[2], QRect(60, 60, 1695, 1575));
  // A comment of up to 49 characters gets the product line and a blank line above it; from 50 on
  // the comment has the panel to itself.
  captions_[2]->setText(comment.size() < 50 ? kProductLine + QStringLiteral("\n\n") + comment
                                            : comment);
  PrintPictureFitPage(printer, CaptureFormImage(this));
}

// Starts both graphs and all labels afresh, wiping the traces drawn so far.
void TuningWindow::LayOut(const TuningLayout& layout) {
  for (int g = 0; g < 2; ++g) {
    const TuneGraphLayout& graph = layout.graphs[g];
    graphs_[g]->setVisible(graph.visible);
    layout_->Place(graphs_[g],
                   QRect(static_cast<int>(kTuneGraphLeft), static_cast<int>(graph.top),
                         static_cast<int>(kTuneGraphWidth), static_cast<int>(graph.height)));
    // Clear sets the coordinates that Draw works in, so it comes before the grid; later traces are
    // drawn over the grid.
    graphs_[g]->Clear(graph.scale);
    for (const DrawLine& line : graph.grid) graphs_[g]->Draw(line);
  }
  for (int i = 0; i < kTuneLabelCount; ++i) {
    const TuneLabel& l = layout.labels[i];
    label2_[i]->setVisible(l.visible);
    // A hidden label keeps its old text and place, which do not matter until a layout shows it
    // again.
    if (!l.visible) continue;
    label2_[i]->setText(ToQ(l.text));
    label2_[i]->raise();
    int height = l.height > 0 ? static_cast<int>(l.height) : kAxisLabelHeight;
    layout_->Place(label2_[i], QRect(static_cast<int>(l.left), static_cast<int>(l.top),
                                     kAxisLabelWidth, height));
  }
  buttons_[2]->setEnabled(layout.printing);
}

// The enum's value is the index into graphs_, in the same order as layout.graphs. Nothing is
// cleared, so segments add up over the cycles.
void TuningWindow::DrawTrace(TuneGraph graph, const DrawLine& segment) {
  graphs_[static_cast<int>(graph)]->Draw(segment);
}

void TuningWindow::DrawSketch(const EngineSketch& sketch) { sketch_->SetSketch(sketch); }

// The third caption belongs to the pause panel and is left alone.
void TuningWindow::SetStepCaptions(const std::string& rpm, const std::string& crankAngle) {
  captions_[0]->setText(ToQ(rpm));
  captions_[1]->setText(ToQ(crankAngle));
}

// Starting a running timer restarts it with the new interval; an interval of 0 fires as soon as
// the event loop has handled its waiting events.
void TuningWindow::StartStepTimer(int milliseconds) { timer_.start(milliseconds); }

void TuningWindow::StopStepTimer() { timer_.stop(); }

}  // namespace vm
