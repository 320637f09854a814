#include "app/notice_file.h"

#include <set>

#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/text_file.h"

namespace vm {

namespace {

constexpr std::array<NoticeKind, 5> kNotices = {{
    {kNoticeStartupWarning, "WARNING", 18, 7, true, false},
    {kNoticeAnalysisCaution, "ANLSWARN", 12, 10, true, false},
    {kNoticeFourValveIntake, "4VLVI", 14, 2, true, true},
    {kNoticeFourValveExhaust, "4VLVE", 14, 2, true, true},
    {kNoticeLifterPumpUp, "LIFTER", 9, 4, false, false},
}};

// Item 3 of the pump-up notice is written around the caller's value text.
constexpr int kJoinedItem = 3;

// A notice file comes with the program; without it the user would miss the
// explanation the program means to give, so the missing file is named. Once
// a run for each notice: the pump-up notice comes with every RPM point that
// asks, and the analysis caution with every activation of its report.
void ReportMissingNoticeFile(int code, const std::filesystem::path& file) {
  static std::set<int> reported;
  if (!reported.insert(code).second) return;
  ShowMessage("The notice file\r\r     " + file.string() +
                  "\r\rcould not be read, so its notice is not shown.  This file comes with "
                  "the program.  Reinstall Velmora Pro to restore it.",
              "Velmora Pro", Icon::Exclamation);
}

}  // namespace

std::optional<NoticeKind> FindNotice(int code) {
  for (const NoticeKind& kind : kNotices) {
    if (kind.code == code) return kind;
  }
  return std::nullopt;
}

std::span<const NoticeKind> NoticeKinds() { return kNotices; }

std::optional<Notice> ReadNotice(int code, ParagraphBuffer& lines,
                                 const std::filesystem::path& folder) {
  auto kind = FindNotice(code);
  if (!kind) return std::nullopt;
  const std::string value = lines[0];
  const std::filesystem::path file =
      ResolvePath(std::string("OLDTEXT\\") + kind->name + ".TXT", folder);
  auto reader = TextReader::Open(file);
  if (!reader) {
    ReportMissingNoticeFile(code, file);
    return std::nullopt;
  }

  for (int i = 0; i < kind->items; ++i) {
    std::string& item = lines[static_cast<std::size_t>(i)];
    reader->ReadItem(item);
    if (code == kNoticeLifterPumpUp && i == kJoinedItem) {
      std::string rest;
      reader->ReadItem(rest);
      item += value + rest;
    }
  }

  Notice notice;
  notice.caption = lines[0];
  for (int i = 2; i < kind->items; ++i) notice.text += lines[static_cast<std::size_t>(i)] + "\r\n";
  notice.okButton = kind->okButton;
  notice.staysUntilClosed = kind->staysUntilClosed;
  notice.items = kind->items;
  // The height follows the number of items, not the length of the lines.
  const int h = kind->items * 160;
  notice.top = kind->topMultiplier * 60;
  notice.labelHeight = h + 100;
  notice.height = h + 645;
  if (notice.okButton) {
    notice.okTop = h + 240;
    notice.height += 540;
  }
  return notice;
}

}  // namespace vm
