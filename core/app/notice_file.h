#pragma once
// The notices the program shows beside what it is doing: the start-up
// warning, the caution before an analysis report, the four-valve notes of
// the input check and the lifter pump-up note. Each is a text file in the
// OLDTEXT folder read item by item: item 0 the window caption, item 1 not
// shown, the rest one line each.
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/notice_codes.h"

namespace vm {

// The line buffer the notices read their files into. For the pump-up
// notice the caller leaves the pump-up RPM text in element 0 first.
using ParagraphBuffer = std::array<std::string, 81>;

struct NoticeKind {
  int code;
  const char* name;   // file OLDTEXT\<name>.TXT
  int items;          // items shown in the window, caption included
  int topMultiplier;  // window top = multiplier x 60 twips
  bool okButton;      // the pump-up note, which goes with a question, has none
  // Stays up when another window of the program takes the activation, until
  // the user closes it: the input check's notes, which the run's windows
  // would otherwise take away before they could be read.
  bool staysUntilClosed;
};
// Nothing for a code that names no notice.
std::optional<NoticeKind> FindNotice(int code);
// Every notice the program has, in code order.
std::span<const NoticeKind> NoticeKinds();

// A notice ready to show; sizes in twips.
struct Notice {
  std::string caption;
  std::string text;  // each line followed by CR LF
  bool okButton = false;
  bool staysUntilClosed = false;
  int items = 0;  // the height follows the number of items
  int top = 0;
  int height = 0;
  int labelHeight = 0;
  int okTop = 0;
};

// Reads the notice of `code` into `lines` and lays it out. Items a short
// file lacks are empty. Nothing when the code names no notice, or when its
// file can not be read: the user is then told (once a run for each notice)
// which program file is missing, the notice is not shown and the program
// goes on. The notice files are read from the program folder `folder`.
std::optional<Notice> ReadNotice(int code, ParagraphBuffer& lines,
                                 const std::filesystem::path& folder);

}  // namespace vm
