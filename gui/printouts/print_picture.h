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
#include <functional>
#include <vector>

namespace vm {

// A picture of the whole of `form` as it shows now, as it stands on the
// screen: its contents inside the window's frame, under a title bar with
// its caption.
QImage CaptureFormImage(QWidget* form);

// Calls `watch` with every window whose picture is about to be taken, as it
// shows then (a check of printed pictures reads it); an empty function
// stops.
void WatchFormCaptures(std::function<void(QWidget&)> watch);

// Where the contents of `form` stand in its picture: past the frame's left
// side and below the title bar.
QPoint FormImageOrigin(const QWidget* form);

// Prints `picture` as large as the printable page allows, keeping its
// ratio: portrait unless it is wider than tall (a square prints portrait).
// Ends the print job; false when the printer could not start. The printer's
// orientation is as before afterwards: each print job sets its own.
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
