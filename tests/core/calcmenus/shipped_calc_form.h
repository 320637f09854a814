#pragma once
// A calculator's window as its shipped description file builds it, with
// rows entered the way the window takes them: a typed text is held against
// the row's limits before the calculator recomputes.
#include <gtest/gtest.h>

#include <string>

#include "calcmenus/calc_form.h"
#include "calcmenus/compute_estimate.h"
#include "platform/scripted_prompter.h"
#include "shipped_calc.h"
#include "unit_prefs.h"

namespace vm::testing {

class CheckedCalc {
 public:
  // Calculator `number` from CALC, or CALC-m when `metric`, opened on
  // `side` by an editor whose boxes hold `opener`.
  explicit CheckedCalc(int number, bool metric = false, int side = 0, EditorLiveValues opener = {})
      : form(BuildCalcForm(ShippedCalcDescription(number, metric), number, side)),
        opener_(std::move(opener)),
        prefs_(UnitPrefs(metric)) {
    RunCalcPrefill(form, opener_, engine_, prompter_, prefs_, ShippedDataDir());
    Compute();
  }

  // Types `text` into text row `k` and leaves it; the value must lie
  // inside the row's limits.
  void Type(int k, const std::string& text) {
    EXPECT_FALSE(form.Row(k).choice) << k;
    form.SavedRowText = form.Row(k).text;
    form.Row(k).text = text;
    const CalcRowCheck check = CheckCalcInput(form, k);
    EXPECT_FALSE(check.warning) << "row " << k << " refuses " << text;
    if (check.recompute) Compute();
  }
  // Puts `text` into row `k` unchecked, as the estimator or a cleared box
  // leaves it, and recomputes.
  void Put(int k, const std::string& text) {
    form.Row(k).text = text;
    Compute();
  }
  void Choose(int k, int index) {
    EXPECT_TRUE(form.Row(k).choice) << k;
    EXPECT_LT(index, static_cast<int>(form.Row(k).entries.size())) << k;
    form.Row(k).listIndex = index;
    Compute();
  }
  void Compute() { ComputeEstimate(form, opener_, engine_, prompter_, prefs_, ShippedDataDir()); }
  const std::string& Out(int j = 0) const { return form.Output(j); }
  const ScriptedPrompter& Prompter() const { return prompter_; }

  CalcForm form;

 private:
  OpenerFields opener_;
  Preferences prefs_;
  EngineData engine_;
  ScriptedPrompter prompter_;
};

}  // namespace vm::testing
