#pragma once
// Where a file read into an EngineFileImage shows that its lines moved, or
// that it ends early. The file is loaded all the same: the opener tells the
// user the line and its value once, and the check before a run asks about
// the settings the signs stand in (filelib/moved_line_signs.h).
//
// The layout has no line count of its own, and a comment is free text that
// may start with anything, a number or blank lines included. So a line too
// many or too few is found only where the moved values show it: in the
// slots no setting uses, in the flow table (moved_line_signs.h), in a line
// end unlike the file's others, in the cam file's supercharger type, and in
// a total engine file's end, where nine comment blocks, each ended by its
// own line, are followed by the seven See-Engine defaults, numbers. The
// line named is the first where that shows, or, above it, a choice list's
// slot that lost its choice to a neighbour, nearer the place where the
// lines began to move.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "filelib/engine_file.h"

namespace vm {

struct EngineFileDamage {
  int line = 0;        // 1-based line of the first sign; 0 when there is none
  bool ended = false;  // the file ends early: the lines after `line` - 1 are missing
  std::string value;   // the text of line `line`, as the file holds it
  std::string reason;  // what that shows, in words, as a clause; empty when `ended`
  // With `ended`: a total engine file that ends inside its comments, before
  // the ninth comment's first line, which the program always writes.
  bool inComments = false;
};

// Checks a file (`bytes`, read into `image`). A file of the earlier "2.10"
// layout is only checked for being complete. A total engine file that ends
// after its ninth comment block, after some of the seven See-Engine
// defaults that follow it, or inside the ninth comment, which then runs to
// the file's end, is whole: the defaults it lacks read 0. The choice lists
// that tell a list position are read from the program folder `folder`.
EngineFileDamage FindEngineFileDamage(std::string_view bytes, const EngineFileImage& image,
                                      const std::filesystem::path& folder);

// A file of `component` in this program's own layout or the earlier "2.10"
// one, read from `bytes` as the opener reads it, with the signs of damage it
// shows.
struct CheckedEngineFile {
  EngineFileImage image;
  EngineFileDamage damage;
};

// Nothing when `bytes` are no file of `component` of either layout.
// `folder`: the program folder, as for FindEngineFileDamage.
std::optional<CheckedEngineFile> ReadCheckedEngineFile(std::string_view bytes, int component,
                                                       const std::filesystem::path& folder);

// What the check before a calculation does with the engine as loaded, which
// the notice tells as its last sentence.
struct CheckAhead {
  enum class Outcome {
    Nothing,  // no question about what moved, no stop: only the copy kept of the file
    Asks,     // it asks whether to go on about the signs it finds in the values
    Stops,    // it stops before it asks anything
  };
  Outcome outcome = Outcome::Nothing;
  std::string stop;  // with Stops: the check's message; its first sentence names the setting
};

// The notice the opener shows for `damage` of the file shown as `shownPath`.
std::string EngineFileDamageText(const std::string& shownPath, const EngineFileDamage& damage,
                                 const CheckAhead& check);

}  // namespace vm
