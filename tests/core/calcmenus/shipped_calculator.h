#pragma once
// A calculator opened as the window opens it, from the description file
// that ships, with fixed opener boxes and specs: the rows it lays out, its
// pre-fill and first computation, then edits that recompute.
#include <gtest/gtest.h>

#include <string>

#include "calcmenus/calc_catalogue.h"
#include "calcmenus/calc_form.h"
#include "calcmenus/compute_estimate.h"
#include "engine/engine_data.h"
#include "platform/scripted_prompter.h"
#include "settings/preferences.h"
#include "support/temp_folder.h"
#include "unit_prefs.h"

namespace vm::testing {

// The shipped description of `file` in the inch or the millimetre set.
inline CalcDescription ShippedDescription(const std::string& file, bool metric) {
  CalcLoadFailures failures;
  CalcDescription d = LoadCalcDescription(
      ShippedDataDir() / (metric ? "CALC-m" : "CALC") / (file + ".CLC"), failures);
  EXPECT_FALSE(failures.First()) << file << ": " << failures.First()->description;
  return d;
}

struct ShippedCalculator {
  EngineData engine;
  EditorLiveValues opener;  // the opening editor's boxes
  ScriptedPrompter prompter;
  Preferences prefs;  // inches unless a test sets millimetres
  CalcForm form;

  CalcForm& Open(int number, int openerSide = 0) {
    const CalcCatalogueEntry* entry = FindCalcEntry(number);
    EXPECT_NE(entry, nullptr) << number;
    form = BuildCalcForm(ShippedDescription(entry->file, prefs.MetricUnits()), number,
                         CalcSideFor(number, openerSide));
    EXPECT_FALSE(
        RunCalcPrefill(form, OpenerFields(opener), engine, prompter, prefs, ShippedDataDir()));
    Compute();
    return form;
  }
  void Compute() {
    EXPECT_FALSE(
        ComputeEstimate(form, OpenerFields(opener), engine, prompter, prefs, ShippedDataDir()));
  }
  // Rows typed and left, or a choice clicked; each recomputes.
  void Type(int row, const std::string& text) {
    form.Row(row).text = text;
    Compute();
  }
  void Choose(int row, int index) {
    form.Row(row).listIndex = index;
    Compute();
  }
  void Spec(int slot, const std::string& text) {
    engine.SpecStore[static_cast<std::size_t>(slot)] = text;
  }
  // The opener's text box `item`.
  void Box(int item, const std::string& text) {
    if (opener.texts.size() <= static_cast<std::size_t>(item)) opener.texts.resize(item + 1);
    opener.texts[static_cast<std::size_t>(item)] = text;
  }
};

}  // namespace vm::testing
