#include "filelib/calc_error_log.h"

#include "platform/program_folder.h"
#include "platform/prompter.h"

namespace vm {

std::filesystem::path CalcErrorLog::Path(const std::filesystem::path& folder) {
  return ResolvePath("Calc Error Log.txt", folder);
}

bool CalcErrorLog::WriteLine(std::string_view line) {
  if (!file_.is_open()) {
    if (opened_) return false;  // closed at the end of the run: nothing more belongs in it
    // A log no run has started knows no folder; the message box then shows the line.
    if (folder_.empty()) return false;
    file_.open(Path(folder_), std::ios::binary | std::ios::trunc);
    if (!file_.is_open()) return false;
    opened_ = true;
  }
  file_ << line << "\r\n";
  // Flushed line by line: the log must hold the errors even when the
  // calculation ends abruptly after them.
  file_.flush();
  return static_cast<bool>(file_);
}

void CalcErrorLog::Close() {
  if (file_.is_open()) file_.close();
}

void CalcErrorLog::Reset(const std::filesystem::path& folder) {
  Close();
  file_.clear();
  folder_ = folder;
  opened_ = false;
}

void ReportCalcError(CalcErrorLog& log, int WriteErrorLog, const std::string& text) {
  if (WriteErrorLog == 1 && log.WriteLine(text)) return;
  ShowMessage(text);
}

}  // namespace vm
