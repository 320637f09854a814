/*
 * Lets the user pick data types, an RPM and format options, previews the resulting text and writes
 * it to a chosen file. The check boxes start from the stored configuration, FillLists turns them
 * into list rows and a mode, and Choice gathers the widgets' state for both the preview and the
 * file. While code changes the lists, filling_ silences their selection signals, so whoever
 * refills them must call ShowPreview afterwards. Writing a file leaves the window open; done
 * stores the check boxes when it goes.
 */
#include "graphs/ascii_export_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "filelib/window_activation.h"
#include "platform/guarded_file_dialog.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "results/not_physical_marks.h"
#include "sim/run/record/cycle_data_file.h"

namespace vm {
namespace {

// The save dialog installed in place of the standard one (tests answer it
// without a desktop). Behaviour, not state: one for the process.
AsciiSaveDialog& SaveDialog() {
  // Holds nothing until SetAsciiSaveDialog is called, and WriteFile then falls back on
  // StandardSaveDialog.
  static AsciiSaveDialog dialog;
  return dialog;
}

std::optional<QString> StandardSaveDialog(QWidget* parent, const QString& folder) {
  const QString name = AskSaveFileName(parent, QStringLiteral("Save ASCII Data File"), folder,
                                       QStringLiteral("all files (*)"));
  // An empty name means the user cancelled, which callers see as no value.
  if (name.isEmpty()) return std::nullopt;
  return name;
}

// The rectangle is in twips and relative to the parent, so a frame's contents are placed from the
// frame's own corner.
QGroupBox* Frame(const char* name, const char* caption, QRect twips, QWidget* parent) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return frame;
}

QLabel* Label(const QString& name, const QString& text, QRect twips, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return label;
}

}  // namespace

void SetAsciiSaveDialog(AsciiSaveDialog dialog) { SaveDialog() = std::move(dialog); }

AsciiExportWindow::AsciiExportWindow(const ResultsContext& context, QWidget* parent)
    : QDialog(parent), ctx_(context) {
  setObjectName(QStringLiteral("frmASCII"));
  setWindowTitle(QStringLiteral("Output ASCII File"));
  setAttribute(Qt::WA_DeleteOnClose);
  // A window without control box, minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(TwipsRect(0, 0, 9000, 6840).size());

  QGroupBox* options = Frame("Frame3D1", "File Options", QRect(120, 60, 4300, 1500), this);
  const std::array<const char*, 5> captions = {"Include Headings", "Comma Separated",
                                               "Cycle Data (vs RPM Data)", "Rows (vs Columns)",
                                               "Output all data"};
  // Box 3 is hidden below, so it can share row 0 with box 0 and leave no gap. "Output all data",
  // box 4, takes row 3, at 300 + 280 * 3 = 1140 twips.
  const std::array<int, 5> rows = {0, 1, 2, 0, 3};
  for (int i = 0; i < 5; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(captions[static_cast<std::size_t>(i)]), options);
    box->setObjectName(QStringLiteral("Check1_%1").arg(i));
    box->setGeometry(TwipsRect(240, 300 + 280 * rows[static_cast<std::size_t>(i)], 3900, 255));
    checks_[static_cast<std::size_t>(i)] = box;
  }
  // Stored with the other options, but the file always has one line per
  // data type.
  checks_[kAsciiRowsNotColumns]->setVisible(false);
  checks_[kAsciiRowsNotColumns]->setEnabled(false);

  QGroupBox* previewFrame = Frame("Frame3D2", "Preview", QRect(120, 1620, 4300, 4260), this);
  count_ = Label(QStringLiteral("Label3"), QString(), QRect(120, 270, 4060, 255), previewFrame);
  preview_ = Label(QStringLiteral("Label1"), QString(), QRect(120, 570, 4060, 3540), previewFrame);
  preview_->setFrameStyle(QFrame::Box | QFrame::Plain);
  preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont fixed(QStringLiteral("Courier New"), QApplication::font().pointSize());
  fixed.setStyleHint(QFont::TypeWriter);
  preview_->setFont(fixed);

  Label(QStringLiteral("Label4_0"), QStringLiteral("Data Types"), QRect(4560, 120, 2640, 255),
        this);
  types_ = new QListWidget(this);
  types_->setObjectName(QStringLiteral("List1"));
  // A screen reader names the lists by their headings.
  types_->setAccessibleName(QStringLiteral("Data Types"));
  // Each click switches one row on or off, so several data types can be chosen without a modifier
  // key; the RPM list holds one choice at a time.
  types_->setSelectionMode(QAbstractItemView::MultiSelection);
  types_->setGeometry(TwipsRect(4560, 400, 2640, 3600));
  Label(QStringLiteral("Label4_1"), QStringLiteral("RPMs"), QRect(7320, 120, 1560, 255), this);
  rpms_ = new QListWidget(this);
  rpms_->setObjectName(QStringLiteral("List2"));
  rpms_->setAccessibleName(QStringLiteral("RPMs"));
  rpms_->setSelectionMode(QAbstractItemView::SingleSelection);
  rpms_->setGeometry(TwipsRect(7320, 400, 1560, 3600));

  QGroupBox* tipsFrame = Frame("Frame3D3", "Tips", QRect(4560, 4080, 4320, 2640), this);
  tips_ = Label(QStringLiteral("Label2"), QString(), QRect(120, 270, 4080, 2280), tipsFrame);
  tips_->setWordWrap(true);
  tips_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("Command1_0"));
  ok_->setGeometry(TwipsRect(480, 6060, 1500, 480));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("Command1_2"));
  cancel_->setGeometry(TwipsRect(2520, 6060, 1500, 480));
  ok_->setAutoDefault(false);
  cancel_->setAutoDefault(false);

  // clicked is sent for the user's clicks but not for setChecked, so Activated can restore the
  // boxes without refilling the lists for each one.
  connect(checks_[kAsciiCycleData], &QCheckBox::clicked, this, [this] {
    FillLists();
    ShowPreview();
  });
  connect(checks_[kAsciiOutputAll], &QCheckBox::clicked, this, [this](bool ticked) {
    if (ticked) {
      SelectAll();
    } else {
      // Refilling is what drops the selection again: the rows come back unselected, and the RPM
      // returns to the first.
      FillLists();
    }
    ShowPreview();
  });
  for (int i : {kAsciiIncludeHeadings, kAsciiCommaSeparated}) {
    connect(checks_[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
            &AsciiExportWindow::ShowPreview);
  }
  connect(types_, &QListWidget::itemSelectionChanged, this, [this] {
    if (filling_) return;
    ShowCount();
    ShowPreview();
  });
  connect(rpms_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!filling_) ShowPreview();
  });
  connect(ok_, &QPushButton::clicked, this, &AsciiExportWindow::WriteFile);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  Activated();
}

// Needs every widget and connection in place, so the constructor calls it last. The boxes must be
// set before FillLists, which reads two of them.
void AsciiExportWindow::Activated() {
  for (int i = 0; i < 5; ++i) {
    // Only a stored 1 ticks a box; other values count as unticked and are written back as 0 by
    // done.
    checks_[static_cast<std::size_t>(i)]->setChecked(
        ctx_.config.AsciiExportChecks[static_cast<std::size_t>(i)] == 1);
  }
  // Disabling the box does not clear its tick, so FillLists still passes the tick on, along with
  // ChainFlag in the source.
  checks_[kAsciiCycleData]->setEnabled(ctx_.shell.ChainFlag == 0);
  tips_->setText(MessageToQ(kAsciiExportTips));
  FillLists();
  ShowPreview();
}

// Put together from ctx_ on each call, so nothing is cached between the preview and the write. The
// values go in by position and must keep the order of the struct's fields.
AsciiExportSource AsciiExportWindow::Source() const {
  return {
      ctx_.grid,  ctx_.results.RpmPointCount, ListedRowCount(ctx_.results), ctx_.shell.ChainFlag,
      ctx_.names, CycleDataPath(ctx_.folder)};
}

void AsciiExportWindow::FillLists() {
  filling_ = true;
  types_->clear();
  rpms_->clear();
  count_->clear();
  const AsciiLists lists = FillAsciiLists(Source(), checks_[kAsciiCycleData]->isChecked());
  // The mode comes from the answer, not from the check box; the count caption, the choice and the
  // note after writing all go by it.
  mode_ = lists.mode;
  for (const std::string& type : lists.dataTypes) types_->addItem(ToQ(type));
  for (const std::string& rpm : lists.rpms) rpms_->addItem(ToQ(rpm));
  // In a single-selection list the current row is also the selected one, so Choice finds an RPM
  // whenever the list has rows.
  if (rpms_->count() > 0) rpms_->setCurrentRow(0);
  filling_ = false;
  if (checks_[kAsciiOutputAll]->isChecked()) SelectAll();
}

// The guard stops selectAll from setting off a preview through the selection signal. The count is
// therefore shown by hand, and the preview is left to the caller.
void AsciiExportWindow::SelectAll() {
  filling_ = true;
  types_->selectAll();
  types_->scrollToTop();
  ShowCount();
  filling_ = false;
}

void AsciiExportWindow::ShowCount() {
  count_->setText(ToQ(AsciiCountCaption(static_cast<int>(types_->selectedItems().size()), mode_)));
}

AsciiExportChoice AsciiExportWindow::Choice() const {
  AsciiExportChoice choice;
  choice.mode = mode_;
  choice.headings = checks_[kAsciiIncludeHeadings]->isChecked();
  choice.commas = checks_[kAsciiCommaSeparated]->isChecked();
  for (int i = 0; i < types_->count(); ++i) {
    // dataTypes and selected run in parallel, one entry per row: with three types and only the
    // second chosen, selected holds false, true, false.
    choice.dataTypes.push_back(FromQ(types_->item(i)->text()));
    choice.selected.push_back(types_->item(i)->isSelected());
  }
  for (int i = 0; i < rpms_->count(); ++i) {
    if (rpms_->item(i)->isSelected()) {
      // With no RPM selected this line is not reached and rpmIndex keeps its default.
      choice.rpmIndex = i;
      break;
    }
  }
  return choice;
}

void AsciiExportWindow::ShowPreview() {
  // Override cursors stack, so each one set needs its own restore, or the wait cursor would stay
  // on.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  preview_->setText(MessageToQ(AsciiPreview(Source(), Choice())));
  QApplication::restoreOverrideCursor();
}

void AsciiExportWindow::WriteFile() {
  // The two branches differ in type, so the reference binds to a temporary that lives until the
  // function ends.
  const AsciiSaveDialog& dialog = SaveDialog() ? SaveDialog() : StandardSaveDialog;
  const std::optional<QString> name = dialog(this, ToQ(ctx_.folder.string()));
  // An installed dialog may answer with an empty name instead of no value; both count as
  // cancelled.
  if (!name || name->isEmpty()) return;
  // Taken once, so the question about the RPM and the file written go by the same choice.
  const AsciiExportChoice choice = Choice();
  if (!ConfirmWithoutRpm(choice)) return;
  if (!WriteAsciiExport(std::filesystem::path(FromQ(*name)), Source(), choice)) return;
  // The file's format has no room for the marks: the user is told which
  // figures it holds unmarked.
  if (mode_ == AsciiDataMode::Rpm) {
    const std::string unmarked = NotPhysicalUnmarkedFileNote(ctx_.grid, ctx_.view);
    if (!unmarked.empty()) ShowMessage(unmarked);
  }
}

void AsciiExportWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    // The decision waits until the activation has settled, so a message box or the save dialog
    // does not close the window. close() ends in done, which keeps the options.
    WhenActivationLost(this, [this] { close(); });
  }
}

// Cancel arrives here through reject, and so does close() on a visible dialog, so cancelling keeps
// changed options too.
void AsciiExportWindow::done(int result) {
  // Every way the window goes keeps the check boxes for the next time.
  for (int i = 0; i < 5; ++i) {
    ctx_.config.AsciiExportChecks[static_cast<std::size_t>(i)] =
        checks_[static_cast<std::size_t>(i)]->isChecked() ? 1 : 0;
  }
  QDialog::done(result);
}

}  // namespace vm
