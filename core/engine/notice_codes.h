#pragma once
// The values of ShellState::NoticeCode: which notice the notice window
// shows. The notices themselves are read in app/notice_file.h.

namespace vm {

inline constexpr int kNoticeStartupWarning = 1;
inline constexpr int kNoticeAnalysisCaution = 21;
inline constexpr int kNoticeFourValveIntake = 27;
inline constexpr int kNoticeFourValveExhaust = 28;
inline constexpr int kNoticeLifterPumpUp = 34;

}  // namespace vm
