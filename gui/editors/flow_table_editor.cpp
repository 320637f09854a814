#include "editors/flow_table_editor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWindow>

#include "app/decimal_comma.h"
#include "app/form_registry.h"
#include "editors/editor_hooks.h"
#include "editors/flow_graph_widget.h"
#include "editors/head_rules.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "engine/spec_slots.h"
#include "filelib/window_activation.h"
#include "platform/entry_keys.h"
#include "platform/guarded_modal.h"
#include "platform/handler_deletion_guard.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "printouts/print_picture.h"
#include "printouts/program_printer.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {

namespace {

constexpr int kHelpTopic = 558;
const char* const kColumnTitles[] = {"Valve Lift, in", "Valve L/D", "Flow, CFM", "Flow Coef"};

bool AskPrinter(QPrinter&, QWidget* parent) { return ChooseProgramPrinter(parent); }

void SetIfDifferent(QLineEdit* box, const std::string& text) {
  const QString shown = ToQ(text);
  if (box->text() != shown) box->setText(shown);
}

QLabel* Titled(const char* name, const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

FlowTableEditor::FlowTableEditor(const EditorContext& context, ConfigData& config, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      engine_(context.engine),
      shell_(context.shell),
      prefs_(context.prefs),
      folder_(context.folder),
      config_(config),
      printerSetup_(AskPrinter) {
  setObjectName(QStringLiteral("frmFlowTable"));
  setWindowTitle(QStringLiteral("Form2"));
  setAttribute(Qt::WA_DeleteOnClose);

  boxes_ = new SpecBoxes(
      this,
      [this](QLineEdit& box, const QString& text,
             const QString& entered) -> std::optional<SpecBoxVerdict> {
        if (filling_ || printing_) return std::nullopt;
        return LeaveBox(&box, text, entered);
      },
      [this](const QLineEdit& box) {
        // The words the table's own refusals name the box by: every warning
        // of the test pressure names the side's, as its range warning does.
        if (&box == text4_) return ToQ(TestPressureCaption(sheet_));
        for (int r = 0; r < kFlowTableRows; ++r) {
          const auto at = static_cast<std::size_t>(r);
          if (&box == ld_[at]) return QString::fromLatin1(kColumnTitles[1]);
          if (&box == flow_[at]) return QString::fromLatin1(kColumnTitles[2]);
        }
        return QString::fromLatin1(kColumnTitles[0]);
      });
  // The table's rule reads what is typed itself: its advice about a comma
  // weighs the readings by the lift's and the L/D's ranges.
  boxes_->RuleReadsTypedTexts();
  label2_ = Titled("Label2", "", this);
  text4_ = new QLineEdit(this);
  text4_->setObjectName(QStringLiteral("Text4"));
  text4_->setMaximumWidth(TwipsX(700));
  label4_ = Titled("Label4", "", this);
  // A screen reader names the test pressure box by the caption before it.
  label2_->setBuddy(text4_);
  auto* top = new QHBoxLayout;
  top->addWidget(label2_);
  top->addWidget(text4_);
  top->addWidget(label4_, 1);

  auto* grid = new QGridLayout;
  for (int k = 0; k < 4; ++k) {
    QLabel* title = Titled("", kColumnTitles[k], this);
    title->setObjectName(QStringLiteral("Label1_%1").arg(k));
    title->setAlignment(Qt::AlignCenter);
    grid->addWidget(title, 0, k);
  }
  QWidget* previous = text4_;
  for (int r = 0; r < kFlowTableRows; ++r) {
    const auto at = static_cast<std::size_t>(r);
    auto box = [&](const char* name, int column) {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(r));
      // A cell of the table is named by its column and row.
      edit->setAccessibleName(
          QStringLiteral("%1: row %2").arg(QString::fromLatin1(kColumnTitles[column])).arg(r + 1));
      edit->setMaximumWidth(TwipsX(1000));
      edit->installEventFilter(this);
      boxes_->Add(edit);
      connect(edit, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
      grid->addWidget(edit, r + 1, column);
      // Row by row: lift, L/D, flow, then the next row.
      QWidget::setTabOrder(previous, edit);
      previous = edit;
      return edit;
    };
    lift_[at] = box("Text1", 0);
    ld_[at] = box("Text2", 1);
    flow_[at] = box("Text3", 2);
    coef_[at] = new QLabel(this);
    coef_[at]->setObjectName(QStringLiteral("Label3_%1").arg(r));
    // A bordered cell: the same line on all four sides, the right one too
    // beside the graph's white.
    coef_[at]->setFrameStyle(QFrame::Box | QFrame::Plain);
    coef_[at]->setMinimumWidth(TwipsX(700));
    grid->addWidget(coef_[at], r + 1, 3);
  }
  // The test pressure comes last.
  QWidget::setTabOrder(previous, text4_);
  text4_->installEventFilter(this);
  boxes_->Add(text4_);
  connect(text4_, &QLineEdit::textChanged, this, [this] { MarkChanged(); });

  graph_ = new FlowGraphWidget(this);
  auto* middle = new QHBoxLayout;
  middle->addLayout(grid);
  middle->addWidget(graph_, 1);
  // Says which rows stand at a coefficient no port reaches, whichever box
  // put them there; empty while none does.
  coefNote_ = Titled("CoefNote", "", this);
  coefNote_->setWordWrap(true);

  label5_ = Titled("Label5", "", this);
  label5_->setWordWrap(true);
  label6_ = Titled("Label6", "", this);
  label6_->hide();
  label7_ = Titled("Label7", "Lift is in inches, even though valve diameter is in MM", this);
  label7_->hide();

  const char* captions[] = {"OK",           "Help",          "Clear CFM Only", "Clear All Data",
                            "Print Screen", "Print Int+Exh", "Print Setup",    "Factor Up",
                            "Factor Down"};
  auto* buttons = new QHBoxLayout;
  for (int k = 0; k < 9; ++k) {
    auto* button = new QPushButton(QString::fromLatin1(captions[k]), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(k));
    button->setAutoDefault(false);
    buttons->addWidget(button);
    buttons_[static_cast<std::size_t>(k)] = button;
  }
  connect(Command1(0), &QPushButton::clicked, this, &QWidget::close);
  connect(Command1(1), &QPushButton::clicked, this, [this] {
    shell_.ChildWindowFlag = 1;
    shell_.HelpTopic = kHelpTopic;
    shell_.HelpPage = 0;
    if (EditorWindowHooks().ShowHelp) EditorWindowHooks().ShowHelp(kHelpTopic, 0);
  });
  Command1(1)->setEnabled(static_cast<bool>(EditorWindowHooks().ShowHelp));
  connect(Command1(2), &QPushButton::clicked, this, [this] { PressClear(false); });
  connect(Command1(3), &QPushButton::clicked, this, [this] { PressClear(true); });
  connect(Command1(4), &QPushButton::clicked, this, [this] { PressPrint(false); });
  connect(Command1(5), &QPushButton::clicked, this, [this] { PressPrint(true); });
  connect(Command1(6), &QPushButton::clicked, this, &FlowTableEditor::PressPrintSetup);
  connect(Command1(7), &QPushButton::clicked, this, [this] { PressFactor(1); });
  connect(Command1(8), &QPushButton::clicked, this, [this] { PressFactor(-1); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, Command1(0), &QPushButton::click);

  auto* window = new QVBoxLayout(this);
  window->addWidget(label6_);
  window->addLayout(top);
  window->addLayout(middle, 1);
  window->addWidget(coefNote_);
  window->addWidget(label5_);
  window->addWidget(label7_);
  window->addLayout(buttons);
  resize(TwipsX(8070), TwipsY(5300));
}

void FlowTableEditor::ShowSide(int side) {
  StoreRows();
  Load(side);
}

void FlowTableEditor::Load(int side) {
  filling_ = true;
  label6_->hide();
  sheet_ = LoadFlowTableSheet(engine_, side, prefs_.MetricUnits());
  sheet_.decimalComma = DecimalCommaInUse();
  origin_ = FlowTableOrigin(engine_, side);
  setWindowTitle(ToQ(sheet_.caption));
  label2_->setText(ToQ(sheet_.sideLabel));
  // The caption beside the box reads as a sentence around it; a screen
  // reader names the box as its warning does, with the side it is for.
  text4_->setAccessibleName(ToQ(TestPressureCaption(sheet_)) + QStringLiteral(", Inches Water"));
  label4_->setText(ToQ(sheet_.pressureLabel));
  label5_->setText(ToQ(sheet_.tip));
  label7_->setVisible(sheet_.millimetres);
  SetIfDifferent(text4_, TestPressureText(sheet_));
  ShowSheet();
  // The box holding the focus now holds this side's value.
  boxes_->Refilled();
  // Both sides print together only when the other one has a table too.
  const int other = 1 - side;
  Command1(5)->setEnabled(
      !UsesSingleFlowCoef(engine_.SpecStore[slot::IntakeUseSingleFlowCoef + other]));
  DrawGraph();
  filling_ = false;
}

void FlowTableEditor::ShowSheet() {
  for (int r = 0; r < kFlowTableRows; ++r) {
    const auto at = static_cast<std::size_t>(r);
    const FlowTableRow& row = sheet_.rows[at];
    SetIfDifferent(lift_[at], row.lift);
    SetIfDifferent(ld_[at], row.ld);
    SetIfDifferent(flow_[at], row.flow);
    coef_[at]->setText(ToQ(row.coef));
  }
  coefNote_->setText(ToQ(FlowCoefNote(sheet_)));
}

void FlowTableEditor::TakeBoxes() {
  for (int r = 0; r < kFlowTableRows; ++r) {
    const auto at = static_cast<std::size_t>(r);
    sheet_.rows[at].lift = FromQ(lift_[at]->text());
    sheet_.rows[at].flow = FromQ(flow_[at]->text());
  }
  sheet_.testPressure = LeadingNumber(FromQ(text4_->text()));
}

void FlowTableEditor::StoreRows() {
  if (origin_.Side() < 0) return;
  // A box still being typed in is left as by Tab: a value it refuses goes
  // back before the rows are stored, and the user is told even when the
  // window closes.
  boxes_->LeaveFocused();
  TakeBoxes();
  origin_.Store(sheet_, engine_);
}

void FlowTableEditor::FollowValveSpecs() {
  if (origin_.Side() < 0 || !vm::FollowValveSpecs(sheet_, engine_)) return;
  filling_ = true;
  label4_->setText(ToQ(sheet_.pressureLabel));
  QWidget* typing = focusWidget();
  for (int r = 0; r < kFlowTableRows; ++r) {
    const auto at = static_cast<std::size_t>(r);
    if (ld_[at] != typing) SetIfDifferent(ld_[at], sheet_.rows[at].ld);
    coef_[at]->setText(ToQ(sheet_.rows[at].coef));
  }
  coefNote_->setText(ToQ(FlowCoefNote(sheet_)));
  DrawGraph();
  filling_ = false;
}

void FlowTableEditor::MarkChanged() {
  if (filling_) return;
  engine_.ChangedFlags[kHead] = 1;
  engine_.ChangedFlags[0] = 1;
}

void FlowTableEditor::DrawGraph() { graph_->SetPoints(FlowGraphPoints(sheet_)); }

std::optional<SpecBoxVerdict> FlowTableEditor::LeaveBox(QLineEdit* box, const QString& text,
                                                       const QString& entered) {
  const std::string typed = FromQ(text);
  const std::string before = FromQ(entered);
  CellOutcome out;
  if (box == text4_) {
    out = LeaveTestPressure(sheet_, typed, before);
  } else {
    for (int r = 0; r < kFlowTableRows; ++r) {
      const auto at = static_cast<std::size_t>(r);
      if (box == lift_[at]) out = LeaveLift(sheet_, r, typed, before);
      if (box == ld_[at]) out = LeaveLiftOverDiameter(sheet_, r, typed, before);
      if (box == flow_[at]) out = LeaveFlow(sheet_, r, typed, before);
    }
  }
  if (!out.changed) return std::nullopt;
  ShowSheet();
  DrawGraph();
  // A cell shows its row as the sheet holds it now; the test pressure what
  // was taken, or the old value after a refusal.
  const QString shown = box != text4_ ? box->text() : out.refusal ? entered : text;
  return SpecBoxVerdict{shown, out.refusal, {}};
}

bool FlowTableEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::FocusOut) {
    // The window taking the activation may clear the flag first.
    keepAtLoss_ = shell_.ChildWindowFlag != 0;
    return false;
  }
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (!box || box->window() != this) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const int step = FocusStepOf(*static_cast<QKeyEvent*>(event));
    if (step != 0) {
      focusNextPrevChild(step > 0);
      return true;
    }
  }
  return false;
}

void FlowTableEditor::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    if (windowHandle()) windowHandle()->installEventFilter(this);
    keepAtLoss_ = false;
    // A head retrieved or opened meanwhile brought its own table: the rows
    // shown belong to no head any more.
    if (origin_.Side() >= 0 && !origin_.Current(engine_)) Load(origin_.Side());
    return;
  }
  const bool keep = keepAtLoss_ || shell_.ChildWindowFlag != 0;
  keepAtLoss_ = false;
  if (printing_ || keep) return;
  WhenActivationLost(this, [this] {
    if (isVisible()) close();
  });
}

void FlowTableEditor::closeEvent(QCloseEvent* event) {
  if (printing_) {
    event->ignore();
    return;
  }
  StoreRows();
  event->accept();
}

void FlowTableEditor::PressClear(bool all) {
  const QPointer<FlowTableEditor> self(this);
  if (CurrentPrompter().Show(all ? ClearAllQuestion() : ClearFlowsQuestion()) != Answer::Yes ||
      !self) {
    return;
  }
  TakeBoxes();
  if (all) {
    ClearAll(sheet_);
  } else {
    ClearFlows(sheet_);
  }
  ShowSheet();
  DrawGraph();
}

void FlowTableEditor::PressFactor(int sign) {
  const QPointer<FlowTableEditor> self(this);
  for (;;) {
    const auto answer = CurrentPrompter().InputBox(FactorPrompt(sign), FactorTitle(sign), " ");
    if (!self || !answer || answer->empty()) return;
    const FlowFactorReading reading = ReadFlowFactor(sign, *answer, DecimalCommaInUse());
    if (!reading.factor) {
      CurrentPrompter().Show(reading.refusal);
      if (!self) return;
      continue;
    }
    TakeBoxes();
    ScaleFlows(sheet_, *reading.factor);
    ShowSheet();
    DrawGraph();
    return;
  }
}

void FlowTableEditor::PressPrint(bool bothSides) {
  const auto comment = CurrentPrompter().InputBox(kFlowTablePrintPrompt, "Printed Comment", " ");
  if (!comment || comment->empty()) return;
  QPrinter& printer = ProgramPrinter();
  if (!printerSetup_(printer, this)) return;
  // What is typed goes into the table first, so reloading a side for the
  // second picture loses nothing.
  StoreRows();
  const int side = sheet_.side;
  const QString caption = windowTitle();
  const QSize size = this->size();
  printing_ = true;
  for (QPushButton* button : buttons_) button->setEnabled(false);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setWindowTitle(ToQ(FlowTablePrintCaption(sheet_.caption, 3)));
  label6_->setText(ToQ(FlowTablePrintLine(
      clock_(), engine_.ComponentFileNames[static_cast<std::size_t>(kHead)], *comment)));
  label6_->show();
  label7_->hide();
  RunWaitingEvents();
  bool printed = false;
  if (!bothSides) {
    printed = PrintPictureFitPage(printer, CaptureFormImage(this));
  } else {
    // The two copies' portrait page is this print job's own.
    const QPageLayout::Orientation kept = printer.pageLayout().orientation();
    QPainter painter;
    printed = PrintPictureHalfPage(painter, printer, CaptureFormImage(this), 0);
    if (printed) {
      Load(1 - side);
      setWindowTitle(ToQ(FlowTablePrintCaption(sheet_.caption, 5)));
      RunWaitingEvents();
      printed = PrintPictureHalfPage(painter, printer, CaptureFormImage(this), 1);
      painter.end();
    }
    printer.setPageOrientation(kept);
    Load(side);
  }
  setWindowTitle(caption);
  label6_->hide();
  label7_->setVisible(sheet_.millimetres);
  resize(size);
  QApplication::restoreOverrideCursor();
  for (QPushButton* button : buttons_) button->setEnabled(true);
  Command1(1)->setEnabled(static_cast<bool>(EditorWindowHooks().ShowHelp));
  Command1(5)->setEnabled(
      !UsesSingleFlowCoef(engine_.SpecStore[slot::IntakeUseSingleFlowCoef + 1 - sheet_.side]));
  printing_ = false;
  if (!printed) {
    ShowMessage("The printer could not be started, so nothing was printed.", "Print",
                Icon::Exclamation);
  }
}

void FlowTableEditor::PressPrintSetup() {
  QPrinter& printer = ProgramPrinter();
  GuardedModal<QPageSetupDialog> dialog(&printer, this);
  if (dialog.Exec() != QDialog::Accepted) return;
  config_.PrinterOrientation = printer.pageLayout().orientation() == QPageLayout::Portrait ? 1 : 2;
}

void ShowFlowTable(const EditorContext& context, ConfigData& config, int side) {
  auto* window = qobject_cast<FlowTableEditor*>(LoadedForm(QStringLiteral("frmFlowTable")));
  // A table open on another engine is left to it: this one opens afresh.
  if (!window || !window->isVisible() || !window->OpenedOn(context)) {
    window = new FlowTableEditor(context, config, ProgramMainWindow());
    RegisterForm(QStringLiteral("frmFlowTable"), window);
    // Over the head editor whose table it shows, near its left edge.
    PlaceOverOpener(*window, LoadedForm(QStringLiteral("frmHead")), QPoint(TwipsX(1000), 0));
  }
  window->ShowSide(side);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace vm
