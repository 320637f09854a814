#pragma once
// The engine and component file format: a signature line, then one item per
// line. The total engine file holds every spec, the component file names,
// the head flow table and all comments; a component file holds its own
// section (with the fuel delivery in the intake file, the valve-train
// dynamics in the cam file and the flow table in the head file) and its
// comment. Files of the earlier "2.10" layout are read, never written.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_data.h"
#include "platform/text_file.h"

namespace vm {

inline constexpr const char* kSignaturePrefix = "VMPRO-QRV-";
inline constexpr const char* kFileVersion = "3.30";
inline constexpr const char* kCommentEnd = "-9999";

// The components that have files, in the order the total engine file lists
// their names and comments.
inline constexpr std::array<int, 9> kFileComponents = {0, 1, 2, 3, 5, 6, 9, 10, 11};
bool HasOwnFile(int component);

// The title whose first two letters mark the component's files ("Engine",
// "Cylinder Head", ...); empty for a number without files.
std::string ComponentKindTitle(int component);

// "VMPRO-QRV-Cy3.30", with " Millimeters" for a millimetre file.
std::string EngineFileSignature(int component, bool metric);

enum class LineOneClass {
  Foreign,         // no signature: earlier versions, the standard edition, or no file
  OtherComponent,  // this program's file, but of another component
  Layout210,       // the earlier "2.10" layout
  Current,         // the current layout
};
// `kindTitle` is the title of the component being opened.
LineOneClass ClassifyLineOne(const std::string& lineOne, const std::string& kindTitle);
bool IsMillimetreFile(const std::string& lineOne);

// Everything a file holds after its line 1, as read.
struct EngineFileImage {
  int component = 0;
  bool layout210 = false;
  std::vector<std::string> names;     // total engine: the nine file names
  std::vector<std::string> specs;     // total: 330 (200) slots; component: its section
  std::vector<std::string> flow;      // total: 38 lines, by side; head: 32 lines, by row
  std::vector<std::string> added;     // intake: fuel delivery; cam: dynamics (last: SC type)
  std::vector<std::string> comments;  // one per component of the file, in file order
  std::vector<std::string> tail;      // total: the tail lines present (slots 330..336)
  // Line 1, the names, every spec line and the flow table are all there.
  bool complete = false;
};

// Reads the rest of a file whose line 1 has been read.
EngineFileImage ReadEngineFileBody(TextReader& reader, int component, bool layout210);

// A file that ends early, with the lines it lacks up to its comments blank:
// what loading it gives.
EngineFileImage WithMissingLinesBlank(EngineFileImage image);

// True when `line` is empty or holds only blanks: the slots no setting
// uses hold such lines.
bool IsBlank(std::string_view line);

// True when `line` is one number and nothing else, blanks around it
// allowed, and not a comment's end line: a line a flow cell, the cam
// file's supercharger type or a total engine file's tail may hold.
bool IsValueLine(std::string_view line);

// A comment block is the comment as it is stored, each of its lines a line
// of the file (blank ones too), then "-9999". The stored text's own last
// line end gives the empty line before "-9999", and an empty comment is
// one empty line. A comment line that reads "-9999" after any blanks is
// written with one blank more, so it can not end the block early.
//
// Reads one block: its lines up to "-9999", or the end of the file, joined
// by CR LF; a block of "-9999" alone is an empty comment.
std::string ReadCommentBlock(TextReader& reader);
// Writes a comment and its end line.
void WriteCommentBlock(TextWriter& writer, const std::string& comment);

// The whole file of `component` (0 the total engine) from `engine`.
std::string WriteEngineFile(const EngineData& engine, int component, bool metric);

// Number of section lines and added lines of a component's file.
int SectionLineCount(int component, bool layout210);
int AddedLineCount(int component, bool layout210);

}  // namespace vm
