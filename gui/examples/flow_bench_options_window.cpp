/*
 * Lays out the import options as check boxes over a caller's FlowImportOptions and carries the
 * ticks back into it. The constructor ticks each box from the options and hides those that do not
 * apply, done() writes all eight boxes back, and Choose() runs the window modally and tells
 * whether the user accepted. The window holds only a reference to the options, so they must
 * outlive it. They change on Cancel too, so the result of Choose(), not the options, tells whether
 * to import.
 */
#include "examples/flow_bench_options_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "examples/flow_bench_open.h"
#include "platform/guarded_modal.h"
#include "platform/qt_text.h"
#include "platform/twips_layout.h"

namespace vm {
namespace {

// The position is the option's index: caption i belongs to box Check3D1_i and to options_[i]. A
// caption moved here without its kImport constant would label the wrong option.
constexpr const char* kCaptions[8] = {"Include Test Comments",   "Include Head Comments",
                                      "Include Head #",          "Include Customer Name",
                                      "(not used yet)",          "Erase Existing Head Name",
                                      "Erase Existing Comments", "Blank Out"};

QLabel* Note(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

FlowBenchOptionsWindow::FlowBenchOptionsWindow(bool headSection, const std::string& headFileName,
                                               FlowImportOptions& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      options_(options) {
  setObjectName(QStringLiteral("frmSVL"));
  setWindowTitle(QStringLiteral("Sorvel File Options"));
  setModal(true);
  auto* layout = new TwipsLayout(this, QSize(7440, 5280));

  auto* comments = new QGroupBox(QStringLiteral("Comments"), this);
  comments->setObjectName(QStringLiteral("Frame3D1"));
  layout->Place(comments, QRect(120, 60, 3600, 4260));
  auto* inComments = new TwipsLayout(comments, QSize(3600, 4260));
  auto* specs = new QGroupBox(QStringLiteral("Other Head Specs"), this);
  specs->setObjectName(QStringLiteral("Frame3D2"));
  layout->Place(specs, QRect(3840, 60, 3480, 3000));
  auto* inSpecs = new TwipsLayout(specs, QSize(3480, 3000));

  // Boxes are placed by index, so a hidden one leaves its gap instead of moving the others. Index
  // 6 starts at 300 + 6 * 330 = 2280 and ends at 2580, just above the note at 2610.
  for (int i = 0; i < 8; ++i) {
    QWidget* frame = i == kImportBlankOut ? static_cast<QWidget*>(specs) : comments;
    auto* box = new QCheckBox(QString::fromLatin1(kCaptions[i]), frame);
    box->setObjectName(QStringLiteral("Check3D1_%1").arg(i));
    // Only the value 1 ticks a box; any other value shows unticked and is stored as 0 when the
    // window ends.
    box->setChecked(options_[static_cast<std::size_t>(i)] == 1);
    if (i == kImportBlankOut)
      inSpecs->Place(box, QRect(120, 300, 3240, 300));
    else
      inComments->Place(box, QRect(120, 300 + i * 330, 3360, 300));
    checks_[static_cast<std::size_t>(i)] = box;
  }
  // These three apply only when there is a head section. Hidden boxes keep the tick they were
  // given, so done() hands their options back as they came.
  for (int i : {kImportHeadComments, kImportHeadNumber, kImportCustomer})
    Check3D1(i)->setVisible(headSection);
  Check3D1(4)->setVisible(false);

  inComments->Place(
      Note("Label1",
           QStringLiteral("Select which Sorvel comments or specs to copy to this Head File "
                          "comments section.  Select Erase Existing Comments to erase the current "
                          "Head File's comments.  Select Erase Existing Head Name to call the new "
                          "Head File in Pro 'Untitled'."),
           comments),
      QRect(120, 2610, 3360, 1620));
  notes_[0] = Note("Label2_0",
                   QStringLiteral("Select this option and the specs not included with the Sorvel "
                                  "file will be blanked out."),
                   specs);
  inSpecs->Place(notes_[0], QRect(120, 660, 3240, 720));
  notes_[1] = Note("Label2_1", ToQ(MissingHeadSpecsText(headSection)), specs);
  inSpecs->Place(notes_[1], QRect(120, 1440, 3240, 1500));

  auto* warning = Note("Label3", ToQ(HeadOverwriteWarning(headFileName)), this);
  QPalette palette = warning->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  warning->setPalette(palette);
  layout->Place(warning, QRect(3840, 3120, 3480, 1200));

  buttons_[0] =
      AddTwipsButton(this, layout, "Command1_0", QStringLiteral("Copy SVL Specs to This Head File"),
                     QRect(120, 4440, 3600, 480));
  buttons_[1] = AddTwipsButton(this, layout, "Command1_1", QStringLiteral("Cancel"),
                               QRect(3840, 4440, 1800, 480));
  // Both buttons end in done(), as does closing by the frame, which QDialog treats as a reject.
  connect(buttons_[0], &QPushButton::clicked, this, &QDialog::accept);
  connect(buttons_[1], &QPushButton::clicked, this, &QDialog::reject);
}

void FlowBenchOptionsWindow::done(int result) {
  // Every way out keeps the ticks, those of hidden boxes included.
  for (int i = 0; i < 8; ++i)
    options_[static_cast<std::size_t>(i)] = Check3D1(i)->isChecked() ? 1 : 0;
  // The base call comes last because it ends the modal loop: the options must hold the ticks
  // before the caller goes on.
  QDialog::done(result);
}

// Blocks until the window ends. False means Cancel or closing by the frame, yet `options` then
// holds the ticks as last seen, so the next showing can start from them.
bool FlowBenchOptionsWindow::Choose(bool headSection, const std::string& headFileName,
                                    FlowImportOptions& options, QWidget* parent) {
  GuardedModal<FlowBenchOptionsWindow> window(headSection, headFileName, options, parent);
  return window.Exec() == QDialog::Accepted;
}

}  // namespace vm
