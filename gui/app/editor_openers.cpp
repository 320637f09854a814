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

// Shows the editor `name` of `engine`, loaded afresh unless it is open on
// that engine: a top-level window over the main window, registered so the
// main window can close it. A window loaded works on `engine` and `owners`,
// which outlive it.
template <typename Editor, typename... Owners>
void OpenEditor(const char* name, EngineData& engine, Owners&... owners) {
  QWidget* window = LoadedForm(QString::fromLatin1(name));
  const auto* open = qobject_cast<const Editor*>(window);
  // A closed editor is only waiting to be deleted, and one open on another
  // engine is left to it: a new one takes its place.
  if (!open || !open->isVisible() || &open->EditedEngine() != &engine) {
    auto* editor = new Editor(engine, owners..., ProgramMainWindow());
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

void OpenCalcConditions(EngineData& engine) {
  OpenEditor<CalcConditionsWindow>("frmCalcConds", engine);
  QWidget* window = LoadedForm(QStringLiteral("frmCalcConds"));
  if (auto* conditions = qobject_cast<CalcConditionsWindow*>(window)) {
    conditions->SetCalculation(ProgramCalculation());
  }
}

// The map window as Shell().CompressorMapViewMode says, in place of one
// already open (which stores its map as it closes).
void OpenCompressorMapWindow(MapEditorState& state, EngineData& engine, GraphState& graphs) {
  if (QPointer<CompressorMapWindow> old = LoadedCompressorMapWindow()) {
    old->close();
    delete old.data();
  }
  auto* window = new CompressorMapWindow(state, engine, graphs, ProgramMainWindow());
  RegisterForm(QStringLiteral("frmCentMap"), window);
  // The editor's last changes are stored as the program ends, as when the
  // user closes it.
  if (auto* main = qobject_cast<MainWindow*>(ProgramMainWindow())) {
    QObject::connect(main, &MainWindow::programEnding, window, &QWidget::close);
  }
  ShowInFront(*window);
}

}  // namespace

void InstallSpecEditors(ProgramState& program) {
  SpecEditorOpeners()["frmShortBlock"] = [&program] {
    OpenEditor<ShortBlockEditor>("frmShortBlock", program.engine);
  };
  SpecEditorOpeners()["frmIntake"] = [&program] {
    OpenEditor<IntakeEditor>("frmIntake", program.engine);
  };
  SpecEditorOpeners()["frmFuel"] = [&program] {
    OpenEditor<FuelEditor>("frmFuel", program.engine);
  };
  SpecEditorOpeners()["frmExhaust"] = [&program] {
    OpenEditor<ExhaustEditor>("frmExhaust", program.engine);
  };
  SpecEditorOpeners()["frmCamx"] = [&program] { OpenEditor<CamEditor>("frmCamx", program.engine); };
  SpecEditorOpeners()["frmDynamics"] = [&program] {
    OpenEditor<DynamicsEditor>("frmDynamics", program.engine);
  };
  SpecEditorOpeners()["frmHead"] = [&program] {
    OpenEditor<HeadEditor>("frmHead", program.engine, program.config);
  };
  SpecEditorOpeners()["frmSpark"] = [&program] {
    OpenEditor<SparkCurveEditor>("frmSpark", program.engine);
  };
  SpecEditorOpeners()["frmNOX"] = [&program] {
    OpenEditor<NitrousEditor>("frmNOX", program.engine);
  };
  SpecEditorOpeners()["frmCalcConds"] = [&program] { OpenCalcConditions(program.engine); };
  SpecEditorOpeners()["frmChain"] = [&program] {
    OpenEditor<ChainSettingsWindow>("frmChain", program.engine);
  };
  SpecEditorOpeners()["frmSCType"] = [&program] {
    OpenEditor<SuperchargerTypeWindow>("frmSCType", program.engine);
  };
  SpecEditorOpeners()["frmRoots"] = [&program] {
    OpenEditor<RootsEditor>("frmRoots", program.engine);
  };
  SpecEditorOpeners()["frmCent"] = [&program] {
    OpenEditor<CentEditor>("frmCent", program.engine);
  };
  SpecEditorOpeners()["frmTurbo"] = [&program] {
    OpenEditor<TurboEditor>("frmTurbo", program.engine);
  };
  EditorHooks& hooks = EditorWindowHooks();
  hooks.ShowHelp = [](int topic, int page) { ShowHelp(topic, page); };
  hooks.ShowIntroHelp = [&program](int topic) { ShowIntroHelp(program.config, topic); };
  hooks.ShowLayout = [&program] { ShowLayoutWindow(program.engine); };
  PreferencesWindow::GraphColorsHook() = [&program] {
    OpenGraphColorsWindow(program.prefs, program.config, LoadedPreferencesWindow());
  };
  SaveTestWindow::SaveAndGraphHook() = [&program](const ResultsContext& context) {
    OpenSavedTestRpmChooser(context, program.graphs, LoadedResultsWindow());
  };
  hooks.OpenCalcWindow = [&program](const CalcMenuRequest& request) {
    OpenCalcWindow(program.engine, request, LoadedForm(ToQ(request.openerForm)));
    RegisterForm(QStringLiteral("frmCalcData"), LoadedCalcWindow());
  };
  hooks.ShowCompressorMapEditor = [&program] {
    OpenCompressorMapWindow(program.mapEditor, program.engine, program.graphs);
  };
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
