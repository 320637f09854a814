#include "app/app_start.h"

#include <QApplication>

#include "app/desktop_number_forms.h"
#include "app/editor_openers.h"
#include "app/folder_lock_start.h"
#include "app/program_start.h"
#include "filelib/file_dialogs.h"
#include "filelib/file_library_hooks.h"
#include "platform/program_folder.h"
#include "saving/program_folder_seed.h"
#include "sim/checks/check_stop_forecast.h"

namespace vm {

bool PrepareProgramFolder(const std::filesystem::path& folder, const QString& executableDir,
                          ProgramFolderLock& lock, QString& problem) {
  const QString folderText = QString::fromStdString(folder.string());
  // Before anything is copied or read: the copy that runs may be writing.
  EnsureFolder(folder);
  switch (StartOnProgramFolder(lock, folder)) {
    case FolderLockStart::InUse:
      problem = QStringLiteral(
                    "Velmora Pro is already running on the program folder\n%1\n\nSwitch to the "
                    "window that is open, or close it before starting the program again.")
                    .arg(folderText);
      return false;
    case FolderLockStart::Quit:
      return false;
    case FolderLockStart::Go:
      break;
  }
  std::filesystem::path shipped = FindShippedData(executableDir.toStdString());
  if (shipped.empty()) {
    CreateWorkFolders(folder);
    problem = QStringLiteral(
        "The program's data folder (share/velmora) was not found beside the "
        "program. Reinstall Velmora Pro.");
    return false;
  }
  std::string why;
  if (!SeedProgramFolder(shipped, folder, &why)) {
    QString reason = QString::fromStdString(why);
    if (!reason.isEmpty()) reason[0] = reason[0].toUpper();
    problem = QStringLiteral("Velmora Pro could not write its program folder:\n%1\n\n%2.")
                  .arg(folderText, reason);
    return false;
  }
  return true;
}

bool StartProgram(ProgramStart& start, QString& problem) {
  QApplication::setApplicationName(QStringLiteral("Velmora Pro"));
  InstallDesktopNumberForms();
  problem.clear();
  ProgramState& program = start.Program();
  program.folder = DefaultProgramFolder();
  if (!PrepareProgramFolder(program.folder, QApplication::applicationDirPath(), start.FolderLock(),
                            problem))
    return false;
  // The main window enables its open, save and component commands by the
  // windows installed here.
  InstallFileDialogs(start.Program());
  InstallSpecEditors(start.Program());
  // The notice of a damaged file says whether the check before a
  // calculation will stop, and where.
  FileHooks().ForeseeCheckStop = ForeseeCheckStop;
  return start.Start();
}

}  // namespace vm
