#pragma once
// A calculator as the window runs it: its window built from the shipped
// description file (CALC, or CALC-m in millimetre mode), pre-filled once,
// then rows typed or chosen and computed again.
#include <gtest/gtest.h>

#include <string>

#include "calcmenus/calc_catalogue.h"
#include "calcmenus/calc_form.h"
#include "calcmenus/compute_estimate.h"
#include "platform/scripted_prompter.h"
#include "support/temp_folder.h"
#include "unit_prefs.h"

namespace vm::testing {

inline CalcDescription ShippedCalcDescription(int number, bool metric) {
  const CalcCatalogueEntry* entry = FindCalcEntry(number);
  EXPECT_NE(entry, nullptr) << number;
  CalcLoadFailures failures;
  const CalcDescription d = LoadCalcDescription(
      ShippedDataDir() / (metric ? "CALC-m" : "CALC") / (entry->file + ".CLC"), failures);
  EXPECT_FALSE(failures.First()) << entry->file << ": " << failures.First()->description;
  return d;
}

class ShippedCalc {
 public:
  explicit ShippedCalc(int number, bool metric = false, int side = 0,
                       EngineData specs = EngineData{}, OpenerFields boxes = OpenerFields{})
      : engine(std::move(specs)),
        opener(std::move(boxes)),
        prefs_(UnitPrefs(metric)),
        form(BuildCalcForm(ShippedCalcDescription(number, metric), number, side)) {}

  // What the window does when it opens: the pre-fill, then a computation.
  std::string Open() {
    EXPECT_FALSE(RunCalcPrefill(form, opener, engine, prompter, prefs_, ShippedDataDir()));
    return Compute();
  }
  std::string Compute() {
    EXPECT_FALSE(ComputeEstimate(form, opener, engine, prompter, prefs_, ShippedDataDir()));
    return form.Output(0);
  }
  // Sets text rows in order from row `first`; an empty text leaves a row empty.
  ShippedCalc& Type(int first, std::initializer_list<const char*> texts) {
    for (const char* text : texts) form.Row(first++).text = text;
    return *this;
  }
  ShippedCalc& Choose(int row, int item) {
    EXPECT_TRUE(form.Row(row).choice) << row;
    EXPECT_LT(item, static_cast<int>(form.Row(row).entries.size())) << row;
    form.Row(row).listIndex = item;
    return *this;
  }
  std::string Entry(int row, int item) const {
    return form.Row(row).entries.at(static_cast<std::size_t>(item));
  }
  // The first item of choice row `row` whose text begins with `prefix`.
  int ItemStartingWith(int row, const std::string& prefix) const {
    const auto& entries = form.Row(row).entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no item of row " << row << " begins with " << prefix;
    return 0;
  }
  bool Enabled(int row) const { return form.Row(row).enabled; }

  EngineData engine;
  OpenerFields opener;
  ScriptedPrompter prompter;

 private:
  Preferences prefs_;

 public:
  CalcForm form;
};

}  // namespace vm::testing
