#pragma once
// A modal dialog whose owner may go away while it is up. exec() runs a nested
// event loop, and anything that closes and deletes the owner meanwhile (a
// deferred close, a screen reader's action) deletes the dialog with it: a
// dialog on the stack would then be destroyed twice. This one lives on the
// heap, is watched, and is deleted at the end of the scope if it is still
// there. Callers read the dialog only through get(), which is null once it
// went with its owner.
#include <QDialog>
#include <QPointer>
#include <utility>

namespace vm {

template <class Dialog>
class GuardedModal {
 public:
  template <class... Args>
  explicit GuardedModal(Args&&... args) : dialog_(new Dialog(std::forward<Args>(args)...)) {}
  ~GuardedModal() { delete dialog_.data(); }
  GuardedModal(const GuardedModal&) = delete;
  GuardedModal& operator=(const GuardedModal&) = delete;

  // The dialog's result; QDialog::Rejected when it went with its owner.
  int Exec() { return dialog_ ? dialog_->exec() : static_cast<int>(QDialog::Rejected); }

  Dialog* get() const { return dialog_.data(); }
  Dialog* operator->() const { return dialog_.data(); }

 private:
  QPointer<Dialog> dialog_;
};

}  // namespace vm
