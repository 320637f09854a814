#include "results/analysis_notice.h"

#include <QPointer>

#include "shell/PrintScreen.h"
#include "shell/shell_state.h"

namespace vm {
namespace {

QPointer<PrintScreen>& Caution() {
  static QPointer<PrintScreen> notice;
  return notice;
}

}  // namespace

void ShowAnalysisNotice(QWidget* parent) {
  Shell().NoticeCode = kNoticeAnalysisCaution;
  QPointer<PrintScreen>& notice = Caution();
  // A notice that has just closed itself goes on its own; a new one stands.
  if (!notice || !notice->isVisible()) notice = PrintScreen::Load(kNoticeAnalysisCaution, parent);
  if (!notice) return;
  notice->setAttribute(Qt::WA_ShowWithoutActivating);
  notice->setEnabled(true);
  notice->show();
  notice->raise();
}

void UnloadAnalysisNotice() {
  if (Caution()) Caution()->close();
}

PrintScreen* AnalysisNoticeWindow() { return Caution().data(); }

}  // namespace vm
