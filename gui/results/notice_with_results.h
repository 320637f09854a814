#pragma once
// A notice the check before a run opens beside the run stays with that
// run's results: shown while they are in front in the main window's window
// area, out of sight while another window there (the graph) stands in
// front of them, back with them, and closed when they close. It never
// comes up by itself over another window.

class QMdiArea;

namespace vm {

class NoticeWindow;

// Binds `notice` to the results window the run opens in `area` (the first
// results window that comes to the front there after this call, or the one
// loaded now).
void KeepNoticeWithResults(NoticeWindow& notice, QMdiArea& area);

}  // namespace vm
