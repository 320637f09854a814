/*
 * Estimates carburettor airflow in two ways. The bore path turns each throttle diameter into a
 * flow, multiplies by the bore counts and, when a venturi method is chosen, combines that with the
 * venturi flow as two restrictions in series. The flow bench path scales one measured flow to the
 * rating pressure and divides it by the share of the carburettor that was tested. Both leave their
 * answer in output 0 of the form, and diameters are converted to inches before any formula sees
 * them.
 */
#include "calcmenus/carb_cfm.h"

#include <cmath>
#include <string>

#include "platform/number_forms.h"

namespace vm {

namespace {

// Carburettor rows.
constexpr int kTypeRow = 1;
constexpr int kPrimaryCountRow = 2;
constexpr int kPrimaryBoreRow = 3;
constexpr int kSecondaryCountRow = 4;
constexpr int kSecondaryBoreRow = 5;
constexpr int kVenturiMethodRow = 6;
constexpr int kVenturiCountRow = 7;
constexpr int kVenturiDiameterRow = 8;
constexpr int kVenturiAdjustRow = 9;

// Flow bench rows.
constexpr int kBenchFlowRow = 1;
constexpr int kBenchPressureRow = 2;
constexpr int kBenchShareRow = 3;

constexpr double kRatingPressure = 20.4;  // in of water, 1.5 in of mercury

// Bore allowance, inches, of the throttle kind at `item` of the type list:
// the throttle plate and shaft sit in a bore measured a little small.
double BoreAllowance(int item) {
  if (item == 2) return 0.06;
  if (item == 3) return 0.1;
  return 0;
}

}  // namespace

double ThrottleBoreFlow(double d) {
  const double d2 = d * d;
  // The fitted curve rises with the fourth power of the diameter, so the orifice limit takes over
  // above roughly 2.04 in. A 1.5 in bore gives about 128 CFM from the curve, while at 2.25 in the
  // curve's 446 is cut to about 395.
  const double flow = 10.8448 * d2 * d2 + 34.1683 * d2 - 2.2921 * d;
  const double limit = 13.29 * 1.3 * d2 * std::sqrt(kRatingPressure);
  return flow > limit ? limit : flow;
}

void PrefillCarbCfm(EstimateContext& context) {
  CalcForm& form = context.form;
  form.Row(kTypeRow).listRaise = 40;
  form.Row(kVenturiMethodRow).listRaise = 40;
  form.Row(kTypeRow).listLeft -= 600;
  form.Row(kTypeRow).listWidth += 600;
  form.Row(kTypeRow).labelWidth -= 600;
}

void ComputeCarbCfm(EstimateContext& context) {
  CalcForm& form = context.form;
  const double toInches = context.units.LengthToInches;
  const double n1 = form.RowValue(kPrimaryCountRow);
  double d1 = form.RowValue(kPrimaryBoreRow) * toInches;
  const double n2 = form.RowValue(kSecondaryCountRow);
  double d2 = form.RowValue(kSecondaryBoreRow) * toInches;

  double q1 = 0;
  double q2 = 0;
  const int type = form.RowChoice(kTypeRow);
  // Without a chosen type both flows stay zero, and so does the bore total.
  if (type >= 0) {
    d1 += BoreAllowance(type);
    d2 += BoreAllowance(type);
    q1 = ThrottleBoreFlow(d1);
    q2 = ThrottleBoreFlow(d2);
  }
  double bores = n1 * q1 + n2 * q2;
  double total = bores;
  // The secondary bore was read above whether or not its row is live; a count of zero removes it
  // from the sum.
  form.EnableRow(kSecondaryBoreRow, n2 > 0);

  double venturis = 0;
  const int method = form.RowChoice(kVenturiMethodRow);
  // Relies on the three venturi rows having consecutive numbers. Item 0, like no choice, means the
  // venturis are left out.
  for (int k = kVenturiCountRow; k <= kVenturiAdjustRow; ++k) form.EnableRow(k, method > 0);
  if (method > 0) {
    const double count = form.RowValue(kVenturiCountRow);
    const double dv = form.RowValue(kVenturiDiameterRow) * toInches;
    const double adjust = form.RowValue(kVenturiAdjustRow);
    if (method == 1) {
      // Bore counts that cancel out, or no bore flow, leave nothing to
      // compare the venturis with.
      const double meanSquare = n1 + n2 == 0 ? 0 : (n1 * d1 * d1 + n2 * d2 * d2) / (n1 + n2);
      if (bores == 0 || !(meanSquare > 0)) {
        form.SetOutput(0, "");
        return;
      }
      // Ratio of the venturi to the root mean square bore, weighted by bore count. It sets the
      // coefficient c, held between 0.7 and 1: a ratio of 0.8 gives about 0.784, while 0.4 gives
      // about 0.602 and is raised to 0.7.
      const double r = dv / std::sqrt(meanSquare);
      double c = 0.746 - 0.768 * r + 1.02 * r * r;
      if (c > 1) c = 1;
      if (c < 0.7) c = 0.7;
      venturis = 124.6 * c * (1 + 1.5 * adjust / 100) * count * 0.7854 * dv * dv;
      // The bores are cleared along with the total; otherwise an empty adjustment row would still
      // let the series formula below produce a rating.
      if (venturis == 0 || form.RowEmpty(kVenturiAdjustRow)) {
        total = 0;
        bores = 0;
      }
    } else {
      const double narrowed = dv - 0.1;
      venturis = 13.29 * (1.1 + 2.2 * adjust / 100) * narrowed * narrowed *
                 std::sqrt(kRatingPressure) * count;
      if (!(bores > 0 && venturis > 0)) total = 0;
    }
  }
  // Bores and venturis restrict the flow one after the other.
  if (bores > 0 && venturis > 0) {
    // The result is lower than either flow alone: bores of 800 CFM behind venturis of 600 CFM give
    // 480.
    total = 1 / std::sqrt(1 / (bores * bores) + 1 / (venturis * venturis));
  }
  form.SetOutput(0, FormatMask(total, "######"));
}

void ComputeCarbFlowBench(EstimateContext& context) {
  CalcForm& form = context.form;
  // Cleared first so that every early return below leaves no stale rating.
  form.SetOutput(0, "");
  const int item = form.RowChoice(kBenchShareRow);
  if (form.RowEmpty(kBenchFlowRow) || form.RowEmpty(kBenchPressureRow) || item < 0) return;
  const CalcRow& shares = form.Row(kBenchShareRow);
  if (item >= static_cast<int>(shares.entries.size())) return;
  const std::string& text = shares.entries[static_cast<std::size_t>(item)];
  // The share is taken from the wording of the list entry, so each entry needs its number in front
  // of a percent sign; one without the sign gives no result.
  const std::size_t percent = text.find('%');
  if (percent == std::string::npos) return;
  const double share = LeadingNumber(text.substr(0, percent)) / 100;
  const double pressure = form.RowValue(kBenchPressureRow);
  // A pressure or share of nothing has no rating to scale to.
  if (!(pressure > 0) || !(share > 0)) return;
  // Flow goes with the square root of pressure. A reading of 100 CFM at 5.1 in of water doubles to
  // 200 at 20.4, and a 50% share doubles it again to 400.
  const double rating =
      form.RowValue(kBenchFlowRow) * std::sqrt(kRatingPressure / pressure) / share;
  form.SetOutput(0, FormatMask(rating, "#####"));
}

}  // namespace vm
