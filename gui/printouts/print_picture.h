#pragma once
// Printing a picture of a window: the windows that print "what you see"
// capture themselves and hand the picture to the printer here, fitted to the
// page, as one of two copies on a portrait page, or at the window's own size.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace vm {

// A picture of the whole of `form` as it shows now.
QImage CaptureFormImage(QWidget* form);

// Prints `picture` as large as the printable page allows, keeping its
// ratio: portrait unless it is wider than tall (a square prints portrait).
// Ends the print job; false when the printer could not start.
bool PrintPictureFitPage(QPrinter& printer, const QImage& picture);

// A text a window shows, printed over the window's picture as text (sharp
// and searchable) rather than as the picture's pixels: where it stands in the
// picture, the font it is shown in and its lines, left-aligned and centred
// down its place.
struct PictureText {
  QRect place;  // in the picture's pixels
  QFont font;
  QString text;
};

// The same, with `texts` written over the picture at its scale.
bool PrintPictureFitPage(QPrinter& printer, const QImage& picture,
                         const std::vector<PictureText>& texts);

// Draws `picture` as the upper (part 0, which makes the page portrait) or
// lower (part 1) of two copies on one page, each at most 0.47 of the page
// high; any other part draws at the top. `painter` starts on `printer` with
// the first copy; the caller ends it. False when the printer could not start.
bool PrintPictureHalfPage(QPainter& painter, QPrinter& printer, const QImage& picture, int part);

// Prints a window's picture at the window's own size, made smaller only
// when it does not fit the page, and ends the print job.
bool PrintPictureAtOwnSize(QPrinter& printer, const QImage& picture);

}  // namespace vm
