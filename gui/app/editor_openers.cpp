#include "app/editor_openers.h"

#include <QPointer>
#include <QWidget>

#include "app/form_registry.h"
#include "app/main_window.h"
#include "app/program_state.h"
#include "calcmenus/calc_data_window.h"
#include "editors/calc_conditions_window.h"
#include "editors/cam_editor.h"
#include "editors/cent_editor.h"
#include "editors/chain_settings_window.h"
#include "editors/compressor_map_window.h"
#include "editors/dynamics_editor.h"
#include "editors/editor_hooks.h"
#include "editors/editor_table.h"
#include "editors/exhaust_editor.h"
#include "editors/fuel_editor.h"
#include "editors/head_editor.h"
#include "editors/intake_editor.h"
#include "editors/nitrous_window.h"
#include "editors/roots_editor.h"
#include "editors/short_block_editor.h"
#include "editors/spark_curve_window.h"
#include "editors/supercharger_type_window.h"
#include "editors/turbo_editor.h"
#include "engine/engine_data.h"
#include "filelib/file_library_hooks.h"
#include "filelib/window_activation.h"
#include "graphs/graph_colors_window.h"
#include "graphs/rpm_chooser_window.h"
#include "help/help_screens.h"
#include "platform/qt_text.h"
#include "platform/window_services.h"
#include "prefs/preferences_window.h"
#include "printouts/layout_window.h"
#include "results/calc_commands.h"
#include "results/results_window.h"
#include "results/results_window_hooks.h"
#include "results/save_test_window.h"

namespace vm {

namespace {

// Shows the editor `name` on `context`, loaded afresh unless it is open on
// that context: a top-level window over the main window, registered so the
// main window can close it. A window loaded works on `context` and
// `owners`, which outlive it.
template <typename Editor, typename... Owners>
void OpenEditor(const char* name, const EditorContext& context, Owners&... owners) {
  QWidget* window = LoadedForm(QString::fromLatin1(name));
  const auto* open = qobject_cast<const Editor*>(window);
  // A closed editor is only waiting to be deleted, and one open on another
  // engine is left to it: a new one takes its place.
  if (!open || !open->isVisible() || !open->OpenedOn(context)) {
    auto* editor = new Editor(context, owners..., ProgramMainWindow());
    RegisterForm(QString::fromLatin1(name), editor);
    // Filled before it is sized, so it opens as large as its texts need.
    editor->Activate();
    editor->resize(editor->sizeHint());
    window = editor;
  }
  window->setEnabled(true);
  ShowInFront(*window);
}

// The run the conditions window starts: none while the program has no
// engine model to run.
CalcConditionsWindow::Calculation ProgramCalculation() {
  if (!CalcModelsMaker()) return {};
  return [](const std::function<void()>& closeCaller) {
    auto* main = qobject_cast<MainWindow*>(ProgramMainWindow());
    return main != nullptr && StartCalculation(*main, closeCaller);
  };
}

void OpenCalcConditions(const EditorContext& context) {
  OpenEditor<CalcConditionsWindow>("frmCalcConds", context);
  QWidget* window = LoadedForm(QStringLiteral("frmCalcConds"));
  if (auto* conditions = qobject_cast<CalcConditionsWindow*>(window)) {
    conditions->SetCalculation(ProgramCalculation());
  }
}

// The map window as the program's CompressorMapViewMode says, in place of
// one already open (which stores its map as it closes).
void OpenCompressorMapWindow(ProgramState& program) {
  if (QPointer<CompressorMapWindow> old = LoadedCompressorMapWindow()) {
    old->close();
    delete old.data();
  }
  auto* window =
      new CompressorMapWindow(program.mapEditor, program.engine, program.shell, program.shownMap,
                              program.graphs, program.folder, ProgramMainWindow());
  RegisterForm(QStringLiteral("frmCentMap"), window);
  // The editor's last changes are stored as the program ends, as when the
  // user closes it.
  if (auto* main = qobject_cast<MainWindow*>(ProgramMainWindow())) {
    QObject::connect(main, &MainWindow::programEnding, window, &QWidget::close);
  }
  ShowInFront(*window);
}

// Opens the editor `Editor` on the program's engine from the main window's
// button for `form`.
template <typename Editor>
void AddOpener(ProgramState& program, const char* form) {
  SpecEditorOpeners()[form] = [&program, form] {
    OpenEditor<Editor>(form, ProgramEditorContext(program));
  };
}

}  // namespace

EditorContext ProgramEditorContext(ProgramState& program) {
  return {program.engine, program.shell, program.prefs, program.folder, &program.engineAsOpened};
}

void InstallSpecEditors(ProgramState& program) {
  AddOpener<ShortBlockEditor>(program, "frmShortBlock");
  AddOpener<IntakeEditor>(program, "frmIntake");
  AddOpener<FuelEditor>(program, "frmFuel");
  AddOpener<ExhaustEditor>(program, "frmExhaust");
  AddOpener<CamEditor>(program, "frmCamx");
  AddOpener<DynamicsEditor>(program, "frmDynamics");
  SpecEditorOpeners()["frmHead"] = [&program] {
    OpenEditor<HeadEditor>("frmHead", ProgramEditorContext(program), program.config);
  };
  AddOpener<SparkCurveEditor>(program, "frmSpark");
  AddOpener<NitrousEditor>(program, "frmNOX");
  SpecEditorOpeners()["frmCalcConds"] = [&program] {
    OpenCalcConditions(ProgramEditorContext(program));
  };
  AddOpener<ChainSettingsWindow>(program, "frmChain");
  AddOpener<SuperchargerTypeWindow>(program, "frmSCType");
  AddOpener<RootsEditor>(program, "frmRoots");
  AddOpener<CentEditor>(program, "frmCent");
  AddOpener<TurboEditor>(program, "frmTurbo");
  EditorHooks& hooks = EditorWindowHooks();
  hooks.ShowHelp = [&program](int topic, int page) {
    ShowHelp(program.shell, program.folder, topic, page);
  };
  hooks.ShowIntroHelp = [&program](int topic) {
    ShowIntroHelp(program.shell, program.config, topic);
  };
  hooks.ShowLayout = [&program] { ShowLayoutWindow(program.engine); };
  PreferencesWindow::GraphColorsHook() = [&program] {
    OpenGraphColorsWindow(program.prefs, program.config, program.shell, program.folder,
                          LoadedPreferencesWindow());
  };
  SaveTestWindow::SaveAndGraphHook() = [&program](const ResultsContext& context) {
    OpenSavedTestRpmChooser(context, program.graphs, LoadedResultsWindow());
  };
  hooks.OpenCalcWindow = [&program](const CalcMenuRequest& request) {
    OpenCalcWindow(ProgramEditorContext(program), request, LoadedForm(ToQ(request.openerForm)));
    RegisterForm(QStringLiteral("frmCalcData"), LoadedCalcWindow());
  };
  hooks.ShowCompressorMapEditor = [&program] { OpenCompressorMapWindow(program); };
  // Closing stores the editor's values now, before the file replaces them,
  // so nothing of the old component is written over the new one later.
  FileHooks().CloseEditor = [](int component) {
    // The flow table writes into the head it was filled from.
    if (component == kHead) {
      if (QWidget* table = LoadedForm(QStringLiteral("frmFlowTable"))) table->close();
    }
    for (const EditorSpec& editor : SpecEditors()) {
      if (editor.fileComponent != component) continue;
      if (QWidget* window = LoadedForm(ToQ(editor.formName))) window->close();
    }
  };
}

}  // namespace vm
