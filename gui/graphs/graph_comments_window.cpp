/*
 * Builds a dialog in which the user edits the comments and title of one data set at a time, and
 * keeps the edits in the graph state and the configuration as they are typed. The constructor
 * makes the widgets and ends in ChooseTitles, which leads to ShowDataSetComments, the one place
 * that copies stored text onto the widgets. That refill runs with filling_ set, so the edit
 * handlers can tell it from typing. The three print check boxes are read back only at closing. The
 * shell's ChildWindowFlag must be 1 before this window opens another, or losing the focus starts
 * its own closing.
 */
#include "graphs/graph_comments_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "filelib/comment_text.h"
#include "filelib/window_activation.h"
#include "graphs/graph_comments.h"
#include "graphs/graph_dialog.h"
#include "graphs/graph_painter.h"
#include "graphs/titles_editor_window.h"
#include "help/help_screens.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"

namespace vm {
namespace {

constexpr int kHelpTopic = 567;
constexpr int kBlack = 0, kDarkGrey = 8, kLightGrey = 7;

// The dialog deletes itself on closing, and the QPointer then turns null by itself, so the next
// opening builds a new dialog instead of using a dangling pointer.
QPointer<GraphCommentsWindow>& Window() {
  static QPointer<GraphCommentsWindow> window;
  return window;
}

QLabel* Label(const QString& name, const QString& text, QRect twips, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return label;
}

// Changes one role in a copy of the widget's palette. Without a colour group, setColor covers the
// disabled state too, so a disabled box also shows the colour chosen here.
void SetTextColor(QWidget* widget, int color, QPalette::ColorRole role) {
  QPalette palette = widget->palette();
  palette.setColor(role, GraphColor(color));
  widget->setPalette(palette);
}

}  // namespace

GraphCommentsWindow::GraphCommentsWindow(const ResultsContext& context, GraphState& graphs,
                                         QWidget* parent)
    : QDialog(parent), ctx_(context), graphs_(graphs) {
  setObjectName(QStringLiteral("frmGrCom"));
  setWindowTitle(QStringLiteral("Printed Graph Comments"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Taller by the height some desktops' window frames need.
  setFixedSize(TwipsRect(0, 0, 8520, 6240 + ctx_.shell.ExtraFormHeight).size());
  GraphState& state = graphs_;
  LoadGraphComments(ctx_, state);

  frame_ = new QGroupBox(ToQ(DataSetsCaption(state.GraphTestCount)), this);
  frame_->setObjectName(QStringLiteral("Frame3D1"));
  frame_->setGeometry(TwipsRect(120, 60, 8280, 1140));
  Label(QStringLiteral("Label1_7"), QStringLiteral("  (comments available for each Data Set)"),
        QRect(120, 270, 5000, 255), frame_);
  setsArea_ = new QScrollArea(frame_);
  setsArea_->setObjectName(QStringLiteral("DataSets"));
  setsArea_->setGeometry(TwipsRect(120, 540, 8040, 540));
  setsArea_->setFrameShape(QFrame::NoFrame);
  setsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* row = new QWidget;
  auto* rowLayout = new QHBoxLayout(row);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(TwipsX(60));
  setGroup_ = new QButtonGroup(this);
  // Neither the group nor the buttons enforce a single choice; the click handler below does. It
  // sets every button by comparison with the clicked one, so a click on the button already
  // checked, which would switch it off, leaves it on.
  setGroup_->setExclusive(false);
  const int sets = OfferedDataSets(state);
  for (int i = 0; i < sets; ++i) {
    auto* option = new QRadioButton(QString::number(i + 1), row);
    option->setObjectName(QStringLiteral("Option3D1_%1").arg(i));
    option->setAutoExclusive(false);
    // Heard as the data set it stands for, not as a bare number.
    option->setAccessibleName(QStringLiteral("Data Set %1").arg(i + 1));
    rowLayout->addWidget(option);
    // The group id is the zero-based data set and also the index into setButtons_, so the button
    // captioned 1 has id 0. The click handler relies on the two agreeing.
    setGroup_->addButton(option, i);
    setButtons_.push_back(option);
  }
  rowLayout->addStretch(1);
  setsArea_->setWidget(row);
  setsArea_->setWidgetResizable(true);
  connect(setGroup_, &QButtonGroup::idClicked, this, [this](int id) {
    for (QRadioButton* option : setButtons_) option->setChecked(option == setButtons_[id]);
    current_ = id;
    ShowDataSetComments();
  });

  Label(QStringLiteral("Label1_3"), QStringLiteral("Graph Title"), QRect(120, 1340, 1400, 255),
        this);
  label2_ = Label(QStringLiteral("Label2"), QString(), QRect(1560, 1300, 4200, 315), this);
  label2_->setFrameStyle(QFrame::Box | QFrame::Plain);
  label2_->installEventFilter(this);
  text2_ = new QLineEdit(this);
  text2_->setObjectName(QStringLiteral("Text2"));
  // Over the standard title, in its place.
  text2_->setGeometry(label2_->geometry());
  text2_->setMaxLength(22);
  // textEdited fires for the user's typing and not for setText, so filling the title does not
  // store it again.
  connect(text2_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!filling_) EditDataSetTitle(graphs_, current_, FromQ(text));
  });

  const std::array<const char*, 3> captions = {"Test Comment", "Engine Comment", "Graph Comment"};
  const std::array<int, 3> tops = {1740, 3000, 4260};
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    labels_[k] = Label(QStringLiteral("Label1_%1").arg(i), QString::fromLatin1(captions[k]),
                       QRect(120, tops[k], 2400, 255), this);
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QStringLiteral("Text1_%1").arg(i));
    // A screen reader names the box by its caption.
    labels_[k]->setBuddy(box);
    // The heights keep each box clear of the next caption: the first starts at 1740 + 270 = 2010
    // and ends at 2950, and the next caption is at 3000. The last ends at 5970, inside the form's
    // 6240.
    box->setGeometry(TwipsRect(120, tops[k] + 270, 5640, i == 2 ? 1440 : 940));
    box->setTabChangesFocus(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    boxes_[k] = box;
    // textChanged also fires for setPlainText, so without the filling_ test each refill would be
    // stored as if typed. Boxes 0 and 1 write to the current data set, while box 2 writes the
    // single comment in the configuration, whichever set is chosen.
    connect(box, &QPlainTextEdit::textChanged, this, [this, i, box] {
      if (filling_) return;
      const std::string text = CommentFromQ(box->toPlainText());
      GraphState& s = graphs_;
      if (i == 0) EditTestComment(s, current_, text);
      if (i == 1) EditEngineComment(ctx_, s, current_, text);
      if (i == 2) ctx_.config.GraphComment = text;
    });
  }
  Label(QStringLiteral("Label1_6"), QStringLiteral("(1 comment on graph)"),
        QRect(2640, tops[2], 3120, 255), this);

  Label(QStringLiteral("Label1_4"), QStringLiteral("Include on Graph"),
        QRect(6000, 1740, 2400, 255), this);
  const std::array<const char*, 3> checkCaptions = {"Test Comments", "Engine Comments",
                                                    "Graph Comment"};
  const std::array<int, 3> flags = {ctx_.config.TestCommentsFlag, ctx_.config.EngineCommentsFlag,
                                    ctx_.config.GraphCommentFlag};
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    auto* check = new QCheckBox(QString::fromLatin1(checkCaptions[k]), this);
    check->setObjectName(QStringLiteral("Check1_%1").arg(i));
    check->setGeometry(TwipsRect(6000, 2040 + 300 * i, 2400, 285));
    // Only 1 counts as checked; any other stored value shows as unchecked and is written back as 0
    // on closing.
    check->setChecked(flags[k] == 1);
    // A click only refreshes the enabling and the colours. The configuration keeps its old flags
    // until SaveCommentChoices runs.
    connect(check, &QCheckBox::clicked, this, [this] { ShowDataSetComments(); });
    checks_[k] = check;
  }

  Label(QStringLiteral("Label1_5"), QStringLiteral("Titles to Use"), QRect(6000, 3120, 2400, 255),
        this);
  auto* titleGroup = new QButtonGroup(this);
  const std::array<const char*, 2> titleCaptions = {"Std Titles", "Alt. Titles"};
  for (int i = 0; i < 2; ++i) {
    auto* option =
        new QRadioButton(QString::fromLatin1(titleCaptions[static_cast<std::size_t>(i)]), this);
    option->setObjectName(QStringLiteral("Option3D2_%1").arg(i));
    option->setGeometry(TwipsRect(6000, 3420 + 300 * i, 2400, 285));
    titleGroup->addButton(option, i);
    titleChoices_[static_cast<std::size_t>(i)] = option;
  }
  connect(titleGroup, &QButtonGroup::idClicked, this, [this](int id) { ChooseTitles(id); });

  // The numbers are positions in buttons_ and parts of the object names. Position 2 gets no button
  // and stays null.
  const std::array<std::pair<int, const char*>, 3> buttons = {
      {{0, "OK"}, {1, "Help"}, {3, "See Titles"}}};
  int top = 4530;
  for (const auto& [index, caption] : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(caption), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(index));
    button->setGeometry(TwipsRect(6000, top, 2400, 420));
    button->setAutoDefault(false);
    buttons_[static_cast<std::size_t>(index)] = button;
    top += 540;
  }
  connect(buttons_[0], &QPushButton::clicked, this, [this] { accept(); });
  connect(buttons_[1], &QPushButton::clicked, this, [this] {
    // Set before the help opens, so that the loss of focus it causes does not close this window.
    // changeEvent clears it when this window is active again.
    ctx_.shell.ChildWindowFlag = 1;
    ShowHelp(ctx_.shell, ctx_.folder, kHelpTopic, 0);
  });
  connect(buttons_[3], &QPushButton::clicked, this, &GraphCommentsWindow::SeeTitles);

  // Reduced to 0 or 1 because ChooseTitles compares with exactly those: a flag of 2 passed on as
  // it is would hide both title widgets.
  const int own = state.UseNewTitlesFlag != 0 ? 1 : 0;
  titleChoices_[static_cast<std::size_t>(own)]->setChecked(true);
  // Called directly because setChecked does not raise idClicked. This also does the first fill, so
  // it must come after all the widgets exist.
  ChooseTitles(own);
}

// The flag is set before the refill, which uses it to decide whether the line edit or the label
// gets the title. The two share one place, and just one of them is visible.
void GraphCommentsWindow::ChooseTitles(int own) {
  graphs_.UseNewTitlesFlag = own;
  text2_->setVisible(own == 1);
  label2_->setVisible(own == 0);
  ShowDataSetComments();
}

void GraphCommentsWindow::ShowDataSetComments() {
  const GraphState& state = graphs_;
  filling_ = true;
  boxes_[2]->setPlainText(CommentToQ(ctx_.config.GraphComment));
  boxes_[0]->setPlainText(CommentToQ(TestComment(state, current_)));
  boxes_[1]->setPlainText(CommentToQ(EngineComment(state, current_)));
  const QString title = ToQ(DataSetTitle(state, current_));
  if (state.UseNewTitlesFlag != 0) {
    text2_->setText(title);
  } else {
    label2_->setText(title);
  }
  filling_ = false;
  // A kind that is not printed keeps its text in view but can't be edited until its box is checked
  // again.
  for (std::size_t i = 0; i < 3; ++i) {
    const bool printed = checks_[i]->isChecked();
    boxes_[i]->setEnabled(printed);
    SetTextColor(labels_[i], printed ? kBlack : kDarkGrey, QPalette::WindowText);
    SetTextColor(boxes_[i], printed ? kBlack : kLightGrey, QPalette::Text);
  }
}

// A label has no click signal, so the press is caught here. Returning true ends its handling after
// the message about the standard titles.
bool GraphCommentsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label2_ && event->type() == QEvent::MouseButtonPress) {
    CurrentPrompter().Show({kStandardTitlesFixedMessage, ""});
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void GraphCommentsWindow::SeeTitles() {
  ctx_.shell.ChildWindowFlag = 1;
  // The callback may run after this window has gone, so it holds a guarded pointer and does
  // nothing once that is null. Otherwise it refills the widgets, since the titles may have changed
  // in the editor.
  QPointer<GraphCommentsWindow> self(this);
  OpenTitlesEditor(ctx_, graphs_, this, [self] {
    if (!self) return;
    self->ctx_.shell.ChildWindowFlag = 0;
    self->ShowDataSetComments();
  });
}

// One closing can come here twice: closeEvent calls it, and QDialog's own closeEvent rejects a
// visible dialog, which leads to done. saved_ makes the second call do nothing.
void GraphCommentsWindow::SaveCommentChoices() {
  if (saved_) return;
  saved_ = true;
  ctx_.config.TestCommentsFlag = checks_[0]->isChecked() ? 1 : 0;
  ctx_.config.EngineCommentsFlag = checks_[1]->isChecked() ? 1 : 0;
  ctx_.config.GraphCommentFlag = checks_[2]->isChecked() ? 1 : 0;
}

// Becoming active clears ChildWindowFlag, so a later loss of focus counts as leaving again. A loss
// while the flag is 1 is ignored.
void GraphCommentsWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    ctx_.shell.ChildWindowFlag = 0;
    return;
  }
  if (ctx_.shell.ChildWindowFlag == 0) WhenActivationLost(this, [this] { close(); });
}

// The choices are stored first because QDialog::done emits finished, on which the opener's
// callback runs and may read them.
void GraphCommentsWindow::done(int result) {
  SaveCommentChoices();
  QDialog::done(result);
}

void GraphCommentsWindow::closeEvent(QCloseEvent* event) {
  SaveCommentChoices();
  QDialog::closeEvent(event);
}

GraphCommentsWindow* OpenGraphCommentsWindow(const ResultsContext& context, GraphState& graphs,
                                             QWidget* opener, std::function<void()> onClosed) {
  GraphCommentsWindow* window =
      OpenGraphDialog(Window(), context, graphs, opener, std::move(onClosed));
  // A window that was already open is only brought forward by OpenGraphDialog, so it is refilled
  // here to show what is stored now.
  window->ShowDataSetComments();
  return window;
}

}  // namespace vm
