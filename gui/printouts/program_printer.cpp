#include "printouts/program_printer.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>

#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "printouts/painter_canvas.h"

namespace vm {
namespace {

std::function<bool(QPrinter&)>& Choice() {
  static std::function<bool(QPrinter&)> choice;
  return choice;
}

}  // namespace

QPrinter& ProgramPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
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
  if (Choice()) return Choice()(printer);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void WindowsPrinterSetup(QWidget* parent, int& printerOrientation) {
  SetProgramPrinterOrientation(printerOrientation);
  QPageSetupDialog dialog(&ProgramPrinter(), parent);
  if (dialog.exec() != QDialog::Accepted) return;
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
