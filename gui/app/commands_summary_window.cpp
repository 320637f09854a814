/*
 * Builds a sample spec window with white notes around it and pointer lines from the notes to the
 * parts they explain. Everything has a fixed place in twips and there is no layout, so notes,
 * widgets and lines meet only because their coordinates agree. The lines are painted in two parts:
 * the dialog draws those on its own ground and LinedFrame those inside a frame, since a child
 * widget covers what its parent paints. The sample's fields take input, but nothing here reads it.
 */
#include "app/commands_summary_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "platform/choice_list.h"
#include "platform/comment_box_keys.h"
#include "platform/twips.h"

namespace vm {

namespace {

// A frame with pointer lines drawn over its inside.
class LinedFrame : public QGroupBox {
 public:
  // The lines are in the frame's own coordinates, counted from its top left corner and not from
  // the dialog's.
  LinedFrame(const QString& caption, QWidget* parent, std::vector<QLine> lines)
      : QGroupBox(caption, parent), lines_(std::move(lines)) {}

 protected:
  // The base class paints first so that the lines lie over the frame and its background. The
  // fields are children and paint later, so they cover any line that runs beneath them.
  void paintEvent(QPaintEvent* event) override {
    QGroupBox::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    for (const QLine& line : lines_) p.drawLine(line);
  }

 private:
  std::vector<QLine> lines_;
};

// Sets up a label that already has its parent and hands the same label back, so creation and
// placing fit in one expression. Wrapping and top left alignment matter because the rectangle is
// fixed and does not grow with the text.
QLabel* Place(QLabel* label, const QString& name, QRect where) {
  label->setObjectName(name);
  label->setGeometry(where);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// An explanation beside the sample: white, not bold.
void Explain(QWidget* parent, int index, QRect where, const char* text) {
  QLabel* label = Place(new QLabel(QString::fromLatin1(text), parent),
                        QStringLiteral("Label2_%1").arg(index), where);
  // A label leaves its background unpainted by default; without this the white set below would not
  // show.
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, Qt::white);
  label->setPalette(pal);
  QFont plain = label->font();
  // The label would otherwise take on the bold font the constructor gives the dialog.
  plain.setBold(false);
  label->setFont(plain);
}

}  // namespace

CommandsSummaryWindow::CommandsSummaryWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmCmmdIntro"));
  setWindowTitle(QStringLiteral("Summary of Windows Commands"));
  setModal(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  setAutoFillBackground(true);
  // Child widgets inherit this font, so the sample's captions and fields are bold without setting
  // it themselves.
  QFont bold = font();
  bold.setPointSizeF(8.25);
  bold.setBold(true);
  setFont(bold);

  QLabel* intro = Place(new QLabel(QStringLiteral("Shown here are tips on how to enter specs into "
                                                  "your Windows program.  (Menu shown below is "
                                                  "not an actual menu.)"),
                                   this),
                        QStringLiteral("Label2_0"), TwipsRect(1440, 0, 3735, 615));
  intro->setAutoFillBackground(true);

  // Several of these lines carry on a pointer that the dialog's paintEvent draws up to the frame.
  // The frame stands at 1440, 720, so the first line's start at 3720, 1440 is 5160, 2160 in the
  // dialog, just where the dialog's line from 5640, 2520 ends. Moving the frame or a field means
  // changing both sets of lines.
  auto* cam =
      new LinedFrame(QStringLiteral("Intake Cam Specs"), this,
                     {TwipsLine(3720, 1440, 3000, 1440), TwipsLine(2760, 1560, 3000, 1440),
                      TwipsLine(3720, 720, 3480, 960), TwipsLine(3720, 720, 2880, 960),
                      TwipsLine(3720, 240, 3600, 360), TwipsLine(0, 180, 240, 360),
                      TwipsLine(3560, 1800, 3720, 2040), TwipsLine(1800, 1920, 0, 1920),
                      TwipsLine(1920, 2040, 1800, 1920), TwipsLine(2640, 2040, 1800, 1920)});
  cam->setObjectName(QStringLiteral("Frame3D3"));
  cam->setGeometry(TwipsRect(1440, 720, 3705, 2535));
  QLabel* typeCaption = Place(new QLabel(QStringLiteral("Type"), cam), QStringLiteral("SpecName_0"),
                              TwipsRect(120, 360, 480, 255));
  auto* type = new ChoiceList(cam);
  // A screen reader names the sample's fields by their captions, as in the
  // spec windows they stand for.
  typeCaption->setBuddy(type);
  type->setObjectName(QStringLiteral("cmbSpecData_0"));
  type->setGeometry(TwipsRect(720, 360, 2895, 300));
  type->addItems({QStringLiteral("Use Specs Below"), QStringLiteral("Pick an Example")});
  type->setCurrentIndex(0);
  QLabel* advanceCaption = Place(new QLabel(QStringLiteral("Total Cam Advance"), cam),
                                 QStringLiteral("SpecName_2"), TwipsRect(120, 960, 1710, 255));
  auto* advance = new ChoiceList(cam);
  advanceCaption->setBuddy(advance);
  advance->setObjectName(QStringLiteral("cmbSpecData_1"));
  advance->setGeometry(TwipsRect(1920, 960, 1665, 315));
  // Lets the user type a value that is not in the list, which is what note 3 explains.
  advance->setEditable(true);
  advance->addItems({QStringLiteral("0 Straight Up"), QStringLiteral("1 Advance"),
                     QStringLiteral("2 Advance"), QStringLiteral("3 Advance"),
                     QStringLiteral("4 Advance"), QStringLiteral("5 Advance")});
  // The list starts with "0 Straight Up", so index 3 shows "3 Advance".
  advance->setCurrentIndex(3);
  QLabel* liftCaption = Place(new QLabel(QStringLiteral("Max Lobe Lift, in"), cam),
                              QStringLiteral("SpecName_9"), TwipsRect(120, 1560, 2190, 255));
  auto* lift = new QLineEdit(cam);
  liftCaption->setBuddy(lift);
  lift->setObjectName(QStringLiteral("SpecData_9"));
  lift->setGeometry(TwipsRect(2520, 1560, 645, 285));
  auto* calc = new QPushButton(QStringLiteral("Clc"), cam);
  calc->setObjectName(QStringLiteral("ClcBttn_9"));
  // As in the cam editor, the description says what the button estimates.
  calc->setAccessibleDescription(QStringLiteral("Calculation Menu for ") + liftCaption->text());
  calc->setGeometry(TwipsRect(3240, 1560, 375, 285));
  QLabel* lashCaption = Place(new QLabel(QStringLiteral("Lash @ Valve, in"), cam),
                              QStringLiteral("SpecName_10"), TwipsRect(120, 2040, 2190, 255));
  auto* lash = new QLineEdit(QStringLiteral(".028"), cam);
  lashCaption->setBuddy(lash);
  lash->setObjectName(QStringLiteral("SpecData_7"));
  lash->setGeometry(TwipsRect(2520, 2040, 1005, 285));
  // Gives note 7 its example of a grayed spec; the value stays readable but cannot be changed.
  lash->setEnabled(false);

  // Continues the pointer of note 6: the line's end at 3720, 720 is 5160, 3960 in the dialog, a
  // point on the dialog's line from 5640, 4680 to 4920, 3600.
  auto* calculated = new LinedFrame(QStringLiteral("Calculated Cam Specs"), this,
                                    {TwipsLine(3480, 360, 3720, 720)});
  calculated->setObjectName(QStringLiteral("Frame3D7"));
  calculated->setGeometry(TwipsRect(1440, 3240, 3705, 735));
  Place(new QLabel(QStringLiteral("Lobe Separation"), calculated), QStringLiteral("SpecName_20"),
        TwipsRect(120, 360, 2445, 255));
  QLabel* separation = Place(new QLabel(QStringLiteral("106"), calculated),
                             QStringLiteral("Label1_0"), TwipsRect(2670, 360, 855, 285));
  // The box makes the label look like a spec field, yet being a label it takes no typing, as note
  // 6 says of calculated output.
  separation->setFrameShape(QFrame::Box);

  // The sample's own buttons do nothing: this is not a real spec window.
  const char* captions[] = {"OK", "Help", "Get Example"};
  const QRect places[] = {TwipsRect(1440, 4080, 855, 300), TwipsRect(2520, 4080, 1005, 300),
                          TwipsRect(3720, 4080, 1455, 300)};
  // The index goes into the object name, and keyPressEvent finds the OK button as "Command1_0", so
  // OK must stay first. Captions and places are matched by the same index.
  for (int i = 0; i < 3; ++i) {
    auto* button = new QPushButton(QString::fromLatin1(captions[i]), this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(i));
    button->setGeometry(places[i]);
    button->setAutoDefault(false);
  }

  auto* text = new QPlainTextEdit(this);
  text->setObjectName(QStringLiteral("Text1"));
  text->setAccessibleName(QStringLiteral("Comments"));
  text->setGeometry(TwipsRect(1560, 4680, 3615, 975));
  // Note 9 describes the scroll bar, so it is shown even if the text is edited down to fit the
  // box.
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // By default this kind of box takes Tab as text, which would hold the keyboard focus inside it.
  PassTabOn(*text);
  // Seven copies overfill the small box, so there is something to scroll.
  text->setPlainText(
      QStringLiteral("You can type most anything into a Text Input box like this.  ").repeated(7));

  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Command2"));
  cancel->setGeometry(TwipsRect(120, 5520, 1095, 855));
  cancel->setStyleSheet(QStringLiteral("background-color: #ff0000;"));
  // An auto-default button can become the dialog's default, and Enter in a sample field would then
  // close the window.
  cancel->setAutoDefault(false);
  // Unlike the sample's buttons, this one works: it closes the dialog with the rejected result.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The notes are numbered from 1 because the introduction above already has the name "Label2_0".
  // Each rectangle must stay where its pointer line in paintEvent starts or ends.
  Explain(this, 1, TwipsRect(120, 240, 1215, 2175),
          "Special spec called 'Type' gives name of Example component being used (heads, cam, "
          "etc), or says 'Use Specs Below' if you are not using an Example.");
  Explain(this, 2, TwipsRect(5640, 120, 3615, 855),
          "Combo Box:  Click on down arrow button at right of box to be presented with list of "
          "choices, then click on your choice.  Click on the gray area outside the box or list "
          "to keep current choice and close list.");
  Explain(this, 3, TwipsRect(5640, 1080, 3615, 855),
          "Special Combo Box (used for Cam Advance only):  Just like Combo Box above except you "
          "can also type in something not found in the list, like Text Entry box below.");
  Explain(this, 4, TwipsRect(5640, 2040, 3615, 855),
          "Text Entry Box: Click on this box with the mouse, then type in the number (sometimes "
          "letters also) you want to change the spec to.  Use the 'Delete' or 'Backspace' keys to "
          "erase the current numbers.");
  Explain(this, 5, TwipsRect(5640, 3000, 3615, 1575),
          "Calculation Button:  Some specs have a calculation button to calculate the spec from "
          "other inputs.  In this case Lobe Lift could be calculated from Valve Lift and Rocker "
          "Arm Ratio.  If you already know the spec, just type it in.  There is no advantage to "
          "using a calculation menu.  IMPORTANT:  Some calculation buttons list typical "
          "examples, making easy choices for beginners.");
  Explain(this, 6, TwipsRect(5640, 4680, 3615, 615),
          "Calculated Output:  Some specs are actually calculated results that can NOT be "
          "entered, but are calculated based on other inputs.");
  Explain(this, 7, TwipsRect(120, 2520, 1215, 2655),
          "Disabled Spec:  When a spec name, the spec itself, a button, etc are printed in gray "
          "(not black) it has been dis- abled and can NOT be used.  In this case, Lash is "
          "disabled because the cam is hydraulic.");
  Explain(this, 8, TwipsRect(1680, 5760, 3615, 615),
          "Buttons:  Click on a button to perform the action of the button.  OK and Cancel "
          "buttons usually close the menu you are working on.");
  Explain(this, 9, TwipsRect(5640, 5400, 3615, 975),
          "Text Box with Scroll Bar:  Click and drag button (or click on up or down arrow "
          "buttons) on the right side to display all the contents of this box.  Click inside the "
          "box and start typing to add to or change the words in the box (or press Delete key to "
          "delete).");

  // The notes reach to 5640 + 3615 = 9255 across and 5400 + 975 = 6375 down, which leaves a margin
  // of 180 and 120 twips. Nothing rearranges itself on resizing, so the size is fixed.
  setFixedSize(TwipsRect(0, 0, 9435, 6495).size());
}

void CommandsSummaryWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  p.setPen(QPen(QColor(128, 128, 128), 2));
  // Outlines the sample as a window of its own: it runs from 1380, 660 to 5240, 4455, around both
  // frames and the row of three buttons, and leaves the comment box outside.
  p.drawRect(TwipsRect(1380, 660, 3860, 3795));
  p.setPen(Qt::black);
  // These are in dialog coordinates, and the parts that fall under a child widget are hidden. The
  // three lines meeting at 1440, 4680 fan out to the three sample buttons; from there the pointer
  // runs down the gap between Cancel, which ends at 1215, and the comment box, which starts at
  // 1560, to note 8.
  const QLine lines[] = {TwipsLine(1200, 720, 1680, 1080),  TwipsLine(5640, 600, 5040, 1080),
                         TwipsLine(5640, 1440, 5040, 1440), TwipsLine(5640, 2520, 5160, 2160),
                         TwipsLine(5640, 3480, 4920, 2400), TwipsLine(5640, 4680, 4920, 3600),
                         TwipsLine(1320, 2640, 1560, 2640), TwipsLine(1440, 4680, 1800, 4320),
                         TwipsLine(2760, 4320, 1440, 4680), TwipsLine(5040, 4320, 1440, 4680),
                         TwipsLine(1440, 4680, 1440, 5880), TwipsLine(1440, 5880, 1560, 5880),
                         TwipsLine(5640, 5520, 5160, 5040)};
  for (const QLine& line : lines) p.drawLine(line);
}

// QDialog itself would close on Escape. Here the key only plays the press of the sample's OK
// button, which has nothing connected, and the return keeps the base class from seeing it, so the
// window stays open. Other keys are handled as usual.
void CommandsSummaryWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (auto* ok = findChild<QPushButton*>(QStringLiteral("Command1_0"))) ok->animateClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vm
