#include "results/analysis_notice.h"

#include <QPointer>

#include "app/notice_window.h"
#include "engine/shell_state.h"

namespace vm {
namespace {

QPointer<NoticeWindow>& Caution() {
  static QPointer<NoticeWindow> notice;
  return notice;
}

}  // namespace

void ShowAnalysisNotice(QWidget* parent, CautionFocus focus) {
  Shell().NoticeCode = kNoticeAnalysisCaution;
  QPointer<NoticeWindow>& notice = Caution();
  // A notice that has just closed itself goes on its own; a new one stands.
  if (!notice || !notice->isVisible()) notice = NoticeWindow::Load(kNoticeAnalysisCaution, parent);
  if (!notice) return;
  notice->setAttribute(Qt::WA_ShowWithoutActivating, focus == CautionFocus::LeaveActivation);
  notice->setEnabled(true);
  notice->show();
  notice->raise();
  if (focus == CautionFocus::TakeActivation) notice->activateWindow();
}

void UnloadAnalysisNotice() {
  if (Caution()) Caution()->close();
}

NoticeWindow* AnalysisNoticeWindow() { return Caution().data(); }

}  // namespace vm
