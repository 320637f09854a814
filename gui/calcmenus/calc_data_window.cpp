/*
 * Runs one calculator window from a CalcForm, which holds the values while the widgets show them.
 * The constructor loads the form, sets up the box checks, then builds and fills the widgets, in
 * that order, since the later steps read what the earlier ones made. An edit or a list choice goes
 * into the form first, ComputeEstimate works on the form, and ShowForm copies the outcome back.
 * Printing borrows the same window: it swaps the buttons for a footer, takes a picture and swaps
 * back, with printing_ set meanwhile. A static pointer remembers the window, so that opening
 * another closes it.
 */
#include "calcmenus/calc_data_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

#include "calcmenus/calc_load.h"
#include "calcmenus/compute_estimate.h"
#include "calcmenus/use_calc_value.h"
#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "filelib/window_activation.h"
#include "help/help_screens.h"
#include "platform/choice_list.h"
#include "platform/entry_keys.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "printouts/print_picture.h"
#include "printouts/program_printer.h"
#include "settings/preferences.h"

namespace vm {
namespace {

// What the window's height leaves for the caption bar and borders.
constexpr int kCaptionTwips = 400;
constexpr int kButtonHeight = 375;
// Twips the window gains for printing even when the footer keeps its least height; SetFooterShown
// adds what a taller footer needs on top.
constexpr int kPrintGrowth = 200;
// The print footer's least height.
constexpr int kFooterTwips = 615;
constexpr int kRowHeight = 285;
constexpr int kListHeight = 300;

// Leaves its printer argument unused: PressPrint passes ProgramPrinter(), and the choice is made
// through ChooseProgramPrinter. The parameter is there to fit PrinterSetup, so that a replacement
// can use it.
bool AskPrinter(QPrinter&, QWidget* parent) { return ChooseProgramPrinter(parent); }

// Keeps the one pointer that OpenCalcWindow and LoadedCalcWindow share. The window deletes itself
// on closing, and the QPointer turns null by itself when that happens, so no stale address stays
// behind.
QPointer<CalcDataWindow>& OpenWindow() {
  static QPointer<CalcDataWindow> window;
  return window;
}

int HelpTopicOf(int number) {
  if (number == 6) return 100;
  if (number == 35) return 101;
  return 580;
}

// ReadLive wins when the request carries one; the request's live member serves only where there is
// no such function.
OpenerFields OpenerOf(const CalcMenuRequest& request) {
  if (request.ReadLive) return OpenerFields(request.ReadLive);
  return OpenerFields(request.live);
}

}  // namespace

// The window flags leave a caption without a close button, so Cancel and Escape are the user's
// ways to leave without using the value.
CalcDataWindow::CalcDataWindow(const EditorContext& context, const CalcMenuRequest& request,
                               QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      context_(context),
      request_(request),
      opener_(OpenerOf(request)),
      printerSetup_(AskPrinter),
      clock_(LocalTimeNow) {
  setObjectName(QStringLiteral("frmCalcData"));
  setAttribute(Qt::WA_DeleteOnClose);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  CalcLoadRequest load;
  load.number = request.CalcMenuNumber;
  load.openerSide = request.CalcMenuSide;
  load.extraHeight = context_.shell.ExtraFormHeight;
  // Loaded before a widget exists, because Build takes its captions, places and row kinds from the
  // form. The load is handed the prompter, so a message it tells comes before the window is shown.
  form_ = LoadCalcForm(load, opener_, context_.engine, context_.shell, context_.prefs,
                       CurrentPrompter(), context_.folder);
  // Runs when SpecBoxes asks for the verdict on a box. No verdict is given for a box that belongs
  // to no row, nor while printing, when a change of focus is not the user leaving a row.
  boxes_ = new SpecBoxes(this, [this](QLineEdit& box, const QString& text,
                                      const QString& entered) -> std::optional<SpecBoxVerdict> {
    const int k = RowOf(&box);
    if (k < 0 || printing_) return std::nullopt;
    return LeaveRow(k, text, entered);
  });
  // Nothing typed here is kept once the window is gone (Cancel, Escape):
  // a refusal it has not told by then goes with it.
  boxes_->DropsWarningsOnClose();
  // A number too large to hold is told by the row's limits, as any beyond them.
  boxes_->RuleLimitsTooLargeNumbers();
  // A number typed with a comma is advised only as a value the row's limits
  // take, where it has both.
  boxes_->HeldTo([this](const QLineEdit& box) -> std::optional<SpecLimits> {
    const int k = RowOf(&box);
    if (k < 0) return std::nullopt;
    const CalcRow& row = form_.Row(k);
    if (!row.high || !row.low) return std::nullopt;
    // The high limit goes first. A row with just one of the two limits has returned above, so both
    // are there to be read.
    return SpecLimits{static_cast<float>(*row.high), static_cast<float>(*row.low), false};
  });
  Build();
  ShowForm();
}

void CalcDataWindow::Build() {
  setWindowTitle(ToQ(form_.caption));
  const CalcLayout& at = form_.layout;
  // The taller of the described height without its caption and the height the buttons need with
  // 120 twips under them. With a height of 6000 and buttons at 5300 that is max(5600, 5795) =
  // 5795, so the buttons are not cut off.
  designHeight_ = std::max(at.height - kCaptionTwips, at.buttonTop + kButtonHeight + 120);
  layout_ = new TwipsLayout(this, QSize(kCalcWindowWidth, designHeight_));

  // The frames first, so the rows placed over them stay in front.
  frame1_ = new QGroupBox(ToQ(form_.groupTitles[0]), this);
  frame1_->setObjectName(QStringLiteral("Frame3D1"));
  layout_->Place(frame1_, QRect(120, at.frame1Top, 3735, at.frame1Height));
  frame2_ = new QGroupBox(ToQ(form_.groupTitles[1]), this);
  frame2_->setObjectName(QStringLiteral("Frame3D2"));
  layout_->Place(frame2_, QRect(120, at.frame2Top, 3735, at.frame2Height));
  // Set here once: ShowForm does not touch this frame, unlike the note's frame, which it shows or
  // hides again after a recompute.
  frame2_->setVisible(at.frame2Shown);
  frame3_ = new QGroupBox(ToQ(form_.noteTitle), this);
  frame3_->setObjectName(QStringLiteral("Frame3D3"));
  layout_->Place(frame3_, QRect(120, at.noteTop, 3735, at.noteHeight));
  // A calculator without a note may have a note height of 0; the design size is kept at 1 or more,
  // as the layout scales by it.
  auto* inNote = new TwipsLayout(frame3_, QSize(3735, std::max(at.noteHeight, 1)));
  note_ = new QLabel(frame3_);
  note_->setObjectName(QStringLiteral("Label1"));
  note_->setWordWrap(true);
  note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  inNote->Place(note_, QRect(120, 240, 3495, at.noteLabelHeight));
  frame3_->setVisible(form_.noteShown);

  for (int j = 0; j < 3; ++j) {
    const auto at_j = static_cast<std::size_t>(j);
    // Output lines stand 300 twips apart, at 120, 420 and 720, and are 255 high, which leaves a
    // gap of 45 between them.
    const int top = 120 + 300 * j;
    auto* name = new QLabel(ToQ(form_.outputs[at_j].name), this);
    name->setObjectName(QStringLiteral("CalcOutName_%1").arg(j));
    name->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout_->Place(name, QRect(120, top, j == 2 ? 2835 : 2775, 255));
    auto* value = new QLabel(this);
    value->setObjectName(QStringLiteral("CalcOutData_%1").arg(j));
    value->setFrameStyle(QFrame::Box | QFrame::Plain);
    value->setAutoFillBackground(true);
    value->setBackgroundRole(QPalette::Base);
    value->setAlignment(Qt::AlignCenter);
    layout_->Place(value, QRect(3060, top, 795, 255));
    name->setVisible(form_.outputs[at_j].shown);
    value->setVisible(form_.outputs[at_j].shown);
    outName_[at_j] = name;
    outData_[at_j] = value;
  }

  QFont regular = font();
  regular.setBold(false);
  // Rows count from 1, so the arrays have one entry more than there are rows and entry 0 stays
  // null. A loop over them must start at 1.
  for (int k = 1; k <= kCalcRowCount; ++k) {
    const auto at_k = static_cast<std::size_t>(k);
    const CalcRow& row = form_.Row(k);
    auto* label = new QLabel(ToQ(row.label), this);
    label->setObjectName(QStringLiteral("CalcSpec_%1").arg(k));
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    layout_->Place(label, QRect(240, row.top, row.labelWidth, kRowHeight));
    // A row gets both a box and a list whatever its kind, and row.choice decides which one shows.
    // CalcData(k) and Combo1(k) can therefore be used for a valid row without a null check.
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("CalcData_%1").arg(k));
    layout_->Place(box, QRect(2900, row.top, 800, kRowHeight));
    box->installEventFilter(this);
    boxes_->Add(box);
    auto* list = new ChoiceList(this);
    list->setObjectName(QStringLiteral("Combo1_%1").arg(k));
    list->setFont(regular);
    for (const std::string& entry : row.entries) list->addItem(ToQ(entry));
    // Adding the first entry to an empty combo box selects it; this takes the selection away, and
    // ShowForm then sets the form's own index.
    list->setCurrentIndex(-1);
    layout_->Place(list, QRect(row.listLeft, row.ListTop(), row.listWidth, kListHeight));
    list->installEventFilter(this);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so ShowForm
    // can set the list without starting another recompute.
    connect(list, &QComboBox::activated, this, [this, k](int index) { ChooseRow(k, index); });
    // A screen reader names the row's field by the row's caption.
    label->setBuddy(row.choice ? static_cast<QWidget*>(list) : box);
    label->setVisible(row.used);
    box->setVisible(row.used && !row.choice);
    list->setVisible(row.used && row.choice);
    spec_[at_k] = label;
    data_[at_k] = box;
    combo_[at_k] = list;
  }

  footer_ = new QLabel(this);
  footer_->setObjectName(QStringLiteral("Label2"));
  footer_->setAutoFillBackground(true);
  footer_->setBackgroundRole(QPalette::Base);
  footer_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // A footer line longer than the window is wide goes on on the next line.
  footer_->setWordWrap(true);
  // The footer stands over the place of the buttons, which is why it starts hidden and
  // SetFooterShown shows one or the other.
  layout_->Place(footer_, FooterPlace(kFooterTwips));
  footer_->hide();

  const int top = at.buttonTop;
  use_ = AddTwipsButton(this, layout_, "Command3", ToQ(form_.useCaption),
                        QRect(120, top, 1500, kButtonHeight));
  help_ = AddTwipsButton(this, layout_, "Command2", QStringLiteral("Help"),
                         QRect(1680, top, 615, kButtonHeight));
  cancel_ = AddTwipsButton(this, layout_, "Command1", QStringLiteral("Cancel"),
                           QRect(2370, top, 800, kButtonHeight));
  print_ = AddTwipsButton(this, layout_, "Command4", QStringLiteral("Print"),
                          QRect(3240, top, 615, kButtonHeight));
  connect(use_, &QPushButton::clicked, this, &CalcDataWindow::PressUse);
  connect(help_, &QPushButton::clicked, this, &CalcDataWindow::PressHelp);
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(print_, &QPushButton::clicked, this, &CalcDataWindow::PressPrint);
  // The rows in their numbered order, then the buttons.
  QWidget* previous = nullptr;
  // Chains the widget that shows in a used row, box or list, to the one before. Up, Down and Enter
  // follow this order too, since eventFilter moves by focusNextPrevChild.
  for (int k = 1; k <= kCalcRowCount; ++k) {
    if (!form_.Row(k).used) continue;
    QWidget* entry = form_.Row(k).choice ? static_cast<QWidget*>(Combo1(k)) : CalcData(k);
    if (previous) setTabOrder(previous, entry);
    previous = entry;
  }
  for (QWidget* button : {use_, help_, cancel_, print_}) {
    if (previous) setTabOrder(previous, button);
    previous = button;
  }
}

// Copies the form to the widgets and reads nothing back, so a value must be in the form before
// this runs or it is overwritten on the screen.
void CalcDataWindow::ShowForm() {
  for (int j = 0; j < 3; ++j) {
    const auto at = static_cast<std::size_t>(j);
    outName_[at]->setText(ToQ(form_.outputs[at].name));
    outData_[at]->setText(ToQ(form_.outputs[at].text));
    outName_[at]->setVisible(form_.outputs[at].shown);
    outData_[at]->setVisible(form_.outputs[at].shown);
  }
  for (int k = 1; k <= kCalcRowCount; ++k) {
    const CalcRow& row = form_.Row(k);
    // An unused row stays as Build hid it; going on would let row.visible bring it up.
    if (!row.used) continue;
    CalcSpec(k)->setText(ToQ(row.label));
    CalcSpec(k)->setVisible(row.visible);
    (row.choice ? static_cast<QWidget*>(Combo1(k)) : CalcData(k))->setVisible(row.visible);
    CalcSpec(k)->setEnabled(row.enabled);
    CalcData(k)->setEnabled(row.enabled);
    Combo1(k)->setEnabled(row.enabled);
    const QString text = ToQ(row.text);
    // Setting a line edit moves its cursor to the end and drops its selection and undo history, so
    // a box that already holds the text is left alone.
    if (CalcData(k)->text() != text) CalcData(k)->setText(text);
    if (Combo1(k)->currentIndex() != row.listIndex) {
      // Keeps the list from announcing a change that comes from the form and not from the user.
      const QSignalBlocker quiet(Combo1(k));
      Combo1(k)->setCurrentIndex(row.listIndex);
    }
  }
  note_->setText(MessageToQ(form_.noteText));
  // A calculator may show its note for one method only.
  frame3_->setVisible(form_.noteShown);
  note_->setEnabled(form_.noteEnabled);
}

// Gives the number of the row whose box or list this is, and -1 for another object; callers test
// for below 0 before they index a row.
int CalcDataWindow::RowOf(const QObject* watched) const {
  for (int k = 1; k <= kCalcRowCount; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if (watched == data_[at] || watched == combo_[at]) return k;
  }
  return -1;
}

void CalcDataWindow::Recompute() {
  ComputeEstimate(form_, opener_, context_.engine, CurrentPrompter(), context_.prefs,
                  context_.folder);
  ShowForm();
}

// Puts the typed text in the row, then reads the row again after CheckCalcInput, so that a text
// the check has changed is the one in the verdict. SavedRowText must be set before the check. The
// recompute is handed back as the verdict's next step and not run here, while the box is still
// being judged.
SpecBoxVerdict CalcDataWindow::LeaveRow(int k, const QString& text, const QString& entered) {
  form_.SavedRowText = FromQ(entered);
  form_.Row(k).text = FromQ(text);
  const CalcRowCheck check = CheckCalcInput(form_, k);
  SpecBoxVerdict verdict{ToQ(form_.Row(k).text), check.warning, {}};
  if (check.recompute) verdict.then = [this] { Recompute(); };
  return verdict;
}

// A choice needs no limit check, so it goes straight from the list's index to a recompute.
void CalcDataWindow::ChooseRow(int k, int index) {
  form_.Row(k).listIndex = index;
  Recompute();
}

// Returning true swallows the key, so that Up or Down in a list moves the focus and does not
// change the choice, which would alter the estimate.
bool CalcDataWindow::eventFilter(QObject* watched, QEvent* event) {
  const int k = RowOf(watched);
  if (k < 0) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Up, Down and Enter move between the controls; a list keeps its choice.
      const int step = FocusStepOf(*static_cast<QKeyEvent*>(event));
      if (step != 0) {
        focusNextPrevChild(step > 0);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void CalcDataWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Coming to the front clears ChildWindowFlag, so a mark left by an earlier help window does not
// keep this one open at the next loss. While printing, changes of activation are passed over, as
// closing then would delete the window being pictured.
void CalcDataWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || printing_) return;
  if (isActiveWindow()) {
    context_.shell.ChildWindowFlag = 0;
    return;
  }
  // A window this one opened (help) keeps it open; any other closes it.
  const bool keep = context_.shell.ChildWindowFlag != 0;
  // The flag's value is captured here, because another window may change it before the callback
  // runs. The visibility test passes over a window that has been closed by then.
  WhenActivationLost(this, [this, keep] {
    if (!keep && isVisible()) close();
  });
}

void CalcDataWindow::PressUse() {
  // The row being edited counts as left.
  if (!boxes_->LeaveFocused() || boxes_->Refusing()) return;
  // Reached once the focused box has been accepted, so the form holds what the user sees. When the
  // result does not ask for closing, the window stays open with its values.
  const CalcUseResult result =
      UseCalcValue(form_, context_.engine, context_.shell.CurrentComponent, CurrentPrompter());
  if (!result.close) return;
  // Copied out of the member first, since close() sets off the deletion of this window and nothing
  // of it should be needed afterwards.
  const std::function<void()> reactivate = request_.Reactivate;
  close();
  // The opener shows what was written at once, whether or not the
  // activation comes back to it.
  if (result.written && reactivate) reactivate();
}

void CalcDataWindow::PressHelp() {
  // Set before the help opens: the loss of activation that follows reads it and keeps this window
  // open.
  context_.shell.ChildWindowFlag = 1;
  ShowHelp(context_.shell, context_.folder, HelpTopicOf(form_.CalcMenuNumber), 0);
}

void CalcDataWindow::PressPrint() {
  // Cancel gives no value and an emptied box gives an empty one, and both end the printing. The
  // box is offered a single space, which is not empty, so accepting it unchanged still prints
  // without a comment.
  const auto comment = CurrentPrompter().InputBox(kCalcPrintPrompt, "Printed Comment", " ");
  if (!comment || comment->empty()) return;
  QPrinter& printer = ProgramPrinter();
  if (!printerSetup_(printer, this)) return;
  if (!PrintTo(printer, *comment)) {
    ShowMessage("The printer could not be started, so nothing was printed.", "Print",
                Icon::Exclamation);
  }
}

// Starts 50 twips above the buttons. Being 210 narrower than the window and 120 from the left, it
// leaves 90 on the right.
QRect CalcDataWindow::FooterPlace(int heightTwips) const {
  return QRect(120, form_.layout.buttonTop - 50, kCalcWindowWidth - 210, heightTwips);
}

// Turns the window into its printed look and back. Showing measures the text first, then sets the
// footer's place, the design height and the visibility, and resizes last; hiding goes the same way
// with a growth of 0, which restores the design height.
void CalcDataWindow::SetFooterShown(bool shown, const QString& footer) {
  // The footer takes as many lines as its text needs at the window's scale,
  // and the window grows by them.
  QString text = footer;
  int footerTwips = kFooterTwips;
  // A window without a size has no scale to divide by; the footer then keeps its least height.
  if (shown && width() > 0 && height() > 0) {
    // Pixels per twip across and down, as the window stands unprinted.
    const double across = static_cast<double>(width()) / kCalcWindowWidth;
    const double down = static_cast<double>(height()) / designHeight_;
    const int pixels = static_cast<int>(FooterPlace(kFooterTwips).width() * across);
    const QFontMetrics metrics(footer_->font());
    // A file name and date too wide for one line put the date on the next,
    // whole.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      // Breaks a line at its runs of five or more spaces, and only when it is too wide. A line of
      // nothing but spaces is kept, as breaking it would add empty lines.
      if (metrics.horizontalAdvance(line) > pixels && line.contains(QStringLiteral("     ")))
        text.replace(line, line.simplified().isEmpty()
                               ? line
                               : QString(line).replace(QRegularExpression(QStringLiteral(" {5,}")),
                                                       QStringLiteral("\n")));
    }
    // Measured in a rectangle far taller than the text can be, so the width alone decides the
    // wrapping. Half a line is added as a margin.
    const int needed =
        metrics.boundingRect(QRect(0, 0, pixels, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text)
            .height() +
        metrics.lineSpacing() / 2;
    // Pixels go back to twips through the vertical scale. At 0.0625 pixels a twip, 60 pixels need
    // 960 twips, while 30 need 480 and are raised to 615.
    footerTwips = std::max(kFooterTwips, static_cast<int>(needed / down));
  }
  footer_->setText(text);
  layout_->Place(footer_, FooterPlace(footerTwips));
  // A footer of 615 twips makes the window 200 taller, one of 960 makes it 200 + 960 - 615 = 545
  // taller.
  const int growth = shown ? kPrintGrowth + footerTwips - kFooterTwips : 0;
  layout_->SetDesignTwips(QSize(kCalcWindowWidth, designHeight_ + growth));
  for (QPushButton* button : {use_, help_, cancel_, print_}) button->setVisible(!shown);
  footer_->setVisible(shown);
  // The layout must take in the new design size before its size hint is read for the resize.
  layout_->activate();
  resize(width(), layout_->sizeHint().height());
}

// The flag goes up before the window changes and comes down after it is restored, so the resizing
// and the swapped widgets set off neither a row check nor a close. The window is put back whether
// or not the printing succeeded.
bool CalcDataWindow::PrintTo(QPrinter& printer, const std::string& comment) {
  printing_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string footer =
      CalcPrintFooter(context_.engine.ComponentFileNames[0], clock_(), comment);
  SetFooterShown(true, MessageToQ(footer));
  const bool printed = PrintPictureFitPage(printer, CaptureFormImage(this));
  SetFooterShown(false, QString());
  QApplication::restoreOverrideCursor();
  printing_ = false;
  return printed;
}

void OpenCalcWindow(const EditorContext& context, const CalcMenuRequest& request,
                    const QWidget* opener) {
  if (CalcDataWindow* open = OpenWindow()) {
    open->close();
    // Closing may leave the deletion for later, so the pointer is cleared by hand and does not
    // name the old window while the new one is loading.
    OpenWindow() = nullptr;
  }
  auto* window = new CalcDataWindow(context, request, ProgramMainWindow());
  OpenWindow() = window;
  window->resize(window->sizeHint());
  // The calculator's place is within the editor it serves, beside the
  // side it calculates for.
  const CalcLayout& at = window->Form().layout;
  PlaceOverOpener(*window, opener, QPoint(TwipsX(at.left), TwipsY(at.top)));
  window->show();
  window->raise();
  window->activateWindow();
}

// Null before the first calculator and after the last one is deleted. A window that has just
// closed can still be returned until its deletion is carried out.
CalcDataWindow* LoadedCalcWindow() { return OpenWindow(); }

}  // namespace vm
