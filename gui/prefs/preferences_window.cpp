// The Preferences window: the tabs laid out in twips, every change handed
// to the form, the keys that move between controls, and closing on
// deactivation.
#include "prefs/preferences_window.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <utility>

#include "app/decimal_comma.h"
#include "engine/flow_coef.h"
#include "filelib/window_activation.h"
#include "help/help_screens.h"
#include "platform/choice_list.h"
#include "platform/entry_keys.h"
#include "platform/handler_deletion_guard.h"
#include "platform/page_tabs.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/window_services.h"
#include "prefs/file_seek_window.h"
#include "prefs/pref_help.h"

namespace vm {

namespace {

// True when the active window is one opened with `owner` (or one of its
// own windows) as its parent.
bool OwnsActiveWindow(const QWidget* owner) {
  // Climbs from the active window through its parents, so a window opened by a child window counts
  // as well. When no window of the program is active the loop does not run and the answer is
  // false.
  for (const QWidget* w = QApplication::activeWindow(); w != nullptr; w = w->parentWidget()) {
    if (w == owner) return true;
  }
  return false;
}

// The design of one tab's page and of the button column, in twips.
constexpr int kPageWidth = 6400;
// Shared by the pages and the button column, so that both have the same height in the row that
// holds them.
constexpr int kPageHeight = 6300;
constexpr int kColumnWidth = 1900;
// A list's row: its caption on the left, the list on the right.
constexpr int kCaptionLeft = 180;
constexpr int kCaptionWidth = 2900;
// Must match where AddListRow puts a list: 180 + 2900 + a gap of 80 = 3160. Controls placed
// directly at kListLeft then line up with the lists. The lists end at 3160 + 3080 = 6240, inside
// the page's 6400.
constexpr int kListLeft = 3160;
constexpr int kListWidth = 3080;
constexpr int kRowHeight = 420;

// The window deletes itself when it closes, and the QPointer then turns null by itself. A
// reference is returned so that callers can also set or clear it.
QPointer<PreferencesWindow>& OpenWindow() {
  static QPointer<PreferencesWindow> window;
  return window;
}

QLabel* AddLabel(QWidget* page, TwipsLayout* layout, const QString& name, const QString& text,
                 QRect twips) {
  auto* label = new QLabel(text, page);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout->Place(label, twips);
  return label;
}

QGroupBox* AddFrame(QWidget* page, TwipsLayout* layout, const char* name, const QString& caption,
                    QRect twips) {
  auto* frame = new QGroupBox(caption, page);
  frame->setObjectName(QString::fromLatin1(name));
  layout->Place(frame, twips);
  return frame;
}

// Builds the object name of one control in a numbered group: "Combo1" with 34 gives "Combo1_34".
QString Indexed(const char* name, int index) {
  return QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index);
}

}  // namespace

PreferencesWindow::PreferencesWindow(const PrefFormContext& ctx, const ViewerContext& viewers,
                                     std::function<void()> stored, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      form_(ctx),
      ctx_(ctx),
      viewers_(viewers),
      stored_(std::move(stored)),
      seek_([this](const std::string& name) {
        // The seek window gets this window as its parent, so OwnsActiveWindow recognises it and
        // the loss of activation does not close Preferences during a search.
        return FileSeekWindow::Seek(ctx_.shell.SoughtFile, name, this);
      }) {
  setObjectName(QStringLiteral("frmPref"));
  setWindowTitle(QStringLiteral("Preferences"));
  // close() therefore ends the object's life as well; nothing may keep a plain pointer to the
  // window past it.
  setAttribute(Qt::WA_DeleteOnClose);
  numberBoxes_ = new SpecBoxes(this, [this](QLineEdit&, const QString& text,
                                            const QString& entered) {
    // The order of these calls matters. The form hears BoxFocused while it holds the text the box
    // had on entry, and checks the pressure while it holds the text typed since. With one SetBox
    // left out, both calls would see the same value.
    form_.SetBox(kPrefBoxTestPressure, FromQ(entered));
    form_.BoxFocused(kPrefBoxTestPressure);
    form_.SetBox(kPrefBoxTestPressure, FromQ(text));
    const std::optional<Message> warning = form_.TestPressureLeft(DecimalCommaInUse());
    // The text is read back from the form after the check, so a value the check changed is what
    // the verdict carries.
    return std::optional<SpecBoxVerdict>(
        SpecBoxVerdict{ToQ(form_.Box(kPrefBoxTestPressure)), warning, {}});
  });
  // Only OK keeps what was typed: a refusal not yet told when the window
  // goes by another road goes with it.
  numberBoxes_->DropsWarningsOnClose();
  // A number too large to hold is told by the pressure's range, as any beyond it.
  numberBoxes_->RuleLimitsTooLargeNumbers();
  // A number typed with a comma is advised only as a pressure the range takes.
  numberBoxes_->HeldTo([](const QLineEdit&) -> std::optional<SpecLimits> {
    return SpecLimits{static_cast<float>(kHighestTestPressure),
                      static_cast<float>(kLowestTestPressure), false};
  });

  // A screen reader hears the page the page keys bring up, wherever the
  // keyboard stands.
  tabs_ = new PageTabs(this);
  tabs_->setObjectName(QStringLiteral("SSTab1"));
  // Every tab's caption stays in view: the window widens for them.
  tabs_->setUsesScrollButtons(false);
  // The tab's index also picks the case in BuildTab, and indexes above 4 fall to its default.
  // Adding or reordering captions in PrefTabs therefore needs the same change there.
  for (int tab = 0; tab < static_cast<int>(PrefTabs().size()); ++tab) {
    tabs_->addTab(BuildTab(tab), ToQ(PrefTabs()[static_cast<std::size_t>(tab)].caption));
  }
  // The page keys of a desktop's tab dialogs work from anywhere in the
  // window, not only from the tab bar; a focus on the page left goes to
  // the page shown.
  const auto turnPage = [this](int step) {
    const int count = tabs_->count();
    // Adding count keeps the left operand from going negative, as C++ would give a negative
    // remainder. With six pages, stepping back from page 0 gives (0 - 1 + 6) % 6 = 5, the last
    // page.
    tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
  };
  // Shift+Tab commonly arrives as Key_Backtab rather than Key_Tab, so the backward step is
  // registered under both.
  const std::pair<QKeyCombination, int> pageKeys[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                                                      {Qt::CTRL | Qt::Key_PageDown, 1},
                                                      {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                                                      {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
                                                      {Qt::CTRL | Qt::Key_PageUp, -1}};
  for (const auto& pageKey : pageKeys) {
    auto* shortcut = new QShortcut(QKeySequence(pageKey.first), this);
    const int step = pageKey.second;
    // Captured by value, since turnPage and step are gone by the time the shortcut fires.
    connect(shortcut, &QShortcut::activated, this, [turnPage, step] { turnPage(step); });
  }

  auto* column = new QWidget(this);
  auto* place = new TwipsLayout(column, QSize(kColumnWidth, kPageHeight));
  column->setMinimumSize(TwipsX(kColumnWidth), TwipsY(kPageHeight));
  // The index is both the button's slot in buttons_ and the number Press receives. BuildTab has
  // already filled the slots of the buttons that stand on the pages.
  auto button = [&](int index, const QString& text, QRect twips) {
    buttons_[static_cast<std::size_t>(index)] =
        AddTwipsButton(column, place, qPrintable(Indexed("Command1", index)), text, twips);
  };
  button(kPrefOk, QStringLiteral("OK"), QRect(120, 400, 1660, 420));
  button(kPrefCancel, QStringLiteral("Cancel"), QRect(120, 940, 1660, 420));
  button(kPrefRestartTips, QStringLiteral("Restart Showing\nHelp Tips"),
         QRect(120, 1600, 1660, 660));
  button(kPrefTurnOffTips, QStringLiteral("Turn Off Showing\nHelp Tips"),
         QRect(120, 2380, 1660, 660));
  button(kPrefHelp, QStringLiteral("Help"), QRect(120, 3160, 1660, 420));
  button(kPrefDontAskUpdating, QStringLiteral("Don't Ask About\nUpdating"),
         QRect(120, 5400, 1660, 660));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(TwipsX(60), TwipsY(60), TwipsX(60), TwipsY(60));
  row->addWidget(tabs_);
  row->addWidget(column);

  // Runs after the tabs and the column are built, since an unfilled slot would hand connect a null
  // sender.
  for (int index = 0; index < kPrefButtonCount; ++index) {
    connect(buttons_[static_cast<std::size_t>(index)], &QPushButton::clicked, this,
            [this, index] { Press(index); });
  }
  // Decided once, when the window is built: a hook installed later does not enable the button of a
  // window already open.
  buttons_[kPrefGraphColors]->setEnabled(static_cast<bool>(GraphColorsHook()));

  // The form is loaded before it is shown, and ShowForm reaches for controls on several tabs, so
  // both wait until all the pages exist.
  form_.Load();
  ShowForm();
  tabs_->setCurrentIndex(0);
  // Taken last, when the captions and lists are filled, because the size hint depends on them.
  // After this the user cannot resize the window.
  setFixedSize(sizeHint());
}

// The function is kept in a static, so it can be installed before a Preferences window exists and
// serves later ones too. It is empty until someone sets it.
std::function<void()>& PreferencesWindow::GraphColorsHook() {
  static std::function<void()> hook;
  return hook;
}

// Creates one caption and list pair and records it under the list's number in captions_ and
// combos_. Callers that need another arrangement place the two again afterwards.
void PreferencesWindow::AddListRow(QWidget* page, TwipsLayout* layout, int list, int left, int top,
                                   int captionWidth, int listWidth) {
  const auto at = static_cast<std::size_t>(list);
  captions_[at] = AddLabel(page, layout, Indexed("SpecName", list), ToQ(PrefCaption(list)),
                           QRect(left, top, captionWidth, kRowHeight));
  auto* combo = new ChoiceList(page);
  combo->setObjectName(Indexed("Combo1", list));
  combo->setEditable(false);
  combo->installEventFilter(this);
  // The list sits 30 twips below the row's top and is 60 lower than the row, which centres it: a
  // row at 150 gives a list from 180 to 540.
  layout->Place(combo, QRect(left + captionWidth + 80, top + 30, listWidth, kRowHeight - 60));
  combos_[at] = combo;
  // A screen reader names the list and the box below by their captions.
  captions_[at]->setBuddy(combo);
  // Every way the choice changes reaches the form, the keys' included.
  connect(combo, &QComboBox::currentIndexChanged, this, [this, list](int position) {
    form_.Choose(list, position);
    // These two lists switch the path boxes on and off, so the controls follow at once. The form
    // has to take the choice first, because UpdatePathControls asks the form.
    if (list == kPrefExampleSource || list == kPrefHideFlowBenchHeads) UpdatePathControls();
  });
}

void PreferencesWindow::AddBox(QWidget* page, TwipsLayout* layout, int box, QRect twips) {
  auto* edit = new QLineEdit(page);
  edit->setObjectName(Indexed("SpecData", box));
  edit->setMaxLength(PrefBoxLimit(box));
  edit->installEventFilter(this);
  layout->Place(edit, twips);
  boxes_[static_cast<std::size_t>(box)] = edit;
  // Its caption is made before it.
  if (QLabel* caption = boxCaptions_[static_cast<std::size_t>(box)]) caption->setBuddy(edit);
  // A refused number put back reaches the form too.
  connect(edit, &QLineEdit::textChanged, this,
          [this, box](const QString& text) { form_.SetBox(box, FromQ(text)); });
  // The test pressure is the one box that goes through the number checks; the selection in the
  // others is handled by eventFilter.
  if (box == kPrefBoxTestPressure) numberBoxes_->Add(edit);
}

// Builds one page and files its controls in the window's arrays, which ShowForm and Press rely on
// later. The order of creation is also the order in which Tab, the arrows and Enter visit the
// controls, so moving a line here changes keyboard movement.
QWidget* PreferencesWindow::BuildTab(int tab) {
  // Made without a parent; the addTab call in the constructor takes ownership of the page.
  auto* page = new QWidget;
  page->setObjectName(Indexed("Tab", tab));
  page->setMinimumSize(TwipsX(kPageWidth), TwipsY(kPageHeight));
  auto* layout = new TwipsLayout(page, QSize(kPageWidth, kPageHeight));
  // An ordinary row of the tab, or of a frame on it.
  auto row = [&](int list, int top) {
    AddListRow(page, layout, list, kCaptionLeft, top, kCaptionWidth, kListWidth);
  };
  auto boxCaption = [&](int box, QRect twips) {
    // The 100 keeps these names apart from the list captions, which use the same "SpecName" with
    // the bare list number. It holds as long as list numbers stay below 100.
    boxCaptions_[static_cast<std::size_t>(box)] =
        AddLabel(page, layout, Indexed("SpecName", 100 + box), ToQ(PrefBoxCaption(box)), twips);
  };
  auto note = [&](const char* name, const char* text, QRect twips) {
    AddLabel(page, layout, QString::fromLatin1(name), QString::fromLatin1(text), twips);
  };
  auto findButton = [&](int index, QRect twips) {
    buttons_[static_cast<std::size_t>(index)] = AddTwipsButton(
        page, layout, qPrintable(Indexed("Command1", index)), QStringLiteral("Find"), twips);
  };
  switch (tab) {
    case 0: {
      int top = 150;
      // The numbers are list indexes in their order down the page, not a range. An ordinary row
      // moves the next one down by 420 + 80 = 500 twips, the two-line one by 2 * 420 + 100 = 940.
      for (int list : {34, 3, 25, 30, 6, 19, 36}) {
        if (list == kPrefCommonListMode) {
          // Its caption takes two lines.
          AddListRow(page, layout, list, kCaptionLeft, top, kCaptionWidth, kListWidth);
          // Placed a second time to make the caption 840 twips high; the list beside it keeps its
          // ordinary height.
          layout->Place(captions_[static_cast<std::size_t>(list)],
                        QRect(kCaptionLeft, top, kCaptionWidth, 2 * kRowHeight));
          top += 2 * kRowHeight + 100;
          continue;
        }
        row(list, top);
        top += kRowHeight + 80;
      }
      // These two are built although they are hidden, because ShowForm fills a combo for every
      // list number and needs one in each slot.
      for (int list : {kPrefUserExperience, kPrefEnlargeMainScreen}) {
        row(list, top);
        captions_[static_cast<std::size_t>(list)]->hide();
        combos_[static_cast<std::size_t>(list)]->hide();
      }
      break;
    }
    case 1: {
      const int wide = 4700;
      for (auto [list, top] : {std::pair{kPrefAutoLinkProgram, 150}, {kPrefSendCurveMode, 1050}}) {
        // Side by side at this width the list would run to 180 + 4700 + 80 + 4700 = 9660 twips,
        // past the page's 6400. The two calls below therefore put the list under its caption.
        AddListRow(page, layout, list, kCaptionLeft, top, wide, wide);
        layout->Place(captions_[static_cast<std::size_t>(list)],
                      QRect(kCaptionLeft, top, wide, kRowHeight));
        layout->Place(combos_[static_cast<std::size_t>(list)],
                      QRect(kCaptionLeft, top + kRowHeight, wide, kRowHeight - 60));
      }
      findButton(kPrefFindVehicle, QRect(5000, 150 + kRowHeight - 20, 1200, 400));
      note("SpecName_Hidden", "Choose Data NOT To Display", QRect(kCaptionLeft, 2000, 1800, 700));
      buttons_[kPrefRestoreAll] =
          AddTwipsButton(page, layout, "Command1_6", QStringLiteral("Restore All"),
                         QRect(kCaptionLeft, 2800, 1600, 420));
      list1_ = new QListWidget(page);
      list1_->setObjectName(QStringLiteral("List1"));
      // A screen reader names the list by its caption.
      list1_->setAccessibleName(QStringLiteral("Choose Data NOT To Display"));
      list1_->setSelectionMode(QAbstractItemView::MultiSelection);
      layout->Place(list1_, QRect(2100, 2000, 4140, 3000));
      connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
        // The signal does not say which rows changed, so the whole selection is copied. Row i of
        // the list stands for the form's hidden item i, so the list must stay unsorted.
        for (int i = 0; i < list1_->count(); ++i) {
          form_.SetHiddenChosen(i, list1_->item(i)->isSelected());
        }
      });
      row(kPrefAllowChassisDynoLoss, 5250);
      break;
    }
    case 2: {
      // A frame is a sibling of the controls that appear inside it, not their parent. It is made
      // first because later siblings are drawn above earlier ones; made last, it would lie over
      // them and take their clicks.
      AddFrame(page, layout, "Frame1", QStringLiteral("Program Title Comments"),
               QRect(60, 60, 6280, 1750));
      boxCaption(kPrefBoxTitle1, QRect(kCaptionLeft, 380, 1400, kRowHeight));
      AddBox(page, layout, kPrefBoxTitle1, QRect(1700, 410, 4460, 360));
      boxCaption(kPrefBoxTitle2, QRect(kCaptionLeft, 830, 1400, kRowHeight));
      AddBox(page, layout, kPrefBoxTitle2, QRect(1700, 860, 4460, 360));
      note("Label1",
           "Tip:  Enter text (company name, phone #, etc) which will appear at top of printouts.",
           QRect(kCaptionLeft, 1250, 6000, 500));
      // Five rows of 480 twips bring top from 1900 to 4300, where the next frame begins. Its rows
      // then stand at 4600 and 5080, and the button under it ends at 4300 + 1380 + 420 = 6100,
      // within the page's 6300.
      int top = 1900;
      for (int list : {23, 13, 14, 8, 21}) {
        row(list, top);
        top += kRowHeight + 60;
      }
      AddFrame(page, layout, "Frame2", QStringLiteral("Printing Special Calculations"),
               QRect(60, top, 6280, 1250));
      row(kPrefFixedFontChoice, top + 300);
      row(kPrefPrintFontSize, top + 780);
      buttons_[kPrefGraphColors] =
          AddTwipsButton(page, layout, "Command1_4", QStringLiteral("Set Graph Colors"),
                         QRect(kCaptionLeft, top + 1380, 2200, 420));
      break;
    }
    case 3: {
      row(kPrefMetricUnits, 150);
      boxCaption(kPrefBoxTestPressure, QRect(kCaptionLeft, 630, kCaptionWidth, kRowHeight));
      AddBox(page, layout, kPrefBoxTestPressure, QRect(kListLeft, 660, 1400, 360));
      row(kPrefIntakeValveClearanceGoal, 1110);
      row(kPrefExhaustValveClearanceGoal, 1590);
      AddFrame(page, layout, "Frame3", QStringLiteral("Miscellaneous"),
               QRect(60, 2070, 6280, 2000));
      row(kPrefJetRecommendationStyle, 2370);
      row(kPrefCalcRepeatability, 2850);
      note("Label2",
           "Requesting more than Standard Repeatability significantly increases the calculation "
           "time.  Also, 'Calc Errors' (calculations not converging on a repeatable answer) are "
           "more likely with non-Standard repeatability.  Watch for 'Calc Error' flag in results.",
           QRect(kCaptionLeft, 3300, 6040, 720));
      AddFrame(page, layout, "Frame4", QStringLiteral("Cam / Valve Train"),
               QRect(60, 4160, 6280, 1660));
      // These rows are 440 twips apart instead of the 480 used above. The third ends at 5340 + 420
      // = 5760, inside the frame's bottom at 5820; at 480 it would end at 5840.
      row(kPrefPumpUpLossMode, 4460);
      row(kPrefValveTossLossMode, 4900);
      row(kPrefAdvertisedLiftIndex, 5340);
      break;
    }
    case 4: {
      // A list that turns a path on or off, the path's caption with its
      // "Find" and the path's box under them.
      auto pathBlock = [&](int list, int box, int find, int top) {
        row(list, top);
        boxCaption(box, QRect(kCaptionLeft, top + 470, kCaptionWidth, kRowHeight));
        findButton(find, QRect(kListLeft, top + 470, 1200, 400));
        AddBox(page, layout, box, QRect(kCaptionLeft, top + 930, 6060, 360));
      };
      row(kPrefAllowTypedCamFile, 150);
      AddFrame(page, layout, "Frame5", QStringLiteral("Standard Velmora Examples"),
               QRect(60, 650, 6280, 3000));
      pathBlock(kPrefExampleSource, kPrefBoxStdEditionPath, kPrefFindStdEdition, 950);
      note("Label3",
           "If you choose to use Examples from your std. Velmora (not this Pro version), supply "
           "the path where your std Velmora is saved.  Usually this is the   "
           "C:\\QUORVSFT.QRV\\VM32  directory or folder.",
           QRect(kCaptionLeft, 2300, 6060, 760));
      row(kPrefSkipExampleComparison, 3120);
      AddFrame(page, layout, "Frame6", QStringLiteral("Quorvane' Sorvel"),
               QRect(60, 3750, 6280, 1700));
      pathBlock(kPrefHideFlowBenchHeads, kPrefBoxFlowBenchFolder, kPrefFindFlowBench, 4050);
      break;
    }
    default: {
      row(kPrefOldCalcMatch, 150);
      row(kPrefCycleChannelChoice, 630);
      AddFrame(page, layout, "Frame7", QStringLiteral("Preliminary Inputs"),
               QRect(60, 1150, 6280, 2700));
      int top = 1450;
      for (int list : {20, 24, 28, 29, 35}) {
        row(list, top);
        top += kRowHeight + 60;
      }
      break;
    }
  }
  return page;
}

// Copies the form's state into the controls. The lists are silenced while they are filled; the
// boxes are not, and their textChanged merely hands the form the text it just gave.
void PreferencesWindow::ShowForm() {
  for (int list = 0; list < kPrefListCount; ++list) {
    QComboBox* combo = Combo1(list);
    const QSignalBlocker quiet(combo);  // filling the list is no choice
    combo->clear();
    for (const std::string& item : form_.Items(list)) combo->addItem(ToQ(item));
    combo->setCurrentIndex(form_.Choice(list));
  }
  for (int box : kPrefBoxes) SetBoxText(box, form_.Box(box));
  // Clearing and selecting rows would otherwise run the handler that writes the selection back,
  // changing the form's choices while they are being read here.
  const QSignalBlocker blocker(list1_);
  list1_->clear();
  for (int i = 0; i < static_cast<int>(form_.HiddenDataNames().size()); ++i) {
    list1_->addItem(ToQ(form_.HiddenDataNames()[static_cast<std::size_t>(i)]));
    list1_->item(i)->setSelected(form_.HiddenChosen(i));
  }
  // Needed here because the silenced lists did not trigger it themselves.
  UpdatePathControls();
}

void PreferencesWindow::SetBoxText(int box, const std::string& text) {
  QLineEdit* edit = SpecData(box);
  // A path found or stored longer than the box takes by typing is kept
  // whole: cutting it would name another folder.
  edit->setMaxLength(std::max(PrefBoxLimit(box), static_cast<int>(ToQ(text).size())));
  edit->setText(ToQ(text));
}

// A path's caption, box and Find button are switched together, so a disabled path cannot be
// changed through its button.
void PreferencesWindow::UpdatePathControls() {
  const bool edition = form_.StdEditionPathEnabled();
  boxCaptions_[kPrefBoxStdEditionPath]->setEnabled(edition);
  SpecData(kPrefBoxStdEditionPath)->setEnabled(edition);
  Command1(kPrefFindStdEdition)->setEnabled(edition);
  const bool flow = form_.FlowBenchPathEnabled();
  boxCaptions_[kPrefBoxFlowBenchFolder]->setEnabled(flow);
  SpecData(kPrefBoxFlowBenchFolder)->setEnabled(flow);
  Command1(kPrefFindFlowBench)->setEnabled(flow);
}

void PreferencesWindow::Activated() {
  form_.Activated();
  UpdatePathControls();
}

// A non-zero flag means a window opened from here is about to take the activation, and this one
// must survive the loss.
void PreferencesWindow::Deactivated() {
  if (ctx_.shell.ChildWindowFlag == 0) close();
}

// The one place where a button number becomes an action; Escape comes through here too. Two of the
// actions can close the window, which then deletes itself, so nothing follows the close.
void PreferencesWindow::Press(int index) {
  switch (index) {
    case kPrefOk:
      return Ok();
    case kPrefCancel:
      close();
      return;
    case kPrefHelp:
      RunWaitingEvents();
      ShowPrefHelp(viewers_);
      return;
    case kPrefRestartTips:
      return form_.RestartTips();
    case kPrefTurnOffTips:
      return form_.TurnOffTips();
    case kPrefDontAskUpdating:
      return form_.DontAskAboutUpdating();
    case kPrefGraphColors:
      if (!GraphColorsHook()) return;
      // Set before the hook runs, because opening the other window takes the activation away and
      // Deactivated would close this one while the flag is 0.
      ctx_.shell.ChildWindowFlag = 1;
      GraphColorsHook()();
      return;
    case kPrefRestoreAll:
      form_.RestoreAll();
      // Brings the list into line with the form. If rows were selected, the selection handler runs
      // and writes the same cleared state to the form again.
      list1_->clearSelection();
      return;
    case kPrefFindVehicle:
      form_.FindVehicleProgram(seek_);
      return;
    case kPrefFindFlowBench:
      return Find(&PrefForm::FindFlowBenchProgram, kPrefBoxFlowBenchFolder);
    case kPrefFindStdEdition:
      return Find(&PrefForm::FindStdEdition, kPrefBoxStdEditionPath);
    default:
      return;
  }
}

// Shared by the two searches whose result lands in a path box; the member pointer says which one
// to run. The box is then refreshed from the form, whatever the search returned.
void PreferencesWindow::Find(void (PrefForm::*find)(const PrefSeek&), int box) {
  (form_.*find)(seek_);
  SetBoxText(box, form_.Box(box));
}

void PreferencesWindow::Ok() {
  // A number refused stays in front with its warning.
  if (numberBoxes_->Refusing() || !numberBoxes_->LeaveFocused()) return;
  // Reached once the number boxes hold no refusal and the focused one has been left, so the form
  // does not store a pressure still in dispute.
  const PrefOkResult result = form_.Ok();
  if (result == PrefOkResult::KeptOpen) {
    // The form may hold another units choice than the list after this result. The list is set back
    // silently, so that the correction is not taken for a new choice by the user.
    const QSignalBlocker quiet(Combo1(kPrefMetricUnits));
    Combo1(kPrefMetricUnits)->setCurrentIndex(form_.Choice(kPrefMetricUnits));
    return;
  }
  if (result != PrefOkResult::Stored) return;
  // The callback comes before close(), while the window and its stored function still exist. It is
  // skipped when none was given.
  if (stored_) stored_();
  close();
}

bool PreferencesWindow::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return QWidget::eventFilter(watched, event);
  // For a widget that is not in boxes_, find returns the end and the index equals the array's
  // size, which the next line tests. This filter also serves the lists, so that case is ordinary.
  const int box =
      static_cast<int>(std::find(boxes_.begin(), boxes_.end(), widget) - boxes_.begin());
  const bool isBox = box < static_cast<int>(boxes_.size());
  if (event->type() == QEvent::KeyPress) {
    // The arrows and Enter move between the controls and never change a
    // list's choice.
    if (const int step = FocusStepOf(*static_cast<QKeyEvent*>(event))) {
      // The sign of the step gives the direction. Returning true keeps the key from the control,
      // where an arrow would have changed a list's choice.
      focusNextPrevChild(step > 0);
      return true;
    }
  }
  // Returning false lets the control still handle the event itself.
  if (selection_.ClickEnded(watched, event)) return false;
  // The test pressure box is left out because numberBoxes_ looks after it.
  if (isBox && box != kPrefBoxTestPressure && event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Focus that returns from a popup, such as the box's own context menu, is no new entry;
    // treating it as one could disturb the selection the user was working with.
    if (reason != Qt::PopupFocusReason) selection_.Entered(*static_cast<QLineEdit*>(widget), reason);
  }
  return QWidget::eventFilter(watched, event);
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event) {
  // The window is a plain QWidget with a dialog's flags, so it lacks QDialog's own handling of
  // Escape.
  if (event->key() == Qt::Key_Escape) {
    Press(kPrefCancel);
    return;
  }
  QWidget::keyPressEvent(event);
}

void PreferencesWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The same event reports gaining and losing the activation, so isActiveWindow has to tell them
  // apart.
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    Activated();
  } else {
    // The graph colours window, opened with this window as its owner, clears
    // the child flag as it becomes active, before this window hears of its
    // loss: a window of its own never closes it.
    WhenActivationLost(this, [this] {
      // Checked when the callback runs rather than now, since the window that takes over may not
      // be active yet. An owned window in front, such as the file search, keeps this one open.
      if (!OwnsActiveWindow(this)) Deactivated();
    });
  }
}

void OpenPreferencesWindow(ProgramState& program, std::function<void()> stored) {
  // Asked for again, the window comes to the front with the choices the
  // user made in it.
  if (OpenWindow() && OpenWindow()->isVisible() && OpenWindow()->OpenedOn(program.shell)) {
    ShowOpenWindowAgain(*OpenWindow());
    return;
  }
  // Reached when the kept window is hidden or was opened on another shell state. If it refuses to
  // close it is still there, and a second one must not be made beside it.
  if (CloseKeptWindow(OpenWindow())) return;
  auto* window = new PreferencesWindow(ProgramPrefContext(program), ProgramViewers(program),
                                       std::move(stored), ProgramMainWindow());
  // Recorded before it is shown, so that a request arriving while it opens finds this window.
  OpenWindow() = window;
  ShowInFront(*window);
  // Called directly so that the form is brought up to date even if no activation event has come.
  // When one does come, the form hears of it twice.
  window->Activated();
}

// Null when no window exists; one that exists may still be hidden.
PreferencesWindow* LoadedPreferencesWindow() { return OpenWindow(); }

// The result is dropped: a window that refuses to close simply stays open and known.
void ClosePreferencesWindow() { CloseKeptWindow(OpenWindow()); }

}  // namespace vm
