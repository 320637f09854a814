#include "sim/table/tried_cures.h"

#include <cmath>

#include "platform/number_forms.h"

namespace vm {
namespace {

std::string Count(int n) { return PlainText(n); }

// "all 20 RPMs", "both RPMs", "its one RPM".
std::string AllOf(int n) {
  if (n == 1) return "its one RPM";
  return n == 2 ? std::string("both RPMs") : "all " + Count(n) + " RPMs";
}

// "13 of them", "none of them".
std::string OfThem(int n) { return (n == 0 ? std::string("none") : Count(n)) + " of them"; }

std::string SettingSentence(const SettingCure& s) {
  std::string shows = "the table shows ";
  if (s.gives == CureGives::Power)
    shows += "power at " + AllOf(s.points);
  else
    shows += "figures an engine can give at " + AllOf(s.points) + ", with power at " +
             OfThem(s.withPower);
  return "Run again with '" + s.caption + "' at " + s.movedTo + " instead of " + s.was + " (" +
         s.window + "), over the same RPMs from the same Starting RPM, " + shows + ".  Set it to " +
         s.movedTo + " and calculate again.";
}

std::string RangeSentence(const RangeTrial& r) {
  const std::string top = r.Top() != r.start ? " to " + Count(r.Top()) : std::string();
  std::string text = "Run over " + Count(r.start) + top + " RPM (Starting RPM " + Count(r.start) +
                     ", Number of RPM Steps " + Count(r.steps) + ", RPM Step Size " +
                     Count(r.step) + " in Calculate Performance), the table shows ";
  if (r.withPower == 0)
    return text + "no power at " + (r.shown == 1 ? "its one RPM" : "any of its " + Count(r.shown) + " RPMs") + ".";
  if (r.withPower == r.shown)
    return text + "power at " + AllOf(r.shown) + ".  Set these and calculate again.";
  return text + "power at " + StretchesText(r.power) + ", " + Count(r.withPower) + " of its " +
         Count(r.shown) + " RPMs.";
}

}  // namespace

std::string StretchesText(const std::vector<RpmStretch>& stretches) {
  std::string text;
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    if (i > 0) text += i + 1 == stretches.size() ? " and " : ", ";
    const RpmStretch& s = stretches[i];
    text += PlainText(std::floor(s.first + 0.5));
    if (s.last != s.first) text += " to " + PlainText(std::floor(s.last + 0.5));
  }
  return text + " RPM";
}

bool CureFound(const CureTrials& trials) {
  return trials.setting || (trials.range.Run() && trials.range.withPower > 0);
}

std::string CureSentence(const CureTrials& trials) {
  if (trials.setting) return SettingSentence(*trials.setting);
  if (trials.range.Run()) return RangeSentence(trials.range);
  return {};
}

}  // namespace vm
