/*
 * Keeps a table from form name to a guarded window pointer and closes the listed windows through
 * it. It does not own the windows.
 */
#include "app/form_registry.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace vm {

namespace {

// QPointer turns null when its window is destroyed, so a stale entry reads as not loaded.
QHash<QString, QPointer<QWidget>>& Registered() {
  static QHash<QString, QPointer<QWidget>> forms;
  return forms;
}

}  // namespace

const QStringList& UnloadedFormNames() {
  static const QStringList names = {
      "frmAbout",      "layout",      "frmGraphx", "HelpForm",     "frmTurbo",      "frmSpark",
      "frmRoots",      "frmPref",     "frmSCType", "frmSeek",      "frmCent",       "frmCamAlt",
      "frmChain",      "frmDynamics", "frmFuel",   "frmFlowTable", "frmShortBlock", "frmHead",
      "frmIntake",     "frmExhaust",  "frmCamx",   "frmCalcConds", "PrntOptns",     "frmSend",
      "TunePressures", "frmPiston"};
  return names;
}

// A second window under the same name replaces the first entry, without closing that window.
void RegisterForm(const QString& name, QWidget* window) { Registered().insert(name, window); }

QWidget* LoadedForm(const QString& name) { return Registered().value(name).data(); }

void UnloadForms() {
  for (const QString& name : UnloadedFormNames()) {
    if (QWidget* window = LoadedForm(name)) window->close();
  }
}

}  // namespace vm
