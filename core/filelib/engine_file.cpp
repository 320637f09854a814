#include "filelib/engine_file.h"

#include <algorithm>
#include <string_view>

#include "platform/number_forms.h"

namespace vm {

namespace {

constexpr int kTotalSpecLines = 330;
constexpr int kTotalSpecLines210 = 200;
// Two sides, each with 3 header lines and 2 columns of 8 rows: 2 * (3 + 16) = 38.
constexpr int kTotalFlowLines = 38;
// The head file carries no header lines, which leaves 2 * 16 = 32.
constexpr int kHeadFlowLines = 32;
constexpr int kTailLines = 7;

// Lines read before the file runs out stay in `into`, so a short file still yields its beginning.
bool ReadLines(TextReader& reader, int count, std::vector<std::string>& into) {
  for (int i = 0; i < count; ++i) {
    std::string line;
    if (!reader.ReadLine(line)) return false;
    into.push_back(std::move(line));
  }
  return true;
}

// A one-line item can not carry a line end: it would shift every later line.
std::string OneLine(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

const std::string& Slot(const EngineData& engine, int slot) {
  return engine.SpecStore[static_cast<std::size_t>(slot)];
}

}  // namespace

bool HasOwnFile(int component) {
  return std::find(kFileComponents.begin(), kFileComponents.end(), component) !=
         kFileComponents.end();
}

std::string ComponentKindTitle(int component) {
  switch (component) {
    case 0: return "Engine";
    case 1: return "Short Block";
    case 2: return "Cylinder Head";
    case 3: return "Intake System";
    case 5: return "Exhaust System";
    case 6: return "Cam/Valve Train";
    case 9: return "Roots Supercharger";
    case 10: return "Centrifugal Supercharger";
    case 11: return "Turbocharger";
    default: return "";
  }
}

std::string EngineFileSignature(int component, bool metric) {
  std::string line =
      std::string(kSignaturePrefix) + ComponentKindTitle(component).substr(0, 2) + kFileVersion;
  if (metric) line += " Millimeters";
  return line;
}

LineOneClass ClassifyLineOne(const std::string& lineOne, const std::string& kindTitle) {
  const std::string prefix = kSignaturePrefix;
  if (lineOne.compare(0, prefix.size(), prefix) != 0) return LineOneClass::Foreign;
  // 12 is the 10 characters of the prefix plus the 2 title letters. The component is checked
  // before the layout, so a 2.10 file of another component is reported as OtherComponent.
  if (lineOne.substr(0, 12) != prefix + kindTitle.substr(0, 2)) return LineOneClass::OtherComponent;
  if (lineOne.find("2.10") != std::string::npos) return LineOneClass::Layout210;
  return LineOneClass::Current;
}

bool IsMillimetreFile(const std::string& lineOne) {
  return lineOne.find("Millimeters") != std::string::npos;
}

int SectionLineCount(int component, bool layout210) {
  const auto& starts = layout210 ? OldSectionStart : SectionStart;
  // The cam file's own section spans two entries of the table, 6 and 7; the general rule below
  // would stop after the first.
  if (component == 6) return starts[8] - starts[6];
  if (component < 1 || component > 15) return 0;
  return starts[static_cast<std::size_t>(component) + 1] - starts[static_cast<std::size_t>(component)];
}

int AddedLineCount(int component, bool layout210) {
  switch (component) {
    case 2: return kHeadFlowLines;
    case 3: return layout210 ? 16 : SectionStart[5] - SectionStart[4];
    case 6: return layout210 ? 16 : SectionStart[9] - SectionStart[8];
    default: return 0;
  }
}

namespace {

// A comment line that reads as the block's end is written with one blank
// more before it, and read with one blank less, so any line comes back.
bool EndLineWithBlanks(std::string_view line) {
  const std::size_t digits = line.find_first_not_of(' ');
  return digits != std::string_view::npos && line.substr(digits) == kCommentEnd;
}

}  // namespace

std::string ReadCommentBlock(TextReader& reader) {
  std::string comment;
  std::string line;
  // Testing `comment` for emptiness would not do: a comment that starts with a blank line would
  // lose that line, as nothing has been added to the text yet.
  bool first = true;
  while (reader.ReadLine(line)) {
    if (line == kCommentEnd) break;
    // The file line " -9999" comes back as "-9999". The unpadded end line has already left the
    // loop, so there is a blank to remove.
    if (EndLineWithBlanks(line)) line.erase(0, 1);
    if (!first) comment += "\r\n";
    comment += line;
    first = false;
  }
  return comment;
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

bool IsValueLine(std::string_view line) {
  double value = 0;
  // The end line is itself a number, so it has to be ruled out by its text.
  return !IsBlank(line) && line != kCommentEnd && ReadsAsNumber(line, value);
}

void WriteCommentBlock(TextWriter& writer, const std::string& comment) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = comment.find_first_of("\r\n", start);
    std::string line = comment.substr(start, end == std::string::npos ? end : end - start);
    writer.Line(EndLineWithBlanks(line) ? " " + line : line);
    // The test comes after the write, so text behind the last line end is written even when empty:
    // "A" plus CR LF gives the lines "A" and "", and an empty comment gives one empty line.
    if (end == std::string::npos) break;
    // CR LF, a lone CR or a lone LF each end one line.
    start = end + ((comment[end] == '\r' && end + 1 < comment.size() && comment[end + 1] == '\n') ? 2 : 1);
  }
  writer.Line(kCommentEnd);
}

EngineFileImage ReadEngineFileBody(TextReader& reader, int component, bool layout210) {
  EngineFileImage image;
  image.component = component;
  image.layout210 = layout210;
  bool complete = true;
  if (component == 0) {
    // The groups are read in file order and the chain stops at the first short one, leaving the
    // later groups empty.
    complete = ReadLines(reader, 9, image.names) &&
               ReadLines(reader, layout210 ? kTotalSpecLines210 : kTotalSpecLines, image.specs) &&
               ReadLines(reader, kTotalFlowLines, image.flow);
    // Runs even when the settings fell short, so the image of a total engine holds nine comments
    // in any case; those past the end of the file are empty.
    for (std::size_t i = 0; i < kFileComponents.size(); ++i) {
      image.comments.push_back(ReadCommentBlock(reader));
    }
    for (int i = 0; i < kTailLines; ++i) {
      std::string line;
      // A missing tail line does not clear `complete`; `tail` is just shorter.
      if (!reader.ReadLine(line)) break;
      image.tail.push_back(std::move(line));
    }
  } else {
    complete = ReadLines(reader, SectionLineCount(component, layout210), image.specs);
    if (complete && component == 2) complete = ReadLines(reader, kHeadFlowLines, image.flow);
    if (complete && (component == 3 || component == 6)) {
      complete = ReadLines(reader, AddedLineCount(component, layout210), image.added);
    }
    image.comments.push_back(ReadCommentBlock(reader));
  }
  image.complete = complete;
  return image;
}

EngineFileImage WithMissingLinesBlank(EngineFileImage image) {
  auto pad = [](std::vector<std::string>& lines, int count) {
    // Only grows a group. A total engine file cut off after 120 specs gets 210 empty ones to reach
    // 330, then 38 empty flow lines.
    if (static_cast<int>(lines.size()) < count) lines.resize(static_cast<std::size_t>(count));
  };
  if (image.component == 0) {
    pad(image.names, 9);
    pad(image.specs, image.layout210 ? kTotalSpecLines210 : kTotalSpecLines);
    pad(image.flow, kTotalFlowLines);
  } else {
    pad(image.specs, SectionLineCount(image.component, image.layout210));
    if (image.component == 2) pad(image.flow, kHeadFlowLines);
    if (image.component == 3 || image.component == 6)
      pad(image.added, AddedLineCount(image.component, image.layout210));
  }
  image.complete = true;
  return image;
}

std::string WriteEngineFile(const EngineData& engine, int component, bool metric) {
  TextWriter out;
  out.Line(EngineFileSignature(component, metric));
  if (component == 0) {
    for (int c : kFileComponents) out.Line(OneLine(engine.ComponentFileNames[static_cast<std::size_t>(c)]));
    for (int s = 0; s < kTotalSpecLines; ++s) out.Line(OneLine(Slot(engine, s)));
    for (int side = 0; side < 2; ++side) {
      out.Line(OneLine(engine.FlowTableHeader1[static_cast<std::size_t>(side)]));
      out.Line(OneLine(engine.FlowTableHeader2[static_cast<std::size_t>(side)]));
      out.Line(OneLine(engine.FlowTableHeader3[static_cast<std::size_t>(side)]));
      for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 8; ++row) out.Line(OneLine(engine.FlowTable[side][column][row]));
      }
    }
    for (int c : kFileComponents) {
      WriteCommentBlock(out, engine.ComponentComments[static_cast<std::size_t>(c)]);
    }
    // These slots stand behind the comments and not with the other specs, and ReadEngineFileBody
    // looks for them there.
    for (int i = 0; i < kTailLines; ++i) out.Line(OneLine(Slot(engine, SectionStart[16] + i)));
    return out.Bytes();
  }
  const int first = SectionStart[static_cast<std::size_t>(component)];
  for (int i = 0; i < SectionLineCount(component, false); ++i) out.Line(OneLine(Slot(engine, first + i)));
  if (component == 2) {
    // Both cells of a row are written together, so `flow` of a head image can not be indexed like
    // that of a total engine.
    for (int side = 0; side < 2; ++side) {
      for (int row = 0; row < 8; ++row) {
        out.Line(OneLine(engine.FlowTable[side][0][row]));
        out.Line(OneLine(engine.FlowTable[side][1][row]));
      }
    }
  }
  if (component == 3 || component == 6) {
    // Fuel delivery is section 4 and the cam's added lines are section 8, each outside the range
    // written above.
    const int added = component == 3 ? SectionStart[4] : SectionStart[8];
    for (int i = 0; i < AddedLineCount(component, false); ++i) out.Line(OneLine(Slot(engine, added + i)));
  }
  WriteCommentBlock(out, engine.ComponentComments[static_cast<std::size_t>(component)]);
  return out.Bytes();
}

}  // namespace vm
