/*
 * Builds a modal, fixed-size dialog with a red-framed message and three buttons, and passes the
 * user's choice back through the dialog result. Cancel and stop end the dialog with different
 * results, while printing draws a picture of the dialog and leaves it open.
 */
#include "app/decimal_comma_warning.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/decimal_comma.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "printouts/print_picture.h"
#include "printouts/program_printer.h"

namespace vm {

DecimalCommaWarning::DecimalCommaWarning(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmComma"));
  setWindowTitle(QStringLiteral("Critical Problem Encountered"));
  setModal(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);

  label_ = new QLabel(MessageToQ(DecimalCommaWarningText()), this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setGeometry(TwipsRect(240, 240, 6975, 4335));
  label_->setFrameShape(QFrame::Box);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->setMargin(4);

  const char* captions[] = {"Cancel", "Stop Program Now", "Print"};
  const QRect places[] = {TwipsRect(240, 4920, 2055, 375), TwipsRect(2640, 4920, 2175, 375),
                          TwipsRect(5160, 4920, 2055, 375)};
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
    buttons_[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    buttons_[i]->setGeometry(places[i]);
    // Qt makes push buttons in a dialog auto-default; turned off here, Enter does not press one of
    // them by accident.
    buttons_[i]->setAutoDefault(false);
  }
  connect(buttons_[0], &QPushButton::clicked, this, &QDialog::reject);
  // The value 2 lies beyond QDialog's own Rejected (0) and Accepted (1), so exec() can tell a stop
  // from Cancel.
  connect(buttons_[1], &QPushButton::clicked, this, [this] { done(kStopProgram); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] {
    if (ChooseProgramPrinter(this)) PrintTo(ProgramPrinter());
  });
  setFixedSize(TwipsRect(0, 0, 7470, 5475).size());
}

bool DecimalCommaWarning::PrintTo(QPrinter& printer) {
  return PrintPictureAtOwnSize(printer, CaptureFormImage(this));
}

void DecimalCommaWarning::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  // The frame runs from 120 to 7335 twips across and the label from 240 to 7215, which leaves 120
  // twips on either side for the thick pen.
  p.setPen(QPen(Qt::red, 7));
  p.setBrush(Qt::NoBrush);
  p.drawRect(TwipsRect(120, 120, 7215, 4575));
}

}  // namespace vm
