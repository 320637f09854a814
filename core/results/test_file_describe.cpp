// The summary of a saved test the pickers and the test library show.
#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "results/test_results_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

std::string FileDateText(const fs::path& path, bool& reachable) {
  std::error_code ec;
  const auto changed = fs::last_write_time(path, ec);
  reachable = !ec;
  if (ec) return {};
  const auto system = std::chrono::file_clock::to_sys(changed);
  const std::time_t when = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
  std::tm local{};
  if (const std::tm* t = std::localtime(&when)) local = *t;
  return FormatDateTime(local, "m/d/yyyy h:mm:ss AM/PM");
}

// A number line read as a 16-bit integer; false, leaving `out` as it was,
// when the line is missing or does not fit.
bool ReadInt16(TextReader& in, int16_t& out) {
  std::string line;
  if (!in.ReadLine(line)) return false;
  int16_t value = 0;
  if (ToInt16(LeadingNumber(line), value) != 0) return false;
  out = value;
  return true;
}

constexpr int kMostTestRpmPoints = 20;  // columns of the results window
constexpr long long kMostTestRpm = 60000;

std::string S(long long n) { return SignedText(static_cast<double>(n)); }

// A chain row title up to its "Tq" or "HP", less the blanks before it.
std::string ChainSpecText(const std::string& title, const char* word) {
  const std::size_t at = title.find(word);
  if (at == std::string::npos || at < 3) return {};
  return title.substr(0, at - 3);
}

}  // namespace

std::optional<TestFileDescription> DescribeTestFile(const fs::path& path) {
  bool reachable = false;
  std::string date = FileDateText(path, reachable);
  auto opened = reachable ? TextReader::Open(path) : std::nullopt;
  if (!opened) return std::nullopt;
  TextReader& in = *opened;

  TestFileDescription d;
  std::string line;
  in.ReadLine(line);
  const std::string kind = line.substr(0, 14);
  const bool chain = kind == "VMPRO-QRV-CHN*";
  auto unreadable = [&] {
    ShowMessage(UpperCase(path.string()) +
                "\r\r is not an Velmora 'Pro' data file or is not readable.");
    TestFileDescription refused;
    refused.date = "-1";
    return refused;
  };
  if (!chain && kind != "VMPRO-QRV-DAT*") return unreadable();
  d.date = date;
  // The RPMs are listed and offered for graphs: a head no run can have
  // written (a count or RPM line that is no number, a negative RPM,
  // millions of them) is a damaged file. A test of one RPM has no second.
  const bool headRead = ReadInt16(in, d.rows) && ReadInt16(in, d.rpmCount) &&
                        ReadInt16(in, d.firstRpm) && ReadInt16(in, d.secondRpm);
  in.ReadLine(d.description);
  const long long lastRpm =
      d.rpmCount < 2
          ? d.firstRpm
          : (static_cast<long long>(d.rpmCount) - 1) * (d.secondRpm - d.firstRpm) + d.firstRpm;
  if (!headRead || d.rpmCount < 0 || d.rpmCount > kMostTestRpmPoints || d.firstRpm < 0 ||
      (d.rpmCount >= 2 && d.secondRpm <= 0) || lastRpm < 0 || lastRpm > kMostTestRpm)
    return unreadable();

  std::string summary = "Test saved on " + d.date + " consisting of" + S(d.rpmCount) + " RPM" +
                        (d.rpmCount == 1 ? "" : "s") + "," + S(d.firstRpm);
  if (d.secondRpm != 0) summary += " -" + S(lastRpm);
  if (chain) {
    summary = "Chain " + summary + "  " + S(d.rows / 3) + " conditions tested";
    std::vector<std::string> items;
    const int count = 4 * (d.rpmCount + 1);
    for (int i = 0; i < count && !in.AtEnd(); ++i) {
      std::string item;
      in.ReadItem(item);
      items.push_back(item);
    }
    const std::size_t width = d.rpmCount >= 0 ? static_cast<std::size_t>(d.rpmCount) + 1 : 0;
    if (width > 0 && items.size() > 3 * width) {
      summary += " starting with " + ChainSpecText(items[2 * width], "Tq") +
                 ChainSpecText(items[3 * width], "HP");
    }
  }
  d.summary = summary;
  d.fullText = d.summary + "\r\r" + d.description;
  return d;
}

}  // namespace vm
