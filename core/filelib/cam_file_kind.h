#pragma once
// Measured cam profile files come from several measuring and design tools
// with no common header; the kind of a file is told from its content.
//
// Kinds: "LW" a file of the Lobewise measuring program (no reader);
// "P" binary profile; "D" comma-separated intake/exhaust lifts in inches;
// "DD" the same in millimetres; "A" an opening/closing ramp pair in two
// files (.OPN and .CLS); "+A" such a pair whose maximum lifts disagree;
// "-A" a ramp file without a usable partner; "C" the program's own 402-line
// layout (told by its length, its header line or its first lift lines, so a
// damaged copy is still known as one); "I" 360 lifts; "S" 396 lifts, the
// first 360 used; "" unknown. Blank lines at the end do not count.
#include <cstdint>
#include <filesystem>
#include <string>

namespace vm {

// The program's own layout: header lines, then one lift line per cam degree.
inline constexpr int kOwnCamHeaderLines = 42;
inline constexpr int kOwnCamLayoutLines = kOwnCamHeaderLines + 360;

// Who asks: the cam editor's file picker, a run (and the editor's duration
// display), or the file library checking a file it could not open. Only
// the file library goes without the not-found message.
enum CamDetectMode : int16_t {
  kCamDetectPicker = 0,
  kCamDetectRun = 1,
  kCamDetectFileLibrary = 3,
};

inline constexpr int16_t kCamFileStatus = -20;

struct CamFileDetection {
  std::string Kind;  // CamFileKind
  // For a ramp-pair candidate whose name has a period: its folder, the
  // name before the first period and the rest after it, as typed.
  std::filesystem::path Folder;
  std::string BaseName;
  std::string Extension;
  // The path names no place a file could be read from (a missing folder);
  // the "Problem with Cam File:" message has been shown.
  bool PathProblem = false;
};

// Tells the kind of the cam file at `path`. `status` is set to 0, or to
// -20 when the file or the partner of a ramp pair does not exist (with the
// "Cam File Not Found" message unless the file library asks). `side`
// ("Intake" or "Exhaust"), where a run reads the file for one lobe, is
// named under the message about a path that leads nowhere.
CamFileDetection DetectCamFileKind(int16_t mode, const std::filesystem::path& path,
                                   int16_t& status, const std::string& side = {});

}  // namespace vm
