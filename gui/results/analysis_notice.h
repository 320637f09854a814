#pragma once
// The caution that goes with every analysis report, in the notice window.
// It stands beside the analysis windows without taking the focus from
// them, and there is one at a time.
class QWidget;

namespace vm {

class NoticeWindow;

// Shows the caution (loading it when it is not shown yet); nothing when
// its notice file can not be read.
void ShowAnalysisNotice(QWidget* parent);
// Takes it away, when it is shown.
void UnloadAnalysisNotice();
// The caution now shown, or nullptr.
NoticeWindow* AnalysisNoticeWindow();

}  // namespace vm
