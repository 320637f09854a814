/*
 * Lets the user choose what the See-Engine window shows and how it draws it. The constructor lays
 * out the controls and Fill sets them from the configuration, the RPM grid and the head file.
 * Buttons and Escape go through ApplyWatchOptions, where OK hands the choices to the free function
 * of the same name; a refused choice keeps the window open. On closing, closeEvent reports through
 * closedBy whether a button ended it, which the opener uses to decide when to reload.
 */
#include "seeengine/see_engine_options_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>

#include "platform/choice_list.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "seeengine/watch_options.h"
#include "seeengine/watch_table_file.h"

namespace vm {

namespace {

const QSize kDesign(4860, 4560);

bool OpenWithDesktop(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// One opener is shared by all windows of this class, and it is made on first use.
SeeEngineOptionsWindow::TableOpener& Opener() {
  static SeeEngineOptionsWindow::TableOpener opener = OpenWithDesktop;
  return opener;
}

QGroupBox* Frame(QWidget* parent, TwipsLayout* layout, const char* name, const QString& caption,
                 QRect twips) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromLatin1(name));
  layout->Place(frame, twips);
  return frame;
}

QRadioButton* Option(QGroupBox* frame, TwipsLayout* layout, const QString& name,
                     const QString& caption, QRect twips) {
  // Radio buttons exclude each other within one parent, so the frame as parent keeps the emphasis
  // and thickness choices independent.
  auto* option = new QRadioButton(caption, frame);
  option->setObjectName(name);
  layout->Place(option, twips);
  return option;
}

}  // namespace

void SeeEngineOptionsWindow::SetTableOpener(TableOpener opener) {
  Opener() = opener ? std::move(opener) : TableOpener(OpenWithDesktop);
}

SeeEngineOptionsWindow::SeeEngineOptionsWindow(const ResultsContext& context,
                                               const QString& rpmWatched, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(context) {
  setObjectName(QStringLiteral("frmPisOpt"));
  setWindowTitle(QStringLiteral("'See Engine' Options"));
  // The window deletes itself after closing, so a plain pointer to it must not be used from then
  // on.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new TwipsLayout(this, kDesign);

  QGroupBox* emphasis =
      Frame(this, layout, "Frame3D1", QStringLiteral("Emphasize"), QRect(120, 120, 4620, 1080));
  // The options are placed from the frame's own corner, hence a second layout with the frame's
  // size in twips.
  auto* inEmphasis = new TwipsLayout(emphasis, QSize(4620, 1080));
  emphasis_[0] = Option(emphasis, inEmphasis, QStringLiteral("Option3D1_0"),
                        QStringLiteral("Intake Valve"), QRect(240, 300, 2040, 300));
  emphasis_[1] = Option(emphasis, inEmphasis, QStringLiteral("Option3D1_1"),
                        QStringLiteral("Exhaust Valve"), QRect(2400, 300, 2040, 300));
  emphasis_[2] =
      Option(emphasis, inEmphasis, QStringLiteral("Option3D1_2"),
             QStringLiteral("Intake and Exhaust Valve Equally"), QRect(240, 660, 4200, 300));

  QGroupBox* thickness =
      Frame(this, layout, "Frame3D2", QStringLiteral("Thickness of Selected Lines"),
            QRect(120, 1320, 4620, 780));
  auto* inThickness = new TwipsLayout(thickness, QSize(4620, 780));
  thickness_[0] = Option(thickness, inThickness, QStringLiteral("Option3D2_0"),
                         QStringLiteral("Thin Lines"), QRect(240, 330, 2040, 300));
  thickness_[1] = Option(thickness, inThickness, QStringLiteral("Option3D2_1"),
                         QStringLiteral("Thick Lines (slower)"), QRect(2400, 330, 2100, 300));

  const struct {
    const char* caption;
    QRect label;
    QRect list;
  } rows[3] = {{"RPM to See (analyze)", QRect(120, 2280, 2400, 300), QRect(2640, 2250, 2100, 330)},
               {"Data To Graph", QRect(120, 2640, 2400, 300), QRect(2640, 2610, 2100, 330)},
               {"Typical Dimensions of Common Heads", QRect(120, 3240, 4620, 300),
                QRect(120, 3570, 4620, 330)}};
  // The order of the rows fixes the list indexes that Fill and ApplyWatchOptions rely on: 0 RPM, 1
  // graph data, 2 typical head.
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(QString::fromLatin1(rows[i].caption), this);
    label->setObjectName(QStringLiteral("SpecName_%1").arg(i));
    layout->Place(label, rows[i].label);
    auto* list = new ChoiceList(this);
    list->setObjectName(QStringLiteral("cmbSpecData_%1").arg(i));
    layout->Place(list, rows[i].list);
    // A screen reader names the list by its caption.
    label->setBuddy(list);
    lists_[static_cast<size_t>(i)] = list;
  }

  const char* captions[3] = {"OK", "Cancel", "Tabular Data"};
  const int lefts[3] = {120, 1680, 3240};
  for (int i = 0; i < 3; ++i) {
    buttons_[static_cast<size_t>(i)] =
        AddTwipsButton(this, layout, QStringLiteral("Command1_%1").arg(i).toLatin1().constData(),
                       QString::fromLatin1(captions[i]), QRect(lefts[i], 4080, 1500, 375));
    connect(buttons_[static_cast<size_t>(i)], &QPushButton::clicked, this,
            [this, i] { ApplyWatchOptions(i); });
  }
  // Fill needs the lists and options to exist already.
  Fill(rpmWatched);
  resize(TwipsX(kDesign.width()), TwipsY(kDesign.height()));
}

void SeeEngineOptionsWindow::Fill(const QString& rpmWatched) {
  const WatchRpmList rpms =
      WatchRpmChoices(ctx_.grid, ctx_.results.RpmPointCount, FromQ(rpmWatched));
  for (const std::string& rpm : rpms.rpms) lists_[0]->addItem(ToQ(rpm));
  lists_[0]->setCurrentIndex(rpms.selected);
  for (const std::string& choice : kWatchGraphChoices) lists_[1]->addItem(ToQ(choice));
  const int graph = ctx_.config.PistonWatchGraph;
  // A stored choice outside the list selects nothing instead of a wrong entry.
  lists_[1]->setCurrentIndex(graph >= 0 && graph < lists_[1]->count() ? graph : -1);
  // If the stored value is not 0, 1 or 2, no option ends up checked.
  for (int i = 0; i < 3; ++i)
    emphasis_[static_cast<size_t>(i)]->setChecked(ctx_.config.PistonWatchEmphasis == i);
  for (int i = 0; i < 2; ++i)
    thickness_[static_cast<size_t>(i)]->setChecked(ctx_.config.PistonWatchThickLines == i);
  // heads_ keeps the order of the list, so the list's index can be used as an index into it.
  heads_ = ReadHeadAngleFile(HeadAngleFilePath(ctx_.folder));
  for (const std::string& head : heads_) lists_[2]->addItem(ToQ(head));
  // No head is chosen at the start, so OK passes -1 unless the user picks one.
  lists_[2]->setCurrentIndex(-1);
}

// Index 2 shows the table and leaves the window open; 1 skips the applying and goes straight to
// the close.
void SeeEngineOptionsWindow::ApplyWatchOptions(int index) {
  if (index == 2) {
    ShowTable();
    return;
  }
  if (index == 0) {
    // With no emphasis option checked, c.emphasis keeps its default.
    WatchOptionChoices c;
    c.rpm = lists_[0]->currentIndex();
    c.graph = lists_[1]->currentIndex();
    for (int i = 0; i < 3; ++i)
      if (emphasis_[static_cast<size_t>(i)]->isChecked()) c.emphasis = i;
    c.thickLines = thickness_[1]->isChecked() ? 1 : 0;
    c.head = lists_[2]->currentIndex();
    std::string message;
    // The vm:: prefix is needed, as the member function of the same name would hide the free one.
    // On failure the message is shown and the user's choices stay on the screen to be corrected.
    if (!vm::ApplyWatchOptions(c, ctx_.grid, heads_, ctx_.prefs.MetricUnits(), ctx_.shell,
                               ctx_.config, ctx_.engine, message)) {
      ShowMessage(message);
      return;
    }
  }
  // Must be set before close(), since closeEvent sends the value out.
  byButton_ = true;
  close();
}

void SeeEngineOptionsWindow::ShowTable() {
  // The notice comes before the viewer is started, and a second message follows if nothing could
  // open the file.
  ShowMessage(TabularDataNotice());
  const QString path = QString::fromStdString(WatchTablePath(ctx_.folder).string());
  if (!Opener()(path)) ShowMessage(NoTableViewerMessage());
}

void SeeEngineOptionsWindow::Deactivated() {
  // byButton_ is still false on this way out, so closedBy reports a lost activation.
  if (!closing_) close();
}

void SeeEngineOptionsWindow::keyPressEvent(QKeyEvent* event) {
  // Escape is "Cancel".
  if (event->key() == Qt::Key_Escape) {
    ApplyWatchOptions(1);
    return;
  }
  QWidget::keyPressEvent(event);
}

void SeeEngineOptionsWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Gaining the activation, or losing it while closing, needs no action.
  if (event->type() != QEvent::ActivationChange || closing_ || isActiveWindow()) return;
  // Its own message boxes and other programs do not count.
  QTimer::singleShot(0, this, [this] {
    if (closing_ || isActiveWindow() || QApplication::activeModalWidget()) return;
    // Qt has no active window when another program holds the activation. The test waits for the
    // event loop because the next window may not be active yet when the event arrives.
    if (QApplication::activeWindow() == nullptr) return;
    Deactivated();
  });
}

void SeeEngineOptionsWindow::closeEvent(QCloseEvent* event) {
  // Set before the signal, so that an activation change caused by its receiver does not close the
  // window a second time.
  closing_ = true;
  event->accept();
  emit closedBy(byButton_);
}

}  // namespace vm
