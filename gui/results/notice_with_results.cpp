#include "results/notice_with_results.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "app/notice_window.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"

namespace vm {

namespace {

// Watches the area for `notice`, whose child it is.
class NoticeBinding : public QObject {
 public:
  NoticeBinding(NoticeWindow& notice, QMdiArea& area) : QObject(&notice), notice_(&notice) {
    connect(&area, &QMdiArea::subWindowActivated, this, &NoticeBinding::FrontChanged);
    if (ResultsWindow* results = LoadedResultsWindow())
      Bind(qobject_cast<QMdiSubWindow*>(results->parentWidget()));
  }

 private:
  void Bind(QMdiSubWindow* frame) {
    if (!frame || results_) return;
    results_ = frame;
    // The results gone, their notice goes with them.
    connect(frame, &QObject::destroyed, notice_, [notice = notice_] {
      if (notice) notice->close();
    });
  }

  void FrontChanged(QMdiSubWindow* front) {
    // The area has no window in front while the program's own window is
    // not the active one (the notice itself, a message): nothing changes.
    if (!front || !notice_) return;
    if (!results_ && qobject_cast<ResultsWindow*>(front->widget())) Bind(front);
    if (!results_) return;
    if (front == results_) {
      // Back with its results, without taking the keyboard from them.
      if (notice_->isHidden()) notice_->show();
    } else {
      notice_->hide();
    }
  }

  QPointer<NoticeWindow> notice_;
  QPointer<QMdiSubWindow> results_;
};

}  // namespace

void KeepNoticeWithResults(NoticeWindow& notice, QMdiArea& area) {
  new NoticeBinding(notice, area);
}

}  // namespace vm
