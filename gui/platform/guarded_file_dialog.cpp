/*
 * Both questions go through one helper, which runs a modal file dialog and returns the first
 * chosen name, or an empty string on cancel or when the dialog is gone.
 */
#include "platform/guarded_file_dialog.h"

#include "platform/guarded_modal.h"

namespace vm {
namespace {

QString AskFileName(QWidget* owner, const QString& caption, const QString& start,
                    const QString& filter, QFileDialog::AcceptMode mode,
                    QFileDialog::Options options) {
  GuardedModal<QFileDialog> dialog(owner, caption, start, filter);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  // Added to the options the dialog already has, so the empty set passed for opening changes
  // nothing.
  dialog->setOptions(dialog->options() | options);
  // Exec must run before get() is tested: the owner can take the dialog with it during that loop,
  // and selectedFiles() would then be called through null.
  if (dialog.Exec() != QDialog::Accepted || !dialog.get()) return {};
  const QStringList chosen = dialog->selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.front();
}

}  // namespace

QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& start,
                        const QString& filter) {
  return AskFileName(owner, caption, start, filter, QFileDialog::AcceptOpen, {});
}

QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& start,
                        const QString& filter, QFileDialog::Options options) {
  return AskFileName(owner, caption, start, filter, QFileDialog::AcceptSave, options);
}

}  // namespace vm
