#pragma once
// The names and comments window's work: the file names and comments of the
// total engine and its components, shown for editing and kept or thrown
// away as a whole. In save mode it is the last step of saving the total
// engine under a new name: "Continue Saving" writes the file with the
// comments as edited, "Abort Saving" writes nothing.
#include <array>
#include <optional>
#include <string>

#include "filelib/file_library_hooks.h"
#include "filelib/pending_open.h"

namespace vm {

inline constexpr int kCommentBoxes = 7;

// Buttons of the window.
inline constexpr int kKeepComments = 0;  // "OK, Keep Changes" / "Continue Saving"
inline constexpr int kDropComments = 1;  // "Cancel Changes" / "Abort Saving"
inline constexpr int kCopyEngineName = 2;
inline constexpr int kCopyEngineComment = 3;

struct CommentBox {
  int component = -1;  // whose name and comment it shows; -1 none (no supercharger)
  std::string caption;
  std::string text;
};

// The component whose file the supercharger box stands for, by the
// supercharger type: none (-1) for 0, the turbo for 3, the centrifugal for
// 2, the roots for any other value.
int SuperchargerComponent(const EngineData& engine);

class NamesAndComments {
 public:
  // Takes the private copies of the names and comments. In save mode
  // `pendingEngineName` is the name typed for the engine file and `pending`
  // the open that waits for the save.
  NamesAndComments(const FileLibraryContext& context, bool saveMode,
                   std::string pendingEngineName = {}, std::optional<PendingOpen> pending = {});

  // The window already open becomes the last step of a save; the copies
  // it took when it was opened stay what Abort restores.
  void BeginSave(std::string pendingEngineName, std::optional<PendingOpen> pending);

  bool SaveMode() const { return saveMode_; }
  // The engine whose names and comments these are.
  const EngineData& NamedEngine() const { return ctx_.engine; }
  std::string KeepCaption() const;
  std::string DropCaption() const;
  std::string SaveNote() const;  // the save mode's explanation
  int HeightTwips() const;       // 5400 or 6700, plus ExtraFormHeight

  // The captions and texts of the seven boxes, from the shared arrays.
  std::array<CommentBox, kCommentBoxes> ShowComments() const;

  // A button press with the boxes' texts as they stand. True when the
  // window closes. A save that fails leaves the window open with the
  // engine's file name as it was.
  bool ApplyComments(int button, const std::array<std::string, kCommentBoxes>& boxTexts);

 private:
  void StoreBoxes(const std::array<std::string, kCommentBoxes>& boxTexts);
  void Restore();
  // The main window's summary and engine comment box show the names and
  // comments as they now stand.
  void ShowOnMainWindow();

  FileLibraryContext ctx_;
  bool saveMode_;
  std::string pendingEngineName_;
  std::optional<PendingOpen> pending_;
  std::array<std::string, 13> savedNames_;
  std::array<std::string, 13> savedComments_;
};

}  // namespace vm
