/*
 * Fills seven boxes with the file names and comments of the total engine and its components, and
 * carries out the window's four buttons. The object edits the shared engine directly and holds
 * copies of the name and comment arrays from its construction, which dropping the changes puts
 * back. ShowComments decides which component each box stands for, and StoreBoxes asks it again to
 * send each text back to its owner. In save mode, keeping also gives the engine its pending name,
 * writes the engine file and then runs an open that was waiting.
 */
#include "filelib/names_comments.h"

#include "filelib/save_engine_file.h"
#include "platform/prompter.h"

namespace vm {

namespace {

// Runs in step with kBoxWords: entry k of both describes box k. The total engine must stay first,
// since copying the engine's comment takes boxTexts[0].
constexpr std::array<int, 6> kBoxComponents = {kTotalEngine, kShortBlock, kHead,
                                               kIntake,      kExhaust,    kCamValveTrain};
constexpr std::array<const char*, 6> kBoxWords = {
    "Total Engine", "Short Block", "Head(s)", "Intake System", "Exhaust System", "Cam/Valve Train"};

// These words carry their own colon and space, while ShowComments adds them to the words of
// kBoxWords.
std::string SuperchargerWord(int component) {
  switch (component) {
    case kTurbocharger:
      return "Turbocharger: ";
    case kCentrifugalSupercharger:
      return "Centrifugal S/C: ";
    default:
      return "Roots S/C: ";
  }
}

// The components that take the engine's name or comment.
std::array<int, 6> CopyTargets(int charger) {
  // The last entry is -1 without a supercharger, so callers must test it before using it as an
  // index.
  return {kShortBlock, kHead, kIntake, kExhaust, kCamValveTrain, charger};
}

}  // namespace

int SuperchargerComponent(const EngineData& engine) {
  const double type = engine.Number(slot::SuperchargerType);
  if (type == 0) return -1;
  if (type == 3) return kTurbocharger;
  if (type == 2) return kCentrifugalSupercharger;
  return kRootsSupercharger;
}

NamesAndComments::NamesAndComments(const FileLibraryContext& context, bool saveMode,
                                   std::string pendingEngineName,
                                   std::optional<PendingOpen> pending)
    : ctx_(context),
      saveMode_(saveMode),
      pendingEngineName_(std::move(pendingEngineName)),
      pending_(std::move(pending)),
      savedNames_(context.engine.ComponentFileNames),
      savedComments_(context.engine.ComponentComments) {}

void NamesAndComments::BeginSave(std::string pendingEngineName,
                                 std::optional<PendingOpen> pending) {
  saveMode_ = true;
  pendingEngineName_ = std::move(pendingEngineName);
  pending_ = std::move(pending);
}

std::string NamesAndComments::KeepCaption() const {
  return saveMode_ ? "Continue Saving" : "OK, Keep Changes";
}

std::string NamesAndComments::DropCaption() const {
  return saveMode_ ? "Abort Saving" : "Cancel Changes";
}

std::string NamesAndComments::SaveNote() const {
  return "These are the Component File Names and Comments that will be stored with the Engine "
         "File.  You can change any of these comments now before saving.  To change a Component "
         "File, click on Abort now and change the name using the 'Save to Library' command in that "
         "Component's menu.\rNote:  Only a copy of the current Component specs are saved with the "
         "Engine file.  No Component Files are changed or saved when saving an Engine File.";
}

int NamesAndComments::HeightTwips() const {
  return (saveMode_ ? 6700 : 5400) + ctx_.shell.ExtraFormHeight;
}

std::array<CommentBox, kCommentBoxes> NamesAndComments::ShowComments() const {
  const EngineData& engine = ctx_.engine;
  std::array<CommentBox, kCommentBoxes> boxes;
  for (std::size_t k = 0; k < kBoxComponents.size(); ++k) {
    const auto c = static_cast<std::size_t>(kBoxComponents[k]);
    // Until the save goes ahead the engine still holds its old name, so the box shows the pending
    // one.
    const std::string& name =
        saveMode_ && c == kTotalEngine ? pendingEngineName_ : engine.ComponentFileNames[c];
    boxes[k] = {kBoxComponents[k], std::string(kBoxWords[k]) + ": " + name,
                engine.ComponentComments[c]};
  }
  const int charger = SuperchargerComponent(engine);
  // Without a supercharger box 6 keeps its default component of -1 and empty texts. With type 2 it
  // gets the centrifugal's comment and "Centrifugal S/C: " before its file name.
  if (charger >= 0) {
    const auto c = static_cast<std::size_t>(charger);
    boxes[6] = {charger, SuperchargerWord(charger) + engine.ComponentFileNames[c],
                engine.ComponentComments[c]};
  }
  return boxes;
}

void NamesAndComments::StoreBoxes(const std::array<std::string, kCommentBoxes>& boxTexts) {
  const auto boxes = ShowComments();
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    // The seventh text is dropped when no supercharger is set, as -1 would become a huge index.
    if (boxes[k].component >= 0) {
      ctx_.engine.ComponentComments[static_cast<std::size_t>(boxes[k].component)] = boxTexts[k];
    }
  }
}

void NamesAndComments::ShowOnMainWindow() {
  // At once, not at the main window's next activation: until then its
  // comment box would hold the old text and store it back on losing focus.
  if (ctx_.hooks.ShowEngineComment) ctx_.hooks.ShowEngineComment(ctx_.engine.ComponentComments[0]);
  if (ctx_.hooks.RefreshMainWindow) ctx_.hooks.RefreshMainWindow();
}

// Whole arrays go back, so names and comments spread by the copy buttons are undone too.
void NamesAndComments::Restore() {
  ctx_.engine.ComponentFileNames = savedNames_;
  ctx_.engine.ComponentComments = savedComments_;
}

bool NamesAndComments::ApplyComments(int button,
                                     const std::array<std::string, kCommentBoxes>& boxTexts) {
  EngineData& engine = ctx_.engine;
  ShellState& shell = ctx_.shell;
  const int charger = SuperchargerComponent(engine);
  switch (button) {
    case kKeepComments: {
      // Stored before the save, so that the engine handed to SaveEngineFile already holds the
      // edited comments.
      StoreBoxes(boxTexts);
      if (!saveMode_) {
        ShowOnMainWindow();
        return true;
      }
      const std::string oldName = engine.ComponentFileNames[kTotalEngine];
      engine.ComponentFileNames[kTotalEngine] = pendingEngineName_;
      shell.SaveMode = kSaveChosenPath;
      shell.ExternalDriveFlag = 0;
      shell.FileDialogFlag = 0;
      shell.ExampleLibraryFlag = 0;
      // The engine file is written whatever component is in front.
      const int front = shell.CurrentComponent;
      shell.CurrentComponent = kTotalEngine;
      const bool saved = SaveEngineFile(ctx_);
      // Put back before the result is tested, so a failed save leaves the same component in front
      // as well.
      shell.CurrentComponent = front;
      if (!saved) {
        // Only the engine's name is rolled back. Restore here would also lose the comments just
        // stored and any copied names, which the user may want for another try.
        engine.ComponentFileNames[kTotalEngine] = oldName;
        return false;
      }
      // Reached only after a successful save, so a failed one never starts the waiting open.
      if (pending_) {
        RunPendingOpen(*pending_, ctx_);
      } else if (ctx_.hooks.RefreshMainWindow) {
        ctx_.hooks.RefreshMainWindow();
      }
      return true;
    }
    case kDropComments:
      // Must come before ShowOnMainWindow, which reads the comment from the engine.
      Restore();
      ShowOnMainWindow();
      return true;
    case kCopyEngineName: {
      const std::string source =
          saveMode_ ? pendingEngineName_ : engine.ComponentFileNames[kTotalEngine];
      for (int c : CopyTargets(charger)) {
        if (c >= 0) engine.ComponentFileNames[static_cast<std::size_t>(c)] = source;
      }
      // The short block's name is quoted because it was just set; in save mode the total engine's
      // entry still holds the old name.
      ShowMessage("All Component File names have been changed to: " +
                      engine.ComponentFileNames[kShortBlock] +
                      "\r\rThese new Component Files have NOT been saved to the individual "
                      "Component Libraries.  (This is intentionally NOT done to avoid filling the "
                      "Component Libraries with excess files.)\r\rYou can save these Component "
                      "Files by going into each Component menu and clicking on the 'Save to "
                      "Library' button.",
                  "");
      return false;
    }
    case kCopyEngineComment:
      for (int c : CopyTargets(charger)) {
        // Takes the text as it stands in the box, stored or not. A later Keep writes every box
        // over these entries, so the copy lasts only if the boxes show it by then.
        if (c >= 0) engine.ComponentComments[static_cast<std::size_t>(c)] = boxTexts[0];
      }
      return false;
    default:
      return false;
  }
}

}  // namespace vm
