#pragma once
// Printing a picture of a window: the windows that print "what you see"
// capture themselves and hand the picture to the printer here.
#include <QImage>
#include <QPrinter>
#include <QWidget>

namespace vm {

// A picture of the whole of `form` as it shows now.
QImage CaptureFormImage(QWidget* form);

// Prints `picture` as large as the printable page allows, keeping its
// aspect ratio, portrait when the picture is taller than wide, else
// landscape, and ends the print job. False when the printer could not be
// opened.
bool PrintPictureFitPage(QPrinter& printer, const QImage& picture);

}  // namespace vm
