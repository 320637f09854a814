/*
 * Steps or plays through the recorded cycle as a chamber drawing, a strip graph and value labels,
 * with boxes for the specs behind them. Load shows the window and runs Activate, which fills the
 * boxes from the engine, loads the data and draws. Later, buttons, timer, strip and boxes change
 * steps_ or data_ and end in DrawWatchFrame. StoreBoxes writes the boxes back to the engine on
 * closing or on losing the activation to an own window; ChildWindowFlag tells that loss, which
 * keeps the window open, from one that closes it.
 */
#include "seeengine/see_engine_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include "engine/spec_slots.h"
#include "help/help_screens.h"
#include "platform/entry_keys.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/trim_blanks.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "printouts/print_picture.h"
#include "printouts/program_printer.h"
#include "seeengine/draw_list.h"
#include "seeengine/draw_list_widget.h"
#include "seeengine/watch_frame.h"
#include "seeengine/watch_table_file.h"
#include "sim/run/record/cycle_data_file.h"

namespace vm {

namespace {

// The client area as designed, twips.
const QSize kDesign(9780, 5940);
// The right-hand panel: captions, then the exhaust and intake columns.
constexpr int kPanelLeft = 5970;
// The columns are in twips and must not overlap: captions end at 5970 + 1800 = 7770, exhaust at
// 7830 + 930 = 8760 and intake at 8790 + 930 = 9720, inside the design width of 9780.
constexpr int kCaptionWidth = 1800;
constexpr int kExhaustLeft = 7830;
constexpr int kIntakeLeft = 8790;
constexpr int kColumnWidth = 930;
// Eight value rows from 2505 end at 2505 + 8 * 255 = 4545, just above the metric note at 4560.
constexpr int kRow = 255;
// The help topic of "Help".
constexpr int kHelpTopic = 564;

const char kCommentPrompt[] =
    "Enter any comment you want to appear on the printed form.  Suggestions would be date, "
    "engine name, cam or head descriptions, etc.";

// The default for printerSetup_, shaped to the call Print makes; a false result ends Print before
// the comment is asked for.
bool AskPrinterSetup(QPrinter&, QWidget* parent) { return ChooseProgramPrinter(parent); }

QColor ToQColor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Labels draw their text with the WindowText role and line edits with Text; setting both lets one
// function serve either.
void SetTextColour(QWidget* w, Rgb colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, ToQColor(colour));
  p.setColor(QPalette::Text, ToQColor(colour));
  w->setPalette(p);
}

// A value panel standing over the chamber drawing.
QFrame* ValuePanel(QWidget* parent, TwipsLayout* layout, const QString& name, QRect twips) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel->setAutoFillBackground(true);
  layout->Place(panel, twips);
  return panel;
}

}  // namespace

// Shared by all windows of the class, so the next one opened comes up maximized if the last one
// was closed that way.
bool SeeEngineWindow::maximizedWhenClosed_ = false;

SeeEngineWindow::SeeEngineWindow(const ResultsContext& context, QWidget* parent)
    : QMainWindow(parent, kOwnedWindow), ctx_(context), printerSetup_(AskPrinterSetup) {
  setObjectName(QStringLiteral("frmPiston"));
  setWindowTitle(QStringLiteral("Watch Chamber and Valves"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  setCentralWidget(client);
  // BuildPictures and BuildPanel place their widgets through this layout, so it has to exist
  // before them.
  layout_ = new TwipsLayout(client, kDesign);
  BuildMenus();
  BuildPictures();
  BuildPanel();
  connect(&playTimer_, &QTimer::timeout, this, &SeeEngineWindow::PlayTick);
  // The size set here covers the menu bar as well as the client area, so the bar's height is
  // added; the menus must be built first for its size hint to count them.
  resize(TwipsX(kDesign.width()), TwipsY(kDesign.height()) + menuBar()->sizeHint().height());
}

// A normal close has set closing_ and stored the boxes in closeEvent. When the parent deletes the
// window without a close event, they are stored here; the child widgets still exist, because
// QWidget deletes them after this body has run.
SeeEngineWindow::~SeeEngineWindow() {
  playTimer_.stop();
  // Going with the results window that opened it unloads it too.
  if (!closing_) StoreBoxes();
}

void SeeEngineWindow::BuildMenus() {
  // With no menu given, the action goes straight onto the menu bar and works as a button there.
  auto add = [this](QMenu* menu, const char* name, const QString& text) {
    QAction* a = menu ? menu->addAction(text) : menuBar()->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  connect(add(nullptr, "mnuClose", QStringLiteral("&Back (close)")), &QAction::triggered, this,
          [this] { StepOrPrintWatch(WatchCommand::Close); });
  // Escape goes back as "Back (close)" does, the boxes checked and kept.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { StepOrPrintWatch(WatchCommand::Close); });
  QMenu* speed = menuBar()->addMenu(QStringLiteral("&Viewing Speed"));
  speed->setObjectName(QStringLiteral("mnuSpeed"));
  connect(add(speed, "mnuFaster", QStringLiteral("&Faster")), &QAction::triggered, this,
          &SeeEngineWindow::Faster);
  connect(add(speed, "mnuSlower", QStringLiteral("&Slower")), &QAction::triggered, this,
          &SeeEngineWindow::Slower);
  connect(add(nullptr, "mnuOptions", QStringLiteral("&Options")), &QAction::triggered, this,
          [this] { StepOrPrintWatch(WatchCommand::Options); });
  connect(add(nullptr, "mnuPrint", QStringLiteral("&Print")), &QAction::triggered, this,
          [this] { StepOrPrintWatch(WatchCommand::Print); });
  connect(add(nullptr, "mnuHelp", QStringLiteral("&Help")), &QAction::triggered, this,
          [this] { StepOrPrintWatch(WatchCommand::Help); });
}

QLabel* SeeEngineWindow::AddLabel(QWidget* parent, TwipsLayout* layout, const QString& name,
                                  const QString& text, QRect twips, Qt::Alignment align) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(align);
  layout->Place(label, twips);
  return label;
}

void SeeEngineWindow::BuildPictures() {
  QWidget* client = centralWidget();
  strip_ = new DrawListWidget(client);
  strip_->setObjectName(QStringLiteral("Picture2"));
  strip_->SetBaseLine(50);
  // The strip ends at 1095 and the chamber starts at 1080, so their borders overlap by 15 twips.
  layout_->Place(strip_, QRect(0, 0, 5895, 1095));
  // The strip graph is the first list given to this widget, so the x sent to JumpTo is in that
  // graph's scale.
  connect(strip_, &DrawListWidget::pressed, this, &SeeEngineWindow::JumpTo);
  chamber_ = new DrawListWidget(client);
  chamber_->setObjectName(QStringLiteral("Picture1"));
  layout_->Place(chamber_, QRect(0, 1080, 5895, 4425));

  // The exhaust and intake port pressures and runner velocities.
  const struct {
    const char* name;
    QRect place;
    Rgb colour;
  } sides[2] = {{"Picture3_3", QRect(30, 2700, 960, 540), kExhaustColour},
                {"Picture3_2", QRect(4905, 2700, 960, 540), kIntakeColour}};
  // Qt stacks later siblings on top, so these panels must be made after chamber_ or the drawing
  // would cover them.
  for (int s = 0; s < 2; ++s) {
    QFrame* panel = ValuePanel(client, layout_, QString::fromLatin1(sides[s].name), sides[s].place);
    // Kept because LoadWatch moves this panel up or down with the data.
    if (s == 1) intakeGauges_ = panel;
    auto* inner = new TwipsLayout(panel, sides[s].place.size());
    const char* captions[2] = {"Pres", "Vel"};
    for (int r = 0; r < 2; ++r) {
      AddLabel(panel, inner, QStringLiteral("%1_caption%2").arg(sides[s].name).arg(r),
               QString::fromLatin1(captions[r]), QRect(45, 15 + r * kRow, 405, kRow));
      QLabel* value =
          AddLabel(panel, inner, QStringLiteral("%1_value%2").arg(sides[s].name).arg(r), QString(),
                   QRect(420, 15 + r * kRow, 495, kRow), Qt::AlignRight | Qt::AlignVCenter);
      // Index 2 * s + r gives exhaust pressure 0, exhaust velocity 1, intake pressure 2 and intake
      // velocity 3, the order DrawWatchFrame fills them in.
      ports_[static_cast<size_t>(2 * s + r)] = value;
      SetTextColour(value, sides[s].colour);
    }
  }

  QFrame* rpmPanel =
      ValuePanel(client, layout_, QStringLiteral("Picture3_1"), QRect(4905, 3360, 960, 540));
  auto* rpmLayout = new TwipsLayout(rpmPanel, QSize(960, 540));
  AddLabel(rpmPanel, rpmLayout, QStringLiteral("Picture3_1_caption"), QStringLiteral("RPM"),
           QRect(15, 15, 930, kRow), Qt::AlignCenter);
  rpm_ = AddLabel(rpmPanel, rpmLayout, QStringLiteral("Label4_0"), QString(),
                  QRect(15, 15 + kRow, 930, kRow), Qt::AlignCenter);
  // A label has no click signal; eventFilter catches the press and points the user to the options.
  rpm_->installEventFilter(this);

  const QRect cylinderPlace(3885, 4005, 1980, 1470);
  QFrame* cylinder = ValuePanel(client, layout_, QStringLiteral("Picture3_0"), cylinderPlace);
  auto* cylinderLayout = new TwipsLayout(cylinder, cylinderPlace.size());
  const char* captions[3] = {"Cylinder Pressure", "Cylinder Temp.", "Piston to Head Clearance"};
  // Each quantity takes two lines of 240 twips, the caption above its value. The last value starts
  // at 15 + 5 * 240 = 1215 and ends at 1455, inside the panel's 1470.
  for (int r = 0; r < 3; ++r) {
    AddLabel(cylinder, cylinderLayout, QStringLiteral("Picture3_0_caption%1").arg(r),
             QString::fromLatin1(captions[r]), QRect(15, 15 + 2 * r * 240, 1950, 240),
             Qt::AlignCenter);
    cylinder_[static_cast<size_t>(r)] =
        AddLabel(cylinder, cylinderLayout, QStringLiteral("Picture3_0_value%1").arg(r), QString(),
                 QRect(15, 15 + (2 * r + 1) * 240, 1950, 240), Qt::AlignCenter);
  }

  const struct {
    const char* name;
    const char* text;
    int left;
  } buttons[3] = {{"Command1_1", "< Back", 1200},
                  {"Command1_2", "Continuous", 2400},
                  {"Command1_0", "Forward >", 3600}};
  // Matched to the buttons above by position, so both arrays must be kept in the same order.
  const WatchCommand command[3] = {WatchCommand::Back, WatchCommand::Continuous,
                                   WatchCommand::Forward};
  for (int i = 0; i < 3; ++i) {
    QPushButton* b =
        AddTwipsButton(client, layout_, buttons[i].name, QString::fromLatin1(buttons[i].text),
                       QRect(buttons[i].left, 5535, 1095, 300));
    // Indexed by the command's value, not by the button's place from left to right.
    stepButtons_[static_cast<size_t>(command[i])] = b;
    // The command is copied into the lambda, as the local array is gone by the time of a click.
    connect(b, &QPushButton::clicked, this, [this, c = command[i]] { StepOrPrintWatch(c); });
  }
  // It covers the same band as the step buttons, which is why Print hides them while it shows.
  printComment_ = AddLabel(client, layout_, QStringLiteral("Label2_16"), QString(),
                           QRect(60, 5520, 5775, 330), Qt::AlignCenter);
  printComment_->hide();
}

void SeeEngineWindow::BuildPanel() {
  QWidget* client = centralWidget();
  const QString top[3] = {QStringLiteral("Crank Degrees"), QStringLiteral("Gasket Thickness"),
                          QStringLiteral("Deck Ht Clearance")};
  // A screen reader names each box by its row's caption and, in the two
  // columns, its side.
  specBoxes_ = new SpecBoxes(
      this,
      [this](QLineEdit& box, const QString& text,
             const QString& entered) -> std::optional<SpecBoxVerdict> {
        // A box's position in boxes_ is its spec index, used alike for checks, limits and names.
        const auto at = std::find(boxes_.begin(), boxes_.end(), &box);
        if (at == boxes_.end()) return std::nullopt;
        return CheckWatchSpec(static_cast<int>(at - boxes_.begin()), text, entered);
      },
      [this](const QLineEdit& box) {
        const auto at = std::find(boxes_.begin(), boxes_.end(), &box);
        // The limits' own name for the box is preferred, and the accessible name stands in when
        // that is empty.
        const std::string& name =
            limits_.WatchSpecNames[static_cast<std::size_t>(at - boxes_.begin())];
        return name.empty() ? box.accessibleName() : ToQ(name);
      });
  // A number too large to hold is told by the box's limits, as any beyond them.
  specBoxes_->RuleLimitsTooLargeNumbers();
  // A number typed with a comma is advised only as a value the limits take.
  specBoxes_->HeldTo([this](const QLineEdit& box) -> std::optional<SpecLimits> {
    const auto at = std::find(boxes_.begin(), boxes_.end(), &box);
    if (at == boxes_.end()) return std::nullopt;
    const auto i = static_cast<std::size_t>(at - boxes_.begin());
    return SpecLimits{limits_.SpecMax[i], limits_.SpecMin[i], false};
  });
  // Qt's default Tab order is the order of creation, so the order of the calls to makeBox sets the
  // path of the keyboard. Each box also gets this window's event filter, which stops the play when
  // the box gains the focus and turns certain keys into focus moves.
  auto makeBox = [&](int i, QRect place, const QString& name) {
    auto* box = new QLineEdit(client);
    box->setObjectName(QStringLiteral("SpecData_%1").arg(i));
    box->setAccessibleName(name);
    box->installEventFilter(this);
    specBoxes_->Add(box);
    layout_->Place(box, place);
    boxes_[static_cast<size_t>(i)] = box;
    if (i == kBoxExhaustAngle || i == kBoxExhaustToHead || i == kBoxExhaustSecondary)
      SetTextColour(box, kExhaustColour);
    if (i == kBoxIntakeAngle || i == kBoxIntakeToHead || i == kBoxIntakeSecondary)
      SetTextColour(box, kIntakeColour);
  };
  // The top three boxes have the indexes 0 to 2, equal to their rows.
  for (int i = 0; i < 3; ++i) {
    AddLabel(client, layout_, QStringLiteral("Label1_%1").arg(i), top[i],
             QRect(kPanelLeft, 60 + 330 * i, kCaptionWidth, 285));
    makeBox(i, QRect(kExhaustLeft, 60 + 330 * i, kColumnWidth, 285), top[i]);
  }
  QLabel* exhaustHead =
      AddLabel(client, layout_, QStringLiteral("Label6"), QStringLiteral("Exhaust"),
               QRect(kExhaustLeft, 1080, kColumnWidth, kRow), Qt::AlignCenter);
  QLabel* intakeHead = AddLabel(client, layout_, QStringLiteral("Label7"), QStringLiteral("Intake"),
                                QRect(kIntakeLeft, 1080, kColumnWidth, kRow), Qt::AlignCenter);
  SetTextColour(exhaustHead, kExhaustColour);
  SetTextColour(intakeHead, kIntakeColour);

  // The box rows, row by row as the keyboard goes through them.
  const struct {
    const char* caption;
    int exhaust;
    int intake;
    int top;
    int height;
  } boxRows[3] = {
      {"Pri. Valve Angle", kBoxExhaustAngle, kBoxIntakeAngle, 1350, 285},
      {"Sec. Valve Angle", kBoxExhaustSecondary, kBoxIntakeSecondary, 1680, 285},
      {"Inches from Valve to Head Surface", kBoxExhaustToHead, kBoxIntakeToHead, 2010, 420}};
  for (int r = 0; r < 3; ++r) {
    QLabel* caption = AddLabel(client, layout_, QStringLiteral("Label8_%1").arg(r),
                               QString::fromLatin1(boxRows[r].caption),
                               QRect(kPanelLeft, boxRows[r].top, kCaptionWidth, boxRows[r].height));
    caption->setWordWrap(true);
    // Kept because SetUpBoxes changes its text with the unit.
    if (r == 2) toHeadCaption_ = caption;
    // Centres the 285 high box in its row: in the last row, 420 high, it starts (420 - 285) / 2 =
    // 67 twips lower, at 2077.
    const int boxTop = boxRows[r].top + (boxRows[r].height - 285) / 2;
    const QString rowName = QString::fromLatin1(boxRows[r].caption);
    makeBox(boxRows[r].exhaust, QRect(kExhaustLeft, boxTop, kColumnWidth, 285),
            rowName + QStringLiteral(", Exhaust"));
    makeBox(boxRows[r].intake, QRect(kIntakeLeft, boxTop, kColumnWidth, 285),
            rowName + QStringLiteral(", Intake"));
  }

  // The value rows: the label index of each row, top to bottom.
  const struct {
    const char* caption;
    int label;
  } valueRows[8] = {{"Total Valve Angle", 7},   {"Valve Diameter", 0},  {"Piston to Valve", 1},
                    {"Min Piston to Valve", 2}, {"Valve Toss", 3},      {"Valve Train Bndng", 4},
                    {"Actual Valve Lift", 5},   {"Theo. Valve Lift", 6}};
  for (int r = 0; r < 8; ++r) {
    const int y = 2505 + r * kRow;
    AddLabel(client, layout_, QStringLiteral("Label3_%1").arg(r),
             QString::fromLatin1(valueRows[r].caption), QRect(kPanelLeft, y, kCaptionWidth, kRow));
    // The index follows the table and not the row: the top row, the total angle, is label 7.
    // LoadWatch fills labels 0, 2 and 7, which hold for the whole cycle, and DrawWatchFrame fills
    // 1 and 3 to 6 for each step.
    const auto n = static_cast<size_t>(valueRows[r].label);
    exhaustValues_[n] = AddLabel(client, layout_, QStringLiteral("Label6_%1").arg(n), QString(),
                                 QRect(kExhaustLeft, y, kColumnWidth, kRow), Qt::AlignCenter);
    intakeValues_[n] = AddLabel(client, layout_, QStringLiteral("Label7_%1").arg(n), QString(),
                                QRect(kIntakeLeft, y, kColumnWidth, kRow), Qt::AlignCenter);
    SetTextColour(exhaustValues_[n], kExhaustColour);
    SetTextColour(intakeValues_[n], kIntakeColour);
  }
  metricNote_ = AddLabel(client, layout_, QStringLiteral("Label9"),
                         QStringLiteral("All Measurements in Millimeters"),
                         QRect(kPanelLeft, 4560, 3780, kRow), Qt::AlignCenter);
  // Stays hidden until SetUpBoxes finds that metric units are on.
  metricNote_->hide();
  QLabel* clay = AddLabel(client, layout_, QStringLiteral("Label5"),
                          QStringLiteral("Note:  This screen is not a substitute for checking "
                                         "clearances with clay!  Clearances are based on a flat "
                                         "top piston and NO rod stretch."),
                          QRect(kPanelLeft, 4830, 3780, 660), Qt::AlignLeft | Qt::AlignTop);
  clay->setWordWrap(true);
  QLabel* scale = AddLabel(client, layout_, QStringLiteral("Label2_1"),
                           QStringLiteral("(Some dimensions not to scale.  Click on Help button "
                                          "for more information.)"),
                           QRect(kPanelLeft, 5490, 3780, 450), Qt::AlignLeft | Qt::AlignTop);
  scale->setWordWrap(true);
}

// The window is shown before Activate runs, so its messages appear with the window on the screen.
// Activate may close the window again, so a caller must not count on it being open afterwards.
void SeeEngineWindow::Load() {
  if (maximizedWhenClosed_) {
    showMaximized();
  } else {
    showNormal();
  }
  raise();
  activateWindow();
  Activate();
}

// Starts the display afresh for Load, after the help and after the options. The boxes are filled
// before LoadWatch because the inputs are read from their texts. An edit not yet stored in the
// engine is overwritten here, so it has to be stored first.
void SeeEngineWindow::Activate() {
  if (closing_) return;
  RestartWatchSteps(steps_);
  // From here on, losing the activation to another window of the program closes this one, until
  // Options or Help sets the flag again.
  ctx_.shell.ChildWindowFlag = 0;
  // The height goes back to the design, while the width stays as the user left it.
  if (!isMaximized()) resize(width(), TwipsY(kDesign.height()) + menuBar()->sizeHint().height());
  SetUpBoxes();
  if (ctx_.shell.ResultsState == kResultsNone) {
    ShowMessage(
        "You must calculate test results or load in a test file WITH the engine specs first.");
    close();
    return;
  }
  // LoadWatch has already told the reason, so the window just closes.
  if (!LoadWatch()) {
    close();
    return;
  }
  DrawWatchFrame();
}

void SeeEngineWindow::SetUpBoxes() {
  const bool metric = ctx_.prefs.MetricUnits();
  metricNote_->setVisible(metric);
  toHeadCaption_->setText(metric ? QStringLiteral("MM from Valve to Head Surface")
                                 : QStringLiteral("Inches from Valve to Head Surface"));
  limits_ = WatchBoxLimitsFor(WatchUnitFor(metric));
  // The current texts are handed in, so a text that FillWatchBoxes leaves alone is written back
  // unchanged.
  WatchBoxTexts texts = BoxTexts();
  FillWatchBoxes(ctx_.engine, limits_, texts);
  for (int i = 0; i < kWatchBoxCount; ++i) SpecData(i)->setText(ToQ(texts[static_cast<size_t>(i)]));
  // From now on StoreBoxes may write to the engine; before this the boxes are still empty and
  // would overwrite its specs.
  filled_ = true;
  specBoxes_->Refilled();
}

WatchBoxTexts SeeEngineWindow::BoxTexts() const {
  WatchBoxTexts texts;
  for (int i = 0; i < kWatchBoxCount; ++i)
    texts[static_cast<size_t>(i)] = FromQ(SpecData(i)->text());
  return texts;
}

// The head values come from the boxes on the screen and not from the engine, so an edit counts in
// the drawing before it is stored. The grid is passed by pointer into ctx_, so the inputs must not
// outlive the window.
WatchInputs SeeEngineWindow::Inputs() const {
  WatchInputs in;
  in.grid = &ctx_.grid;
  in.rpmPointCount = ctx_.results.RpmPointCount;
  in.cycleRpm = ctx_.shell.CycleRpm;
  in.cycleFile = CycleDataPath(ctx_.folder);
  in.folder = ctx_.folder;
  in.tableFile = WatchTablePath(ctx_.folder);
  in.boxes = WatchBoxesOf(BoxTexts());
  in.specs = WatchEngineSpecsOf(ctx_.engine, ctx_.prefs.MetricUnits());
  in.graphChoice = ctx_.config.PistonWatchGraph;
  in.clearanceGoals = SetValveClearanceGoals(ctx_.prefs);
  return in;
}

// Reads the cycle data for the current boxes and fills the labels that do not change from step to
// step. It runs again after an edit to a box other than the crank degrees.
bool SeeEngineWindow::LoadWatch() {
  std::string message;
  if (!LoadWatchData(Inputs(), data_, message)) {
    // With loaded_ false, drawing, jumping and playing do nothing, so data_ is not used after a
    // failed load.
    loaded_ = false;
    ShowMessage(message);
    return false;
  }
  loaded_ = true;
  rpm_->setText(ToQ(data_.rpmText));
  exhaustValues_[7]->setText(ToQ(data_.exhaustTotalAngleText));
  intakeValues_[7]->setText(ToQ(data_.intakeTotalAngleText));
  exhaustValues_[0]->setText(ToQ(data_.exhaustDiameterText));
  intakeValues_[0]->setText(ToQ(data_.intakeDiameterText));
  ShowLabel(exhaustValues_[2], data_.exhaustMinClearance);
  ShowLabel(intakeValues_[2], data_.intakeMinClearance);
  // Only the top changes; the panel keeps its left edge and size.
  QRect place = layout_->PlaceOf(intakeGauges_);
  place.moveTop(data_.intakeBoxTop);
  layout_->Place(intakeGauges_, place);
  // A problem with the table is told but does not fail the load, as the drawing can go on without
  // it.
  if (!data_.tableProblem.empty()) ShowMessage(data_.tableProblem);
  return true;
}

void SeeEngineWindow::ShowLabel(QLabel* label, const WatchLabel& value) {
  label->setText(ToQ(value.text));
  SetTextColour(label, value.colour);
}

void SeeEngineWindow::DrawWatchFrame() {
  // Callers need not check whether a load succeeded, since this makes the call do nothing without
  // data.
  if (!loaded_) return;
  const WatchFrameOptions options{ctx_.config.PistonWatchEmphasis,
                                  ctx_.config.PistonWatchThickLines == 1};
  // The vm:: prefix selects the free function, which the member of the same name would otherwise
  // hide.
  const WatchFrame frame = vm::DrawWatchFrame(data_, steps_.CurrentStep, options);
  chamber_->SetLists({frame.drawing});
  // The graph must stay first: a press is measured in the first list's scale, and the cursor has
  // to be painted over the graph.
  strip_->SetLists({DrawStripGraph(data_), DrawStripCursor(data_, steps_.CurrentStep)});
  const WatchFrameLabels& l = frame.labels;
  cylinder_[0]->setText(ToQ(l.cylPressure));
  cylinder_[1]->setText(ToQ(l.cylTemp));
  cylinder_[2]->setText(ToQ(l.pistonToHead));
  ports_[0]->setText(ToQ(l.exhaustPortPressure));
  ports_[1]->setText(ToQ(l.exhaustVelocity));
  ports_[2]->setText(ToQ(l.intakePortPressure));
  ports_[3]->setText(ToQ(l.intakeVelocity));
  // This box is overwritten with each frame, which is why a box that gains the focus stops the
  // play.
  SpecData(kBoxCrankDegrees)->setText(ToQ(TrimBlanks(l.crankDegrees)));
  ShowLabel(exhaustValues_[1], l.exhaustClearance);
  ShowLabel(intakeValues_[1], l.intakeClearance);
  const struct {
    const ValveLiftRows& rows;
    const std::array<QLabel*, 8>& column;
    Rgb colour;
  } sides[2] = {{l.lift.exhaust, exhaustValues_, kExhaustColour},
                {l.lift.intake, intakeValues_, kIntakeColour}};
  for (const auto& side : sides) {
    // Toss and binding bring colours of their own with each step; the two lift rows keep the
    // colour of their side.
    ShowLabel(side.column[3], {side.rows.toss, side.rows.tossColour});
    ShowLabel(side.column[4], {side.rows.binding, side.rows.bindingColour});
    ShowLabel(side.column[5], {side.rows.actualLift, side.colour});
    ShowLabel(side.column[6], {side.rows.camLift, side.colour});
  }
}

// Both are needed: the timer gives no more ticks, and the cleared flag makes PlayTick stop if the
// timer should run again.
void SeeEngineWindow::StopPlay() {
  steps_.ContinuousPlay = 0;
  playTimer_.stop();
}

void SeeEngineWindow::StepOrPrintWatch(WatchCommand command) {
  switch (command) {
    case WatchCommand::Forward:
    case WatchCommand::Back:
      PressWatchStep(steps_, static_cast<int>(command));
      // A single step also ends a running play, so the frame drawn next stays on the screen.
      StopPlay();
      DrawWatchFrame();
      break;
    case WatchCommand::Continuous:
      PressWatchStep(steps_, static_cast<int>(command));
      // The frame is drawn at once instead of waiting for the first tick of the timer.
      DrawWatchFrame();
      // One play at a time: a running play just goes on.
      if (loaded_ && !playTimer_.isActive())
        playTimer_.start(PlayFrameInterval(ctx_.config.ViewingSpeed));
      break;
    case WatchCommand::Close:
      StoreBoxes();
      close();
      break;
    case WatchCommand::Options:
      StopPlay();
      // Must be set before the options window opens, because that window takes the activation and
      // this one would otherwise close.
      ctx_.shell.ChildWindowFlag = 1;
      ShowOptions();
      PressWatchStep(steps_, -1);
      DrawWatchFrame();
      break;
    case WatchCommand::Help:
      StopPlay();
      OpenHelp();
      break;
    case WatchCommand::Print:
      StopPlay();
      Print();
      break;
  }
}

void SeeEngineWindow::OpenHelp() {
  ctx_.shell.ChildWindowFlag = 1;
  // The help takes the activation: the boxes are kept in the head, as on
  // any loss of it while the window has a window of its own open.
  StoreBoxes();
  // The window can be closed and deleted while the help is up. The guarded pointer is then null,
  // and no member may be touched before it has been tested.
  QPointer<SeeEngineWindow> self(this);
  OpenHelpWindow(ctx_.shell, ctx_.folder, kHelpTopic, 0, this);
  if (!self || closing_) return;
  // Back from the help, the activation starts the display afresh.
  Activate();
  // Activate closes the window when there are no results or the data cannot be loaded.
  if (closing_) return;
  PressWatchStep(steps_, -1);
  DrawWatchFrame();
}

void SeeEngineWindow::PlayTick() {
  // The timer is stopped here too, so a play whose flag or data has gone ends at its next tick.
  if (steps_.ContinuousPlay != 1 || !loaded_ || closing_) {
    playTimer_.stop();
    return;
  }
  AdvanceWatchPlay(steps_);
  DrawWatchFrame();
  // Set on each tick, so a running play follows the configured speed.
  playTimer_.setInterval(PlayFrameInterval(ctx_.config.ViewingSpeed));
}

// The speed is changed in the configuration itself, and a message, if there is one, is shown. A
// running play takes the new interval at once; a stopped one reads it when it is started.
void SeeEngineWindow::Faster() {
  const std::string message = FasterViewingSpeed(ctx_.config.ViewingSpeed);
  if (!message.empty()) ShowMessage(message);
  if (playTimer_.isActive()) playTimer_.setInterval(PlayFrameInterval(ctx_.config.ViewingSpeed));
}

// Works as Faster does, in the other direction.
void SeeEngineWindow::Slower() {
  const std::string message = SlowerViewingSpeed(ctx_.config.ViewingSpeed);
  if (!message.empty()) ShowMessage(message);
  if (playTimer_.isActive()) playTimer_.setInterval(PlayFrameInterval(ctx_.config.ViewingSpeed));
}

void SeeEngineWindow::JumpTo(double x) {
  if (!loaded_) return;
  // The step is found relative to CrankAngle[1], the same reference ShowWatchSpec uses for a typed
  // angle. The test above comes first because this reads the loaded cycle.
  JumpToCrankAngle(steps_, x, data_.cycle.CrankAngle[1]);
  playTimer_.stop();
  DrawWatchFrame();
}

// Turns the outcome of the check into what SpecBoxes expects. No verdict means there is nothing to
// do; a refusal carries the earlier entry and the warning; an accepted value carries its text and
// a follow-up that shows it. The value is copied into that follow-up, as the check result is
// local.
std::optional<SpecBoxVerdict> SeeEngineWindow::CheckWatchSpec(int index, const QString& text,
                                                             const QString& entered) {
  const WatchBoxCheck check = vm::CheckWatchSpec(index, FromQ(text), limits_);
  if (check.outcome == WatchBoxCheck::kNothing) return std::nullopt;
  if (check.outcome == WatchBoxCheck::kRefused) return SpecBoxVerdict{entered, check.warning, {}};
  return SpecBoxVerdict{ToQ(check.text), std::nullopt, [this, index, value = check.value] {
                          ShowWatchSpec(index, value);
                        }};
}

void SeeEngineWindow::ShowWatchSpec(int index, double value) {
  if (!loaded_) return;
  // Remembers the step shown so far before the current one may change.
  steps_.GraphCursorStep = steps_.CurrentStep;
  // The crank degrees only choose another step of the data already loaded. Any other box changes
  // the geometry, so the data has to be loaded again; if that fails, the message has been shown
  // and nothing is redrawn.
  if (index == kBoxCrankDegrees) {
    steps_.CurrentStep = StepAtCrankAngle(value, data_.cycle.CrankAngle[1]);
  } else if (!LoadWatch()) {
    return;
  }
  DrawWatchFrame();
}

bool SeeEngineWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rpm_ && event->type() == QEvent::MouseButtonPress) {
    ShowMessage("Click on Options to change Engine RPM.");
    // The press is used up here and does not reach the label.
    return true;
  }
  for (int i = 0; i < kWatchBoxCount; ++i) {
    if (watched != boxes_[static_cast<size_t>(i)]) continue;
    switch (event->type()) {
      case QEvent::FocusIn:
        StopPlay();
        break;
      case QEvent::KeyPress: {
        // A result other than zero means the key moves the focus, forward when positive and back
        // when negative. Returning true keeps the key from the box.
        if (const int step = FocusStepOf(*static_cast<QKeyEvent*>(event))) {
          focusNextPrevChild(step > 0);
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void SeeEngineWindow::ShowOptions() {
  // One options window at a time: an open one comes to the front with its choices as they stand.
  if (options_) {
    options_->raise();
    options_->activateWindow();
    return;
  }
  options_ = new SeeEngineOptionsWindow(ctx_, rpm_->text(), this);
  connect(options_, &SeeEngineOptionsWindow::closedBy, this, &SeeEngineWindow::OptionsClosed);
  options_->show();
  options_->activateWindow();
}

void SeeEngineWindow::OptionsClosed(bool byButton) {
  // closeEvent closes the options itself, and without this test that would activate and reload a
  // window on its way out.
  if (closing_) return;
  // Cancel reloads as well as OK, since either button reports true.
  if (byButton) {
    activateWindow();
    Activate();
  } else {
    // Another window took the activation: the new options show when this
    // window is activated again.
    reloadOnActivation_ = true;
  }
}

void SeeEngineWindow::Deactivated() {
  if (closing_) return;
  // The flag stays 1 from Options or Help until the next Activate.
  if (ctx_.shell.ChildWindowFlag == 1) {
    StoreBoxes();
  } else {
    close();
  }
}

void SeeEngineWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || closing_) return;
  if (isActiveWindow()) {
    if (reloadOnActivation_) {
      // Cleared before the call, because a message box shown by Activate changes the activation
      // and would otherwise start it again.
      reloadOnActivation_ = false;
      Activate();
    }
    return;
  }
  // Decided once the activation has settled: the window's own message
  // boxes and dialogs, and other programs, do not count.
  QTimer::singleShot(0, this, [this] {
    if (closing_ || isActiveWindow() || QApplication::activeModalWidget()) return;
    // No active window means that another program took the activation, and the window stays open.
    if (QApplication::activeWindow() == nullptr) return;
    Deactivated();
  });
}

void SeeEngineWindow::StoreBoxes() {
  // A box still being typed in is checked first.
  specBoxes_->LeaveFocused();
  if (filled_) StoreWatchSpecs(BoxTexts(), ctx_.engine);
}

void SeeEngineWindow::Print() {
  QPrinter& printer = ProgramPrinter();
  // The stored orientation is set before the setup is shown, so the user starts from the last
  // choice.
  SetProgramPrinterOrientation(ctx_.config.PrinterOrientation);
  if (!printerSetup_(printer, this)) return;
  // Kept as 1 for portrait and 2 for any other orientation, and only once the setup was accepted.
  ctx_.config.PrinterOrientation =
      printer.pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2;
  const auto answer = CurrentPrompter().InputBox(kCommentPrompt, "Printed Comment", "");
  // Cancelling the prompt does not cancel the printing; the form is printed with an empty comment.
  printComment_->setText(ToQ(answer.value_or(std::string())));

  // The comment stands in place of the step buttons while the window is
  // captured; the buttons come back however the printing went.
  for (QPushButton* b : stepButtons_) b->hide();
  printComment_->show();
  printComment_->raise();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The capture is made as an argument, while the buttons are still hidden and the comment is on
  // the screen.
  const bool printed = PrintPictureFitPage(printer, CaptureFormImage(this));
  QApplication::restoreOverrideCursor();
  printComment_->hide();
  for (QPushButton* b : stepButtons_) b->show();
  if (!printed) ShowMessage("The printer could not be started, so nothing was printed.");
}

void SeeEngineWindow::closeEvent(QCloseEvent* event) {
  // Set first, so that the activation changes and the closedBy signal that follow find the window
  // closing and do nothing.
  closing_ = true;
  playTimer_.stop();
  steps_.ContinuousPlay = 0;
  // Read while the window is still on the screen, for the next call of Load.
  maximizedWhenClosed_ = isMaximized();
  StoreBoxes();
  if (options_) options_->close();
  event->accept();
}

}  // namespace vm
