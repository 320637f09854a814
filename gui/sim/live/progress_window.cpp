/*
 * Builds the calculation window from rectangles in twips, shows what its callers feed it, and
 * turns button clicks or the loss of activation into a stop request. The constructor creates the
 * controls once and ends in Reset, which also prepares the window for a later run. Cancel clicks
 * and LeftForAnotherWindow both reach PressCommand1, where asking_ and trials_ decide whether the
 * press is ignored, stops at once or goes on to the question. ShowTrial and EndTrials switch the
 * same window between its run and trial faces, and trials_ tells which one is up.
 */
#include "sim/live/progress_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "platform/prompter.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "sim/live/progress_bar_shape.h"
#include "sim/live/run_stop.h"

namespace vm {
namespace {

constexpr int kClientWidth = 5325;
constexpr int kDesignHeight = 4215;
// Caption bar and borders of the window's whole height.
constexpr int kFrameTwips = 405;

ProgressBarShape* AddBar(QWidget* parent, TwipsLayout* layout, const char* name, QRect twips) {
  auto* bar = new ProgressBarShape(parent);
  bar->setObjectName(QString::fromLatin1(name));
  layout->Place(bar, twips);
  return bar;
}

}  // namespace

// LeftForAnotherWindow reads the property from the active window itself, so mark the top-level
// window, not a child in it.
void MarkOpenedByRun(QWidget* window) { window->setProperty(kOpenedByRunProperty, true); }

// Sets the weight either way, because a label takes over its parent's font, which the constructor
// has made bold before the first label is added.
QLabel* ProgressWindow::AddLabel(QWidget* parent, TwipsLayout* layout, const char* name,
                                 const QString& text, QRect twips, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  QFont f = label->font();
  f.setBold(bold);
  label->setFont(f);
  layout->Place(label, twips);
  return label;
}

ProgressWindow::ProgressWindow(ShellState& shell, ConfigData& config, TuningFlags& tuning,
                               QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      shell_(shell),
      config_(config),
      tuning_(tuning) {
  setObjectName(QStringLiteral("Progress"));
  setWindowTitle(QStringLiteral("Calculation Progress"));
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);
  layout_ = new TwipsLayout(this, QSize(kClientWidth, kDesignHeight - kFrameTwips));

  auto* outline = new QFrame(this);
  outline->setObjectName(QStringLiteral("Shape3"));
  outline->setFrameShape(QFrame::Box);
  layout_->Place(outline, QRect(120, 120, 2415, 615));
  calculatingFor_ = AddLabel(this, layout_, "Label4", QStringLiteral("Calculating for:"),
                             QRect(240, 120, 2175, 240));
  rpm_ = AddLabel(this, layout_, "Label8", {}, QRect(240, 360, 1215, 255));
  point_ = AddLabel(this, layout_, "Label9", {}, QRect(1560, 360, 855, 255));
  for (QLabel* boxed : {rpm_, point_}) boxed->setFrameShape(QFrame::Box);

  buttons_[0] = AddTwipsButton(this, layout_, "Command1_0", QStringLiteral("Cancel Calculations"),
                               QRect(2760, 120, 2535, 285));
  // Shares its right edge with button 0 at full width (3840 + 1455 = 2760 + 2535 = 5295), so the
  // two overlap until SetMapButtonVisible(true) narrows button 0. Reset hides this one at the end
  // of construction.
  buttons_[1] = AddTwipsButton(this, layout_, "Command1_1", QStringLiteral("Show S/C Map"),
                               QRect(3840, 120, 1455, 285));
  // The compressor map view is not part of this program yet.
  buttons_[1]->setEnabled(false);
  command2_ = AddTwipsButton(this, layout_, "Command2", QStringLiteral("Show Tuning Pressures"),
                             QRect(2760, 480, 2535, 285));
  connect(buttons_[0], &QPushButton::clicked, this, [this] { PressCommand1(0); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] { PressCommand1(1); });
  connect(command2_, &QPushButton::clicked, this, [this] { emit tuningRequested(); });

  // SetBarWidth and SetTrialDone cast a ProgressBar value to an index into bars_, so each bar must
  // stay in the slot of its enumerator, whatever the order on screen.
  bars_[1] = AddBar(this, layout_, "Shape2_1", QRect(120, 840, 5175, 255));
  AddLabel(this, layout_, "Label5", QStringLiteral("0%"), QRect(120, 1080, 600, 240));
  AddLabel(this, layout_, "Label7", QStringLiteral("Percent Complete, All RPMs"),
           QRect(1000, 1080, 3300, 240))
      ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  AddLabel(this, layout_, "Label6", QStringLiteral("100%"), QRect(4600, 1080, 695, 240))
      ->setAlignment(Qt::AlignRight | Qt::AlignTop);

  bars_[0] = AddBar(this, layout_, "Shape2_0", QRect(120, 1440, 5175, 255));
  QLabel* passStart = AddLabel(this, layout_, "Label1", QStringLiteral("0%"), QRect(120, 1680, 600, 240));
  QLabel* passTitle = AddLabel(this, layout_, "Label3", QStringLiteral("Percent Complete, Pass #"),
                               QRect(800, 1680, 3000, 240));
  passTitle->setAlignment(Qt::AlignRight | Qt::AlignTop);
  pass_ = AddLabel(this, layout_, "Label10", {}, QRect(3840, 1680, 735, 255));
  QLabel* passEnd = AddLabel(this, layout_, "Label2", QStringLiteral("100%"), QRect(4600, 1680, 695, 240));
  passEnd->setAlignment(Qt::AlignRight | Qt::AlignTop);

  // A little wider than designed: the system font is wider than the
  // design's.
  QLabel* veTitle = AddLabel(this, layout_, "Label17", QStringLiteral("Approx VEs"),
                             QRect(120, 1920, 960, 255), false);
  ve_ = AddLabel(this, layout_, "Label11", {}, QRect(1080, 1920, 4215, 255), false);
  ve_->setFrameShape(QFrame::Box);
  // ShowTrial hides these together and EndTrials shows them again. The trial text takes their
  // place, from 1440 down to 2220 twips, just past the VE row's end at 1920 + 255 = 2175; a
  // control added to this area belongs in the list too.
  passRows_ = {bars_[0], passStart, passTitle, pass_, passEnd, veTitle, ve_};
  // What a trial after the run tries stands where a run's pass and VEs do,
  // which a trial does not show.
  trial_ = AddLabel(this, layout_, "TrialText", {}, QRect(120, 1440, 5175, 780), false);
  trial_->setWordWrap(true);
  trial_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  trial_->hide();

  chainFrame_ = new QGroupBox(this);
  chainFrame_->setObjectName(QStringLiteral("Frame1"));
  layout_->Place(chainFrame_, QRect(120, 2400, 5175, 1695));
  // The frame has a layout of its own, so the rectangles below count from the frame's corner, not
  // the window's.
  auto* inFrame = new TwipsLayout(chainFrame_, QSize(5175, 1695));
  // Slot 0 of the names and slots 0 and 3 of the values are column headings. Reset skips them when
  // it clears the rows.
  chainNames_[0] =
      AddLabel(chainFrame_, inFrame, "Label12_0", QStringLiteral("Specification Being Chained"),
               QRect(120, 360, 2640, 240));
  chainValues_[0] = AddLabel(chainFrame_, inFrame, "Label13_0", QStringLiteral("Cur Value"),
                             QRect(2760, 360, 1140, 240));
  chainValues_[3] = AddLabel(chainFrame_, inFrame, "Label13_3", QStringLiteral("Increment"),
                             QRect(3960, 360, 1140, 240));
  for (int i = 1; i <= 2; ++i) {
    // Row i keeps its current value in slot i and its increment in slot i + 3: row 1 stands at 360
    // + 240 = 600 twips and uses slots 1 and 4, row 2 at 840 with slots 2 and 5.
    const int top = 360 + 240 * i;
    const std::string n = std::to_string(i), v = std::to_string(i + 3);
    chainNames_[i] = AddLabel(chainFrame_, inFrame, ("Label12_" + n).c_str(), {},
                              QRect(120, top, 2640, 240), false);
    chainValues_[i] = AddLabel(chainFrame_, inFrame, ("Label13_" + n).c_str(), {},
                               QRect(2760, top, 1140, 240), false);
    chainValues_[i + 3] = AddLabel(chainFrame_, inFrame, ("Label13_" + v).c_str(), {},
                                   QRect(3960, top, 1140, 240), false);
  }
  bars_[2] = AddBar(chainFrame_, inFrame, "Shape2_2", QRect(120, 1080, 4935, 255));
  AddLabel(chainFrame_, inFrame, "Label15", QStringLiteral("0%"), QRect(120, 1320, 600, 240));
  AddLabel(chainFrame_, inFrame, "Label14", QStringLiteral("Percent Complete, All Chain Calcs"),
           QRect(800, 1320, 3500, 240))
      ->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  AddLabel(chainFrame_, inFrame, "Label16", QStringLiteral("100%"), QRect(4360, 1320, 695, 240))
      ->setAlignment(Qt::AlignRight | Qt::AlignTop);

  Reset();
}

// Trials end first, so that the hidden pass rows and the run's captions are back before the values
// are cleared. The final Place restores the designed height, and its negative top leaves the
// window where it stands on screen.
void ProgressWindow::Reset() {
  EndTrials();
  for (QLabel* l : {rpm_, point_, pass_}) l->clear();
  ve_->setText(QStringLiteral("0%"));
  chainFrame_->setTitle(QStringLiteral("Chain Calculations"));
  for (int i = 1; i <= 2; ++i) chainNames_[i]->clear();
  for (int i : {1, 2, 4, 5}) chainValues_[i]->clear();
  for (ProgressBarShape* bar : bars_) bar->SetBarTwips(0);
  SetMapButtonVisible(false);
  command2_->setEnabled(true);
  setEnabled(true);
  Place(-1, kDesignHeight);
}

void ProgressWindow::SetCaption(ProgressCaption caption, const QString& text) {
  switch (caption) {
    case ProgressCaption::Rpm:
      rpm_->setText(text);
      break;
    case ProgressCaption::Point:
      point_->setText(text);
      break;
    case ProgressCaption::Pass:
      pass_->setText(text);
      break;
    case ProgressCaption::VolumetricEff:
      ve_->setText(text);
      break;
    case ProgressCaption::Frame:
      chainFrame_->setTitle(text);
      break;
    case ProgressCaption::ChainSpecName1:
      chainNames_[1]->setText(text);
      break;
    case ProgressCaption::ChainSpecName2:
      chainNames_[2]->setText(text);
      break;
    case ProgressCaption::ChainValue1:
      chainValues_[1]->setText(text);
      break;
    case ProgressCaption::ChainValue2:
      chainValues_[2]->setText(text);
      break;
    // The index captions go to the Increment column, whose rows are slots 4 and 5.
    case ProgressCaption::ChainIndex1:
      chainValues_[4]->setText(text);
      break;
    case ProgressCaption::ChainIndex2:
      chainValues_[5]->setText(text);
      break;
  }
}

void ProgressWindow::SetBarWidth(ProgressBar bar, double twips) {
  bars_[static_cast<int>(bar)]->SetBarTwips(twips);
}

void ProgressWindow::SetTuningButtonEnabled(bool enabled) { command2_->setEnabled(enabled); }

// The narrowed button ends at 2760 + 960 = 3720, which leaves 120 twips before the map button at
// 3840. Each call also rewrites button 0's text, so a caller that wants other words must set them
// afterwards.
void ProgressWindow::SetMapButtonVisible(bool visible) {
  buttons_[1]->setVisible(visible);
  buttons_[0]->setText(visible ? QStringLiteral("Cancel") : QStringLiteral("Cancel Calculations"));
  layout_->Place(buttons_[0], QRect(2760, 120, visible ? 960 : 2535, 285));
}

void ProgressWindow::Place(int topTwips, int heightTwips) {
  // The height passed in includes caption bar and borders, the fixed size does not: 4215 gives
  // 4215 - 405 = 3810. The floor of 15 twips keeps the client height positive when a caller asks
  // for less than the frame itself.
  const int clientTwips = std::max(heightTwips - kFrameTwips, 15);
  layout_->SetDesignTwips(QSize(kClientWidth, clientTwips));
  setFixedSize(TwipsX(kClientWidth), TwipsY(clientTwips));
  // Only the vertical position is ever set; the horizontal one stays as it is.
  if (topTwips >= 0) move(x(), TwipsY(topTwips));
}

// The first call of a series changes the window over; later calls find trials_ set and only renew
// the count, the text and the bar. EndTrials must run before the window can serve a run again.
void ProgressWindow::ShowTrial(const QString& what, int number, int most) {
  if (!trials_) {
    trials_ = true;
    calculatingFor_->setText(QStringLiteral("Trying a cure:"));
    SetMapButtonVisible(false);
    // Must follow SetMapButtonVisible, which would put "Cancel Calculations" back on the button.
    buttons_[0]->setText(QStringLiteral("Stop Trying"));
    rpm_->clear();
    for (QWidget* w : passRows_) w->hide();
    trial_->show();
    command2_->setEnabled(false);
  }
  point_->setText(QStringLiteral(" %1 of %2").arg(number).arg(most));
  trial_->setText(QStringLiteral("Trying %1, to find what mends the RPMs that failed.  "
                                 "Stop Trying keeps the results of the run.")
                      .arg(what));
  // The bar for all RPMs is borrowed for the single trial, so it starts again from zero with each
  // one.
  SetTrialDone(0);
}

// Takes a fraction, not a percentage: 0.25 fills a quarter of kProgressBarFullWidth, and anything
// outside 0 to 1 is cut to that range.
void ProgressWindow::SetTrialDone(double share) {
  bars_[static_cast<int>(ProgressBar::AllRpms)]->SetBarTwips(std::clamp(share, 0.0, 1.0) *
                                                             kProgressBarFullWidth);
}

void ProgressWindow::EndTrials() {
  // Reset calls this whether or not trials ran. Outside trials it must change nothing, or it would
  // wipe the point label and enable the tuning button in the middle of a run.
  if (!trials_) return;
  trials_ = false;
  calculatingFor_->setText(QStringLiteral("Calculating for:"));
  SetMapButtonVisible(false);
  trial_->hide();
  trial_->clear();
  for (QWidget* w : passRows_) w->show();
  point_->clear();
  command2_->setEnabled(true);
}

void ProgressWindow::PressCommand1(int index) {
  // While the stop question is open, a further click or a change of window must not open a second
  // one on top of it.
  if (asking_) return;
  if (trials_) {
    // Nothing of the run is lost by stopping its trials: no question.
    if (index == 0) shell_.StopRequest = 1;
    return;
  }
  switch (ProgressButtonPress(index, config_.TunePressuresFlag, shell_.ChainFlag,
                              shell_.CompressorMapViewMode)) {
    case ProgressPress::Nothing:
      return;
    case ProgressPress::OpenMap:
      emit compressorMapRequested();
      return;
    case ProgressPress::AskToStop:
      // Set before the question appears, because the question itself can take activation from this
      // window, and changeEvent would otherwise read that as the user leaving.
      asking_ = true;
      AskToStop(CurrentPrompter(), shell_.ChainFlag, shell_.StopRequest, tuning_);
      asking_ = false;
      return;
  }
}

// The zero timer puts the check off until control is back in the event loop, when activeWindow()
// names the new window.
void ProgressWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Which window took over is known only once the switch is done.
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !asking_)
    QTimer::singleShot(0, this, &ProgressWindow::LeftForAnotherWindow);
}

void ProgressWindow::LeftForAnotherWindow() {
  // Repeats the tests of changeEvent, since the window may have been hidden, disabled or activated
  // again while the call waited in the queue. Leaving during trials is let pass, as
  // PressCommand1(0) would stop them.
  if (!isVisible() || !isEnabled() || isActiveWindow() || asking_ || trials_) return;
  QWidget* now = QApplication::activeWindow();
  // Another program, the program's own questions and the windows the run
  // opens do not count as the user leaving the calculation.
  if (now == nullptr || QApplication::activeModalWidget() != nullptr) return;
  if (now->property(kOpenedByRunProperty).toBool()) return;
  PressCommand1(0);
}

// The host takes the window down with hide(), which sends no close event and so is not held up
// here.
void ProgressWindow::closeEvent(QCloseEvent* event) {
  // Only the run closes this window, when it ends.
  event->ignore();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
  // Esc presses the map button, when there is one to press.
  if (event->key() == Qt::Key_Escape) {
    // click() takes the same path as the mouse, through the connected slot to PressCommand1(1).
    if (buttons_[1]->isVisible() && buttons_[1]->isEnabled()) buttons_[1]->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vm
