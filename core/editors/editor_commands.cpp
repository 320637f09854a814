/*
 * Builds the save question and print footer as text, and turns the user's choice into shell flags
 * followed by a library call. SaveQuestion's answer is meant for SaveComponent. The flags are set
 * before the call, because the save and open routines receive the shell through the same context.
 */
#include "editors/editor_commands.h"

#include <chrono>

#include "filelib/open_engine_file.h"
#include "filelib/save_engine_file.h"
#include "platform/number_forms.h"

namespace vm {

Message SaveQuestion(SaveWording wording, bool changed, const std::string& componentTitle,
                     const std::string& fileName) {
  const bool named = wording == SaveWording::NamedComponent;
  const std::string sameFile =
      named ? " to Same '" + componentTitle + "' File Name?" : std::string(" to Same File Name?");
  // The carriage returns put the file name on an indented line of its own, set off by a blank line
  // above.
  const std::string file = "\r\r      " + fileName + "\r";
  Message message;
  message.icon = Icon::Question;
  message.buttons = Buttons::YesNoCancel;
  if (changed) {
    message.title = "Save Changes" + sameFile;
    message.text = "Do you want to save the changes you've made to the current file name: " + file;
    if (named) {
      message.text += "\rSelect No and you will be asked for new name to call these " +
                      componentTitle + " specs.";
    }
  } else {
    message.title = "Save Specs" + sameFile;
    message.text = "No changes have been made to the current " + componentTitle +
                   (named ? " file:" : ":") + file + "\rTo save these " + componentTitle +
                   " specs to a new name, click on No now.";
  }
  return message;
}

void SaveComponent(const FileLibraryContext& ctx, Answer answer) {
  // Cancel, or another answer that is neither Yes nor No, leaves the shell's flags as they were.
  if (answer != Answer::Yes && answer != Answer::No) return;
  ShellState& shell = ctx.shell;
  // A save that asks for a name opens the save dialog over the editor.
  shell.ChildWindowFlag = 1;
  shell.SaveMode = answer == Answer::Yes ? kSaveLibraryFile : kSaveAsk;
  // The child-window flag is cleared only when the save succeeds; otherwise it stays at 1.
  if (SaveEngineFile(ctx)) shell.ChildWindowFlag = 0;
}

void RetrieveComponent(const FileLibraryContext& ctx, bool example) {
  ShellState& shell = ctx.shell;
  shell.ExampleLibraryFlag = example ? 1 : 0;
  shell.ChildWindowFlag = 1;
  // Resets what an earlier open may have left in these flags before the browser starts.
  shell.ExternalDriveFlag = 0;
  shell.FileDialogFlag = 0;
  shell.OpenFailedFlag = 0;
  int mode = kOpenPick;
  OpenEngineFile(mode, ctx);
}

std::string PrintFooter(const std::string& engineFile, const std::string& componentTitle,
                        const std::string& componentFile, const std::tm& when,
                        const std::string& comment) {
  const std::string gap(8, ' ');
  return "  Engine: " + engineFile + gap + componentTitle + " Specs for: " + componentFile + gap +
         "Printed " + FormatDateTime(when, "m/d/yy h:mm am/pm") + "\r  Comment:  " + comment;
}

std::tm LocalTimeNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  // localtime_r fills the local struct, where plain localtime would hand back a shared buffer.
  localtime_r(&now, &local);
  return local;
}

}  // namespace vm
