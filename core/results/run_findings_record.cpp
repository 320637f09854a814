#include "results/run_findings_record.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/engine_data.h"

namespace vm {
namespace {

constexpr std::string_view kFindingsTag = "Run findings";
constexpr char kFieldBreak = '|';
constexpr char kValueBreak = ',';

struct RecordWord {
  int value;
  const char* word;
};

constexpr RecordWord kLowerWords[] = {{static_cast<int>(LowerRpmPower::Power), "power"},
                                {static_cast<int>(LowerRpmPower::NoPower), "no-power"},
                                {static_cast<int>(LowerRpmPower::NotPhysical), "not-physical"}};
constexpr RecordWord kMendWords[] = {{static_cast<int>(CauseMend::Power), "power"},
                               {static_cast<int>(CauseMend::Physical), "physical"},
                               {static_cast<int>(CauseMend::NoError), "no-error"}};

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

// An RPM a run can be given: above 0 and within a 16-bit count.
bool RecordedRpm(int rpm) { return rpm > 0 && rpm <= 32767; }

void ReadHeld(std::string_view values, int points, RunResults& results) {
  std::bitset<kResultColumnCount> held;
  for (std::string_view part : SplitRecord(values, kValueBreak)) {
    const auto column = RecordNumber(part);
    if (!column || *column < 1 || *column > points || *column >= kResultColumnCount) return;
    held.set(static_cast<std::size_t>(*column));
  }
  results.SaidCanNotRun = held;
}

void ReadLower(std::string_view values, RunResults& results) {
  const auto parts = SplitRecord(values, kValueBreak);
  if (parts.size() != 2) return;
  const auto rpm = RecordNumber(parts[0]);
  const auto found = RecordValueOf(kLowerWords, parts[1]);
  if (!rpm || !RecordedRpm(*rpm) || !found) return;
  results.LowerRpm = {*rpm, static_cast<LowerRpmPower>(*found)};
}

std::optional<TriedCause> ReadCause(std::string_view values) {
  const auto parts = SplitRecord(values, kValueBreak);
  if (parts.size() != 4) return std::nullopt;
  const auto slot = RecordNumber(parts[0]);
  const auto mend = RecordValueOf(kMendWords, parts[1]);
  auto movedIn = UnescapedText(parts[2]);
  auto named = UnescapedText(parts[3]);
  if (!slot || *slot < 0 || *slot >= kSpecSlotCount || !mend || !movedIn || !named ||
      named->empty() || movedIn->empty())
    return std::nullopt;
  return TriedCause{*slot, std::move(*named), std::move(*movedIn), static_cast<CauseMend>(*mend)};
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
  std::string held;
  for (int c = 1; c < kResultColumnCount; ++c) {
    if (!results.SaidCanNotRun.test(static_cast<std::size_t>(c))) continue;
    if (!held.empty()) held += kValueBreak;
    held += std::to_string(c);
  }
  if (!held.empty()) field("held", held);
  const LowerRpmTrial& lower = results.LowerRpm;
  if (const char* word = RecordWordOf(kLowerWords, static_cast<int>(lower.Found));
      word && RecordedRpm(lower.Rpm))
    field("lower", std::to_string(lower.Rpm) + kValueBreak + word);
  const CauseTrial& trial = results.Causes;
  if (RecordedRpm(trial.Rpm) && !trial.Causes.empty()) {
    field("tried", std::to_string(trial.Rpm));
    for (const TriedCause& c : trial.Causes) {
      const char* mend = RecordWordOf(kMendWords, static_cast<int>(c.mend));
      if (!mend) continue;
      field("cause", std::to_string(c.slot) + kValueBreak + mend + kValueBreak +
                         EscapedText(c.movedIn) + kValueBreak + EscapedText(c.named));
    }
  }
  return line.empty() ? std::string() : std::string(kFindingsTag) + line;
}

bool ReadRunFindings(const std::string& line, int points, RunResults& results) {
  const auto fields = SplitRecord(line, kFieldBreak);
  if (fields.empty() || fields[0] != kFindingsTag) return false;
  int triedRpm = 0;
  std::vector<TriedCause> causes;
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const std::size_t equals = fields[i].find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = fields[i].substr(0, equals);
    const std::string_view values = fields[i].substr(equals + 1);
    if (name == "held") {
      ReadHeld(values, points, results);
    } else if (name == "lower") {
      ReadLower(values, results);
    } else if (name == "tried") {
      const auto rpm = RecordNumber(values);
      if (rpm && RecordedRpm(*rpm)) triedRpm = *rpm;
    } else if (name == "cause") {
      if (auto cause = ReadCause(values)) causes.push_back(std::move(*cause));
    }
  }
  // Causes without the RPM they were tried at tell nothing.
  if (triedRpm > 0 && !causes.empty()) results.Causes = {triedRpm, std::move(causes)};
  return true;
}

}  // namespace vm
