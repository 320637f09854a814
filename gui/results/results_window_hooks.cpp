#include "results/results_window_hooks.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "help/help_screens.h"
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

void LoadWindow(QWidget* hidden, QWidget* enabledAgain) {
  if (Window() || !Area()) return;
  auto* window = new ResultsWindow;
  Window() = window;
  QMdiSubWindow* frame = Area()->addSubWindow(window);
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
  frame->showMaximized();
}

}  // namespace

void InstallResultsWindow(QMdiArea& area, QWidget& hidden, QWidget& enabledAgain) {
  if (Area() != &area) {
    Area() = &area;
    QObject::connect(&area, &QMdiArea::subWindowActivated, &area, [](QMdiSubWindow* frame) {
      if (frame && Window() && frame->widget() == Window()) Window()->Activated();
    });
  }
  ResultsHooks& hooks = ResultsWindowHooks();
  QPointer<QWidget> panels(&hidden), toolbar(&enabledAgain);
  hooks.LoadWindow = [panels, toolbar] { LoadWindow(panels, toolbar); };
  hooks.Refresh = [] {
    if (Window()) Window()->ShowView();
    QApplication::processEvents();
  };
  hooks.ShowTip = [](int number) { ShowHelpTipOver(number, Window().data()); };
  hooks.AutoLinkVehicleProgram = [](int mode) { RunVehicleLink(mode); };
  hooks.ShowTextDocument = [](const std::string& path, const std::string& title) {
    ShowTextDocument(ProgramViewers(), path, title);
  };
}

ResultsWindow* LoadedResultsWindow() { return Window().data(); }

void CloseResultsWindow() {
  if (Window()) Window()->close();
}

}  // namespace vm
