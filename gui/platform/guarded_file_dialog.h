#pragma once
// The file dialogs of the program, asked as Qt's own static forms ask them
// but with the dialog on the heap (a GuardedModal): Qt's static forms keep
// the dialog on their stack, and an owner deleted while the dialog is up
// would destroy it a second time.
#include <QFileDialog>
#include <QString>

namespace vm {

// The name of a file to open; empty when the user gave none.
QString AskOpenFileName(QWidget* owner, const QString& caption, const QString& start,
                        const QString& filter);

// The name of a file to save to; empty when the user gave none.
QString AskSaveFileName(QWidget* owner, const QString& caption, const QString& start,
                        const QString& filter, QFileDialog::Options options = {});

}  // namespace vm
