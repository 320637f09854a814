#pragma once
// The program's one printer: it keeps the page orientation the user chose
// and asks the system print dialog (which also offers a PDF file) once per
// printout. A print job that failed to start never leaves it unusable.
// Window tests replace the dialog with a choice of their own.
#include <QPrinter>
#include <QString>
#include <functional>

#include "printouts/page_canvas.h"
#include "printouts/results_report.h"

class QWidget;

namespace vm {

QPrinter& ProgramPrinter();

// Orientation as the configuration keeps it: 1 portrait, 2 landscape, 0 the
// printer's own.
void SetProgramPrinterOrientation(int orientation);
int ProgramPrinterOrientation();

// Asks where and how to print; false when the user cancels.
bool ChooseProgramPrinter(QWidget* parent);

// For a printout that prints without asking: true when it must ask after
// all, because no printer is named yet (none chosen and no system default)
// or because it would write over the file chosen for an earlier printout.
bool ProgramPrinterNeedsChoosing();

// The page set-up dialog on the program's printer, starting from the
// orientation kept in `printerOrientation` (1 portrait, 2 landscape), which
// then keeps the one chosen; a cancelled dialog changes nothing.
void WindowsPrinterSetup(QWidget* parent, int& printerOrientation);

// Asks where to print (starting from, and then keeping, the orientation),
// runs `print` on the program's printer with the hourglass shown, and
// reports under `title` a printer that could not be started.
void PrintOnProgramPrinter(QWidget* parent, int& printerOrientation, const QString& title,
                           const std::function<PrintOutcome(PageCanvas&)>& print);

// Replaces the print dialog (for tests: print to a PDF file); an empty
// function brings the dialog back.
void SetPrinterChoice(std::function<bool(QPrinter&)> choose);

}  // namespace vm
