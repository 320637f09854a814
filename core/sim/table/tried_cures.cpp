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

// A warning in quotation marks; one whose own text holds them (an inch
// mark: "2 4\" intake valves") in single quotes, so the two do not clash.
std::string Quoted(const std::string& text) {
  const char mark = text.find('"') == std::string::npos ? '"' : '\'';
  return mark + text + mark;
}

// ", the check before the run asks again the warning you let pass, \"...\";
// answered Yes, ": the road the run told took before it ran; empty where
// the check asked nothing again. A warning the check words otherwise at
// the trial's values is quoted as the user let it pass and as it is asked
// now: "the warning you let pass, \"... VERY restrictive ...\", now as
// \"... restrictive ...\"".
std::string AskedAgain(const CureTrials& trials) {
  const std::vector<std::string>& warnings = trials.warnedAgain;
  if (warnings.empty()) return {};
  const bool known = trials.letPass.size() == warnings.size();
  std::string quoted;
  bool reworded = false;
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    if (i > 0) quoted += i + 1 == warnings.size() ? " and " : ", ";
    const std::string& asked = warnings[i];
    const std::string& passed = known ? trials.letPass[i] : asked;
    quoted += Quoted(passed);
    if (passed != asked) {
      quoted += ", now as " + Quoted(asked);
      reworded = true;
    }
  }
  const bool one = warnings.size() == 1;
  return std::string("the check before the run asks ") + (reworded ? "" : "again ") + "the warning" +
         (one ? "" : "s") + " you let pass, " + quoted + "; answered Yes" + (one ? "" : " to each") +
         ", ";
}

// "  Set it to 188 and calculate again.  Answer Yes to that warning when it
// is asked.".
std::string FollowIt(const std::string& set, const std::vector<std::string>& warnings) {
  const std::string follow = "  " + set + " and calculate again.";
  if (warnings.empty()) return follow;
  return follow + (warnings.size() == 1 ? "  Answer Yes to that warning when it is asked."
                                        : "  Answer Yes to those warnings when they are asked.");
}

// What the run with the setting gave: at every RPM, or at the RPMs the
// run failed at, named, beside the others it kept.
std::string SettingGave(const SettingCure& s) {
  if (s.gives == CureGives::Power) {
    if (s.withPower == s.points) return "power at " + AllOf(s.points);
    // A cure kept from before the RPMs that failed were counted.
    if (s.failed == 0)
      return "power at " + Count(s.withPower) + " of its " + Count(s.points) + " RPMs";
    // Every RPM that had power keeps it; a run the turbocharger stopped
    // shows fewer RPMs than failed and kept together.
    const int kept = s.withPower - s.mended;
    std::string text = "power at " + Count(s.withPower) + " of the " + Count(s.points) +
                       " RPMs: at " + Count(s.mended) + " of the " + Count(s.failed) +
                       " without it, " + StretchesText(s.mendedAt);
    if (kept > 0) text += ", and at the " + Count(kept) + " that had it";
    return text;
  }
  if (s.failed == 0)
    return "figures an engine can give at " + AllOf(s.points) + ", with power at " +
           OfThem(s.withPower);
  return "figures an engine can give at " + Count(s.mended) + " of the " + Count(s.failed) +
         " RPMs whose figures were not, " + StretchesText(s.mendedAt) + ", with power at " +
         (s.withPower == 0 ? std::string("none") : Count(s.withPower)) + " of its " +
         Count(s.points) + " RPMs";
}

// "the turbocharger stops it after 18 of the 20 RPMs and ": why the run
// with the setting shows fewer RPMs than the user's range holds (a run
// stopped short on anything else is no cure).
std::string StoppedShort(const SettingCure& s, int rangePoints) {
  if (s.points <= 0 || rangePoints <= s.points) return {};
  return "the turbocharger stops it after " + Count(s.points) + " of the " + Count(rangePoints) +
         " RPMs and ";
}

std::string SettingSentence(const SettingCure& s, const CureTrials& trials, int rangePoints) {
  const std::vector<std::string>& warned = trials.warnedAgain;
  // The user's own change undone is told as the value the engine was
  // opened or saved with.
  const std::string at = s.undone ? "' back at " + s.movedTo + " as last opened or saved,"
                                  : "' at " + s.movedTo;
  return "Run again with '" + s.caption + at + " instead of " + s.was + " (" + s.window +
         "), over the same RPMs from the same Starting RPM, " + AskedAgain(trials) +
         StoppedShort(s, rangePoints) + "the table shows " + SettingGave(s) + "." +
         FollowIt(std::string("Set it ") + (s.undone ? "back " : "") + "to " + s.movedTo, warned);
}

// The range named once, as it is typed into Calculate Performance Conditions.
std::string RangeSentence(const RangeTrial& r, const CureTrials& trials) {
  const std::vector<std::string>& warned = trials.warnedAgain;
  std::string text = "Run with Starting RPM " + Count(r.start) + ", Number of RPM Steps " +
                     Count(r.steps) + " and RPM Step Size " + Count(r.step) +
                     " in Calculate Performance Conditions, " + AskedAgain(trials) + "the table shows ";
  if (r.withPower == 0)
    return text + "no power at " + (r.shown == 1 ? "its one RPM" : "any of its " + Count(r.shown) + " RPMs") + ".";
  if (r.withPower == r.shown)
    return text + "power at " + AllOf(r.shown) + "." + FollowIt("Set these", warned);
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

std::string CureSentence(const CureTrials& trials, int rangePoints) {
  if (trials.setting) return SettingSentence(*trials.setting, trials, rangePoints);
  if (trials.range.Run()) return RangeSentence(trials.range, trials);
  return {};
}

}  // namespace vm
