// Reading the common list into the windows' lists and the loader's line
// table, and its three rewrites.
#include "graphs/common_list_file.h"

#include <cstdint>
#include <system_error>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"
#include "saving/save_file.h"

namespace vm {
namespace {

// Turns the two-line records of the common list into list box contents, loader lines and captions,
// and saves changed lists. Reading runs from raw records through the parse of the entry line to
// the check for the test's files, and a record that fails either step is left out of the result.
// Append, rewrite and delete each build a full set of records and save it whole. Nothing is
// remembered between calls, so each one reads the file afresh or works from the items it is
// handed.
constexpr std::string_view kEntrySeparator = " @ ";

// Every record gets two lines, even one without a mark. Otherwise an entry appended after it would
// be read back as its mark and the later pairs would shift by a line.
std::string CommonListBytes(const std::vector<CommonRecord>& records) {
  TextWriter out;
  for (const CommonRecord& record : records) {
    out.Line(record.entry);
    // A record the file lost its mark of keeps its place as not chosen.
    out.Line(record.mark ? *record.mark : "0");
  }
  return out.Bytes();
}

// The captions of `target` with n tests listed and `count` chosen.
void SetCaptions(int target, int n, CommonListFill& fill) {
  // SignedText puts a blank before the number, so 3 gives " 3 tests in list". The loader takes the
  // default case and keeps both captions empty.
  const std::string listed = SignedText(n);
  const std::string chosen = SignedText(fill.count);
  switch (target) {
    case kCommonListEditor:
      fill.listCaption = listed + " tests in list";
      fill.countCaption = chosen + " tests selected";
      break;
    case kCommonListRetrieve:
      fill.listCaption = listed + " Commonly Used Tests";
      break;
    case kCommonListFormatWindow:
    case kCommonListOverlay:
      fill.listCaption = listed + " Commonly Used Tests";
      fill.countCaption = chosen + " Tests Selected";
      break;
    default:
      break;
  }
}

bool IsWindowTarget(int target) { return target >= 0 && target <= 3; }

}  // namespace

std::filesystem::path CommonListPath(const std::filesystem::path& folder) {
  return ResolvePath("PLOTDATA\\CMMNLIST.", folder);
}

// A missing file reads like an empty one. An odd line count leaves the last record without a mark:
// three lines make two records, the second with an entry only.
std::vector<CommonRecord> ReadCommonListRecords(const std::filesystem::path& folder,
                                                std::size_t limit) {
  std::vector<CommonRecord> records;
  auto in = TextReader::Open(CommonListPath(folder));
  if (!in) return records;
  while (records.size() < limit && !in->AtEnd()) {
    CommonRecord record;
    in->ReadLine(record.entry);
    if (!in->AtEnd()) {
      record.mark.emplace();
      in->ReadLine(*record.mark);
    }
    records.push_back(std::move(record));
  }
  return records;
}

std::optional<TestLocation> CommonEntryTest(std::string_view entry) {
  // Splitting at the last separator keeps a path whole that itself holds " @ ". "CAMS\RUN1 @ 6500"
  // gives folder CAMS and name RUN1; a second backslash would stay in the name for
  // ValidTestLocation to judge.
  const std::size_t at = entry.rfind(kEntrySeparator);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view path = entry.substr(0, at);
  TestLocation test;
  const std::size_t slash = path.find('\\');
  if (slash == std::string_view::npos) {
    test.name = std::string(path);
  } else {
    // "\x" names the root, not a folder of the library.
    if (slash == 0) return std::nullopt;
    test.folder = std::string(path.substr(0, slash));
    test.name = std::string(path.substr(slash + 1));
  }
  if (!ValidTestLocation(test)) return std::nullopt;
  return test;
}

bool CommonTestFilesPresent(const TestLocation& test, const std::filesystem::path& folder) {
  for (const char* extension : {"DAT", "PLT", "SPC"}) {
    const auto file = TestFilePath(test, extension, folder);
    // With an error code, a path that cannot be examined counts as a missing file instead of
    // throwing.
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return false;
  }
  return true;
}

CommonListFill UpdateCommonList(int target, const std::filesystem::path& folder) {
  CommonListFill fill;
  int listed = 0;
  for (const CommonRecord& record : ReadCommonListRecords(folder)) {
    const auto test = CommonEntryTest(record.entry);
    if (!test || !CommonTestFilesPresent(*test, folder)) continue;
    ++listed;
    if (IsWindowTarget(target)) {
      // Item and selection are added together, before the mark is looked at, because the branches
      // below set selected.back() for this very entry.
      fill.items.push_back(record.entry);
      fill.selected.push_back(false);
    }
    if (!record.Chosen()) continue;
    if (target == kCommonListFormatWindow) {
      fill.selected.back() = true;
      fill.chosenLines.push_back(record.entry);
    } else if (target == kCommonListEditor || target == kCommonListOverlay) {
      fill.selected.back() = true;
    } else if (!IsWindowTarget(target) && fill.count < kCommonLineTable) {
      // The line table stops at 361 while count goes on: 400 usable chosen tests give 361 lines
      // and a count of 400.
      fill.chosenLines.push_back(record.entry);
    }
    ++fill.count;
  }
  SetCaptions(target, listed, fill);
  return fill;
}

std::string CommonListDate(std::string_view describedDate) {
  return std::string(describedDate.substr(0, describedDate.find(' ')));
}

std::string CommonEntryLine(const TestLocation& test, int rpm, std::string_view date) {
  // The blank after the @ comes from SignedText: 6500 gives " @ 6500 ", which holds the separator
  // CommonEntryTest searches for.
  return TestDisplayName(test) + " @" + SignedText(rpm) + " " + CommonListDate(date);
}

bool AppendCommonEntry(const TestLocation& test, int rpm, std::string_view date, bool chosen,
                       const std::filesystem::path& folder, ByteSink* sink) {
  if (test.place != TestPlace::Library || !ValidTestLocation(test)) {
    ShowMessage("The test " + TestDisplayName(test) +
                " is not a test of the test library and can not be added to the common list.");
    return false;
  }
  // One record past the limit is enough to recognise a full list. Below the limit the whole file
  // has been read, so saving it again drops no record.
  std::vector<CommonRecord> records = ReadCommonListRecords(folder, kMaxCommonEntries + 1);
  if (static_cast<int>(records.size()) >= kMaxCommonEntries) {
    ShowMessage("The common list " + CommonListPath(folder).string() +
                " already holds 1000 tests, the most it can list.\r\rRemove a test from the "
                "list before adding another one.");
    return false;
  }
  records.push_back(CommonRecord{CommonEntryLine(test, rpm, date), FlagLine(chosen)});
  return SaveGraphFile(CommonListPath(folder), CommonListBytes(records), sink);
}

bool RewriteCommonList(const std::vector<std::string>& items, const std::vector<bool>& selected,
                       const std::filesystem::path& folder, ByteSink* sink) {
  std::vector<CommonRecord> records;
  for (std::size_t k = 0; k < items.size(); ++k) {
    const bool chosen = k < selected.size() && selected[k];
    records.push_back(CommonRecord{OneLine(items[k], items[k].size()), FlagLine(chosen)});
  }
  return SaveGraphFile(CommonListPath(folder), CommonListBytes(records), sink);
}

bool DeleteCommonEntries(const std::vector<bool>& selected, const std::filesystem::path& folder,
                         ByteSink* sink) {
  // Read without the 1000 limit, since a record not read here would be lost when the kept ones are
  // saved.
  const std::vector<CommonRecord> records = ReadCommonListRecords(folder, SIZE_MAX);
  std::vector<CommonRecord> kept;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (k < selected.size() && selected[k]) continue;
    kept.push_back(records[k]);
  }
  return SaveGraphFile(CommonListPath(folder), CommonListBytes(kept), sink);
}

}  // namespace vm
