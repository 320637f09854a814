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

void ShowAnalysisNotice(ShellState& shell, const std::filesystem::path& folder, QWidget* parent,
                        CautionFocus focus) {
  shell.NoticeCode = kNoticeAnalysisCaution;
  QPointer<NoticeWindow>& notice = Caution();
  // A notice that has just closed itself goes on its own; a new one stands.
  if (!notice || !notice->isVisible()) {
    // The caution takes no value from its caller: it is read into lines of
    // its own.
    ParagraphBuffer lines;
    notice = NoticeWindow::Load(kNoticeAnalysisCaution, lines, shell, folder, parent);
  }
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
