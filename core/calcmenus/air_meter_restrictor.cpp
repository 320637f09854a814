#include "calcmenus/air_meter_restrictor.h"

#include <algorithm>
#include <cmath>

#include "platform/number_forms.h"
#include "platform/unit_factors.h"

namespace vm {

namespace {

constexpr int kMethodRow = 1;
constexpr int kDropRow = 2;
constexpr int kFlowRow = 3;
constexpr int kInchRow = 4;
constexpr int kMillimetreRow = 5;
constexpr int kKindRow = 6;

constexpr double kRestrictorDrop = 20.4;  // inches of water
constexpr double kAirMeterDrop = 3;

// Writes the partner of the bore row just edited without the write being
// checked as an edit of its own.
void WriteBoreRow(CalcForm& form, int k, double value, const char* mask) {
  form.RowCheckSuppressed = 1;
  form.Row(k).text = FormatMask(value, mask);
  form.RowCheckSuppressed = 0;
}

// The bore in inches. The row edited last leads and its partner follows;
// otherwise the two already agree, and the inch row counts unless empty.
double BoreInches(CalcForm& form) {
  switch (form.LastChangedRow) {
    case kInchRow: {
      if (form.RowEmpty(kInchRow)) return 0;
      const double d = form.RowValue(kInchRow);
      WriteBoreRow(form, kMillimetreRow, d * units::kMmPerInch, "###.##");
      return d;
    }
    case kMillimetreRow: {
      if (form.RowEmpty(kMillimetreRow)) return 0;
      const double d = form.RowValue(kMillimetreRow) / units::kMmPerInch;
      WriteBoreRow(form, kInchRow, d, "###.###");
      return d;
    }
    default:
      if (!form.RowEmpty(kInchRow)) return form.RowValue(kInchRow);
      return form.RowValue(kMillimetreRow) / units::kMmPerInch;
  }
}

double AirMeterFromBore(double d, int kind) {
  const double d2 = d * d;
  double q = 10.8448 * d2 * d2 + 34.1683 * d2 - 2.2921 * d;
  q = std::min(q, 13.29 * 1.3 * d2 * std::sqrt(kRestrictorDrop));
  if (kind < 0) return 0;
  if (kind == 1) return q * 1.4;
  if (kind == 2) return q * 1.6;
  return q * 1.2;
}

double RestrictorFromBore(double d, int kind) {
  const double d2 = d * d;
  if (kind == 0) return 13.29 * d2 * std::sqrt(kRestrictorDrop);
  if (kind == 1) return 16 * d2 * std::sqrt(kRestrictorDrop);
  return 209 * d2 * std::sqrt(kRestrictorDrop / 25);
}

void EnableMethodRows(CalcForm& form, bool flowTest, bool bore) {
  form.EnableRow(kDropRow, flowTest);
  form.EnableRow(kFlowRow, flowTest);
  for (int k : {kInchRow, kMillimetreRow, kKindRow}) form.EnableRow(k, bore);
}

}  // namespace

void PrefillAirMeterRestrictor(EstimateContext& context) {
  context.form.Row(kMethodRow).listRaise = 50;
}

void ComputeAirMeterRestrictor(EstimateContext& context) {
  CalcForm& form = context.form;
  const int method = form.RowChoice(kMethodRow);
  if (method < 0) {
    form.SetOutput(0, "");
    EnableMethodRows(form, false, false);
    return;
  }
  double q = 0;
  if (method == 0) {
    const double drop = form.RowValue(kDropRow);
    if (drop > 0) q = form.RowValue(kFlowRow) * std::sqrt(kRestrictorDrop / drop);
    EnableMethodRows(form, true, false);
  } else {
    const double d = BoreInches(form);
    const int kind = form.RowChoice(kKindRow);
    // A bore of no size flows nothing, whatever its sign squares to.
    if (d > 0) {
      q = form.CalcMenuNumber == kAirMeterCalculator ? AirMeterFromBore(d, kind)
                                                     : RestrictorFromBore(d, kind);
    }
    EnableMethodRows(form, false, true);
  }
  if (form.CalcMenuNumber == kAirMeterCalculator) q *= std::sqrt(kAirMeterDrop / kRestrictorDrop);
  form.SetOutput(0, q > 0 ? FormatMask(q, "#####.0") : "");
}

}  // namespace vm
