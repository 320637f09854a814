#include "results/analysis_report_window.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <ctime>

#include "engine/engine_data.h"
#include "engine/shell_state.h"
#include "platform/handler_deletion_guard.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "printouts/program_printer.h"
#include "results/analysis_notice.h"
#include "results/analysis_print.h"
#include "settings/preferences.h"

namespace vm {
namespace {

std::tm Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The report's own lines use CR LF; the text box wants LF.
QString ShownText(const std::string& text) {
  QString q = ToQ(text);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

}  // namespace

AnalysisReportWindow::AnalysisReportWindow(const EngineData& engine, ShellState& shell,
                                           const Preferences& prefs,
                                           const std::filesystem::path& folder, QWidget* parent)
    : QDialog(parent), engine_(engine), shell_(shell), prefs_(prefs), folder_(folder) {
  setObjectName(QStringLiteral("AnlsRprt"));
  setWindowTitle(QStringLiteral("Analysis Report"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(grey);
  setAutoFillBackground(true);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  setFixedSize(TwipsRect(0, 0, 8175, 4695).size());

  text_ = new QPlainTextEdit(this);
  text_->setObjectName(QStringLiteral("Text1"));
  text_->setAccessibleName(QStringLiteral("Analysis Report"));
  text_->setGeometry(TwipsRect(120, 120, 7935, 3975));
  // The page breaks point into the text as it was built; it stays as built.
  text_->setReadOnly(true);
  // A line longer than the box wraps at its edge, as a multi-line text box
  // shows it; only the display wraps, the text keeps its own lines.
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  const char* captions[] = {"Print", "Cancel"};
  const QRect places[] = {TwipsRect(960, 4200, 2535, 375), TwipsRect(4560, 4200, 2535, 375)};
  for (int i = 0; i < 2; ++i) {
    buttons_[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
    buttons_[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    buttons_[i]->setGeometry(places[i]);
    buttons_[i]->setAutoDefault(false);
  }
  connect(buttons_[0], &QPushButton::clicked, this, &AnalysisReportWindow::PrintClicked);
  connect(buttons_[1], &QPushButton::clicked, this, &QDialog::close);
}

void AnalysisReportWindow::SetReport(const AnalysisReport& report) {
  report_ = report;
  text_->setPlainText(ShownText(report.ReportText));
}

void AnalysisReportWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Until the user has acknowledged the caution it comes back with the
  // report: once the notice has dealt with this activation itself, since it
  // closes when another window of the program becomes active.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      shell_.AnalysisNoticePending == 1)
    QTimer::singleShot(0, this, [this] {
      if (shell_.AnalysisNoticePending == 1)
        ShowAnalysisNotice(shell_, folder_, parentWidget(), CautionFocus::TakeActivation);
    });
}

void AnalysisReportWindow::PrintClicked() {
  // The report goes to the printer in use without a dialog, unless there is
  // none yet or the one in use would overwrite an earlier printout's file.
  if (ProgramPrinterNeedsChoosing() && !ChooseProgramPrinter(this)) return;
  if (!Print(Printer()))
    ShowMessage("The Analysis Report could not be printed: the printer could not be started.");
}

QPrinter& AnalysisReportWindow::Printer() { return ProgramPrinter(); }

bool AnalysisReportWindow::Print(QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;

  const int pageCount = report_.ReportPageCount();
  std::vector<std::vector<std::string>> bodies;
  std::size_t tallest = 0, widest = 80;
  for (int k = 1; k <= pageCount; ++k) {
    bodies.push_back(ReportLines(ReportPageText(report_, k)));
    tallest = std::max(tallest, 3 + bodies.back().size());
    for (const std::string& line : bodies.back()) widest = std::max(widest, line.size());
  }

  // A fixed-pitch font keeps the header's columns; it is made smaller when
  // a page's lines would not fit, so no line is ever cut off.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSizeF(10);
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  QFontMetricsF metrics(font, &printer);
  double scale = std::min({1.0, area.height() / (tallest * metrics.lineSpacing()),
                           area.width() / (widest * metrics.horizontalAdvance(QLatin1Char('M')))});
  if (scale < 1) {
    font.setPointSizeF(std::max(4.0, 10 * scale));
    metrics = QFontMetricsF(font, &printer);
  }
  painter.setFont(font);

  ReportHeaderFields fields;
  // The engine whose run the report analyses: for a test put back, not
  // the engine in front.
  fields.EngineFileName = report_.EngineFileName;
  fields.TitleComments = {prefs_.TitleComments[0], prefs_.TitleComments[1]};
  fields.Time = FormatDateTime(Now(), "h:mm:ss am/pm");  // one time for every page

  for (int k = 1; k <= pageCount; ++k) {
    if (k > 1) printer.newPage();
    fields.Date = FormatDateTime(Now(), "mm-dd-yyyy");
    auto header = ReportPageHeader(fields, k, pageCount);
    std::vector<std::string> lines(header.begin(), header.end());
    lines.insert(lines.end(), bodies[k - 1].begin(), bodies[k - 1].end());
    double y = metrics.ascent();
    for (const std::string& line : lines) {
      painter.drawText(QPointF(0, y), ToQ(line));
      y += metrics.lineSpacing();
    }
  }
  bool done = painter.end();
  RunWaitingEvents();
  return done;
}

AnalysisReportWindow* ShowAnalysisReport(const AnalysisReport& report, const EngineData& engine,
                                         ShellState& shell, const Preferences& prefs,
                                         const std::filesystem::path& folder, QWidget* parent) {
  static QPointer<AnalysisReportWindow> window;
  // A window reporting on another engine or program is left to it: this
  // one opens afresh.
  if (!window || &window->ReportedEngine() != &engine || !window->ReportsTo(shell, prefs)) {
    window = new AnalysisReportWindow(engine, shell, prefs, folder, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->SetReport(report);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace vm
