#include "filelib/calc_error_log.h"

#include <cerrno>

#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "saving/save_file.h"

namespace vm {

std::filesystem::path CalcErrorLog::Path(const std::filesystem::path& folder) {
  return ResolvePath("Calc Error Log.txt", folder);
}

bool CalcErrorLog::WriteLine(std::string_view line) {
  if (!file_.is_open()) {
    if (opened_) return false;  // closed at the end of the run: nothing more belongs in it
    // A log no run has started knows no folder; the message box then shows the line.
    if (folder_.empty()) return false;
    const std::filesystem::path path = Path(folder_);
    // A link where no file can be (its folder away) is told as the user's
    // link, not as a missing folder.
    if (const auto nowhere = LinkToNoFile(path)) return Refuse(*nowhere);
    errno = 0;
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_.is_open()) return Refuse(WriteFailureReason(errno, path.parent_path()));
    opened_ = true;
  }
  errno = 0;
  file_ << line << "\r\n";
  // Flushed line by line: the log must hold the errors even when the
  // calculation ends abruptly after them.
  file_.flush();
  if (file_) return true;
  return Refuse(WriteFailureReason(errno, Path(folder_).parent_path()));
}

bool CalcErrorLog::Refuse(const std::string& why) {
  if (refusal_.empty())
    refusal_ = "The calculation errors of this run could not be written to " +
               Path(folder_).string() + ": " + why;
  return false;
}

void CalcErrorLog::Close() {
  if (file_.is_open()) file_.close();
}

void CalcErrorLog::Reset(const std::filesystem::path& folder) {
  Close();
  file_.clear();
  folder_ = folder;
  opened_ = false;
  refusal_.clear();
}

void ReportCalcError(CalcErrorLog& log, int WriteErrorLog, const std::string& text) {
  if (WriteErrorLog == 1 && log.WriteLine(text)) return;
  ShowMessage(text);
}

}  // namespace vm
