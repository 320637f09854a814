#include "app/main_exit.h"

#include <algorithm>

#include "filelib/save_engine_file.h"
#include "platform/prompter.h"
#include "settings/config_file.h"

namespace vm {

void ConfirmQuit(int& cancel) {
  Answer answer = Ask("Quit Velmora 'Pro' ?", "", Buttons::YesNoCancel, Icon::Question);
  cancel = answer == Answer::Yes ? 0 : 1;
}

bool LeaveProgram(const MainContext& ctx) {
  ConfirmQuit(ctx.run.QuitCancelled);
  if (ctx.run.QuitCancelled == 1) return false;

  // The store always writes the whole engine, whatever window was in front
  // last; a saved test's specs are the engine's as well.
  ShellState& shell = ctx.shell;
  const int inFront = shell.CurrentComponent;
  if (inFront != kSavedTestShown) shell.CurrentComponent = kTotalEngine;
  // ... and always into the program folder, never through a file dialog a
  // save to the external drive left asked for.
  shell.ExternalDriveFlag = 0;
  shell.FileDialogFlag = 0;
  // A current engine file that could not be loaded is left as it is until
  // the user loads or changes an engine: storing the blank engine in its
  // place would lose what the file still holds.
  const bool engineChanged =
      ctx.shell.EngineLoads != ctx.run.LoadsAtStart ||
      std::any_of(ctx.engine.ChangedFlags.begin(), ctx.engine.ChangedFlags.end(),
                  [](int flag) { return flag != 0; });
  const bool keepUnread = ctx.run.CurrentEngineUnread && !engineChanged;
  const bool engineStored = keepUnread || StoreCurrentEngine(ctx.File());
  shell.CurrentComponent = inFront;

  // A damaged configuration the start could not keep a copy of stays as
  // it is; the start has said so.
  std::string error;
  const bool configWritten =
      ctx.config.LeftAsItWas || ReadWriteConfig(0, ctx.config, ctx.engine, ctx.folder, &error);
  if (!configWritten) {
    ShowMessage("The program's settings could not be saved in " + std::string(kConfigFileName) +
                    ":\r\r" + error,
                "", Icon::Exclamation);
  }
  if (engineStored && configWritten) return true;

  Answer answer =
      Ask("Not everything could be saved, as the message before said.\r\r"
          "Quit Velmora 'Pro' anyway?",
          "", Buttons::YesNo, Icon::Exclamation, 2);
  if (answer == Answer::Yes) return true;
  ctx.run.QuitCancelled = 1;
  return false;
}

}  // namespace vm
