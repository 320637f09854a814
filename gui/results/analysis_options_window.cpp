#include "results/analysis_options_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/shell_state.h"
#include "platform/choice_list.h"
#include "platform/qt_text.h"
#include "platform/spec_boxes.h"
#include "platform/twips.h"
#include "platform/window_services.h"
#include "results/analysis_facts.h"
#include "results/analysis_notice.h"
#include "results/analysis_options.h"
#include "results/analysis_report.h"
#include "results/analysis_report_window.h"
#include "settings/config_data.h"
#include "settings/preferences.h"
#include "sim/table/results_table.h"

namespace vm {
namespace {

// A caption standing in a sunken box, as the window's labels do.
QLabel* Panel(const char* name, const char* caption, const QRect& place, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(place);
  return label;
}

}  // namespace

AnalysisOptionsWindow* AnalysisOptionsWindow::Open(const RunResults& results,
                                                   const EngineData& engine, ConfigData& config,
                                                   ShellState& shell, const Preferences& prefs,
                                                   const std::filesystem::path& folder,
                                                   QWidget* opener) {
  auto* window = new AnalysisOptionsWindow(results, engine, config, shell, prefs, folder, opener);
  ShowInFront(*window);
  return window;
}

AnalysisOptionsWindow::AnalysisOptionsWindow(const RunResults& results, const EngineData& engine,
                                             ConfigData& config, ShellState& shell,
                                             const Preferences& prefs,
                                             const std::filesystem::path& folder, QWidget* parent)
    : QDialog(parent),
      results_(results),
      engine_(engine),
      config_(config),
      shell_(shell),
      prefs_(prefs),
      folder_(folder) {
  setObjectName(QStringLiteral("anlzoptns"));
  setWindowTitle(QStringLiteral("Analysis Options"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  setFixedSize(TwipsRect(0, 0, 3480, 2370).size());

  shortForm_ = new QCheckBox(QStringLiteral("Short Form Report"), this);
  shortForm_->setObjectName(QStringLiteral("Check3D1"));
  shortForm_->setGeometry(TwipsRect(240, 240, 1815, 255));
  if (config.AnalysisShortForm[0] == 1) shortForm_->setChecked(true);

  QLabel* rpmCaption =
      Panel("Panel3D1_0", "Desired HP Peak RPM", TwipsRect(240, 720, 2055, 255), this);
  rpm_ = new QLineEdit(ToQ(DesiredPeakRpmText(config)), this);
  // A screen reader names the fields by their captions.
  rpmCaption->setBuddy(rpm_);
  rpm_->setObjectName(QStringLiteral("Text1"));
  rpm_->setGeometry(TwipsRect(2400, 720, 855, 285));
  // Any number is taken as it is typed; the report holds it to the RPM
  // range it can speak of.
  boxes_ = new SpecBoxes(this, [](QLineEdit&, const QString& text, const QString&) {
    return std::optional<SpecBoxVerdict>(SpecBoxVerdict{text, std::nullopt, {}});
  });
  boxes_->Add(rpm_);

  QLabel* applicationCaption =
      Panel("Panel3D1_1", "Application", TwipsRect(240, 1200, 1335, 255), this);
  application_ = new ChoiceList(this);
  applicationCaption->setBuddy(application_);
  application_->setObjectName(QStringLiteral("Combo1"));
  application_->setGeometry(TwipsRect(1680, 1200, 1575, 300));
  for (const char* name : kApplicationNames) application_->addItem(QString::fromLatin1(name));
  int position = config.ApplicationClass;
  application_->setCurrentIndex(position >= 0 && position < application_->count() ? position : -1);

  const char* captions[] = {"Make Report", "Cancel"};
  const QRect places[] = {TwipsRect(240, 1800, 1335, 375), TwipsRect(1920, 1800, 1335, 375)};
  for (int i = 0; i < 2; ++i) {
    buttons_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
    buttons_[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    buttons_[i]->setGeometry(places[i]);
    buttons_[i]->setAutoDefault(false);
  }
  // Enter makes the report; Escape cancels, as the dialog's reject.
  buttons_[0]->setDefault(true);
  connect(buttons_[0], &QPushButton::clicked, this, &AnalysisOptionsWindow::MakeReport);
  connect(buttons_[1], &QPushButton::clicked, this, &QDialog::close);
}

void AnalysisOptionsWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Another window of the program taking over closes this small dialog;
  // another program taking the focus does not, nor its own warning (a
  // number refused), which gives the focus back to the box.
  if (event->type() != QEvent::ActivationChange || building_ || isActiveWindow()) return;
  QWidget* active = QApplication::activeWindow();
  if (active && active != this && !boxes_->Refusing()) close();
}

void AnalysisOptionsWindow::done(int result) {
  // Every way the window goes keeps the options first, a number still
  // being typed once checked.
  boxes_->LeaveFocused();
  SaveAnalysisOptions();
  QDialog::done(result);
}

void AnalysisOptionsWindow::SaveAnalysisOptions() {
  vm::SaveAnalysisOptions(config_, shortForm_->isChecked(), FromQ(rpm_->text()),
                          application_->currentIndex());
}

void AnalysisOptionsWindow::MakeReport() {
  // The entries as they stand now are the ones the report is built from;
  // a number refused is told and the report waits for another.
  if (!boxes_->LeaveFocused()) return;
  AnalysisEntries entries;
  entries.ShortForm = shortForm_->isChecked();
  entries.RpmEntry = FromQ(rpm_->text());
  entries.ApplicationIndex = application_->currentIndex();
  entries.ApplicationText = FromQ(application_->currentText());

  building_ = true;
  ShowAnalysisNotice(shell_, folder_, parentWidget(), CautionFocus::LeaveActivation);
  std::optional<AnalysisReport> report = BuildAnalysisReport(
      entries, GatherAnalysisFacts(results_, prefs_, shell_.FuelInjectedFlag), folder_);
  building_ = false;
  if (!report) {
    UnloadAnalysisNotice();
    activateWindow();
    rpm_->setFocus();
    return;
  }
  shell_.AnalysisNoticePending = 1;
  ShowAnalysisReport(*report, engine_, shell_, prefs_, folder_, parentWidget());
  close();
}

}  // namespace vm
