#pragma once
// Waits until the analysis caution shown beside `report` is the active
// window, as Qt and, on a desktop, the window manager see it. The caution
// asks for the activation as the report takes it; a busy window manager can
// carry out the two requests out of step and leave the focus on no window
// of the program. The user then clicks the report again, as they would,
// and the caution, which comes back with every activation of the report,
// must take the activation once more.
#include <QTest>
#include <QWidget>

#include "app/notice_window.h"
#include "results/analysis_notice.h"
#include "state_waits.h"

namespace vm::testing {

inline bool CautionTakesTheActivation(QWidget& report) {
  const WindowManagerFocus* manager = WindowManagerFocus::Watch();
  return QTest::qWaitFor(
      [&report, manager] {
        NoticeWindow* caution = AnalysisNoticeWindow();
        const bool qtActive = caution && caution->isActiveWindow();
        if (qtActive && (!manager || manager->Focused() == caution->winId())) return true;
        if (manager && manager->Focused() == 0 && report.isVisible()) report.activateWindow();
        return false;
      },
      kStateWaitMs);
}

}  // namespace vm::testing
