/*
 * Takes one save from the typed name to the written file. The constructor fixes the component,
 * title and waiting open, so the dialog keeps asking about the same save even if the shell moves
 * on. SaveFromNameDialog then checks the name, asks before replacing a file, and either writes
 * through SaveEngineFile or leaves the name for the comments window. SaveMode and ChosenPath in
 * the shared shell carry the request to the save, so they must be set before it is called.
 */
#include "filelib/save_name_flow.h"

#include "filelib/engine_file.h"
#include "filelib/file_names.h"
#include "filelib/save_engine_file.h"
#include "platform/prompter.h"

namespace vm {

namespace {

// A shown test's specs are saved as a total engine.
int NamedComponent(int component) { return HasOwnFile(component) ? component : kTotalEngine; }

}  // namespace

// initialName_ is looked up with component_, so component_ must stay declared before it in the
// class: members are initialised in the order of declaration.
SaveNameFlow::SaveNameFlow(const FileLibraryContext& context, std::optional<PendingOpen> pending)
    : ctx_(context),
      pending_(std::move(pending)),
      component_(NamedComponent(context.shell.CurrentComponent)),
      title_(context.shell.ComponentTitle),
      initialName_(context.engine.ComponentFileNames[static_cast<std::size_t>(component_)]) {}

bool SaveNameFlow::AsksFor(const FileLibraryContext& context,
                           const std::optional<PendingOpen>& pending) const {
  // Engines are compared by address: another engine with equal specs is still a different save.
  return &context.engine == &ctx_.engine &&
         NamedComponent(context.shell.CurrentComponent) == component_ &&
         context.shell.ComponentTitle == title_ && pending == pending_;
}

std::string SaveNameFlow::Caption() const {
  return std::string("Save a") + (ForTotalEngine() ? "n" : "") + " " + title_ + " File";
}

std::string SaveNameFlow::NameLabel() const { return "New " + title_ + " Name:"; }

std::string SaveNameFlow::Instructions() const {
  std::string text = "Enter a New " + title_ + " Name and click on OK.  The current " + title_ +
                     " name is given should you choose to modify it slightly for the new name.  "
                     "Use the Delete key to erase the name if you want a completely new name.\r\r";
  if (ForTotalEngine()) {
    text +=
        "To save the specs for just a single component like Short Block, open up a Component "
        "Menu and click on the Save To Library button.  Saving Components to their individual "
        "Component Libraries makes it quick and easy to build engines.  Just click on Retrieve "
        "from Library button in the Component Menus to select Component Files rather than "
        "entering all the specs individually.";
  } else {
    text +=
        "Click on 'Use Engine Name' to copy the name of the current Total Engine file to the "
        "file name field.\r\rTo save a complete engine file consisting of all Component Specs, "
        "click on 'File (engine)' or the Save Button at the Main Menu behind this Component "
        "Menu.";
  }
  return text;
}

std::string SaveNameFlow::ExtraButtonCaption() const {
  return ForTotalEngine() ? "OK && Edit Components" : "Use Engine Name";
}

SaveNameStep SaveNameFlow::SaveFromNameDialog(bool comments, std::string& name) {
  ShellState& shell = ctx_.shell;
  const std::string checked = ValidateLongName(title_, name);
  // A refused name returns before `name` is assigned, so the box keeps what the user typed.
  if (checked.empty() || checked == kRejectedName) return SaveNameStep::StayOpen;
  name = checked;

  // Only a bare name inside the library folder is written to.
  auto path = LibraryFilePath(shell.LibraryFolder, checked, ctx_.folder);
  // A name that does not resolve inside the library folder leaves ChosenPath empty, and the check
  // below works on that empty path.
  shell.ChosenPath = path ? path->string() : std::string();
  switch (CheckFileName(0, shell, ctx_.folder)) {
    case 0: {
      Answer answer =
          Ask("This " + title_ + " file already exists.  Do you want to replace this " + title_ +
                  " with the current " + title_ + " specs",
              title_ + " File Name Already Exists", Buttons::YesNoCancel, Icon::Exclamation);
      // Cancel also gives up the waiting open, while No keeps it for the next name tried.
      if (answer == Answer::Cancel) {
        Abandon();
        return SaveNameStep::Close;
      }
      if (answer != Answer::Yes) {
        ShowMessage("Change the name and try again.", "");
        return SaveNameStep::StayOpen;
      }
      break;
    }
    case 1:
      return SaveNameStep::StayOpen;
    default:
      break;
  }

  // Nothing is written on this way out. ChosenPath and pendingEngineName_ hold the answer until
  // the comments window goes on with the save.
  if (comments) {
    pendingEngineName_ = checked;
    shell.CommentsOnSaveFlag = 1;
    return SaveNameStep::ToComments;
  }

  const int askedMode = shell.SaveMode;
  shell.SaveMode = kSaveChosenPath;
  if (!SaveEngineFile(ctx_)) {
    // The save said why; the user may try another name.
    shell.SaveMode = askedMode;
    return SaveNameStep::StayOpen;
  }
  // The name must be taken before the waiting open runs, because RunPendingOpen overwrites
  // ChosenPath with its own file.
  std::string folder, savedName;
  SplitPath(folder, shell.ChosenPath, savedName);
  ctx_.engine.ComponentFileNames[static_cast<std::size_t>(component_)] = savedName;
  if (pending_) {
    // RunPendingOpen refreshes the main window itself, hence the else. Its result is not needed
    // here: the save is done, so the dialog closes even when the open is refused.
    RunPendingOpen(*pending_, ctx_);
  } else if (ctx_.hooks.RefreshMainWindow) {
    ctx_.hooks.RefreshMainWindow();
  }
  return SaveNameStep::Close;
}

void SaveNameFlow::Abandon() {
  // Both marks of the waiting open go together; a −1 left in SaveMode would make
  // PendingOpenFromShell report an open again.
  pending_.reset();
  if (ctx_.shell.SaveMode == kSaveAskWithPendingOpen) ctx_.shell.SaveMode = kSaveAsk;
}

std::string SaveNameFlow::UseEngineName() {
  StripLibraryFolder(ctx_.engine, ctx_.shell, ctx_.folder);
  return ctx_.engine.ComponentFileNames[kTotalEngine];
}

}  // namespace vm
