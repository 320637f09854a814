// Reading, listing and rewriting the graph pattern files.
#include "graphs/plot_pattern_file.h"

#include <algorithm>

#include "engine/name_tables.h"
#include "graphs/axis_scale.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {
namespace {

// The name of data-type code `code` (1 and up) of the graph kind; empty for
// a code beyond the tables.
std::string TypeName(GraphKind kind, int code, const NameTables& names) {
  // Code 1 is CycleNames[0] but OutputLabels[1], so only the cycle branch subtracts 1. The size
  // tests guard the upper end alone; the lower end rests on SummariseAndStore asking only for
  // codes of 1 or more.
  if (kind == GraphKind::Cycle) {
    return code - 1 < static_cast<int>(names.CycleNames.size()) ? names.CycleNames[code - 1] : "";
  }
  return code < static_cast<int>(names.OutputLabels.size()) ? names.OutputLabels[code] : "";
}

// Summarises `record` and loads its codes into `store`.
std::string SummariseAndStore(GraphKind kind, const PatternRecord& record, SavedPatternStore& store,
                              const NameTables& names) {
  std::string summary = "Name: " + record.Name() + "\r";
  for (int g = 0; g < 4; ++g) {
    const int16_t type = record.TypeCode(g);
    summary += "  " + SignedText(g + 1) + ") ";
    // Code 0 ("No Plot") and -1 (none chosen) both go to the other branch, which stores -1 and
    // leaves the slot's multiplier as it was.
    if (type >= 1) {
      const int16_t multiplier = record.MultiplierCode(g);
      summary += TypeName(kind, type, names) + FormatAxisScale(multiplier).text;
      store.types[g] = type;
      store.multipliers[g] = multiplier;
    } else {
      summary += "No Plot";
      store.types[g] = -1;
    }
    summary += "\r";
  }
  if (kind == GraphKind::Cycle) {
    static const char* const kXAxisNames[] = {"Crank Deg", "Cyl Vol", "Time, sec"};
    const int16_t xAxis = record.XAxisCode();
    // A negative code counts as 0 and reads "vs Crank Deg". A code above 2 is stored as it is but
    // adds nothing to the summary, which keeps the lookup inside the three names.
    store.xAxis = std::max<int16_t>(xAxis, 0);
    if (xAxis <= 2) summary += std::string("vs ") + kXAxisNames[store.xAxis];
  } else {
    summary += "vs RPM";
  }
  return summary;
}

std::string PatternFileBytes(const std::vector<PatternRecord>& records) {
  TextWriter out;
  for (const PatternRecord& record : records) {
    for (const std::string& line : record.lines) out.Line(line);
  }
  return out.Bytes();
}

}  // namespace

std::vector<PatternRecord> ReadPatternFile(GraphKind kind, const std::filesystem::path& folder) {
  std::vector<PatternRecord> records;
  auto in = TextReader::Open(PlotDataFile(kind, "PLOTS.FMT", folder));
  if (!in) return records;
  while (static_cast<int>(records.size()) < kMaxPatterns) {
    // The record is filled aside and joins the list only after its twelfth line, so returning in
    // the middle drops an incomplete pattern.
    PatternRecord record;
    for (std::string& line : record.lines) {
      if (in->AtEnd()) return records;
      in->ReadLine(line);
      // The end mark is looked for on every line, not just on the first of a record.
      if (LineInteger(line) == kPatternListEnd) return records;
    }
    records.push_back(std::move(record));
  }
  return records;
}

PatternListing LoadPlotTypeList(GraphKind kind, int& patternNumber, SavedPatternStore& store,
                                const NameTables& names, const std::filesystem::path& folder) {
  PatternListing listing;
  const std::vector<PatternRecord> records = ReadPatternFile(kind, folder);
  for (std::size_t r = 0; r < records.size(); ++r) {
    listing.names.push_back(records[r].Name());
    // patternNumber counts from 1, so 0 matches no record: the summary stays empty and store keeps
    // its codes.
    if (static_cast<int>(r) + 1 == patternNumber) {
      listing.summary = SummariseAndStore(kind, records[r], store, names);
    }
  }
  // A full file stops the reading without lowering the number.
  const int count = static_cast<int>(records.size());
  // With 3 patterns a number of 5 becomes 3, but only after the loop has run, so this call still
  // returns an empty summary.
  if (count < kMaxPatterns && count < patternNumber) patternNumber = count;
  return listing;
}

std::array<std::string, kPatternLines> PatternLines(const NewPattern& pattern) {
  std::array<std::string, kPatternLines> lines;
  // List indexes are written unchanged as codes: index 1, the first type after "No Plot", is the
  // code 1 that TypeName looks up.
  for (int i = 0; i < 9; ++i) lines[i] = IntegerLine(pattern.lists[i]);
  lines[9] = FlagLine(pattern.guessMultipliers);
  lines[10] = OneLine(pattern.name, kPatternNameLimit);
  lines[11] = OneLine(pattern.comment, kPatternCommentLimit);
  return lines;
}

bool AppendPattern(GraphKind kind, const NewPattern& pattern, const std::filesystem::path& folder,
                   ByteSink* sink) {
  // The whole file is read and written again instead of being extended at its end. A pattern added
  // behind an end mark or an incomplete record would not be read back as one.
  std::vector<PatternRecord> records = ReadPatternFile(kind, folder);
  const auto path = PlotDataFile(kind, "PLOTS.FMT", folder);
  if (static_cast<int>(records.size()) >= kMaxPatterns) {
    ShowMessage("The graph type file " + path.string() +
                " already holds 1000 graph types, the most it can list.\r\rDelete a graph type "
                "before saving another one.");
    return false;
  }
  records.push_back(PatternRecord{PatternLines(pattern)});
  return SaveGraphFile(path, PatternFileBytes(records), sink);
}

bool DeletePattern(GraphKind kind, int patternNumber, const std::filesystem::path& folder,
                   ByteSink* sink) {
  std::vector<PatternRecord> records = ReadPatternFile(kind, folder);
  // A number outside the list removes nothing, but the file is rewritten all the same and the
  // result is that of the save. A caller that must know checks the number first, as
  // DeleteSavedPattern does.
  if (patternNumber >= 1 && patternNumber <= static_cast<int>(records.size())) {
    records.erase(records.begin() + (patternNumber - 1));
  }
  return SaveGraphFile(PlotDataFile(kind, "PLOTS.FMT", folder), PatternFileBytes(records), sink);
}

}  // namespace vm
