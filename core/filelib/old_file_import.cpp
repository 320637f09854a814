#include "filelib/old_file_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "filelib/old_section_readers.h"
#include "filelib/std_engine_import.h"
#include "platform/number_forms.h"
#include "platform/prompter.h"
#include "platform/text_file.h"

namespace vm {
namespace fs = std::filesystem;

namespace {

// The preview mode of the file opener: items into LineBuffer, no specs.
constexpr int kPreviewMode = 2;
// Line 1 of the smaller standard edition's files holds this.
constexpr const char* kStandardEditionMark = "VM-QRV*3.";

constexpr int kTotalItems = 223;
constexpr int kCommentLines = 4;
// The cam file's first pass runs past its comment block; the second pass
// stops at it.
constexpr int kCamFirstPassItems = 53;
constexpr int kCamSecondPassItems = 35;
constexpr int kHeadLines = 83;

using Items = std::array<std::string, 361>;

enum class Read { Ok, Short, Damaged };

using ItemLines = std::array<int, 361>;

// Items [0, count) as input items, each only when the file has not ended;
// `lines` gets the line each starts on.
Read ReadItems(TextReader& reader, Items& items, int count, ItemLines* lines = nullptr) {
  for (int n = 0; n < count; ++n) {
    if (reader.AtEnd()) return Read::Short;
    if (lines) (*lines)[static_cast<std::size_t>(n)] = reader.LineNumber();
    if (!reader.ReadItem(items[static_cast<std::size_t>(n)]) && reader.Damaged()) {
      return Read::Damaged;
    }
  }
  return Read::Ok;
}

// The four lines of a comment block, each followed by CR LF. A file that
// ends first keeps the lines it holds, and where it ends is told once it
// has opened.
std::string ReadOldComments(TextReader& reader, ShellState& shell) {
  std::string text;
  for (int i = 0; i < kCommentLines; ++i) {
    std::string line;
    if (reader.AtEnd() || !reader.ReadLine(line)) {
      if (shell.ImportSuspectLine == 0) {
        shell.ImportSuspectLine = reader.LineNumber();
        shell.ImportSuspectEnded = true;
      }
      break;
    }
    text += line + "\r\n";
  }
  return text;
}

// Copied into the specs, "nan" or "inf" would stand there as a word; a word
// in the flow table would stand among its numbers. The format's own readers
// read such an item as 0: it is taken as 0, a flow cell as blank, and the
// first of them is told when the file has opened, by its line and value.
void TakeUnreadableItems(Items& items, int count, int flowItem, const ItemLines& lines,
                         ShellState& shell) {
  auto tell = [&](int n, const char* why) {
    if (shell.ImportSuspectLine != 0) return;
    shell.ImportSuspectLine = lines[static_cast<std::size_t>(n)];
    shell.ImportSuspectValue = items[static_cast<std::size_t>(n)];
    shell.ImportSuspectReason = why;
  };
  for (int n = 0; n < count; ++n) {
    if (!IsNumberWord(items[static_cast<std::size_t>(n)])) continue;
    tell(n, "no setting holds a word like this, and it is taken as 0");
    items[static_cast<std::size_t>(n)] = "0";
  }
  if (flowItem < 0) return;
  for (int n = OldFlowCellNotANumber(items, flowItem); n >= 0; n = OldFlowCellNotANumber(items, flowItem)) {
    tell(n, "a flow-table cell holds a number, and this one is left blank");
    items[static_cast<std::size_t>(n)].clear();
  }
}

bool IsFlag(const std::string& item) { return item == "N" || item == "Y"; }

// The head file's flow-coefficient lines: the flow table, or one
// coefficient from 0.1 to 1.
bool IsFlowCoefficient(const std::string& item) {
  double value = 0;
  return item == "TABLE" || (ReadsAsNumber(item, value) && value >= 0.1 && value <= 1);
}

struct ComponentLayout {
  int items;  // items (or the head's lines) read before the comment block
  int flag;   // the item that must read "N" or "Y"; -1 for the head's own test
};

std::optional<ComponentLayout> LayoutOf(int component) {
  switch (component) {
    case kShortBlock:
      return ComponentLayout{14, 13};
    case kHead:
      return ComponentLayout{kHeadLines, -1};
    case kIntake:
      return ComponentLayout{34, 15};
    case kExhaust:
      return ComponentLayout{6, 4};
    case kCamValveTrain:
      return ComponentLayout{kCamFirstPassItems, 32};
    case kRootsSupercharger:
    case kCentrifugalSupercharger:
    case kTurbocharger:
      return ComponentLayout{34, 32};
    default:
      return std::nullopt;
  }
}

const char* SuperchargerName(int component) {
  switch (component) {
    case kRootsSupercharger:
      return "Roots supercharger";
    case kCentrifugalSupercharger:
      return "Centrifugal supercharger";
    default:
      return "Turbocharger";
  }
}

// The first of the four slots the superchargers share, per kind.
int SharedSlots(int component) {
  switch (component) {
    case kRootsSupercharger:
      return SectionStart[kRootsSupercharger] + 5;
    case kCentrifugalSupercharger:
      return SectionStart[kCentrifugalSupercharger] + 8;
    default:
      return SectionStart[kTurbocharger] + 12;
  }
}

void ReadSupercharger(OldImportWork& work, int component, int k, int common) {
  switch (component) {
    case kRootsSupercharger:
      ReadOldRoots(work, k);
      break;
    case kCentrifugalSupercharger:
      ReadOldCentrifugal(work, k);
      break;
    default:
      ReadOldTurbo(work, k);
      break;
  }
  ReadOldSuperchargerCommon(work, common, SharedSlots(component));
}

int ImportComponentFile(int component, int mode, TextReader& reader, const std::string& lineOne,
                        const std::string& bytes, EngineData& scratch, ShellState& shell) {
  const auto layout = LayoutOf(component);
  if (!layout) return kEarlierVersionFile;
  Items items{};
  ItemLines lines{};
  if (component == kHead) {
    // The head file is read by whole lines, and its line 1 is data.
    items[0] = lineOne;
    for (int n = 1; n < layout->items; ++n) {
      if (reader.AtEnd()) return kFileRefused;
      reader.ReadLine(items[static_cast<std::size_t>(n)]);
    }
    for (int n = 0; n < layout->items; ++n) lines[static_cast<std::size_t>(n)] = n + 1;
    if (!IsFlowCoefficient(items[60]) || !IsFlowCoefficient(items[74])) return kFileRefused;
  } else {
    if (ReadItems(reader, items, layout->items, &lines) != Read::Ok) return kFileRefused;
    if (!IsFlag(items[static_cast<std::size_t>(layout->flag)])) return kFileRefused;
  }
  TakeUnreadableItems(items, layout->items, component == kHead ? 0 : -1, lines, shell);

  const bool preview = mode == kPreviewMode;
  if (!preview) {
    OldImportWork work(items, scratch);
    switch (component) {
      case kShortBlock:
        ReadOldShortBlock(work, 0);
        break;
      case kHead:
        ReadOldHead(work, 0);
        break;
      case kIntake:
        ReadOldIntake(work, 0);
        break;
      case kExhaust:
        ReadOldExhaust(work, 0);
        break;
      case kCamValveTrain:
        ReadOldCam(work, 0);
        break;
      default:
        ReadSupercharger(work, component, 0, 0);
        break;
    }
  }

  // The cam file's first pass read past its comment block: read the file
  // again up to it.
  TextReader again(bytes);
  TextReader* commentReader = &reader;
  if (component == kCamValveTrain) {
    std::string skipped;
    again.ReadLine(skipped);
    Items secondPass{};
    if (ReadItems(again, secondPass, kCamSecondPassItems) != Read::Ok) return kFileDamaged;
    commentReader = &again;
    if (preview) {
      const CamLobe intake = CamEventsToLobe(items, 0, 17, 0);
      const CamLobe exhaust = CamEventsToLobe(items, 0, 17, 1);
      items[1] = SignedText(intake.duration);
      items[0] = SignedText(intake.centreline);
      items[18] = SignedText(exhaust.duration);
      items[17] = SignedText(exhaust.centreline);
    }
  }
  if (preview && component >= kRootsSupercharger &&
      !ConfirmSuperchargerType(items[0], SuperchargerName(component))) {
    return kFileRefused;
  }
  scratch.ComponentComments[static_cast<std::size_t>(component)] =
      ReadOldComments(*commentReader, shell);
  if (preview) shell.LineBuffer = items;
  return kEarlierVersionFile;
}

// The file names of components 1, 2, 3, 5, 6 and the supercharger.
constexpr std::array<std::pair<int, int>, 5> kNameItems = {
    {{kShortBlock, 1}, {kHead, 3}, {kIntake, 5}, {kExhaust, 7}, {kCamValveTrain, 9}}};
constexpr int kSuperchargerNameItem = 11;
// Where the head's items, its flow table among them, start.
constexpr int kTotalFlowItem = 169;

int ImportTotalEngine(int mode, TextReader& reader, EngineData& scratch, ShellState& shell) {
  Items items{};
  ItemLines lines{};
  if (ReadItems(reader, items, kTotalItems, &lines) != Read::Ok) return kFileRefused;
  for (int flag : {25, 45, 57, 75}) {
    if (!IsFlag(items[static_cast<std::size_t>(flag)])) return kFileRefused;
  }
  TakeUnreadableItems(items, kTotalItems, kTotalFlowItem, lines, shell);
  if (mode == kPreviewMode) {
    scratch.ComponentComments[kTotalEngine] = ReadOldComments(reader, shell);
    shell.LineBuffer = items;
    return kEarlierVersionFile;
  }

  OldImportWork work(items, scratch);
  ReadOldShortBlock(work, 13);
  ReadOldHead(work, kTotalFlowItem);
  ReadOldIntake(work, 46);
  ReadOldExhaust(work, 71);
  ReadOldCam(work, 76);
  ReadSupercharger(work, kRootsSupercharger, 96, 102);
  ReadSupercharger(work, kCentrifugalSupercharger, 98, 102);
  ReadSupercharger(work, kTurbocharger, 100, 102);
  const std::string& kind = items[102];
  scratch.SpecStore[slot::SuperchargerType] =
      kind == "N" ? "0" : (kind == "R" ? "1" : (kind == "T" ? "3" : "2"));

  scratch.ComponentComments[kTotalEngine] = ReadOldComments(reader, shell);
  for (const auto& [component, item] : kNameItems) {
    scratch.ComponentComments[static_cast<std::size_t>(component)] = ReadOldComments(reader, shell);
    scratch.ComponentFileNames[static_cast<std::size_t>(component)] =
        OldComponentFileName(items[static_cast<std::size_t>(item)]);
  }
  const std::string supercharger = ReadOldComments(reader, shell);
  const std::string superchargerName = OldComponentFileName(items[kSuperchargerNameItem]);
  for (int c : {kRootsSupercharger, kCentrifugalSupercharger, kTurbocharger}) {
    scratch.ComponentComments[static_cast<std::size_t>(c)] = supercharger;
    scratch.ComponentFileNames[static_cast<std::size_t>(c)] = superchargerName;
  }

  ReadOldConditions(work);
  ReadOldNitrous(work);
  ReadOldSpark(work);
  SetOldChainDefaults(scratch);
  return kEarlierVersionFile;
}

}  // namespace

bool ConfirmSuperchargerType(const std::string& itemZero, const std::string& expected) {
  if (!itemZero.empty() && !expected.empty() && itemZero.front() == expected.front()) return true;
  const std::string held = itemZero == "N"   ? "NO supercharger or turbocharger"
                           : itemZero == "T" ? "a Turbocharger"
                           : itemZero == "R" ? "a Roots supercharger"
                                             : "a Centrifugal supercharger";
  return Ask("This file was originally simulating " + held + ".\r\rHowever, this file also " +
                 "contains specs for a " + expected + ".  Do you want to use these " + expected +
                 " specs.",
             "NOT a " + expected + " File", Buttons::YesNoCancel, Icon::Question) == Answer::Yes;
}

std::string OldComponentFileName(std::string name) {
  const auto folderEnd = name.find_last_of("\\/:");
  if (folderEnd != std::string::npos) name.erase(0, folderEnd + 1);
  if (name == "." || name == "..") return {};
  if (!name.empty() && name.front() == '>') name.erase(0, 1);
  if (name.find('.') == std::string::npos && name.size() > 8) name.insert(8, ".");
  return name;
}

int ImportOldEngineFile(const std::string& lineOne, int mode, const fs::path& path,
                        EngineData& scratch, ShellState& shell) {
  const int component = shell.CurrentComponent;
  const bool standardEdition = lineOne.find(kStandardEditionMark) != std::string::npos;
  if (!standardEdition && !lineOne.empty() && component != kHead) return kFileRefused;
  auto bytes = ReadFileBytes(path);
  if (!bytes) return kFileRefused;
  TextReader reader(*bytes);
  std::string skipped;
  reader.ReadLine(skipped);
  if (component == kTotalEngine && standardEdition) {
    return ImportStdEngineFile(lineOne, mode, reader, scratch, shell);
  }
  return component == kTotalEngine
             ? ImportTotalEngine(mode, reader, scratch, shell)
             : ImportComponentFile(component, mode, reader, lineOne, *bytes, scratch, shell);
}

}  // namespace vm
