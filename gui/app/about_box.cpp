/*
 * Shows one shared About window and prints it as a picture of itself. ShowAbout looks for the
 * window in the form registry under "frmAbout" and builds and registers one only when it finds
 * none, so a repeated call brings the same window forward. The constructor makes the whole content
 * and connects OK to closing and Print to the printer choice followed by PrintTo. A window made by
 * ShowAbout is deleted when it closes, so the returned pointer must not be kept beyond that.
 */
#include "app/about_box.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/form_registry.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "printouts/print_picture.h"
#include "printouts/program_printer.h"

namespace vm {

namespace {

QFrame* Panel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  return panel;
}

// The program's mark: a valve over a piston crown.
class Mark : public QWidget {
 public:
  // A bare widget offers a layout no size hint, so the size is fixed; the drawing uses absolute
  // coordinates that fit inside 72 by 72.
  explicit Mark(QWidget* parent) : QWidget(parent) { setFixedSize(72, 72); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 160), 3));
    p.drawLine(36, 4, 36, 34);
    p.drawEllipse(QPoint(36, 36), 18, 5);
    // Set after the ellipse is drawn, so the valve head stays an outline and only the piston crown
    // is filled.
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(10, 48, 52, 18, 3, 3);
  }
};

}  // namespace

AboutBox* AboutBox::ShowAbout(QWidget* parent) {
  // The cast gives null both when nothing is registered and when the form found is of another
  // type.
  auto* about = qobject_cast<AboutBox*>(LoadedForm(QStringLiteral("frmAbout")));
  if (!about) {
    about = new AboutBox(parent);
    // Set here and not in the constructor, so a box that a caller makes directly, on the stack for
    // example, is not deleted by its own closing.
    about->setAttribute(Qt::WA_DeleteOnClose);
    RegisterForm(QStringLiteral("frmAbout"), about);
  }
  ShowInFront(*about);
  return about;
}

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Velmora Pro"));

  QFrame* title = Panel(this);
  auto* name = new QLabel(QStringLiteral("Velmora Pro, v3.3"), title);
  name->setObjectName(QStringLiteral("ProgramName"));
  QFont nameFont = name->font();
  nameFont.setPointSize(12);
  nameFont.setBold(true);
  name->setFont(nameFont);
  name->setStyleSheet(QStringLiteral("color: #0000c0;"));
  auto* maker = new QLabel(QStringLiteral("Quorvane Inc.\nEngine simulation software for engine "
                                          "builders and racers"),
                           title);
  auto* titleLayout = new QVBoxLayout(title);
  titleLayout->addWidget(name);
  titleLayout->addWidget(maker);

  QFrame* products = Panel(this);
  auto* first = new QLabel(QStringLiteral("Velmora Pro predicts torque, power and the flows, "
                                          "pressures and valve motion behind them from the specs "
                                          "of an engine before it is built."),
                           products);
  auto* second = new QLabel(QStringLiteral("Its power curves can be handed to the sibling vehicle "
                                           "programs, which predict how a car will perform with "
                                           "the engine."),
                            products);
  for (QLabel* label : {first, second}) label->setWordWrap(true);
  auto* productsLayout = new QVBoxLayout(products);
  productsLayout->addWidget(first);
  productsLayout->addWidget(second);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  auto* print = new QPushButton(QStringLiteral("Print"), this);
  print->setObjectName(QStringLiteral("Command3D1"));
  // With this off, Print does not become the default button when it gets the focus, and Enter
  // stays with OK.
  print->setAutoDefault(false);
  connect(print, &QPushButton::clicked, this, [this] {
    if (ChooseProgramPrinter(this)) PrintTo(ProgramPrinter());
  });

  auto* top = new QHBoxLayout;
  top->addWidget(new Mark(this), 0, Qt::AlignTop);
  top->addWidget(title, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(print);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(products);
  layout->addLayout(buttons);
  // 440 pixels at the design's font, wider with a wider one.
  setFixedWidth(TwipsX(6600));
  // Comes after the width is set, because the height of the wrapped labels depends on it.
  adjustSize();
}

bool AboutBox::PrintTo(QPrinter& printer) {
  return PrintPictureAtOwnSize(printer, CaptureFormImage(this));
}

// Labels and frames pass an unused press up to their parent, so a click on the text closes the
// window too, while the buttons keep theirs.
void AboutBox::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  close();
}

}  // namespace vm
