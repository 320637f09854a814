#pragma once
// The save-name dialog's work: the name the user types for the total
// engine or the component in front is checked, an existing file is
// replaced only when the user says so, and the file is then written at
// once or, for a total engine with its names and comments to review,
// handed to the names and comments window. An open waiting for the save
// runs only after the file was written.
#include <optional>
#include <string>

#include "filelib/file_library_hooks.h"
#include "filelib/pending_open.h"

namespace vm {

enum class SaveNameStep {
  StayOpen,    // the name was refused or the user wants another one
  Close,       // saved, or the replace question was cancelled
  ToComments,  // the names and comments window takes the save over
};

class SaveNameFlow {
 public:
  // Takes what the dialog shows when it is loaded; `pending` is the open
  // that waits for the save, if any.
  SaveNameFlow(const FileLibraryContext& context, std::optional<PendingOpen> pending);

  const std::string& InitialName() const { return initialName_; }
  bool ForTotalEngine() const { return component_ == kTotalEngine; }
  // True when a save asked for now through `context`, with `pending` waiting
  // for it, is the one this flow already asks the name of: the same engine,
  // the same component and the same open waiting.
  bool AsksFor(const FileLibraryContext& context, const std::optional<PendingOpen>& pending) const;
  std::string Caption() const;    // "Save an Engine File"
  std::string NameLabel() const;  // "New Cylinder Head Name:"
  std::string Instructions() const;
  std::string ExtraButtonCaption() const;  // "Use Engine Name" or "OK && Edit Components"

  // "OK" (comments false) and "OK && Edit Components" (comments true).
  // `name` is the text of the name box; it becomes the name the check
  // returned when the check let it pass.
  SaveNameStep SaveFromNameDialog(bool comments, std::string& name);

  // The dialog closes without a save: a waiting open is given up.
  void Abandon();

  // "Use Engine Name": the component's stored name loses its library
  // folder; the box then shows the total engine's file name, returned here.
  std::string UseEngineName();

  // For the names and comments window after ToComments.
  const FileLibraryContext& Context() const { return ctx_; }
  const std::string& PendingEngineName() const { return pendingEngineName_; }
  const std::optional<PendingOpen>& Pending() const { return pending_; }

 private:
  FileLibraryContext ctx_;
  std::optional<PendingOpen> pending_;
  int component_;
  std::string title_;
  std::string initialName_;
  std::string pendingEngineName_;
};

}  // namespace vm
