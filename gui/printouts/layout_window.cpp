#include "printouts/layout_window.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <functional>

#include "app/form_registry.h"
#include "editors/editor_texts.h"
#include "filelib/window_activation.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "printouts/layout_drawing.h"
#include "printouts/layout_heading.h"
#include "printouts/print_picture.h"
#include "printouts/program_printer.h"
#include "seeengine/draw_list_painter.h"

namespace vm {

// One side's drawing on the window's ground, in the text colour.
class LayoutPicture : public QWidget {
 public:
  // `design` is the picture's place in the window's design, in twips.
  LayoutPicture(QWidget* parent, QSize design) : QWidget(parent), design_(design) {}

  void SetDrawing(const DrawList& list) {
    list_ = list;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    PaintDrawList(painter, Proportioned(), list_, palette().color(QPalette::Text));
  }

 private:
  // The drawing keeps the proportions of the picture's design place,
  // centred in the picture: circles are drawn round by the across scale,
  // so a picture squeezed lower than its design would cut them at its top
  // and bottom.
  QRect Proportioned() const {
    const double w = design_.width();
    const double h = design_.height();
    if (w <= 0 || h <= 0 || width() <= 0 || height() <= 0) return rect();
    // Near its design the picture is used whole: rounding of the window's
    // scale is no reason to move the drawing.
    const double stretch = (width() * h) / (height() * w);
    if (stretch > 0.97 && stretch < 1.03) return rect();
    QSize size = rect().size();
    if (width() * h > height() * w) {
      size.setWidth(static_cast<int>(height() * w / h));
    } else {
      size.setHeight(static_cast<int>(width() * h / w));
    }
    QRect fitted(QPoint(0, 0), size);
    fitted.moveCenter(rect().center());
    return fitted;
  }

  QSize design_;
  DrawList list_;
};

namespace {

const char* const kTitle = "General Layout of Valves/Ports/Runners";
const char* const kNotStarted = "The printer could not be started, so nothing was printed.";
const QSize kDesign(7395, 5655);
// The window grows by this much while it prints its heading.
constexpr int kHeadingTwips = 100;
const QRect kHeadingPlace(120, 5100, 7095, 495);

// Captions by number (Label1(0)..Label1(10)); the third section's stands
// inside the exhaust picture, at its top.
const QRect kCaptionPlaces[kLayoutCaptionCount] = {
    {240, 2160, 1365, 285},  {1620, 2160, 2805, 285},     {4410, 2160, 2715, 285},
    {3690, 90, 3435, 285},   {240, 4560, 1365, 285},      {1560, 4560, 2535, 285},
    {3960, 4680, 3375, 255}, {2160, 2880, 2295, 285},     {4560, 2880, 2775, 285},
    {4920, 4440, 2415, 255}, {30 + 2760, 3120, 2415, 255}};

QFont SansFont(const QFont& base, double points, bool bold) {
  QFont font = base;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Runs `undo` when the scope ends, however it ends.
struct OnExit {
  std::function<void()> undo;
  ~OnExit() { undo(); }
};

}  // namespace

LayoutWindow::LayoutWindow(EngineData& engine, QWidget* parent)
    : QWidget(parent, kOwnedWindow),
      engine_(engine),
      captions_(kLayoutCaptionCount),
      drawing_(std::make_unique<LayoutDrawing>()) {
  setObjectName(QStringLiteral("layout"));
  setWindowTitle(QString::fromLatin1(kTitle));
  setAttribute(Qt::WA_DeleteOnClose);
  RegisterForm(objectName(), this);
  const QFont regular = SansFont(font(), 8.25, false);
  setFont(SansFont(font(), 8.25, true));
  QPalette ground = palette();
  ground.setColor(QPalette::Window, ground.color(QPalette::Base));
  setPalette(ground);
  setAutoFillBackground(true);
  layout_ = new TwipsLayout(this, kDesign);

  auto heading = [&](const char* name, const char* text, QRect place) {
    auto* label = new QLabel(QString::fromLatin1(text), this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(SansFont(font(), 12, true));
    layout_->Place(label, place);
  };
  heading("Label3", "Intake Runner", {120, 90, 2625, 285});
  heading("Label4", "Exhaust Runner", {120, 2790, 2055, 285});

  const QRect picturePlaces[2] = {{0, 360, 7395, 1725}, {30, 3120, 7245, 1305}};
  for (int side : {kLayoutIntake, kLayoutExhaust}) {
    pictures_[side] = new LayoutPicture(this, picturePlaces[side].size());
    pictures_[side]->setObjectName(QStringLiteral("Picture1_%1").arg(side));
    layout_->Place(pictures_[side], picturePlaces[side]);
  }
  // Made after the pictures, so the one inside a picture stands over it.
  for (int c = 0; c < kLayoutCaptionCount; ++c) {
    captions_[c] = new QLabel(this);
    captions_[c]->setObjectName(QStringLiteral("Label1_%1").arg(c));
    captions_[c]->setFont(regular);
    captions_[c]->setTextFormat(Qt::PlainText);
    layout_->Place(captions_[c], kCaptionPlaces[c]);
  }

  for (int n : {1, 2}) {
    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Line%1").arg(n));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    layout_->Place(rule, QRect(0, n == 1 ? 2595 : 5025, 7380, 30));
  }

  buttons_[0] = AddTwipsButton(this, layout_, "Command1_0", QStringLiteral("OK"),
                               QRect(360, 5160, 2895, 375));
  buttons_[1] = AddTwipsButton(this, layout_, "Command1_1", QStringLiteral("Print"),
                               QRect(3960, 5160, 2895, 375));
  connect(buttons_[0], &QPushButton::clicked, this, &LayoutWindow::PressOk);
  connect(buttons_[1], &QPushButton::clicked, this, &LayoutWindow::PressPrint);
  // Esc leaves the drawing as OK does.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, &LayoutWindow::PressOk);

  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("Label2"));
  heading_->setFont(regular);
  heading_->setTextFormat(Qt::PlainText);
  heading_->hide();
  layout_->Place(heading_, kHeadingPlace);
}

LayoutWindow::~LayoutWindow() = default;

void LayoutWindow::Activated() {
  *drawing_ = DrawLayout(engine_);
  for (int side : {kLayoutIntake, kLayoutExhaust}) {
    pictures_[side]->SetDrawing(drawing_->pictures[side]);
  }
  for (int c = 0; c < kLayoutCaptionCount; ++c) captions_[c]->setText(ToQ(drawing_->captions[c]));
  QRect section = kCaptionPlaces[kExhaustTaperOrSectionCaption];
  section.moveTop(drawing_->sectionCaptionTop);
  layout_->Place(captions_[kExhaustTaperOrSectionCaption], section);
  QRect taper = kCaptionPlaces[kCollectorTaperCaption];
  taper.moveTop(drawing_->collectorTaperCaptionTop);
  layout_->Place(captions_[kCollectorTaperCaption], taper);
}

void LayoutWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated();
  QWidget::changeEvent(event);
}

void LayoutWindow::PressOk() { close(); }

void LayoutWindow::ShowHeading(bool shown, const QString& heading) {
  // The window grows by as much as the heading needs at its scale.
  if (shown) headingPixels_ = height() * kHeadingTwips / kDesign.height();
  const int grow = shown ? kHeadingTwips : 0;
  layout_->SetDesignTwips(QSize(kDesign.width(), kDesign.height() + grow));
  layout_->Place(heading_, kHeadingPlace.adjusted(0, 0, 0, grow));
  heading_->setText(heading);
  heading_->setVisible(shown);
  for (QPushButton* b : buttons_) b->setVisible(!shown);
  resize(width(), height() + (shown ? headingPixels_ : -headingPixels_));
  layout_->activate();
}

void LayoutWindow::PressPrint() {
  const auto lines =
      LayoutPrintHeading(engine_, now_ ? now_() : LocalNow(),
                         CurrentPrompter().InputBox(PrintCommentPrompt, "Printed Comment", " "));
  if (!lines) return;
  if (!ChooseProgramPrinter(this)) return;
  QStringList heading;
  for (const std::string& line : *lines) heading << ToQ(line);
  const QString text = heading.join(QLatin1Char('\n'));

  bool printed = false;
  {
    OnExit restore{[this] {
      ShowHeading(false, QString());
      QApplication::restoreOverrideCursor();
    }};
    QApplication::setOverrideCursor(Qt::BusyCursor);
    ShowHeading(true, text);
    // The heading is printed as text over its place in the picture.
    heading_->setText(QString());
    const QImage picture = CaptureFormImage(this);
    heading_->setText(text);
    printed = PrintPictureFitPage(
        ProgramPrinter(), picture,
        {{heading_->geometry().translated(FormImageOrigin(this)), heading_->font(), text}});
  }
  if (!printed) ShowMessage(kNotStarted, kTitle, Icon::Exclamation);
}

LayoutWindow* ShowLayoutWindow(EngineData& engine) {
  auto* window = qobject_cast<LayoutWindow*>(LoadedForm(QStringLiteral("layout")));
  // A window drawing another engine is left to it: this one opens afresh.
  // Owned by the main window: the editor that asks for it may close first.
  if (!window || &window->DrawnEngine() != &engine) {
    window = new LayoutWindow(engine, ProgramMainWindow());
  }
  window->Activated();
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace vm
