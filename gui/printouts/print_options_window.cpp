/*
 * Builds the form for choosing report options and starting one of three printouts. The check boxes
 * are loaded from ctx_.config.PrintOptions when the window is built or becomes active, and written
 * back when it loses activation, closes or starts a print. A box and its option share one index,
 * which both directions rely on.
 */
#include "printouts/print_options_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/prompter.h"
#include "platform/window_services.h"
#include "printouts/program_printer.h"
#include "printouts/report_sources.h"

namespace vm {

PrintOptionsWindow::PrintOptionsWindow(const ResultsContext& context, QWidget* parent)
    : QWidget(parent, kOwnedWindow), ctx_(context) {
  setObjectName(QStringLiteral("PrntOptns"));
  setWindowTitle(QStringLiteral("Printout Options"));
  setAttribute(Qt::WA_DeleteOnClose);

  auto* report = new QGroupBox(QStringLiteral("Report Printing Options"), this);
  report->setObjectName(QStringLiteral("Frame3D1"));
  auto* reportLayout = new QVBoxLayout(report);
  const std::array<const char*, 5> captions = {"Include Engine Specs ", "Include Engine Comments",
                                               "Include Special Calcs", "Request Report Comment",
                                               "Dot Matrix Printer Adjustment"};
  for (int i = 0; i < 5; ++i) {
    boxes_[i] = new QCheckBox(QString::fromLatin1(captions[i]), report);
    boxes_[i]->setObjectName(QStringLiteral("Check3D1_%1").arg(i));
  }
  // The screen order differs from the index order: box 2, the special calcs, stands last.
  // Reordering this list moves boxes without changing which option each one stores.
  for (int i : {0, 1, 3, 4, 2}) reportLayout->addWidget(boxes_[i]);
  const std::array<const char*, 4> buttonCaptions = {"Print Blank Worksheet",
                                                     "Print Definitions of Outputs",
                                                     "Print Report Using These Specs", "Cancel"};
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = new QPushButton(QString::fromLatin1(buttonCaptions[i]), this);
    buttons_[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    buttons_[i]->setAutoDefault(false);
  }
  reportLayout->addWidget(buttons_[2]);

  auto* other = new QGroupBox(QStringLiteral("Other Printout Types"), this);
  other->setObjectName(QStringLiteral("Frame3D2"));
  auto* otherLayout = new QVBoxLayout(other);
  otherLayout->addWidget(buttons_[0]);
  otherLayout->addWidget(buttons_[1]);

  auto* tip = new QGroupBox(QStringLiteral("Tip"), this);
  tip->setObjectName(QStringLiteral("Frame3D3"));
  auto* tipLayout = new QVBoxLayout(tip);
  tipLayout->addWidget(new QLabel(QStringLiteral("See page 145 in manual for more info."), tip));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(report);
  layout->addWidget(other);
  layout->addWidget(tip);
  layout->addWidget(buttons_[3]);

  connect(buttons_[0], &QPushButton::clicked, this, [this] { Print(PrintoutKind::Worksheet); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { Print(PrintoutKind::Definitions); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { Print(PrintoutKind::Report); });
  // Closing goes through closeEvent, so Cancel and Escape store the ticks as well.
  connect(buttons_[3], &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  Activated();
}

void PrintOptionsWindow::Activated() {
  for (int i = 0; i < 5; ++i) {
    // A stored value other than 1 leaves the box as it stands. When the constructor calls this the
    // boxes are still unticked, so they end up matching the options.
    if (ctx_.config.PrintOptions[i] == 1) boxes_[i]->setChecked(true);
  }
}

void PrintOptionsWindow::SavePrintOptions() {
  for (int i = 0; i < 5; ++i) ctx_.config.PrintOptions[i] = boxes_[i]->isChecked() ? 1 : 0;
}

void PrintOptionsWindow::changeEvent(QEvent* event) {
  // Qt sends the same event for gaining and losing activation, so isActiveWindow decides between
  // loading and saving.
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow())
      Activated();
    else
      SavePrintOptions();
  }
  QWidget::changeEvent(event);
}

void PrintOptionsWindow::closeEvent(QCloseEvent* event) {
  SavePrintOptions();
  event->accept();
}

void PrintOptionsWindow::Print(PrintoutKind kind) {
  // A click on a button leaves the window active, so changeEvent has not stored the latest ticks
  // yet; they must be in ctx_ before the inputs are gathered from it.
  SavePrintOptions();
  // The orientation is passed by reference and takes the one accepted in the dialog. The callback
  // runs before this call returns, and not at all when the dialog is cancelled, so inputs are
  // gathered just for a printout that goes ahead.
  PrintOnProgramPrinter(
      this, ctx_.config.PrinterOrientation, windowTitle(), [this, kind](PageCanvas& canvas) {
        ReportInputs in = GatherReportInputs(ctx_);
        return PrintReport(canvas, kind, in.results, in.options, in.sources, in.settings,
                           CurrentPrompter());
      });
}

}  // namespace vm
