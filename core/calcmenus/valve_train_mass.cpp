#include "calcmenus/valve_train_mass.h"

#include "platform/number_forms.h"

namespace vm {

namespace {

constexpr int kRockerRow = 4;
constexpr int kDynamicsSideItems = 7;

// A total of exactly nothing is no result.
std::string MassText(double total) { return total == 0 ? "" : FormatMask(total, "#####.#"); }

}  // namespace

void ComputeValveMass(EstimateContext& context) {
  CalcForm& form = context.form;
  // The type is read from the editor as it stands, so a change there shows
  // at the next computation.
  const int type = context.opener.CmbSpecData(kDynamicsSideItems * form.CalcMenuSide);
  const bool rocker = type != kNoRockerValveTrainType;
  form.Row(kRockerRow).visible = rocker;
  const double rockerShare = rocker ? form.RowValue(kRockerRow) / 4 : 0;
  form.SetOutput(
      0, MassText(form.RowValue(1) + form.RowValue(2) + form.RowValue(3) / 3 + rockerShare));
}

void ComputeRockerStiffness(EstimateContext& context) {
  CalcForm& form = context.form;
  const double deflection = form.RowValue(2);
  const double k = deflection != 0 ? form.RowValue(1) / deflection : 0;
  form.SetOutput(0, k == 0 ? "" : FormatMask(k, "######"));
}

void ComputeLifterMass(EstimateContext& context) {
  CalcForm& form = context.form;
  form.SetOutput(0, MassText(form.RowValue(1) + form.RowValue(2) + form.RowValue(3) / 4));
}

}  // namespace vm
