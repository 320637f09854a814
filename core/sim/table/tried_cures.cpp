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

// " before the turbocharger stopped it": why the rerun with the setting
// shows fewer RPMs than the user's range holds (a run stopped short on
// anything else is no cure).
std::string StoppedShort(const SettingCure& s, int rangePoints) {
  if (s.points <= 0 || rangePoints <= s.points) return {};
  return " before the turbocharger stopped it";
}

// What the rerun with the setting showed: at every RPM, or how many had
// power and where it came that had none (a run whose RPMs all failed names
// them without "also").
std::string SettingGave(const SettingCure& s, int rangePoints) {
  const std::string stop = StoppedShort(s, rangePoints);
  if (s.gives == CureGives::Power) {
    if (s.withPower == s.points) return "power at " + AllOf(s.points) + stop;
    const std::string some =
        "power at " + Count(s.withPower) + " of the " + Count(s.points) + " RPMs" + stop;
    // A cure kept from before the RPMs that failed were counted.
    if (s.failed == 0) return some;
    return some + (s.withPower > s.mended ? ", now also at " : ", ") + StretchesText(s.mendedAt);
  }
  const std::string figures = "figures an engine can give ";
  if (s.failed == 0 || s.mended == s.failed)
    return figures + "at " + AllOf(s.points) + stop + ", with power at " + OfThem(s.withPower);
  return figures + (s.failed < s.points ? "now also at " : "at ") + StretchesText(s.mendedAt) +
         ", with power at " + (s.withPower == 0 ? std::string("none") : Count(s.withPower)) +
         " of the " + Count(s.points) + " RPMs" + stop;
}

std::string SettingSentence(const SettingCure& s, int rangePoints) {
  // The user's own change undone is told as the value the engine was
  // opened or saved with.
  const std::string value =
      s.undone ? "back at " + s.movedTo + " as last opened or saved" : "at " + s.movedTo;
  return "With '" + s.caption + "' (" + SettingWindowNamed(s.window) + ") " + value +
         ", a rerun showed " + SettingGave(s, rangePoints) + ": set it " +
         (s.undone ? std::string("back") : "to " + s.movedTo) + " and calculate again.";
}

// The range named once, as it is typed into Calculate Performance Conditions.
std::string RangeSentence(const RangeTrial& r) {
  const std::string text = "With Starting RPM " + Count(r.start) + ", Number of RPM Steps " +
                           Count(r.steps) + " and RPM Step Size " + Count(r.step) +
                           " in Calculate Performance Conditions, a run showed ";
  // A run an error ended tells only the RPMs it calculated before it.
  if (r.stoppedAt > 0)
    return text + "power at " + StretchesText(r.power) + ", " + Count(r.withPower) + " of the " +
           Count(r.shown) + " RPMs it calculated before an error at " + Count(r.stoppedAt) +
           " RPM ended it.";
  if (r.withPower == 0)
    return text + "no power at " +
           (r.shown == 1 ? "its one RPM" : "any of its " + Count(r.shown) + " RPMs") + ".";
  if (r.withPower == r.shown)
    return text + "power at " + AllOf(r.shown) + ": set these and calculate again.";
  return text + "power at " + StretchesText(r.power) + ", " + Count(r.withPower) + " of its " +
         Count(r.shown) + " RPMs.";
}

// The road to the window the cure sentence names, where it is not opened
// by the main window's button of its own name: "Turbocharger Specs opens
// from View Specs in Type of Supercharger, from Turbo/Supercharger
// Specs.", and for a side's frame "Intake Valve Train Specs is in Valve
// Train Dynamics Specs, opened from See Specs for Dynamics in Cam/Valve
// Train Specs."; empty where there is none.
std::string RoadSentence(const std::string& place) {
  const std::size_t from = place.find(", from ");
  if (from == std::string::npos) return {};
  const std::string window = place.substr(0, from);
  const std::string road = place.substr(from + 7);
  const std::size_t in = window.find(" in ");
  if (in == std::string::npos) return window + " opens from " + road + ".";
  return window.substr(0, in) + " is in " + window.substr(in + 4) + ", opened from " + road + ".";
}

// "Answer Yes to \"...\", the warning the rerun's check asked again.": the
// warnings the check before the told run asked again, each let pass
// before; one the check words otherwise at the trial's values is quoted as
// it is asked now, with the words the user let it pass in.
std::string AnswerYes(const CureTrials& trials, const char* run) {
  const std::vector<std::string>& warnings = trials.warnedAgain;
  if (warnings.empty()) return {};
  const bool known = trials.letPass.size() == warnings.size();
  std::string quoted;
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    if (i > 0) quoted += i + 1 == warnings.size() ? " and " : ", ";
    const std::string& asked = warnings[i];
    quoted += Quoted(asked);
    if (known && trials.letPass[i] != asked)
      quoted += " (let pass as " + Quoted(trials.letPass[i]) + ")";
  }
  const bool one = warnings.size() == 1;
  return "Answer Yes to " + quoted + ", the warning" + (one ? "" : "s") + " " + run +
         " check asked again.";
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

std::string SettingWindowNamed(const std::string& place) {
  const std::string window = place.substr(0, place.find(", from "));
  return window.substr(0, window.find(" in "));
}

bool CureFound(const CureTrials& trials) {
  return trials.setting || (trials.range.Run() && trials.range.withPower > 0);
}

std::string CureSentence(const CureTrials& trials, int rangePoints) {
  if (trials.setting) return SettingSentence(*trials.setting, rangePoints);
  if (trials.range.Run()) return RangeSentence(trials.range);
  return {};
}

std::string CureRoad(const CureTrials& trials) {
  std::string text;
  const auto add = [&](const std::string& sentence) {
    if (sentence.empty()) return;
    if (!text.empty()) text += "  ";
    text += sentence;
  };
  if (trials.setting) {
    add(RoadSentence(trials.setting->window));
    add(AnswerYes(trials, "the rerun's"));
  } else if (trials.range.Run() && trials.range.withPower > 0) {
    add(AnswerYes(trials, "that run's"));
  }
  return text;
}

}  // namespace vm
