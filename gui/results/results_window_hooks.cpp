#include "results/results_window_hooks.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <utility>

#include "app/notice_window.h"
#include "app/program_state.h"
#include "help/help_screens.h"
#include "help/settled_tip.h"
#include "platform/handler_deletion_guard.h"
#include "platform/window_services.h"
#include "prefs/vehicle_link_host.h"
#include "results/results_context.h"
#include "results/results_window.h"

namespace vm {

namespace {

QPointer<ResultsWindow>& Window() {
  static QPointer<ResultsWindow> window;
  return window;
}

QPointer<QMdiArea>& Area() {
  static QPointer<QMdiArea> area;
  return area;
}

// A notice of the program on the screen, which the user reads and closes
// (the input check's notes stand beside the run until then).
bool NoticeOpen() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (qobject_cast<NoticeWindow*>(window) && window->isVisible()) return true;
  return false;
}

// A results tip asked for while a notice is open waits until the notice
// has been closed and the program's window is active again, and then comes
// as the main window's tips do, once the user has left the window alone a
// moment; one missed then waits for the next activation. It is given back
// when the results go first.
class TipAfterNotice : public QObject {
 public:
  TipAfterNotice(ResultsWindow& results, ShellState& shell, ConfigData& config, int number)
      : QObject(&results), results_(&results), shell_(shell), config_(config), number_(number) {
    results.window()->installEventFilter(this);
  }
  ~TipAfterNotice() override {
    if (number_ >= 0) GiveTipBack(config_, number_);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate || number_ < 0 || NoticeOpen()) return false;
    const int number = std::exchange(number_, -1);
    const QPointer<ResultsWindow> results = results_;
    deleteLater();
    ShellState& shell = shell_;
    ConfigData& config = config_;
    ShowTipWhenSettled(number, shell, config, results, [results, &shell, &config, number] {
      if (!results) return GiveTipBack(config, number);
      new TipAfterNotice(*results, shell, config, number);
    });
    return false;
  }

 private:
  ResultsWindow* results_;
  ShellState& shell_;
  ConfigData& config_;
  int number_;
};

void ShowResultsTip(ShellState& shell, ConfigData& config, int number) {
  if (Window() && NoticeOpen()) {
    new TipAfterNotice(*Window(), shell, config, number);
    return;
  }
  ShowHelpTipOver(number, shell, config, Window().data());
}

void LoadWindow(const ResultsContext& context, VehicleLinkMemory& vehicleLink, GraphState& graphs,
                QWidget* hidden, QWidget* enabledAgain) {
  if (Window() || !Area()) return;
  auto* window = new ResultsWindow(context, vehicleLink, graphs);
  Window() = window;
  QMdiSubWindow* frame = AddFramedWindow(*Area(), *window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QWidget> panels(hidden), toolbar(enabledAgain);
  QObject::connect(window, &ResultsWindow::unloaded, window, [frame, panels, toolbar] {
    if (panels) panels->show();
    if (toolbar) {
      toolbar->show();
      toolbar->setEnabled(true);
    }
    // The frame goes with the window it holds.
    if (frame) frame->close();
    // The keyboard goes back to the panels (to the control they hand it to),
    // not to no control at all.
    if (panels) panels->setFocus(Qt::OtherFocusReason);
  });
  // Maximizing a sub-window shows it, hides it and shows it again, and its
  // first control takes the focus each time: a screen reader would hear the
  // focus hop between the buttons. The window takes none meanwhile, and its
  // first control gets it once, after.
  window->setEnabled(false);
  frame->showMaximized();
  window->setEnabled(true);
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (window->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::OtherFocusReason);
      break;
    }
  }
  // Only then do the main window's panels and tool bar give way: hidden
  // with the keyboard on them, they would hand it from control to control
  // of the main window, and a screen reader would hear each, and the main
  // window's frame, before the results.
  if (panels) panels->hide();
  if (toolbar) toolbar->hide();
}

}  // namespace

void InstallResultsWindow(QMdiArea& area, QWidget& hidden, QWidget& enabledAgain,
                          ProgramState& program) {
  if (Area() != &area) {
    Area() = &area;
    QObject::connect(&area, &QMdiArea::subWindowActivated, &area, [](QMdiSubWindow* frame) {
      if (frame && Window() && frame->widget() == Window()) Window()->Activated();
    });
  }
  ResultsHooks& hooks = ResultsWindowHooks();
  QPointer<QWidget> panels(&hidden), toolbar(&enabledAgain);
  hooks.LoadWindow = [&program, panels, toolbar] {
    LoadWindow(ProgramResultsContext(program), program.vehicleLink, program.graphs, panels,
               toolbar);
  };
  hooks.Refresh = [] {
    if (Window()) Window()->ShowView();
    RunWaitingEvents();
  };
  hooks.ShowTip = [&program](int number) { ShowResultsTip(program.shell, program.config, number); };
  hooks.AutoLinkVehicleProgram = [&program](int mode) {
    RunVehicleLink(ProgramResultsContext(program), program.vehicleLink, mode);
  };
  hooks.ShowTextDocument = [&program](const std::string& path, const std::string& title) {
    ShowTextDocument(ProgramViewers(program), path, title);
  };
}

ResultsWindow* LoadedResultsWindow() { return Window().data(); }

void CloseResultsWindow() {
  if (Window()) Window()->close();
}

}  // namespace vm
