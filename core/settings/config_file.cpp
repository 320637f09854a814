#include "settings/config_file.h"

#include <string_view>
#include <vector>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "saving/save_file.h"
#include "settings/file_items.h"

namespace vm {
namespace {

constexpr std::string_view kSignature = "VMPRO-QRV-CFG*3.30";
constexpr std::string_view kSignaturePrefix = "VMPRO-QRV-CFG";
constexpr std::string_view kBlockEnd = "-9999";
// Changed flags kept by the current layout, and by the older one.
constexpr int kStoredFlags = 16;
constexpr int kOlderLayoutFlags = 7;
constexpr int kStoredTips = 30;
constexpr int kStoredVehicleFolders = 8;

// The comment's lines; a text without line breaks is one line, an empty
// text one empty line.
std::vector<std::string> CommentLines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Reads the items from line 28 on: each only while the file has not ended,
// an item not read keeping its value. A line that does not read as its kind
// stops the reading; nothing after it is read.
class TailReader {
 public:
  explicit TailReader(TextReader& in) : in_(in) {}
  bool Ok() const { return ok_; }
  bool Ended() const { return in_.AtEnd(); }
  bool CanRead() const { return ok_ && !in_.AtEnd(); }
  // The line of the item that stopped the reading.
  int BadLine() const { return badLine_; }

  void Int(int& value) {
    if (!CanRead()) return;
    const int line = in_.LineNumber();
    if (!ReadIntegerItem(in_, value)) Stop(line);
  }
  template <std::size_t N>
  void Ints(std::array<int, N>& values, std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) Int(values[i]);
  }
  void Line(std::string& text) {
    if (CanRead()) in_.ReadLine(text);
  }
  // A field with its quote left open is damaged; it is not taken.
  void Field(std::string& text) {
    if (!CanRead()) return;
    const int line = in_.LineNumber();
    if (!ReadFieldItem(in_, text)) Stop(line);
  }

 private:
  void Stop(int line) {
    ok_ = false;
    badLine_ = line;
  }

  TextReader& in_;
  bool ok_ = true;
  int badLine_ = 0;
};

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

std::string DamagedText(const std::filesystem::path& path, int badLine) {
  return "The configuration file " + path.string() + " is damaged; the settings after line " +
         std::to_string(badLine - 1) + " were reset to their defaults.";
}

bool ReadConfig(const std::filesystem::path& path, ConfigData& config, EngineData& engine,
                std::string* error) {
  auto opened = TextReader::Open(path);
  if (!opened) return Fail(error, "The configuration file was not found: " + path.string());
  TextReader& in = *opened;
  auto damagedAt = [&](int line) { return Fail(error, DamagedText(path, line)); };

  // The fixed head of lines 1..27: every line must be there.
  std::string line;
  if (!in.ReadLine(line)) return damagedAt(in.LineNumber());
  bool currentLayout = line.compare(0, kSignaturePrefix.size(), kSignaturePrefix) == 0;
  // In the older layout the first line is already the reserved line 2.
  if (currentLayout && !in.ReadLine(line)) return damagedAt(in.LineNumber());
  int ignored = 0;
  auto item = [&](auto&& read) {
    const int at = in.LineNumber();
    return read() ? 0 : at;
  };
  if (int bad = item([&] { return in.ReadItem(line); })) return damagedAt(bad);
  for (int i = 0; i < 3; ++i)
    if (int bad = item([&] { return ReadIntegerItem(in, ignored); })) return damagedAt(bad);
  int flagCount = currentLayout ? kStoredFlags : kOlderLayoutFlags;
  for (int i = 0; i < flagCount; ++i) {
    int& flag = engine.SavedChangedFlags[i];
    if (int bad = item([&] { return ReadIntegerItem(in, flag); })) return damagedAt(bad);
  }
  for (int i = 0; i < 2; ++i)
    if (int bad = item([&] { return ReadIntegerItem(in, ignored); })) return damagedAt(bad);
  if (int bad = item([&] { return in.ReadLine(line) && in.ReadLine(line) && in.ReadItem(line); }))
    return damagedAt(bad);

  TailReader tail(in);
  tail.Int(config.AnalysisShortForm[0]);
  tail.Int(config.DesiredPeakRpm);
  tail.Int(config.ApplicationClass);
  tail.Ints(config.PrintOptions, 0, 5);
  tail.Int(config.GraphBackColor);
  tail.Int(config.PistonWatchThickLines);
  tail.Int(config.PistonWatchEmphasis);
  tail.Int(config.PistonWatchGraph);
  tail.Ints(config.AsciiExportChecks, 0, 5);
  tail.Int(config.VehicleProgramIndex);
  for (int i = 0; i < 4; ++i) tail.Field(config.VehicleProgramFolders[i]);
  tail.Field(config.VehicleProgramFiles[3]);
  tail.Field(config.VehicleProgramTitles[3]);
  tail.Field(config.LastTestDirectory);
  tail.Int(config.TestCommentsFlag);
  tail.Int(config.EngineCommentsFlag);
  tail.Int(config.GraphCommentFlag);
  tail.Int(config.GraphTextColor);
  tail.Int(config.GraphStyleMode);
  tail.Int(config.LineThickness);
  tail.Int(config.GridMode);
  tail.Int(config.TdcMarkFlag);
  for (int i = 0; i < kStoredTips; ++i) {
    tail.Int(config.HelpTipStates[i]);
    if (!tail.Ok()) return damagedAt(tail.BadLine());
    // A tip shown in the last run may be shown again; only "never" lasts.
    if (config.HelpTipStates[i] < 2) config.HelpTipStates[i] = 0;
  }
  tail.Ints(config.FlowImportOptions, 0, 11);
  if (!tail.Ok()) return damagedAt(tail.BadLine());

  // The comment's lines up to the end marker; a block cut off by the end of
  // the file keeps the lines it has.
  std::vector<std::string> comment;
  while (!in.AtEnd()) {
    in.ReadLine(line);
    if (line == kBlockEnd) break;
    comment.push_back(line);
  }
  config.GraphComment.clear();
  for (std::size_t i = 0; i < comment.size(); ++i) {
    if (i > 0) config.GraphComment += "\r\n";
    config.GraphComment += comment[i];
  }

  tail.Line(config.PdfReaderSubfolder);
  HistoryIndex& h = config.History;
  for (int k = 0; k < kHistoryStoredEntries; ++k) {
    tail.Line(h.HistoryTitles[k]);
    tail.Line(h.HistoryPeakPowers[k]);
    tail.Line(h.HistoryPeakPowerRpms[k]);
    tail.Line(h.HistoryPeakTorques[k]);
    tail.Line(h.HistoryPeakTorqueRpms[k]);
    tail.Line(h.HistoryAvgTorques[k]);
    tail.Line(h.HistoryAvgPowers[k]);
    tail.Line(h.HistoryFileNumbers[k]);
    tail.Int(h.HistoryKeepFlags[k]);
    tail.Int(h.HistoryGraphFlags[k]);
    tail.Line(h.HistoryGraphTitles[k]);
  }
  tail.Int(config.ImportOfferCount);
  if (!tail.Ok()) return damagedAt(tail.BadLine());

  // A scale the file does not hold counts as an empty field: 0.
  for (double& scale : config.GraphScales) {
    std::string field;
    tail.Field(field);
    scale = LeadingNumber(field);
  }
  if (config.GraphScales[0] < -9998) config.GraphScales[0] = 0;

  for (int k = 0; k < kHistoryStoredEntries; ++k) tail.Line(h.HistoryCycleRpms[k]);
  // Files from before the tuning window existed turn it on.
  if (tail.Ended())
    config.TunePressuresFlag = 1;
  else
    tail.Int(config.TunePressuresFlag);
  tail.Field(config.PdfReaderPath);
  tail.Field(config.BrowserPath);
  for (int i = 4; i < kStoredVehicleFolders; ++i) tail.Field(config.VehicleProgramFolders[i]);
  tail.Int(config.ViewingSpeed);
  tail.Int(config.PrinterOrientation);
  tail.Int(ignored);
  if (!tail.Ok()) return damagedAt(tail.BadLine());
  return true;
}

std::string ConfigBytes(const ConfigData& config, const EngineData& engine) {
  TextWriter out;
  auto integer = [&](int value) { out.Line(IntegerItem(value)); };
  auto line = [&](const std::string& text) { out.Line(LineItem(text)); };
  auto field = [&](const std::string& text) { out.Line(FieldItem(text)); };

  out.Line(kSignature);
  out.Line("");
  out.Line("");
  for (int i = 0; i < 3; ++i) integer(0);
  for (int i = 0; i < kStoredFlags; ++i) integer(engine.ChangedFlags[i]);
  for (int i = 0; i < 2; ++i) integer(0);
  for (int i = 0; i < 3; ++i) out.Line("");

  integer(config.AnalysisShortForm[0]);
  integer(config.DesiredPeakRpm);
  integer(config.ApplicationClass);
  for (int v : config.PrintOptions) integer(v);
  integer(config.GraphBackColor);
  integer(config.PistonWatchThickLines);
  integer(config.PistonWatchEmphasis);
  integer(config.PistonWatchGraph);
  for (int v : config.AsciiExportChecks) integer(v);
  integer(config.VehicleProgramIndex);
  for (int i = 0; i < 4; ++i) field(config.VehicleProgramFolders[i]);
  field(config.VehicleProgramFiles[3]);
  field(config.VehicleProgramTitles[3]);
  field(config.LastTestDirectory);
  integer(config.TestCommentsFlag);
  integer(config.EngineCommentsFlag);
  integer(config.GraphCommentFlag);
  integer(config.GraphTextColor);
  integer(config.GraphStyleMode);
  integer(config.LineThickness);
  integer(config.GridMode);
  integer(config.TdcMarkFlag);
  for (int i = 0; i < kStoredTips; ++i) integer(config.HelpTipStates[i]);
  for (int v : config.FlowImportOptions) integer(v);

  // A comment line that reads as the end marker would end the block early
  // and move every later item: a blank in front keeps it a comment line.
  for (const std::string& text : CommentLines(config.GraphComment))
    out.Line(text == kBlockEnd ? " " + text : text);
  out.Line(kBlockEnd);

  line(config.PdfReaderSubfolder);
  const HistoryIndex& h = config.History;
  for (int k = 0; k < kHistoryStoredEntries; ++k) {
    line(h.HistoryTitles[k]);
    line(h.HistoryPeakPowers[k]);
    line(h.HistoryPeakPowerRpms[k]);
    line(h.HistoryPeakTorques[k]);
    line(h.HistoryPeakTorqueRpms[k]);
    line(h.HistoryAvgTorques[k]);
    line(h.HistoryAvgPowers[k]);
    line(h.HistoryFileNumbers[k]);
    integer(h.HistoryKeepFlags[k]);
    integer(h.HistoryGraphFlags[k]);
    line(h.HistoryGraphTitles[k]);
  }
  integer(config.ImportOfferCount);
  for (double scale : config.GraphScales) out.Line(SignedText(scale));
  for (int k = 0; k < kHistoryStoredEntries; ++k) line(h.HistoryCycleRpms[k]);
  integer(config.TunePressuresFlag);
  field(config.PdfReaderPath);
  field(config.BrowserPath);
  for (int i = 4; i < kStoredVehicleFolders; ++i) field(config.VehicleProgramFolders[i]);
  integer(config.ViewingSpeed);
  integer(config.PrinterOrientation);
  integer(0);
  return out.Bytes();
}

}  // namespace

std::string ConfigFileBytes(const ConfigData& config, const EngineData& engine) {
  return ConfigBytes(config, engine);
}

bool ReadWriteConfig(int mode, ConfigData& config, EngineData& engine,
                     const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path path = ResolvePath(kConfigFileName, folder);
  if (mode >= 1) return ReadConfig(path, config, engine, error);
  if (config.LeftAsItWas) {
    if (error)
      *error = std::string(kConfigFileName) +
               " was damaged when the program started and no copy of it could be kept, so it "
               "is left as it was";
    return false;
  }
  return SaveFileAtomic(path, ConfigBytes(config, engine), error);
}

}  // namespace vm
