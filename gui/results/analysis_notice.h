#pragma once
// The caution that goes with every analysis report, in the notice window;
// there is one at a time. Beside the report it takes the activation, as
// the start-up notice does, so that the space bar it asks for reaches its
// OK and not the report's buttons.
#include <filesystem>

class QWidget;

namespace vm {

class NoticeWindow;
struct ShellState;

enum class CautionFocus { LeaveActivation, TakeActivation };
// Shows the caution (loading it from the program folder `folder` when it
// is not shown yet), as `shell`'s notice; nothing when its notice file can
// not be read. While the report is
// being built it leaves the activation to the options window, which closes
// when another window takes it.
void ShowAnalysisNotice(ShellState& shell, const std::filesystem::path& folder, QWidget* parent,
                        CautionFocus focus);
// Takes it away, when it is shown.
void UnloadAnalysisNotice();
// The caution now shown, or nullptr.
NoticeWindow* AnalysisNoticeWindow();

}  // namespace vm
