#pragma once
// The graph screen's small dialogs open one at a time, as windows of their
// own above the window that opened them; a second opening brings the open
// one to the front. The opener hears when the dialog has gone, so that it
// can show what the dialog stored.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "graphs/graph_state.h"
#include "platform/window_services.h"
#include "results/results_context.h"

namespace vm {

// `open` keeps the dialog while it is there. `onClosed` runs once it has
// gone, and only while `opener` is still there itself. The dialog works on
// `graphs`, which outlives it.
template <class Dialog>
Dialog* OpenGraphDialog(QPointer<Dialog>& open, const ResultsContext& context, GraphState& graphs,
                        QWidget* opener, std::function<void()> onClosed) {
  if (open) {
    ShowInFront(*open);
    return open;
  }
  auto* dialog = new Dialog(context, graphs, opener ? opener->window() : nullptr);
  dialog->setWindowFlag(Qt::Window);
  open = dialog;
  // Heard as the dialog finishes, never from its destruction, which may
  // come from the opener's own.
  if (onClosed && opener)
    QObject::connect(dialog, &QDialog::finished, opener, [onClosed](int) { onClosed(); });
  ShowInFront(*dialog);
  return dialog;
}

}  // namespace vm
