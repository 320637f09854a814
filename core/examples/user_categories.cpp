#include "examples/user_categories.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/number_forms.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_case.h"
#include "platform/text_file.h"
#include "platform/trim_blanks.h"
#include "saving/save_file.h"

namespace vm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFreeName = "blank";
constexpr const char* kFreeCode = "000";
constexpr const char* kNewFileSignature = "VM-QRV*3.20";
constexpr const char* kTitlePrefix = "User Ex ";

struct Pair {
  std::string name;
  std::string code;
};

fs::path InFolder(const ExampleState& state, const fs::path& folder, const std::string& name) {
  return ResolvePath(state.ExampleFolder + name, folder);
}

// A code names a data file: three or more digits and nothing else, so the
// file stays inside the example folder whatever the list holds.
bool UsableCode(const std::string& code) {
  return code.size() >= 3 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Listed(const Pair& pair) {
  return pair.name != kFreeName && pair.code != kFreeCode && UsableCode(pair.code);
}

std::string ListBytes(const std::vector<Pair>& pairs) {
  TextWriter out;
  for (const Pair& p : pairs) {
    out.Line(p.name);
    out.Line(p.code);
  }
  return out.Bytes();
}

bool Save(const fs::path& path, const std::string& bytes, ByteSink* sink = nullptr) {
  std::string error;
  if (SaveFileAtomic(path, bytes, &error, sink)) return true;
  ShowMessage("The file " + path.filename().string() + " could not be written:\r\r    " + error +
              "\r\rNothing was changed.");
  return false;
}

// The pairs of the list, restoring or creating it first when it is missing.
std::optional<std::vector<Pair>> ReadPairs(const ExampleState& state, const fs::path& folder) {
  const fs::path list = InFolder(state, folder, UserCategoryListFile(state));
  std::optional<TextReader> reader = TextReader::Open(list);
  if (!reader) {
    const fs::path backup = InFolder(state, folder, UserCategoryListFile(state) + ".bkp");
    std::optional<std::string> bytes = ReadFileBytes(backup);
    if (!bytes) {
      bytes = ListBytes({{kFreeName, kFreeCode}});
      if (!Save(backup, *bytes)) return std::nullopt;
    }
    if (!Save(list, *bytes)) return std::nullopt;
    reader = TextReader(*bytes);
  }
  std::vector<Pair> pairs;
  while (!reader->AtEnd()) {
    Pair p;
    reader->ReadLine(p.name);
    // A name without its code is dropped.
    if (reader->AtEnd()) break;
    reader->ReadLine(p.code);
    pairs.push_back(std::move(p));
  }
  return pairs;
}

// The column definitions of a new data file, copied from the template: two
// items skipped, the count, then four items per column.
std::optional<std::string> NewDataFile(const ExampleState& state, const fs::path& folder,
                                       const std::string& name) {
  const std::string templateName = "user" + state.ExampleKindCode + ".new";
  std::optional<TextReader> source = TextReader::Open(InFolder(state, folder, templateName));
  if (!source) {
    ShowMessage("The example template " + templateName +
                " could not be read, so no catagory was added.  You may need to reinstall "
                "this program.");
    return std::nullopt;
  }
  std::string item;
  source->ReadItem(item);
  source->ReadItem(item);
  double count = 0;
  source->ReadNumber(count);
  const int n = UpperCase(state.ExampleKindCode) == "HED"
                    ? 15
                    : static_cast<int>(std::clamp(RoundHalfEven(count), 0.0, 15.0));
  TextWriter out;
  out.Line(kNewFileSignature);
  out.Line(kTitlePrefix + name);
  out.Line(SignedText(n) + " ");
  std::string last;
  for (int i = 0; i < 4 * n; ++i) {
    if (!source->AtEnd()) source->ReadItem(last);
    out.Line(last);
  }
  return out.Bytes();
}

// Codes name the data files "user<kind>.001" .. "user<kind>.999".
constexpr double kMostCode = 999;

bool UsableCode(double code) { return code >= 0 && code <= kMostCode; }

// The highest code of the list, which in a list the program wrote is the
// last entry's. A damaged code (1e30, -5, past 999) names no file and is
// passed over; each is checked before it becomes a whole number.
int HighestCode(const std::vector<Pair>& pairs) {
  double highest = 0;
  for (const Pair& p : pairs) {
    const double code = std::floor(LeadingNumber(p.code));
    if (UsableCode(code)) highest = std::max(highest, code);
  }
  return static_cast<int>(highest);
}

std::string CodeText(int code) {
  std::string digits = PlainText(code);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

}  // namespace

std::string UserCategoryListFile(const ExampleState& state) {
  return "user" + state.ExampleKindCode + "s";
}

std::string UserCategoryDataFile(const std::string& kindCode, const std::string& code) {
  return "user" + kindCode + "." + code;
}

std::vector<UserCategory> ListUserCategories(const ExampleState& state, const fs::path& folder) {
  std::vector<UserCategory> listed;
  const auto pairs = ReadPairs(state, folder);
  if (!pairs) return listed;
  for (std::size_t i = 0; i < pairs->size(); ++i) {
    const Pair& p = (*pairs)[i];
    if (Listed(p)) listed.push_back({p.name, p.code, static_cast<int>(i)});
  }
  return listed;
}

bool AddUserCategory(const ExampleState& state, const fs::path& folder, const std::string& name,
                     ByteSink* sink) {
  const std::string trimmed = TrimBlanks(name);
  // "blank" names the free slot, which is never listed.
  if (trimmed.empty() || trimmed == kFreeName) {
    ShowMessage(kAddNameMessage);
    return false;
  }
  auto pairs = ReadPairs(state, folder);
  if (!pairs) return false;
  const int next = HighestCode(*pairs) + 1;
  if (next > kMostCode) {
    ShowMessage(kNoFreeCodeMessage);
    return false;
  }
  const std::string code = CodeText(next);
  const std::optional<std::string> data = NewDataFile(state, folder, name);
  if (!data) return false;
  // The data file first: a list entry never names a file that is not there.
  const fs::path dataPath =
      InFolder(state, folder, UserCategoryDataFile(state.ExampleKindCode, code));
  if (!Save(dataPath, *data, sink)) return false;
  pairs->push_back({trimmed, code});
  if (Save(InFolder(state, folder, UserCategoryListFile(state)), ListBytes(*pairs), sink))
    return true;
  // The list refused it: "Nothing was changed" holds only without the file.
  std::error_code ignored;
  fs::remove(dataPath, ignored);
  return false;
}

std::optional<std::string> ResolveUserCategory(const ExampleState& state, const fs::path& folder,
                                               const std::string& name) {
  const auto pairs = ReadPairs(state, folder);
  if (!pairs) return std::nullopt;
  const std::string wanted = TrimBlanks(name);
  for (const Pair& p : *pairs) {
    if (Listed(p) && TrimBlanks(p.name) == wanted) {
      return UserCategoryDataFile(state.ExampleKindCode, p.code);
    }
  }
  return std::nullopt;
}

std::string RenamePrompt(const std::string& name) {
  return "Enter a new name for the example catagory currently called:\r\r    " + name +
         "\r\rClick on 'Cancel' to stop renaming this example catagory.";
}

bool RenameUserCategory(const ExampleState& state, const fs::path& folder, int position,
                        const std::string& newName, ByteSink* sink) {
  auto pairs = ReadPairs(state, folder);
  if (!pairs || position <= 0 || position >= static_cast<int>(pairs->size())) return false;
  Pair& pair = (*pairs)[static_cast<std::size_t>(position)];
  if (!Listed(pair)) return false;
  pair.name = newName;
  if (!Save(InFolder(state, folder, UserCategoryListFile(state)), ListBytes(*pairs), sink))
    return false;
  const fs::path data =
      InFolder(state, folder, UserCategoryDataFile(state.ExampleKindCode, pair.code));
  const std::optional<std::string> bytes = ReadFileBytes(data);
  if (!bytes) return true;
  // Only the title line changes; every other byte stays as it was.
  std::size_t start = bytes->find('\n');
  if (start == std::string::npos) return true;
  ++start;
  std::size_t end = bytes->find_first_of("\r\n", start);
  if (end == std::string::npos) end = bytes->size();
  std::string changed = bytes->substr(0, start) + kTitlePrefix + newName + bytes->substr(end);
  return Save(data, changed, sink);
}

bool DeleteUserCategory(const ExampleState& state, const fs::path& folder, int position,
                        ByteSink* sink) {
  auto pairs = ReadPairs(state, folder);
  if (!pairs || position <= 0 || position >= static_cast<int>(pairs->size())) return false;
  const Pair removed = (*pairs)[static_cast<std::size_t>(position)];
  if (!Listed(removed)) return false;
  pairs->erase(pairs->begin() + position);
  if (!Save(InFolder(state, folder, UserCategoryListFile(state)), ListBytes(*pairs), sink))
    return false;
  std::error_code ec;
  fs::remove(InFolder(state, folder, UserCategoryDataFile(state.ExampleKindCode, removed.code)),
             ec);
  return true;
}

}  // namespace vm
