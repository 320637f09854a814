#pragma once
// The program's one printer: it keeps the page orientation the user chose
// and asks the system print dialog (which also offers a PDF file) once per
// printout. Window tests replace the dialog with a choice of their own.
#include <QPrinter>
#include <functional>

class QWidget;

namespace vm {

QPrinter& ProgramPrinter();

// Orientation as the configuration keeps it: 1 portrait, 2 landscape, 0 the
// printer's own.
void SetProgramPrinterOrientation(int orientation);
int ProgramPrinterOrientation();

// Asks where and how to print; false when the user cancels.
bool ChooseProgramPrinter(QWidget* parent);

// Replaces the print dialog (for tests: print to a PDF file); an empty
// function brings the dialog back.
void SetPrinterChoice(std::function<bool(QPrinter&)> choose);

}  // namespace vm
