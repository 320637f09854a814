/*
 * Opens a calculator in a fixed order: shell state, description, form, prefill, first estimate.
 * Each stage hands its failures to one list instead of stopping, so the later stages still run and
 * a form is returned whatever went wrong.
 */
#include "calcmenus/calc_load.h"

#include "calcmenus/calc_catalogue.h"
#include "calcmenus/compute_estimate.h"
#include "platform/number_forms.h"

namespace vm {

CalcForm LoadCalcForm(const CalcLoadRequest& request, const OpenerFields& opener,
                      const EngineData& engine, ShellState& shell, const Preferences& prefs,
                      Prompter& prompter, const std::filesystem::path& folder) {
  const int side = CalcSideFor(request.number, request.openerSide);
  shell.CalcMenuNumber = request.number;
  shell.CalcMenuSide = side;
  CalcLoadFailures failures;
  CalcDescription description;
  // A number without a catalogue entry leaves the help topic as it was, and the form is then built
  // from an empty description.
  if (const CalcCatalogueEntry* entry = FindCalcEntry(request.number)) {
    shell.CalcMenuHelpTopic = entry->reference;
    description = LoadCalcDescription(CalcDescriptionPath(entry->file, prefs.MetricUnits(), folder),
                                      failures);
  } else {
    failures.Fail(kCalcErrorFileNotFound, "File not found");
  }
  CalcForm form = BuildCalcForm(description, request.number, side, request.extraHeight);
  if (auto fault = RunCalcPrefill(form, opener, engine, prompter, prefs, folder)) {
    failures.Fail(fault->number, fault->description);
  }
  // Must follow the prefill, since the estimate reads the rows the prefill has just written.
  if (auto fault = ComputeEstimate(form, opener, engine, prompter, prefs, folder)) {
    failures.Fail(fault->number, fault->description);
  }
  if (const auto& first = failures.First()) {
    prompter.Show(
        Message{"Error = " + SignedText(first->number) + "  " + first->description, "Velmora Pro"});
  }
  return form;
}

}  // namespace vm
