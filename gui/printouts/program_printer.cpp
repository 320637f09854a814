#include "printouts/program_printer.h"

#include <QPrintDialog>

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

void SetPrinterChoice(std::function<bool(QPrinter&)> choose) { Choice() = std::move(choose); }

}  // namespace vm
