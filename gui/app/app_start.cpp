#include "app/app_start.h"

#include <QApplication>

#include "app/desktop_number_forms.h"
#include "app/editor_openers.h"
#include "app/program_start.h"
#include "filelib/file_dialogs.h"
#include "platform/program_folder.h"
#include "platform/stale_temp_files.h"

namespace vm {

QString PrepareProgramFolder(const QString& executableDir, ProgramFolderLock& lock) {
  SetProgramFolder(DefaultProgramFolder());
  const std::filesystem::path& folder = ProgramFolder();
  // Before anything is copied or read: the copy that runs may be writing.
  EnsureFolder(folder);
  if (lock.Take(folder) == ProgramFolderLock::Outcome::InUse)
    return QStringLiteral(
               "Velmora Pro is already running on the program folder\n%1\n\nSwitch to the "
               "window that is open, or close it before starting the program again.")
        .arg(QString::fromStdString(folder.string()));
  // This copy alone works on the folder now: no save of another is under way.
  if (lock.Held()) RemoveStaleTempFiles(folder);
  std::filesystem::path shipped = FindShippedData(executableDir.toStdString());
  if (shipped.empty()) {
    CreateWorkFolders(folder);
    return QStringLiteral(
        "The program's data folder (share/velmora) was not found beside the "
        "program. Reinstall Velmora Pro.");
  }
  if (!SeedProgramFolder(shipped, folder))
    return QStringLiteral("Velmora Pro could not write its program folder:\n%1")
        .arg(QString::fromStdString(folder.string()));
  return {};
}

bool StartProgram(ProgramStart& start, QString& problem) {
  QApplication::setApplicationName(QStringLiteral("Velmora Pro"));
  InstallDesktopNumberForms();
  problem = PrepareProgramFolder(QApplication::applicationDirPath(), start.FolderLock());
  if (!problem.isEmpty()) return false;
  // The main window enables its open, save and component commands by the
  // windows installed here.
  InstallFileDialogs();
  InstallSpecEditors();
  return start.Start();
}

}  // namespace vm
