// The graph colours window laid out in twips; see graph_colors_window.h.
#include "graphs/graph_colors_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "engine/shell_state.h"
#include "filelib/window_activation.h"
#include "graphs/graph_colors.h"
#include "help/help_screens.h"
#include "platform/choice_list.h"
#include "platform/entry_keys.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "settings/config_data.h"
#include "settings/preferences.h"

namespace vm {

namespace {

constexpr int kHelpTopic = 574;

// The design, twips.
constexpr int kWidth = 9600;
constexpr int kHeight = 7420;
// A column takes 900 for the caption, 60 of gap and 1160 for the list, 2120 in all, which leaves
// 180 before the next one. The frame has room for four columns: the fourth starts at 7200 and ends
// at 9320, inside the frame's right edge at 9480.
constexpr int kColumnStep = 2300;
// A list is 370 high, so rows are 20 apart. The twelfth row's list runs from 6230 to 6600, above
// the frame's bottom at 6680.
constexpr int kRowStep = 390;
constexpr int kRowHeight = 330;
constexpr int kLinesTop = 1960;

// The graph colors window on the desktop, if any. One per process, as the
// desktop's windows are: Qt keeps a single application, and opening it
// again closes the one shown first.
QPointer<GraphColorsWindow>& OpenWindow() {
  // Becomes null by itself when the window is destroyed.
  static QPointer<GraphColorsWindow> window;
  return window;
}

// Gives names such as "Label1_3" for the name "Label1" and index 3.
QString Indexed(const char* name, int index) {
  return QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index);
}

QColor Colour(int number) { return QColor::fromRgb(GraphColorRgb(number)); }

// A list's text in its colour on the chosen background.
void Paint(QWidget* widget, int color, int background) {
  // Labels and combo boxes draw with different palette roles, so text and background are each set
  // for three roles.
  QPalette palette = widget->palette();
  // A negative number means no colour is chosen; the text is then gray.
  const QColor text = color >= 0 ? Colour(color) : QColor(Qt::gray);
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
    palette.setColor(role, text);
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
    palette.setColor(role, Colour(background));
  widget->setPalette(palette);
  // Without this a label would not fill its own background and the chosen colour would not show.
  widget->setAutoFillBackground(true);
}

}  // namespace

// Builds the widgets, then loads the form and shows it, and connects the list signals last. Later
// edits go to form_ and are redrawn from there by ShowForm.
GraphColorsWindow::GraphColorsWindow(Preferences& prefs, ConfigData& config, ShellState& shell,
                                     const std::filesystem::path& folder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      prefs_(prefs),
      config_(config),
      shell_(shell),
      folder_(folder) {
  setObjectName(QStringLiteral("frmGraphColors"));
  setWindowTitle(QStringLiteral("User Specified Graph Colors"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new TwipsLayout(this, QSize(kWidth, kHeight));
  setMinimumSize(TwipsX(kWidth), TwipsY(kHeight));

  auto* general = new QGroupBox(QStringLiteral("General Color Choices"), this);
  general->setObjectName(QStringLiteral("Frame3D4"));
  layout->Place(general, QRect(120, 60, 9360, 1360));
  linesFrame_ = new QGroupBox(QStringLiteral("Color Codes for Individual Graph Lines"), this);
  linesFrame_->setObjectName(QStringLiteral("Frame3D1"));
  layout->Place(linesFrame_, QRect(120, 1540, 9360, 5140));

  // Captions and lists are watched by eventFilter, which handles clicks on captions and swatches
  // as well as focus and keys in the lists.
  const auto caption = [&](int index, const QString& text, QRect twips) {
    auto* label = new QLabel(text, this);
    label->setObjectName(Indexed("SpecName", index));
    label->installEventFilter(this);
    layout->Place(label, twips);
    return label;
  };
  const auto list = [&](int index, QRect twips) {
    auto* combo = new ChoiceList(this);
    combo->setObjectName(Indexed("cmbSpecData", index));
    combo->installEventFilter(this);
    layout->Place(combo, twips);
    return combo;
  };
  QLabel* useCaption = caption(kUseColorsList, QStringLiteral("Use User Specified Colors"),
                                QRect(300, 420, 2700, kRowHeight));
  useColors_ = list(kUseColorsList, QRect(3060, 400, 1300, kRowHeight + 40));
  // A screen reader names each list by the caption beside it.
  useCaption->setBuddy(useColors_);
  useColors_->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
  QLabel* backgroundCaption = caption(kBackgroundList, QStringLiteral("Background Color"),
                                      QRect(300, 880, 2700, kRowHeight));
  background_ = list(kBackgroundList, QRect(3060, 860, 1300, kRowHeight + 40));
  backgroundCaption->setBuddy(background_);
  background_->addItems(
      {QStringLiteral("Black"), QStringLiteral("White"), QStringLiteral("Light Gray")});
  for (int i = 0; i < 16; ++i) {
    auto* swatch = new QLabel(QStringLiteral(" %1").arg(i), this);
    swatch->setObjectName(Indexed("Label1", i));
    swatch->setAlignment(Qt::AlignCenter);
    swatch->setFrameShape(QFrame::Box);
    swatch->installEventFilter(this);
    // Eight swatches to a row: number 10 lands at x = 4700 + 2 * 580 = 5860 in the second row, y =
    // 860.
    layout->Place(swatch, QRect(4700 + (i % 8) * 580, i < 8 ? 400 : 860, 520, kRowHeight + 40));
    swatches_[static_cast<std::size_t>(i)] = swatch;
  }
  for (int n = 0; n < kUserColorLines; ++n) {
    const int left = 300 + (n / 12) * kColumnStep;
    const int top = kLinesTop + (n % 12) * kRowStep;
    lineCaptions_[static_cast<std::size_t>(n)] =
        caption(n, QStringLiteral("Line %1").arg(n + 1), QRect(left, top, 900, kRowHeight));
    QComboBox* combo = list(n, QRect(left + 960, top - 20, 1160, kRowHeight + 40));
    lineCaptions_[static_cast<std::size_t>(n)]->setBuddy(combo);
    // Colours are added in number order, so an item's index is its colour number and needs no
    // conversion.
    for (int color = 0; color < 16; ++color) combo->addItem(QStringLiteral(" %1").arg(color));
    lines_[static_cast<std::size_t>(n)] = combo;
  }

  // The order must match the kColors button codes, since the array index is what Press receives.
  const char* const captions[kColorsButtons] = {"OK", "Cancel", "Help", "Load Default Colors"};
  const QRect places[kColorsButtons] = {QRect(120, 6860, 1500, 420), QRect(1800, 6860, 1500, 420),
                                        QRect(3480, 6860, 1500, 420), QRect(5160, 6860, 2600, 420)};
  for (int i = 0; i < kColorsButtons; ++i) {
    buttons_[static_cast<std::size_t>(i)] =
        AddTwipsButton(this, layout, qPrintable(Indexed("Command1", i)),
                       QString::fromLatin1(captions[i]), places[i]);
    connect(buttons_[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
            [this, i] { Press(i); });
  }

  form_ = OpenUserColorsForm(prefs_, config_);
  ShowForm();
  connect(useColors_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_) return;
    // Index 1 is "Yes", the value ShowForm tests for before enabling the line lists.
    form_.useUserColors = index;
    ShowForm();
  });
  connect(background_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (showing_) return;
    ChooseBackground(form_, index, prefs_);
    ShowForm();
  });
  for (int n = 0; n < kUserColorLines; ++n) {
    connect(lines_[static_cast<std::size_t>(n)], &QComboBox::currentIndexChanged, this,
            [this, n](int index) {
              if (showing_) return;
              // ChooseLineColor is given line numbers from 1, while lines_ and form_.lines count
              // from 0.
              ChooseLineColor(form_, n + 1, index);
              ShowForm();
            });
  }
}

// The two upper lists have codes of their own, tested first; another index outside the lines makes
// at() throw.
QComboBox* GraphColorsWindow::List(int index) const {
  if (index == kUseColorsList) return useColors_;
  if (index == kBackgroundList) return background_;
  return lines_.at(static_cast<std::size_t>(index));
}

// Copies form_ into all the widgets. Setting an index fires currentIndexChanged, so showing_ makes
// the handlers return at once; otherwise they would change the form and call back in here halfway
// through.
void GraphColorsWindow::ShowForm() {
  showing_ = true;
  // form_.background is a position in the background list, while Paint needs a colour number.
  const int back = BackgroundColorOf(form_.background);
  useColors_->setCurrentIndex(form_.useUserColors);
  background_->setCurrentIndex(form_.background);
  for (int i = 0; i < 16; ++i) Paint(swatches_[static_cast<std::size_t>(i)], i, back);
  const bool enabled = form_.useUserColors == 1;
  linesFrame_->setEnabled(enabled);
  for (int n = 0; n < kUserColorLines; ++n) {
    QComboBox* combo = lines_[static_cast<std::size_t>(n)];
    const int color = form_.lines[static_cast<std::size_t>(n)];
    // A colour of -1 leaves the list with no current item.
    combo->setCurrentIndex(color);
    Paint(combo, color, back);
    combo->setEnabled(enabled);
    lineCaptions_[static_cast<std::size_t>(n)]->setEnabled(enabled);
  }
  showing_ = false;
}

void GraphColorsWindow::Press(int index) {
  switch (index) {
    case kColorsOk:
      // The edited form is stored here; Cancel and Escape close without this step.
      StoreUserColors(form_, prefs_, config_);
      close();
      return;
    case kColorsCancel:
      close();
      return;
    case kColorsHelp:
      // The window stays open behind its help.
      shell_.ChildWindowFlag = 1;
      // The flag has to be set before the help appears: help takes the activation away, and
      // changeEvent would close this window if the flag were still 0.
      ShowHelp(shell_, folder_, kHelpTopic, 0);
      return;
    case kColorsDefaults:
      // Changes the form and the display; the defaults are stored only when OK is pressed.
      LoadDefaultColors(form_);
      ShowForm();
      return;
    default:
      return;
  }
}

// Returning true consumes the event, so the widget itself does not see it.
bool GraphColorsWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return QWidget::eventFilter(watched, event);
  const auto line = std::find(lines_.begin(), lines_.end(), widget);
  if (event->type() == QEvent::FocusIn && qobject_cast<QComboBox*>(widget)) {
    // Remembers the list for a later click on a swatch. Labels take no focus from a click, so this
    // still names the right list by then.
    lastLine_ = line != lines_.end()   ? static_cast<int>(line - lines_.begin())
                : widget == useColors_ ? kUseColorsList
                                       : kBackgroundList;
  }
  if (event->type() == QEvent::KeyPress && qobject_cast<QComboBox*>(widget)) {
    // The arrows and Enter move between the lists and never change a choice.
    if (const int step = FocusStepOf(*static_cast<QKeyEvent*>(event))) {
      // A positive step goes forward, any other back; a step of 0 lets the key through to the
      // list.
      focusNextPrevChild(step > 0);
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // Setting the line list's index runs its change handler, which updates the form and repaints.
    const auto swatch = std::find(swatches_.begin(), swatches_.end(), widget);
    if (swatch != swatches_.end()) {
      // A swatch gives its colour to the line list that last had the focus.
      if (lastLine_ >= 0 && lastLine_ < kUserColorLines)
        lines_[static_cast<std::size_t>(lastLine_)]->setCurrentIndex(
            static_cast<int>(swatch - swatches_.begin()));
      return true;
    }
    const auto caption = std::find(lineCaptions_.begin(), lineCaptions_.end(), widget);
    // While the line lists are disabled their captions are too, and the click moves no focus.
    if (caption != lineCaptions_.end() && widget->isEnabled()) {
      lines_[static_cast<std::size_t>(caption - lineCaptions_.begin())]->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void GraphColorsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return Press(kColorsCancel);
  QWidget::keyPressEvent(event);
}

void GraphColorsWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    // Being active again means the help no longer holds the focus, so the next loss of activation
    // may close the window.
    shell_.ChildWindowFlag = 0;
  } else {
    // Another window of the program closes it, unless its help is open.
    WhenActivationLost(this, [this] {
      // The flag is read when this callback runs, not when it is registered.
      if (shell_.ChildWindowFlag == 0) close();
    });
  }
}

GraphColorsWindow* OpenGraphColorsWindow(Preferences& prefs, ConfigData& config, ShellState& shell,
                                         const std::filesystem::path& folder, QWidget* owner) {
  // Closing the earlier window drops its choices unless OK had stored them.
  if (OpenWindow()) OpenWindow()->close();
  auto* window =
      new GraphColorsWindow(prefs, config, shell, folder, owner ? owner : ProgramMainWindow());
  // The slot is overwritten at once, so the old window's delayed destruction cannot clear the new
  // pointer.
  OpenWindow() = window;
  ShowInFront(*window);
  return window;
}

// Null when there is no window. Just after a close it may still return the old one, because Qt
// deletes it later from the event loop.
GraphColorsWindow* LoadedGraphColorsWindow() { return OpenWindow(); }

}  // namespace vm
