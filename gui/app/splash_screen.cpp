#include "app/splash_screen.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/qt_prompter.h"
#include "platform/window_services.h"

namespace vm {

namespace {

// A cylinder with its piston and two valves: the program's picture.
class EnginePicture : public QWidget {
 public:
  explicit EnginePicture(QWidget* parent) : QWidget(parent) { setFixedSize(220, 150); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.drawLine(60, 30, 60, 140);  // cylinder walls
    p.drawLine(160, 30, 160, 140);
    p.drawLine(40, 30, 180, 30);  // head deck
    p.setBrush(QColor(170, 170, 180));
    p.drawRect(64, 80, 92, 40);  // piston
    p.setBrush(QColor(90, 90, 200));
    p.drawLine(90, 5, 90, 40);  // intake valve stem and head
    p.drawEllipse(QPoint(90, 42), 16, 4);
    p.setBrush(QColor(200, 90, 60));
    p.drawLine(130, 5, 130, 36);  // exhaust valve, closed
    p.drawEllipse(QPoint(130, 34), 14, 4);
  }
};

}  // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashForm"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(235, 235, 235));
  setPalette(pal);

  auto* maker = new QLabel(QStringLiteral("Quorvane Inc."), this);
  maker->setObjectName(QStringLiteral("Label1"));
  QFont makerFont = maker->font();
  makerFont.setPointSize(18);
  makerFont.setBold(true);
  maker->setFont(makerFont);

  auto* product = new QLabel(QStringLiteral("Velmora Pro v3.3"), this);
  product->setObjectName(QStringLiteral("Label2"));
  QFont productFont = product->font();
  productFont.setPointSizeF(13.5);
  productFont.setBold(true);
  product->setFont(productFont);
  product->setStyleSheet(QStringLiteral("color: #0000c0;"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(30, 24, 30, 24);
  layout->setSpacing(14);
  layout->addWidget(maker, 0, Qt::AlignHCenter);
  layout->addWidget(new EnginePicture(this), 0, Qt::AlignHCenter);
  layout->addWidget(product, 0, Qt::AlignHCenter);
  setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setSingleShot(true);
  timer_->setInterval(kShowMilliseconds);
  connect(timer_, &QTimer::timeout, this, &SplashScreen::TimeUp);
  SetWindowTopmost(*this);
  // No message stands on the splash: it goes before the message does.
  MarkPassingWindow(*this);
  // Each window shown or hidden may be a question opening or answered.
  qApp->installEventFilter(this);
  timer_->start();
}

void SplashScreen::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Off the screen before the main window takes the focus from its
  // closing: the splash stays on top of everything while it is shown.
  hide();
  emit closed();
}

bool SplashScreen::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool window =
      watched != this && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
  if (window && (type == QEvent::Show || type == QEvent::Hide)) {
    // Once the modal windows' stack has taken the change in.
    QTimer::singleShot(0, this, &SplashScreen::Settle);
  }
  return QWidget::eventFilter(watched, event);
}

void SplashScreen::TimeUp() {
  timeUp_ = true;
  Settle();
}

void SplashScreen::Settle() {
  if (QApplication::activeModalWidget() != nullptr) {
    gaveWay_ = true;
    hide();
    return;
  }
  if (timeUp_ || gaveWay_) close();
}

}  // namespace vm
