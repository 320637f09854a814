#include "results/run_findings_record.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_data.h"
#include "sim/table/figure_bounds.h"
#include "sim/table/impossible_points.h"

namespace vm {
namespace {

constexpr std::string_view kFindingsTag = "Run findings";
constexpr char kFieldBreak = '|';
constexpr char kValueBreak = ',';
// The last choices of the preferences kept: No / Yes, and Standard, Higher,
// Highest.
constexpr int kLastNoYesChoice = 1;
constexpr int kLastRepeatabilityChoice = 2;

struct RecordWord {
  int value;
  const char* word;
};

constexpr RecordWord kGivesWords[] = {{static_cast<int>(CureGives::Power), "power"},
                                      {static_cast<int>(CureGives::Physical), "physical"}};

constexpr RecordWord kOpenedWords[] = {{static_cast<int>(OpenedGave::Unchanged), "unchanged"},
                                       {static_cast<int>(OpenedGave::NotRun), "notrun"},
                                       {static_cast<int>(OpenedGave::Same), "same"},
                                       {static_cast<int>(OpenedGave::Power), "power"},
                                       {static_cast<int>(OpenedGave::Broken), "broken"}};

constexpr RecordWord kFailureWords[] = {
    {static_cast<int>(RunFailure::StoppedOnError), "error"},
    {static_cast<int>(RunFailure::UnusableCamOrFlowTable), "cam"},
    {static_cast<int>(RunFailure::Abandoned), "abandoned"},
    {static_cast<int>(RunFailure::TurbochargerFailed), "turbo"}};

template <std::size_t N>
const char* RecordWordOf(const RecordWord (&words)[N], int value) {
  for (const RecordWord& w : words)
    if (w.value == value) return w.word;
  return nullptr;
}

template <std::size_t N>
std::optional<int> RecordValueOf(const RecordWord (&words)[N], std::string_view word) {
  for (const RecordWord& w : words)
    if (word == w.word) return w.value;
  return std::nullopt;
}

std::string EscapedText(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '%' || ch == kFieldBreak || ch == kValueBreak || byte < 0x20 || byte == 0x7F) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

std::optional<std::string> UnescapedText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    unsigned value = 0;
    if (text.size() < i + 3) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (ec != std::errc() || end != text.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    i += 2;
  }
  return out;
}

std::optional<int> RecordNumber(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> SplitRecord(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// "2,4": points of the table, each once; nothing for a list that names a
// point the table does not hold.
std::optional<std::bitset<kResultColumnCount>> ReadPoints(std::string_view values, int points) {
  std::bitset<kResultColumnCount> marked;
  for (std::string_view part : SplitRecord(values, kValueBreak)) {
    const auto column = RecordNumber(part);
    if (!column || *column < 1 || *column > points || *column >= kResultColumnCount)
      return std::nullopt;
    marked.set(static_cast<std::size_t>(*column));
  }
  return marked;
}

// "2,4": the points the run said it could not follow, and those where a
// step failed.
std::string PointsText(const std::bitset<kResultColumnCount>& marked) {
  std::string text;
  for (int c = 1; c < kResultColumnCount; ++c) {
    if (!marked.test(static_cast<std::size_t>(c))) continue;
    if (!text.empty()) text += kValueBreak;
    text += std::to_string(c);
  }
  return text;
}

std::optional<double> RecordRpm(std::string_view text) {
  const auto whole = RecordNumber(text);
  if (!whole || *whole < 0 || *whole > 32767) return std::nullopt;
  return *whole;
}

// "5,the end gas's ignition delay%2C ...": what the run could not hold at a point.
// The places whose gas a record keeps, by the word it names them with.
constexpr struct {
  GasAtPlace GasReadings::*place;
  const char* word;
} kGasPlaces[] = {{&GasReadings::intakePort, "intake"},
                  {&GasReadings::exhaustPort, "exhaust"},
                  {&GasReadings::cylinder, "cylinder"}};

// A gas's temperature or pressure as the run read it, in the fewest digits
// that read back as the same number; one that is no number is kept as -1,
// which no gas reads.
std::string GasFigure(double value) {
  if (!std::isfinite(value)) return "-1";
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : "-1";
}

std::optional<double> ReadGasFigure(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "3,intake,2.4,13.9": the intake port's gas at point 3, at 2.4 deg R and
// 13.9 psia, as the run read it where no engine holds it.
void ReadGas(std::string_view values, int points, RunResults& results) {
  const auto parts = SplitRecord(values, kValueBreak);
  if (parts.size() != 4) return;
  const auto column = RecordNumber(parts[0]);
  const auto temp = ReadGasFigure(parts[2]);
  const auto psi = ReadGasFigure(parts[3]);
  if (!column || *column < 1 || *column > points || *column >= kResultColumnCount || !temp || !psi)
    return;
  for (const auto& place : kGasPlaces) {
    if (parts[1] != place.word) continue;
    auto& gas = results.Gas[static_cast<std::size_t>(*column)];
    if (!gas) gas.emplace();
    ((*gas).*place.place).Step(*temp, *psi, 0);
  }
}

void ReadHold(std::string_view values, int points, RunResults& results) {
  const std::size_t comma = values.find(kValueBreak);
  if (comma == std::string_view::npos) return;
  const auto column = RecordNumber(values.substr(0, comma));
  auto text = UnescapedText(values.substr(comma + 1));
  if (!column || *column < 1 || *column > points || *column >= kResultColumnCount || !text) return;
  results.CouldNotHold[static_cast<std::size_t>(*column)] = std::move(*text);
}

// "1000-3000": a stretch of RPMs.
std::optional<RpmStretch> ReadStretch(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = RecordRpm(text.substr(0, dash));
  const auto last = RecordRpm(text.substr(dash + 1));
  if (!first || !last || *last < *first) return std::nullopt;
  return RpmStretch{*first, *last};
}

// "9,7,5500-8500": how many RPMs the run failed at, how many the setting
// mended and where, for a cure of `points` RPMs; put into `cure`. False,
// leaving it as it was, when they do not read.
bool ReadJudged(const std::vector<std::string_view>& parts, int points, SettingCure& cure) {
  if (parts.size() < 2) return false;
  const auto failed = RecordNumber(parts[0]);
  const auto mended = RecordNumber(parts[1]);
  if (!failed || !mended || *failed < 1 || *failed > points || *mended < 1 || *mended > *failed)
    return false;
  std::vector<RpmStretch> mendedAt;
  for (std::size_t i = 2; i < parts.size(); ++i) {
    const auto stretch = ReadStretch(parts[i]);
    if (!stretch) return false;
    mendedAt.push_back(*stretch);
  }
  cure.failed = *failed;
  cure.mended = *mended;
  cure.mendedAt = std::move(mendedAt);
  return true;
}

// The setting and what its run gave. A record written between the cures
// being judged on the RPMs that failed and those counts getting a field of
// their own carries the counts here, after the eight values.
std::optional<SettingCure> ReadSetting(std::string_view values) {
  const auto parts = SplitRecord(values, kValueBreak);
  if (parts.size() != 8 && parts.size() < 10) return std::nullopt;
  const auto slot = RecordNumber(parts[0]);
  const auto gives = RecordValueOf(kGivesWords, parts[1]);
  const auto points = RecordNumber(parts[2]);
  const auto withPower = RecordNumber(parts[3]);
  auto caption = UnescapedText(parts[4]);
  auto window = UnescapedText(parts[5]);
  auto was = UnescapedText(parts[6]);
  auto movedTo = UnescapedText(parts[7]);
  if (!slot || *slot < 0 || *slot >= kSpecSlotCount || !gives || !points || !withPower ||
      *points < 0 || *points >= kResultColumnCount || *withPower < 0 || *withPower > *points ||
      !caption || !window || !was || !movedTo || caption->empty() || movedTo->empty())
    return std::nullopt;
  SettingCure cure{*slot,           std::move(*caption), std::move(*window),
                   std::move(*was), std::move(*movedTo), static_cast<CureGives>(*gives),
                   *points,         *withPower};
  if (parts.size() == 8) return cure;
  if (!ReadJudged({parts.begin() + 8, parts.end()}, *points, cure)) return std::nullopt;
  return cure;
}

// "1000,20,500,20,12,1000-3000,4500-4500": the range run and where it gave power.
std::optional<RangeTrial> ReadRange(std::string_view values) {
  const auto parts = SplitRecord(values, kValueBreak);
  if (parts.size() < 5) return std::nullopt;
  RangeTrial range;
  int* counts[] = {&range.start, &range.steps, &range.step, &range.shown, &range.withPower};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto value = RecordNumber(parts[i]);
    if (!value || *value < 0 || *value > 32767) return std::nullopt;
    *counts[i] = *value;
  }
  for (std::size_t i = 5; i < parts.size(); ++i) {
    const auto stretch = ReadStretch(parts[i]);
    if (!stretch) return std::nullopt;
    range.power.push_back(*stretch);
  }
  return range;
}

// "Carb or Throttle Body CFM Rating looks VERY restrictive ...": the
// warnings asked again before the run told; none where one does not read.
std::vector<std::string> ReadWarned(std::string_view values) {
  std::vector<std::string> warned;
  for (std::string_view part : SplitRecord(values, kValueBreak)) {
    auto text = UnescapedText(part);
    if (!text || text->empty()) return {};
    warned.push_back(std::move(*text));
  }
  return warned;
}

// "turbo,9" or "error": how the run failed, and for the turbocharger the
// point at which it found no way.
std::optional<RunStatus> ReadFailure(std::string_view values, int points) {
  const auto parts = SplitRecord(values, kValueBreak);
  const auto failure = RecordValueOf(kFailureWords, parts[0]);
  if (!failure) return std::nullopt;
  RunStatus status{static_cast<RunFailure>(*failure)};
  if (status.failure != RunFailure::TurbochargerFailed) {
    if (parts.size() != 1) return std::nullopt;
    return status;
  }
  // The point it failed at is the last the table counts, or the one after.
  const auto point = parts.size() == 2 ? RecordNumber(parts[1]) : std::nullopt;
  if (!point || *point < 1 || *point > points + 1 || *point >= kResultColumnCount)
    return std::nullopt;
  return RunStatus::TurbochargerFailedAt(*point);
}

// "1,2": the dyno-loss and repeatability preferences, each within the
// choices its list offers.
std::optional<NotesPreferences> ReadNotesPreferences(std::string_view values) {
  const auto parts = SplitRecord(values, kValueBreak);
  if (parts.size() != 2) return std::nullopt;
  const auto allow = RecordNumber(parts[0]);
  const auto repeatability = RecordNumber(parts[1]);
  if (!allow || *allow < 0 || *allow > kLastNoYesChoice || !repeatability || *repeatability < 0 ||
      *repeatability > kLastRepeatabilityChoice)
    return std::nullopt;
  return NotesPreferences{*allow, *repeatability};
}

std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

// ",1000-3000,4500-4500": stretches of RPMs, each after a break.
std::string Stretches(const std::vector<RpmStretch>& stretches) {
  std::string values;
  for (const RpmStretch& p : stretches)
    values += kValueBreak + Whole(p.first) + '-' + Whole(p.last);
  return values;
}

// "Carb ...,Exhaust ...": texts, each escaped, between breaks.
std::string Texts(const std::vector<std::string>& texts) {
  std::string values;
  for (const std::string& t : texts)
    values += (values.empty() ? "" : std::string(1, kValueBreak)) + EscapedText(t);
  return values;
}

// "9,7,5500-8500": how many RPMs failed, how many the setting mended and
// where.
std::string Judged(const SettingCure& s) {
  return std::to_string(s.failed) + kValueBreak + std::to_string(s.mended) +
         Stretches(s.mendedAt);
}

}  // namespace

std::string RunFindingsLine(const RunResults& results) {
  std::string line;
  auto field = [&](const char* name, const std::string& values) {
    line += kFieldBreak;
    line += name;
    line += '=';
    line += values;
  };
  if (results.SaidCanNotRun.any()) field("held", PointsText(results.SaidCanNotRun));
  if (results.StepFailed.any()) field("stepfailed", PointsText(results.StepFailed));
  if (const char* failure = RecordWordOf(kFailureWords, static_cast<int>(results.Status.failure))) {
    const bool atPoint = results.Status.failure == RunFailure::TurbochargerFailed;
    field("failed", std::string(failure) + (atPoint ? kValueBreak +
                                                          std::to_string(results.Status.failedPoint)
                                                    : std::string()));
  }
  for (int c = 1; c < kResultColumnCount; ++c) {
    const std::string& text = results.CouldNotHold[static_cast<std::size_t>(c)];
    if (!text.empty()) field("hold", std::to_string(c) + kValueBreak + EscapedText(text));
  }
  const CureTrials& cures = results.Cures;
  if (cures.made) {
    field("cures", std::string(cures.stopped ? "1" : "0") + kValueBreak +
                       std::to_string(cures.settingRuns));
    if (const auto& s = cures.setting) {
      if (const char* gives = RecordWordOf(kGivesWords, static_cast<int>(s->gives)))
        field("setting", std::to_string(s->slot) + kValueBreak + gives + kValueBreak +
                             std::to_string(s->points) + kValueBreak +
                             std::to_string(s->withPower) + kValueBreak +
                             EscapedText(s->caption) + kValueBreak + EscapedText(s->window) +
                             kValueBreak + EscapedText(s->was) + kValueBreak +
                             EscapedText(s->movedTo));
      // The counts in a field of their own: a reader that knows them not
      // passes over it and still reads the setting's eight values.
      if (s->failed > 0) field("mended", Judged(*s));
    }
    const RangeTrial& r = cures.range;
    if (r.Run()) {
      std::string values = std::to_string(r.start) + kValueBreak + std::to_string(r.steps) +
                           kValueBreak + std::to_string(r.step) + kValueBreak +
                           std::to_string(r.shown) + kValueBreak + std::to_string(r.withPower);
      field("range", values + Stretches(r.power));
    }
    if (!cures.warnedAgain.empty()) field("warned", Texts(cures.warnedAgain));
    // As the user let them pass, beside them; kept after them, so that a
    // reader that knows them not reads the rest as before.
    if (!cures.letPass.empty() && cures.letPass.size() == cures.warnedAgain.size())
      field("passed", Texts(cures.letPass));
    // What the engine as opened gave, and whether the cure undoes a change
    // since: after the fields above, so a reader that knows them not reads
    // the rest as before.
    if (const char* opened = RecordWordOf(kOpenedWords, static_cast<int>(cures.opened)))
      field("opened", opened);
    if (cures.setting && cures.setting->undone) field("undone", "1");
    if (cures.openedBroken) field("openedbroken", "1");
    if (cures.pastShown) field("past", "1");
    if (cures.cleanShown) field("clean", "1");
    if (cures.range.Run() && cures.range.stoppedAt > 0)
      field("rangestop", std::to_string(cures.range.stoppedAt));
    if (!cures.changed.empty()) field("changed", Texts(cures.changed));
  }
  for (int c = 1; c < kResultColumnCount; ++c) {
    if (!results.Gas[static_cast<std::size_t>(c)]) continue;
    const auto gas = GasNoEngineHolds(results, BoundsOfSpecsRead(results.Specs.get()), c);
    if (!gas) continue;
    for (const auto& place : kGasPlaces) {
      const GasAtPlace& read = (*gas).*place.place;
      if (read.read)
        field("gas", std::to_string(c) + kValueBreak + place.word + kValueBreak +
                         GasFigure(read.coldestTempR) + kValueBreak + GasFigure(read.coldestPsi));
    }
  }
  if (const auto& prefs = results.NotesPrefs)
    field("prefs", std::to_string(prefs->allowChassisDynoLoss) + kValueBreak +
                       std::to_string(prefs->calcRepeatability));
  return line.empty() ? std::string() : std::string(kFindingsTag) + line;
}

bool ReadRunFindings(const std::string& line, int points, RunResults& results) {
  const auto fields = SplitRecord(line, kFieldBreak);
  if (fields.empty() || fields[0] != kFindingsTag) return false;
  CureTrials cures;
  std::vector<std::string_view> judged;
  bool undone = false;
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const std::size_t equals = fields[i].find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = fields[i].substr(0, equals);
    const std::string_view values = fields[i].substr(equals + 1);
    if (name == "held") {
      if (const auto held = ReadPoints(values, points)) results.SaidCanNotRun = *held;
    } else if (name == "stepfailed") {
      if (const auto failed = ReadPoints(values, points)) results.StepFailed = *failed;
    } else if (name == "hold") {
      ReadHold(values, points, results);
    } else if (name == "gas") {
      ReadGas(values, points, results);
    } else if (name == "failed") {
      if (auto status = ReadFailure(values, points)) results.Status = *status;
    } else if (name == "cures") {
      const auto parts = SplitRecord(values, kValueBreak);
      const auto runs = parts.size() == 2 ? RecordNumber(parts[1]) : std::nullopt;
      if (runs && *runs >= 0 && (parts[0] == "0" || parts[0] == "1")) {
        cures.made = true;
        cures.stopped = parts[0] == "1";
        cures.settingRuns = *runs;
      }
    } else if (name == "setting") {
      cures.setting = ReadSetting(values);
    } else if (name == "mended") {
      judged = SplitRecord(values, kValueBreak);
    } else if (name == "range") {
      if (auto range = ReadRange(values)) cures.range = std::move(*range);
    } else if (name == "warned") {
      cures.warnedAgain = ReadWarned(values);
    } else if (name == "passed") {
      cures.letPass = ReadWarned(values);
    } else if (name == "opened") {
      if (auto opened = RecordValueOf(kOpenedWords, values))
        cures.opened = static_cast<OpenedGave>(*opened);
    } else if (name == "undone") {
      undone = values == "1";
    } else if (name == "openedbroken") {
      cures.openedBroken = values == "1";
    } else if (name == "past") {
      cures.pastShown = values == "1";
    } else if (name == "clean") {
      cures.cleanShown = values == "1";
    } else if (name == "rangestop") {
      const auto rpm = RecordNumber(values);
      if (rpm && *rpm > 0 && *rpm <= 32767) cures.range.stoppedAt = *rpm;
    } else if (name == "changed") {
      cures.changed = ReadWarned(values);
    } else if (name == "prefs") {
      if (auto prefs = ReadNotesPreferences(values)) results.NotesPrefs = *prefs;
    }
  }
  // Counts that do not read leave the cure as one kept before they were.
  if (cures.setting && cures.setting->failed == 0 && !judged.empty())
    ReadJudged(judged, cures.setting->points, *cures.setting);
  // The texts let pass stand beside those asked again, or not at all.
  if (cures.letPass.size() != cures.warnedAgain.size()) cures.letPass.clear();
  if (cures.setting) cures.setting->undone = undone;
  // What the runs after it found tells nothing without the runs.
  if (cures.made) results.Cures = std::move(cures);
  return true;
}

}  // namespace vm
