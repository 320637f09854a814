#include "printouts/program_printer.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <memory>

#include "platform/guarded_modal.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "printouts/painter_canvas.h"

namespace vm {
namespace {

std::function<bool(QPrinter&)>& Choice() {
  static std::function<bool(QPrinter&)> choice;
  return choice;
}

std::unique_ptr<QPrinter>& Printer() {
  static std::unique_ptr<QPrinter> printer;
  return printer;
}

// The file the user last chose in the print dialog; a printout printed
// without the dialog must not write over it unasked.
QString& ChosenFile() {
  static QString file;
  return file;
}

}  // namespace

QPrinter& ProgramPrinter() {
  std::unique_ptr<QPrinter>& printer = Printer();
  // A job that could not start (or broke off) leaves the printer active,
  // refusing every change, and no later print could start: a fresh printer
  // takes its place, keeping the page the user set up.
  if (printer && !printer->paintingActive() && printer->printerState() != QPrinter::Idle) {
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setPageLayout(printer->pageLayout());
    printer = std::move(fresh);
  }
  if (!printer) printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer;
}

void SetProgramPrinterOrientation(int orientation) {
  if (orientation == 1 || orientation == 2) {
    ProgramPrinter().setPageOrientation(orientation == 2 ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait);
  }
}

int ProgramPrinterOrientation() {
  return ProgramPrinter().pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

bool ChooseProgramPrinter(QWidget* parent) {
  QPrinter& printer = ProgramPrinter();
  bool chosen = false;
  if (Choice()) {
    chosen = Choice()(printer);
  } else {
    GuardedModal<QPrintDialog> dialog(&printer, parent);
    chosen = dialog.Exec() == QDialog::Accepted;
  }
  if (chosen) ChosenFile() = printer.outputFileName();
  return chosen;
}

bool ProgramPrinterNeedsChoosing() {
  const QPrinter& printer = ProgramPrinter();
  const QString file = printer.outputFileName();
  // Without a system printer the printer starts as a PDF file not named yet.
  if (file.isEmpty())
    return printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty();
  return file == ChosenFile();
}

void WindowsPrinterSetup(QWidget* parent, int& printerOrientation) {
  SetProgramPrinterOrientation(printerOrientation);
  GuardedModal<QPageSetupDialog> dialog(&ProgramPrinter(), parent);
  if (dialog.Exec() != QDialog::Accepted) return;
  printerOrientation = ProgramPrinterOrientation();
}

void PrintOnProgramPrinter(QWidget* parent, int& printerOrientation, const QString& title,
                           const std::function<PrintOutcome(PageCanvas&)>& print) {
  static const char* const kNotStarted =
      "The printer could not be started, so nothing was printed.";
  SetProgramPrinterOrientation(printerOrientation);
  if (!ChooseProgramPrinter(parent)) return;
  printerOrientation = ProgramPrinterOrientation();
  if (!ProgramPrinter().isValid()) {
    ShowMessage(kNotStarted, FromQ(title), Icon::Exclamation);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PrintOutcome outcome;
  {
    PainterCanvas canvas(ProgramPrinter());
    outcome = print(canvas);
  }
  QApplication::restoreOverrideCursor();
  if (outcome == PrintOutcome::PrinterFailed) {
    ShowMessage(kNotStarted, FromQ(title), Icon::Exclamation);
  }
}

void SetPrinterChoice(std::function<bool(QPrinter&)> choose) { Choice() = std::move(choose); }

}  // namespace vm
