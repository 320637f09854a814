/*
 * Sets the chosen example's specs beside the current ones in a text table and, on request, loads
 * them into the engine. The constructor does the reading: the catalogue yields the example's
 * intake and exhaust texts, these become the comparison, and its measured size decides the size of
 * the window. From there the user loads, goes back to the Examples window or closes. The
 * ChildWindowFlag shared through ShellState decides what a lost activation does: at 1 the window
 * stays, at another value it closes.
 */
#include "examples/example_compare_window.h"

#include <QEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/program_state.h"
#include "examples/example_catalogue.h"
#include "examples/example_comparison.h"
#include "examples/examples_window.h"
#include "filelib/window_activation.h"
#include "platform/handler_deletion_guard.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "settings/preferences.h"

namespace vm {
namespace {

// The design width of the comparison box.
constexpr int kTextWidth = 8455;

// QPointer turns null by itself once the window is deleted, so nothing has to reset it although
// the window deletes itself on closing.
QPointer<ExampleCompareWindow>& Window() {
  static QPointer<ExampleCompareWindow> window;
  return window;
}

// The comparison's columns show a caption as a label does.
QString AsShown(const std::string& text) { return CaptionAsShown(MessageToQ(text)); }

}  // namespace

ExampleCompareWindow::ExampleCompareWindow(ProgramState& program, QWidget* parent)
    : QWidget(parent, kOwnedWindow),
      program_(program),
      state_(program.examples),
      engine_(program.engine),
      shell_(program.shell),
      prefs_(program.prefs) {
  setObjectName(QStringLiteral("frmCmprExmpl"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  shell_.ChildWindowFlag = 1;

  // The grid is not shown here, so default measures will do. What counts are the intake and
  // exhaust texts, which must be filled before the comparison is built from them.
  std::string intake, exhaust;
  ExampleGrid grid;
  LoadExampleCatalogue(state_, program_.folder, grid, ExampleGridMeasures{}, prefs_.MetricUnits(),
                       state_.ChosenExampleIndex, intake, exhaust);
  const std::string text = BuildExampleComparison(state_, program_.folder, engine_,
                                                  shell_.CurrentComponent, intake, exhaust);
  setWindowTitle(ToQ(ComparisonCaption(state_)));

  // The comparison is a fixed-pitch table: its box is as large as the design
  // gives or as the table needs in the fixed font the desktop has, whichever
  // is larger, and the window grows with it.
  text_ = new QLabel(AsShown(text), this);
  text_->setObjectName(QStringLiteral("Label1"));
  text_->setFrameShape(QFrame::Box);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setTextInteractionFlags(Qt::NoTextInteraction);
  // The label's size hint is in pixels, the layout in twips, 15 to the pixel at scale 1. A table
  // 600 pixels wide needs 600 * 15 + 30 = 9030 twips there, more than 8455, so the box takes 9030.
  const TwipsScale scale = CurrentTwipsScale();
  const QSize needed = text_->sizeHint();
  const int textWidth =
      std::max(kTextWidth, static_cast<int>(std::ceil(needed.width() * 15 / scale.across)) + 30);
  const int textHeight = std::max(240 * state_.Columns.count + 600,
                                  static_cast<int>(std::ceil(needed.height() * 15 / scale.down)) + 30);
  // Back and Cancel are placed from the right edge, so they move out with a wide table while Load
  // stays at the left. At the design width of 8455 the window is 8845 wide and Cancel runs from
  // 6540 to 8475.
  const int width = textWidth + 390;
  const int buttonsTop = textHeight + 300;
  const int height = buttonsTop + 1200;
  auto* layout = new TwipsLayout(this, QSize(width, height));
  layout->Place(text_, QRect(120, 120, textWidth, textHeight));

  load_ = AddTwipsButton(this, layout, "Command1", QStringLiteral("Load In These Example Specs"),
                         QRect(120, buttonsTop, 3200, 400));
  back_ = AddTwipsButton(this, layout, "Command3", QStringLiteral("Back"),
                         QRect(width - 4365, buttonsTop, 1935, 400));
  cancel_ = AddTwipsButton(this, layout, "Command2", QStringLiteral("Cancel"),
                           QRect(width - 2305, buttonsTop, 1935, 400));
  auto* tip = new QLabel(
      QStringLiteral("Tip:  Click on 'Preferences' at the Main Screen, then 'Don't Show Example "
                     "Comparison' to omit this screen."),
      this);
  tip->setObjectName(QStringLiteral("Label3"));
  tip->setWordWrap(true);
  tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->Place(tip, QRect(120, buttonsTop + 500, width - 400, 560));
  // The name box of the example is kept hidden.
  auto* nameLabel = new QLabel(QStringLiteral("Example Name"), this);
  nameLabel->setObjectName(QStringLiteral("Label2"));
  nameLabel->hide();
  auto* name = new QLineEdit(this);
  name->setObjectName(QStringLiteral("Text1"));
  name->hide();

  connect(load_, &QPushButton::clicked, this, [this] { LoadExample(); });
  connect(back_, &QPushButton::clicked, this, [this] { Back(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { close(); });
  resize(TwipsX(width), TwipsY(height));
}

QString ExampleCompareWindow::ComparisonText() const { return text_->text(); }

void ExampleCompareWindow::LoadExample() {
  // Each activation may queue a load when the comparison is skipped, and the button can call this
  // too. The flag is set before anything else, so a second call returns without loading the specs
  // twice.
  if (loaded_) return;
  loaded_ = true;
  const bool notesDue =
      LoadExampleSpecs(state_, engine_, shell_.CurrentComponent, prefs_.MetricUnits());
  const bool skip = SkipComparison();
  if (notesDue && !skip) ShowExampleNotes(state_, program_.folder);
  // Shown comparison: the notes come first, then the window closes. Skipped comparison: it closes
  // first and the notes follow. Deletion on close is deferred, so the members can still be read
  // afterwards.
  close();
  if (notesDue && skip) ShowExampleNotes(state_, program_.folder);
}

void ExampleCompareWindow::Back() {
  // Any value but 1 lets the activation handler close this window.
  shell_.ChildWindowFlag = 2;
  // Read before close(), after which the window is due for deletion. The Examples window thus gets
  // the same parent.
  QWidget* opener = parentWidget();
  close();
  RunWaitingEvents();
  OpenExamplesWindow(program_, opener);
}

bool ExampleCompareWindow::SkipComparison() const {
  return prefs_.Prefs[kPrefSkipExampleComparison] == 1;
}

// The timer is bound to this window, so a load still waiting when the window is destroyed is
// dropped.
void ExampleCompareWindow::Activated() {
  // After the activation has settled: the load closes the window.
  if (SkipComparison()) QTimer::singleShot(0, this, [this] { LoadExample(); });
}

void ExampleCompareWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ExampleCompareWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends this event both on gaining and on losing the activation; isActiveWindow() tells
  // which.
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    Activated();
    return;
  }
  WhenActivationLost(this, [this] {
    if (shell_.ChildWindowFlag != 1) close();
  });
}

// The new window is registered before waiting events run, so LoadedExampleCompareWindow already
// finds it. When the comparison is skipped, activation soon loads the example and closes the
// window, so the returned pointer may not stay valid for long.
ExampleCompareWindow* OpenExampleCompareWindow(ProgramState& program, QWidget* parent) {
  if (Window()) Window()->close();
  auto* window = new ExampleCompareWindow(program, parent);
  Window() = window;
  RunWaitingEvents();
  ShowInFront(*window);
  return window;
}

ExampleCompareWindow* LoadedExampleCompareWindow() { return Window(); }

}  // namespace vm
