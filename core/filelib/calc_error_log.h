#pragma once
// The calculation's error log, "Calc Error Log.txt" in the program folder
// the run was started in. The first writer of a run (the duct step, the
// valve-train dynamics or the driver's error handler) opens it for output,
// which empties a log left by an earlier run; the others append to it while
// it is open, and the driver closes it at the end of the run. Lines end with
// CR LF.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace vm {

class CalcErrorLog {
 public:
  // Writes one line, opening the log first when this run has not opened it
  // yet. False when no run has started it in a folder (Reset), or when the
  // file cannot be created or written (Refusal then says why). A log the
  // user made a link that leads to no file (its disk away) is refused and
  // the link stays as it is.
  bool WriteLine(std::string_view line);
  // Why the log of this run refused a line, in words naming the file and
  // saying why as the program's saves word a failed write (a link to no
  // file as LinkToNoFile, anything else as WriteFailureReason); nothing
  // while it took every line. The first refusal of a run is kept: the later
  // ones follow from it.
  const std::string& Refusal() const { return refusal_; }

  bool IsOpen() const { return file_.is_open(); }
  // True once this run has opened the log, still after Close: the results
  // window then shows the log.
  bool Opened() const { return opened_; }

  // End of a run.
  void Close();
  // Start of a run (and of the input check) in the program folder `folder`:
  // a log left open is closed and forgotten with its refusal, so the first
  // error of the new run opens a fresh one in `folder`.
  void Reset(const std::filesystem::path& folder);

  // Where the log of the program folder `folder` lives: its
  // "Calc Error Log.txt".
  static std::filesystem::path Path(const std::filesystem::path& folder);

 private:
  bool Refuse(const std::string& why);

  std::ofstream file_;
  std::filesystem::path folder_;
  bool opened_ = false;
  std::string refusal_;
};

// How the models report a calculation error: with the preference "Write
// Errors to Error Log File" (`WriteErrorLog` = 1, element
// kPrefWriteErrorLog) as one line of the log, otherwise in a message box
// with an OK button. When the log cannot be written the message box shows
// the text instead, so the error is never lost.
void ReportCalcError(CalcErrorLog& log, int WriteErrorLog, const std::string& text);

}  // namespace vm
